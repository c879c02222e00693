// LayoutLoader: XML layout text -> node tree, with exact error locations.
// Each element type has a factory and a list of attribute tables; an
// attribute not found in the type's tables is an error, so a typo in a
// layout is caught on load instead of silently ignored.
// Depends on: pugixml, engine/services/FileUtils, the widget classes.
#include "engine/ui/LayoutLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include <pugixml.hpp>

#include "engine/services/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodeGrid.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace eng {

namespace {

// Turns layout XML into a node tree, or into an error that names the file and line. Control passes
// from load, which finds and reads the file, to loadFromString, which checks the root element, and
// on to Builder, which walks the elements recursively. Builder makes each node through the types()
// registry and sets its attributes through table entries that pair a value parser with a setter.
// The tables are static, built on first use and only read afterwards. The first failure ends the
// walk, and the nodes built so far are freed by their unique_ptrs.
constexpr const char* kRootElement = "LayoutFile";
constexpr const char* kStencilElement = "Stencil";
// Compared as text, so "1.0" does not match.
constexpr const char* kFormatVersion = "1";

// ---- value parsing -------------------------------------------------------

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Takes the whole text or nothing: "12px" stops at the p and fails, and the inf and nan that
// from_chars can read are refused by isfinite. Since out may be written before the checks fail,
// use it only after a true result.
bool parseFloat(std::string_view s, float& out) {
    s = trim(s);
    // std::from_chars does not accept a leading plus, so it is removed here and "+0.5" reads as
    // 0.5.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() && std::isfinite(out);
}

// Overflow comes back as an error in ec instead of wrapping, and "1.5" fails because reading stops
// at the dot. No plus sign is removed here, so "+3" is refused.
bool parseInt(std::string_view s, int& out) {
    s = trim(s);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// The match is case-sensitive: "True" and "yes" are refused, and out is then left as it was.
bool parseBool(std::string_view s, bool& out) {
    s = trim(s);
    if (s == "true" || s == "1") {
        out = true;
        return true;
    }
    if (s == "false" || s == "0") {
        out = false;
        return true;
    }
    return false;
}

// Comma-separated floats; exactly `count` of them.
bool parseFloats(std::string_view s, std::size_t count, float* out) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t comma = s.find(',');
        const bool last = i + 1 == count;
        // The last number must have no comma after it and each earlier one must have one. With
        // count 2, "5" fails on the first pass for lack of a comma and "1,2,3" fails on the second
        // for having one.
        if (last != (comma == std::string_view::npos)) return false;
        // For the last number comma is npos, so substr takes all that remains.
        if (!parseFloat(s.substr(0, comma), out[i])) return false;
        if (!last) s.remove_prefix(comma + 1);
    }
    return true;
}

bool parseVec2(std::string_view s, Vec2& out) {
    float v[2];
    if (!parseFloats(s, 2, v)) return false;
    out = {v[0], v[1]};
    return true;
}

bool parseByte(std::string_view s, std::uint8_t& out) {
    int value = 0;
    // The range is tested while the value is still an int; narrowing first would turn 256 into 0
    // and accept it.
    if (!parseInt(s, value) || value < 0 || value > 255) return false;
    out = static_cast<std::uint8_t>(value);
    return true;
}

// "r,g,b" or, when alpha is allowed, "r,g,b,a" (alpha defaults to 255).
bool parseColor(std::string_view s, Color4B& out, bool allowAlpha) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t comma = s.find(',');
        // Empty parts are kept, so "1,2," gives three parts and the empty third one is refused by
        // parseByte.
        parts.push_back(s.substr(0, comma));
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    if (parts.size() != 3 && !(allowAlpha && parts.size() == 4)) return false;
    // Alpha starts at 255, so a colour of three parts comes out opaque.
    std::uint8_t c[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parseByte(parts[i], c[i])) return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool parseColor3(std::string_view s, Color3B& out) {
    Color4B c;
    if (!parseColor(s, c, false)) return false;
    out = {c.r, c.g, c.b};
    return true;
}

bool parseColor4(std::string_view s, Color4B& out) {
    return parseColor(s, out, true);
}

bool parseSize(std::string_view s, Size& out) {
    Vec2 v;
    // A zero width or height is accepted; only negative values are refused.
    if (!parseVec2(s, v) || v.x < 0.0f || v.y < 0.0f) return false;
    out = {v.x, v.y};
    return true;
}

bool parseFontSize(std::string_view s, float& out) {
    return parseFloat(s, out) && out > 0.0f;
}

bool parseCount(std::string_view s, int& out) {
    return parseInt(s, out) && out >= 0;
}

// The text is not trimmed, so spaces at either end of a label survive. It never fails, and an
// empty value is valid.
bool parseText(std::string_view s, std::string& out) {
    out = std::string(s);
    return true;
}

bool parseBlend(std::string_view s, BlendFunc& out) {
    s = trim(s);
    if (s == "alpha") {
        out = BlendFunc::alphaBlend();
        return true;
    }
    if (s == "additive") {
        out = BlendFunc::additive();
        return true;
    }
    return false;
}

bool parseBarDirection(std::string_view s, LoadingBar::Direction& out) {
    s = trim(s);
    if (s == "left") {
        out = LoadingBar::Direction::LEFT;
        return true;
    }
    if (s == "right") {
        out = LoadingBar::Direction::RIGHT;
        return true;
    }
    return false;
}

bool parseScrollDirection(std::string_view s, ScrollView::Direction& out) {
    s = trim(s);
    if (s == "vertical")
        out = ScrollView::Direction::VERTICAL;
    else if (s == "horizontal")
        out = ScrollView::Direction::HORIZONTAL;
    else if (s == "both")
        out = ScrollView::Direction::BOTH;
    else if (s == "none")
        out = ScrollView::Direction::NONE;
    else
        return false;
    return true;
}

// ---- attribute tables ----------------------------------------------------

struct Attribute {
    const char* expected;  // shown in the error for a bad value
    // Returns false when the value is refused; Builder then puts `expected` into the error
    // message.
    std::function<bool(Node&, std::string_view)> apply;
};
using AttributeTable = std::map<std::string, Attribute, std::less<>>;

// An attribute of nodes of type T: `parse` reads the value, `apply` (a member
// function or a callable taking T& and the value) stores it. Tables are
// chosen by type, so the cast cannot fail, but it is checked anyway.
template <class T, class V, class Apply>
Attribute attr(const char* expected, bool (*parse)(std::string_view, V&), Apply apply) {
    // The parser and the setter are captured by value, so the entry does not depend on attr's
    // arguments after it returns.
    return {expected, [parse, apply](Node& node, std::string_view text) {
                auto* typed = dynamic_cast<T*>(&node);
                V value{};
                // The setter runs only after the whole value has parsed, so a refused value
                // changes nothing on the node.
                if (typed == nullptr || !parse(text, value)) return false;
                // std::invoke gives member functions and lambdas one calling form, so the tables
                // can mix the two.
                std::invoke(apply, *typed, std::move(value));
                return true;
            }};
}

constexpr const char* kBool = "true or false";
constexpr const char* kInt = "an integer";
constexpr const char* kByte = "0..255";
constexpr const char* kPair = "x,y";
constexpr const char* kSize = "width,height (not negative)";
constexpr const char* kColor3 = "r,g,b (0..255 each)";
constexpr const char* kColor4 = "r,g,b or r,g,b,a (0..255 each)";
constexpr const char* kFontSize = "a size above 0";
constexpr const char* kText = "text";
constexpr const char* kPicture = "a picture path";

// Listed first for each type in the registry. The registry keeps the table's address, so the table
// has to stay static.
const AttributeTable& nodeAttributes() {
    static const AttributeTable table = {
        {"name", attr<Node>(kText, parseText, &Node::setName)},
        {"tag", attr<Node>(kInt, parseInt, &Node::setTag)},
        {"position", attr<Node>(kPair, parseVec2, [](Node& n, Vec2 p) { n.setPosition(p); })},
        {"size", attr<Node>(kSize, parseSize, &Node::setContentSize)},
        {"anchor", attr<Node>(kPair, parseVec2, &Node::setAnchorPoint)},
        {"z", attr<Node>(kInt, parseInt, &Node::setLocalZOrder)},
        {"visible", attr<Node>(kBool, parseBool, &Node::setVisible)},
        {"scale",
         {"s or sx,sy",
          [](Node& n, std::string_view v) {
              // A single number is tried first and sets the scale in one call. "2,0.5" fails that
              // try because its only allowed number is followed by a comma, then passes as a pair
              // and sets the axes separately.
              float s[2];
              if (parseFloats(v, 1, s)) {
                  n.setScale(s[0]);
                  return true;
              }
              if (parseFloats(v, 2, s)) {
                  n.setScale(s[0], s[1]);
                  return true;
              }
              return false;
          }}},
        {"rotation", attr<Node>("degrees", parseFloat, &Node::setRotation)},
        {"opacity", attr<Node>(kByte, parseByte, &Node::setOpacity)},
        {"color", attr<Node>(kColor3, parseColor3, &Node::setColor)},
        {"flipX", attr<Node>(kBool, parseBool, &Node::setFlippedX)},
    };
    return table;
}

// Node, ClippingNode and NodeGrid do not list this table, so `enabled` on one of them is reported
// as an unknown attribute.
const AttributeTable& widgetAttributes() {
    static const AttributeTable table = {
        {"enabled", attr<Widget>(kBool, parseBool, &Widget::setEnabled)},
        {"touchEnabled", attr<Widget>(kBool, parseBool, &Widget::setTouchEnabled)},
    };
    return table;
}

// Serves ImageView as well, whose nodes pass the cast to Sprite because the class derives from it.
const AttributeTable& spriteAttributes() {
    static const AttributeTable table = {
        {"picture", attr<Sprite>(kPicture, parseText, &Sprite::setTexture)},
        {"flipY", attr<Sprite>(kBool, parseBool, &Sprite::setFlippedY)},
        {"blend", attr<Sprite>("alpha or additive", parseBlend, &Sprite::setBlendFunc)},
    };
    return table;
}

const AttributeTable& buttonAttributes() {
    static const AttributeTable table = {
        {"normal", attr<Button>(kPicture, parseText, &Button::loadTextureNormal)},
        {"pressed", attr<Button>(kPicture, parseText, &Button::loadTexturePressed)},
        {"disabled", attr<Button>(kPicture, parseText, &Button::loadTextureDisabled)},
        {"title", attr<Button>(kText, parseText, &Button::setTitleText)},
        {"font", attr<Button>(kText, parseText, &Button::setTitleFontName)},
        {"fontSize", attr<Button>(kFontSize, parseFontSize, &Button::setTitleFontSize)},
        {"titleColor", attr<Button>(kColor3, parseColor3, &Button::setTitleColor)},
    };
    return table;
}

// enableOutline takes colour and size together, so outlineColor and outlineSize each pass the
// other half as the label currently reports it. Passing a fixed value instead would make the later
// attribute overwrite the earlier one.
const AttributeTable& textAttributes() {
    static const AttributeTable table = {
        {"text", attr<Text>(kText, parseText, &Text::setString)},
        {"font", attr<Text>(kText, parseText, &Text::setFontName)},
        {"fontSize", attr<Text>(kFontSize, parseFontSize, &Text::setFontSize)},
        {"minFontSize", attr<Text>(kFontSize, parseFontSize, &Text::setMinFontSize)},
        {"textColor", attr<Text>(kColor4, parseColor4, &Text::setTextColor)},
        {"outlineColor", attr<Text>(kColor4, parseColor4,
                                    [](Text& t, Color4B c) { t.enableOutline(c, t.getOutlineSize()); })},
        {"outlineSize", attr<Text>("an integer, 0 for none", parseCount,
                                   [](Text& t, int size) { t.enableOutline(t.getOutlineColor(), size); })},
    };
    return table;
}

// The keys are the same as for Text, but `font` goes to setFntFile here. Separate tables per type
// let one attribute name reach different setters.
const AttributeTable& bmFontAttributes() {
    static const AttributeTable table = {
        {"text", attr<TextBMFont>(kText, parseText, &TextBMFont::setString)},
        {"font", attr<TextBMFont>(kText, parseText, &TextBMFont::setFntFile)},
    };
    return table;
}

const AttributeTable& loadingBarAttributes() {
    static const AttributeTable table = {
        {"picture", attr<LoadingBar>(kPicture, parseText, &LoadingBar::loadTexture)},
        {"percent", attr<LoadingBar>("a number 0..100", parseFloat, &LoadingBar::setPercent)},
        {"direction", attr<LoadingBar>("left or right", parseBarDirection, &LoadingBar::setDirection)},
    };
    return table;
}

// Also listed for ScrollView, so these setters must stay reachable by a cast from it to Layout.
// backgroundColor switches the solid fill on by itself, while backgroundOpacity alone leaves the
// type at NONE and draws nothing.
const AttributeTable& layoutAttributes() {
    static const AttributeTable table = {
        {"backgroundColor", attr<Layout>(kColor3, parseColor3, &Layout::setBackGroundColor)},
        {"backgroundOpacity", attr<Layout>(kByte, parseByte, &Layout::setBackGroundColorOpacity)},
        {"backgroundImage", attr<Layout>(kPicture, parseText, &Layout::setBackGroundImage)},
        {"clipping", attr<Layout>(kBool, parseBool, &Layout::setClippingEnabled)},
    };
    return table;
}

const AttributeTable& scrollViewAttributes() {
    static const AttributeTable table = {
        {"innerSize", attr<ScrollView>(kSize, parseSize, &ScrollView::setInnerContainerSize)},
        {"direction", attr<ScrollView>("vertical, horizontal, both or none", parseScrollDirection,
                                       &ScrollView::setDirection)},
        {"scrollBar", attr<ScrollView>(kBool, parseBool, &ScrollView::setScrollBarEnabled)},
    };
    return table;
}

const AttributeTable& textFieldAttributes() {
    static const AttributeTable table = {
        {"text", attr<TextField>(kText, parseText, &TextField::setString)},
        {"placeholder", attr<TextField>(kText, parseText, &TextField::setPlaceHolder)},
        {"font", attr<TextField>(kText, parseText, &TextField::setFontName)},
        {"fontSize", attr<TextField>(kFontSize, parseFontSize, &TextField::setFontSize)},
        {"textColor", attr<TextField>(kColor4, parseColor4, &TextField::setTextColor)},
        {"maxLength", attr<TextField>("an integer, 0 for no limit", parseCount,
                                      [](TextField& t, int n) {
                                          t.setMaxLength(n);
                                          // One attribute drives both the limit and its switch: 20
                                          // stores 20 and turns the limit on, 0 turns it off.
                                          t.setMaxLengthEnabled(n > 0);
                                      })},
    };
    return table;
}

// Both ends are included, and NaN has already been refused by parseFloat.
bool parseUnit(std::string_view s, float& out) {
    return parseFloat(s, out) && out >= 0.0f && out <= 1.0f;
}

const AttributeTable& clippingAttributes() {
    static const AttributeTable table = {
        {"inverted", attr<ClippingNode>(kBool, parseBool, &ClippingNode::setInverted)},
        {"alphaThreshold", attr<ClippingNode>("a number 0..1", parseUnit, &ClippingNode::setAlphaThreshold)},
    };
    return table;
}

// Tables are searched in list order and the first match wins, so a name in an earlier table hides
// the same name in a later one. The pointers do not own the tables.
struct TypeInfo {
    std::function<std::unique_ptr<Node>()> make;
    std::vector<const AttributeTable*> tables;
};

// A new element type needs an entry here with its factory and its tables. The made node must be
// castable to the type each table was written for; otherwise the cast in attr fails and a correct
// value is reported as a bad one.
const std::map<std::string, TypeInfo, std::less<>>& types() {
    // The lambda fills the map once, on the first call. std::less<> lets find take a string_view
    // without building a std::string.
    static const std::map<std::string, TypeInfo, std::less<>> registry = [] {
        std::map<std::string, TypeInfo, std::less<>> r;
        const AttributeTable* node = &nodeAttributes();
        const AttributeTable* widget = &widgetAttributes();
        r["Node"] = {[] { return Node::create(); }, {node}};
        r["Sprite"] = {[] { return std::make_unique<Sprite>(); }, {node, widget, &spriteAttributes()}};
        r["ImageView"] = {[] { return std::make_unique<ImageView>(); }, {node, widget, &spriteAttributes()}};
        r["Button"] = {[] { return std::make_unique<Button>(); }, {node, widget, &buttonAttributes()}};
        r["Text"] = {[] { return std::make_unique<Text>(); }, {node, widget, &textAttributes()}};
        r["TextBMFont"] = {[] { return std::make_unique<TextBMFont>(); },
                           {node, widget, &bmFontAttributes()}};
        r["LoadingBar"] = {[] { return std::make_unique<LoadingBar>(); },
                           {node, widget, &loadingBarAttributes()}};
        r["Layout"] = {[] { return std::make_unique<Layout>(); }, {node, widget, &layoutAttributes()}};
        r["ScrollView"] = {[] { return std::make_unique<ScrollView>(); },
                           {node, widget, &layoutAttributes(), &scrollViewAttributes()}};
        r["TextField"] = {[] { return std::make_unique<TextField>(); },
                          {node, widget, &textFieldAttributes()}};
        r["ClippingNode"] = {[] { return std::make_unique<ClippingNode>(); }, {node, &clippingAttributes()}};
        r["NodeGrid"] = {[] { return std::make_unique<NodeGrid>(); }, {node}};
        return r;
    }();
    return registry;
}

std::string knownTypeList() {
    std::string list;
    // The map is sorted, so the names come out in alphabetical order whatever the order of
    // registration.
    for (const auto& [name, info] : types()) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

// ---- tree building -------------------------------------------------------

class Builder {
public:
    // Keeps a view of the text and a reference to the file name, so both must outlive the Builder.
    Builder(std::string_view text, const std::string& file) : _text(text), _file(file) {}

    // The result carries no root, which is how callers recognise failure. The message has the form
    // "menu.xml:12: what", with the same line number also stored in errorLine.
    LayoutResult fail(std::ptrdiff_t offset, const std::string& what) const {
        LayoutResult result;
        result.errorLine = lineOf(offset);
        result.error = _file + ":" + std::to_string(result.errorLine) + ": " + what;
        return result;
    }

    // pugixml knows where elements start but not attributes: look for
    // `name =` inside the element's start tag; fall back to the element.
    std::ptrdiff_t attributeOffset(const pugi::xml_node& element,
                                   const pugi::xml_attribute& attribute) const {
        // pugixml gives a negative offset when it does not know the position; it is raised to 0
        // before the unsigned cast, which would otherwise make it huge.
        const auto start = static_cast<std::size_t>(std::max<std::ptrdiff_t>(element.offset_debug(), 0));
        // A '>' inside an attribute value also ends the search; a name beyond it then gets the
        // position of its element.
        const std::size_t tagEnd = _text.find('>', start);
        const std::string_view name = attribute.name();
        for (std::size_t at = _text.find(name, start); at != std::string_view::npos && at < tagEnd;
             at = _text.find(name, at + 1)) {
            const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
            std::size_t after = at + name.size();
            while (after < _text.size() && isSpace(_text[after])) ++after;
            // A match counts only as a whole name. Looking for `text` in `<Text textColor="0,0,0"
            // text="Hi">`, the first hit has a space before it but a C after it, so the loop goes
            // on to the second, which is followed by '='.
            const bool startsName = at > 0 && isSpace(_text[at - 1]);
            if (startsName && after < _text.size() && _text[after] == '=')
                return static_cast<std::ptrdiff_t>(at);
        }
        return element.offset_debug();
    }

    // Text nodes start with the whitespace after the previous tag; point at the text itself.
    std::ptrdiff_t textOffset(const pugi::xml_node& text) const {
        const std::string_view value = text.value();
        // Text made only of whitespace has no first character to point at, so the offset of the
        // node itself is used.
        const std::size_t first = value.find_first_not_of(" \t\r\n");
        return text.offset_debug() + static_cast<std::ptrdiff_t>(first == std::string_view::npos ? 0 : first);
    }

    int lineOf(std::ptrdiff_t offset) const {
        const auto end = static_cast<std::size_t>(
            std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(_text.size())));
        return 1 + static_cast<int>(
                       std::count(_text.begin(), _text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
    }

    // Builds one element and its subtree; on failure fills `error` and returns null.
    std::unique_ptr<Node> build(const pugi::xml_node& element, LayoutResult& error) const {
        // The name is looked up as written, so case matters.
        const auto found = types().find(std::string_view(element.name()));
        if (found == types().end()) {
            error = fail(element.offset_debug(), std::string("unknown node type <") + element.name() +
                                                     "> (known: " + knownTypeList() + ")");
            return nullptr;
        }
        const TypeInfo& info = found->second;
        // The node is owned here until it is returned, so each early return below frees it with
        // the children already attached.
        std::unique_ptr<Node> node = info.make();
        std::vector<std::string_view> seen;
        // Attributes are applied in the order they are written, before the children are built, so
        // each child is added to a parent whose attributes are already set.
        for (const pugi::xml_attribute& attribute : element.attributes()) {
            const std::string_view attributeName = attribute.name();
            // pugixml accepts repeated attributes, and without this check the later value would
            // quietly replace the earlier one.
            if (std::find(seen.begin(), seen.end(), attributeName) != seen.end()) {
                // Points at the element, because a search by name would find the first of the two
                // attributes and not the repeated one.
                error = fail(element.offset_debug(), std::string("attribute '") + attribute.name() +
                                                         "' given twice on <" + element.name() + ">");
                return nullptr;
            }
            seen.push_back(attributeName);
            const Attribute* handler = nullptr;
            for (const AttributeTable* table : info.tables) {
                if (auto it = table->find(std::string_view(attribute.name())); it != table->end()) {
                    handler = &it->second;
                    break;
                }
            }
            if (handler == nullptr) {
                error = fail(
                    attributeOffset(element, attribute),
                    std::string("unknown attribute '") + attribute.name() + "' on <" + element.name() + ">");
                return nullptr;
            }
            if (!handler->apply(*node, attribute.value())) {
                error = fail(attributeOffset(element, attribute),
                             std::string("bad value '") + attribute.value() + "' for attribute '" +
                                 attribute.name() + "' on <" + element.name() + "> (expected " +
                                 handler->expected + ")");
                return nullptr;
            }
        }
        for (const pugi::xml_node& child : element.children()) {
            // With the default parse options pugixml drops whitespace between tags, so indentation
            // does not end up here.
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                error =
                    fail(textOffset(child), std::string("unexpected text inside <") + element.name() + ">");
                return nullptr;
            }
            if (child.type() != pugi::node_element) continue;
            // Tested before the type lookup, since Stencil is not in the registry and its content
            // goes to setStencil instead of becoming a child.
            if (std::string_view(child.name()) == kStencilElement) {
                if (!addStencil(*node, element, child, error)) return nullptr;
                continue;
            }
            std::unique_ptr<Node> built = build(child, error);
            // The nested call has already filled in the error with the deeper position, so it is
            // passed up unchanged.
            if (!built) return nullptr;
            // The parent takes ownership, and children are added in document order.
            node->addChild(std::move(built));
        }
        return node;
    }

private:
    bool addStencil(Node& node, const pugi::xml_node& element, const pugi::xml_node& stencil,
                    LayoutResult& error) const {
        // The cast decides by the node that was made, not by the element's name.
        auto* clipping = dynamic_cast<ClippingNode*>(&node);
        if (clipping == nullptr) {
            error = fail(
                stencil.offset_debug(),
                std::string("<Stencil> is allowed only in <ClippingNode>, not in <") + element.name() + ">");
            return false;
        }
        if (stencil.first_attribute()) {
            error = fail(stencil.offset_debug(), std::string("unknown attribute '") +
                                                     stencil.first_attribute().name() + "' on <Stencil>");
            return false;
        }
        // The stencil set by an earlier <Stencil> serves as the record that one was given, so no
        // separate flag is kept.
        if (clipping->getStencil() != nullptr) {
            error = fail(stencil.offset_debug(), "a <ClippingNode> has at most one <Stencil>");
            return false;
        }
        // An empty xml_node tests false, so it stands for "none found yet" until the first element
        // is stored.
        pugi::xml_node only;
        for (const pugi::xml_node& child : stencil.children()) {
            if (child.type() != pugi::node_element) continue;
            if (only) {
                error = fail(child.offset_debug(), "<Stencil> holds exactly one node");
                return false;
            }
            only = child;
        }
        if (!only) {
            error = fail(stencil.offset_debug(), "<Stencil> holds exactly one node");
            return false;
        }
        // Goes through the same build as ordinary elements, so the stencil may have attributes and
        // a subtree of its own, and errors inside it get exact lines.
        std::unique_ptr<Node> built = build(only, error);
        if (!built) return false;
        clipping->setStencil(std::move(built));
        return true;
    }

    // Must be the same text that was given to pugixml, because the offsets index into it.
    std::string_view _text;
    const std::string& _file;
};

}  // namespace

LayoutResult LayoutLoader::loadFromString(std::string_view text, const std::string& fileName) {
    const Builder builder(text, fileName);
    pugi::xml_document document;
    // load_buffer parses its own copy, so the caller's text keeps its newlines and quotes for the
    // position lookups in Builder. The encoding is stated outright, so pugixml does not guess it.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        return builder.fail(parsed.offset, std::string("malformed XML: ") + parsed.description());
    }
    const pugi::xml_node rootElement = document.document_element();
    // This has to come before the version check, so a file of another kind is told about its root
    // element and not about a version.
    if (!rootElement || std::string_view(rootElement.name()) != kRootElement) {
        return builder.fail(rootElement ? rootElement.offset_debug() : 0,
                            std::string("the root element must be <") + kRootElement + ">");
    }
    for (const pugi::xml_attribute& attribute : rootElement.attributes()) {
        if (std::string_view(attribute.name()) != "version") {
            return builder.fail(
                rootElement.offset_debug(),
                std::string("unknown attribute '") + attribute.name() + "' on <" + kRootElement + ">");
        }
    }
    // A missing version attribute yields an empty string from pugixml, so it is refused here too.
    if (std::string_view(rootElement.attribute("version").value()) != kFormatVersion) {
        return builder.fail(rootElement.offset_debug(), std::string("unsupported layout version '") +
                                                            rootElement.attribute("version").value() +
                                                            "' (expected \"" + kFormatVersion + "\")");
    }
    // Same pattern as in addStencil: empty until the first element is found, and a second one is
    // an error at its own line.
    pugi::xml_node top;
    for (const pugi::xml_node& child : rootElement.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            return builder.fail(builder.textOffset(child),
                                std::string("unexpected text inside <") + kRootElement + ">");
        }
        if (child.type() != pugi::node_element) continue;
        if (top)
            return builder.fail(child.offset_debug(),
                                std::string("<") + kRootElement + "> holds exactly one node");
        top = child;
    }
    if (!top)
        return builder.fail(rootElement.offset_debug(), std::string("<") + kRootElement + "> holds no node");

    LayoutResult result;
    // One result serves both outcomes: on failure build overwrites it with the error and returns
    // null, and that null then becomes the root.
    result.root = builder.build(top, result);
    if (!result.root) return result;
    result.error.clear();
    return result;
}

LayoutResult LayoutLoader::load(const std::string& path) {
    FileUtils& files = FileUtils::getInstance();
    // An empty path means the file was not found in the search paths.
    const std::string fullPath = files.fullPathForFilename(path);
    std::optional<std::string> text;
    if (!fullPath.empty()) text = files.readText(fullPath);
    // Reached both when no path was found and when the found file could not be read; the two give
    // the same message.
    if (!text) {
        LayoutResult result;
        std::string where;
        // Lists the places searched, so the message ends like (search paths: "res", "mods"). There
        // is no line number, as there is no text to count in.
        for (const std::string& dir : files.getSearchPaths()) {
            where += where.empty() ? "" : ", ";
            where += "\"" + dir + "\"";
        }
        result.error = path + ": layout file not found" +
                       (where.empty() ? std::string(" (no search paths)") : " (search paths: " + where + ")");
        return result;
    }
    // Errors name the path as the caller gave it, not the full path it resolved to.
    return loadFromString(*text, path);
}

}  // namespace eng
