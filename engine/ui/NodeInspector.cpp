// NodeInspector: path lookups and the JSON tree dump.
// Depends on: nlohmann-json, the widget classes.
#include "engine/ui/NodeInspector.h"

#include <cstddef>

#include "engine/ui/Button.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace eng {

// Finds nodes in a tree and describes them as text or JSON. The lookups take a const root yet
// return a mutable node, so callers can act on what they find. The JSON side works in two layers:
// one function writes the fields of a single node, and the recursive dump starts from that record
// and adds the nested nodes.
Node* NodeInspector::findByPath(const Node* root, std::string_view path) {
    if (root == nullptr || path.empty()) return const_cast<Node*>(root);  // lookups never change the tree
    return root->findByPath(path);
}

// Each node is tested before its children and a whole branch is searched before the next sibling,
// so a deep match in an earlier branch wins over a shallow one in a later branch.
Node* NodeInspector::findByName(const Node* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    if (root->getName() == name) return const_cast<Node*>(root);
    for (Node* child : root->getChildren()) {
        if (Node* found = findByName(child, name)) return found;
    }
    return nullptr;
}

namespace {

// The names below the topmost ancestor, outermost first.
void appendPath(const Node* node, std::string& path) {
    // Recursing before appending puts the outermost name first. The topmost node ends the
    // recursion without adding its name, so its own path is empty.
    if (node == nullptr || node->getParent() == nullptr) return;
    appendPath(node->getParent(), path);
    if (!path.empty()) path += '/';
    path += node->getName();
}

// Keys a dump gives one node: the fields, then what the tree dumps add (path, bounds, shown,
// stencil, children), so the record is sized once.
constexpr std::size_t kRecordKeys = 18;

}  // namespace

std::string NodeInspector::pathOf(const Node* node) {
    std::size_t length = 0;
    // Counts one separator per name, one more than needed: "Menu/Play" reserves 10 for 9
    // characters. The walk stops at the same node as appendPath.
    for (const Node* n = node; n != nullptr && n->getParent() != nullptr; n = n->getParent()) {
        length += n->getName().size() + 1;
    }
    std::string path;
    path.reserve(length);
    appendPath(node, path);
    return path;
}

nlohmann::ordered_json NodeInspector::fieldsOf(const Node& node) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // An ordered_json object keeps its keys in a vector, which is why it can reserve. The value
    // must already be an object, as get_ref throws on a type mismatch.
    out.get_ref<nlohmann::ordered_json::object_t&>().reserve(kRecordKeys);
    out["name"] = node.getName();
    out["type"] = std::string(node.getTypeName());
    out["tag"] = node.getTag();
    out["visible"] = node.isVisible();
    out["position"] = {node.getPositionX(), node.getPositionY()};
    if (node.getScaleX() == node.getScaleY()) {
        out["scale"] = node.getScaleX();
    } else {
        out["scale"] = {node.getScaleX(), node.getScaleY()};
    }
    out["opacity"] = node.getOpacity();
    out["z"] = node.getLocalZOrder();

    // These tests are independent, not a chain, because one node can match several: a LoadingBar
    // gets its picture and percent here and then "enabled" as a Widget. Their order sets the order
    // of the keys.
    if (const auto* text = dynamic_cast<const Text*>(&node)) out["text"] = text->getString();
    if (const auto* label = dynamic_cast<const TextBMFont*>(&node)) out["text"] = label->getString();
    if (const auto* field = dynamic_cast<const TextField*>(&node)) out["text"] = field->getString();
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) out["picture"] = sprite->getPicture();
    if (const auto* button = dynamic_cast<const Button*>(&node)) {
        out["picture"] = button->getCurrentPicture();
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
    children.get_ref<nlohmann::ordered_json::array_t&>().reserve(node.getChildren().size());
    for (const Node* child : node.getChildren()) {
        // The stencil is listed among the node's children too, so without this skip it would be
        // dumped twice.
        if (clipping != nullptr && clipping->isStencil(child)) continue;
        children.push_back(toJson(*child));
    }
    if (clipping != nullptr) {
        const Node* stencil = clipping->getStencil();
        // A clipping node without a stencil still gets the key, with a JSON null as its value.
        out["stencil"] = stencil != nullptr ? toJson(*stencil) : nlohmann::ordered_json();
    }
    out["children"] = std::move(children);
    return out;
}

}  // namespace eng
