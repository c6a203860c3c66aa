/* image.c - a small bare-metal program on the library: vector table, start-up, a few
 * calls checked against their documented results, and the verdict as the exit status
 * through semihosting (under qemu: qemu's exit status). Written in C and linked by the C
 * driver, so a reference to the C++ runtime would be an undefined symbol. */
#include <qx_math.h>

#include <stdint.h>

extern uint32_t qx_image_data_load[], qx_image_data_start[], qx_image_data_end[];
extern uint32_t qx_image_bss_start[], qx_image_bss_end[], qx_image_stack_top[];

static int semihost(int op, const void* arg) {
    register int r0 __asm__("r0") = op;
    register const void* r1 __asm__("r1") = arg;
    __asm__ volatile("bkpt 0xab" : "+r"(r0) : "r"(r1) : "memory");
    return r0;
}

static void finish(int failed) __attribute__((noreturn));
static void finish(int failed) {
    /* SYS_EXIT with ADP_Stopped_ApplicationExit (0x20026) or ADP_Stopped_RunTimeError. */
    (void)semihost(0x18, (const void*)(uintptr_t)(failed ? 0x20023u : 0x20026u));
    for (;;) {}
}

/* Read through a volatile pointer, so that the compiler cannot fold the calls. */
static const int32_t inputs[] = {131072, 65536, 196608, 3, 4};
static const int32_t* volatile in = inputs;

static int run_checks(void) {
    int failed = 0;
    failed += QX_sqrt(in[0], 16) != 92682;         /* sqrt 2.0 */
    failed += qx_sin(in[1], 16) != 55144;          /* sin 1 rad */
    failed += QX_log2(in[2], 16, 16) != 103872;    /* log2 3.0 */
    failed += QX_hypot(in[3], in[4]) != 5;         /* 3, 4, 5 */
    failed += QX_atan2(in[1], in[1], 16) != 51492; /* pi/4 */
    failed += QX_FixMuls(in[3], 32768) != 2;       /* 1.5 steps round to 2 */
    failed += QX_numstr("12.25", 16) != 802816;
    return failed;
}

int main(void) {
    return run_checks();
}

void qx_image_reset(void) __attribute__((noreturn));
void qx_image_reset(void) {
    const uint32_t* src = qx_image_data_load;
    uint32_t* dst;
    for (dst = qx_image_data_start; dst < qx_image_data_end; ++dst)
        *dst = *src++;
    for (dst = qx_image_bss_start; dst < qx_image_bss_end; ++dst)
        *dst = 0;
    finish(main());
}

static void fault(void) {
    finish(1);
}

typedef void (*vector_t)(void);
__attribute__((section(".vectors"), used)) static const vector_t vectors[16] = {
    (vector_t)(uintptr_t)qx_image_stack_top,
    qx_image_reset,
    fault,
    fault,
    fault,
    fault,
    fault,
    0,
    0,
    0,
    0,
    fault,
    fault,
    0,
    fault,
    fault};
