// kernels.h - the timed kernels shared by the Google Benchmark program and the
// instruction-count driver.
//
// A kernel calls one function (of this library, of libfixmath or of the C library) once for
// every element of one input distribution prepared before timing starts, and folds every
// result into a checksum that it returns, so that no call can be removed by the compiler
// (libfixmath declares its functions `const`, and an unused result of a `const` call is
// deleted). The kernels of one row (same group and distribution) compute the same function
// on the same values: the library's call, libfixmath's counterpart and the float function.
#ifndef QX_BENCH_KERNELS_H
#define QX_BENCH_KERNELS_H

#include <cstddef>
#include <cstdint>
#include <span>

namespace qx_bench {

// The loop shape of a kernel: which empty loop does the same loads and folds without the
// call, so that its cost can be subtracted from the kernel's instruction count.
enum class Shape { I32, I32x2, F32, F32x2, Text };

enum class Impl { QX, Libfixmath, Float, Libc };

struct Kernel {
    const char* group; // the library function measured, e.g. "qx_sin"
    const char* dist;  // the input distribution, e.g. "uniform -pi..pi"
    const char* name;  // unique name of the kernel, no blanks (the driver's argument)
    const char* call;  // the call as a reader would write it, e.g. "qx_sin(x, 16)"
    Impl impl;
    Shape shape;
    void (*prepare)();      // builds the input set (outside any timing)
    uint64_t (*run)();      // one pass over the whole input set; returns a checksum
    std::size_t (*count)(); // number of calls one pass makes
};

// All kernels, row by row: the library's kernel first, then its counterparts.
std::span<const Kernel> kernels();

// The empty loop of a shape (same inputs, no call).
const Kernel& baseline(Shape shape);

const char* impl_name(Impl impl);

} // namespace qx_bench

#endif // QX_BENCH_KERNELS_H
