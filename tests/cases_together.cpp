// All tables of cases in one translation unit, compiled with the tests and never run. A
// runner image links every suite together, where two inline tables of the same name in
// different headers would silently merge into one; here such a clash is a compile error.
#include "cases/core_cases.h"
#include "cases/inverse_cases.h"
#include "cases/logexp_cases.h"
#include "cases/roots_cases.h"
#include "cases/signal_cases.h"
#include "cases/text_cases.h"
#include "cases/trig_angle_cases.h"
#include "cases/trig_bam_cases.h"
