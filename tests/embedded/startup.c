/* startup.c - vector table, reset handler and semihosting for the bare-metal runner.
 *
 * Semihosting: a BKPT 0xAB with the operation in r0 and its argument in r1 is served by the
 * debugger, here qemu (-semihosting-config enable=on). The same Thumb instruction works on
 * ARMv6-M and ARMv7-M. */
#include "semihost_common.h"

static int semihost_call(int op, const void* arg) {
    register int r0 __asm__("r0") = op;
    register const void* r1 __asm__("r1") = arg;
    __asm__ volatile("bkpt 0xab" : "+r"(r0) : "r"(r1) : "memory");
    return r0;
}

/* The initial stack pointer, from mps2_an385.ld. */
extern uint32_t __qx_stack_top[];

void qx_reset_handler(void) __attribute__((noreturn));
void qx_reset_handler(void) {
    qx_run_main();
}

/* Any fault or unexpected interrupt: report it and fail rather than hang. */
static void fault_handler(void) {
    qx_semihost_write("FAIL: processor fault or unexpected exception\n");
    qx_semihost_exit(1);
}

/* The Cortex-M vector table: the initial stack pointer, then the 15 system exceptions
 * (reset, NMI, hard fault, and on ARMv7-M memory, bus and usage faults, SVC, debug monitor,
 * PendSV, SysTick). The runner enables no interrupts, so no external vectors follow. */
struct vector_table {
    uint32_t* initial_sp;
    void (*handlers[15])(void);
};

__attribute__((section(".vectors"), used)) const struct vector_table qx_vectors = {
    __qx_stack_top,
    {qx_reset_handler, fault_handler, fault_handler, fault_handler, fault_handler, fault_handler, 0,
     0, 0, 0, fault_handler, fault_handler, 0, fault_handler, fault_handler}};
