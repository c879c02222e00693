// Saturating integer arithmetic: results that would leave int range stick at
// its ends instead of overflowing (undefined behaviour). Header-only.
#pragma once

#include <algorithm>
#include <climits>

namespace eng {

inline int addSaturated(int a, int b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

}  // namespace eng
