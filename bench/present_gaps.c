/* Preloaded into the game by bench/frame_gaps.sh: logs the time of every SDL_RenderPresent or
 * SDL_GL_SwapWindow (ms, monotonic clock) and the number of malloc/calloc/realloc calls of the
 * whole process since the previous one (the game, SDL, Mesa) to the file named by
 * MENDOVA_PRESENT_LOG, so the longest gap between frames and the allocations per frame can be
 * read after a scripted tour. */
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

typedef struct SDL_Window SDL_Window;

/* One line per frame shown, whichever way the window presents it. */
static void logPresent(void) {
    static FILE* log = NULL;
    static int opened = 0;
    if (!opened) {
        opened = 1;
        const char* path = getenv("MENDOVA_PRESENT_LOG");
        log = path ? fopen(path, "w") : NULL;
    }
    if (log) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const unsigned long count = __atomic_exchange_n(&allocations, 0, __ATOMIC_RELAXED);
        fprintf(log, "%.3f %lu\n", (double)now.tv_sec * 1e3 + (double)now.tv_nsec / 1e6, count);
        fflush(log);
    }
}

void SDL_RenderPresent(SDL_Renderer* renderer);
void SDL_GL_SwapWindow(SDL_Window* window);

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*) = NULL;
    if (!real)
        real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    logPresent();
}

/* The GL ES 2.0 window presents by swapping. */
void SDL_GL_SwapWindow(SDL_Window* window) {
    static void (*real)(SDL_Window*) = NULL;
    if (!real)
        real = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    logPresent();
}
