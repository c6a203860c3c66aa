// output.cpp - the end of every example program (output.h).
#include "output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int finish_output(const char* program) {
    // A failed write sets the stream's error flag; the buffered rest fails at the flush or
    // the close, which report their reason in errno.
    errno = 0;
    bool failed = std::ferror(stdout) != 0;
    int reason = 0;
    if (std::fflush(stdout) != 0) {
        failed = true;
        reason = errno;
    }
    errno = 0;
    if (std::fclose(stdout) != 0) {
        failed = true;
        if (reason == 0) reason = errno;
    }
    if (!failed) return 0;
    if (reason != 0) {
        std::fprintf(stderr, "%s: cannot write standard output: %s\n", program,
                     std::strerror(reason));
    } else {
        std::fprintf(stderr, "%s: cannot write standard output\n", program);
    }
    return 1;
}
