#pragma once
// The browser build has no SDL_image: the few calls the engine makes of it are answered by the
// engine's own PNG decoder and stb_image_write (engine/platform/web/sdl_image/sdl_image.cpp).
#include <SDL.h>

extern "C" {

#define IMG_INIT_PNG 0x00000002

int IMG_Init(int flags);
SDL_Surface* IMG_Load(const char* file);
int IMG_SavePNG_RW(SDL_Surface* surface, SDL_RWops* dst, int freedst);
const char* IMG_GetError(void);
}
