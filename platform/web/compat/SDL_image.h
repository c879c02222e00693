// The browser build's picture loading and PNG writing (stb_image, stb_image_write).
#pragma once

#include "SDL.h"

SDL_Surface* IMG_Load(const char* file);
int IMG_SavePNG(SDL_Surface* surface, const char* file);
const char* IMG_GetError();
