// quillhaven: the game's executable. Until the window backend arrives it runs
// a headless demo: it loads the game's text tables and catalogs as the intro
// does, loads res/DemoScene.csb into a scene, steps frames at 1/60 s, touches
// the demo button by name and prints the node tree as JSON.
//
// With a display (and the SDL backend built) the scene runs in a window instead,
// until it is closed or for --frames N frames; --screenshot PATH writes a PNG
// of the last frame; --headless forces the headless run.
//
// Usage: quillhaven [--headless] [--frames N] [--screenshot PATH] [--no-dump] [--lang CODE] [--seed N]
// Exit codes: 0 success, 1 the layout is missing or malformed or the demo
// button could not be touched, 2 bad command line.
// Depends on: engine/core (Director, Scene), engine/services (FileUtils,
// language, random), engine/ui (LayoutLoader, HeadlessDriver, Button, Text),
// data (GameDataLoader and the catalogs).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "data/EventClass.h"
#include "data/GameDataLoader.h"
#include "data/LanguageData.h"
#include "data/PassiveSkill.h"
#include "data/StageMgr.h"
#include "data/UnitDef.h"
#ifdef QH_HAVE_WINDOW
#include "platform/sdl/DesktopRun.h"
#endif

namespace {

constexpr const char* kLayout = "DemoScene.csb";
constexpr const char* kButtonPath = "DemoScene/Panel_1/Button_demo";

struct Options {
    int frames = 30;
    bool framesGiven = false;
    bool dump = true;
    bool headless = false;
    std::string screenshot;
};

int usage(const std::string& problem) {
    std::cerr << "quillhaven: " << problem << "\n"
              << "usage: quillhaven [--headless] [--frames N] [--screenshot PATH] [--no-dump] [--lang ko|ja|en|...] [--seed N]\n";
    return 2;
}

// Returns 0 when the options were read, else the exit code to use.
int parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--no-dump") {
            options.dump = false;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--screenshot") {
            if (i + 1 >= argc) return usage("--screenshot needs a file name");
            options.screenshot = argv[++i];
        } else if (arg == "--frames") {
            if (i + 1 >= argc) return usage("--frames needs a number");
            const std::string value = argv[++i];
            char* end = nullptr;
            const long frames = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || frames < 0 || frames > 1000000) {
                return usage("--frames needs a whole number from 0 to 1000000, not \"" + value + "\"");
            }
            options.frames = static_cast<int>(frames);
            options.framesGiven = true;
        } else if (arg == "--lang") {
            if (i + 1 >= argc) return usage("--lang needs a language code such as ko, ja or en");
            eng::setCurrentLanguage(eng::languageFromCode(argv[++i]));
        } else if (arg == "--seed") {
            if (i + 1 >= argc) return usage("--seed needs a number");
            const std::string value = argv[++i];
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(value.c_str(), &end, 0);
            if (value.empty() || value[0] == '-' || *end != '\0') {
                return usage("--seed needs a whole number, not \"" + value + "\"");
            }
            eng::seedRandom(seed);
        } else {
            return usage("unknown option \"" + std::string(arg) + "\"");
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int code = parseOptions(argc, argv, options); code != 0) return code;

    bool windowed = false;
#ifdef QH_HAVE_WINDOW
    windowed = !options.headless && qh::windowAvailable();
    qh::DesktopOptions desktop;
    desktop.frames = options.framesGiven ? options.frames : 0;
    desktop.screenshotPath = options.screenshot;
    desktop.paced = desktop.frames == 0;  // a counted run draws the same frames every time
    if (windowed) qh::installDesktopBackends(desktop);
#endif
    if (!windowed) std::cout << "Quillhaven: headless demo (this run draws nothing).\n";
    if (!windowed && !options.screenshot.empty()) std::cerr << "quillhaven: --screenshot needs a window; none written\n";
    eng::FileUtils::getInstance().addSearchPath("res");

    // The intro's load; a missing or short content file is reported on stderr and the run goes on.
    GameDataLoader::LoadAll();
    const eng::LanguageType language = eng::getCurrentLanguage();
    std::cout << "Game data (" << (LanguageData::GetFileSuffix(language) + 1) /* "_ko" -> "ko" */ << "): "
              << UnitDef::getInstance().GetUnitCount() << " unit kinds, "
              << PassiveSkill::getInstance().GetPassiveSkillCount() << " passive skills, "
              << StageMgr::getInstance().GetStageCount() << " main stages, "
              << EventClass::getInstance().GetEventCount() << " story events.\n";

    eng::LayoutResult layout = eng::LayoutLoader::load(kLayout);
    if (!layout) {
        std::cerr << "quillhaven: cannot load the demo layout: " << layout.error << "\n";
        return 1;
    }

    auto scene = eng::Scene::create();
    eng::Node* root = scene->addChild(std::move(layout.root));
    auto* button = root->findByPath<eng::Button>("Panel_1/Button_demo");
    auto* status = root->findByPath<eng::Text>("Panel_1/Text_status");
    if (button == nullptr || status == nullptr) {
        std::cerr << "quillhaven: " << kLayout << " lacks Panel_1/Button_demo (Button) or Panel_1/Text_status (Text)\n";
        return 1;
    }
    int touches = 0;
    button->addTouchEventListener([status, &touches](eng::Node*, eng::TouchEventType type) {
        if (type != eng::TouchEventType::ENDED) return;
        ++touches;
        status->setString("Touched " + std::to_string(touches));
    });
    eng::Director::getInstance()->runWithScene(std::move(scene));

#ifdef QH_HAVE_WINDOW
    if (windowed) {
        const int code = qh::runWindowLoop(desktop, {});
        eng::Director::getInstance()->reset();
        qh::shutdownDesktopBackends();
        return code;
    }
#endif
    eng::HeadlessDriver driver(1.0f / 60.0f);
    driver.step(options.frames);
    if (!driver.tap(kButtonPath)) {
        std::cerr << "quillhaven: could not touch the demo button: " << driver.getLastError() << "\n";
        return 1;
    }
    driver.step(1);
    std::cout << "Stepped " << options.frames + 1 << " frames at 1/60 s; touched \"" << kButtonPath << "\"; label now \""
              << status->getString() << "\".\n";
    if (options.dump) std::cout << driver.dumpString() << "\n";
    eng::Director::getInstance()->reset();
    return 0;
}
