// Asset checks: which files the game names, and whether each one is there
// and readable the way the engine and the window read it.
// Depends on: pugixml, nlohmann-json, libpng, the standard library.
#include "asset_check.h"
#include "skeleton_needs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include <png.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace fs = std::filesystem;

namespace qh_check {
namespace {

// Entries are lower case because addName compares them with a lowered copy of the name. A name
// with another ending is dropped without a report. An .ogg name passes this list but has no branch
// of its own in checkAssets, so it is tested only for being there.
const char* const kAssetExtensions[] = {".png", ".jpg", ".jpeg", ".wav", ".mp3",  ".ogg",
                                        ".ttf", ".ttc", ".otf",  ".fnt", ".json", ".atlas"};

// Returns nullopt when the file can't be opened and an empty string for an empty file, so callers
// can tell the two apart. Binary mode matters: the decoders below index into the bytes at fixed
// offsets, and newline translation on Windows would shift them.
std::optional<std::string> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The length test comes first because s.size() - tail.size() is unsigned and would wrap around for
// a string shorter than the tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // plain char can hold for bytes above 0x7F.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The three readers below do no bounds check, so the caller must know that the last byte read lies
// inside the string. Each byte goes through uint8_t before it is widened; otherwise a byte such as
// 0x89 could be sign-extended and fill the upper bits. Bytes 00 00 01 F4 give 500 here.
uint32_t be32(const std::string& b, std::size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}
// The same four bytes with the lowest first, as RIFF chunk lengths are stored: F4 01 00 00 gives
// 500.
uint32_t le32(const std::string& b, std::size_t at) {
    return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8) |
           (uint32_t(uint8_t(b[at + 2])) << 16) | (uint32_t(uint8_t(b[at + 3])) << 24);
}
uint16_t le16(const std::string& b, std::size_t at) {
    return static_cast<uint16_t>(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}

// ------------------------------------------------------------ which names

struct Names {
    std::map<std::string, std::string> where;                       // name -> first file naming it
    std::map<std::string, std::vector<std::pair<int, int>>> sizes;  // picture -> layout sizes
};

using Patterns = std::map<std::string, std::vector<std::pair<int, int>>>;

// Each line holds a name with %d in it, then one lo-hi range for each %d in order. The line
// "a%d_%d.png 1-2 0-1" yields the key "a%d_%d.png" with the pairs (1,2) and (0,1). If the table is
// missing the result is empty, and addName then also reports each name it would have expanded.
Patterns readPatterns(const fs::path& file, const ReportFn& report) {
    Patterns patterns;
    auto text = readAll(file);
    if (!text) {
        report(file.string(), 0, "pattern table is missing");
        return patterns;
    }
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string pattern, range;
        if (!(words >> pattern)) continue;
        // The entry is created before any range is read, and a second line for the same pattern
        // adds to the same list. Expand compares the list's length with the number of %d, so extra
        // or absent ranges make the pattern unusable rather than half applied.
        auto& ranges = patterns[pattern];
        while (words >> range) {
            const auto dash = range.find('-');
            if (dash == std::string::npos) continue;
            ranges.emplace_back(std::atoi(range.substr(0, dash).c_str()),
                                std::atoi(range.substr(dash + 1).c_str()));
        }
    }
    return patterns;
}

// Builds every combination of numbers for a name, going through the %d places from left to right.
// A name without %d comes back unchanged; an unknown pattern or a wrong number of ranges gives an
// empty list, which addName takes as the sign to report. With ranges 1-2 and 0-1, "a%d_%d.png"
// becomes a1_0.png, a1_1.png, a2_0.png and a2_1.png.
std::vector<std::string> expand(const std::string& name, const Patterns& patterns) {
    std::size_t count = 0;
    for (std::size_t at = name.find("%d"); at != std::string::npos; at = name.find("%d", at + 2)) ++count;
    if (count == 0) return {name};
    const auto it = patterns.find(name);
    if (it == patterns.end() || it->second.size() != count) return {};
    // Starts with one empty prefix, not an empty list: each round multiplies the prefixes by the
    // values of its range, and zero prefixes would stay zero.
    std::vector<std::string> out{""};
    std::size_t from = 0;
    for (const auto& [lo, hi] : it->second) {
        const std::size_t at = name.find("%d", from);
        const std::string piece = name.substr(from, at - from);
        std::vector<std::string> next;
        for (const auto& prefix : out) {
            // Both ends of the range are included. Numbers are written without padding, as %d
            // prints them.
            for (int v = lo; v <= hi; ++v) next.push_back(prefix + piece + std::to_string(v));
        }
        out = std::move(next);
        from = at + 2;
    }
    // The text after the last %d, usually the extension, is the same for each result and is added
    // once at the end.
    for (auto& o : out) o += name.substr(from);
    return out;
}

// Turns one string from a source or list into zero or more concrete file names. Strings that can't
// be a file are dropped quietly; a %d name without usable ranges is reported, because its files
// could not be checked at all. Both the known-names list and the source scan go through here, so
// they obey the same rules.
void addName(Names& names, const std::string& raw, const std::string& where, const Patterns& patterns,
             const ReportFn& report) {
    if (raw.empty() || raw.back() == '/') return;
    // prose such as ".../<resName>_1.png" in a comment names no file
    const bool fileLike = std::all_of(raw.begin(), raw.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '/' || c == '%' ||
               c == '-';
    });
    if (!fileLike) return;
    if (raw.rfind("res/GameRes/xml/", 0) == 0 || raw.rfind("res/GameRes/txt/", 0) == 0) return;
    std::vector<std::string> concrete;
    const std::string base = raw.substr(raw.rfind('/') + 1);
    // This test comes before the %d one, so a projectile base never needs a range. It requires a
    // last path part without a dot: "bullet_3_" becomes "bullet_3_1.png" and "bullet_3_2.png",
    // while "bullet_3.png" is treated as an ordinary file name.
    if (base.rfind("bullet_", 0) == 0 && base.find('.') == std::string::npos) {
        concrete = {raw + "1.png", raw + "2.png"};  // a projectile's picture base names its two frames
    } else if (raw.find("%d") != std::string::npos) {
        concrete = expand(raw, patterns);
        if (concrete.empty()) {
            report(where, 0, "names \"" + raw + "\" but tools/art/name_patterns.txt gives no range for it");
            return;
        }
    } else {
        concrete = {raw};
    }
    for (const auto& n : concrete) {
        // A name can still hold a '%' here, for example a %s, which no range can fill in. Such a
        // name can't be looked up on disk, so it is skipped.
        if (n.find('%') != std::string::npos) continue;
        // Only the extension test ignores case. The name is stored with its own spelling, since
        // the file lookup may be case-sensitive.
        const std::string low = lower(n);
        const bool asset = std::any_of(std::begin(kAssetExtensions), std::end(kAssetExtensions),
                                       [&](const char* ext) { return endsWith(low, ext); });
        if (!asset) continue;
        // emplace leaves an existing entry alone, so a name keeps the first place that mentioned
        // it, and that place appears in the "missing" report.
        names.where.emplace(n, where);
        // A skeleton's atlas lies beside it under the same stem and need not be named in the code,
        // so it is added here. Cutting 5 characters removes ".json": "hero.json" leads to
        // "hero.atlas".
        if (endsWith(n, ".json") && n.rfind("res/GameRes/spine/", 0) == 0) {
            names.where.emplace(n.substr(0, n.size() - 5) + ".atlas", where);
        }
    }
}

// Collects the sizes at which layouts show each picture, for the shape comparison in checkAssets.
// A picture may appear in several elements with different sizes, so each distinct pair is kept
// once, in the order found.
void scanLayoutSizes(Names& names, const fs::path& layout) {
    pugi::xml_document doc;
    if (!doc.load_file(layout.c_str())) return;  // the layout loader's own tests report broken layouts
    for (pugi::xpath_node hit : doc.select_nodes("//*[@size]")) {
        const pugi::xml_node el = hit.node();
        int w = 0, h = 0;
        float fw = 0, fh = 0;
        // Sizes that are not two plain numbers separated by a comma are passed over, as they give
        // no fixed shape to compare with.
        if (std::sscanf(el.attribute("size").value(), "%f,%f", &fw, &fh) != 2) continue;
        // Adding 0.5 before the cast rounds to the nearest whole number: 99.6 becomes 100, where a
        // bare cast would give 99. Results below 1 are dropped next, which also keeps zero out of
        // the later division by height.
        w = static_cast<int>(fw + 0.5f);
        h = static_cast<int>(fh + 0.5f);
        if (w < 1 || h < 1) continue;
        for (const char* attr : {"picture", "normal", "pressed", "disabled", "backgroundImage"}) {
            const std::string pic = el.attribute(attr).value();
            if (pic.rfind("res/GameRes/", 0) != 0) continue;
            auto& list = names.sizes[pic];
            if (std::find(list.begin(), list.end(), std::make_pair(w, h)) == list.end())
                list.emplace_back(w, h);
        }
    }
}

// Gathers names in a fixed order: the pattern table first, because addName needs it, then the
// hand-kept list, then the layouts and sources. Since the first mention wins, a name in the
// hand-kept list is credited to that list even if code uses it too.
Names collectNames(const fs::path& root, const ReportFn& report) {
    Names names;
    const Patterns patterns = readPatterns(root / "tools/art/name_patterns.txt", report);
    if (auto known = readAll(root / "tools/art/known_names.txt")) {
        std::istringstream in(*known);
        std::string line;
        while (std::getline(in, line)) {
            line = line.substr(0, line.find('#'));
            while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
            if (!line.empty()) addName(names, line, "tools/art/known_names.txt", patterns, report);
        }
    } else {
        report("tools/art/known_names.txt", 0, "list of known asset names is missing");
    }
    std::vector<fs::path> sources;
    std::error_code ec;
    // With the error code passed in, a folder that can't be opened yields no entries instead of
    // throwing.
    for (const auto& entry : fs::directory_iterator(root / "res", ec)) {
        if (entry.path().extension() == ".csb") sources.push_back(entry.path());
    }
    for (const char* folder : {"Classes", "platform"}) {
        for (auto it = fs::recursive_directory_iterator(root / folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const auto ext = it->path().extension();
            if (ext == ".h" || ext == ".cpp") sources.push_back(it->path());
        }
    }
    // Directory iteration has no defined order. Sorting makes the file credited with a name the
    // same on each run.
    std::sort(sources.begin(), sources.end());
    // Matches a whole quoted string that starts with res/GameRes/ and has no space or inner quote.
    // The capture leaves out the quotes. It works for both C++ literals and double-quoted layout
    // attributes, so one expression serves both kinds of file.
    const std::regex literal(R"re("(res/GameRes/[^"\s]*)")re");
    for (const auto& path : sources) {
        auto text = readAll(path);
        if (!text) continue;
        // generic_string writes forward slashes on each platform, so reports look alike
        // everywhere.
        const std::string rel = fs::relative(path, root).generic_string();
        for (std::sregex_iterator m(text->begin(), text->end(), literal), end; m != end; ++m) {
            addName(names, (*m)[1].str(), rel, patterns, report);
        }
        // A layout is used twice: its text for names above, and its parsed elements for sizes
        // here.
        if (path.extension() == ".csb") scanLayoutSizes(names, path);
    }
    return names;
}

// ------------------------------------------------------------ decoding

std::optional<std::pair<int, int>> pictureSize(const std::string& b) {
    // A PNG has an 8-byte signature, then the IHDR chunk with its length at 8, its type at 12,
    // width at 16 and height at 20, both big-endian. The 24-byte minimum covers the last byte of
    // the height.
    if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && b.compare(12, 4, "IHDR") == 0) {
        return std::make_pair(static_cast<int>(be32(b, 16)), static_cast<int>(be32(b, 20)));
    }
    if (b.size() >= 4 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8) {
        // JPEG segments start right after the two-byte start marker. Each is FF, a marker byte,
        // then a big-endian length. The walk goes from segment to segment until it meets a frame
        // header, the one that holds the picture's size.
        std::size_t at = 2;
        while (at + 9 < b.size()) {
            if (uint8_t(b[at]) != 0xFF) return std::nullopt;
            const uint8_t marker = uint8_t(b[at + 1]);
            const std::size_t len = (std::size_t(uint8_t(b[at + 2])) << 8) | uint8_t(b[at + 3]);
            // Markers C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC
            // (arithmetic coding), whose bytes would be misread as a size.
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                // After the length comes one byte of sample precision, which is why the height
                // starts at offset 5 and the width at 7. Height is stored first, so the pair is
                // swapped on return.
                const int h = (uint8_t(b[at + 5]) << 8) | uint8_t(b[at + 6]);
                const int w = (uint8_t(b[at + 7]) << 8) | uint8_t(b[at + 8]);
                return std::make_pair(w, h);
            }
            // The stored length counts its own two bytes but not the two marker bytes, hence the
            // 2. A length of 16 moves on by 18.
            at += 2 + len;
        }
    }
    return std::nullopt;
}

// Returns an empty string when the file is acceptable, otherwise the reason. It walks the RIFF
// chunks and skips those it doesn't know; the verdict falls at the first data chunk, which must
// come after a fmt chunk describing plain PCM.
std::string wavProblem(const std::string& b) {
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return "not a RIFF/WAVE file";
    // The chunks begin after "RIFF", the 4-byte size and "WAVE".
    std::size_t at = 12;
    bool fmt = false;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const uint32_t len = le32(b, at + 4);
        if (id == "fmt ") {
            if (len < 16 || at + 8 + 16 > b.size()) return "short fmt chunk";
            // Offsets count from the chunk's 8-byte header: format at 0, channels at 2 and bits
            // per sample at 14 of the body. Format 1 is uncompressed PCM.
            const uint16_t format = le16(b, at + 8), channels = le16(b, at + 10), bits = le16(b, at + 22);
            if (format != 1 || channels < 1 || channels > 2 || (bits != 8 && bits != 16)) {
                return "not 8- or 16-bit PCM in one or two channels";
            }
            fmt = true;
        } else if (id == "data") {
            if (!fmt) return "data before the fmt chunk";
            if (at + 8 + len > b.size()) return "data chunk runs past the end of the file";
            if (len == 0) return "no samples";
            return "";
        }
        // RIFF pads chunks to an even length without counting the pad byte in len. A chunk of 5
        // bytes takes 8 + 5 + 1 = 14; without the last term the next id would be read one byte too
        // early.
        at += 8 + len + (len & 1);
    }
    return "no data chunk";
}

// Looks for an MPEG frame at the start of the file, or straight after an ID3v2 tag if there is
// one. Like wavProblem, it returns an empty string when nothing is wrong.
std::string mp3Problem(const std::string& b) {
    std::size_t at = 0;
    if (b.size() >= 10 && b.compare(0, 3, "ID3") == 0) {
        // The tag's size is stored in four bytes of 7 bits each and excludes the 10-byte tag
        // header. Size bytes 00 00 02 01 mean 2 * 128 + 1 = 257, so the first frame is expected at
        // 267.
        at = 10 + ((std::size_t(b[6] & 0x7F) << 21) | (std::size_t(b[7] & 0x7F) << 14) |
                   (std::size_t(b[8] & 0x7F) << 7) | std::size_t(b[9] & 0x7F));
    }
    // A frame header opens with eleven set bits: all of the first byte and the top three of the
    // second.
    if (at + 4 > b.size() || uint8_t(b[at]) != 0xFF || (uint8_t(b[at + 1]) & 0xE0) != 0xE0) {
        return "no MPEG audio frame at the start";
    }
    // The two layer bits hold 01 for layer III. For a second byte of 0xFB, shifting right by one
    // and masking with 3 gives 1, so it passes.
    if (((uint8_t(b[at + 1]) >> 1) & 3) != 1) return "not MPEG layer III";
    return "";
}

bool isFontFile(const std::string& b) {
    // The second signature is built with an explicit length because it begins with a zero byte; as
    // a plain C string it would be empty.
    return b.size() > 12 &&
           (b.compare(0, 4, "ttcf") == 0 || b.compare(0, 4, std::string("\0\1\0\0", 4)) == 0 ||
            b.compare(0, 4, "OTTO") == 0 || b.compare(0, 4, "true") == 0);
}

// Reads the text form of a bitmap font line by line. It needs at least one page line, a readable
// picture for each page it can name, and glyphs for all ten digits.
void checkFnt(const fs::path& root, const std::string& name, const std::string& text,
              const ReportFn& report) {
    std::istringstream in(text);
    std::string line;
    std::set<int> chars;
    bool page = false;
    while (std::getline(in, line)) {
        if (line.rfind("page ", 0) == 0) {
            const auto q = line.find("file=\"");
            if (q == std::string::npos) continue;
            const std::string file = line.substr(q + 6, line.find('"', q + 6) - q - 6);
            // Page names are relative to the font file's own folder, not to the repository root.
            const fs::path pagePath = (root / name).parent_path() / file;
            auto bytes = readAll(pagePath);
            if (!bytes || !pictureSize(*bytes)) {
                report(name, 0, "bitmap-font page " + file + " is missing or not a PNG");
            }
            // Set even if the page's picture was bad, so that one broken page doesn't also cause
            // the "names no page" report.
            page = true;
        } else if (line.rfind("char ", 0) == 0) {
            // atoi stops at the first character that isn't a digit, so the rest of the line after
            // the id does no harm.
            const auto id = line.find("id=");
            if (id != std::string::npos) chars.insert(std::atoi(line.c_str() + id + 3));
        }
    }
    if (!page) report(name, 0, "bitmap font names no page");
    // Glyph ids are character codes, so '0' to '9' are looked up as 48 to 57.
    for (char c = '0'; c <= '9'; ++c) {
        if (!chars.count(c)) report(name, 0, std::string("bitmap font lacks the digit ") + c);
    }
}

// Checks a skeleton from the outside in: JSON syntax, format and version, the two main tables,
// then the links from attachments to atlas regions, key times, and last the skins and animations
// that kSkeletonNeeds asks for. The early returns matter, since the later loops rely on skins and
// animations being objects.
void checkSkeleton(const fs::path& root, const std::string& name, const std::string& text,
                   const ReportFn& report) {
    // The last argument turns exceptions off; a syntax error then gives a discarded value, tested
    // on the next line.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        report(name, 0, "not valid JSON");
        return;
    }
    const auto& sk = doc["skeleton"];
    if (!sk.is_object() || sk.value("format", "") != "quillhaven-skeleton" ||
        !sk["version"].is_number_integer() || sk["version"].get<int>() != 1) {
        report(name, 0, "not a version 1 quillhaven-skeleton file");
        return;
    }
    if (!doc["skins"].is_object() || !doc["animations"].is_object()) {
        report(name, 0, "skins or animations missing");
        return;
    }
    // regions of the atlas beside it
    std::set<std::string> regions;
    const std::string atlasName = name.substr(0, name.size() - 5) + ".atlas";
    // If the atlas can't be read, the region set stays empty and the attachments below are
    // reported as having no region. The missing atlas itself is reported by checkAssets when its
    // name is in the collected list.
    if (auto atlas = readAll(root / atlasName)) {
        std::istringstream in(*atlas);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string key, value;
            words >> key >> value;
            if (key == "region") regions.insert(value);
            if (key == "page") {
                auto page = readAll((root / atlasName).parent_path() / value);
                if (!page || !pictureSize(*page))
                    report(atlasName, 0, "atlas page " + value + " is missing or not a PNG");
            }
        }
    }
    for (const auto& [skin, body] : doc["skins"].items()) {
        if (!body.is_object() || !body.contains("attachments")) continue;
        for (const auto& [slot, atts] : body["attachments"].items()) {
            for (const auto& [att, a] : atts.items()) {
                const std::string region = a.value("region", "");
                if (!regions.count(region)) {
                    report(name, 0,
                           "skin " + skin + ", slot " + slot + ": region \"" + region + "\" is not in " +
                               atlasName);
                }
            }
        }
    }
    for (const auto& [anim, body] : doc["animations"].items()) {
        if (!body.is_object() || !body["duration"].is_number() || body["duration"].get<double>() < 0) {
            report(name, 0, "animation " + anim + " has no valid duration");
            continue;
        }
        const double duration = body["duration"].get<double>();
        if (!body.contains("timelines")) continue;
        for (const auto& tl : body["timelines"]) {
            for (const auto& key : tl.value("keys", nlohmann::json::array())) {
                // The small allowance keeps a key placed exactly at the end from being reported
                // because of floating-point rounding.
                if (key.value("time", 0.0) > duration + 1e-6) {
                    report(name, 0,
                           "animation " + anim + ": a key at " + std::to_string(key.value("time", 0.0)) +
                               " s lies past its end");
                }
            }
        }
    }
    // Only the skeletons in this table have required skins and animations; any other file is done
    // after the general checks above.
    for (const SkeletonNeeds& need : kSkeletonNeeds) {
        if (name != need.json) continue;
        for (const char* skin : need.skins) {
            if (!doc["skins"].contains(skin))
                report(name, 0, std::string("skin \"") + skin + "\" is missing");
        }
        for (const char* anim : need.animations) {
            if (!doc["animations"].contains(anim))
                report(name, 0, std::string("animation \"") + anim + "\" is missing");
        }
    }
}

// ------------------------------------------------------------ floating pictures

struct Rgba {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // 4 bytes a pixel, rows top to bottom
    // Widening y before multiplying keeps the index in size_t. The factor 4 steps over whole
    // pixels and the 3 picks alpha from R, G, B, A. No bounds check is made here; borderAlpha does
    // it before calling.
    uint8_t alpha(int x, int y) const { return pixels[(std::size_t(y) * width + x) * 4 + 3]; }
};

// Decodes the whole picture, unlike pictureSize, which reads only the header. On failure it
// returns nullopt and puts libpng's message into problem.
std::optional<Rgba> decodePng(const std::string& bytes, std::string& problem) {
    png_image image{};
    // libpng's simplified API requires the rest of the structure to be zeroed and the version set
    // before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        problem = std::string("PNG does not decode: ") + image.message;
        return std::nullopt;
    }
    // The format must be set before PNG_IMAGE_SIZE, which derives the buffer size from it. With
    // RGBA at 8 bits a channel, a 10x20 picture needs 800 bytes.
    image.format = PNG_FORMAT_RGBA;
    Rgba out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, the layout that Rgba::alpha counts on.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        problem = std::string("PNG does not decode: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

// The most opaque pixel on the border of the box (x, y, w, h) and where it is.
struct BorderAlpha {
    int alpha = 0, x = 0, y = 0;
};
// Walks the top and bottom rows, then the left and right columns. Corners are seen twice, which
// changes nothing because only a strictly greater alpha replaces the current one. A result of 0
// means the border is fully transparent.
BorderAlpha borderAlpha(const Rgba& picture, int x0, int y0, int w, int h) {
    BorderAlpha most;
    const auto look = [&](int x, int y) {
        // An atlas region may reach past its page; pixels outside the picture are ignored instead
        // of being read out of bounds.
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
        // The position is stored relative to the box, so a report about an atlas region gives
        // coordinates inside that region.
        if (const int a = picture.alpha(x, y); a > most.alpha) most = {a, x - x0, y - y0};
    };
    for (int x = x0; x < x0 + w; ++x) {
        look(x, y0);
        look(x, y0 + h - 1);
    }
    for (int y = y0; y < y0 + h; ++y) {
        look(x0, y);
        look(x0 + w - 1, y);
    }
    return most;
}

// Reads one regular expression a line. A bad one is reported and skipped, and the rest still
// apply. Since '#' starts a comment, no expression can contain it.
std::vector<std::regex> readFloatingTable(const fs::path& file, const ReportFn& report) {
    std::vector<std::regex> table;
    auto text = readAll(file);
    if (!text) {
        report(file.string(), 0, "table of floating pictures is missing");
        return table;
    }
    std::istringstream in(*text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the reported number matches the
        // line in the file.
        ++number;
        line = line.substr(0, line.find('#'));
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        if (line.empty()) continue;
        try {
            table.emplace_back(line);
        } catch (const std::regex_error&) {
            report(file.string(), number, "not a regular expression: " + line);
        }
    }
    return table;
}

bool listed(const std::vector<std::regex>& table, const std::string& key) {
    return std::any_of(table.begin(), table.end(),
                       [&](const std::regex& r) { return std::regex_match(key, r); });
}

void reportBorder(const std::string& where, const BorderAlpha& most, const ReportFn& report) {
    report(where, 0,
           "is drawn over other pictures but its border is not fully transparent (alpha " +
               std::to_string(most.alpha) + " at " + std::to_string(most.x) + "," + std::to_string(most.y) +
               "): it shows as a box");
}

// For a picture that is a file of its own, the box is the whole image.
void checkFloatingPicture(const std::string& name, const std::string& bytes, const ReportFn& report) {
    std::string problem;
    const auto picture = decodePng(bytes, problem);
    if (!picture) {
        report(name, 0, problem);
        return;
    }
    if (const BorderAlpha most = borderAlpha(*picture, 0, 0, picture->width, picture->height);
        most.alpha > 0) {
        reportBorder(name, most, report);
    }
}

// Does for atlas regions what checkFloatingPicture does for single files. A region belongs to the
// last page line above it, so the decoded page is kept from line to line and the atlas must be
// read in order.
void checkFloatingRegions(const fs::path& root, const std::string& atlasName, const std::string& atlas,
                          const std::vector<std::regex>& table, const ReportFn& report) {
    std::istringstream in(atlas);
    std::string line;
    std::optional<Rgba> page;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key, value, box;
        words >> key >> value >> box;
        if (key == "page") {
            // Cleared first, so that a page that fails to load can't leave its regions to be
            // checked against the previous page's pixels.
            page.reset();
            if (auto bytes = readAll((root / atlasName).parent_path() / value)) {
                std::string problem;
                page = decodePng(*bytes, problem);
            }
            continue;
        }
        // The table names a region as the atlas path, a colon and the region's name, and the
        // expression must match that whole string.
        if (key != "region" || !listed(table, atlasName + ":" + value)) continue;
        int x = 0, y = 0, w = 0, h = 0;
        if (!page || std::sscanf(box.c_str(), "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || w < 1 || h < 1) continue;
        if (const BorderAlpha most = borderAlpha(*page, x, y, w, h); most.alpha > 0) {
            reportBorder(atlasName + ": region " + value, most, report);
        }
    }
}

}  // namespace

// -- words in pictures ---------------------------------------------------------

enum class Lang { Korean, Japanese, English, Neutral };

// "no" stands for Neutral, to fit a phrase such as "no word"; checkPictureWords never passes
// Neutral here, as it handles that case itself.
const char* LangName(Lang lang) {
    switch (lang) {
        case Lang::Korean:
            return "Korean";
        case Lang::Japanese:
            return "Japanese";
        case Lang::English:
            return "English";
        default:
            return "no";
    }
}

// The script of a word: Hangul, kana or Han, Latin letters; a mark, a number
// or a single letter (the coin's "G") says nothing in any language.
Lang LanguageOfWord(const std::string& word) {
    // The word is decoded from UTF-8 by hand and each code point is counted by script. The bytes
    // EA B0 80, for instance, give 0xA000 + 0xC00 + 0 = 0xAC00, the first Hangul syllable.
    int hangul = 0, japanese = 0, latin = 0;
    for (std::size_t i = 0; i < word.size();) {
        const auto c = static_cast<unsigned char>(word[i]);
        // These defaults also cover a stray or cut-off sequence: the byte is taken alone, falls
        // into none of the ranges below, and the loop still moves forward.
        char32_t code = c;
        std::size_t length = 1;
        if (c >= 0xF0 && i + 3 < word.size()) {
            code = (c & 0x07u) << 18 | (static_cast<unsigned char>(word[i + 1]) & 0x3Fu) << 12 |
                   (static_cast<unsigned char>(word[i + 2]) & 0x3Fu) << 6 |
                   (static_cast<unsigned char>(word[i + 3]) & 0x3Fu);
            length = 4;
        } else if (c >= 0xE0 && i + 2 < word.size()) {
            code = (c & 0x0Fu) << 12 | (static_cast<unsigned char>(word[i + 1]) & 0x3Fu) << 6 |
                   (static_cast<unsigned char>(word[i + 2]) & 0x3Fu);
            length = 3;
        } else if (c >= 0xC0 && i + 1 < word.size()) {
            code = (c & 0x1Fu) << 6 | (static_cast<unsigned char>(word[i + 1]) & 0x3Fu);
            length = 2;
        }
        i += length;
        if ((code >= 0xAC00 && code <= 0xD7A3) || (code >= 0x1100 && code <= 0x11FF) ||
            (code >= 0x3130 && code <= 0x318F)) {
            ++hangul;
        } else if ((code >= 0x3040 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF)) {
            ++japanese;
        } else if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) {
            ++latin;
        }
    }
    // The order settles mixed words: one Hangul character makes a word Korean, and otherwise one
    // kana or Han character makes it Japanese, whatever Latin letters stand beside it. "OK" has
    // two Latin letters and is English.
    if (hangul > 0) return Lang::Korean;
    if (japanese > 0) return Lang::Japanese;
    return latin >= 2 ? Lang::English : Lang::Neutral;
}

// The one language a picture is shown in, or Neutral when every language
// sees it. A language's own picture is named "<stem>_en", "<stem>en" (beside
// "<stem>"), "_jp", "_ko"; a picture that has such variants beside it is the
// Korean one (the code swaps the others in); a skeleton region carries the
// language in its name ("ready_jp").
Lang LanguageShownIn(const std::string& picture, const Names& names, const fs::path& root) {
    std::string name = picture;
    std::string region;
    if (const std::size_t hash = picture.find('#'); hash != std::string::npos) {
        name = picture.substr(0, hash);
        region = picture.substr(hash + 1);
    }
    const auto suffixed = [](const std::string& stem) -> std::optional<Lang> {
        if (endsWith(stem, "_ko")) return Lang::Korean;
        if (endsWith(stem, "_jp")) return Lang::Japanese;
        if (endsWith(stem, "_en")) return Lang::English;
        return std::nullopt;
    };
    // A region is judged by its own suffix alone; the name of the atlas or picture before the '#'
    // plays no part.
    if (!region.empty()) return suffixed(region).value_or(Lang::Neutral);
    const fs::path path(name);
    const std::string stem = path.stem().string(), ext = path.extension().string();
    const fs::path folder = path.parent_path();
    const auto exists = [&](const std::string& other) {
        // A variant counts if the game names it or if it lies on disk, so a variant that is named
        // but absent still marks its siblings.
        const std::string file = (folder / (other + ext)).generic_string();
        return names.where.count(file) > 0 || fs::exists(root / file);
    };
    if (const auto lang = suffixed(stem)) return *lang;
    // An ending without an underscore counts only when the shorter name exists too. Otherwise
    // "screen" would pass for English just because it ends in "en"; here there would have to be a
    // "scre" beside it. The size test keeps the shorter stem from being empty.
    if (stem.size() > 2 && exists(stem.substr(0, stem.size() - 2))) {
        if (endsWith(stem, "jp")) return Lang::Japanese;
        if (endsWith(stem, "en")) return Lang::English;
    }
    if (exists(stem + "_en") || exists(stem + "en") || exists(stem + "_jp") || exists(stem + "jp"))
        return Lang::Korean;
    return Lang::Neutral;
}

// res/GameRes/.picture_words (written by the art generator): each word drawn
// into a picture must be in the one language the picture is shown in.
void checkPictureWords(const fs::path& root, const Names& names, const ReportFn& report) {
    const std::string manifest = "res/GameRes/.picture_words";
    const auto text = readAll(root / manifest);
    if (!text) {
        report(manifest, 0, "missing: the art generator writes it (build the qh_assets target)");
        return;
    }
    std::istringstream lines(*text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            if (!line.empty()) report(manifest, number, "not \"picture<TAB>word\"");
            continue;
        }
        // The split is at the first tab, so later tabs would belong to the word.
        const std::string picture = line.substr(0, tab), word = line.substr(tab + 1);
        const Lang said = LanguageOfWord(word);
        // Neutral words fit any picture, so they are passed over before the file lookups in
        // LanguageShownIn.
        if (said == Lang::Neutral) continue;
        const Lang shown = LanguageShownIn(picture, names, root);
        // A picture shown in every language is Neutral and so never equals the word's language
        // here: a word in a definite language on such a picture is reported.
        if (shown == said) continue;
        report(picture, 0,
               std::string("carries the ") + LangName(said) + " word \"" + word + "\" but is shown " +
                   (shown == Lang::Neutral ? std::string("in every language")
                                           : std::string("in ") + LangName(shown)));
    }
}

// Collects the names, runs the check that fits each file's extension, then compares the words in
// pictures. Problems go out only through report, whose middle argument is a line number or 0 when
// there is none. The return value is the number of distinct names looked at, not the number of
// problems.
int checkAssets(const std::string& repoRoot, const ReportFn& report) {
    const fs::path root(repoRoot);
    Names names = collectNames(root, report);
    const std::vector<std::regex> floating =
        readFloatingTable(root / "tools/art/floating_pictures.txt", report);
    // These skeletons are checked even if no scanned source names them; one that was already found
    // keeps its first source.
    for (const SkeletonNeeds& need : kSkeletonNeeds)
        names.where.emplace(need.json, "the screens' skeleton table");
    for (const auto& [name, where] : names.where) {
        const auto bytes = readAll(root / name);
        if (!bytes) {
            report(name, 0, "missing (named in " + where + ")");
            continue;
        }
        const std::string low = lower(name);
        if (endsWith(low, ".png") || endsWith(low, ".jpg") || endsWith(low, ".jpeg")) {
            const auto size = pictureSize(*bytes);
            if (!size) {
                report(name, 0, "not a PNG or JPEG picture");
                continue;
            }
            // A node may show a picture larger or smaller than it is, but not
            // squeezed: its shape must be one a layout gives it.
            const auto it = names.sizes.find(name);
            const auto sameShape = [&size](const std::pair<int, int>& shown) {
                const double have = double(size->first) / size->second;
                const double want = double(shown.first) / shown.second;
                // Shapes match if width over height differs by no more than 3 percent. For a
                // layout size of 100x50 the ratio is 2.0 and the allowance 0.06, so a 204x100
                // picture (2.04) passes and a 210x100 one (2.1) does not.
                return std::abs(have - want) <= 0.03 * want;
            };
            // One matching layout size is enough. Pictures that no layout sizes are not compared,
            // and the report quotes the first size found as an example.
            if (it != names.sizes.end() && std::none_of(it->second.begin(), it->second.end(), sameShape)) {
                report(name, 0,
                       "is " + std::to_string(size->first) + "x" + std::to_string(size->second) +
                           " but the layouts show it at " + std::to_string(it->second.front().first) + "x" +
                           std::to_string(it->second.front().second) + ", a different shape");
            }
            if (endsWith(low, ".png") && listed(floating, name)) checkFloatingPicture(name, *bytes, report);
        } else if (endsWith(low, ".wav")) {
            if (auto problem = wavProblem(*bytes); !problem.empty()) report(name, 0, problem);
        } else if (endsWith(low, ".mp3")) {
            if (auto problem = mp3Problem(*bytes); !problem.empty()) report(name, 0, problem);
        } else if (endsWith(low, ".ttf") || endsWith(low, ".ttc") || endsWith(low, ".otf")) {
            if (!isFontFile(*bytes)) report(name, 0, "not a TrueType or OpenType font");
        } else if (endsWith(low, ".fnt")) {
            checkFnt(root, name, *bytes, report);
        } else if (endsWith(low, ".json")) {
            checkSkeleton(root, name, *bytes, report);
        } else if (endsWith(low, ".atlas")) {
            checkFloatingRegions(root, name, *bytes, floating, report);
        }
    }
    checkPictureWords(root, names, report);
    return static_cast<int>(names.where.size());
}

}  // namespace qh_check
