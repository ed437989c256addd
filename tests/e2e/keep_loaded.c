/* Preloaded into the game (LD_PRELOAD) in the sanitizer run of the window test only.
 *
 * SDL loads the GL driver (Mesa) with dlopen and unloads it in SDL_Quit. LeakSanitizer checks
 * for leaks at exit, after that: the driver's globals are gone, so what they pointed to is
 * reported as leaked, from "<unknown module>", and no suppression can name it. With dlclose
 * doing nothing every library stays mapped until exit, its globals keep their blocks reachable
 * and any real leak in it is reported under its own name. */
int dlclose(void* handle);

int dlclose(void* handle) {
    (void)handle;
    return 0;
}
