// UTF-8 helpers: code-point counting and trimming.
// No dependencies.
#include "engine/ui/Utf8.h"

namespace eng::utf8 {

namespace {
bool isContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }
}  // namespace

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!isContinuation(byte) || i == 0) ++count;
    }
    return count;
}

std::string prefix(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (i != 0 && isContinuation(byte)) continue;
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

}  // namespace eng::utf8
