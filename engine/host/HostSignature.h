// HostSignature: a method signature in the native-interface notation, e.g.
// "()Z", "(I)V", "(DDLjava/lang/String;)V". Only the types the bridge carries
// are accepted (Z, I, D, Ljava/lang/String; and the V return); anything else
// makes the signature invalid, never a guess. No dependencies beyond HostValue.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/HostValue.h"

namespace eng {

enum class HostType { Void, Boolean, Int, Double, String };

class HostSignature {
public:
    // std::nullopt when the text is not a well-formed signature of carried types.
    static std::optional<HostSignature> parse(std::string_view text);

    const std::string& text() const { return _text; }
    const std::vector<HostType>& parameters() const { return _parameters; }
    HostType returnType() const { return _returnType; }

    // True when the arguments have exactly the parameter types, in order.
    bool acceptsArguments(const HostArgs& args) const;
    // The value a call returns when it cannot run: false, 0, 0.0, "" or nothing.
    HostValue defaultResult() const;
    static bool holds(const HostValue& value, HostType type);

private:
    std::string _text;
    std::vector<HostType> _parameters;
    HostType _returnType = HostType::Void;
};

}  // namespace eng
