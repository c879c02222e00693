// Input through the window: SDL events in, the engine's touches, back key and
// text input out, with window points mapped through the letterbox and the fit
// policy. Also the letterbox itself and the life-cycle hooks.
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/services/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "platform/sdl/DesktopRun.h"
#include "platform/sdl/SdlAudio.h"
#include "tests/platform/SilentWav.h"

namespace qh::test {
namespace {

// Feeds hand-made SDL events to the window and checks what the engine's nodes, the key scene and
// the life-cycle hooks receive. WindowInputTest replaces the base scene by a KeyScene with one
// button; mouse() and key() build the events, and the listeners append to vectors that the tests
// compare in order. Window pixels count from the top and design points from the bottom, so at zoom
// 1 a design y is clicked at 1136 - y. The letterbox test needs no window: it compares computed
// rectangles, where a 1136 x 1136 window at scale 1 leaves (1136 - 640) / 2 = 248 on either side.
TEST(LetterboxTest, FitsTheFrameUniformlyAndCentresIt) {
    struct Case {
        int w, h;
        Letterbox expected;
    };
    const Case cases[] = {
        {640, 1136, {0, 0, 640, 1136, 1.0f}},
        {480, 852, {0, 0, 480, 852, 0.75f}},
        {1136, 1136, {248, 0, 640, 1136, 1.0f}},  // too wide: bars left and right
        {640, 2272, {0, 568, 640, 1136, 1.0f}},   // too tall: bars above and below
        {0, 0, {0, 0, 0, 0, 1.0f}},               // minimised: nothing to draw into
    };
    for (const Case& c : cases) {
        const Letterbox box = computeLetterbox(c.w, c.h, 640, 1136);
        EXPECT_EQ(box.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(box.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(box.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(box.height, c.expected.height) << c.w << "x" << c.h;
    }
}

// Records released keys in order, so a test can check both which keys arrived and that none did.
class KeyScene : public eng::Scene {
public:
    void onKeyReleased(eng::KeyCode key) override { keys.push_back(key); }
    std::vector<eng::KeyCode> keys;
};

class WindowInputTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // When the base skipped, there is no window to send events to, and the test body will not
        // run either.
        if (IsSkipped()) return;
        auto keys = std::make_unique<KeyScene>();
        // The scene asks for key events explicitly; the back key tests depend on this.
        keys->setKeypadEnabled(true);
        keyScene = keys.get();
        // From here on keyScene is the running scene, so tests add nodes to it and not to the
        // fixture's scene pointer.
        eng::Director::getInstance()->runWithScene(std::move(keys));
        // A step of zero time gets the new scene running before the first event, without advancing
        // timers.
        eng::Director::getInstance()->mainLoop(0.0f);
        auto made = eng::Button::create();
        made->setContentSize({100, 60});
        // The button covers x 270 to 370 and y 270 to 330, so the window points (320, 836) and
        // (330, 840) used below both hit it.
        made->setPosition({320, 300});
        made->addTouchEventListener([this](eng::Node*, eng::TouchEventType type) { events.push_back(type); });
        button = keyScene->addChildAs(std::move(made));
    }
    // SDL_Event is a union, so the coordinates must go into the member that belongs to the type:
    // motion for moves, button for presses and releases.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        // True means the run goes on; closing the window is the case that returns false.
        EXPECT_TRUE(window->handleEvent(e));
    }
    void key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        EXPECT_TRUE(window->handleEvent(e));
    }
    KeyScene* keyScene = nullptr;
    eng::Button* button = nullptr;
    std::vector<eng::TouchEventType> events;
};

TEST_F(WindowInputTest, MouseIsTouchAtTheMappedDesignPoint) {
    // Design (320, 300) is window pixel (320, 1136 - 300) at zoom 1.
    const eng::Vec2 mapped = window->windowToDesign(320, 836);
    EXPECT_NEAR(mapped.x, 320.0f, 0.5f);
    EXPECT_NEAR(mapped.y, 300.0f, 0.5f);
    mouse(SDL_MOUSEBUTTONDOWN, 320, 836);
    mouse(SDL_MOUSEMOTION, 330, 840);
    mouse(SDL_MOUSEBUTTONUP, 330, 840);
    // The move goes 10 right and 4 down and stays on the button, so the release counts as ENDED
    // and not as CANCELED.
    EXPECT_EQ(events,
              (std::vector<eng::TouchEventType>{eng::TouchEventType::BEGAN, eng::TouchEventType::MOVED,
                                                eng::TouchEventType::ENDED}));
    mouse(SDL_MOUSEMOTION, 320, 836);  // moving without a button is no touch
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(WindowInputTest, LosingFocusCancelsATouchAndSendsTheAppToTheBackground) {
    int background = 0, foreground = 0;
    window->onBackground = [&] { ++background; };
    window->onForeground = [&] { ++foreground; };
    // The touch has to be down before focus is lost, or there would be nothing to cancel.
    mouse(SDL_MOUSEBUTTONDOWN, 320, 836);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    window->handleEvent(e);
    window->handleEvent(e);  // told twice: still one trip to the background
    EXPECT_EQ(events.back(), eng::TouchEventType::CANCELED);
    EXPECT_EQ(background, 1);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    window->handleEvent(e);
    EXPECT_EQ(foreground, 1);
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_FALSE(window->handleEvent(e)) << "closing the window ends the run";
}

// A window frozen in the background is silent: the SDL audio pauses with it
// and goes on when it comes back.
TEST_F(WindowInputTest, TheSoundPausesWhileTheWindowIsInTheBackground) {
    // Must come before the audio is opened, since SDL reads the driver name then. The dummy driver
    // needs no sound device.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto opened = SdlAudio::open();
    ASSERT_NE(opened, nullptr);
    // Ownership moves to the engine on the next line; this pointer is kept to ask for the pause
    // state and is not used after setAudio(nullptr).
    SdlAudio* sound = opened.get();
    eng::setAudio(std::move(opened));
    const std::string tune = (folder / "tune.wav").string();
    writeSilentWav(tune);
    eng::audio().playBackgroundMusic(tune, true);
    ASSERT_NE(Mix_PlayingMusic(), 0);
    int background = 0, foreground = 0;
    LifecycleHooks hooks;
    hooks.onBackground = [&] { ++background; };
    hooks.onForeground = [&] { ++foreground; };
    // Has to be bound before the events are sent. The test then checks that the caller's own hooks
    // run as well as the sound pausing.
    bindWindowLifecycle(*window, hooks);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    window->handleEvent(e);
    EXPECT_EQ(background, 1);
    EXPECT_TRUE(sound->isPaused());
    // Asks SDL_mixer itself as well as the wrapper's flag. Mix_PlayingMusic would not do, as it
    // also counts paused music as playing.
    EXPECT_EQ(Mix_PausedMusic(), 1);
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    window->handleEvent(e);
    EXPECT_EQ(foreground, 1);
    EXPECT_FALSE(sound->isPaused());
    EXPECT_EQ(Mix_PausedMusic(), 0);
    // The fixture's TearDown does not touch the audio, so the test takes it out itself before the
    // next one runs.
    eng::setAudio(nullptr);
}

TEST_F(WindowInputTest, EscapeAndBackspaceAreTheBackKeyOnRelease) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_TRUE(keyScene->keys.empty());
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_BACKSPACE);
    // An ordinary key as a counter-check: three releases, but only two BACK entries.
    key(SDL_KEYUP, SDLK_a);
    EXPECT_EQ(keyScene->keys, (std::vector<eng::KeyCode>{eng::KeyCode::BACK, eng::KeyCode::BACK}));
}

TEST_F(WindowInputTest, TextFieldTakesTypingAndInputMethodCompositionUntilDetached) {
    auto made = eng::TextField::create("name", "", 24);
    made->setContentSize({300, 50});
    made->setPosition({320, 700});
    eng::TextField* field = keyScene->addChildAs(std::move(made));
    field->setMaxLength(4);
    field->setMaxLengthEnabled(true);
    // The field covers x 170 to 470 and y 675 to 725; this tap lands on its centre and gives it
    // the keyboard.
    mouse(SDL_MOUSEBUTTONDOWN, 320, 1136 - 700);
    mouse(SDL_MOUSEBUTTONUP, 320, 1136 - 700);
    ASSERT_TRUE(field->isAttachedWithIME());
    // Carries the field's attached state over to SDL's text input, so it is called again after the
    // field lets go.
    window->syncTextInput();
    EXPECT_TRUE(SDL_IsTextInputActive());

    SDL_Event e{};
    // An unfinished composition is kept apart from the string: it shows as composition text while
    // the string stays empty.
    e.type = SDL_TEXTEDITING;
    SDL_strlcpy(e.edit.text, "ㅎ", sizeof e.edit.text);
    window->handleEvent(e);
    EXPECT_EQ(field->getCompositionText(), "ㅎ");
    EXPECT_EQ(field->getString(), "");
    // Cleared because edit and text share the union's memory.
    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "한국", sizeof e.text.text);
    window->handleEvent(e);
    SDL_strlcpy(e.text.text, "日本語", sizeof e.text.text);
    window->handleEvent(e);
    // Two characters plus three make five, and the fifth is dropped. The limit counts characters,
    // not bytes: these four take twelve bytes in UTF-8.
    EXPECT_EQ(field->getString(), "한국日本") << "cut at four characters";
    EXPECT_EQ(field->getCompositionText(), "");

    // Editing happens on the press and removes one whole character, although it is three bytes
    // long.
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    EXPECT_EQ(field->getString(), "한국日");
    key(SDL_KEYUP, SDLK_BACKSPACE);
    EXPECT_TRUE(keyScene->keys.empty()) << "Backspace edits the field instead of going back";

    // Window point (10, 10) is design point (10, 1126), far from the field.
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);  // a touch elsewhere closes the keyboard
    EXPECT_FALSE(field->isAttachedWithIME());
    window->syncTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
}  // namespace qh::test
