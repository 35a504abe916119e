// Preloaded into the game by bench/frame_budget/run: after the first SDL_RenderPresent it prints the
// wall clock and the CPU time the process has used so far, then steps aside.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

static double milliseconds(const struct rusage* use) {
  return (double)(use->ru_utime.tv_sec + use->ru_stime.tv_sec) * 1e3 + (double)(use->ru_utime.tv_usec + use->ru_stime.tv_usec) / 1e3;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*present)(SDL_Renderer*);
  static int shown;
  if (!present) {
    // POSIX's way to a function from dlsym: copy the address, which ISO C will not cast.
    void* found = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    memcpy(&present, &found, sizeof present);
  }
  present(renderer);
  if (shown++) return;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  struct rusage all, own;
  getrusage(RUSAGE_SELF, &all);
  getrusage(RUSAGE_THREAD, &own);
  fprintf(stderr, "first-frame-shown %lld.%06ld cpu-ms %.1f main-thread-cpu-ms %.1f\n", (long long)now.tv_sec,
          now.tv_nsec / 1000, milliseconds(&all), milliseconds(&own));
}
