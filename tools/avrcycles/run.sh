#!/usr/bin/env bash
# run.sh - cycles per call on the ATmega328P, counted by simavr.
#   tools/avrcycles/run.sh                print the tables (Markdown)
#   tools/avrcycles/run.sh --write-doc    also put them into docs/embedded.md, between
#                                         <!-- avr-cycles:begin --> and <!-- avr-cycles:end -->
#   tools/avrcycles/run.sh --small-core   the same benches with the library built with
#                                         QX_SMALL_CORE=1 (printed only, for comparison)
# Builds the library as tools/cross_test.sh does (build/avr-atmega328p: avr-g++ -Os,
# cmake/toolchains/avr.cmake), which also builds simavr_run; then bench_qx.cpp (the library)
# and bench_float.c (avr-libc's soft float, -Os, -lm) into ATmega328P images, and runs both.
# Each series is 256 calls on one input distribution; a figure is the mean, minimum and
# maximum of the calls' cycles, call, argument set-up and return included (bench.h).
set -euo pipefail
cd "$(dirname "$0")/../.."

write_doc=0 small_core=0
for arg in "$@"; do
    case "$arg" in
    --write-doc) write_doc=1 ;;
    --small-core) small_core=1 ;;
    *) echo "usage: $0 [--write-doc] [--small-core]" >&2; exit 2 ;;
    esac
done

tree=build/avr-atmega328p out=build/avrcycles
cmake -S tests/embedded -B "$tree" -DCMAKE_BUILD_TYPE=MinSizeRel \
      -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/avr.cmake" >/dev/null
cmake --build "$tree" --target qx_math -j 4 >/dev/null
mkdir -p "$out"
flags=(-mmcu=atmega328p -Os -ffunction-sections -fdata-sections -Wall -Wextra -Werror)
lib=$tree/qx_math/libqx_math.a
if [ $small_core -eq 1 ]; then
    rm -rf "$out/small"
    mkdir -p "$out/small"
    for src in src/*.cpp; do
        avr-g++ "${flags[@]}" -std=c++14 -fno-exceptions -fno-rtti -fno-threadsafe-statics \
                -DQX_SMALL_CORE=1 -Iinclude -Isrc -c "$src" -o "$out/small/$(basename "$src" .cpp).o"
    done
    avr-ar rcs "$out/small/libqx_math.a" "$out"/small/*.o
    lib=$out/small/libqx_math.a
fi
avr-g++ "${flags[@]}" -std=c++14 -fno-exceptions -fno-rtti -Iinclude tools/avrcycles/bench_qx.cpp \
        "$lib" -Wl,--gc-sections -o "$out/bench_qx.elf"
avr-gcc "${flags[@]}" -std=c99 tools/avrcycles/bench_float.c -lm -Wl,--gc-sections \
        -o "$out/bench_float.elf"
# Real ATmega328P images: the part's own 2 KB of RAM.
"$tree/simavr_run" "$out/bench_qx.elf" >"$out/qx.txt" 2>/dev/null
"$tree/simavr_run" "$out/bench_float.elf" >"$out/float.txt" 2>/dev/null

# Lines "<function>|<distribution> 256 calls, mean M, min A, max B cycles".
tables() {
    echo "Cycles per call on the ATmega328P (simavr), avr-g++ $(avr-gcc -dumpversion) -Os;" \
         "each series 256 calls, call and return included:"
    echo
    echo "| function | inputs | mean | min | max |"
    echo "|---|---|---:|---:|---:|"
    cat "$out/qx.txt" "$out/float.txt" | sed -n 's/^\([^|]*\)|\(.*\) \([0-9]*\) calls, mean \([0-9.]*\), min \([0-9]*\), max \([0-9]*\) cycles$/| `\1` | \2 | \4 | \5 | \6 |/p'
    echo
    echo "Targets: met when the mean of every input series is at or below the target. The" \
         "libfixmath column is quoted, not measured here (its fastest working configuration" \
         "for the part: -O2, no caches, 8-bit arithmetic); avr-libc's soft float (-Os) is" \
         "measured above, worst series mean shown."
    echo
    echo "| function | target | worst series mean | status | libfixmath (quoted) | avr-libc float |"
    echo "|---|---:|---:|---|---:|---:|"
    awk -F'|' -v qx="$out/qx.txt" -v flt="$out/float.txt" '
        function worst(file, name,    line, m, best) {
            best = -1
            while ((getline line < file) > 0) {
                split(line, f, "|")
                if (f[1] != name) continue
                m = line
                sub(/.*mean /, "", m)
                sub(/,.*/, "", m)
                if (m + 0 > best) best = m + 0
            }
            close(file)
            return best
        }
        function row(name, target, fix, fl,    w, v) {
            w = worst(qx, name)
            v = fl == "" ? "-" : sprintf("%.0f", worst(flt, fl))
            printf "| `%s` | %d | %.0f | %s | %s | %s |\n", name, target, w,
                   w <= target ? "met" : "missed", fix, v
        }
        BEGIN {
            row("qx_sin_bam", 150, "-", "")
            row("qx_sin", 450, "5797", "sinf")
            row("QX_atan2", 1200, "1859", "atan2f")
            row("QX_sqrt", 450, "756", "sqrtf")
            row("QX_EXP", 500, "17128", "expf")
            row("QX_ln", 500, "58894", "logf")
            row("QX_FixMuls", 120, "314", "float multiply")
            row("QX_printNumF", 3000, "14163 (`fix16_to_str`)", "")
            row("QX_numstr", 1000, "1237 (`fix16_from_str`)", "")
        }' </dev/null
}

table_file=$out/cycles.md
tables >"$table_file"
cat "$table_file"
if [ $write_doc -eq 1 ] && [ $small_core -eq 0 ]; then
    awk -v table="$table_file" '
        $0 == "<!-- avr-cycles:end -->" { skip = 0 }
        !skip { print }
        $0 == "<!-- avr-cycles:begin -->" { while ((getline line < table) > 0) print line; skip = 1 }
    ' docs/embedded.md >docs/embedded.md.new
    mv docs/embedded.md.new docs/embedded.md
fi
