// The browser build's XML reader. Debian ships pugixml only as a compiled
// library, which cannot be linked into WebAssembly, so this is a small DOM
// reader with the same interface for the part of it the engine and the game
// use: load_buffer, elements, attributes, text and CDATA nodes, child lookup
// by name and offset_debug for error lines. Entities (the five named ones and
// character references) are decoded, comments, processing instructions and
// the doctype are skipped, and whitespace-only text is dropped, as pugixml's
// defaults do. Errors carry a description and the byte offset where reading
// stopped.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace pugi {

enum xml_node_type {
    node_null,
    node_document,
    node_element,
    node_pcdata,
    node_cdata,
    node_comment,
    node_pi,
    node_declaration,
    node_doctype
};
enum xml_encoding { encoding_auto, encoding_utf8 };
enum xml_parse_status {
    status_ok,
    status_io_error,
    status_out_of_memory,
    status_internal_error,
    status_unrecognized_tag,
    status_bad_pi,
    status_bad_comment,
    status_bad_cdata,
    status_bad_doctype,
    status_bad_pcdata,
    status_bad_start_element,
    status_bad_attribute,
    status_bad_end_element,
    status_end_element_mismatch,
    status_append_invalid_root,
    status_no_document_element
};
constexpr unsigned int parse_default = 0x0074u;
// Accepted for pugixml's sake: this reader keeps element text apart from the
// element either way, and child_value() reads it the same.
constexpr unsigned int parse_embed_pcdata = 0x2000000u;

namespace impl {
struct attribute_data {
    std::string name, value;
};
struct node_data {
    xml_node_type type = node_null;
    std::string name, value;
    std::ptrdiff_t offset = 0;
    node_data* parent = nullptr;
    std::vector<attribute_data> attributes;
    std::vector<std::unique_ptr<node_data>> children;
};
// The member types std::iterator_traits reads off a forward iterator whose
// elements are handles of type T, shared by the attribute and node iterators.
template <class T>
struct forward_iterator_types {
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
};
}  // namespace impl

class xml_node;

class xml_attribute {
public:
    xml_attribute() = default;
    xml_attribute(const impl::node_data* owner, std::size_t index) : _owner(owner), _index(index) {}
    explicit operator bool() const { return _owner != nullptr; }
    bool empty() const { return _owner == nullptr; }
    const char* name() const { return _owner ? _owner->attributes[_index].name.c_str() : ""; }
    const char* value() const { return _owner ? _owner->attributes[_index].value.c_str() : ""; }
    const char* as_string(const char* def = "") const { return _owner ? value() : def; }
    xml_attribute next_attribute() const {
        return _owner && _index + 1 < _owner->attributes.size() ? xml_attribute(_owner, _index + 1)
                                                                : xml_attribute();
    }

private:
    const impl::node_data* _owner = nullptr;
    std::size_t _index = 0;
};

class xml_attribute_iterator : public impl::forward_iterator_types<xml_attribute> {
public:
    xml_attribute_iterator() = default;
    xml_attribute_iterator(const impl::node_data* owner, std::size_t index)
        : _owner(owner), _index(index), _current(owner, index) {}
    const xml_attribute& operator*() const { return _current; }
    const xml_attribute* operator->() const { return &_current; }
    xml_attribute_iterator& operator++() {
        _current = xml_attribute(_owner, ++_index);
        return *this;
    }
    bool operator==(const xml_attribute_iterator& other) const {
        return _owner == other._owner && _index == other._index;
    }

private:
    const impl::node_data* _owner = nullptr;
    std::size_t _index = 0;
    xml_attribute _current;
};

// Walks the children of one node, optionally only elements of one name.
class xml_named_node_iterator;
using xml_node_iterator = xml_named_node_iterator;

template <class It>
class xml_object_range {
public:
    xml_object_range(It begin, It end) : _begin(begin), _end(end) {}
    It begin() const { return _begin; }
    It end() const { return _end; }
    bool empty() const { return _begin == _end; }

private:
    It _begin, _end;
};

class xml_node {
public:
    xml_node() = default;
    explicit xml_node(impl::node_data* data) : _data(data) {}
    explicit operator bool() const { return _data != nullptr; }
    bool empty() const { return _data == nullptr; }
    bool operator==(const xml_node& other) const { return _data == other._data; }
    bool operator!=(const xml_node& other) const { return _data != other._data; }

    xml_node_type type() const { return _data ? _data->type : node_null; }
    const char* name() const { return _data ? _data->name.c_str() : ""; }
    const char* value() const { return _data ? _data->value.c_str() : ""; }
    std::ptrdiff_t offset_debug() const { return _data ? _data->offset : -1; }
    xml_node parent() const { return xml_node(_data ? _data->parent : nullptr); }

    xml_node first_child() const;
    xml_node next_sibling() const;
    xml_node next_sibling(const char* name) const;
    xml_node child(const char* name) const;
    const char* child_value() const;
    const char* child_value(const char* name) const { return child(name).child_value(); }
    xml_attribute attribute(const char* name) const;
    xml_attribute first_attribute() const {
        return _data && !_data->attributes.empty() ? xml_attribute(_data, 0) : xml_attribute();
    }
    xml_object_range<xml_attribute_iterator> attributes() const {
        const std::size_t count = _data ? _data->attributes.size() : 0;
        return {xml_attribute_iterator(_data, 0), xml_attribute_iterator(_data, count)};
    }
    xml_object_range<xml_named_node_iterator> children() const;
    xml_object_range<xml_named_node_iterator> children(const char* name) const;
    xml_node document_element() const;

protected:
    impl::node_data* _data = nullptr;
    friend class xml_named_node_iterator;
};

class xml_named_node_iterator : public impl::forward_iterator_types<xml_node> {
public:
    xml_named_node_iterator() = default;
    xml_named_node_iterator(impl::node_data* parent, std::size_t index, const char* name)
        : _parent(parent), _index(index), _name(name) {
        settle();
    }
    const xml_node& operator*() const { return _current; }
    const xml_node* operator->() const { return &_current; }
    xml_named_node_iterator& operator++() {
        ++_index;
        settle();
        return *this;
    }
    bool operator==(const xml_named_node_iterator& other) const {
        return _parent == other._parent && _index == other._index;
    }

private:
    void settle();
    impl::node_data* _parent = nullptr;
    std::size_t _index = 0;
    const char* _name = nullptr;  // null: every child
    xml_node _current;
};

struct xml_parse_result {
    xml_parse_status status = status_internal_error;
    std::ptrdiff_t offset = 0;
    xml_encoding encoding = encoding_utf8;
    explicit operator bool() const { return status == status_ok; }
    const char* description() const;
};

class xml_document : public xml_node {
public:
    xml_document();
    xml_document(const xml_document&) = delete;
    xml_document& operator=(const xml_document&) = delete;
    xml_parse_result load_buffer(const void* contents, std::size_t size, unsigned int options = parse_default,
                                 xml_encoding encoding = encoding_auto);
    xml_parse_result load_string(const char* contents, unsigned int options = parse_default);
    // The buffer is read as it is, as pugixml's in-place parse would; this
    // reader copies what it keeps, so the buffer may go once this returns.
    xml_parse_result load_buffer_inplace(void* contents, std::size_t size,
                                         unsigned int options = parse_default,
                                         xml_encoding encoding = encoding_auto) {
        return load_buffer(contents, size, options, encoding);
    }
    void reset();

private:
    std::unique_ptr<impl::node_data> _root;
};

}  // namespace pugi
