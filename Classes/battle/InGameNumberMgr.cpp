// InGameNumberMgr: the fixed pool of floating numbers and their timed show.
// Depends on: eng::TextBMFont, eng::randomFloat, eng::easing.
#include "battle/InGameNumberMgr.h"

#include <cstdio>
#include <memory>

#include "engine/core/ActionEase.h"
#include "engine/core/Node.h"
#include "engine/services/Random.h"
#include "engine/ui/TextBMFont.h"

namespace {

// Pops up battle numbers from a fixed array of slots, each with its own clock. CreateInGameNumber
// prepares the slots and sets poolCount, SetInGameNumber claims one and draws its phase lengths,
// and StepTimers derives the scale from the elapsed time until Hide frees the slot. The scale is
// worked out on the slot first and then handed to the label, so slots without labels run the same
// course.
InGameNumberMgr* g_instance = nullptr;

// The position here is the NUMBER_TYPE value: SetInGameNumber shows labels[type], which was made
// from the font of the same index.
constexpr const char* kFonts[3] = {
    "res/GameRes/gfont/font.fnt",
    "res/GameRes/gfont/font_cri.fnt",
    "res/GameRes/gfont/font_heal.fnt",
};

}  // namespace

InGameNumberMgr& InGameNumberMgr::getInstance() {
    if (!g_instance) g_instance = new InGameNumberMgr();
    return *g_instance;
}

void InGameNumberMgr::releaseInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void InGameNumberMgr::InGameInitInGameNumberMgr() {
    pool.fill(InGameNumber{});
    poolCount = 0;
}

void InGameNumberMgr::CreateInGameNumber(eng::Node* layer) {
    for (InGameNumber& number : pool) {
        number = InGameNumber{};
        if (!layer) continue;
        // A slot may show any kind later, so it gets one label per font and no font has to be
        // changed when a number appears.
        for (int kind = 0; kind < 3; ++kind) {
            auto label = eng::TextBMFont::create("0", kFonts[kind]);
            label->setLocalZOrder(3000);
            label->setVisible(false);
            number.labels[static_cast<std::size_t>(kind)] = label.get();
            layer->addChild(std::move(label));
        }
    }
    poolCount = kPoolSize;
}

bool InGameNumberMgr::SetInGameNumber(int value, eng::Vec2 position, NUMBER_TYPE type) {
    // Keeps type usable as an index into labels; a rejected type takes no slot.
    if (type < NUMBER_DAMAGE || type > NUMBER_HEAL) return false;
    for (int n = 0; n < poolCount; ++n) {
        InGameNumber& number = pool[static_cast<std::size_t>(n)];
        if (number.busy) continue;
        number.busy = true;
        number.type = type;
        number.value = value;
        number.targetScale = type == NUMBER_CRITICAL ? 2.0f : 1.5f;
        // The random offset spreads numbers that start at the same point: from (100, 200) they
        // land at x 80 to 120 and y 220 to 270.
        number.position.y = position.y + eng::randomFloat(20.0f, 70.0f);
        number.position.x = position.x + eng::randomFloat(-20.0f, 20.0f);
        number.scale = 0.0f;
        // With the ranges drawn here a number lasts between 0.62 and 1.08 seconds in total.
        number.grow = eng::randomFloat(0.2f, 0.4f);
        number.shrink = eng::randomFloat(0.12f, 0.18f);
        number.hold = eng::randomFloat(0.3f, 0.5f);
        number.elapsed = 0.0f;
        if (eng::TextBMFont* label = number.labels[static_cast<std::size_t>(type)]) {
            // Large enough for the longest int, -2147483648, which takes 11 characters and the
            // terminator.
            char text[16];
            std::snprintf(text, sizeof text, "%d", value);
            label->setString(text);
            label->setScale(0.0f);
            label->setPosition(number.position);
            label->setVisible(true);
        }
        return true;
    }
    return false;
}

void InGameNumberMgr::Hide(InGameNumber& number) {
    number.busy = false;
    number.scale = 0.0f;
    // Hides all three labels, so it need not know which kind was shown.
    for (eng::TextBMFont* label : number.labels) {
        if (label) label->setVisible(false);
    }
}

void InGameNumberMgr::SetAllHideNumber() {
    for (InGameNumber& number : pool) {
        if (number.busy) Hide(number);
    }
}

void InGameNumberMgr::StepTimers(float dt) {
    for (int n = 0; n < poolCount; ++n) {
        InGameNumber& number = pool[static_cast<std::size_t>(n)];
        if (!number.busy) continue;
        number.elapsed += dt;
        const float t = number.elapsed;
        // With grow 0.3, hold 0.4 and shrink 0.15 the number grows until 0.3 s, stands at full
        // size until 0.7 s and is freed at about 0.85 s.
        if (t < number.grow) {
            number.scale = number.targetScale * eng::easing::elasticOut(t / number.grow);
        } else if (t < number.grow + number.hold) {
            number.scale = number.targetScale;
        } else if (t < number.grow + number.hold + number.shrink - 1e-6f) {
            // The share of the shrink phase that has passed: with the lengths above, t = 0.775
            // gives 0.075 / 0.15 = 0.5.
            const float p = (t - number.grow - number.hold) / number.shrink;
            number.scale = number.targetScale * (1.0f - eng::easing::exponentialIn(p));
        } else {
            Hide(number);
            continue;
        }
        if (eng::TextBMFont* label = number.labels[static_cast<std::size_t>(number.type)])
            label->setScale(number.scale);
    }
}

int InGameNumberMgr::GetBusyCount() const {
    int count = 0;
    for (const InGameNumber& number : pool) count += number.busy ? 1 : 0;
    return count;
}
