// cases_table.h - how the shared tables of cases are declared.
//
// QX_CASES_TABLE: an inline constexpr variable (one table for the whole program) from C++17
// on; for a C++14 compiler (avr-g++ 5.4) a static constexpr one, of which each file that
// reads it has its own copy.
#ifndef QX_CASES_TABLE_H
#define QX_CASES_TABLE_H

#if __cplusplus >= 201703L
#define QX_CASES_TABLE inline constexpr
#else
#define QX_CASES_TABLE static constexpr
#endif

#endif
