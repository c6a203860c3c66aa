/* no_network.c - name resolution that always fails, for the static cross-Linux test
 * executables only.
 *
 * GoogleTest's result streaming (--gtest_stream_result_to=host:port, never used here) calls
 * getaddrinfo. In a static executable glibc's getaddrinfo needs the shared NSS libraries of
 * the glibc that linked it at run time, and the linker warns about that for every test
 * executable. These definitions are linked before the C library, so glibc's resolver is not
 * pulled in: a request to stream results fails to connect and says so, nothing else changes. */
#define _POSIX_C_SOURCE 200112L /* struct addrinfo and EAI_FAIL under -std=c99 */

#include <netdb.h>
#include <stddef.h>

int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                struct addrinfo** result) {
    (void)node;
    (void)service;
    (void)hints;
    if (result != NULL) *result = NULL;
    return EAI_FAIL;
}

void freeaddrinfo(struct addrinfo* list) {
    (void)list;
}
