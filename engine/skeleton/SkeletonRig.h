// SkeletonRig: the drawable part of a skeleton file: bones, slots, the
// attachments of each skin, keyframe timelines per animation, and the atlas
// regions the attachments show (docs/skeleton-format.md). pose() turns an
// animation time into the world transform of every bone and the attachment
// and colour of every slot, which SkeletonAnimation draws.
//
// Faults never stop the game: unknown bones, slots or keys are reported and
// skipped; an attachment whose region the atlas lacks shows the whole page.
// Depends on: engine/core/Types, engine/render/DrawList (texture ids), nlohmann-json (source only).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>
#include "engine/core/Types.h"
#include "engine/render/DrawList.h"

namespace eng {

struct SkeletonBone {
    std::string name;
    int parent = -1;                                           // index of an earlier bone, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // rotation: degrees, counter-clockwise
};

struct SkeletonSlot {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose ("" = nothing)
    Color4B color;
    bool additive = false;
};

struct SkeletonAttachment {
    float x = 0, y = 0, width = 0, height = 0, rotation = 0;  // centre and size in bone space
    TextureId texture = kWhiteTexture;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

struct SkeletonKey {
    enum class Curve { LINEAR, EASE, STEPPED };  // towards the next key
    float time = 0;
    Curve curve = Curve::LINEAR;
    float a = 0, b = 0;  // rotate: a (degrees, counter-clockwise); translate / scale: a = x, b = y
    Color4B color;
    std::string name;  // attachment timelines
};

struct SkeletonTimeline {
    enum class Type { ROTATE, TRANSLATE, SCALE, COLOR, ATTACHMENT };
    Type type = Type::ROTATE;
    int target = 0;                 // bone index, or slot index for COLOR and ATTACHMENT
    std::vector<SkeletonKey> keys;  // sorted by time
};

struct SkeletonPose {
    std::vector<AffineTransform> bones;                  // skeleton space
    std::vector<const SkeletonAttachment*> attachments;  // per slot, null = nothing shown
    std::vector<Color4B> colors;                         // per slot
};

class SkeletonRig {
public:
    // From the parsed json (bones, slots, skins, animations) and the atlas text ("" when missing).
    // `report` receives one message per fault.
    static SkeletonRig build(const nlohmann::json& root, std::string_view atlasText,
                             const std::string& atlasPath,
                             const std::function<void(const std::string&)>& report);

    bool empty() const { return _slots.empty(); }
    const std::vector<SkeletonBone>& bones() const { return _bones; }
    const std::vector<SkeletonSlot>& slots() const { return _slots; }

    // The pose of `animation` at `time` seconds (empty name: the setup pose), shown in `skin`.
    // `pose` keeps its buffers from call to call.
    void pose(std::string_view skin, std::string_view animation, float time, SkeletonPose& pose) const;

    const SkeletonAttachment* findAttachment(std::string_view skin, int slot, std::string_view name) const;

    // Atlas text: "page <file>", "size <w>,<h>", "region <name> <x>,<y>,<w>,<h>" lines (pixels, y down; "#"
    // comments).
    struct Region {
        float x = 0, y = 0, width = 0, height = 0;
    };
    void readAtlas(std::string_view text, const std::string& atlasPath);

private:
    int boneIndex(std::string_view name) const;
    int slotIndex(std::string_view name) const;

    std::vector<SkeletonBone> _bones;
    std::vector<SkeletonSlot> _slots;
    // skin -> slot -> attachment name -> attachment
    std::map<std::string, std::vector<std::map<std::string, SkeletonAttachment, std::less<>>>, std::less<>>
        _skins;
    std::map<std::string, std::vector<SkeletonTimeline>, std::less<>> _animations;
    TextureId _page = kWhiteTexture;
    float _pageWidth = 0, _pageHeight = 0;
    std::map<std::string, Region, std::less<>> _regions;
};

}  // namespace eng
