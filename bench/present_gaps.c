/* Preloaded into the game by bench/frame_gaps.sh: logs the time of every SDL_RenderPresent (ms,
 * monotonic clock) and the number of malloc/calloc/realloc calls of the whole process since the
 * previous one (the game, SDL, Mesa) to the file named by MENDOVA_PRESENT_LOG, so the longest gap
 * between frames and the allocations per frame can be read after a scripted tour. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
static unsigned long allocations; /* approximate under threads; a figure, not an invariant */

void* malloc(size_t size) {
    __atomic_add_fetch(&allocations, 1, __ATOMIC_RELAXED);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    __atomic_add_fetch(&allocations, 1, __ATOMIC_RELAXED);
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    __atomic_add_fetch(&allocations, 1, __ATOMIC_RELAXED);
    return __libc_realloc(p, size);
}

void SDL_RenderPresent(SDL_Renderer* renderer);

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*) = NULL;
    static FILE* log = NULL;
    if (!real) {
        real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
        const char* path = getenv("MENDOVA_PRESENT_LOG");
        log = path ? fopen(path, "w") : NULL;
    }
    real(renderer);
    if (log) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const unsigned long count = __atomic_exchange_n(&allocations, 0, __ATOMIC_RELAXED);
        fprintf(log, "%.3f %lu\n", (double)now.tv_sec * 1e3 + (double)now.tv_nsec / 1e6, count);
        fflush(log);
    }
}
