// The browser build's font calls: stb_truetype over the same font files, and
// the browser's own fonts (rasterised on a canvas) behind the fallback font
// for any character it lacks, so a typed name never shows boxes.
#pragma once

#include "SDL.h"

struct TTF_Font;
enum { TTF_HINTING_NORMAL = 0, TTF_HINTING_LIGHT = 1 };

int TTF_Init();
int TTF_WasInit();
void TTF_Quit();
const char* TTF_GetError();
TTF_Font* TTF_OpenFont(const char* file, int ptsize);
void TTF_CloseFont(TTF_Font* font);
void TTF_SetFontHinting(TTF_Font* font, int hinting);
void TTF_SetFontOutline(TTF_Font* font, int outline);
int TTF_SetFontSize(TTF_Font* font, int ptsize);
int TTF_FontAscent(const TTF_Font* font);
int TTF_FontLineSkip(const TTF_Font* font);
int TTF_GlyphIsProvided32(TTF_Font* font, Uint32 ch);
int TTF_GlyphMetrics32(TTF_Font* font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance);
SDL_Surface* TTF_RenderGlyph32_Blended(TTF_Font* font, Uint32 ch, SDL_Color fg);

// The font file whose missing characters the browser draws.
void qhSetCanvasFallbackFont(const char* file);
