// All tables of cases in one translation unit. The bare-metal runner links every suite into
// one image, where two inline tables of the same name would silently merge into one; here
// such a clash is a compile error instead.
#include "cases/core_cases.h"
#include "cases/inverse_cases.h"
#include "cases/logexp_cases.h"
#include "cases/roots_cases.h"
#include "cases/signal_cases.h"
#include "cases/text_cases.h"
#include "cases/trig_angle_cases.h"
#include "cases/trig_bam_cases.h"

#include <gtest/gtest.h>

TEST(CaseTables, AllCompileTogether) {
    EXPECT_GT(sizeof(kFixMulsCases), 0u);
}
