#!/usr/bin/env bash
# run_performance.sh - regenerates docs/performance.md.
#
#   bench/run_performance.sh
#
# Builds the Release preset, runs every benchmark (wall-clock, fastest of 3 repetitions),
# counts instructions per call under callgrind (bench/count_instructions.sh), inspects the
# linked libfixmath archive, and writes the tables together with the machine and compiler
# they were taken on. Nothing here fails on a figure: a missed target is reported.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
out=docs/performance.md
mkdir -p docs

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target qx_bench qx_kernel_driver >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "timing every kernel (a minute or two)..." >&2
"$build/bench/qx_bench" --benchmark_repetitions=3 --benchmark_min_time=0.2 \
    --qx_markdown="$work/times.md" >"$work/bench.log"
echo "counting instructions under callgrind..." >&2
bench/count_instructions.sh "$build" >"$work/instructions.md"

# sin/cos at most 25 instructions per call.
awk -F'|' '$3 ~ /`qx_(sin|cos)_bam`/ {
        n = $4 + 0; gsub(/ /, "", $3)
        printf "| %s: at most 25 instructions per call | %.1f | %s |\n", $3, n, (n <= 25 ? "met" : "**missed**")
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
{
    cat <<EOF
# Performance

Wall-clock time and instruction count of every public function of the library, side by
side with its nearest libfixmath counterpart and the platform's \`double\` and \`float\`
functions, each on the same fixed input set of at least 65536 distinct values in shuffled
order (so libfixmath's 4096-entry result caches and the branch predictor flatter no one).
Every result is consumed. Macros (\`QX_DIV\`, \`QX_EXP\`, ...) expand inside the loop; every
function is a real call into the static library.

Regenerate with one command (this whole page is its output):

    bench/run_performance.sh

Taken on: $cpu, $(nproc) hardware threads, $(uname -sm), $(g++ --version | head -1),
Release build (\`-O3\`), libfixmath $(dpkg-query -W -f='${Version}' "libfixmath-dev:$(dpkg --print-architecture)" 2>/dev/null || echo '?') (Debian \`libfixmath-dev\`),
Google Benchmark $(dpkg-query -W -f='${Version}' "libbenchmark-dev:$(dpkg --print-architecture)" 2>/dev/null || echo '?'), $(valgrind --version).
Taken on $(date -u +%Y-%m-%d).

## Targets

Time ratios are measured in the same run: libfixmath's time per call divided by the
library's (above 1 means the library is faster).

| target | call | libfixmath time / QX_Math time | result |
|---|---|---:|---|
EOF
    sed -n '/^| target/,$p' "$work/times.md" | tail -n +3
    echo
    echo "Instruction counts include the call and return instructions (see below).

| target | instructions per call | result |"
    echo "|---|---:|---|"
    if [ -s "$work/instr_targets.md" ]; then cat "$work/instr_targets.md"; else
        echo "| qx_sin_bam / qx_cos_bam: at most 25 instructions per call | | not measured (no library function yet) |"; fi
    cat <<EOF

## Time per call

Nanoseconds per call, the fastest of three repetitions (\`qx_bench\`, Google Benchmark).
Wall-clock figures move with the machine's load and clock; compare ratios within one run.
The last column divides the time of the group's first libfixmath row (for sine, cosine
and tangent: the radian function on radian inputs) by the row's time. Debian's Google
Benchmark library announces that it was built without optimisation; that concerns its
reporting, not the timed loop, which is compiled into \`qx_bench\` itself at \`-O3\`.

EOF
    sed -n '1,/^$/p' "$work/times.md"
    cat <<EOF
## Instructions per call

Counted by \`bench/count_instructions.sh\` with \`valgrind --tool=callgrind\`: the kernel is
run for 1 and for 3 passes, the difference is divided by the extra calls, and the same
figure of the empty loop of the kernel's shape is subtracted. The count includes argument
set-up, the call and return instructions and everything the function calls. These figures
repeat exactly from run to run; they are the regression figures.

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
  distinct inputs (as here) they cost time on every call instead of saving it.
- \`fix16_sin\` reduces its argument with $idiv 32-bit \`idiv\` instruction(s) and evaluates a
  polynomial; the sine look-up table build option is $( [ "$sin_lut" -gt 0 ] && echo on || echo off ).
- The 64-bit multiply path with rounding and overflow checks is in use (\`fix16_mul\`
  returns \`fix16_overflow\` on overflow).

The comparison above is with libfixmath as Debian ships it, which is what a user of the
package links; a libfixmath compiled with optimisation would close part of the gap.
EOF
} >"$out"
echo "wrote $out" >&2
