/* Preloaded into the hung-lookup test: a name lookup that never returns, as with a resolver
 * that never answers. mendova_hung_lookups() tells the test how many lookups have started. */
#include <netdb.h>
#include <stdatomic.h>
#include <unistd.h>

static atomic_int g_started;

int mendova_hung_lookups(void) {
    return atomic_load(&g_started);
}

int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                struct addrinfo** res) {
    (void)node;
    (void)service;
    (void)hints;
    (void)res;
    atomic_fetch_add(&g_started, 1);
    for (;;)
        sleep(3600);
}
