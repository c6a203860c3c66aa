/* simavr_run.c - runs an AVR image on simavr's ATmega328P and reports what the firmware says.
 *   simavr_run [--ram BYTES] [--max-cycles N] image.elf
 * The firmware talks through the three general-purpose I/O registers, which no peripheral
 * uses (platform.h has the firmware side):
 *   GPIOR0 (data address 0x3E)  one byte of text: copied to standard output
 *   GPIOR1 (0x4A)               the exit status: the run ends, and this program exits with
 *                               it (0 passes, anything else fails)
 *   GPIOR2 (0x4B)               a cycle mark: 1 starts a timed call, 2 ends it, 3 prints the
 *                               count, mean, minimum and maximum of the calls since the last 3
 *                               and starts a new series, 4 records the current series as the
 *                               mark overhead subtracted from every later timing
 * The run fails (status 2) on a crash, on the core stopping without an exit status, and on
 * more than --max-cycles cycles (default 4e10: a hang). simavr counts the cycles of every
 * instruction it executes, so the cycle marks time a call exactly.
 *
 * --ram extends the data space beyond the part's 2 KB (up to 65535 bytes): test images keep
 * their tables of cases in RAM, which a real ATmega328P has too little of. Instruction set,
 * flash size and I/O map stay the ATmega328P's; the library itself needs no RAM but stack. */
#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <simavr/sim_avr.h>
#include <simavr/sim_elf.h>
#include <simavr/sim_io.h>

enum { kConsole = 0x3E, kExit = 0x4A, kMark = 0x4B };

static int g_exited = 0, g_status = 0;
static uint64_t g_start, g_count, g_sum, g_min, g_max, g_overhead;

static void on_console(avr_t* avr, avr_io_addr_t addr, uint8_t v, void* param) {
    (void)avr, (void)addr, (void)param;
    putchar(v);
}

static void on_exit_status(avr_t* avr, avr_io_addr_t addr, uint8_t v, void* param) {
    (void)addr, (void)param;
    g_exited = 1;
    g_status = v;
    avr->state = cpu_Done;
}

static void on_mark(avr_t* avr, avr_io_addr_t addr, uint8_t v, void* param) {
    (void)addr, (void)param;
    if (v == 1) {
        g_start = avr->cycle;
    } else if (v == 2) {
        const uint64_t raw = avr->cycle - g_start;
        const uint64_t d = raw > g_overhead ? raw - g_overhead : 0;
        if (g_count == 0 || d < g_min) g_min = d;
        if (g_count == 0 || d > g_max) g_max = d;
        g_sum += d;
        ++g_count;
    } else if (v == 3 || v == 4) {
        if (v == 4) {
            g_overhead = g_count ? g_sum / g_count : 0;
            printf(" overhead %" PRIu64 " cycles\n", g_overhead);
        } else if (g_count != 0) {
            printf(" %" PRIu64 " calls, mean %.1f, min %" PRIu64 ", max %" PRIu64 " cycles\n",
                   g_count, (double)g_sum / (double)g_count, g_min, g_max);
        } else {
            printf(" no calls\n");
        }
        g_count = g_sum = g_min = g_max = 0;
    }
}

int main(int argc, char** argv) {
    unsigned long ram = 0;
    uint64_t max_cycles = 40000000000ull;
    int i = 1;
    for (; i + 1 < argc && strncmp(argv[i], "--", 2) == 0; i += 2) {
        if (strcmp(argv[i], "--ram") == 0)
            ram = strtoul(argv[i + 1], NULL, 0);
        else if (strcmp(argv[i], "--max-cycles") == 0)
            max_cycles = strtoull(argv[i + 1], NULL, 0);
        else
            break;
    }
    if (i + 1 != argc || ram > 65535u) {
        fprintf(stderr, "usage: %s [--ram BYTES] [--max-cycles N] image.elf\n", argv[0]);
        return 2;
    }
    elf_firmware_t fw;
    memset(&fw, 0, sizeof fw);
    if (elf_read_firmware(argv[i], &fw) != 0) {
        fprintf(stderr, "simavr_run: cannot read %s\n", argv[i]);
        return 2;
    }
    avr_t* avr = avr_make_mcu_by_name("atmega328p");
    if (avr == NULL) return 2;
    if (ram != 0) avr->ramend = (uint16_t)(ram - 1u);
    avr_init(avr);
    avr->frequency = 16000000u;
    if (fw.flashsize > avr->flashend + 1u) {
        fprintf(stderr, "simavr_run: %s: %u bytes of flash, the part has %u\n", argv[i],
                (unsigned)fw.flashsize, (unsigned)(avr->flashend + 1u));
        return 2;
    }
    avr_load_firmware(avr, &fw);
    avr_register_io_write(avr, kConsole, on_console, NULL);
    avr_register_io_write(avr, kExit, on_exit_status, NULL);
    avr_register_io_write(avr, kMark, on_mark, NULL);

    int state = cpu_Running;
    while (!g_exited && state != cpu_Done && state != cpu_Crashed) {
        state = avr_run(avr);
        if (avr->cycle > max_cycles) {
            fflush(stdout);
            fprintf(stderr, "simavr_run: FAIL: no exit within %" PRIu64 " cycles\n", max_cycles);
            return 2;
        }
    }
    fflush(stdout);
    if (!g_exited) {
        fprintf(stderr, "simavr_run: FAIL: the core %s without an exit status\n",
                state == cpu_Crashed ? "crashed" : "stopped");
        return 2;
    }
    fprintf(stderr, "simavr_run: exit status %d after %" PRIu64 " cycles\n", g_status, avr->cycle);
    return g_status;
}
