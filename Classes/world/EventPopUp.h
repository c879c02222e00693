// EventPopUp: plays one story event of the main line ("Panel_event" of the
// world map) page by page, with up to three speaking portraits, and at the
// end of a story after a battle moves the chain on (next stage, the first
// unit, back to the town at two points). A story before a battle opens the
// briefing when it ends. The page button acts the moment it is touched.
//
// A story missing from the catalog is skipped as if it had been told to its
// end: the chain advances and the briefing or the town follows as usual.
// On page 5 of the opening story of stage 1 the page waits for a name.
// Depends on: WorldPopUp (WorldOwner), EventClass, EventStory, SingletonClass,
// PlayerData, MyUnitMgr, LanguageData, UiSound.
#pragma once

#include <array>
#include <string>

#include "engine/core/Types.h"
#include "world/WorldOwner.h"

struct EVENT_ST;

namespace eng {
class Sprite;
}

class EventPopUp : public WorldPopUp {
public:
    static constexpr int kPortraitCount = 3;
    static constexpr int kNamingPage = 5;

    EventPopUp();

    // Opens the story when the phase fits: after a battle for phases 1 and 2,
    // before one for 0 and 3. Returns true when a story opened or was skipped.
    bool CheckEvent(bool afterBattle);
    void SetOpenPopUp();
    void SetNextPage();
    // Ends the story now, as if every page had been read. A name still to be
    // asked is asked first: the story then waits on the naming page.
    void SkipToEnd();
    void SetHidePopUp() override;
    void SetPopUpBtn(const std::string& name) override;

    int GetPage() const { return page; }
    int GetPageCount() const { return pageCount; }
    // The player's portrait picture ("user%d.png") or a speaker's ("char%d.png"; 10 = the player).
    static std::string GetPortraitPicture(int speaker, int userNumber);

private:
    void BindWidgets() override;
    void ShowPage(bool animate);
    // Where the speakers stand and the bubble floats for a story of `speakers`.
    void LayOutSpeakers(int speakers);
    void ShowDim(bool shown);
    // The end of the pages: the chain's end actions, then hide.
    void SetStoryEnd();
    // Once hidden: the briefing (story before a battle) or the town.
    void AfterHidden();

    const EVENT_ST* event = nullptr;
    std::array<eng::Sprite*, kPortraitCount> portraits{};
    std::array<eng::Node*, kPortraitCount> bubbles{};
    std::array<eng::Text*, kPortraitCount> bubbleTexts{};
    std::array<eng::Vec2, kPortraitCount> portraitRest{};
    std::array<eng::Vec2, kPortraitCount> bubbleRest{};
    eng::Text* nextText = nullptr;  // "Tap to continue"
    float portraitScale = 1.0f;     // a portrait at rest (smaller on a narrow screen with three speakers)
    eng::Node* dim = nullptr;       // "Panel_event_dim", beside the panel
    int page = 0;
    int pageCount = 0;
    bool openBriefingAfter = false;
    bool closing = false;
    bool toTownAfter = false;
};
