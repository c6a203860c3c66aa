// harness_checks.cpp - suites for the runner's own tests, never part of the real runner:
// one check that fails on purpose, one sweep point that fails, and one processor fault. Each
// image must end with a failing exit status, or a broken report path would let every real
// failure pass unseen.
#include "check/check.h"

using qx_check::opaque;

namespace {

void deliberate_failure() {
    qx_check::check_eq(opaque(1), 1, "harness pass", 0);
    qx_check::check_eq(opaque(1), 2, "harness deliberate failure", 0);
}

// Every plain check passes; one point of a sweep fails, which alone must fail the run.
void one_failing_point() {
    qx_check::check_eq(opaque(1), 1, "harness pass", 0);
    QX_SWEEP(sw, "harness sweep with one failing point");
    for (int i = 0; i < 10; ++i)
        sw.expect(opaque(i) != 7, i);
}

void processor_fault() {
#if defined(__AVR__)
    // AVR has no memory protection; simavr stops a jump past the end of the loaded code (here
    // to the last word of the 32 KB flash) as a crash, which simavr_run fails.
    void (*const f)(void) = (void (*)(void))opaque((uintptr_t)0x3FFFu);
    f();
#else
    // The AN385 and RISC-V virt boards have nothing mapped at 0xF0000000: the store raises a
    // bus, hard or access fault.
    *(volatile uint32_t*)opaque((uintptr_t)0xF0000000u) = 1u;
#endif
    qx_check::check_eq(0, 0, "harness after fault", 0);
}

} // namespace

QX_SUITE(failing) {
    QX_RUN(deliberate_failure);
}

QX_SUITE(sweep) {
    QX_RUN(one_failing_point);
}

QX_SUITE(fault) {
    QX_RUN(processor_fault);
}
