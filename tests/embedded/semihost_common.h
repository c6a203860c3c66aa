/* semihost_common.h - the part of a semihosting platform layer that does not depend on the
 * processor: the Arm semihosting operations and exit reasons, qx_semihost_write and
 * qx_semihost_exit over the platform's trap, and the C start-up.
 *
 * Included once, by a platform's start-up file, after it defines
 *   static int semihost_call(int op, const void* arg);
 * (the trap instruction that hands op and arg to the debugger, here qemu) and the linker
 * symbols of its memory map below. */
#ifndef QX_EMBEDDED_SEMIHOST_COMMON_H
#define QX_EMBEDDED_SEMIHOST_COMMON_H

#include "semihost.h"

#include <stdint.h>

enum {
    kSysWrite0 = 0x04,                    /* argument: NUL-terminated string */
    kSysExit = 0x18,                      /* argument: reason code */
    kAdpStoppedApplicationExit = 0x20026, /* normal exit: qemu exits with status 0 */
    kAdpStoppedRunTimeError = 0x20023     /* error: qemu exits with status 1 */
};

static int semihost_call(int op, const void* arg);

void qx_semihost_write(const char* text) {
    (void)semihost_call(kSysWrite0, text);
}

void qx_semihost_exit(int status) {
    const uintptr_t reason = status == 0 ? kAdpStoppedApplicationExit : kAdpStoppedRunTimeError;
    (void)semihost_call(kSysExit, (const void*)reason);
    for (;;) {
        /* not reached under a debugger; a board without one stops here */
    }
}

/* Symbols of the platform's linker script: initialised data (its load address in flash and
 * its place in RAM) and the zeroed data. */
extern uint32_t __qx_data_load[], __qx_data_start[], __qx_data_end[];
extern uint32_t __qx_bss_start[], __qx_bss_end[];

int main(void);

/* Copies the initialised data, clears the rest, runs the program and exits with its status. */
static void __attribute__((noreturn)) qx_run_main(void) {
    const uint32_t* src = __qx_data_load;
    uint32_t* dst;
    for (dst = __qx_data_start; dst < __qx_data_end; ++dst)
        *dst = *src++;
    for (dst = __qx_bss_start; dst < __qx_bss_end; ++dst)
        *dst = 0;
    qx_semihost_exit(main());
}

#endif
