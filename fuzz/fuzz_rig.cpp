// Fuzz target: the skeleton rig's pose computation. The input is a recipe,
// not a file: bones (each with a parent before it, or a name that is not
// there), slots, skins of attachments, an atlas, and animations of every
// timeline type with keys at any time and curve; then the times to pose at,
// in every skin. Posing must always give one transform per bone and one
// attachment and colour per slot; when every value of the recipe is modest
// (the bounded half of the inputs) and the time is finite, every transform
// must be finite and every shown attachment one of its slot's in that skin.
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/skeleton/SkeletonRig.h"
#include "fuzz/FuzzSupport.h"

namespace {

using nlohmann::json;

// A number: modest ones when `bounded`, anything a file could hold otherwise.
double Number(fuzz::ByteReader& in, bool bounded, double low, double high) {
    // One byte spans the range, 0 giving low and 255 giving high: for -100 to 100, byte 51 gives
    // -100 + 200 * 51 / 255 = -60.
    if (bounded) return low + (high - low) * in.byte() / 255.0;
    // Several of these sit at the edge of float: 1e-45 is about its smallest step above zero,
    // while 3.5e38 and 1e308 fit a double but overflow a float.
    static const double kWild[] = {0.0,    -0.0,  1.0,    -1.0,  1e-45, 1e38, -1e38,
                                   3.5e38, 1e308, -1e308, 360.0, 1e7,   0.5};
    // An even byte takes a word instead, covering -2048 to 2047.9375 in sixteenths: word 0 gives
    // -32768 / 16, and word 32784 gives 1.
    return in.byte() % 2 ? kWild[in.pick(std::size(kWild))]
                         : (static_cast<double>(in.word()) - 32768.0) / 16.0;
}

std::string Name(fuzz::ByteReader& in, const char* prefix, std::size_t count) {
    return prefix + std::to_string(in.pick(count + 1));  // one past the last names nothing
}

// Writes only the value fields that belong to the type, so a "shear" key carries just its time and
// curve. Colour channels are raw bytes from 0 to 255 whether bounded or not.
json Key(fuzz::ByteReader& in, bool bounded, const std::string& type, std::size_t attachments) {
    static const char* const kCurves[] = {"linear", "ease", "stepped", "bezier", ""};
    json key = {{"time", Number(in, bounded, 0.0, 4.0)}, {"curve", kCurves[in.pick(std::size(kCurves))]}};
    if (type == "rotate") key["angle"] = Number(in, bounded, -360.0, 360.0);
    if (type == "translate")
        key.update({{"x", Number(in, bounded, -100.0, 100.0)}, {"y", Number(in, bounded, -100.0, 100.0)}});
    if (type == "scale")
        key.update({{"x", Number(in, bounded, -3.0, 3.0)}, {"y", Number(in, bounded, -3.0, 3.0)}});
    if (type == "color") key["color"] = json::array({in.byte(), in.byte(), in.byte(), in.byte()});
    if (type == "attachment") key["name"] = Name(in, "a", attachments);
    return key;
}

}  // namespace

// Every choice takes the next bytes, so adding or moving a read changes what all later bytes of a
// saved input mean. An empty input reads as zeros: a bounded rig of one bone, no slots, the
// default skin and no animations, posed once at time 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ByteReader in(data, size);
    const bool bounded = in.byte() % 2 == 0;
    json root = json::object();

    const std::size_t boneCount = 1 + in.pick(16);
    json bones = json::array();
    for (std::size_t i = 0; i < boneCount; ++i) {
        json bone = {
            {"name", "b" + std::to_string(i)},          {"x", Number(in, bounded, -100.0, 100.0)},
            {"y", Number(in, bounded, -100.0, 100.0)},  {"rotation", Number(in, bounded, -360.0, 360.0)},
            {"scaleX", Number(in, bounded, -2.0, 2.0)}, {"scaleY", Number(in, bounded, -2.0, 2.0)}};
        // Bone 0 never gets a parent, so there is at least one root; a later bone stays a root
        // when its pick is 0.
        if (i > 0 && in.pick(4) != 0)
            bone["parent"] = Name(in, "b", boneCount);  // may name itself or a later bone
        bones.push_back(std::move(bone));
    }
    root["bones"] = std::move(bones);

    // Zero slots is a valid case: the skins then hold no entries, and a slot timeline can only
    // name s0, which does not exist.
    const std::size_t slotCount = in.pick(8);
    const std::size_t attachmentCount = 1 + in.pick(4);
    json slots = json::array();
    for (std::size_t i = 0; i < slotCount; ++i) {
        slots.push_back({{"name", "s" + std::to_string(i)},
                         {"bone", Name(in, "b", boneCount)},
                         {"attachment", in.pick(3) == 0 ? std::string() : Name(in, "a", attachmentCount)},
                         {"blend", in.byte() % 2 ? "additive" : "normal"}});
    }
    root["slots"] = std::move(slots);

    const std::size_t skinCount = 1 + in.pick(3);
    json skins = json::object();
    for (std::size_t k = 0; k < skinCount; ++k) {
        json attachments = json::object();
        for (std::size_t i = 0; i < slotCount; ++i) {
            json entries = json::object();
            for (std::size_t a = 0; a < attachmentCount; ++a) {
                if (in.pick(3) == 0) continue;
                // Region r3 can be drawn here, though the atlas below defines just r0 to r2.
                entries["a" + std::to_string(a)] = {{"x", Number(in, bounded, -50.0, 50.0)},
                                                    {"y", Number(in, bounded, -50.0, 50.0)},
                                                    {"rotation", Number(in, bounded, -360.0, 360.0)},
                                                    {"region", Name(in, "r", 3)}};
            }
            attachments["s" + std::to_string(i)] = std::move(entries);
        }
        skins[k == 0 ? "default" : "skin" + std::to_string(k)] = {{"attachments", std::move(attachments)}};
    }
    root["skins"] = std::move(skins);

    static const char* const kTypes[] = {"rotate", "translate", "scale", "color", "attachment", "shear"};
    const std::size_t animationCount = in.pick(4);
    json animations = json::object();
    for (std::size_t n = 0; n < animationCount; ++n) {
        json timelines = json::array();
        const std::size_t timelineCount = in.pick(8);
        for (std::size_t t = 0; t < timelineCount; ++t) {
            const std::string type = kTypes[in.pick(std::size(kTypes))];
            const bool onSlot = type == "color" || type == "attachment";
            json timeline = {{"type", type}};
            timeline[onSlot ? "slot" : "bone"] = onSlot ? Name(in, "s", slotCount) : Name(in, "b", boneCount);
            json keys = json::array();
            const std::size_t keyCount = in.pick(6);
            // Keys are neither sorted nor made distinct in time, and each draws its time apart
            // from the duration, so keys may run backwards, coincide or lie past the end.
            for (std::size_t k = 0; k < keyCount; ++k)
                keys.push_back(Key(in, bounded, type, attachmentCount));
            timeline["keys"] = std::move(keys);
            timelines.push_back(std::move(timeline));
        }
        animations["m" + std::to_string(n)] = {{"duration", Number(in, bounded, 0.0, 4.0)},
                                               {"timelines", timelines}};
    }
    root["animations"] = std::move(animations);

    std::string atlas = "page fuzz.png\n";
    // Without this line the atlas gives no page size; with it, a side may be 0 or smaller than the
    // regions, whose four numbers are bytes from 0 to 255.
    if (in.pick(4) != 0)
        atlas += "size " + std::to_string(in.word()) + "," + std::to_string(in.word()) + "\n";
    for (int r = 0; r < 3; ++r) {
        atlas += "region r" + std::to_string(r) + " " + std::to_string(in.byte()) + "," +
                 std::to_string(in.byte()) + "," + std::to_string(in.byte()) + "," +
                 std::to_string(in.byte()) + "\n";
    }

    const eng::SkeletonRig rig =
        eng::SkeletonRig::build(root, atlas, "fuzz/fuzz.atlas", [](const std::string&) {});
    // Absent names are asked for too, since a pose must still cover every bone and slot when the
    // skin or animation is not in the rig.
    std::vector<std::string> skinNames = {"default", "nosuchskin"};
    for (std::size_t k = 1; k < skinCount; ++k) skinNames.push_back("skin" + std::to_string(k));
    std::vector<std::string> animationNames = {"", "nosuchanimation"};
    for (std::size_t n = 0; n < animationCount; ++n) animationNames.push_back("m" + std::to_string(n));

    // One pose object serves all the calls, so anything left over from the previous skin or
    // animation would reach the checks below.
    eng::SkeletonPose pose;
    const std::size_t times = 1 + in.pick(6);
    for (std::size_t i = 0; i < times; ++i) {
        static const float kEdges[] = {0.0f, -1.0f, 1e30f, INFINITY, -INFINITY, NAN, 4.0f, 2.0f};
        // A plain time runs from 0 to 255 / 50 = 5.1, beyond the longest bounded duration of 4.
        const float time =
            in.byte() % 2 ? kEdges[in.pick(std::size(kEdges))] : static_cast<float>(in.byte()) / 50.0f;
        for (const std::string& animation : animationNames) {
            for (const std::string& skin : skinNames) {
                rig.pose(skin, animation, time, pose);
                // This check comes first because the loop below uses an index into
                // pose.attachments as a slot index of the rig.
                if (pose.bones.size() != rig.bones().size() ||
                    pose.attachments.size() != rig.slots().size() ||
                    pose.colors.size() != rig.slots().size()) {
                    fuzz::Finding("a pose does not cover every bone and slot");
                }
                for (std::size_t s = 0; s < pose.attachments.size(); ++s) {
                    const eng::SkeletonAttachment* shown = pose.attachments[s];
                    if (shown == nullptr) continue;
                    bool ofThisSlot = false;
                    // Matches by address, so the pose has to point at the very object
                    // findAttachment returns for this skin and slot. Null was passed over above: a
                    // slot may show nothing.
                    for (std::size_t a = 0; a <= attachmentCount && !ofThisSlot; ++a) {
                        ofThisSlot =
                            rig.findAttachment(skin, static_cast<int>(s), "a" + std::to_string(a)) == shown;
                    }
                    if (!ofThisSlot)
                        fuzz::Finding("a slot shows an attachment that is not its own in that skin");
                }
                // Wild values, or an infinite or NaN time, may overflow, so for them only the
                // sizes and the attachments are checked. The edge time 1e30 is finite and goes on
                // to the transform check in a bounded rig.
                if (!bounded || !std::isfinite(time)) continue;
                for (const eng::AffineTransform& m : pose.bones) {
                    if (!std::isfinite(m.a) || !std::isfinite(m.b) || !std::isfinite(m.c) ||
                        !std::isfinite(m.d) || !std::isfinite(m.tx) || !std::isfinite(m.ty)) {
                        fuzz::Finding("a modest rig posed to a transform that is not finite");
                    }
                }
            }
        }
    }
    return 0;
}
