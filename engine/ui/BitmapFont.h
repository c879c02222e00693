// BitmapFont: a bitmap font file (".fnt", the common text form: "common",
// "page" and "char" lines with key=value pairs) and its page pictures, read
// once per path. TextBMFont labels draw their glyphs from it.
//
// Faults never stop the game: a missing or unreadable file is reported once
// and gives null; lines it does not know are skipped; a line whose numbers
// are missing, not whole numbers or out of range (a character id beyond
// Unicode, a page beyond 64) is skipped and reported with its file, line
// number and key; a character the font lacks is drawn as a box by the label.
// Depends on: engine/services/FileUtils, engine/render/DrawList (texture ids).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

namespace eng {

struct BitmapGlyph {
    float x = 0, y = 0, width = 0, height = 0;  // pixels in the page, y down
    float xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

class BitmapFont {
public:
    static std::shared_ptr<const BitmapFont> loadCached(const std::string& path);
    // Parses text in memory; page pictures are named relative to `path`'s folder.
    static std::shared_ptr<const BitmapFont> parse(std::string_view text, const std::string& path);
    static void clearCache();

    float getLineHeight() const { return _lineHeight; }
    float getBase() const { return _base; }
    float getPageWidth() const { return _scaleW; }
    float getPageHeight() const { return _scaleH; }
    // Null when the font lacks the character.
    const BitmapGlyph* find(char32_t code) const;
    TextureId getPageTexture(int page) const;
    const std::vector<std::string>& getPages() const { return _pages; }

    // Width and height of `text` laid out in lines (missing glyphs count as boxes).
    Size measure(std::string_view text) const;
    // Advance of a box standing in for a missing character.
    float boxAdvance() const { return _lineHeight * 0.5f; }

private:
    float _lineHeight = 0;
    float _base = 0;
    float _scaleW = 1;
    float _scaleH = 1;
    std::vector<std::string> _pages;
    std::vector<TextureId> _pageTextures;
    std::unordered_map<char32_t, BitmapGlyph> _glyphs;
};

}  // namespace eng
