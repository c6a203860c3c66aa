#!/usr/bin/env bash
# build.sh - the whole set-up in one command on a fresh Debian 12 machine.
#   ./build.sh run    install what is missing, build (Release) and run the four programs
#   ./build.sh test   install what is missing, build and run the whole test suite, in the
#                     Release build and in the AddressSanitizer + UBSan build
set -euo pipefail
cd "$(dirname "$0")"

# Debian packages each mode needs.
RUN_PACKAGES=(cmake make g++ libfixmath-dev libgtest-dev libbenchmark-dev)
TEST_PACKAGES=("${RUN_PACKAGES[@]}")
TEST_PACKAGES+=(clang-14 libclang-rt-14-dev)  # libFuzzer for the text fuzz target

install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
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
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
