/* startup.c - start-up, trap handler and semihosting for the bare-metal runner on 32-bit
 * RISC-V (RV32I, RV32E and their extensions), run on qemu's "virt" board.
 *
 * Semihosting: the three-instruction sequence slli zero,zero,0x1f / ebreak / srai zero,zero,7,
 * uncompressed and within one 4-byte-aligned run, with the operation in a0 and its argument
 * in a1, is served by the debugger, here qemu (-semihosting-config enable=on). The operation
 * numbers and exit reasons are those of the Arm semihosting interface. */
#include "semihost_common.h"

static int semihost_call(int op, const void* arg) {
    register int a0 __asm__("a0") = op;
    register const void* a1 __asm__("a1") = arg;
    __asm__ volatile(".option push\n"
                     ".option norvc\n"
                     ".balign 16\n"
                     "slli zero, zero, 0x1f\n"
                     "ebreak\n"
                     "srai zero, zero, 7\n"
                     ".option pop\n"
                     : "+r"(a0)
                     : "r"(a1)
                     : "memory");
    return a0;
}

void qx_reset_handler(void) __attribute__((noreturn, used));
void qx_reset_handler(void) {
    qx_run_main();
}

/* Any exception (access fault, illegal instruction, misaligned access, ...): report it and
 * fail rather than hang. The runner enables no interrupts. */
void qx_trap_handler(void) __attribute__((noreturn, used));
void qx_trap_handler(void) {
    qx_semihost_write("FAIL: processor fault or unexpected exception\n");
    qx_semihost_exit(1);
}

/* Entry at the start of RAM (qemu -bios none -kernel jumps there in machine mode): the stack
 * pointer, a direct-mode trap vector (mtvec needs 4-byte alignment), then C. Machine mode
 * needs no privilege set-up; the board's other harts do not exist with the default -smp 1. */
__asm__(".section .text.qx_start, \"ax\", @progbits\n"
        ".globl qx_start\n"
        "qx_start:\n"
        "    la sp, __qx_stack_top\n"
        "    la t0, qx_trap_entry\n"
        "    .option push\n"
        "    .option arch, +zicsr\n"
        "    csrw mtvec, t0\n"
        "    .option pop\n"
        "    j qx_reset_handler\n"
        ".balign 4\n"
        "qx_trap_entry:\n"
        "    la sp, __qx_stack_top\n"
        "    j qx_trap_handler\n");
