#!/usr/bin/env bash
# build.sh - the whole set-up in one command on a Debian 12 machine.
#   ./build.sh run  [-v]            install what is missing (CMake, a compiler, libfixmath),
#                                   build the library and the example programs, run them
#   ./build.sh test [-v] [stage...] install what is missing, then run every stage (or the
#                                   ones named) and end with a table of the stages
#   ./build.sh plan [stage...]      say what `test` would install, run or skip; change nothing
#   -v                              show each stage's whole output as it runs
#
# Stages of `test` (the table below; adding a stage is one line there):
#   release   the host suite, Release build (preset release)
#   sanitize  the host suite under AddressSanitizer + UndefinedBehaviorSanitizer
#   m0cycles  the self-checks of the Cortex-M0/M0+ cycle tool (tools/m0cycles)
#   embedded  the shared tables of cases on Cortex-M0 and M3 under qemu (tools/cross_test.sh)
#   size      the library's size on Cortex-M0/M3 and its budget (tools/size_report.sh)
#   armhf     the host suite on 32-bit ARM Linux under qemu-user
#   s390x     the host suite on big-endian s390x Linux under qemu-user
#   riscv     the shared tables of cases on RV32IMAC, RV32I and RV32E under qemu (-M virt)
#   avr       the shared tables of cases on the ATmega328P under simavr, and its size check
# Each stage prints one line when it starts and one when it ends (passed, failed or skipped,
# with its time); its output goes to build/logs/<stage>.log and is shown when it fails.
#
# The machine is respected: missing Debian packages are installed (through sudo when not
# root), but nothing is ever removed. When installing a stage's packages would remove an
# installed package (apt-get --simulate shows it; the armhf cross compiler and gcc-multilib
# are such a pair), the stage is skipped with one line naming the conflict. A package lock
# held by another apt or dpkg is waited for (up to 15 minutes). A foreign architecture that
# a stage's target libraries need is enabled with one line saying so.
#
# QX_CMAKE_ARGS="-D..." adds arguments to the configuration of the host presets (release,
# sanitize, programs), e.g. -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON.
#
# Test hook (for the skip logic, without touching the machine): QX_FAKE_MISSING="p1 p2"
# treats those packages as not installed, and QX_FAKE_REMOVALS="pkg:removed ..." makes the
# simulated installation of pkg remove `removed`. Use them with `plan`.
set -uo pipefail
cd "$(dirname "$0")"

# ---- Stages: name | Debian packages | command -------------------------------------------
HOST_PACKAGES="cmake make g++ libfixmath-dev libgtest-dev libbenchmark-dev pkgconf python3"
HOST_PACKAGES+=" clang-14 libclang-rt-14-dev"                            # the text fuzz test
ARM_PACKAGES="gcc-arm-none-eabi libnewlib-arm-none-eabi qemu-system-arm" # bare-metal Cortex-M
STAGES=(
    "release|$HOST_PACKAGES $ARM_PACKAGES|preset_suite release"
    "sanitize|$HOST_PACKAGES|preset_suite sanitize"
    "m0cycles|python3 $ARM_PACKAGES|python3 tools/m0cycles/tests/test_m0cycles.py"
    "embedded|cmake make $ARM_PACKAGES|tools/cross_test.sh embedded"
    "size|cmake make $ARM_PACKAGES|tools/cross_test.sh size"
    "armhf|cmake make g++-arm-linux-gnueabihf qemu-user libgtest-dev:armhf libfixmath-dev:armhf|tools/cross_test.sh armhf"
    "s390x|cmake make g++-s390x-linux-gnu qemu-user libgtest-dev:s390x libfixmath-dev:s390x|tools/cross_test.sh s390x"
    "riscv|cmake make gcc-riscv64-unknown-elf picolibc-riscv64-unknown-elf qemu-system-misc|tools/cross_test.sh riscv"
    "avr|cmake make gcc gcc-avr avr-libc binutils-avr simavr libsimavr-dev|tools/cross_test.sh avr"
)
RUN_PACKAGES="cmake make g++ libfixmath-dev"
PROGRAMS=(angle_audit growth_table tone_sketch radix_primer sensor_panel)

JOBS=$(($(nproc) < 4 ? $(nproc) : 4))
VERBOSE=0
LOG_DIR=build/logs
SUDO=()
[ "$(id -u)" -ne 0 ] && SUDO=(sudo)
APT_UPDATED=0

say() { printf '%s\n' "$*"; }

# ---- Packages -------------------------------------------------------------------------------
installed() { # installed <package>
    case " ${QX_FAKE_MISSING:-} " in *" $1 "*) return 1 ;; esac
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

missing_of() { # missing_of <package>...: those not installed
    local p
    for p in "$@"; do installed "$p" || printf '%s\n' "$p"; done
}

wait_for_package_lock() {
    local waited=0 locks='/var/lib/dpkg/lock|/var/lib/apt/lists/lock|/var/cache/apt/archives/lock'
    while lslocks -n -o PATH 2>/dev/null | grep -qE "^($locks)"; do
        if [ $waited -eq 0 ]; then
            say "   waiting for the package lock held by another apt or dpkg (up to 15 minutes)"
        fi
        if [ $waited -ge 900 ]; then
            say "   the package lock is still held after 15 minutes"
            return 1
        fi
        sleep 5
        waited=$((waited + 5))
    done
}

apt_get() { # apt_get <apt-get arguments>: waits for a held lock, quiet unless -v
    wait_for_package_lock || return 1
    DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get -q -o DPkg::Lock::Timeout=900 "$@"
}

apt_update_once() {
    [ $APT_UPDATED -eq 1 ] && return 0
    APT_UPDATED=1
    apt_get update -qq >>"$LOG_DIR/apt.log" 2>&1
}

enable_architectures() { # enable_architectures <stage> <package>...
    local arch p names
    for arch in $(printf '%s\n' "$@" | sed -n 's/.*:\(.*\)/\1/p' | sort -u); do
        [ "$arch" = "$(dpkg --print-architecture)" ] && continue
        dpkg --print-foreign-architectures | grep -qx "$arch" && continue
        names=$(printf '%s\n' "$@" | grep ":$arch\$" | tr '\n' ' ')
        say "   enabling the foreign architecture $arch (dpkg --add-architecture): the $STAGE stage needs the target libraries ${names% }"
        "${SUDO[@]}" dpkg --add-architecture "$arch" || return 1
        APT_UPDATED=0
    done
}

removals_of() { # removals_of <package>...: what installing them would remove
    local p entry
    if [ -n "${QX_FAKE_REMOVALS:-}" ]; then
        for p in "$@"; do
            for entry in $QX_FAKE_REMOVALS; do
                [ "${entry%%:*}" = "$p" ] && printf '%s\n' "${entry#*:}"
            done
        done
        return 0
    fi
    apt-get install --simulate --no-install-recommends "$@" 2>/dev/null | sed -n 's/^Remv \([^ ]*\).*/\1/p'
}

# prepare <stage> <package>...: installs the missing packages; returns 2 (skip) with
# SKIP_REASON set when that would remove something, 1 on a failed installation.
prepare() {
    local missing removed
    shift
    mapfile -t missing < <(missing_of "$@")
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ -z "${QX_FAKE_MISSING:-}" ] && [ "$MODE" != plan ]; then
        enable_architectures "${missing[@]}" || return 1
        apt_update_once || { say "   apt-get update failed (build/logs/apt.log)"; return 1; }
    fi
    removed=$(removals_of "${missing[@]}" | sort -u | tr '\n' ' ')
    if [ -n "$removed" ]; then
        SKIP_REASON="installing ${missing[*]} would remove ${removed% }; to enable it, run apt-get install ${missing[*]} yourself (accepting that removal) or use a clean machine"
        return 2
    fi
    if [ "$MODE" = plan ]; then
        say "   would install: ${missing[*]}"
        return 0
    fi
    say "   installing: ${missing[*]}"
    apt_get install -y -qq --no-install-recommends "${missing[@]}" >>"$LOG_DIR/apt.log" 2>&1 ||
        { say "   apt-get install failed (build/logs/apt.log)"; return 1; }
}

# ---- Building -----------------------------------------------------------------------------
preset_suite() { # preset_suite <preset>: configure, build, run its tests
    # shellcheck disable=SC2086
    cmake --preset "$1" ${QX_CMAKE_ARGS:-} && cmake --build --preset "$1" -j "$JOBS" &&
        ctest --preset "$1" -j "$JOBS" --output-on-failure
}

elapsed() { # elapsed <seconds>
    if [ "$1" -ge 60 ]; then printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); else printf '%ds' "$1"; fi
}

# run_stage <name> <command...>: one line at the start, one at the end; the log on failure.
run_stage() {
    local name=$1 log="$LOG_DIR/$1.log" start rc
    shift
    start=$SECONDS
    if [ $VERBOSE -eq 1 ]; then
        "$@" 2>&1 | tee "$log"
        rc=${PIPESTATUS[0]}
    else
        "$@" >"$log" 2>&1
        rc=$?
    fi
    TIME=$(elapsed $((SECONDS - start)))
    if [ $rc -eq 0 ]; then
        say "== $name: passed ($TIME)"
        return 0
    fi
    if [ $VERBOSE -eq 0 ]; then
        say "-- last 60 lines of $log:"
        tail -n 60 "$log"
    fi
    say "== $name: FAILED ($TIME), whole output in $log"
    return 1
}

# ---- Modes ----------------------------------------------------------------------------------
MODE=""
ARGS=()
for arg in "$@"; do
    case "$arg" in
    -v) VERBOSE=1 ;;
    *) if [ -z "$MODE" ]; then MODE=$arg; else ARGS+=("$arg"); fi ;;
    esac
done
mkdir -p "$LOG_DIR"

case "$MODE" in
run)
    STAGE=run
    say "== run: installing what is missing, building the library and the example programs"
    # shellcheck disable=SC2086
    prepare run $RUN_PACKAGES || exit 1
    # shellcheck disable=SC2086
    build_programs() { cmake --preset programs ${QX_CMAKE_ARGS:-} && cmake --build --preset programs -j "$JOBS"; }
    run_stage build build_programs || exit 1
    for prog in "${PROGRAMS[@]}"; do
        say "===== $prog"
        build/programs/examples/$prog || exit 1
    done
    say "===== synth_demo"
    build/programs/examples/synth_demo build/programs/synth_demo.wav || exit 1
    say "listen: $PWD/build/programs/synth_demo.wav (48 kHz, 16-bit mono WAV)"
    ;;
test | plan)
    selected=("${ARGS[@]}")
    if [ ${#selected[@]} -eq 0 ]; then
        for entry in "${STAGES[@]}"; do selected+=("${entry%%|*}"); done
    fi
    RESULTS=()
    failed=0
    for STAGE in "${selected[@]}"; do
        entry=""
        for e in "${STAGES[@]}"; do [ "${e%%|*}" = "$STAGE" ] && entry=$e; done
        if [ -z "$entry" ]; then
            say "unknown stage '$STAGE'; stages: $(printf '%s ' "${STAGES[@]%%|*}")" >&2
            exit 2
        fi
        rest=${entry#*|}
        packages=${rest%%|*}
        command=${rest#*|}
        [ "$MODE" = test ] && say "== $STAGE: starting"
        start=$SECONDS
        SKIP_REASON=""
        # shellcheck disable=SC2086
        prepare "$STAGE" $packages
        rc=$?
        if [ $rc -eq 2 ]; then
            say "== $STAGE: skipped: $SKIP_REASON"
            RESULTS+=("$STAGE|skipped|-|$SKIP_REASON")
            continue
        elif [ $rc -ne 0 ]; then
            say "== $STAGE: FAILED: its packages could not be installed"
            RESULTS+=("$STAGE|FAILED|$(elapsed $((SECONDS - start)))|packages not installed")
            failed=1
            continue
        fi
        if [ "$MODE" = plan ]; then
            say "== $STAGE: would run: $command"
            RESULTS+=("$STAGE|would run|-|$command")
            continue
        fi
        # shellcheck disable=SC2086
        if run_stage "$STAGE" $command; then
            RESULTS+=("$STAGE|passed|$TIME|")
        else
            RESULTS+=("$STAGE|FAILED|$TIME|build/logs/$STAGE.log")
            failed=1
        fi
    done
    say ""
    printf '%-10s %-10s %-8s %s\n' stage result time note
    for r in "${RESULTS[@]}"; do
        IFS='|' read -r name result time note <<<"$r"
        printf '%-10s %-10s %-8s %s\n' "$name" "$result" "$time" "$note"
    done
    if [ "$MODE" = test ]; then
        passed=0 failures=0 skipped=0
        for r in "${RESULTS[@]}"; do
            case "$r" in
            *"|passed|"*) passed=$((passed + 1)) ;;
            *"|skipped|"*) skipped=$((skipped + 1)) ;;
            *) failures=$((failures + 1)) ;;
            esac
        done
        say ""
        say "stages: $passed passed, $failures failed, $skipped skipped"
    fi
    exit $failed
    ;;
*)
    say "usage: $0 run [-v] | test [-v] [stage...] | plan [stage...]" >&2
    exit 2
    ;;
esac
