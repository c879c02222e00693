// Touch routing: who takes a touch, how later phases follow the owner, and
// the back key.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Layer.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"

namespace eng::test {
namespace {

using Phases = std::vector<std::pair<std::string, TouchEventType>>;
constexpr auto BEGAN = TouchEventType::BEGAN;
constexpr auto MOVED = TouchEventType::MOVED;
constexpr auto ENDED = TouchEventType::ENDED;
constexpr auto CANCELED = TouchEventType::CANCELED;

// Every case drives the dispatcher with window coordinates and compares the recorded phases with
// an exact list. A list that matches also shows that no other listened widget heard anything, so a
// new case should listen to the widgets that must stay silent as well.
class TouchDispatcherTest : public UiTest {
protected:
    // The dispatcher is one object shared by the whole process, so state left by a case would
    // reach the next one. UiTest resets it in SetUp and TearDown, and runScene resets it again
    // inside loops.
    TouchDispatcher& touches = TouchDispatcher::getInstance();
    // Listeners made by this recorder capture its address, so it has to outlive the widgets. It
    // does: TearDown resets the Director, which owns the scene, before the fixture's members are
    // destroyed.
    TouchLog log;
};

// Button covers 75..125 on both axes; the finger goes down at its centre.
TEST_F(TouchDispatcherTest, ReleaseInsideEndsAndOutsideCancels) {
    struct Case {
        const char* what;
        Vec2 release;
        TouchEventType last;
    };
    // Bounds count as inside. {125, 75} is a corner of the button and still ends the press, while
    // 125.5 lies half a unit past the right edge and cancels it.
    const Case cases[] = {
        {"centre", {100, 100}, ENDED},
        {"on the edge", {125, 75}, ENDED},
        {"just outside", {125.5f, 100}, CANCELED},
        {"far away", {600, 900}, CANCELED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder belongs to the fixture, not to the loop pass, so events of the previous row
        // would otherwise stay in front of this row's list.
        log.events.clear();
        Scene* scene = runScene();
        Button* button = scene->addChildAs(makeButton("b", {100, 100}));
        log.listen(button);

        EXPECT_EQ(touches.touchBegan({100, 100}), button);
        EXPECT_TRUE(button->isHighlighted());
        // The move goes to the release point first. MOVED is expected in all four rows, even when
        // the finger has left the button or has not changed position at all.
        touches.touchMoved(c.release);
        touches.touchEnded(c.release);
        EXPECT_EQ(log.events, (Phases{{"b", BEGAN}, {"b", MOVED}, {"b", c.last}}));
        // Both endings must clear the highlight and free the finger; a cancel that skipped this
        // would leave the button drawn as pressed.
        EXPECT_FALSE(button->isHighlighted());
        EXPECT_FALSE(touches.isTouchDown());
    }
}

TEST_F(TouchDispatcherTest, MovedAndReleaseFollowTheOwnerOverOtherButtons) {
    Scene* scene = runScene();
    Button* first = scene->addChildAs(makeButton("first", {100, 100}));
    Button* second = scene->addChildAs(makeButton("second", {300, 100}));
    log.listen(first);
    // The second button is listened to although it should hear nothing; without this the
    // comparison below could not notice a phase delivered to it.
    log.listen(second);

    touches.touchBegan({100, 100});
    touches.touchMoved({300, 100});  // over the other button
    touches.touchEnded({300, 100});
    // The release at (300, 100) lies inside the second button (275..325) but outside the first
    // (75..125). The first one therefore gets CANCELED, and the second gets neither a BEGAN nor an
    // ENDED.
    EXPECT_EQ(log.events, (Phases{{"first", BEGAN}, {"first", MOVED}, {"first", CANCELED}}));
    // The start position is kept for the whole touch while the move position follows the finger,
    // so a handler can work out the distance dragged: here 200 to the right.
    EXPECT_EQ(first->getTouchBeganPosition(), Vec2(100, 100));
    EXPECT_EQ(first->getTouchMovePosition(), Vec2(300, 100));
}

TEST_F(TouchDispatcherTest, TopmostButtonInDrawOrderTakesOverlappingTouch) {
    struct Case {
        const char* what;
        int zA, zB;  // a is added first
        const char* expected;
    };
    const Case cases[] = {
        {"same z: later added is on top", 0, 0, "b"},
        {"higher z wins though added first", 5, 0, "a"},
        {"negative z lies below", 0, -1, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.events.clear();
        Scene* scene = runScene();
        log.listen(scene->addChildAs(makeButton("a", {100, 100}), c.zA));
        log.listen(scene->addChildAs(makeButton("b", {110, 110}), c.zB));
        // Button a covers 75..125 and b covers 85..135 on both axes, so (105, 105) lies in both
        // and the draw order alone decides.
        touches.touchBegan({105, 105});
        touches.touchEnded({105, 105});
        // The size is asserted because the next two lines index into the list. Two events also
        // mean that the losing button heard nothing.
        ASSERT_EQ(log.events.size(), 2u);
        EXPECT_EQ(log.events[0].first, c.expected);
        EXPECT_EQ(log.events[1], std::make_pair(std::string(c.expected), ENDED));
    }
}

TEST_F(TouchDispatcherTest, ChildDrawnAfterParentTakesTouchFirst) {
    Scene* scene = runScene();
    auto panel = Layout::create();
    panel->setName("panel");
    panel->setContentSize({640, 1136});
    panel->setTouchEnabled(true);
    Layout* rawPanel = scene->addChildAs(std::move(panel));
    Button* child = rawPanel->addChildAs(makeButton("child", {100, 100}));
    // A negative z puts this child behind its own parent in the draw order, so the order to test
    // is child, panel, under, all three covering (100, 100).
    Button* under = rawPanel->addChildAs(makeButton("under", {100, 100}), -1);
    log.listen(rawPanel);
    log.listen(child);
    log.listen(under);

    EXPECT_EQ(touches.touchBegan({100, 100}), child);
    // The finger is lifted before the next touchBegan, so that each search starts with no owner
    // left from the one before.
    touches.touchEnded({100, 100});
    child->setVisible(false);
    // The panel draws above its negative-z child, and a touch-enabled panel blocks it.
    EXPECT_EQ(touches.touchBegan({100, 100}), rawPanel);
    touches.touchEnded({100, 100});
    // Switching off touch on the panel affects the panel itself and not its children: the search
    // passes it by and still reaches the button behind it.
    rawPanel->setTouchEnabled(false);
    EXPECT_EQ(touches.touchBegan({100, 100}), under);
}

TEST_F(TouchDispatcherTest, HiddenAncestorDisabledAndUntouchableAreSkipped) {
    enum class Change { NONE, HIDE_GRANDPARENT, DISABLE_TOP, TOP_NOT_TOUCH_ENABLED };
    struct Case {
        const char* what;
        Change change;
        const char* expected;  // nullptr: nothing takes it
    };
    const Case cases[] = {
        {"all visible", Change::NONE, "top"},
        {"top inside a hidden grandparent", Change::HIDE_GRANDPARENT, "bottom"},
        {"disabled top lets it fall through", Change::DISABLE_TOP, "bottom"},
        {"top not touch-enabled", Change::TOP_NOT_TOUCH_ENABLED, "bottom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* scene = runScene();
        Button* bottom = scene->addChildAs(makeButton("bottom", {100, 100}));
        // Both plain nodes keep their default position, so top lands exactly over bottom at (100,
        // 100). Being added later, its branch is drawn above and wins unless the row changes
        // something.
        Node* grandparent = scene->addChild(Node::create());
        Node* parent = grandparent->addChild(Node::create());
        Button* top = parent->addChildAs(makeButton("top", {100, 100}));
        switch (c.change) {
            case Change::NONE:
                break;
            // The hidden node is two levels above the button, whose own visible flag stays true. A
            // check of the widget alone, or of its direct parent, would still hand it the touch.
            case Change::HIDE_GRANDPARENT:
                grandparent->setVisible(false);
                break;
            case Change::DISABLE_TOP:
                top->setEnabled(false);
                break;
            case Change::TOP_NOT_TOUCH_ENABLED:
                top->setTouchEnabled(false);
                break;
        }
        Widget* owner = touches.touchBegan({100, 100});
        // Asserted rather than expected, since the next line dereferences the owner.
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(owner->getName(), c.expected);
        touches.touchEnded({100, 100});
        (void)bottom;
    }
}

TEST_F(TouchDispatcherTest, OwnerHiddenDisabledOrRemovedDuringTouchIsCanceledOnRelease) {
    const struct {
        const char* what;
        // Lambdas without captures convert to plain function pointers, which lets the table hold
        // the change itself instead of a switch over an enum.
        void (*change)(Button&);
    } cases[] = {
        {"hidden", [](Button& b) { b.setVisible(false); }},
        {"parent hidden", [](Button& b) { b.getParent()->setVisible(false); }},
        {"disabled", [](Button& b) { b.setEnabled(false); }},
        // Still alive until the frame ends, and still where the finger is.
        {"removed from the scene", [](Button& b) { b.removeFromParent(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.events.clear();
        Scene* scene = runScene();
        // The extra node gives the \"parent hidden\" row something to hide other than the scene
        // itself.
        Node* panel = scene->addChild(Node::create());
        Button* button = panel->addChildAs(makeButton("b", {100, 100}));
        log.listen(button);
        touches.touchBegan({100, 100});
        // The change comes after the button has become the owner, so it tests the check made at
        // release and not the search for a target.
        c.change(*button);
        // The finger comes up where it went down, inside the button's area. By position alone this
        // would be ENDED; the cancel comes from the state of the owner.
        touches.touchEnded({100, 100});
        EXPECT_EQ(log.events.back(), std::make_pair(std::string("b"), CANCELED));
    }
}

TEST_F(TouchDispatcherTest, NonButtonWidgetsTakeTouchesInTheSameOrder) {
    Scene* scene = runScene();
    Button* button = scene->addChildAs(makeButton("button", {100, 100}));
    auto figure = Sprite::create();
    figure->setName("figure");
    // Without a picture the sprite has no size of its own, so one is set to give it the same area
    // as the button.
    figure->setContentSize({50, 50});
    figure->setPosition({100, 100});
    Sprite* sprite = scene->addChildAs(std::move(figure));
    log.listen(button);
    log.listen(sprite);

    // A plain sprite takes nothing until it opts in.
    EXPECT_EQ(touches.touchBegan({100, 100}), button);
    touches.touchEnded({100, 100});
    sprite->setTouchEnabled(true);
    EXPECT_EQ(touches.touchBegan({100, 100}), sprite);
    // The sprite covers 75..125, so 160 is outside it. Leaving the area cancels the touch for a
    // sprite just as it does for a button.
    touches.touchMoved({160, 100});
    touches.touchEnded({160, 100});
    EXPECT_EQ(log.events, (Phases{{"button", BEGAN},
                                  {"button", ENDED},
                                  {"figure", BEGAN},
                                  {"figure", MOVED},
                                  {"figure", CANCELED}}));
}

// A modal panel (a dialog) blocks every touch to what lies below it, even far
// outside its area and while it is scaled to 0; its own buttons and what is
// drawn above it still get theirs; hidden, it blocks nothing.
TEST_F(TouchDispatcherTest, ModalPanelBlocksEverythingBelowIt) {
    Scene* scene = runScene();
    Button* below = scene->addChildAs(makeButton("below", {100, 100}));
    auto dialog = Layout::create();
    dialog->setName("dialog");
    dialog->setContentSize({200, 200});
    dialog->setPosition({300, 300});
    dialog->setTouchEnabled(true);
    dialog->setTouchModal(true);
    Layout* panel = scene->addChildAs(std::move(dialog));
    Button* own = panel->addChildAs(makeButton("own", {100, 100}));
    Button* above = scene->addChildAs(makeButton("above", {600, 600}));

    // findTouchTarget is static and only answers who would take a touch. No finger goes down, so
    // these checks need no touchEnded between them.
    EXPECT_EQ(TouchDispatcher::findTouchTarget(scene, {100, 100}), panel);  // far outside the panel
    // The panel's origin is at (300, 300), which puts its child placed at (100, 100) at (400, 400)
    // in the window.
    EXPECT_EQ(TouchDispatcher::findTouchTarget(scene, {400, 400}), own);
    EXPECT_EQ(TouchDispatcher::findTouchTarget(scene, {600, 600}), above);
    panel->setScale(0.0f);
    EXPECT_EQ(TouchDispatcher::findTouchTarget(scene, {100, 100}), panel);
    panel->setVisible(false);
    EXPECT_EQ(TouchDispatcher::findTouchTarget(scene, {100, 100}), below);
    // Made visible again so that the last result depends on the modal flag alone. Without that
    // flag the panel takes touches only within its own area, and (100, 100) falls through to the
    // button below.
    panel->setVisible(true);
    panel->setTouchModal(false);
    EXPECT_EQ(TouchDispatcher::findTouchTarget(scene, {100, 100}), below);
}

TEST_F(TouchDispatcherTest, ClippingPanelAndStencilKeepTouchesAway) {
    Scene* scene = runScene();
    auto view = ScrollView::create();
    view->setContentSize({200, 200});
    view->setInnerContainerSize({200, 1000});
    ScrollView* rawView = scene->addChildAs(std::move(view));
    // An entry of the list scrolled out of the view's window (the list starts at its top).
    Button* entry = rawView->addChildAs(makeButton("entry", {100, 500}));
    // The view shows 200 of 1000 units and starts at the top, so its inner container sits at 200 -
    // 1000 = -800. The entry's centre is then at y = 500 - 800 = -300, below the window of 0..200.
    const Vec2 at = entry->convertToWorldSpace({25, 25});
    // A precondition: were the point inside the view's window, the entry could rightly take the
    // touch and the nullptr expected below would be wrong.
    ASSERT_FALSE(rawView->hitTest(at));

    // The stencil is a button on purpose. It would take touches as an ordinary child, but as a
    // stencil it just shapes what is shown and must not become a target.
    auto clip = ClippingNode::create(makeButton("stencil", {400, 400}));
    scene->addChild(std::move(clip));

    EXPECT_EQ(touches.touchBegan(at), nullptr);
    EXPECT_EQ(touches.touchBegan({400, 400}), nullptr);
    // The same point finds the entry once clipping is off, which proves that the nullptr above
    // came from clipping and not from a badly placed entry.
    rawView->setClippingEnabled(false);
    EXPECT_EQ(touches.touchBegan(at), entry);
}

TEST_F(TouchDispatcherTest, ListTakesOverWhenTheFingerScrollsOffAnEntry) {
    struct Case {
        const char* what;
        Vec2 move;  // from the entry's centre
        bool listTakesOver;
    };
    const Case cases[] = {
        {"a wobble stays a press", {0, 8}, false},
        {"sideways does not scroll a vertical list", {40, 0}, false},
        {"along the list scrolls it", {0, 40}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.events.clear();
        Scene* scene = runScene();
        auto view = ScrollView::create();
        view->setName("list");
        view->setContentSize({400, 400});
        view->setInnerContainerSize({400, 1200});
        ScrollView* list = scene->addChildAs(std::move(view));
        // The entry sits at the visible bottom of the list, which starts at its top.
        Button* entry = list->addChildAs(makeButton("entry", {200, 1000}, {400, 200}));
        log.listen(entry);
        // The inner container starts at 400 - 1200 = -800, so the entry covers y 100..300 and its
        // centre is (200, 200). All three moves stay inside the entry; a cancel can therefore come
        // from the list taking over, never from the finger leaving the entry.
        const Vec2 start = entry->convertToWorldSpace({200, 100});
        ASSERT_EQ(touches.touchBegan(start), entry);
        // touchMoved returns the owner after the move, so a takeover is visible in the same call
        // that caused it.
        Widget* owner = touches.touchMoved(start + c.move);
        touches.touchEnded(start + c.move);
        // The cast is required: ScrollView* and Button* have no common type for the conditional
        // operator until one of them is turned into the base Widget*.
        EXPECT_EQ(owner, c.listTakesOver ? static_cast<Widget*>(list) : entry);
        const TouchEventType last = c.listTakesOver ? CANCELED : ENDED;
        EXPECT_EQ(log.events.back(), std::make_pair(std::string("entry"), last));
        // On takeover the list moves by the full 40 units, from -800 to -760, without losing the
        // part spent before it took over. In the other rows it must not move at all.
        EXPECT_EQ(list->getInnerContainerPosition().y, c.listTakesOver ? -800.0f + 40.0f : -800.0f);
    }
}

TEST_F(TouchDispatcherTest, OwnerDestroyedMidTouchIsForgotten) {
    Scene* scene = runScene();
    Button* button = scene->addChildAs(makeButton("b", {100, 100}));
    touches.touchBegan({100, 100});
    button->removeFromParent();
    // removeFromParent merely detaches the button; this call destroys it, as the end of a frame
    // would. From here on a pointer kept by the dispatcher would dangle.
    Director::getInstance()->purgeReleasedNodes();
    EXPECT_EQ(touches.getTouchOwner(), nullptr);
    // The finger is still on the glass, so its remaining phases keep arriving. They must find no
    // owner and return nullptr instead of reaching the destroyed button.
    EXPECT_EQ(touches.touchMoved({110, 100}), nullptr);
    EXPECT_EQ(touches.touchEnded({110, 100}), nullptr);
    EXPECT_FALSE(touches.isTouchDown());
}

TEST_F(TouchDispatcherTest, HandlerMayRemoveItsButtonOnRelease) {
    Scene* scene = runScene();
    Button* button = scene->addChildAs(makeButton("b", {100, 100}));
    button->addTouchEventListener([](Node* sender, TouchEventType type) {
        // The button is removed from inside its own callback. That works because destruction is
        // deferred, so sender stays valid while the call returns through the button's own code.
        if (type == ENDED) sender->removeFromParent();
    });
    touches.touchBegan({100, 100});
    touches.touchEnded({100, 100});
    // One full frame lets the Director drop the removed node, so a late use of it would show up
    // here.
    Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(TouchDispatcherTest, FingersHaveTheirOwnOwners) {
    Scene* scene = runScene();
    Button* left = scene->addChildAs(makeButton("left", {100, 100}));
    Button* right = scene->addChildAs(makeButton("right", {300, 100}));
    EXPECT_EQ(touches.touchBegan({100, 100}, 0), left);
    EXPECT_EQ(touches.touchBegan({300, 100}, 1), right);
    // The finger id picks the owner, not the position: finger 0 comes up at the centre of the
    // right button, yet the left one is returned.
    EXPECT_EQ(touches.touchEnded({300, 100}, 0), left);  // finger 0 released over the other button
    EXPECT_FALSE(left->isHighlighted());
    // Finger 1 is still down, so releasing finger 0 must leave the highlight of the right button
    // alone.
    EXPECT_TRUE(right->isHighlighted());
}

class KeyScene : public Scene {
public:
    std::vector<KeyCode> keys;
    void onKeyReleased(KeyCode key) override { keys.push_back(key); }
};

TEST_F(TouchDispatcherTest, BackKeyReachesSceneOnlyWithKeypadEnabled) {
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "keypad on" : "keypad off");
        auto scene = std::make_unique<KeyScene>();
        // The raw pointer is taken before the move, because the Director owns the scene
        // afterwards.
        KeyScene* raw = scene.get();
        raw->setKeypadEnabled(enabled);
        Director::getInstance()->runWithScene(std::move(scene));
        touches.keyReleased(KeyCode::BACK);
        EXPECT_EQ(raw->keys, enabled ? std::vector<KeyCode>{KeyCode::BACK} : std::vector<KeyCode>{});
        // This loop does not use runScene, so it clears the running scene itself. It has to be the
        // last step, as raw is not to be used after it.
        Director::getInstance()->reset();
    }
}

TEST_F(TouchDispatcherTest, NoSceneNoTouchNoCrash) {
    // SetUp left the Director without a scene and none is started here, so each call has to cope
    // with having nothing to search or notify.
    EXPECT_EQ(touches.touchBegan({1, 1}), nullptr);
    touches.keyReleased(KeyCode::BACK);
    EXPECT_EQ(touches.touchEnded({1, 1}), nullptr);
}

TEST_F(TouchDispatcherTest, AWindowsTouchClosesTheKeyboardOutsideTheFieldAndDropsStrayPhases) {
    Scene* scene = runScene();
    Button* button = scene->addChildAs(makeButton("b", {100, 100}));
    log.listen(button);
    TextField* field = scene->addChildAs(TextField::create("name"));
    field->setContentSize({100, 40});
    field->setPosition({300, 300});
    field->attachWithIME();
    // Last known point of each finger that is down, keyed by finger id and owned by the caller.
    // Began adds an entry, Moved updates it and Ended removes it; a phase whose id has no entry is
    // stray.
    std::map<int, Vec2> lastPoints;
    using Phase = TouchDispatcher::WindowPhase;

    touches.windowTouch(Phase::Began, {300, 300}, 0, lastPoints);  // on the field: it keeps the keyboard
    EXPECT_EQ(TextField::getAttachedField(), field);
    touches.windowTouch(Phase::Ended, {300, 300}, 0, lastPoints);
    EXPECT_TRUE(lastPoints.empty());

    // (100, 100) is inside the button, so the silence checked below is due to finger 3 being
    // unknown and not to a miss.
    touches.windowTouch(Phase::Moved, {100, 100}, 3, lastPoints);  // never went down: dropped
    touches.windowTouch(Phase::Ended, {100, 100}, 3, lastPoints);
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(lastPoints.empty());

    touches.windowTouch(Phase::Began, {100, 100}, 1, lastPoints);  // elsewhere: the keyboard closes
    EXPECT_EQ(TextField::getAttachedField(), nullptr);
    touches.windowTouch(Phase::Moved, {105, 100}, 1, lastPoints);
    EXPECT_EQ(lastPoints.at(1).x, 105.0f);
    touches.windowTouch(Phase::Ended, {105, 100}, 1, lastPoints);
    // The stray phases of finger 3 left no trace, and 105 is still within 75..125, so the press
    // ends normally.
    EXPECT_EQ(log.events, (Phases{{"b", BEGAN}, {"b", MOVED}, {"b", ENDED}}));
    EXPECT_TRUE(lastPoints.empty());
}

}  // namespace
}  // namespace eng::test
