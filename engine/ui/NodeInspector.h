// NodeInspector: looks nodes up by path or name and writes a node tree as
// JSON, for the headless driver, tests and the demo executable.
//
// Paths: child names separated by '/', from the given root ("" is the root
// itself). A scroll view's entries are found by their own names, with or
// without the "InnerContainer" step. The first child of that name to be
// added wins (as Node::getChildByName), whatever the z orders.
//
// JSON of a node, keys in this order: name, type, tag, visible, position
// [x, y], scale (a number, or [sx, sy] when they differ), opacity, z; then,
// where the type has them, text, picture (the one shown now), percent,
// enabled, and for a ClippingNode its "stencil" (not among its children);
// last the children, in draw order.
// Depends on: nlohmann-json, the widget classes.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"

namespace eng {

class NodeInspector {
public:
    // The root itself for an empty path; null on a miss or a null root.
    static Node* findByPath(const Node* root, std::string_view path);
    // Depth-first in draw order (the root included); null on a miss.
    static Node* findByName(const Node* root, std::string_view name);
    // Names from the topmost ancestor (exclusive) down to the node, '/'-joined.
    static std::string pathOf(const Node* node);

    static nlohmann::ordered_json toJson(const Node& node);
    // The same fields as toJson, without "stencil" and "children".
    static nlohmann::ordered_json fieldsOf(const Node& node);
};

}  // namespace eng
