// signal_reference.h - sweep inputs and the scenario replay for the signal tests, shared by
// the host tests and the bare-metal runner: C headers only, no std::.
#ifndef QX_TEST_SIGNAL_REFERENCE_H
#define QX_TEST_SIGNAL_REFERENCE_H

#include <stdint.h>

#include "cases/cases_table.h"

#include "cases/signal_cases.h"
#include "qx_math.h"

namespace qx_ref {

// Pulse duties checked at every phase: both ends, one step in from each, and the quarters.
QX_CASES_TABLE uint16_t kDuties[] = {0x0000, 0x0001, 0x4000, 0x8000, 0xC000, 0xFFFE, 0xFFFF};

// Replays one envelope scenario: init, then steps 1 .. the last listed step, with the
// trigger, release and retrigger applied before their listed steps. For every step inside a
// run, check(n, out, want_out, state, want_state) sees the step number, the output and the
// stage next to their listed values; steps between runs are not checked. The replay stops
// when check returns false.
template <typename Check> void replay_adsr(const QxAdsrScenario& sc, Check&& check) {
    qx_adsr_t e;
    qx_adsr_init(&e, sc.p.attack, sc.p.decay, sc.p.sustain, sc.p.release);
    const uint16_t last = sc.runs[sc.run_count - 1].last;
    unsigned run = 0;
    for (uint16_t n = 1; n <= last; ++n) {
        if (n == sc.trigger_before || n == sc.retrigger_before) qx_adsr_trigger(&e);
        if (n == sc.release_before) qx_adsr_release(&e);
        const int32_t out = qx_adsr_step(&e);
        while (run < sc.run_count && sc.runs[run].last < n)
            ++run;
        const QxAdsrRun& r = sc.runs[run];
        if (n < r.first) continue;
        const int32_t want = r.out + r.delta * (n - r.first);
        if (!check(n, out, want, e.state, r.state)) return;
    }
}

} // namespace qx_ref

#endif
