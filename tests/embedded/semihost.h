/* semihost.h - the two semihosting calls the bare-metal runner needs: text out and exit. */
#ifndef QX_EMBEDDED_SEMIHOST_H
#define QX_EMBEDDED_SEMIHOST_H

#ifdef __cplusplus
extern "C" {
#endif

/* Writes a NUL-terminated string to the host's console. */
void qx_semihost_write(const char* text);

/* Ends the program: status 0 reports a normal exit, anything else an error; under qemu this
 * becomes qemu's exit status (0 or 1). Does not return. */
void qx_semihost_exit(int status) __attribute__((noreturn));

#ifdef __cplusplus
}
#endif

#endif
