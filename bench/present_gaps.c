/* Preloaded into the game by bench/frame_gaps.sh: logs the time of every SDL_RenderPresent (ms,
 * monotonic clock) to the file named by MENDOVA_PRESENT_LOG, so the longest gap between frames
 * can be read after a scripted tour. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;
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
        fprintf(log, "%.3f\n", (double)now.tv_sec * 1e3 + (double)now.tv_nsec / 1e6);
        fflush(log);
    }
}
