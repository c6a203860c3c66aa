// output.h - the end of every example program: was all of standard output written?
#ifndef QX_EXAMPLES_OUTPUT_H
#define QX_EXAMPLES_OUTPUT_H

// Flushes and closes standard output. When any write to it failed (closed, full disk, broken
// pipe), prints "<program>: cannot write standard output" with the reason, when one is
// known, to standard error and returns 1; otherwise returns 0. The value of main.
int finish_output(const char* program);

#endif
