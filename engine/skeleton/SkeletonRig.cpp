// SkeletonRig: building the rig from json and atlas, and posing it.
// Depends on: nlohmann-json, engine/render/DrawList.
#include "engine/skeleton/SkeletonRig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

namespace eng {

namespace {

// Builds a SkeletonRig from parsed JSON and atlas text, then computes poses from it. build() turns
// names into vector indices as it reads: slots point to bones, skin entries to slots and atlas
// regions, timelines to bones or slots. pose() starts from the setup values, applies the timelines
// of one animation, chains the bone transforms parent first and looks up each slot's attachment in
// the requested skin. The attachment pointers in a SkeletonPose lead into the rig's own maps, so
// the rig must outlive them. The small JSON readers give a fallback for a missing or wrongly typed
// value.
float number(const nlohmann::json& object, const char* key, float fallback) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return fallback;
    const double value = found->get<double>();
    return std::isfinite(value) ? static_cast<float>(value) : fallback;
}

// An empty result stands for a missing key, a value that is not a string, and an empty string
// alike, so callers need to test only empty().
std::string text(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// "rrggbbaa" (or [r, g, b, a] with 0..255 each); anything else keeps `fallback`.
Color4B color(const nlohmann::json& object, const char* key, Color4B fallback) {
    const auto found = object.find(key);
    if (found != object.end() && found->is_string()) {
        const std::string hex = found->get<std::string>();
        // With length and digits checked first, std::stoul cannot throw or stop early, and eight
        // hex digits fit in 32 bits.
        if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return fallback;
        // Each channel is shifted to the low byte and the cast cuts off the rest: "ff800040" gives
        // 255, 128, 0, 64.
        const unsigned long value = std::stoul(hex, nullptr, 16);
        return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    }
    if (found == object.end() || !found->is_array() || found->size() != 4) return fallback;
    std::uint8_t c[4];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!(*found)[i].is_number()) return fallback;
        // Clamping comes before the cast, so 300 gives 255 and -5 gives 0; a fraction is cut, so
        // 127.9 gives 127.
        c[i] = static_cast<std::uint8_t>(std::clamp((*found)[i].get<double>(), 0.0, 255.0));
    }
    return {c[0], c[1], c[2], c[3]};
}

// Scale applies before rotation, and x, y are the offset. With 90 degrees and scale (2, 1), the
// point (1, 0) lands at (0, 2) plus the offset.
AffineTransform local(float x, float y, float degrees, float sx, float sy) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    // Counter-clockwise, as skeleton files give it (node rotation is the other way).
    return {c * sx, s * sx, -s * sy, c * sy, x, y};
}

// Computed in float because b may be smaller than a, and rounded to nearest: mix(200, 100, 0.25)
// is 175. The result fits a byte only for t in 0..1, which pose() ensures by clamping.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(
        std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
}

}  // namespace

// The first match wins when names repeat. build() also calls this while _bones is still growing,
// and then it finds only the bones read so far.
int SkeletonRig::boneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        if (_bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The index doubles as the position in each skin's per-slot vector and in the pose's colors and
// attachments.
int SkeletonRig::slotIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Reads line by line; a line that fits none of the three patterns is passed over. A later "page"
// or "size" line replaces the earlier one, and a repeated region name keeps the last rectangle.
void SkeletonRig::readAtlas(std::string_view atlas, const std::string& atlasPath) {
    const std::size_t slash = atlasPath.find_last_of('/');
    // The slash stays in the folder: "fx/hero.atlas" with "page hero.png" asks for "fx/hero.png".
    // Without a slash the folder is empty.
    const std::string folder = slash == std::string::npos ? "" : atlasPath.substr(0, slash + 1);
    std::size_t start = 0;
    while (start < atlas.size()) {
        std::size_t end = atlas.find('\n', start);
        if (end == std::string_view::npos) end = atlas.size();
        std::string line(atlas.substr(start, end - start));
        // Advanced before any `continue`, so each pass moves on. After a last line without a
        // newline, start is size() + 1 and the loop ends.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // Page lines keep their commas, since those may belong to the file name.
        if (line.rfind("page ", 0) != 0)
            std::replace(line.begin(), line.end(), ',', ' ');  // "x,y,w,h" or "x y w h"
        // One byte more than the 127 characters sscanf may write, for the closing zero. %s stops
        // at white space, so a region name cannot contain blanks, nor commas, which have become
        // blanks by now.
        char name[128] = {};
        float x = 0, y = 0, w = 0, h = 0;
        if (line.rfind("page ", 0) == 0) {
            _page = textureIdFor(folder + line.substr(5));
        } else if (std::sscanf(line.c_str(), "size %f %f", &w, &h) == 2) {
            _pageWidth = w;
            _pageHeight = h;
        } else if (std::sscanf(line.c_str(), "region %127s %f %f %f %f", name, &x, &y, &w, &h) == 5) {
            _regions[name] = {x, y, w, h};
        }
    }
}

SkeletonRig SkeletonRig::build(const nlohmann::json& root, std::string_view atlasText,
                               const std::string& atlasPath,
                               const std::function<void(const std::string&)>& report) {
    SkeletonRig rig;
    // Must come before the skins: attachments copy the page texture and compute their u/v values
    // from the regions and page size while being built.
    rig.readAtlas(atlasText, atlasPath);
    if (const auto bones = root.find("bones"); bones != root.end() && bones->is_array()) {
        for (const auto& b : *bones) {
            if (!b.is_object() || text(b, "name").empty()) {
                report("a bone without a \"name\" is skipped");
                continue;
            }
            SkeletonBone bone{text(b, "name"),          -1,
                              number(b, "x", 0),        number(b, "y", 0),
                              number(b, "rotation", 0), number(b, "scaleX", 1),
                              number(b, "scaleY", 1)};
            const std::string parent = text(b, "parent");
            // The bone is not in _bones yet, so it can find only earlier bones, never itself. That
            // rules out cycles and lets pose() work in one forward pass. On a miss the assignment
            // leaves -1, which already means root.
            if (!parent.empty() && (bone.parent = rig.boneIndex(parent)) < 0) {
                report("bone \"" + bone.name + "\" names parent \"" + parent +
                       "\", which does not come before it; made a root");
            }
            rig._bones.push_back(bone);
        }
    }
    // Slots with an unknown bone fall back to index 0, so at least one bone must exist before
    // slots are read.
    if (rig._bones.empty()) rig._bones.push_back({"root"});
    if (const auto slots = root.find("slots"); slots != root.end() && slots->is_array()) {
        for (const auto& s : *slots) {
            if (!s.is_object() || text(s, "name").empty()) continue;
            // boneIndex() gives -1 for an unknown or missing bone, and max() turns that into 0,
            // the first bone in the list.
            SkeletonSlot slot{text(s, "name"), std::max(0, rig.boneIndex(text(s, "bone"))),
                              text(s, "attachment"), color(s, "color", {}), text(s, "blend") == "additive"};
            if (rig.boneIndex(text(s, "bone")) < 0)
                report("slot \"" + slot.name + "\" names an unknown bone; it follows the root");
            rig._slots.push_back(slot);
        }
    }
    if (const auto skins = root.find("skins"); skins != root.end() && skins->is_object()) {
        for (const auto& [skinName, skin] : skins->items()) {
            auto& perSlot = rig._skins[skinName];
            // The slot list is complete by now, so any index from slotIndex() fits this vector. A
            // skin without attachments still gets its empty entries.
            perSlot.resize(rig._slots.size());
            if (!skin.is_object() || !skin.contains("attachments") || !skin["attachments"].is_object())
                continue;
            for (const auto& [slotName, entries] : skin["attachments"].items()) {
                const int slot = rig.slotIndex(slotName);
                if (slot < 0 || !entries.is_object()) continue;
                for (const auto& [attachmentName, a] : entries.items()) {
                    if (!a.is_object()) continue;
                    SkeletonAttachment attachment;
                    attachment.x = number(a, "x", 0);
                    attachment.y = number(a, "y", 0);
                    attachment.rotation = number(a, "rotation", 0);
                    // Without a "region", the attachment's own key names the atlas region.
                    const std::string regionName =
                        text(a, "region").empty() ? attachmentName : text(a, "region");
                    const auto region = rig._regions.find(regionName);
                    attachment.texture = rig._page;
                    // The size tests guard the divisions below. On a 256 x 128 page, region
                    // 64,32,32,16 gives u 0.25 to 0.375 and v 0.25 to 0.375.
                    if (region != rig._regions.end() && rig._pageWidth > 0 && rig._pageHeight > 0) {
                        const Region& r = region->second;
                        attachment.u0 = r.x / rig._pageWidth;
                        attachment.v0 = r.y / rig._pageHeight;
                        attachment.u1 = (r.x + r.width) / rig._pageWidth;
                        attachment.v1 = (r.y + r.height) / rig._pageHeight;
                        attachment.width = number(a, "width", r.width);
                        attachment.height = number(a, "height", r.height);
                    } else {
                        // The u/v defaults of 0 to 1 stay in place here, so the page's pixel size
                        // is the matching default; it is 0 when the atlas gave no size.
                        attachment.width = number(a, "width", rig._pageWidth);
                        attachment.height = number(a, "height", rig._pageHeight);
                    }
                    perSlot[static_cast<std::size_t>(slot)][attachmentName] = attachment;
                }
            }
        }
    }
    if (const auto animations = root.find("animations");
        animations != root.end() && animations->is_object()) {
        for (const auto& [animationName, animation] : animations->items()) {
            auto& timelines = rig._animations[animationName];
            if (!animation.is_object() || !animation.contains("timelines") ||
                !animation["timelines"].is_array())
                continue;
            for (const auto& t : animation["timelines"]) {
                if (!t.is_object()) continue;
                const std::string type = text(t, "type");
                SkeletonTimeline timeline;
                // Decides whether target is a slot index or a bone index. An unknown type looks up
                // a bone too, but is dropped before target is tested.
                const bool onSlot = type == "color" || type == "attachment";
                timeline.target = onSlot ? rig.slotIndex(text(t, "slot")) : rig.boneIndex(text(t, "bone"));
                if (type == "rotate")
                    timeline.type = SkeletonTimeline::Type::ROTATE;
                else if (type == "translate")
                    timeline.type = SkeletonTimeline::Type::TRANSLATE;
                else if (type == "scale")
                    timeline.type = SkeletonTimeline::Type::SCALE;
                else if (type == "color")
                    timeline.type = SkeletonTimeline::Type::COLOR;
                else if (type == "attachment")
                    timeline.type = SkeletonTimeline::Type::ATTACHMENT;
                else {
                    report("animation \"" + animationName + "\": timeline type \"" + type +
                           "\" unknown; skipped");
                    continue;
                }
                // pose() uses target as an index without checking it, so a negative one must not
                // enter the rig.
                if (timeline.target < 0) {
                    report("animation \"" + animationName + "\": a " + type + " timeline names an unknown " +
                           (onSlot ? "slot" : "bone") + "; skipped");
                    continue;
                }
                if (!t.contains("keys") || !t["keys"].is_array()) continue;
                for (const auto& k : t["keys"]) {
                    if (!k.is_object()) continue;
                    SkeletonKey key;
                    key.time = std::max(0.0f, number(k, "time", 0));
                    // The value for a missing x or y must leave the bone unchanged: pose()
                    // multiplies scales, so 1, and adds translations, so 0. A scale key with only
                    // "x": 2 keeps the height.
                    const float identity = timeline.type == SkeletonTimeline::Type::SCALE ? 1.0f : 0.0f;
                    // A rotate key takes "angle", else "value", else 0.
                    key.a = timeline.type == SkeletonTimeline::Type::ROTATE
                                ? number(k, "angle", number(k, "value", 0))
                                : number(k, "x", identity);
                    key.b = number(k, "y", identity);
                    key.color = color(k, "color", {});
                    key.name = text(k, "name");
                    const std::string curve = text(k, "curve");
                    // Any other text, or none, means linear.
                    key.curve = curve == "stepped" ? SkeletonKey::Curve::STEPPED
                                : curve == "ease"  ? SkeletonKey::Curve::EASE
                                                   : SkeletonKey::Curve::LINEAR;
                    timeline.keys.push_back(key);
                }
                // pose() stops at the first key later than its time, so the keys must ascend. A
                // stable sort keeps file order for equal times: of two keys at 1.0, the first ends
                // the approach and the second holds from 1.0 on, which makes a jump.
                std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                                 [](const SkeletonKey& x, const SkeletonKey& y) { return x.time < y.time; });
                // pose() reads a key from each timeline without testing for an empty list, so a
                // timeline without keys is not stored.
                if (!timeline.keys.empty()) timelines.push_back(std::move(timeline));
            }
        }
    }
    return rig;
}

// An empty name, an unknown skin, a slot out of range and an unknown attachment all give null,
// which a pose reads as nothing shown. The pointer leads into _skins.
const SkeletonAttachment* SkeletonRig::findAttachment(std::string_view skin, int slot,
                                                      std::string_view name) const {
    if (name.empty() || slot < 0) return nullptr;
    // Only the current skin: a skin without that attachment shows nothing there,
    // so one animation serves every skin that fills the same slots.
    const auto found = _skins.find(skin);
    if (found == _skins.end() || static_cast<std::size_t>(slot) >= found->second.size()) return nullptr;
    const auto& entries = found->second[static_cast<std::size_t>(slot)];
    const auto a = entries.find(name);
    return a != entries.end() ? &a->second : nullptr;
}

// Each call starts again from the setup pose, so times may be asked for in any order. Time is not
// wrapped here; looping is up to the caller. An unknown animation gives the setup pose, an unknown
// skin a pose without attachments.
void SkeletonRig::pose(std::string_view skin, std::string_view animation, float time,
                       SkeletonPose& pose) const {
    // Local values, starting from the setup pose.
    struct Local {
        float x, y, rotation, scaleX, scaleY;
    };
    // Kept per thread so that repeated calls can reuse the memory. All rigs on a thread share
    // these buffers, hence the clearing before use.
    thread_local std::vector<Local> locals;
    // Views of names owned by _slots or by timeline keys, so no string is copied. They are
    // meaningful only within this call.
    thread_local std::vector<std::string_view> shown;
    locals.clear();
    for (const SkeletonBone& b : _bones) locals.push_back({b.x, b.y, b.rotation, b.scaleX, b.scaleY});
    shown.clear();
    pose.colors.clear();
    for (const SkeletonSlot& s : _slots) {
        shown.emplace_back(s.attachment);
        pose.colors.push_back(s.color);
    }

    if (const auto found = _animations.find(animation); found != _animations.end()) {
        for (const SkeletonTimeline& timeline : found->second) {
            // The keys around `time`: before the first the first holds, after the last the last.
            const auto& keys = timeline.keys;
            // Becomes the index of the first key later than `time`. With keys at 0, 1 and 2 and
            // time 1.5, next is 2, so before is the key at 1, after the key at 2, and t is 0.5. A
            // key exactly at `time` already counts as before.
            std::size_t next = 0;
            while (next < keys.size() && keys[next].time <= time) ++next;
            const SkeletonKey& before = keys[next == 0 ? 0 : next - 1];
            const SkeletonKey& after = keys[next == keys.size() ? keys.size() - 1 : next];
            const float span = after.time - before.time;
            // Outside the key range before and after are the same key, so span is 0; the test
            // avoids dividing by it and t = 0 holds that key's value.
            float t = span > 0.0f ? std::clamp((time - before.time) / span, 0.0f, 1.0f) : 0.0f;
            // The earlier key's curve governs the stretch up to the next key; stepped keeps its
            // value until that key's time is reached.
            if (before.curve == SkeletonKey::Curve::STEPPED) t = 0.0f;
            // Slow at both ends: t = 0.25 becomes 0.15625, while 0, 0.5 and 1 stay as they are, so
            // the result remains in 0..1.
            if (before.curve == SkeletonKey::Curve::EASE) t = t * t * (3.0f - 2.0f * t);
            const float a = before.a + (after.a - before.a) * t;
            const float b = before.b + (after.b - before.b) * t;
            const auto target = static_cast<std::size_t>(timeline.target);
            switch (timeline.type) {
                case SkeletonTimeline::Type::ROTATE:
                    // Keys are offsets to the setup pose: setup 30 with key value 15 gives 45, and
                    // several timelines on one bone add up. Angles blend as plain numbers, so 350
                    // to 10 passes through 180 instead of taking the short way.
                    locals[target].rotation += a;
                    break;
                case SkeletonTimeline::Type::TRANSLATE:
                    locals[target].x += a;
                    locals[target].y += b;
                    break;
                case SkeletonTimeline::Type::SCALE:
                    // Factors on the setup scale: setup 2 with key value 0.5 gives 1.
                    locals[target].scaleX *= a;
                    locals[target].scaleY *= b;
                    break;
                case SkeletonTimeline::Type::COLOR:
                    // Unlike bone values, the key colour replaces the slot's setup colour; if two
                    // timelines target one slot, the later one wins.
                    pose.colors[target] = {
                        mix(before.color.r, after.color.r, t), mix(before.color.g, after.color.g, t),
                        mix(before.color.b, after.color.b, t), mix(before.color.a, after.color.a, t)};
                    break;
                case SkeletonTimeline::Type::ATTACHMENT:
                    // Names cannot be blended, so the slot switches at the key's time and ignores
                    // t. Before the first key, the first key's name already applies. An empty name
                    // hides the slot.
                    shown[target] = before.name;
                    break;
            }
        }
    }

    pose.bones.resize(_bones.size());
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        const Local& l = locals[i];
        const AffineTransform m = local(l.x, l.y, l.rotation, l.scaleX, l.scaleY);
        const int parent = _bones[i].parent;
        // A parent's index is smaller than i, so its transform for this call is already in
        // pose.bones. In any other order a child would pick up a stale matrix from the previous
        // call.
        pose.bones[i] = parent >= 0 ? pose.bones[static_cast<std::size_t>(parent)] * m : m;
    }
    pose.attachments.resize(_slots.size());
    // Done after the timelines, which may have changed the names in shown. The name is resolved in
    // the requested skin, so the same animation shows different pictures per skin.
    for (std::size_t i = 0; i < _slots.size(); ++i)
        pose.attachments[i] = findAttachment(skin, static_cast<int>(i), shown[i]);
}

}  // namespace eng
