// TownFixture: the real game headless (GameFlowFixture) brought straight into
// the town with a chosen profile: the intro has loaded the content and a
// fresh save, then the test sets stage, currencies and roster and the town
// is entered through the hub's own factory. Helpers reach the town's nodes
// by path and step past the curtain and the dialogs' animations.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/WarningPopUp.h"
#include "dialogs/YesNoPopUp.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screenkit/SceneRegistry.h"
#include "tests/e2e/GameFlowFixture.h"
#include "town/HelloWorld.h"
#include "town/InfoPopUp.h"
#include "town/TownUnitView.h"
#include "units/UnitClass.h"

class TownFixture : public GameFlowFixture {
protected:
    static constexpr float kCurtainTime = 1.2f;  // "close" runs 1.0 s, then the panel hides

    // Launches, lets `setup` shape the profile, then enters the town and
    // steps until its curtain has opened.
    void EnterTown(const std::function<void()>& setup = {}) {
        Launch();
        if (setup) setup();
        eng::Director::getInstance()->replaceScene(SceneRegistry::Create(SceneRegistry::SCENE_TOWN));
        ASSERT_TRUE(StepUntilScene("HelloWorld"));
        StepSeconds(kCurtainTime);
        ASSERT_EQ(Town()->GetCurtainState(), 0) << "the curtain has opened";
    }

    HelloWorld* Town() const { return dynamic_cast<HelloWorld*>(driver.getScene()); }

    static std::string Path(const std::string& inLayout) { return "MainScene/" + inLayout; }
    eng::Node* Node(const std::string& inLayout) const { return driver.find(Path(inLayout)); }
    bool Visible(const std::string& inLayout) const {
        eng::Node* node = Node(inLayout);
        return node && node->isVisible();
    }
    std::string TextOf(const std::string& inLayout) const {
        auto* label = dynamic_cast<eng::Text*>(Node(inLayout));
        return label ? label->getString() : "<no label " + inLayout + ">";
    }
    bool TapIn(const std::string& inLayout) { return Tap(Path(inLayout)); }

    // Owned units for the roster (no side effects beyond the roster).
    static UnitClass* AddUnit(int kind, int level = 0, int passive1 = -1, int passive2 = -1) {
        return MyUnitMgr::getInstance().AddMyUnit(kind, level, passive1, passive2, 0, 0, 0, 2, 1.0f, 1.0f,
                                                  1.0f, 1.0f, 1.0f);
    }

    // Puts a unit's figure alone on top at a free spot and taps it.
    bool TapFigure(UnitClass* unit) {
        if (!unit || !unit->townButton) return false;
        unit->townButton->stopAllActions();
        unit->townButton->setPosition({320.0f, 700.0f});
        unit->townButton->setLocalZOrder(5000);
        return TapIn("Panel_1/" + TownUnitView::FigureName(*unit));
    }

    // Lets the opening (1.0 s) or closing (0.3 s) animation of a dialog finish.
    void StepPastAnimation() { StepSeconds(1.1f); }

    static int Gold() { return PlayerData::getInstance().gold; }
    static int Cash() { return PlayerData::getInstance().cash; }
    static SingletonClass& Game() { return SingletonClass::getInstance(); }

    // Log lines written since the case began.
    std::vector<std::string> logLines;
    void CaptureLog() {
        eng::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    bool Logged(const std::string& line) const {
        for (const std::string& logged : logLines) {
            if (logged == line) return true;
        }
        return false;
    }

    void TearDown() override {
        eng::setLogSink({});
        GameFlowFixture::TearDown();
    }
};
