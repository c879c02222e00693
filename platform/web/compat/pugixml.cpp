// The browser build's XML reader (see pugixml.hpp).
#include "pugixml.hpp"

#include <cstdint>
#include <cstring>

namespace pugi {
namespace {

// Turns an XML buffer into a tree of impl::node_data and answers lookups on it.
// xml_document::load_buffer makes a fresh root and hands it to a Reader, which moves the cursor
// _at from front to back while a pointer to the innermost open element decides where new nodes go.
// Parents own their children; xml_node, xml_attribute and the iterators only point into the tree,
// so they go stale once the document is reset, loaded again or destroyed. A failed load leaves an
// empty root, and a lookup that finds nothing gives an empty handle.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
// Names are defined by what ends them, so bytes of 0x80 and above count and UTF-8 names pass
// through whole. There is no stricter rule for the first character.
bool isNameChar(char c) {
    return !isSpace(c) && c != '>' && c != '/' && c != '=' && c != '<' && c != '"' && c != '\'' && c != '\0';
}

// Picks one to four bytes by the size of the code, six bits in each byte after the first. For
// example 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC. The caller keeps the code at or below
// 0x10FFFF, which is what four bytes are enough for here.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Borrows the text as pointer and size, so it needs no terminating zero but must outlive the
// reader. The cursor is not rewound, so one Reader serves one read.
class Reader {
public:
    Reader(const char* text, std::size_t size) : _text(text), _size(size) {}

    // Each turn of the loop starts at a piece of text or at a "<" and consumes it whole. On an
    // error the nodes added so far stay in the tree, and load_buffer is the one that drops them.
    xml_parse_result read(impl::node_data& document) {
        xml_parse_result result;
        // Children are held through unique_ptr, so this pointer and the element references below
        // stay valid when a children vector grows and moves its entries.
        impl::node_data* open = &document;
        // Steps over a UTF-8 byte order mark. Offsets still count from the start of the buffer, so
        // the mark's three bytes are included.
        if (_size >= 3 && std::memcmp(_text, "\xEF\xBB\xBF", 3) == 0) _at = 3;
        while (_at < _size) {
            if (_text[_at] != '<') {
                const std::size_t start = _at;
                std::string value;
                while (_at < _size && _text[_at] != '<') {
                    if (!decodeChar(value, '<')) return fail(result, status_bad_pcdata);
                }
                // Text outside the root element is decoded but not stored, so a character
                // reference that is out of range fails there too. Kept text retains its leading
                // and trailing whitespace, and its offset is where the run began, before that
                // whitespace.
                if (open != &document && value.find_first_not_of(" \t\r\n") != std::string::npos) {
                    add(*open, node_pcdata, start).value = std::move(value);
                }
                continue;
            }
            // The longer openers are tested first: comments and CDATA sections also begin with
            // "<!" and would otherwise be taken for a doctype.
            if (startsWith("<!--")) {
                // Searching from behind the opener keeps its own dashes from closing the comment,
                // so "<!-->" alone is unterminated. On failure _at still stands on the "<", and
                // that is the offset reported.
                const std::size_t end = find("-->", _at + 4);
                if (end == npos) return fail(result, status_bad_comment);
                _at = end + 3;
            } else if (startsWith("<![CDATA[")) {
                const std::size_t end = find("]]>", _at + 9);
                if (end == npos || open == &document) return fail(result, status_bad_cdata);
                // The content is copied raw: neither entities nor line ends are converted here.
                // The 9 is the length of "<![CDATA[", so the offset names the first content byte.
                add(*open, node_cdata, _at + 9).value.assign(_text + _at + 9, end - _at - 9);
                _at = end + 3;
            } else if (startsWith("<?")) {
                // The XML declaration goes this way as well, so an encoding named in it has no
                // effect.
                const std::size_t end = find("?>", _at + 2);
                if (end == npos) return fail(result, status_bad_pi);
                _at = end + 2;
            } else if (startsWith("<!")) {
                if (!skipDoctype()) return fail(result, status_bad_doctype);
            } else if (startsWith("</")) {
                _at += 2;
                const std::size_t nameStart = _at;
                while (_at < _size && isNameChar(_text[_at])) ++_at;
                const std::string name(_text + nameStart, _at - nameStart);
                while (_at < _size && isSpace(_text[_at])) ++_at;
                if (_at >= _size || _text[_at] != '>') return fail(result, status_bad_end_element);
                // The document test comes first because the root has no parent to return to. It
                // also catches an end tag with nothing open, such as the second one in
                // "<a></a></a>".
                if (open == &document || name != open->name) {
                    // Moves the cursor back so that the reported offset points at the wrong name
                    // and not behind it.
                    _at = nameStart;
                    return fail(result, status_end_element_mismatch);
                }
                ++_at;
                open = open->parent;
            } else {
                ++_at;
                const std::size_t nameStart = _at;
                while (_at < _size && isNameChar(_text[_at])) ++_at;
                if (_at == nameStart) return fail(result, status_unrecognized_tag);
                // The element joins the tree before its attributes are read, which gives it a
                // parent and an offset from the start; attributes are then added in place.
                impl::node_data& element = add(*open, node_element, nameStart);
                element.name.assign(_text + nameStart, _at - nameStart);
                bool closed = false;
                for (;;) {
                    while (_at < _size && isSpace(_text[_at])) ++_at;
                    if (_at >= _size) return fail(result, status_bad_start_element);
                    if (_text[_at] == '>') {
                        ++_at;
                        break;
                    }
                    if (_text[_at] == '/') {
                        if (_at + 1 >= _size || _text[_at + 1] != '>')
                            return fail(result, status_bad_start_element);
                        _at += 2;
                        closed = true;
                        break;
                    }
                    if (!readAttribute(element)) return fail(result, status_bad_attribute);
                }
                // A self-closed element never becomes the open one, so what follows it is added as
                // its sibling.
                if (!closed) open = &element;
            }
        }
        // The input ended with an element still open, as in "<a><b></b>". The offset is then the
        // size of the buffer.
        if (open != &document) return fail(result, status_end_element_mismatch);
        bool hasElement = false;
        // Empty input, or input holding only comments and a doctype, reaches this point without an
        // error and is rejected here.
        for (const auto& child : document.children) hasElement = hasElement || child->type == node_element;
        if (!hasElement) return fail(result, status_no_document_element);
        result.status = status_ok;
        result.offset = 0;
        return result;
    }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Must be called while _at still marks the trouble spot, since the offset is taken from it,
    // capped at the buffer size.
    xml_parse_result& fail(xml_parse_result& result, xml_parse_status status) const {
        result.status = status;
        result.offset = static_cast<std::ptrdiff_t>(_at < _size ? _at : _size);
        return result;
    }

    bool startsWith(const char* token) const {
        const std::size_t length = std::strlen(token);
        return _at + length <= _size && std::memcmp(_text + _at, token, length) == 0;
    }

    std::size_t find(const char* token, std::size_t from) const {
        const std::size_t length = std::strlen(token);
        // The bound keeps the comparison inside the buffer; a token longer than the remaining text
        // is simply not found.
        for (std::size_t i = from; i + length <= _size; ++i) {
            if (std::memcmp(_text + i, token, length) == 0) return i;
        }
        return npos;
    }

    // The parent takes ownership and the returned reference stays good for as long as the parent
    // keeps the node. Name and value are left for the caller to fill in.
    impl::node_data& add(impl::node_data& parent, xml_node_type type, std::size_t offset) {
        auto node = std::make_unique<impl::node_data>();
        node->type = type;
        node->parent = &parent;
        node->offset = static_cast<std::ptrdiff_t>(offset);
        parent.children.push_back(std::move(node));
        return *parent.children.back();
    }

    // Counts angle brackets so that declarations inside the doctype do not end it: in "<!DOCTYPE a
    // [<!ELEMENT a ANY>]>" the depth goes 1, 2, 1, 0. It must start on the opening "<". Without a
    // match the cursor has run to the end of the buffer.
    bool skipDoctype() {
        int depth = 0;
        for (; _at < _size; ++_at) {
            if (_text[_at] == '<') ++depth;
            if (_text[_at] == '>' && --depth == 0) {
                ++_at;
                return true;
            }
        }
        return false;
    }

    // One character (or entity) of text into `out`; stops before `stop`.
    bool decodeChar(std::string& out, char stop) {
        // Reads without a bounds check, so callers must make sure that _at is below _size. False
        // is returned just for a numeric reference above 0x10FFFF; other malformed entities stay
        // as text.
        const char c = _text[_at];
        if (c == stop) return true;
        if (c == '\r') {  // line ends become "\n", as pugixml's defaults do
            out += '\n';
            ++_at;
            if (_at < _size && _text[_at] == '\n') ++_at;
            return true;
        }
        if (c != '&') {
            out += c;
            ++_at;
            return true;
        }
        const std::size_t end = find(";", _at);
        // Limits an entity to 11 characters between "&" and ";". The search may run past `stop`,
        // but a stretch holding a quote or "<" matches no name and no digit below, so the
        // ampersand is then kept as text.
        if (end == npos || end - _at > 12) {
            out += c;  // a lone ampersand stays as written
            ++_at;
            return true;
        }
        const std::string entity(_text + _at + 1, end - _at - 1);
        static const struct {
            const char* name;
            char value;
        } named[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
        for (const auto& item : named) {
            if (entity == item.name) {
                out += item.value;
                _at = end + 1;
                return true;
            }
        }
        if (entity.size() > 1 && entity[0] == '#') {
            const bool hex = entity[1] == 'x';
            std::uint32_t code = 0;
            std::size_t i = hex ? 2 : 1;
            // All digits are checked before any are converted, so "&#12a;" and "&#x;" stay as
            // text, while a well-formed number that is too large is an error.
            bool sound = i < entity.size();
            for (std::size_t j = i; j < entity.size(); ++j) {
                const char d = entity[j];
                sound = sound && ((d >= '0' && d <= '9') ||
                                  (hex && ((d >= 'a' && d <= 'f') || (d >= 'A' && d <= 'F'))));
            }
            if (!sound) {  // not a character reference: kept as written
                out += c;
                ++_at;
                return true;
            }
            for (; i < entity.size(); ++i) {
                const char d = entity[i];
                std::uint32_t digit = 0;
                if (d >= '0' && d <= '9')
                    digit = static_cast<std::uint32_t>(d - '0');
                else if (hex && d >= 'a' && d <= 'f')
                    digit = static_cast<std::uint32_t>(d - 'a' + 10);
                else if (hex && d >= 'A' && d <= 'F')
                    digit = static_cast<std::uint32_t>(d - 'A' + 10);
                else
                    return false;
                // Checking after each digit also prevents overflow: the code is at most 0x10FFFF
                // before the step, and sixteen times that plus 15 still fits in 32 bits. "&#x41;"
                // gives 4, then 65.
                code = code * (hex ? 16u : 10u) + digit;
                if (code > 0x10FFFF) return false;
            }
            appendUtf8(out, code);
            _at = end + 1;
            return true;
        }
        // An unknown entity such as "&nbsp;" ends here. Just the ampersand is taken, and the
        // following calls copy the rest as ordinary characters.
        out += c;
        ++_at;
        return true;
    }

    // Expects the cursor on the first character of the name. The attribute is built locally and
    // added once its closing quote is found, so a failed one never reaches the element.
    bool readAttribute(impl::node_data& element) {
        const std::size_t nameStart = _at;
        while (_at < _size && isNameChar(_text[_at])) ++_at;
        if (_at == nameStart) return false;
        impl::attribute_data attribute;
        attribute.name.assign(_text + nameStart, _at - nameStart);
        while (_at < _size && isSpace(_text[_at])) ++_at;
        if (_at >= _size || _text[_at] != '=') return false;
        ++_at;
        while (_at < _size && isSpace(_text[_at])) ++_at;
        if (_at >= _size || (_text[_at] != '"' && _text[_at] != '\'')) return false;
        const char quote = _text[_at++];
        while (_at < _size && _text[_at] != quote) {
            // A raw "<" is refused, whereas "&lt;" is decoded and accepted.
            if (_text[_at] == '<') return false;
            const char c = _text[_at];
            if (c == '\t' || c == '\n') {  // whitespace in a value reads as spaces
                attribute.value += ' ';
                ++_at;
            } else if (c == '\r') {
                // A carriage return with its newline gives one space, not two. This has to happen
                // before decodeChar, which would write a newline. A reference such as "&#10;" does
                // go there and keeps its newline.
                attribute.value += ' ';
                ++_at;
                if (_at < _size && _text[_at] == '\n') ++_at;
            } else if (!decodeChar(attribute.value, quote)) {
                return false;
            }
        }
        if (_at >= _size) return false;
        ++_at;
        element.attributes.push_back(std::move(attribute));
        return true;
    }

    const char* _text;
    std::size_t _size;
    std::size_t _at = 0;
};

}  // namespace

xml_node xml_node::first_child() const {
    return xml_node(_data && !_data->children.empty() ? _data->children.front().get() : nullptr);
}

// A node does not store its own position, so it is searched for among the parent's children.
// Walking a long list this way costs a search per step; children() keeps an index instead.
xml_node xml_node::next_sibling() const {
    if (!_data || !_data->parent) return xml_node();
    const auto& siblings = _data->parent->children;
    // Stops before the last child, which has no successor. Adding to i, and not subtracting from
    // the size, avoids wrapping round on an empty list.
    for (std::size_t i = 0; i + 1 < siblings.size(); ++i) {
        if (siblings[i].get() == _data) return xml_node(siblings[i + 1].get());
    }
    return xml_node();
}

xml_node xml_node::next_sibling(const char* name) const {
    for (xml_node next = next_sibling(); next; next = next.next_sibling()) {
        if (next.type() == node_element && next._data->name == name) return next;
    }
    return xml_node();
}

// Looks at direct children only and returns the first match in document order.
xml_node xml_node::child(const char* name) const {
    if (!_data) return xml_node();
    for (const auto& child : _data->children) {
        if (child->type == node_element && child->name == name) return xml_node(child.get());
    }
    return xml_node();
}

// Gives the first text or CDATA piece and does not join several: "<a>one<b/>two</a>" yields "one".
// The pointer refers to the node's own string and lasts no longer than the node.
const char* xml_node::child_value() const {
    if (!_data) return "";
    for (const auto& child : _data->children) {
        if (child->type == node_pcdata || child->type == node_cdata) return child->value.c_str();
    }
    return "";
}

// If a name occurs twice in an element, both are stored and the first is returned.
xml_attribute xml_node::attribute(const char* name) const {
    if (!_data) return xml_attribute();
    for (std::size_t i = 0; i < _data->attributes.size(); ++i) {
        if (_data->attributes[i].name == name) return xml_attribute(_data, i);
    }
    return xml_attribute();
}

xml_object_range<xml_named_node_iterator> xml_node::children() const {
    const std::size_t count = _data ? _data->children.size() : 0;
    return {xml_named_node_iterator(_data, 0, nullptr), xml_named_node_iterator(_data, count, nullptr)};
}

// The iterators keep the name pointer itself, so the string must outlive the range. With no match
// the first iterator settles on `count` and equals the end, which makes the range empty.
xml_object_range<xml_named_node_iterator> xml_node::children(const char* name) const {
    const std::size_t count = _data ? _data->children.size() : 0;
    return {xml_named_node_iterator(_data, 0, name), xml_named_node_iterator(_data, count, name)};
}

xml_node xml_node::document_element() const {
    if (!_data) return xml_node();
    for (const auto& child : _data->children) {
        if (child->type == node_element) return xml_node(child.get());
    }
    return xml_node();
}

// Runs on construction and after each increment, moving _index to the next match or to the child
// count. Equality compares parent and index, so stopping exactly at the count is what ends a loop.
void xml_named_node_iterator::settle() {
    const std::size_t count = _parent ? _parent->children.size() : 0;
    while (_name != nullptr && _index < count &&
           (_parent->children[_index]->type != node_element || _parent->children[_index]->name != _name)) {
        ++_index;
    }
    _current = xml_node(_index < count ? _parent->children[_index].get() : nullptr);
}

// Covers the whole enum, although Reader sets only some of the values. The line after the switch
// answers for a number outside the enum.
const char* xml_parse_result::description() const {
    switch (status) {
        case status_ok:
            return "No error";
        case status_io_error:
            return "Error reading from file/stream";
        case status_out_of_memory:
            return "Could not allocate memory";
        case status_internal_error:
            return "Internal error occurred";
        case status_unrecognized_tag:
            return "Could not determine tag type";
        case status_bad_pi:
            return "Error parsing document declaration/processing instruction";
        case status_bad_comment:
            return "Error parsing comment";
        case status_bad_cdata:
            return "Error parsing CDATA section";
        case status_bad_doctype:
            return "Error parsing document type declaration";
        case status_bad_pcdata:
            return "Error parsing PCDATA section";
        case status_bad_start_element:
            return "Error parsing start element tag";
        case status_bad_attribute:
            return "Error parsing element attribute";
        case status_bad_end_element:
            return "Error parsing end element tag";
        case status_end_element_mismatch:
            return "Start-end tags mismatch";
        case status_append_invalid_root:
            return "Unable to append nodes: root is not a document";
        case status_no_document_element:
            return "No document element found";
    }
    return "Unknown error";
}

xml_document::xml_document() {
    reset();
}

// Replacing _root frees the old tree, so the inherited _data has to be pointed at the new root
// straight away; the xml_node methods on the document all go through it.
void xml_document::reset() {
    _root = std::make_unique<impl::node_data>();
    _root->type = node_document;
    _data = _root.get();
}

// Options and encoding are accepted but not used: the bytes are read as UTF-8. A null buffer
// counts as empty and ends in status_no_document_element.
xml_parse_result xml_document::load_buffer(const void* contents, std::size_t size, unsigned int,
                                           xml_encoding) {
    reset();
    Reader reader(static_cast<const char*>(contents), contents == nullptr ? 0 : size);
    xml_parse_result result = reader.read(*_root);
    if (!result) {
        // pugixml keeps what it read before the error; nothing here reads a failed document.
        reset();
    }
    return result;
}

// The null test is needed before strlen, and load_buffer then reports the missing element.
xml_parse_result xml_document::load_string(const char* contents, unsigned int options) {
    return load_buffer(contents, contents == nullptr ? 0 : std::strlen(contents), options, encoding_utf8);
}

}  // namespace pugi
