// runner.h - the earlier names of the check layer (tests/check/check.h) for the suites not
// yet written against it.
#ifndef QX_EMBEDDED_RUNNER_H
#define QX_EMBEDDED_RUNNER_H

#include "check/check.h"

namespace qx_embedded {
using qx_check::check_eq;
using qx_check::check_str;
using qx_check::check_sweep;
using qx_check::opaque;
using qx_check::run_table;
using qx_check::Sweep;
} // namespace qx_embedded

#endif
