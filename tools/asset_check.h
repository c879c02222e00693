// Asset checks of qh_content_check: every picture, skeleton, font and sound
// the layouts and the game's sources name must exist under the repository
// and decode: pictures by their PNG or JPEG header (with a size the layouts
// give them, where they give one), skeletons as our json format with every
// skin and animation the screens play and an atlas whose page exists,
// bitmap fonts with their page and the digits, WAV and MP3 sounds by their
// headers, fonts by their TrueType signature; and every picture or atlas
// region drawn over others (tools/art/floating_pictures.txt) with a fully
// transparent border.
// Depends on: pugixml, nlohmann-json, libpng and the standard library.
#pragma once

#include <functional>
#include <string>

namespace qh_check {

// Reports a problem as (file, line or 0, what).
using ReportFn = std::function<void(const std::string&, int, const std::string&)>;

// repoRoot holds res/, Classes/, platform/ and tools/art/. Returns the number
// of named asset files it looked at.
int checkAssets(const std::string& repoRoot, const ReportFn& report);

}  // namespace qh_check
