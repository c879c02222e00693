// LayoutLoader: builds a node tree from a layout file, our XML text format
// (see docs/layout-format.md) kept under the name the game loads, e.g.
// "MainScene.csb". Paths are resolved through FileUtils' search paths.
//
// Every fault is reported, never guessed around: a missing file names the
// file; malformed XML, an unknown element type, an unknown attribute for the
// element's type or a bad value names the file and the line. Loading never
// throws and never returns a half-built tree.
// Depends on: pugixml, engine/services/FileUtils, the widget classes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Node.h"

namespace eng {

struct LayoutResult {
    std::unique_ptr<Node> root;  // null on failure
    std::string error;           // "<file>:<line>: <what>" or "<file>: <what>"; empty on success
    int errorLine = 0;           // 1-based; 0 when the fault has no line (missing file)

    explicit operator bool() const { return root != nullptr; }
};

class LayoutLoader {
public:
    // Loads a layout file by name through the search paths.
    static LayoutResult load(const std::string& path);
    // Parses layout text held in memory; `fileName` only names it in errors.
    static LayoutResult loadFromString(std::string_view text, const std::string& fileName);
};

}  // namespace eng
