// A preload library that counts the frames a GL program presents: every buffer swap through
// GLX or SDL adds one. At exit, or on SIGTERM / SIGINT, the count goes to
// $SWAP_COUNT_DIR/swaps.PID (default /tmp). scripts/bench measures both the game and its peer
// with it, so that "CPU time per frame" divides by the same thing for each.
//
//     cc -shared -fPIC -O2 -o swap_counter.so swap_counter.c -ldl
//     LD_PRELOAD=$PWD/swap_counter.so SWAP_COUNT_DIR=/tmp/x some-gl-game
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static volatile long swaps = 0;

static void report(void) {
    const char* dir = getenv("SWAP_COUNT_DIR");
    char path[1024];
    snprintf(path, sizeof path, "%s/swaps.%d", dir && *dir ? dir : "/tmp", (int)getpid());
    FILE* f = fopen(path, "w");
    if (!f) return;
    fprintf(f, "%ld\n", swaps);
    fclose(f);
}

// A game stopped by the bench at its time limit still reports what it presented.
static void onSignal(int sig) {
    (void)sig;
    report();
    _exit(0);
}

__attribute__((constructor)) static void start(void) {
    atexit(report);
    signal(SIGTERM, onSignal);
    signal(SIGINT, onSignal);
}

void glXSwapBuffers(void* display, unsigned long drawable) {
    static void (*real)(void*, unsigned long);
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "glXSwapBuffers");
    ++swaps;
    if (real) real(display, drawable);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    ++swaps;
    if (real) real(window);
}
