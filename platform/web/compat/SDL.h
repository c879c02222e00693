// The browser build's stand-in for the few SDL surface calls the GL renderer
// and its text use (pictures in memory as RGBA bytes). See SdlCompat.cpp.
#pragma once

#include <cstdint>

using Uint8 = std::uint8_t;
using Uint32 = std::uint32_t;

enum : Uint32 { SDL_PIXELFORMAT_ABGR8888 = 0x16762004u };  // R, G, B, A bytes in memory

struct SDL_Color {
    Uint8 r, g, b, a;
};

struct SDL_PixelFormat {
    Uint32 format = 0;
};
// Every surface here holds R, G, B, A bytes.
inline SDL_PixelFormat sdlCompatRgbaFormat{SDL_PIXELFORMAT_ABGR8888};

struct SDL_Surface {
    SDL_PixelFormat* format = &sdlCompatRgbaFormat;
    int w = 0, h = 0, pitch = 0;
    void* pixels = nullptr;
    bool owned = false;
};

SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* surface, Uint32 format, Uint32 flags);
SDL_Surface* SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int width, int height, int depth, int pitch,
                                                Uint32 format);
void SDL_FreeSurface(SDL_Surface* surface);
