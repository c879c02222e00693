// EventPopUp: pages, portraits, the naming stop and the end of a story.
// Depends on: see the header.
#include "world/EventPopUp.h"

#include <algorithm>

#include "app/UiSound.h"
#include "data/EventClass.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWrap.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"
#include "world/EventStory.h"
#include "world/WorldScene.h"

namespace {

constexpr const char* kEventPictures = "res/GameRes/en/1event/";
constexpr int kPlayerSpeaker = 10;
constexpr int kAfterHideTag = 0x1041;
constexpr float kPairDrop = 100.0f;

PopUpBase::Style NoPressStyle() {
    PopUpBase::Style style;
    style.pressScale = 1.0f;
    style.clickSound = false;
    return style;
}

int Speaker(const EVENT_ST& event, int page) {
    return std::clamp(event.PageUnitNumber[static_cast<std::size_t>(std::clamp(page, 0, kEventPageCount - 1))], 0,
                      EventPopUp::kPortraitCount - 1);
}

}  // namespace

EventPopUp::EventPopUp() : PopUpBase("Panel_event", NoPressStyle()) {}

bool EventPopUp::ResourceInit(eng::Node* root, WorldScene* worldMap) {
    owner = worldMap;
    return PopUpBase::ResourceInit(root);
}

void EventPopUp::BindWidgets() {
    BindButton("Button_event", [this](eng::Node*, eng::TouchEventType phase) {
        if (phase == eng::TouchEventType::BEGAN && IsOpen()) SetNextPage();
    });
    for (int i = 0; i < kPortraitCount; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        portraits[at] = FindAs<eng::Sprite>("char" + std::to_string(i + 1));
        bubbles[at] = Find("txtbg" + std::to_string(i + 1));
        bubbleTexts[at] = BindLabel("txtbg" + std::to_string(i + 1) + "/Text_content");
        if (portraits[at]) portraitRest[at] = portraits[at]->getPosition();
        if (bubbles[at]) bubbleRest[at] = bubbles[at]->getPosition();
    }
}

std::string EventPopUp::GetPortraitPicture(int speaker, int userNumber) {
    if (speaker == kPlayerSpeaker) return std::string(kEventPictures) + "user" + std::to_string(userNumber) + ".png";
    return std::string(kEventPictures) + "char" + std::to_string(speaker) + ".png";
}

bool EventPopUp::CheckEvent(bool afterBattle) {
    if (!EventStory::IsDue(afterBattle, SingletonClass::getInstance().mainMissionType)) return false;
    openBriefingAfter = !afterBattle;
    SetOpenPopUp();
    return true;
}

void EventPopUp::SetOpenPopUp() {
    const SingletonClass& game = SingletonClass::getInstance();
    closing = false;
    toTownAfter = false;
    event = EventClass::getInstance().GetNowEvent(game.nowStage, game.mainMissionType);
    if (!event || event->PageCount <= 0) {
        eng::logMessage("EventPopUp: no story for stage " + std::to_string(game.nowStage) + " phase " +
                        std::to_string(game.mainMissionType) + "; skipped as if told");
        event = nullptr;
        pageCount = 0;
        SetStoryEnd();
        return;
    }
    if (!IsBound()) return;
    PlayOpenAnimation();
    page = 0;
    pageCount = event->PageCount;
    const int user = PlayerData::getInstance().eventUserNumber;
    for (int i = 0; i < kPortraitCount; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        if (portraits[at]) {
            portraits[at]->stopAllActions();
            portraits[at]->setPosition(portraitRest[at]);
            portraits[at]->setScale(1.0f);
            portraits[at]->setVisible(true);
        }
        if (bubbles[at]) {
            bubbles[at]->stopAllActions();
            bubbles[at]->setPosition(bubbleRest[at]);
            bubbles[at]->setVisible(false);
            bubbles[at]->setOpacity(255);
        }
    }
    if (portraits[0]) portraits[0]->setTexture(GetPortraitPicture(kPlayerSpeaker, user));
    if (portraits[1]) portraits[1]->setTexture(GetPortraitPicture(event->Unit1Number, user));
    if (event->UnitNum == 3) {
        if (portraits[2]) portraits[2]->setTexture(GetPortraitPicture(event->Unit2Number, user));
    } else {
        if (portraits[2]) portraits[2]->setVisible(false);
        if (event->UnitNum == 2) {
            if (portraits[1]) portraits[1]->setPositionY(portraitRest[0].y);
            for (int i = 0; i < 2; ++i) {
                const std::size_t at = static_cast<std::size_t>(i);
                if (bubbles[at]) bubbles[at]->setPosition(bubbleRest[at].x, bubbleRest[at].y - kPairDrop);
            }
        }
    }
    ShowPage(false);
}

void EventPopUp::ShowPage(bool animate) {
    if (!event) return;
    const std::size_t s = static_cast<std::size_t>(Speaker(*event, page));
    if (animate) {
        for (int i = 0; i < kPortraitCount; ++i) {
            const std::size_t at = static_cast<std::size_t>(i);
            if (bubbles[at]) {
                bubbles[at]->stopAllActions();
                bubbles[at]->setVisible(false);
                bubbles[at]->setOpacity(255);
            }
            if (portraits[at]) {
                portraits[at]->stopAllActions();
                portraits[at]->setScale(1.0f);
            }
        }
        if (portraits[s]) {
            portraits[s]->setScale(0.5f);
            portraits[s]->runAction(eng::EaseElasticOut::create(eng::ScaleTo::create(1.0f, 1.3f)));
        }
        if (bubbles[s]) {
            bubbles[s]->setOpacity(0);
            bubbles[s]->runAction(eng::FadeIn::create(0.4f));
        }
    }
    if (bubbles[s]) bubbles[s]->setVisible(true);
    if (bubbleTexts[s]) {
        const std::string& text = event->contents[static_cast<std::size_t>(std::clamp(page, 0, kEventPageCount - 1))];
        eng::setWrappedString(bubbleTexts[s], EventStory::FillName(text, PlayerData::getInstance().userName));
    }
}

void EventPopUp::SetNextPage() {
    if (!event || closing) return;
    const SingletonClass& game = SingletonClass::getInstance();
    if (game.nowStage == 1 && game.mainMissionType == 0 && page == kNamingPage &&
        PlayerData::getInstance().userName.empty()) {
        if (owner) owner->SetOpenNamePopUp();
        return;
    }
    UiSound::PlayClick();
    ++page;
    if (page < pageCount) {
        ShowPage(true);
        return;
    }
    SetStoryEnd();
}

void EventPopUp::SetStoryEnd() {
    closing = true;
    const int phase = SingletonClass::getInstance().mainMissionType;
    const STORY_END_ST end = EventStory::SetStoryEnd();
    toTownAfter = end.toTown;
    if (phase == 1 && owner) owner->SetMainMissionContent();
    if (end.pointAtCentre && owner) owner->SetTutoriPic(2, nullptr);
    if (GetIsVisible()) {
        SetHidePopUp();
    } else {
        // Nothing was shown (a skipped story): what follows the hiding happens now.
        AfterHidden();
    }
}

void EventPopUp::SetHidePopUp() {
    if (!IsOpen()) return;
    PlayHideAnimation();
    // Runs on the frame the frame's closing animation hides the panel.
    eng::Layout* panel = GetPanel();
    panel->stopActionByTag(kAfterHideTag);
    auto after = eng::Sequence::create(eng::DelayTime::create(kHideTime), eng::CallFunc::create([this] { AfterHidden(); }));
    after->setTag(kAfterHideTag);
    panel->runAction(std::move(after));
}

void EventPopUp::AfterHidden() {
    if (!owner) return;
    if (openBriefingAfter) {
        EventStory::CreateLoanTeamIfNeeded();
        owner->SetOpenStagePopUp();
    }
    if (toTownAfter) owner->SetMainScene();
}

void EventPopUp::SetPopUpBtn(const std::string& /*name*/) {}
