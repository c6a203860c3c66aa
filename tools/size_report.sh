#!/usr/bin/env bash
# size_report.sh - code size of each library object on Cortex-M0 and Cortex-M3 at -Os.
#   tools/size_report.sh           print the table (Markdown) to standard output
#   tools/size_report.sh --check   also fail when any object has .data or .bss
#   tools/size_report.sh --write-doc   also put the table into docs/embedded.md, between the
#                                      size-table markers (options combine)
# Builds the library with cmake/toolchains/arm-none-eabi.cmake (MinSizeRel: -Os -mthumb,
# one section per function) in build/cortex-m0 and build/cortex-m3, the trees that
# tools/cross_test.sh also uses, then reads each object of libqx_math.a with
# arm-none-eabi-size. text includes the constant tables (.rodata); data and bss must be 0:
# the library keeps no mutable state. Every object is counted whole; what a program links is
# less (one section per function): tools/cycle_report.py --only closure gives each function's
# share, and --only budget checks the 2.0.8 interface against its 7168-byte budget.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0 write_doc=0
for arg in "$@"; do
    case "$arg" in
    --check) check=1 ;;
    --write-doc) write_doc=1 ;;
    *) echo "usage: $0 [--check] [--write-doc]" >&2; exit 2 ;;
    esac
done
cpus=(cortex-m0 cortex-m3)

for cpu in "${cpus[@]}"; do
    dir=build/$cpu
    cmake -S tests/embedded -B "$dir" -DCMAKE_BUILD_TYPE=MinSizeRel -DQX_ARM_CPU="$cpu" \
          -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/arm-none-eabi.cmake" >/dev/null
    cmake --build "$dir" --target qx_math -j "$(nproc)" >/dev/null
    # "text data bss dec hex name (ex archive)" -> "name text data bss"
    arm-none-eabi-size -B "$dir/qx_math/libqx_math.a" |
        awk 'NR > 1 { sub(/\.obj$/, "", $6); print $6, $1, $2, $3 }' | sort >"$dir/sizes.txt"
done

table() {
    gcc_version=$(arm-none-eabi-gcc -dumpversion)
    echo "Library objects, arm-none-eabi-gcc $gcc_version, -Os -mthumb -ffunction-sections -fdata-sections (bytes):"
    echo
    echo "| object | M0 text | M0 data | M0 bss | M3 text | M3 data | M3 bss |"
    echo "|---|---:|---:|---:|---:|---:|---:|"
    join build/cortex-m0/sizes.txt build/cortex-m3/sizes.txt | awk -v check=$check '
        {
            printf "| src/%s | %d | %d | %d | %d | %d | %d |\n", $1, $2, $3, $4, $5, $6, $7
            for (i = 2; i <= 7; ++i) total[i] += $i
            if ($3 + $4 + $6 + $7 > 0) mutable = mutable " " $1
        }
        END {
            printf "| **total** | **%d** | **%d** | **%d** | **%d** | **%d** | **%d** |\n",
                   total[2], total[3], total[4], total[5], total[6], total[7]
            printf "\nCortex-M0 text of every object: %d bytes; .data + .bss: %d bytes (%s).\n",
                   total[2], total[3] + total[4] + total[6] + total[7],
                   mutable == "" ? "none" : "in" mutable
            if (check && mutable != "") exit 1
        }'
}

out=build/size-table.md
status=0
table >"$out" || status=$?
cat "$out"
if [ $write_doc -eq 1 ]; then
    # Replace the lines between the markers, keep everything else of the document.
    awk -v table="$out" '
        /<!-- size-table end -->/ { skip = 0 }
        !skip { print }
        /<!-- size-table begin -->/ { while ((getline line < table) > 0) print line; skip = 1 }
    ' docs/embedded.md >docs/embedded.md.new
    mv docs/embedded.md.new docs/embedded.md
fi
exit $status
