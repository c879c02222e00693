// InGameEffectMgr: the fixed pool of battle effects, their one-shot timers
// and the following of looping effects.
// Depends on: UnitMgr, BattleUnit (positions), eng::SkeletonAnimation.
#include "battle/InGameEffectMgr.h"

#include <memory>
#include <string_view>

#include "battle/BattleUnit.h"
#include "battle/UnitMgr.h"
#include "engine/core/Node.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "screenkit/ScreenLanguage.h"

namespace {

// Lends out a fixed set of effect slots: a request claims the lowest hidden slot, dresses its node
// from the look table, and hiding the slot frees it again. Each battle calls
// CreateInGameEffectInit and then CreateInGameEffect; until the second has run, the pool counts as
// empty and requests return null. Afterwards two per-frame paths share the slots by their looping
// flag: IngameUpdate moves looping effects with their owner, and StepTimers ages and hides the
// one-shot ones. A slot pointer outlives the effect it was handed out for, so later calls should
// identify an effect by its serial.
InGameEffectMgr* g_instance = nullptr;

struct EffectLook {
    const char* skin;
    const char* animation;
    bool looping;
};

// Rows are read by EFFECT_TYPE value, so their order must match the enum. A row missing at the end
// still compiles but leaves null names, from which no std::string may be built.
constexpr EffectLook kLooks[EFFECT_TYPE_COUNT] = {
    {"eff_boom", "eff_boom", false},
    {"eff_dust", "eff_dust", false},
    {"eff_hit", "eff_hit", false},
    {"eff_down", "eff_down", false},
    {"eff_ready", "eff_ready", true},
    {"eff_shield", "eff_shield", false},
    {"eff_ouch", "eff_ouch", false},
    {"eff_oops", "eff_oops", false},
    {"eff_skill", "eff_mighty", false},
    {"eff_justatk", "eff_justatk_ready", false},
    {"eff_justatk", "eff_justatk", false},
    {"eff_fired", "eff_frame8", true},
    {"eff_iced", "eff_iced", true},
    {"eff_poisoned", "eff_poisoned", true},
    {"eff_stuned", "eff_frame8", true},
    {"eff_blind", "eff_blind", true},
    {"eff_injured", "eff_injured", true},
    {"eff_heal", "eff_heal", false},
    {"eff_firedrelease", "eff_frame8", false},
    {"eff_icedrelease", "eff_icedrelease", false},
    {"eff_upatk", "eff_upatk", true},
    {"eff_updef", "eff_updef", true},
    {"eff_updefrange", "eff_updef", true},
    {"eff_counter", "eff_frame8", true},
    {"eff_upspd", "eff_upspd", true},
    {"eff_time", "eff_timefast", false},
    {"eff_time", "eff_timeslow", false},
};

// The effects that say a word have a skin per language (ScreenLanguage::SkinFor).
bool SaysAWord(std::string_view skin) {
    return skin == "eff_down" || skin == "eff_ouch" || skin == "eff_oops" || skin == "eff_skill" ||
           skin == "eff_justatk";
}

// Names kept as strings once per language, so showing an effect copies into
// buffers the node already holds instead of building new text.
const std::string& SkinName(EFFECT_TYPE type) {
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid. A word skin such as "eff_down" becomes "eff_downjp" or "eff_downen"; a skin without
    // words is the same in all three lists.
    static const auto names = [] {
        std::array<std::array<std::string, EFFECT_TYPE_COUNT>, 3> out;  // Korean, Japanese, other
        for (int i = 0; i < EFFECT_TYPE_COUNT; ++i) {
            const std::string base = kLooks[i].skin;
            const auto at = static_cast<std::size_t>(i);
            out[0][at] = base;
            out[1][at] = SaysAWord(base) ? base + "jp" : base;
            out[2][at] = SaysAWord(base) ? base + "en" : base;
        }
        return out;
    }();
    // The language is asked for on every call, so a change of language shows from the next effect
    // on.
    const std::size_t language = ScreenLanguage::IsKorean() ? 0 : ScreenLanguage::IsJapanese() ? 1 : 2;
    return names[language][static_cast<std::size_t>(type)];
}

// Animations carry no language suffix; only the skin differs by language. The type must be in
// range, because the index is not checked here.
const std::string& AnimationName(EFFECT_TYPE type) {
    static const auto names = [] {
        std::array<std::string, EFFECT_TYPE_COUNT> out;
        for (int i = 0; i < EFFECT_TYPE_COUNT; ++i) out[static_cast<std::size_t>(i)] = kLooks[i].animation;
        return out;
    }();
    return names[static_cast<std::size_t>(type)];
}

const std::string& NoneName() {
    static const std::string name = "eff_none";
    return name;
}

// EFFECT_TYPE_COUNT itself is rejected too, being one past the last row of the table.
bool ValidType(EFFECT_TYPE type) {
    return type >= 0 && type < EFFECT_TYPE_COUNT;
}

}  // namespace

InGameEffectMgr& InGameEffectMgr::getInstance() {
    // Made on first use. After releaseInstance the next call builds a new manager with an empty
    // pool, so references and slot pointers from before must be dropped.
    if (!g_instance) g_instance = new InGameEffectMgr();
    return *g_instance;
}

void InGameEffectMgr::releaseInstance() {
    delete g_instance;
    g_instance = nullptr;
}

const char* InGameEffectMgr::SkinOf(EFFECT_TYPE type) {
    return ValidType(type) ? kLooks[type].skin : "";
}
const char* InGameEffectMgr::AnimationOf(EFFECT_TYPE type) {
    return ValidType(type) ? kLooks[type].animation : "";
}
bool InGameEffectMgr::IsLooping(EFFECT_TYPE type) {
    return ValidType(type) && kLooks[type].looping;
}

void InGameEffectMgr::CreateInGameEffectInit(eng::Node* scene_) {
    scene = scene_;
    // Overwrites the node pointers without touching the nodes, which may already be gone. With
    // poolCount at 0 every loop over the pool does nothing, and with tagCount at 0 the next tags
    // start from kFirstTag again.
    pool.fill(InGameEffect{});
    poolCount = 0;
    tagCount = 0;
}

void InGameEffectMgr::CreateInGameEffect(eng::Node* layer) {
    for (int n = 0; n < kPoolSize; ++n) {
        InGameEffect& effect = pool[static_cast<std::size_t>(n)];
        effect = InGameEffect{};
        if (layer) {
            auto node = eng::SkeletonAnimation::createWithJsonFile(
                "res/GameRes/spine/eff/eff_ingame.json", "res/GameRes/spine/eff/eff_ingame.atlas", 1.0f);
            node->setTag(kFirstTag + tagCount);
            // Every skin and animation name once, so the node's name buffers
            // already hold the longest: showing an effect later copies into
            // them without allocating.
            for (int type = 0; type < EFFECT_TYPE_COUNT; ++type) {
                node->setSkin(SkinName(static_cast<EFFECT_TYPE>(type)));
                node->setAnimation(0, AnimationName(static_cast<EFFECT_TYPE>(type)), false);
            }
            // The plain pointer has to be taken before the move on the next line, after which the
            // local owner is empty.
            effect.node = node.get();
            layer->addChild(std::move(node));
            // The warm-up loop leaves the node on the last type's look; this puts it into the same
            // hidden state as a slot that has been used and freed.
            Unvisible(effect);
        }
        ++tagCount;
    }
    // Set only once every slot is filled, which opens the pool to SetEffect and the per-frame
    // loops.
    poolCount = kPoolSize;
}

InGameEffect* InGameEffectMgr::SetEffect(EFFECT_TYPE type, eng::Vec2 position, EF_DRAW_TYPE drawType,
                                         int unitIndex) {
    if (!ValidType(type)) return nullptr;
    for (int n = 0; n < poolCount; ++n) {
        InGameEffect& effect = pool[static_cast<std::size_t>(n)];
        if (effect.visible) continue;
        effect.type = type;
        effect.drawType = drawType;
        effect.unitIndex = unitIndex;
        effect.looping = IsLooping(type);
        effect.timer = 0.0f;
        effect.position = position;
        // Counted up before it is stored, so the first effect gets 1 and a slot that has never
        // been used keeps 0. A request refused because the pool is full uses up no number.
        effect.serial = ++serialCount;
        Show(effect);
        return &effect;
    }
    return nullptr;
}

void InGameEffectMgr::Show(InGameEffect& effect) {
    // Marked as shown before the node check, so a pool without nodes follows the same rules of
    // claiming and expiry.
    effect.visible = true;
    if (!effect.node) return;
    eng::SkeletonAnimation& node = *effect.node;
    node.setSkin(SkinName(effect.type));
    node.setAnimation(0, AnimationName(effect.type), effect.looping);
    node.setLocalZOrder(effect.drawType == EF_DRAW_BACK ? -1000 : 1000);
    // A slot keeps whatever its last user did to the node through the returned pointer, so
    // rotation, opacity and scale are set back on every showing.
    node.setRotation(0.0f);
    node.setOpacity(255);
    node.setScale(1.0f);
    node.setPosition(effect.position);
    node.setVisible(true);
}

void InGameEffectMgr::Unvisible(InGameEffect& effect) {
    // Type, owner and serial keep their old values in a free slot, which is why each search below
    // tests visible first.
    effect.visible = false;
    effect.timer = 0.0f;
    if (!effect.node) return;
    // The track is replayed with "eff_none" rather than cleared, so the next
    // showing reuses its entry.
    effect.node->setSkin(NoneName());
    effect.node->setAnimation(0, NoneName(), false);
    effect.node->setVisible(false);
}

// Only one effect goes per call, the one in the lowest slot, which need not be the oldest. A type
// started twice for a unit needs two calls.
void InGameEffectMgr::UnEffect(EFFECT_TYPE type, int unitIndex) {
    for (int n = 0; n < poolCount; ++n) {
        InGameEffect& effect = pool[static_cast<std::size_t>(n)];
        if (effect.visible && effect.type == type && effect.unitIndex == unitIndex) {
            Unvisible(effect);
            return;
        }
    }
}

void InGameEffectMgr::UnvisibleSerial(unsigned serial) {
    for (int n = 0; n < poolCount; ++n) {
        InGameEffect& effect = pool[static_cast<std::size_t>(n)];
        // If effect 7 has expired and its slot now shows effect 8, a late call for 7 finds no
        // match and leaves 8 alone.
        if (effect.visible && effect.serial == serial) {
            Unvisible(effect);
            return;
        }
    }
}

void InGameEffectMgr::UnAllEffect(int unitIndex) {
    for (int n = 0; n < poolCount; ++n) {
        InGameEffect& effect = pool[static_cast<std::size_t>(n)];
        // An index of -1 matches the effects that were started without an owner.
        if (effect.visible && effect.unitIndex == unitIndex) Unvisible(effect);
    }
}

void InGameEffectMgr::IngameUpdate(float) {
    UnitMgr& units = UnitMgr::getInstance();
    for (int n = 0; n < poolCount; ++n) {
        InGameEffect& effect = pool[static_cast<std::size_t>(n)];
        if (!effect.visible || !effect.looping || effect.unitIndex < 0) continue;
        const BattleUnit* owner = units.GetUnitFind(effect.unitIndex);
        // An effect whose owner index is no longer found stays shown at its last position until
        // someone hides it.
        if (!owner) continue;
        effect.position = owner->fieldPos;
        if (effect.node) effect.node->setPosition(effect.position);
    }
}

void InGameEffectMgr::StepTimers(float dt) {
    for (int n = 0; n < poolCount; ++n) {
        InGameEffect& effect = pool[static_cast<std::size_t>(n)];
        if (!effect.visible || effect.looping) continue;
        effect.timer += dt;
        // Summed frame times can land a hair under the full second. The tolerance ends an effect
        // at 0.9999995 now instead of one frame later.
        if (effect.timer >= kOneShotTime - 1e-6f) Unvisible(effect);
    }
}

int InGameEffectMgr::GetVisibleCount() const {
    int count = 0;
    for (int n = 0; n < poolCount; ++n) count += pool[static_cast<std::size_t>(n)].visible ? 1 : 0;
    return count;
}
