#!/usr/bin/env bash
# build.sh - the whole set-up in one command on a fresh Debian 12 machine.
#   ./build.sh run    install what is missing, build (Release) and run the four programs
#   ./build.sh test   install what is missing, build and run the whole test suite, in the
#                     Release build and in the AddressSanitizer + UBSan build, then on
#                     Cortex-M0/M3, armhf and big-endian s390x under qemu (tools/cross_test.sh)
set -euo pipefail
cd "$(dirname "$0")"

# Debian packages each mode needs.
RUN_PACKAGES=(cmake make g++ libfixmath-dev libgtest-dev libbenchmark-dev)
TEST_PACKAGES=("${RUN_PACKAGES[@]}")
TEST_PACKAGES+=(clang-14 libclang-rt-14-dev)  # libFuzzer for the text fuzz target
TEST_PACKAGES+=(pkgconf)  # the consumer test through pkg-config
TEST_PACKAGES+=(gcc-arm-none-eabi libnewlib-arm-none-eabi qemu-system-arm)  # bare-metal Cortex-M runs
TEST_PACKAGES+=(g++-arm-linux-gnueabihf g++-s390x-linux-gnu qemu-user)  # cross-Linux builds under qemu-user
TEST_PACKAGES+=(libgtest-dev:armhf libfixmath-dev:armhf libgtest-dev:s390x libfixmath-dev:s390x)  # their target libraries
TEST_PACKAGES+=(gcc-riscv64-unknown-elf picolibc-riscv64-unknown-elf qemu-system-misc)  # bare-metal RISC-V runs
TEST_PACKAGES+=(gcc-avr avr-libc binutils-avr simavr libsimavr-dev)  # ATmega328P runs under simavr

install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=() arch
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    # Packages named <name>:<arch> come from a foreign (multiarch) architecture: enable it.
    for arch in $(printf '%s\n' "${missing[@]}" | sed -n 's/.*:\(.*\)/\1/p' | sort -u); do
        dpkg --print-foreign-architectures | grep -qx "$arch" || "${sudo[@]}" dpkg --add-architecture "$arch"
    done
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() { # build <preset>
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$(nproc)"
}

case "${1:-}" in
run)
    install_missing "${RUN_PACKAGES[@]}"
    build release
    for prog in angle_audit growth_table tone_sketch radix_primer; do
        exe=build/release/examples/$prog
        [ -x "$exe" ] || continue
        echo "===== $prog"
        "$exe"
    done
    ;;
test)
    install_missing "${TEST_PACKAGES[@]}"
    for preset in release sanitize; do
        echo "===== $preset build"
        build "$preset"
        ctest --preset "$preset" -j "$(nproc)"
    done
    tools/cross_test.sh
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
