// WebStorage: the C++ half of the IndexedDB file records (see WebStorage.h).
// Outside the browser (a native build of this file) the records live in memory.
#include "platform/web/WebStorage.h"

#include <cstdlib>
#include <map>

#ifdef __EMSCRIPTEN__
extern "C" {
// Returns a malloc'd copy of the record (length in *size), or null when absent.
unsigned char* qh_storage_read(const char* name, int* size);
int qh_storage_write(const char* name, const unsigned char* bytes, int size);
void qh_storage_remove(const char* name);
}
#endif

namespace qh::web {

#ifndef __EMSCRIPTEN__
namespace {
std::map<std::string, std::string>& records() {
    static std::map<std::string, std::string> kept;
    return kept;
}
}  // namespace
#endif

std::optional<std::string> storageRead(const std::string& name) {
#ifdef __EMSCRIPTEN__
    int size = 0;
    unsigned char* bytes = qh_storage_read(name.c_str(), &size);
    if (bytes == nullptr) return std::nullopt;
    std::string copy(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    std::free(bytes);
    return copy;
#else
    const auto found = records().find(name);
    if (found == records().end()) return std::nullopt;
    return found->second;
#endif
}

bool storageWrite(const std::string& name, const std::string& bytes) {
#ifdef __EMSCRIPTEN__
    return qh_storage_write(name.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size())) != 0;
#else
    records()[name] = bytes;
    return true;
#endif
}

bool storageExists(const std::string& name) {
    return storageRead(name).has_value();
}

void storageRemove(const std::string& name) {
#ifdef __EMSCRIPTEN__
    qh_storage_remove(name.c_str());
#else
    records().erase(name);
#endif
}

}  // namespace qh::web
