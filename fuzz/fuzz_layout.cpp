// Fuzz target: a layout file. Loading must give a whole tree or an error
// naming the file, never both and never a crash; a loaded tree must dump.
#include <string>

#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeInspector.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::LayoutResult layout = eng::LayoutLoader::loadFromString(text, "fuzz.csb");
    if (layout.root) {
        if (!layout.error.empty()) fuzz::Finding("a tree came back with an error");
        // Names and texts may hold any bytes; the dump must replace what is not UTF-8, not throw.
        (void)eng::NodeInspector::toJson(*layout.root)
            .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } else if (layout.error.rfind("fuzz.csb", 0) != 0) {
        fuzz::Finding("an error that does not name the file");
    }
    return 0;
}
