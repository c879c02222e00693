// EventPopUp: pages, portraits, the naming stop and the end of a story.
// Depends on: see the header.
#include "world/EventPopUp.h"

#include <algorithm>

#include "data/EventClass.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWrap.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"
#include "progress/StoryPhase.h"
#include "screenkit/UiSound.h"
#include "world/EventStory.h"

namespace {

// Prefix of the portrait pictures; GetPortraitPicture adds the file name and ".png" to it.
constexpr const char* kEventPictures = "res/GameRes/en/1event/";
// Speaker number that stands for the player: it selects the "user" picture instead of a "char"
// one.
constexpr int kPlayerSpeaker = 10;
// The action tags let a repeated opening or hiding stop its own earlier action by tag without
// touching the other actions on the same node.
constexpr int kAfterHideTag = 0x1041;
constexpr int kTapToContinueLine = 28;  // message: "Tap to continue"
constexpr int kBlinkTag = 0x1042;
constexpr int kDimTag = 0x1043;
constexpr float kSpeakerScale = 1.2f;              // the one speaking stands out this much
constexpr float kPortraitBase = 130.0f;            // the speakers stand on this line (panel space)
constexpr float kSideGap = 6.0f;                   // least room between a portrait and the screen's side
constexpr float kMostOverlap = 0.82f;              // neighbours stand at least this much of a portrait apart
constexpr float kBubbleGap = 16.0f;                // between the tallest speaker and the bubble
constexpr eng::Color3B kListening{150, 150, 160};  // the others, while one speaks

// The page button acts on touch-down, so the press scaling and the frame's click are switched off;
// SetNextPage plays the click itself once it knows the page will move.
PopUpBase::Style NoPressStyle() {
    PopUpBase::Style style;
    style.pressScale = 1.0f;
    style.clickSound = false;
    return style;
}

// Gives the portrait slot that speaks on a page, not a picture number. Both the page and the
// stored value are clamped, so a catalog value of 5 yields slot 2 and -1 yields slot 0, and the
// result can index the portrait and bubble arrays directly.
int Speaker(const EVENT_ST& event, int page) {
    return std::clamp(
        event.PageUnitNumber[static_cast<std::size_t>(std::clamp(page, 0, kEventPageCount - 1))], 0,
        EventPopUp::kPortraitCount - 1);
}

}  // namespace

EventPopUp::EventPopUp() : WorldPopUp("Panel_event", NoPressStyle()) {}

void EventPopUp::BindWidgets() {
    // BEGAN makes the page turn on contact; the IsOpen test drops touches that arrive when the
    // panel is not open.
    BindButton("Button_event", [this](eng::Node*, eng::TouchEventType phase) {
        if (phase == eng::TouchEventType::BEGAN && IsOpen()) SetNextPage();
    });
    // Widget names count from 1 and the arrays from 0: slot 0 is "char1" with "txtbg1". A widget
    // that is not found stays null, which is why the later loops test each pointer.
    for (int i = 0; i < kPortraitCount; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        portraits[at] = FindAs<eng::Sprite>("char" + std::to_string(i + 1));
        bubbles[at] = Find("txtbg" + std::to_string(i + 1));
        bubbleTexts[at] = BindLabel("txtbg" + std::to_string(i + 1) + "/Text_content");
        // The layout's own positions serve as the rest places until LayOutSpeakers replaces them
        // for the speakers of a story.
        if (portraits[at]) portraitRest[at] = portraits[at]->getPosition();
        if (bubbles[at]) bubbleRest[at] = bubbles[at]->getPosition();
    }
    nextText = BindText("Text_next", TextTable::Message, kTapToContinueLine);
    eng::Node* panel = GetPanel();
    // The dim is looked up through the panel's parent because it is a sibling: as a child it would
    // scale with the panel's opening animation.
    dim = panel && panel->getParent() ? panel->getParent()->getChildByName("Panel_event_dim") : nullptr;
}

// Fills portraitScale, portraitRest and bubbleRest for a story of this many speakers. Apart from
// the bubbles' scale it moves nothing; SetOpenPopUp applies the results afterwards, so it has to
// run before the portraits are placed.
void EventPopUp::LayOutSpeakers(int speakers) {
    eng::Node* panel = GetPanel();
    if (!panel) return;
    // the part of the panel the screen shows (the panel is the design width, the screen may not be)
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    // SetOpenPopUp starts the opening animation before it calls this, so the current scale is
    // saved, set to 1 for the two conversions and then put back for the animation to go on.
    const float growing = panel->getScale();  // measured at rest: the opening starts from scale 0
    panel->setScale(1.0f);
    const float left = panel->convertToNodeSpace({0.0f, 0.0f}).x;
    const float right = panel->convertToNodeSpace({visible.width, 0.0f}).x;
    panel->setScale(growing);
    const float middle = (left + right) * 0.5f;
    float tallest = 0.0f;
    // evenly along the bottom, the player first, neighbours overlapping by
    // no more than their pictures' clear sides, and the enlarged speaker on
    // the screen: smaller portraits when the screen is too narrow for that
    const float room = right - left - 2.0f * kSideGap;
    for (int i = 0; i < kPortraitCount; ++i) {
        eng::Sprite* portrait = portraits[static_cast<std::size_t>(i)];
        if (!portrait || i >= speakers) continue;
        const eng::Size size = portrait->getContentSize();
        // Widths needed side by side: one enlarged speaker plus 0.82 of a portrait for each
        // further one. Three speakers need 1.2 + 2 * 0.82 = 2.84 widths, so pictures 300 wide in a
        // room of 700 shrink to 700 / 852, about 0.82.
        const float spread = kSpeakerScale + kMostOverlap * static_cast<float>(speakers - 1);
        portraitScale = size.width > 0.0f ? std::min(1.0f, room / (size.width * spread)) : 1.0f;
        const float wide = size.width * portraitScale;
        // Farthest a portrait's centre may lie from the middle while its enlarged form stays
        // inside the room. In the example above the width becomes about 246 and the reach about
        // 202.
        const float reach = std::max(0.0f, room * 0.5f - wide * kSpeakerScale * 0.5f);
        // The outer portraits stand up to twice the reach apart, shared among the gaps, but
        // neighbours are never more than 1.05 widths apart, so a wide screen keeps the group
        // together. A single speaker takes step 0, which also avoids dividing by zero.
        const float step =
            speakers > 1 ? std::min(reach * 2.0f / static_cast<float>(speakers - 1), wide * 1.05f) : 0.0f;
        // Offsets are symmetric about the middle: -1, 0 and +1 steps for three speakers, -0.5 and
        // +0.5 for two.
        const float x = middle + (static_cast<float>(i) - static_cast<float>(speakers - 1) * 0.5f) * step;
        portraitRest[static_cast<std::size_t>(i)] = {x, kPortraitBase};
        // Measured at the enlarged size, so the bubble clears whichever portrait is speaking and
        // need not move from page to page.
        tallest = std::max(tallest, size.height * portraitScale * kSpeakerScale);
    }
    // one bubble place above them all, narrowed to the screen when it is narrower
    for (int i = 0; i < kPortraitCount; ++i) {
        eng::Node* bubble = bubbles[static_cast<std::size_t>(i)];
        if (!bubble) continue;
        const eng::Size size = bubble->getContentSize();
        // The bubble is only ever shrunk, never stretched; a width of zero keeps scale 1 instead
        // of dividing by it.
        const float fit =
            size.width > 0.0f ? std::min(1.0f, (right - left - 2.0f * kSideGap) / size.width) : 1.0f;
        bubble->setScale(fit);
        bubbleRest[static_cast<std::size_t>(i)] = {
            middle, kPortraitBase + tallest + kBubbleGap + size.height * fit * 0.5f};
    }
}

void EventPopUp::ShowDim(bool shown) {
    if (!dim) return;
    // Both fades share one tag and stop each other. Without this, reopening during a fade-out
    // would let the old sequence hide the dim behind the new story.
    dim->stopActionByTag(kDimTag);
    if (shown) {
        // the whole screen, whatever its shape, and not growing with the story
        const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
        dim->setContentSize(visible);
        if (eng::Node* parent = dim->getParent()) dim->setPosition(parent->convertToNodeSpace({0.0f, 0.0f}));
        dim->setVisible(true);
        dim->setOpacity(0);
        auto in = eng::FadeIn::create(0.2f);
        in->setTag(kDimTag);
        dim->runAction(std::move(in));
        return;
    }
    // Fades over kHideTime, the same span SetHidePopUp waits before AfterHidden, and only then
    // turns the node invisible.
    auto out =
        eng::Sequence::create(eng::FadeOut::create(kHideTime),
                              eng::CallFuncN::create([](eng::Node* node) { node->setVisible(false); }));
    out->setTag(kDimTag);
    dim->runAction(std::move(out));
}

// Speaker 10 with user number 3 gives "user3.png"; speaker 4 gives "char4.png" and ignores the
// user number.
std::string EventPopUp::GetPortraitPicture(int speaker, int userNumber) {
    if (speaker == kPlayerSpeaker)
        return std::string(kEventPictures) + "user" + std::to_string(userNumber) + ".png";
    return std::string(kEventPictures) + "char" + std::to_string(speaker) + ".png";
}

bool EventPopUp::CheckEvent(bool afterBattle) {
    if (!EventStory::IsDue(afterBattle, SingletonClass::getInstance().mainMissionType)) return false;
    // Must be set before SetOpenPopUp: a missing story runs through to AfterHidden inside that
    // call, and AfterHidden reads this flag.
    openBriefingAfter = !afterBattle;
    SetOpenPopUp();
    return true;
}

void EventPopUp::SetOpenPopUp() {
    const SingletonClass& game = SingletonClass::getInstance();
    // The same object plays story after story, so the flags left by the previous ending are
    // cleared first; a stale closing flag would make SetNextPage ignore every touch.
    closing = false;
    toTownAfter = false;
    event = EventClass::getInstance().GetNowEvent(game.nowStage, game.mainMissionType);
    if (!event || event->PageCount <= 0) {
        eng::logMessage("EventPopUp: no story for stage " + std::to_string(game.nowStage) + " phase " +
                        std::to_string(game.mainMissionType) + "; skipped as if told");
        event = nullptr;
        pageCount = 0;
        // Goes straight to the story's end, before the widget check below, so the chain advances
        // even when no panel is bound.
        SetStoryEnd();
        return;
    }
    if (!IsBound()) return;
    PlayOpenAnimation();
    ShowDim(true);
    if (nextText) {
        // Stops the blink of an earlier opening so that two endless fades never run on the label
        // together. One blink lasts 1.2 seconds.
        nextText->stopActionByTag(kBlinkTag);
        auto blink = eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(0.6f, 90), eng::FadeTo::create(0.6f, 255)));
        blink->setTag(kBlinkTag);
        nextText->runAction(std::move(blink));
    }
    page = 0;
    pageCount = event->PageCount;
    LayOutSpeakers(std::clamp(event->UnitNum, 1, kPortraitCount));
    const int user = PlayerData::getInstance().eventUserNumber;
    for (int i = 0; i < kPortraitCount; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        if (portraits[at]) {
            // Actions are stopped before position and scale are set, otherwise a pop still running
            // from the previous story would overwrite them.
            portraits[at]->stopAllActions();
            portraits[at]->setPosition(portraitRest[at]);
            portraits[at]->setScale(portraitScale);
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
    // The third portrait was made visible with the others in the loop above; a story without a
    // third speaker hides it again here.
    if (event->UnitNum == 3) {
        if (portraits[2]) portraits[2]->setTexture(GetPortraitPicture(event->Unit2Number, user));
    } else if (portraits[2]) {
        portraits[2]->setVisible(false);
    }
    // The first page is shown without its own pop, since the whole panel is already animating
    // open.
    ShowPage(false);
}

// Shows the current page. With animate set, a first pass returns every portrait and bubble to rest
// and starts the speaker's pop; the second pass, run in both cases, sets colour, depth and text.
void EventPopUp::ShowPage(bool animate) {
    if (!event) return;
    const std::size_t s = static_cast<std::size_t>(Speaker(*event, page));
    if (animate) {
        for (int i = 0; i < kPortraitCount; ++i) {
            const std::size_t at = static_cast<std::size_t>(i);
            if (bubbles[at]) {
                // A quick tap can arrive in mid-animation; stopping and resetting here keeps the
                // previous speaker from staying enlarged and its bubble from staying visible.
                bubbles[at]->stopAllActions();
                bubbles[at]->setVisible(false);
                bubbles[at]->setOpacity(255);
            }
            if (portraits[at]) {
                portraits[at]->stopAllActions();
                portraits[at]->setScale(portraitScale);
            }
        }
        if (portraits[s]) {
            portraits[s]->setScale(0.5f * portraitScale);
            portraits[s]->runAction(
                eng::EaseElasticOut::create(eng::ScaleTo::create(1.0f, kSpeakerScale * portraitScale)));
        }
        if (bubbles[s]) {
            // Made transparent before the bubble is turned visible further down, so it does not
            // flash at full opacity ahead of the fade.
            bubbles[s]->setOpacity(0);
            bubbles[s]->runAction(eng::FadeIn::create(0.4f));
        }
    }
    for (int i = 0; i < kPortraitCount; ++i) {
        // the speaker in front and in full colour, the others a step back
        eng::Sprite* portrait = portraits[static_cast<std::size_t>(i)];
        if (!portrait) continue;
        const bool speaking = static_cast<std::size_t>(i) == s;
        portrait->setColor(speaking ? eng::Color3B{255, 255, 255} : kListening);
        portrait->setLocalZOrder(speaking ? 1 : 0);
        // Only for the unanimated page: with animate set, the elastic action owns the scale, and
        // setting it here would cancel the start from half size.
        if (speaking && !animate) portrait->setScale(kSpeakerScale * portraitScale);
    }
    if (bubbles[s]) bubbles[s]->setVisible(true);
    if (bubbleTexts[s]) {
        const std::string& text =
            event->contents[static_cast<std::size_t>(std::clamp(page, 0, kEventPageCount - 1))];
        // The name is filled in before wrapping, so the line breaks take its real length into
        // account.
        eng::setWrappedString(bubbleTexts[s], EventStory::FillName(text, PlayerData::getInstance().userName));
    }
}

void EventPopUp::SetNextPage() {
    // The closing test keeps further taps during the hide animation from ending the story twice,
    // which would move the chain on a second time.
    if (!event || closing) return;
    const SingletonClass& game = SingletonClass::getInstance();
    // Pages count from 0. While the name is empty each touch here opens the name dialog and leaves
    // the page alone; once it is set, the next touch moves on.
    if (game.nowStage == 1 && game.mainMissionType == StoryPhase::kBefore && page == kNamingPage &&
        PlayerData::getInstance().userName.empty()) {
        if (owner) owner->SetOpenNamePopUp();
        return;
    }
    UiSound::PlayClick();
    // With a pageCount of 3, the first two touches show pages 1 and 2 and the third makes page 3,
    // which ends the story.
    ++page;
    if (page < pageCount) {
        ShowPage(true);
        return;
    }
    SetStoryEnd();
}

void EventPopUp::SkipToEnd() {
    if (!event || closing || !IsOpen()) return;
    const SingletonClass& game = SingletonClass::getInstance();
    // Unlike SetNextPage this tests for any page up to the naming one, because a skip from page 2
    // would otherwise jump over the question. After the name is given, another skip goes through
    // to the end.
    if (game.nowStage == 1 && game.mainMissionType == StoryPhase::kBefore && page <= kNamingPage &&
        PlayerData::getInstance().userName.empty()) {
        // Bounded by the last page, so a story of four pages stops on page 3.
        page = std::min(kNamingPage, pageCount - 1);
        ShowPage(true);
        if (owner) owner->SetOpenNamePopUp();
        return;
    }
    SetStoryEnd();
}

void EventPopUp::SetStoryEnd() {
    closing = true;
    // Read before EventStory::SetStoryEnd, which moves the chain on; the test for a won story
    // needs the phase the story was opened in.
    const int phase = SingletonClass::getInstance().mainMissionType;
    const STORY_END_ST end = EventStory::SetStoryEnd();
    toTownAfter = end.toTown;
    if (phase == StoryPhase::kWon && owner) owner->SetMainMissionContent();
    if (end.pointAtCentre && owner) owner->SetTutoriPic(2, nullptr);
    if (GetIsVisible()) {
        SetHidePopUp();
    } else {
        // Nothing was shown (a skipped story): what follows the hiding happens now.
        AfterHidden();
    }
}

void EventPopUp::SetHidePopUp() {
    // AfterHidden is scheduled only from an open panel; the flags it reads are already set,
    // because SetStoryEnd fills toTownAfter before hiding.
    if (!IsOpen()) return;
    PlayHideAnimation();
    ShowDim(false);
    // Runs on the frame the frame's closing animation hides the panel.
    eng::Layout* panel = GetPanel();
    panel->stopActionByTag(kAfterHideTag);
    auto after = eng::Sequence::create(eng::DelayTime::create(kHideTime),
                                       eng::CallFunc::create([this] { AfterHidden(); }));
    after->setTag(kAfterHideTag);
    panel->runAction(std::move(after));
}

void EventPopUp::AfterHidden() {
    if (!owner) return;
    // The loan team is created before the briefing opens, so the briefing already finds those
    // units in the roster.
    if (openBriefingAfter) {
        EventStory::CreateLoanTeamIfNeeded();
        owner->SetOpenStagePopUp();
    }
    if (toTownAfter) owner->SetMainScene();
}

// The page button is bound straight to SetNextPage, so no button is handled by name.
void EventPopUp::SetPopUpBtn(const std::string& /*name*/) {}
