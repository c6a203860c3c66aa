// kernels.h - the timed kernels shared by the Google Benchmark program and the
// instruction-count driver.
//
// A kernel calls one function (of this library, of libfixmath or of the platform's maths
// library) once for every element of a fixed input set prepared before timing starts, and
// folds every result into a checksum that it returns, so that no call can be removed by the
// compiler (libfixmath declares its functions `const`, and an unused result of a `const`
// call is deleted). Kernels of one group measure comparable operations on equivalent inputs.
#ifndef QX_BENCH_KERNELS_H
#define QX_BENCH_KERNELS_H

#include <cstddef>
#include <cstdint>
#include <span>

namespace qx_bench {

// The loop shape of a kernel: which empty loop does the same loads and folds without the
// call, so that its cost can be subtracted from the kernel's instruction count.
enum class Shape { I32, I32x2, F64, F64x2, F32, F32x2, Text };

enum class Impl { QX, Libfixmath, Double, Float, Libc };

struct Kernel {
    const char* group; // what is computed, e.g. "sin"; kernels of one group are compared
    const char* name;  // unique name of the kernel (the driver's argument)
    const char* call;  // the call as a reader would write it, e.g. "qx_sin_bam(a)"
    Impl impl;
    Shape shape;
    void (*prepare)();      // builds the input set (outside any timing)
    uint64_t (*run)();      // one pass over the whole input set; returns a checksum
    std::size_t (*count)(); // number of calls one pass makes
};

// All kernels, grouped: within a group the library's kernels come first.
std::span<const Kernel> kernels();

// The empty loop of a shape (same inputs, no call).
const Kernel& baseline(Shape shape);

const char* impl_name(Impl impl);

} // namespace qx_bench

#endif // QX_BENCH_KERNELS_H
