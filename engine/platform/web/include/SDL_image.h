#pragma once
// The browser build has no SDL_image: the window back end's two calls of it are answered by the
// engine's own PNG decoder (engine/platform/web/sdl_image.cpp).
#include <SDL.h>

extern "C" {
SDL_Surface* IMG_Load(const char* file);
const char* IMG_GetError(void);
}
