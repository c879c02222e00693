// HostValue: one argument or result of a call across the host bridge, typed
// after the native-interface signature letters: Z bool, I int, D double,
// Ljava/lang/String; text, V nothing (std::monostate). Header only.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace eng {

using HostValue = std::variant<std::monostate, bool, int, double, std::string>;
using HostArgs = std::vector<HostValue>;

}  // namespace eng
