#!/usr/bin/env bash
# cross_test.sh - the library where firmware runs; the part of `./build.sh test` beyond the
# host builds. Each step builds in its own tree under build/ and fails on any failing test.
#   tools/cross_test.sh [step...]     (no step: all of them, in this order)
#   embedded  tests/embedded for Cortex-M0 and Cortex-M3 (-Os, Thumb), the shared tables of
#             cases run on qemu-system-arm -M mps2-an385 through semihosting; and the cycle
#             drivers bench/m0/*_cycles.cpp built (not run) against the Cortex-M0 library
#   size      tools/size_report.sh --check on those builds: the size table, and a failure
#             should any library object have .data or .bss
#   armhf     the whole GoogleTest suite and the programs' checks, 32-bit ARM Linux, static,
#             under qemu-arm (preset armhf)
#   s390x     the same on big-endian s390x Linux under qemu-s390x (preset s390x)
#   riscv     tests/embedded for RV32IMAC, RV32I and RV32E (-Os, picolibc), the shared tables
#             of cases run on qemu-system-riscv32 -M virt through semihosting, each on a hart
#             with the M, A and C extensions only where the image has them
#   avr       tests/embedded for the ATmega328P (avr-g++ -Os, C++14, avr-libc), the shared
#             tables of cases, one image per suite (the audio suite in four), under simavr
#             (platform/avr/simavr_run),
#             then tools/size_report_riscv_avr.sh --check avr: the AVR size table, and a
#             failure should any library object have .data or .bss
# The toolchains, qemu and the target libraries are Debian packages that build.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(($(nproc) < 4 ? $(nproc) : 4))
steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(embedded size armhf s390x riscv avr)

for step in "${steps[@]}"; do
    case "$step" in
    embedded)
        for cpu in cortex-m0 cortex-m3; do
            echo "===== $cpu (bare metal, qemu-system-arm mps2-an385)"
            cmake -S tests/embedded -B "build/$cpu" -DCMAKE_BUILD_TYPE=MinSizeRel \
                  -DQX_ARM_CPU="$cpu" -DQX_WARNINGS_AS_ERRORS=ON \
                  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/arm-none-eabi.cmake" >/dev/null
            cmake --build "build/$cpu" -j "$jobs"
            # Verbose: the log shows the runner's own "N passed, M failed" lines.
            ctest --test-dir "build/$cpu" --output-on-failure -V -R '^embedded_cases' |
                grep -E 'passed|failed|FAIL'
            # The harness's self-tests (a failing check, a fault) must fail their runs.
            ctest --test-dir "build/$cpu" -R '^embedded_harness' | grep -E 'tests passed|Failed'
        done
        # ---- Cycle drivers: build only (tools/cycle_report.py measures them). Each
        # bench/m0/<subsystem>_cycles.cpp must compile warning-free and link against the
        # Cortex-M0 library just built.
        echo "===== cycle drivers (bench/m0, build only)"
        mkdir -p build/m0
        for src in bench/m0/*_cycles.cpp; do
            python3 tools/m0cycles/m0build.py --cflags=-Werror -I include -I bench/m0 \
                -o "build/m0/$(basename "$src" _cycles.cpp).elf" "$src" \
                build/cortex-m0/qx_math/libqx_math.a
        done
        # ---- end of the cycle drivers
        ;;
    size)
        echo "===== library size (arm-none-eabi, -Os)"
        tools/size_report.sh --check
        ;;
    riscv)
        archs=(rv32imac rv32i rv32e)
        for arch in "${archs[@]}"; do
            echo "===== $arch (bare metal, build)"
            cmake -S tests/embedded -B "build/riscv-$arch" -DCMAKE_BUILD_TYPE=MinSizeRel \
                  -DQX_RISCV_ARCH="$arch" -DQX_WARNINGS_AS_ERRORS=ON \
                  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/riscv32-unknown-elf.cmake" >/dev/null
            cmake --build "build/riscv-$arch" -j "$jobs"
        done
        # The three variants run side by side (one qemu each), their reports in order.
        pids=()
        for arch in "${archs[@]}"; do
            (ctest --test-dir "build/riscv-$arch" --output-on-failure -V -R '^embedded_cases' |
                 grep -E 'passed|failed|FAIL' &&
                 ctest --test-dir "build/riscv-$arch" -R '^embedded_harness' |
                 grep -E 'tests passed|Failed') >"build/riscv-$arch/cross_test.log" 2>&1 &
            pids+=($!)
        done
        status=0
        for i in "${!archs[@]}"; do
            wait "${pids[$i]}" || status=1
            echo "===== ${archs[$i]} (bare metal, qemu-system-riscv32 virt)"
            cat "build/riscv-${archs[$i]}/cross_test.log"
        done
        [ $status -eq 0 ]
        ;;
    avr)
        echo "===== atmega328p (bare metal, avr-g++ 5.4 -Os, simavr)"
        cmake -S tests/embedded -B build/avr-atmega328p -DCMAKE_BUILD_TYPE=MinSizeRel -DQX_WARNINGS_AS_ERRORS=ON \
              -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/avr.cmake" >/dev/null
        cmake --build build/avr-atmega328p -j "$jobs"
        # One image per suite, the audio suite in four (32 KB of flash each); each prints its
        # own pass line.
        ctest --test-dir build/avr-atmega328p --output-on-failure -V -j "$jobs" -R '^embedded_cases' |
            grep -E 'passed|failed|FAIL'
        ctest --test-dir build/avr-atmega328p -R '^embedded_harness' | grep -E 'tests passed|Failed'
        tools/size_report_riscv_avr.sh --check avr
        # The library also compiles for AVR with QX_SMALL_CORE=1 given (the small cores'
        # narrow forms on the 8-bit core), without a warning.
        for src in src/*.cpp; do
            avr-g++ -mmcu=atmega328p -std=c++14 -Os -Wall -Wextra -Werror -fno-exceptions -fno-rtti \
                    -DQX_SMALL_CORE=1 -Iinclude -Isrc -c "$src" -o /dev/null
        done
        echo "atmega328p: every library source compiles with QX_SMALL_CORE=1"
        ;;
    armhf | s390x)
        echo "===== $step (cross Linux, qemu-user)"
        cmake --preset "$step" >/dev/null
        cmake --build --preset "$step" -j "$jobs"
        ctest --preset "$step" -j "$jobs"
        ;;
    *)
        echo "usage: $0 [embedded|size|armhf|s390x|riscv|avr]..." >&2
        exit 2
        ;;
    esac
done
