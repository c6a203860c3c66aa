#!/usr/bin/env bash
# count_instructions.sh - instructions per call of the library's benchmark kernels, under
# callgrind.
#
#   bench/count_instructions.sh [BUILD_DIR] [KERNEL_REGEX]
#
# Prints a Markdown table: function, inputs, instructions per call, for every kernel of the
# library (not its counterparts) whose name matches KERNEL_REGEX. Each kernel runs under
# `valgrind --tool=callgrind` once with 1 pass and once with 3 passes over its input set;
# the difference divided by the extra calls is the cost of one loop step, from which the
# same figure of the empty loop of the kernel's shape is subtracted. The figure therefore
# counts the argument set-up, the call, the function body (callees included) and the
# return: instructions executed per call, independent of the machine's clock and load.
# These are the repeatable figures to compare between revisions.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
filter=${2:-.}
driver=$build/bench/qx_kernel_driver
[ -x "$driver" ] || { echo "missing $driver: build the release preset first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name, group, baseline, implementation, distribution: one kernel a line, tab-separated.
"$driver" --list | awk -F'\t' -v f="$filter" '$1 ~ f && $4 == "QX_Math"' >"$work/list"
awk -F'\t' '{print $3}' "$work/list" | sort -u >"$work/baselines"

# Total instructions of one run: NAME PASSES -> prints the count.
run_one() {
    local name=$1 passes=$2 out
    out=$(mktemp "$work/cg.XXXXXX")
    valgrind --tool=callgrind --callgrind-out-file="$out" "$driver" "$name" "$passes" \
        >"$out.stdout" 2>"$out.stderr" || { cat "$out.stderr" >&2; return 1; }
    calls=$(awk '{print $2}' "$out.stdout")
    echo "$name $passes $calls $(awk '/^totals:/ {print $2}' "$out")"
}
export -f run_one
export driver work

{ awk -F'\t' '{print $1}' "$work/list"; cat "$work/baselines"; } |
    awk '{print $1, 1; print $1, 3}' |
    xargs -P 4 -n 2 bash -c 'run_one "$0" "$1"' >"$work/counts"

# Per-step cost of each kernel and baseline, then the table in kernel order.
awk -v listfile="$work/list" '
    { ir[$1 "," $2] = $4; calls[$1] = $3 }
    END {
        for (k in calls) step[k] = (ir[k ",3"] - ir[k ",1"]) / (2 * calls[k])
        print "| function | inputs | instructions per call |"
        print "|---|---|---:|"
        while ((getline line < listfile) > 0) {
            split(line, f, "\t")
            printf "| `%s` | %s | %.1f |\n", f[2], f[5], step[f[1]] - step[f[3]]
        }
    }' "$work/counts"
