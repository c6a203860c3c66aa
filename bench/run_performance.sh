#!/usr/bin/env bash
# run_performance.sh - regenerates docs/performance.md.
#
#   bench/run_performance.sh
#
# Builds the Release preset and runs every benchmark once: each function on each of its
# input distributions beside libfixmath's counterpart and the float function, wall clock,
# every kernel repeated 3 times with the repetitions of all kernels in random interleaved
# order, the median kept. Then counts the library's instructions per call under callgrind
# (bench/count_instructions.sh), inspects the linked libfixmath archive, and writes the
# tables together with the machine and compiler they were taken on. Nothing here fails on a
# figure: a missed target is reported.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
out=docs/performance.md
mkdir -p docs

cmake --preset release >/dev/null
cmake --build --preset release -j 4 --target qx_bench qx_kernel_driver >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "timing every kernel (a few minutes)..." >&2
"$build/bench/qx_bench" --benchmark_repetitions=3 --benchmark_min_time=0.1 \
    --benchmark_enable_random_interleaving=true \
    --qx_markdown="$work/times.md" >"$work/bench.log"
echo "counting instructions under callgrind..." >&2
bench/count_instructions.sh "$build" >"$work/instructions.md"

# BAM sine and cosine at most 25 instructions per call, on every distribution.
awk -F'|' '$2 ~ /`qx_(sin|cos)_bam`/ {
        n = $4 + 0; gsub(/^ +| +$/, "", $2); gsub(/^ +| +$/, "", $3)
        printf "| %s, %s: at most 25 instructions per call | %.1f | %s |\n", $2, $3, n, (n <= 25 ? "met" : "**missed**")
    }' "$work/instructions.md" >"$work/instr_targets.md"

# Facts about the libfixmath archive that is linked.
lfm=$(grep -m1 '^Libfixmath_LIBRARY' "$build/CMakeCache.txt" | cut -d= -f2)
objdump -d "$lfm" >"$work/lfm.dis"
functions=$(grep -c '^[0-9a-f]* <fix16_[a-z0-9_]*>:' "$work/lfm.dis" || true)
framed=$(grep -A2 '^[0-9a-f]* <fix16_[a-z0-9_]*>:' "$work/lfm.dis" | grep -c 'mov    %rsp,%rbp' || true)
spills=$(grep -c 'mov.*,-0x[0-9a-f]*(%rbp)' "$work/lfm.dis" || true)
caches=$(nm -S -t d --size-sort "$lfm" 2>/dev/null | awk '$3 ~ /^[bB]$/ && $4 ~ /cache/ {printf "`%s` (%d bytes), ", $4, $2 + 0}' | sed 's/, $//')
sin_lut=$(nm "$lfm" 2>/dev/null | grep -c 'sin_lut' || true)
idiv=$(awk '/^[0-9a-f]* <fix16_sin>:/ {f=1; next} /^$/ {f=0} f && /idiv/' "$work/lfm.dis" | wc -l)

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')
version() { dpkg-query -W -f='${Version}' "$1:$(dpkg --print-architecture)" 2>/dev/null || echo '?'; }
{
    cat <<EOF
# Performance

Wall-clock time of every public function of the library on x86-64, each on several input
distributions (uniform over the documented domain, log-uniform, near the special points:
zeros, poles, axes, window edges; the whole \`int32_t\` range where the function takes it),
side by side with its libfixmath counterpart and the C library's \`float\` function on the
same values, all in one run; and the library's instruction count per call. Every set holds
65536 values in shuffled order, distinct wherever the distribution has that many (so
libfixmath's 4096-entry result caches and the branch predictor flatter no one); a narrow
set (whole degrees within one turn, arguments near a point) repeats values as a user's
stream would, and there libfixmath's caches may hit. Every result is consumed. Macros
(\`QX_DIV\`, \`QX_EXP\`, ...) expand inside the loop; every function is a real call into the
static library. Arguments are s15.16 (radix 16) unless the row says otherwise: libfixmath
takes nothing else. The distributions are defined in \`bench/inputs.cpp\`, the calls in
\`bench/kernels.cpp\`.

Regenerate with one command (this whole page is its output; a few minutes):

    bench/run_performance.sh

Taken on: $cpu, $(nproc) hardware threads, $(uname -sm), $(g++ --version | head -1),
Release build (\`-O3\`), libfixmath $(version libfixmath-dev) (Debian \`libfixmath-dev\`),
Google Benchmark $(version libbenchmark-dev), $(valgrind --version).
Taken on $(date -u +%Y-%m-%d).

## Targets

On every distribution each function at least twice as fast as its libfixmath counterpart
(libfixmath's time divided by the library's at least 2), and \`QX_atan2\` no slower than
\`atan2f\` (\`atan2f\`'s time divided by the library's at least 1). The ratios are taken in
the same run. Per function, the distributions meeting the targets and the lowest ratios:

EOF
    sed -n '/^| function | distributions meeting/,$p' "$work/times.md"
    echo
    echo "Instruction counts include the call and return instructions (see below)."
    echo
    echo "| target | instructions per call | result |"
    echo "|---|---:|---|"
    if [ -s "$work/instr_targets.md" ]; then cat "$work/instr_targets.md"; else
        echo "| qx_sin_bam / qx_cos_bam: at most 25 instructions per call | | not measured |"; fi
    cat <<EOF

## Time per call

Nanoseconds per call, the median of three repetitions (\`qx_bench\`, Google Benchmark; the
repetitions of all kernels run in random interleaved order). Wall-clock figures move with
the machine's load and clock; compare ratios within one run. "libfixmath / QX_Math" and
"float / QX_Math" divide the counterpart's time by the library's (above 1: the library is
faster). For BAM angles and degrees, libfixmath and \`float\` first convert the same angle
to radians (one multiply). Debian's Google Benchmark library announces that it was built
without optimisation; that concerns its reporting, not the timed loop, which is compiled
into \`qx_bench\` itself at \`-O3\`.

EOF
    sed -n '1,/^$/p' "$work/times.md"
    sed -n '/^The C library/,/^$/p' "$work/times.md"
    cat <<EOF
## Instructions per call

Counted by \`bench/count_instructions.sh\` with \`valgrind --tool=callgrind\` for the library's
kernels: each is run for 1 and for 3 passes, the difference is divided by the extra calls,
and the same figure of the empty loop of the kernel's shape is subtracted. The count
includes argument set-up, the call and return instructions and everything the function
calls. These figures repeat exactly from run to run; they are the regression figures.

EOF
    cat "$work/instructions.md"
    cat <<EOF

## The libfixmath build that Debian ships

Read off the linked archive \`$lfm\` with \`objdump -d\` and \`nm\`:

- $framed of the $functions \`fix16_*\` functions open with a frame-pointer prologue
  (\`push %rbp; mov %rsp,%rbp\`), and the archive holds $spills stores of locals to the stack
  frame: the package is compiled without optimisation (\`-O0\`): every local lives in memory and
  every helper (\`fix16_mul\`, \`fix16_div\`) is a real call.
- Result caches in \`.bss\`: ${caches:-none}. The caches are written on every miss,
  so these "const" functions have hidden state: they are not reentrant, and on a stream of
  distinct inputs they cost time on every call instead of saving it.
- \`fix16_sin\` reduces its argument with $idiv 32-bit \`idiv\` instruction(s) and evaluates a
  polynomial; the sine look-up table build option is $( [ "$sin_lut" -gt 0 ] && echo on || echo off ).
- The 64-bit multiply path with rounding and overflow checks is in use (\`fix16_mul\`
  returns \`fix16_overflow\` on overflow).

The comparison above is with libfixmath as Debian ships it, which is what a user of the
package links; a libfixmath compiled with optimisation would close part of the gap.
EOF
} >"$out"
echo "wrote $out" >&2
