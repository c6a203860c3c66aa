#!/usr/bin/env bash
# run_accuracy.sh - regenerates docs/accuracy.md and the error plots docs/accuracy_*.png.
#
#   tools/accuracy/run_accuracy.sh
#
# Builds the Release preset, runs the full sweeps of qx_accuracy (exhaustive where the
# domain allows), and draws the plots with gnuplot (installed from Debian's gnuplot-nox
# when missing). Exits non-zero when a function exceeds the error bound it states.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/release
out=docs/accuracy.md

if ! command -v gnuplot >/dev/null; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends gnuplot-nox
fi

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target qx_accuracy >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs "$work/plots"

status=0
"$build/bench/accuracy/qx_accuracy" --markdown "$work/table.md" --plots "$work/plots" >"$work/log.txt" || status=$?
[ "$status" -le 1 ] || { cat "$work/log.txt" >&2; exit "$status"; }
rm -f docs/accuracy_*.png
gnuplot -e "datadir='$work/plots'; outdir='docs'" tools/accuracy/plots.gp

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')
{
    cat <<EOF
# Accuracy

Every function of the library swept against double precision, with libfixmath's nearest
counterpart on the same sweep. Errors are in raw units of the result's radix (1/65536 at
radix 16): \`result - exact\`, where \`exact\` is the true value at the input, not rounded.
A correctly rounded function therefore shows a largest error of 0.5.

- **Domains**: exhaustive where the domain allows (all 65536 BAM angles; every raw value
  of a stated range), otherwise a dense deterministic sample; the points column gives the
  number of inputs.
- **Relative error**: |result - exact| / |exact|, over the points whose exact result is at
  least 256 raw units (1/256 at radix 16), so that results near a zero of the function do
  not swamp the figure.
- **libfixmath** works in Q16.16 radians; on BAM sweeps it gets the nearest Q16.16 radian
  of each angle and is measured against the exact value at its own input. It has no
  degree functions: on degree sweeps it is \`fix16_sin(fix16_deg_to_rad(x))\` (and so on),
  measured against the exact value of the degree argument, like the library.
  Its sweeps run on one thread: its trigonometric, exponential and logarithm functions
  share unlocked global result caches, and called from several threads at once they
  return each other's results (seen here as errors of up to 2^31 raw in \`fix16_log\`).
- **Stated bound**: the error bound written beside the function's declaration in
  \`include/qx_math.h\`; *within* says whether the sweep confirms it. The test suite runs
  the same sweeps thinned out (\`qx_accuracy --smoke\`, test \`accuracy_smoke\`) and fails
  when a bound is exceeded.

Not swept: \`qx_wave_noise\` and the ADSR envelope, integer state machines with no
real-valued reference (their sequences are fixed by the unit tests), and the macros
\`I2QX\`, \`QX2I\`, \`QX_NUM\`, \`QX_ADD\` and \`QX_SUB\`, which are exact shifts and
wrapping sums.

Regenerate with one command (this page and the plots are its output):

    tools/accuracy/run_accuracy.sh

Taken on: $cpu, $(uname -sm), $(g++ --version | head -1), Release build;
libfixmath $(dpkg-query -W -f='${Version}' "libfixmath-dev:$(dpkg --print-architecture)" 2>/dev/null || echo '?') (Debian \`libfixmath-dev\`), on $(date -u +%Y-%m-%d).

EOF
    cat "$work/table.md"
    echo
    if [ "$status" -ne 0 ]; then
        echo "**A function exceeds its stated bound:**"
        echo
        echo '```'
        grep -A1 'EXCEEDED' "$work/log.txt"
        echo '```'
        echo
    fi
    shopt -s nullglob
    plots=(docs/accuracy_*.png)
    if [ ${#plots[@]} -gt 0 ]; then
        echo "## Error plots"
        echo
        for p in "${plots[@]}"; do
            name=$(basename "$p" .png)
            echo "![${name#accuracy_}]($(basename "$p"))"
            echo
        done
    fi
} >"$out"
echo "wrote $out" >&2
exit "$status"
