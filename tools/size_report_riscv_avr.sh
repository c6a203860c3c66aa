#!/usr/bin/env bash
# size_report_riscv_avr.sh - code size of each library object on 32-bit RISC-V and on the
# ATmega328P at -Os (tools/size_report.sh has Cortex-M0 and M3).
#   tools/size_report_riscv_avr.sh [options] [riscv] [avr]   (no target: both)
#     --check       also fail when any object has .data or .bss (the library's flash budget
#                   is checked by tools/interface_size.py on what the 2.0.8 interface links)
#     --write-doc   also put each table into docs/embedded.md, between the markers
#                   <!-- riscv-size:begin --> ... <!-- riscv-size:end --> and
#                   <!-- avr-size:begin --> ... <!-- avr-size:end -->
# Builds the library in the trees tools/cross_test.sh uses (MinSizeRel: -Os, one section per
# function): build/riscv-rv32imac, build/riscv-rv32i, build/riscv-rv32e with
# cmake/toolchains/riscv32-unknown-elf.cmake and build/avr-atmega328p with
# cmake/toolchains/avr.cmake, then reads each object of libqx_math.a with the target's size
# tool. text includes the constant tables (.rodata; on AVR .progmem, in flash). data and bss
# must be 0: the library keeps no mutable state, and on AVR its tables stay in flash.
# The AVR figure is the library's own code and tables; a program also links the libgcc
# routines it calls (32- and 64-bit multiply, divide and shifts), listed below the table.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0 write_doc=0 targets=()
for arg in "$@"; do
    case "$arg" in
    --check) check=1 ;;
    --write-doc) write_doc=1 ;;
    riscv | avr) targets+=("$arg") ;;
    *) echo "usage: $0 [--check] [--write-doc] [riscv] [avr]" >&2; exit 2 ;;
    esac
done
[ ${#targets[@]} -eq 0 ] && targets=(riscv avr)
avr_budget=12288
riscv_archs=(rv32imac rv32i rv32e)

# sizes <build dir> <size tool>: "name text data bss" per object into <dir>/sizes.txt
sizes() {
    "$2" -B "$1/qx_math/libqx_math.a" |
        awk 'NR > 1 { sub(/\.obj$/, "", $6); print $6, $1, $2, $3 }' | sort >"$1/sizes.txt"
}

riscv_table() {
    local arch
    for arch in "${riscv_archs[@]}"; do
        cmake -S tests/embedded -B "build/riscv-$arch" -DCMAKE_BUILD_TYPE=MinSizeRel \
              -DQX_RISCV_ARCH="$arch" \
              -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/riscv32-unknown-elf.cmake" >/dev/null ||
            return 1
        cmake --build "build/riscv-$arch" --target qx_math -j 4 >/dev/null || return 1
        sizes "build/riscv-$arch" riscv64-unknown-elf-size || return 1
    done
    echo "Library objects, riscv64-unknown-elf-gcc $(riscv64-unknown-elf-gcc -dumpversion)," \
         "-Os -ffunction-sections -fdata-sections, picolibc (bytes; data and bss per build):"
    echo
    echo "| object | RV32IMAC text | RV32I text | RV32E text | data + bss (all three) |"
    echo "|---|---:|---:|---:|---:|"
    join build/riscv-rv32imac/sizes.txt build/riscv-rv32i/sizes.txt |
        join - build/riscv-rv32e/sizes.txt | awk -v check=$check '
        {
            mutable_bytes = $3 + $4 + $6 + $7 + $9 + $10
            printf "| src/%s | %d | %d | %d | %d |\n", $1, $2, $5, $8, mutable_bytes
            t1 += $2; t2 += $5; t3 += $8; m += mutable_bytes
            if (mutable_bytes > 0) mutable = mutable " " $1
        }
        END {
            printf "| **total** | **%d** | **%d** | **%d** | **%d** |\n", t1, t2, t3, m
            printf "\nRISC-V .data + .bss: %d bytes (%s).\n", m, mutable == "" ? "none" : "in" mutable
            if (check && mutable != "") exit 1
        }'
}

avr_table() {
    local dir=build/avr-atmega328p
    cmake -S tests/embedded -B "$dir" -DCMAKE_BUILD_TYPE=MinSizeRel \
          -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/avr.cmake" >/dev/null || return 1
    cmake --build "$dir" --target qx_math -j 4 >/dev/null || return 1
    sizes "$dir" avr-size || return 1
    echo "Library objects, avr-g++ $(avr-gcc -dumpversion) -std=c++14 -mmcu=atmega328p," \
         "-Os -ffunction-sections -fdata-sections (bytes; text is flash, tables included):"
    echo
    echo "| object | text | data | bss |"
    echo "|---|---:|---:|---:|"
    local rc=0
    awk -v budget=$avr_budget -v check=$check '
        {
            printf "| src/%s | %d | %d | %d |\n", $1, $2, $3, $4
            t += $2; d += $3; b += $4
            if ($3 + $4 > 0) mutable = mutable " " $1
        }
        END {
            printf "| **total** | **%d** | **%d** | **%d** |\n", t, d, b
            printf "\nATmega328P: %d bytes of flash for every object of the library; .data + .bss: %d bytes (%s).\n",
                   t, d + b, mutable == "" ? "none" : "in" mutable
            printf "The %d-byte flash budget applies to what the 2.0.8 interface links: tools/interface_size.py.\n", budget
            if (check && mutable != "") exit 1
        }' "$dir/sizes.txt" || rc=$?
    # The libgcc routines the library calls, with their sizes as linked.
    local helpers
    helpers=$(avr-nm -u "$dir/qx_math/libqx_math.a" | awk '/ U __/ { print $2 }' | sort -u)
    echo
    echo "libgcc routines the library calls: $(echo $helpers)."
    return $rc
}

status=0
for target in "${targets[@]}"; do
    out=build/size-table-$target.md
    mkdir -p build
    ok=1
    "${target}_table" >"$out" || { status=1; ok=0; }
    cat "$out"
    echo
    # A table whose build failed is reported (status 1) and never written into the docs.
    if [ $write_doc -eq 1 ] && [ $ok -eq 1 ]; then
        awk -v table="$out" -v begin="<!-- $target-size:begin -->" -v end="<!-- $target-size:end -->" '
            $0 == end { skip = 0 }
            !skip { print }
            $0 == begin { while ((getline line < table) > 0) print line; skip = 1 }
        ' docs/embedded.md >docs/embedded.md.new
        mv docs/embedded.md.new docs/embedded.md
    fi
done
exit $status
