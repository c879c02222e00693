// HostSignature: parsing of native-interface signatures; see the header.
#include "engine/host/HostSignature.h"

namespace eng {
namespace {

// Turns signature text into parameter types and a return type, then tests values against them.
// parse() walks the text with one position, which readType() moves past each type it accepts, and
// gives up at the first thing it cannot read. acceptsArguments() asks holds() about each argument,
// and defaultResult() picks a value that holds() accepts for the return type.
constexpr std::string_view kStringType = "Ljava/lang/String;";

// Reads one type at `pos`, advancing it; std::nullopt on anything not carried.
std::optional<HostType> readType(std::string_view text, std::size_t& pos, bool allowVoid) {
    if (pos >= text.size()) return std::nullopt;
    switch (text[pos]) {
        case 'Z':
            ++pos;
            return HostType::Boolean;
        case 'I':
            ++pos;
            return HostType::Int;
        case 'D':
            ++pos;
            return HostType::Double;
        case 'V':
            if (!allowVoid) return std::nullopt;
            ++pos;
            return HostType::Void;
        case 'L':
            if (text.substr(pos, kStringType.size()) != kStringType) return std::nullopt;
            pos += kStringType.size();
            return HostType::String;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<HostSignature> HostSignature::parse(std::string_view text) {
    if (text.empty() || text.front() != '(') return std::nullopt;
    HostSignature signature;
    signature._text = std::string(text);
    std::size_t pos = 1;
    while (pos < text.size() && text[pos] != ')') {
        // Passing false rejects V as a parameter, so "(V)V" fails here while "()V" parses.
        const auto type = readType(text, pos, false);
        if (!type) return std::nullopt;
        signature._parameters.push_back(*type);
    }
    if (pos >= text.size()) return std::nullopt;  // no ')'
    ++pos;
    const auto result = readType(text, pos, true);
    // Trailing text is refused: "()ZI" leaves pos at 3 of 4 characters.
    if (!result || pos != text.size()) return std::nullopt;
    signature._returnType = *result;
    return signature;
}

bool HostSignature::holds(const HostValue& value, HostType type) {
    switch (type) {
        case HostType::Void:
            return std::holds_alternative<std::monostate>(value);
        case HostType::Boolean:
            return std::holds_alternative<bool>(value);
        case HostType::Int:
            return std::holds_alternative<int>(value);
        case HostType::Double:
            return std::holds_alternative<double>(value);
        case HostType::String:
            return std::holds_alternative<std::string>(value);
    }
    return false;
}

bool HostSignature::acceptsArguments(const HostArgs& args) const {
    if (args.size() != _parameters.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The variant's alternative must match exactly: an int given for a Double parameter is
        // refused, not converted.
        if (!holds(args[i], _parameters[i])) return false;
    }
    return true;
}

HostValue HostSignature::defaultResult() const {
    switch (_returnType) {
        case HostType::Boolean:
            return false;
        case HostType::Int:
            return 0;
        case HostType::Double:
            return 0.0;
        case HostType::String:
            return std::string();
        case HostType::Void:
            break;
    }
    return std::monostate{};
}

}  // namespace eng
