// WebStorage: whole files kept in the browser's IndexedDB (database
// "quillhaven", object store "files", one record per file name). The page
// reads every record before the game starts, so a read is immediate; a write
// replaces one record in one IndexedDB transaction, so after a closed tab or
// a crash the record holds the previous bytes or the new ones, never a mix.
// A write that the browser later refuses (storage full, private mode) is
// remembered: the next write reports it and the page logs it.
// Depends on: quill_web_lib.js (the page's half). Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qh::web {

std::optional<std::string> storageRead(const std::string& name);
// False when the browser refused this or an earlier write since the last success.
bool storageWrite(const std::string& name, const std::string& bytes);
bool storageExists(const std::string& name);
void storageRemove(const std::string& name);

}  // namespace qh::web
