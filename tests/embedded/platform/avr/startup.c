/* startup.c - text output and exit status for the bare-metal runner on AVR, under
 * platform/avr/simavr_run (simavr's ATmega328P).
 *
 * avr-libc's start-up code sets the stack, copies .data and clears .bss, then calls main. The
 * image is linked with --wrap=main, so that call lands in __wrap_main below, which runs the
 * runner's main and reports its status. Output and status go through the general-purpose I/O
 * registers GPIOR0 and GPIOR1, which simavr_run watches; on a board without it the writes are
 * harmless. */
#include "semihost.h"

#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>
#include <stdint.h>

void qx_semihost_write(const char* text) {
    while (*text != '\0')
        GPIOR0 = (uint8_t)*text++;
}

void qx_semihost_exit(int status) {
    GPIOR1 = status == 0 ? 0u : 1u;
    cli();
    for (;;)
        sleep_cpu(); /* with interrupts off the core never wakes */
}

int __real_main(void);
int __wrap_main(void) __attribute__((noreturn));
int __wrap_main(void) {
    qx_semihost_exit(__real_main());
}
