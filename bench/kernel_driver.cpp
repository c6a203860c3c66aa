// kernel_driver.cpp - runs one named kernel a given number of passes, for instruction
// counting under callgrind.
//
//   qx_kernel_driver --list            one kernel per line, tab-separated: name, group,
//                                      empty loop of its shape, implementation, distribution
//   qx_kernel_driver NAME PASSES       prepare NAME's input set, then run PASSES passes
//
// The instruction count of one call is found by running a kernel with two pass counts and
// dividing the difference by the extra calls (this removes start-up and input generation),
// then subtracting the same figure of the empty loop of the kernel's shape (this removes
// the loop's own loads and folds). What remains is the call: argument set-up, the call and
// return instructions and the function body, callees included.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernels.h"

namespace {

const qx_bench::Kernel* find(const char* name) {
    for (const qx_bench::Kernel& k : qx_bench::kernels())
        if (std::strcmp(k.name, name) == 0) return &k;
    static const qx_bench::Shape shapes[] = {qx_bench::Shape::I32, qx_bench::Shape::I32x2,
                                             qx_bench::Shape::F32, qx_bench::Shape::F32x2,
                                             qx_bench::Shape::Text};
    for (qx_bench::Shape s : shapes)
        if (std::strcmp(qx_bench::baseline(s).name, name) == 0) return &qx_bench::baseline(s);
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const qx_bench::Kernel& k : qx_bench::kernels())
            std::printf("%s\t%s\t%s\t%s\t%s\n", k.name, k.group, qx_bench::baseline(k.shape).name,
                        qx_bench::impl_name(k.impl), k.dist);
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s --list | NAME PASSES\n", argv[0]);
        return 2;
    }
    const qx_bench::Kernel* k = find(argv[1]);
    if (!k) {
        std::fprintf(stderr, "%s: no kernel named %s\n", argv[0], argv[1]);
        return 2;
    }
    long passes = std::strtol(argv[2], nullptr, 10);
    k->prepare();
    uint64_t sink = 0;
    for (long i = 0; i < passes; ++i)
        sink += k->run();
    // The checksum is printed so that no pass can be optimised away.
    std::printf("%s %zu calls per pass, checksum %016llx\n", k->name, k->count(),
                (unsigned long long)sink);
    return 0;
}
