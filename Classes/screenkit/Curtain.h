// Curtain: the full-screen skeletal animation every playing scene shows when
// it comes up ("close") and before it is left ("open"), with its black cover
// "Panel_black". One Curtain per scene, bound to the scene's curtain panel
// ("Panel_2" of the title, "Panel_4" of the town, world map and battle).
//
//   Curtain curtain;
//   curtain.Init(root->getChildByName("Panel_4"));   // when the scene is created
//   curtain.Arm();                                    // onEnter: state 2
//   curtain.Update();                                 // every frame: 2 -> 3 -> 0
//   curtain.SetNextSpine();                           // leave: "open", 1.2 s, loading hub
//
// While its panel is shown the curtain takes every touch, so nothing hidden
// behind it can be pressed and a scene cannot be left twice.
// Depends on: engine/skeleton (SkeletonAnimation), engine/core (actions,
// Director), ScreenLanguage, LoadingScene (created when the scene is left).
#pragma once

#include <functional>

namespace eng {
class Node;
class SkeletonAnimation;
}  // namespace eng

class Curtain {
public:
    static constexpr const char* kSkeleton = "res/GameRes/spine/ui/scene.json";
    static constexpr const char* kAtlas = "res/GameRes/spine/ui/scene.atlas";
    static constexpr float kBlackCoverTime = 0.5f;  // "Panel_black" hides this long after "close"
    static constexpr float kLeaveTime = 1.2f;       // "open" plays this long before the hub

    // The per-frame states of the playing scenes (the town's curtainState).
    enum State { STATE_IDLE = 0, STATE_PENDING = 2, STATE_RUNNING = 3 };

    // Creates the skeleton in `panel` at its centre with the language's skin
    // and "none". A null panel is logged; every call then does nothing.
    bool Init(eng::Node* panel);

    // Skin by language, "close", "Panel_black" hidden after 0.5 s. With
    // touchableOnceUncovered the panel stops taking touches then too, while
    // its doors still slide off (the title's START works as soon as it shows).
    void SetStartUpSpine(bool touchableOnceUncovered = false);
    // Hides the curtain panel.
    void HideUpSpine();
    // Shows the panel, skin by language, "open"; after 1.2 s `then` runs
    // (by default: replace the running scene with a new loading hub). A second
    // call while leaving is ignored.
    void SetNextSpine(std::function<void()> then = {});

    // Per-frame pattern of the town, world map and battle: Arm() when the
    // scene is entered; Update() each frame starts the curtain on the first
    // frame after, and once "close" has played to its end hides the panel
    // and returns true (that one frame).
    void Arm() { _state = STATE_PENDING; }
    bool Update();
    int GetState() const { return _state; }

    // True once the "close" animation (or whatever track 0 plays) has ended;
    // a curtain that could not load counts as ended.
    bool IsAnimationEnded() const;
    bool IsLeaving() const { return _leaving; }

    eng::Node* GetPanel() const { return _panel; }
    eng::SkeletonAnimation* GetSkeleton() const { return _skeleton; }

    // Replaces the running scene with a new loading hub, no transition.
    static void GoToLoadingScene();

private:
    void SetSkinByLanguage();

    eng::Node* _panel = nullptr;
    eng::Node* _black = nullptr;
    eng::SkeletonAnimation* _skeleton = nullptr;
    int _state = STATE_IDLE;
    bool _leaving = false;
};
