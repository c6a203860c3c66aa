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
# The toolchains, qemu and the target libraries are Debian packages that build.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(($(nproc) < 4 ? $(nproc) : 4))
steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(embedded size armhf s390x)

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
    armhf | s390x)
        echo "===== $step (cross Linux, qemu-user)"
        cmake --preset "$step" >/dev/null
        cmake --build --preset "$step" -j "$jobs"
        ctest --preset "$step" -j "$jobs"
        ;;
    *)
        echo "usage: $0 [embedded|size|armhf|s390x]..." >&2
        exit 2
        ;;
    esac
done
