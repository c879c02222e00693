// AtlasPacker: places rectangles on square pages shelf by shelf (rows of the
// tallest item so far). Used for picture pages and glyph pages. No GL here,
// so it is tested on its own.
// Depends on: nothing.
#pragma once

#include <optional>

namespace qh {

class AtlasPacker {
public:
    struct Place {
        int x = 0;
        int y = 0;
    };

    AtlasPacker(int width, int height, int padding) : _width(width), _height(height), _padding(padding) {}

    // Where a w x h item goes, or nullopt when the page is full.
    std::optional<Place> insert(int w, int h) {
        const int pw = w + _padding;
        const int ph = h + _padding;
        if (pw > _width || ph > _height) return std::nullopt;
        if (_next.x + pw > _width) {  // next shelf
            _next = {0, _next.y + _shelf};
            _shelf = 0;
        }
        if (_next.y + ph > _height) return std::nullopt;
        const Place place = _next;
        _next.x += pw;
        if (ph > _shelf) _shelf = ph;
        return place;
    }

    int width() const { return _width; }
    int height() const { return _height; }

private:
    int _width;
    int _height;
    int _padding;
    Place _next;     // where the next item goes if it fits on the shelf
    int _shelf = 0;  // the shelf's height: its tallest item so far
};

}  // namespace qh
