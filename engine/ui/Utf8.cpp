// UTF-8 helpers: code-point counting and trimming.
// No dependencies.
#include "engine/ui/Utf8.h"

namespace eng::utf8 {

namespace {
// Walks UTF-8 text by code point, treating each byte that is not of the form 10xxxxxx as the start
// of a character; next also decodes the value.
bool isContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}
}  // namespace

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A stray continuation byte at the very start still counts as one character, matching
        // prefix.
        if (!isContinuation(byte) || i == 0) ++count;
    }
    return count;
}

std::string prefix(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (i != 0 && isContinuation(byte)) continue;
        // Cuts only where a new character starts: for "増えま" and a count of 2 that is byte 6.
        if (seen == count) return std::string(text.substr(0, i));
        ++seen;
    }
    return std::string(text);
}

std::string dropLast(std::string_view text) {
    if (text.empty()) return {};
    std::size_t end = text.size() - 1;
    while (end > 0 && isContinuation(static_cast<unsigned char>(text[end]))) --end;
    return std::string(text.substr(0, end));
}

// The caller must keep pos below text.size(). After a malformed or truncated sequence pos has
// moved past the lead byte only, so decoding resumes at the byte after it.
char32_t next(std::string_view text, std::size_t& pos) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80u) return lead;
    std::size_t extra = 0;
    char32_t code = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        extra = 1;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
        extra = 2;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8u) == 0xF0u) {
        extra = 3;
        code = lead & 0x07u;
    } else
        return kReplacement;
    if (pos + extra > text.size()) return kReplacement;
    for (std::size_t i = 0; i < extra; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(byte)) return kReplacement;
        // Each byte adds six bits: E3 81 82 goes from 0x3 to 0xC1 to 0x3042.
        code = (code << 6) | (byte & 0x3Fu);
    }
    pos += extra;
    return code;
}

}  // namespace eng::utf8
