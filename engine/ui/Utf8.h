// UTF-8 helpers for labels and text fields: counting and trimming by code
// point, so a Korean or Japanese name is never cut inside a character.
// No dependencies.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng::utf8 {

// Number of code points; a stray continuation byte counts as one.
std::size_t length(std::string_view text);
// The first `count` code points of `text`.
std::string prefix(std::string_view text, std::size_t count);
// `text` without its last code point ("" stays "").
std::string dropLast(std::string_view text);
// The code point starting at `pos`, moving `pos` past it. Malformed bytes
// decode as U+FFFD one byte at a time, so a broken string still draws boxes.
char32_t next(std::string_view text, std::size_t& pos);

}  // namespace eng::utf8
