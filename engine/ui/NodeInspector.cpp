// NodeInspector: path lookups and the JSON tree dump.
// Depends on: nlohmann-json, the widget classes.
#include "engine/ui/NodeInspector.h"

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace eng {

// Finds nodes in a tree and describes them as JSON. Path lookups are handed to the node itself,
// while name lookups recurse here. The dump is layered: fieldsOf writes the flat fields of one
// node, and toJson adds the stencil and the children by calling itself. The tree is only read,
// though the lookups return mutable pointers.
Node* NodeInspector::findByPath(const Node* root, std::string_view path) {
    if (root == nullptr || path.empty()) return const_cast<Node*>(root);  // lookups never change the tree
    return root->findByPath(path);
}

Node* NodeInspector::findByName(const Node* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    if (root->getName() == name) return const_cast<Node*>(root);
    for (Node* child : root->getChildren()) {
        // The first match ends the search, and a child's whole subtree is tried before its next
        // sibling.
        if (Node* found = findByName(child, name)) return found;
    }
    return nullptr;
}

std::string NodeInspector::pathOf(const Node* node) {
    std::vector<const Node*> chain;
    // Stops at the node without a parent, so the topmost name is left out; a null or topmost node
    // gives an empty path. The chain runs upwards and is therefore read in reverse below.
    for (const Node* n = node; n != nullptr && n->getParent() != nullptr; n = n->getParent()) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->getName();
    }
    return path;
}

nlohmann::ordered_json NodeInspector::fieldsOf(const Node& node) {
    nlohmann::ordered_json out;
    out["name"] = node.getName();
    out["type"] = std::string(node.getTypeName());
    out["tag"] = node.getTag();
    out["visible"] = node.isVisible();
    out["position"] = {node.getPositionX(), node.getPositionY()};
    // An exact comparison is enough, as it only picks the shorter form: scales 2 and 2 give 2,
    // scales 2 and 3 give [2, 3].
    if (node.getScaleX() == node.getScaleY()) {
        out["scale"] = node.getScaleX();
    } else {
        out["scale"] = {node.getScaleX(), node.getScaleY()};
    }
    out["opacity"] = node.getOpacity();
    out["z"] = node.getLocalZOrder();

    // Each test stands alone rather than in an else chain, so one node can collect fields from
    // several types, such as a bar that also gets "enabled" as a Widget.
    if (const auto* text = dynamic_cast<const Text*>(&node)) out["text"] = text->getString();
    if (const auto* label = dynamic_cast<const TextBMFont*>(&node)) out["text"] = label->getString();
    if (const auto* field = dynamic_cast<const TextField*>(&node)) out["text"] = field->getString();
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) out["picture"] = sprite->getPicture();
    if (const auto* button = dynamic_cast<const Button*>(&node)) {
        out["picture"] = button->getCurrentPicture();
        // A button without a title has no "text" key at all, unlike a text node, which writes an
        // empty string.
        if (!button->getTitleText().empty()) out["text"] = button->getTitleText();
    }
    if (const auto* bar = dynamic_cast<const LoadingBar*>(&node)) {
        out["picture"] = bar->getPicture();
        out["percent"] = bar->getPercent();
    }
    if (const auto* widget = dynamic_cast<const Widget*>(&node)) out["enabled"] = widget->isEnabled();
    return out;
}

nlohmann::ordered_json NodeInspector::toJson(const Node& node) {
    nlohmann::ordered_json out = fieldsOf(node);
    const auto* clipping = dynamic_cast<const ClippingNode*>(&node);
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (const Node* child : node.getChildren()) {
        // The stencil is among the node's children, so without this skip it would be dumped twice.
        if (clipping != nullptr && clipping->isStencil(child)) continue;
        children.push_back(toJson(*child));
    }
    if (clipping != nullptr) {
        const Node* stencil = clipping->getStencil();
        // A clipping node without a stencil still gets the key, with a JSON null.
        out["stencil"] = stencil != nullptr ? toJson(*stencil) : nlohmann::ordered_json();
    }
    // Added last because ordered_json keeps insertion order.
    out["children"] = std::move(children);
    return out;
}

}  // namespace eng
