// Tests of the game's side of the host bridge: the exact host calls of each
// GameSharing operation, the share text limits, and native callbacks from
// host threads that must wait for the engine's next frame.
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Director.h"
#include "engine/host/HostActivity.h"
#include "engine/services/SettingsStore.h"
#include "host/GameSharing.h"
#include "host/NativeCallbacks.h"

namespace {

using eng::HostArgs;
using eng::HostValue;

// An int is written bare and a string in quotes, so passing 5 and passing "5" give different
// recorded calls. A value of another type becomes "?", which matches none of the expected calls.
std::string describe(const HostValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const std::string* s = std::get_if<std::string>(&value)) return '"' + *s + '"';
    return "?";
}

// A host that has every method of the table and writes down each call.
class RecordingHost : public eng::HostActivity {
public:
    // The signature is part of what a host registers, so the methods are grouped by signature:
    // "(I)V" takes one int, "()V" takes nothing. isGPGSupported is registered by hand because it
    // must return a bool, where record() returns an empty value. The lambdas hold this, so the
    // host must stay where it was built for as long as it can be called.
    explicit RecordingHost(bool gameServiceSignedIn) : eng::HostActivity("test/RecordingHost") {
        registerStaticMethod("isGPGSupported", "()Z", [this, gameServiceSignedIn](const HostArgs&) {
            calls.push_back("isGPGSupported");
            return HostValue{gameServiceSignedIn};
        });
        for (const char* name :
             {"openLeaderboard", "submitScoreToLeaderboard", "openAchievement", "updateAchievement"}) {
            record(name, "(I)V");
        }
        for (const char* name :
             {"openLeaderboardUI", "showAchievements", "SaveCloud", "LoadCloud", "startGPS"}) {
            record(name, "()V");
        }
        record("share", "(Ljava/lang/String;)V");
    }
    // One entry per call, in call order: the method name, then each argument after a space, as in
    // "openLeaderboard 2". Tests compare the whole list, so an extra, missing or swapped call
    // fails.
    std::vector<std::string> calls;

private:
    void record(const std::string& name, const char* signature) {
        // The name is captured by copy: callers pass a const char*, so the parameter refers to a
        // temporary string that is gone once record() returns, long before the method is called.
        registerStaticMethod(name, signature, [this, name](const HostArgs& args) {
            std::string call = name;
            for (const HostValue& arg : args) {
                call += ' ';
                call += describe(arg);
            }
            calls.push_back(call);
            return HostValue{};
        });
    }
};

// The installed host, the message source, the callback handlers and the director outlive a single
// test, so each test starts from a reset director and takes its own settings back at the end.
class GameSharingTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::getInstance()->reset(); }
    void TearDown() override {
        // Hosts are locals of the test bodies, and handlers capture such locals by reference.
        // Those are gone by now, so pointer and handlers must be dropped before a later test can
        // reach them.
        GameSharing::Install(nullptr);
        GameSharing::SetShareMessageSource({});
        NativeCallbacks::SetGPSHandler({});
        NativeCallbacks::SetCloudLoadEndHandler({});
        eng::Director::getInstance()->reset();
    }
};

TEST_F(GameSharingTest, EachOperationCallsItsHostMethodsInOrder) {
    struct Case {
        const char* operation;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*run)();
        std::vector<std::string> calls;
    };
    // The arguments differ from each other so that a mix-up shows: SubmitScore(1234, 2) must open
    // board 2 first and only then send 1234. UnlockAchivement(7) is always followed by the fixed
    // value 100. startGPS and ShowSNS do not ask isGPGSupported at all. The ShowSNS row builds its
    // expectation with BuildShareText, so it checks only the passing on; the ShareText tests check
    // the text itself.
    const Case cases[] = {
        {"SubmitScore",
         [] { GameSharing::SubmitScore(1234, 2); },
         {"isGPGSupported", "openLeaderboard 2", "submitScoreToLeaderboard 1234"}},
        {"ShowLeaderboards",
         [] { GameSharing::ShowLeaderboards(0); },
         {"isGPGSupported", "openLeaderboard 0", "openLeaderboardUI"}},
        {"UnlockAchivement",
         [] { GameSharing::UnlockAchivement(7); },
         {"isGPGSupported", "openAchievement 7", "updateAchievement 100"}},
        {"ShowAchievementsUI",
         [] { GameSharing::ShowAchievementsUI(); },
         {"isGPGSupported", "showAchievements"}},
        {"CloudSave", [] { GameSharing::CloudSave(); }, {"isGPGSupported", "SaveCloud"}},
        {"CloudLoad", [] { GameSharing::CloudLoad(); }, {"isGPGSupported", "LoadCloud"}},
        {"startGPS", [] { GameSharing::startGPS(); }, {"startGPS"}},
        {"ShowSNS",
         [] { GameSharing::ShowSNS("hi"); },
         {"share \"" + GameSharing::BuildShareText("hi") + "\""}},
    };
    // The answer of "isGPGSupported" must not stop the calls that follow.
    for (const bool signedIn : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.operation) + (signedIn ? " signed in" : " not signed in"));
            // A new host for each row starts with an empty call list. It dies at the end of the
            // pass, which is why it is uninstalled just before that.
            RecordingHost host(signedIn);
            GameSharing::Install(&host);
            c.run();
            EXPECT_EQ(host.calls, c.calls);
            GameSharing::Install(nullptr);
        }
    }
}

// Apart from the wrongCalls count there is nothing to compare: for both the bare host and no host,
// the check is that each operation returns without a crash or an exception. The bare host answers
// isGPGSupported with true, so the operations get as far as looking for their next method.
TEST_F(GameSharingTest, MissingMethodsOrNoHostDoNothing) {
    eng::HostActivity bare("test/Bare");
    bare.registerStaticMethod("isGPGSupported", "()Z", [](const HostArgs&) { return HostValue{true}; });
    // Same name, other signature: must not be taken for the real one.
    int wrongCalls = 0;
    bare.registerStaticMethod("openAchievement", "(Ljava/lang/String;)V", [&wrongCalls](const HostArgs&) {
        ++wrongCalls;
        return HostValue{};
    });
    // The cast is needed because both entries of the braced list must have the same type; a plain
    // nullptr beside &bare would not compile. The null entry comes last, so no pointer to bare
    // stays installed after the loop.
    for (eng::HostActivity* host : {&bare, static_cast<eng::HostActivity*>(nullptr)}) {
        GameSharing::Install(host);
        GameSharing::SubmitScore(1, 0);
        GameSharing::ShowLeaderboards(0);
        GameSharing::UnlockAchivement(3);
        GameSharing::ShowAchievementsUI();
        GameSharing::CloudSave();
        GameSharing::CloudLoad();
        GameSharing::startGPS();
        GameSharing::ShowSNS();
    }
    EXPECT_EQ(wrongCalls, 0);
}

// The host's word on its cloud copy is taken only when it reads as exactly
// two numbers; anything else is no copy.
TEST_F(GameSharingTest, CloudInfoIsTakenOnlyWhenItReadsAsTwoNumbers) {
    struct Case {
        const char* answer;
        bool known;
        long long savedAt;
        int value;
    };
    // Beyond the good row, each answer breaks one condition: nothing at all, the second number
    // missing, a first word that is no number, text left after the second number, and a second
    // number too big for an int (99999999999 against 2147483647).
    const Case cases[] = {
        {"1797990000 17", true, 1797990000, 17},
        {"", false, 0, 0},
        {"1797990000", false, 0, 0},
        {"x 17", false, 0, 0},
        {"1 2 3", false, 0, 0},
        {"1 99999999999", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        eng::HostActivity host("test/Cloud");
        std::string askedKey;
        host.registerStaticMethod("CloudInfo", "(Ljava/lang/String;)Ljava/lang/String;",
                                  [&askedKey, &c](const HostArgs& args) {
                                      // std::get throws if the argument is not a string, so a key
                                      // passed as another type cannot go unnoticed.
                                      askedKey = std::get<std::string>(args[0]);
                                      return HostValue{std::string(c.answer)};
                                  });
        GameSharing::Install(&host);
        const std::optional<GameSharing::CloudInfo> info = GameSharing::GetCloudInfo("accountlevel");
        // Uninstalling before the checks matters because a failing ASSERT_EQ leaves the test at
        // once, while host lives only for this pass of the loop.
        GameSharing::Install(nullptr);
        EXPECT_EQ(askedKey, "accountlevel");
        ASSERT_EQ(info.has_value(), c.known);
        if (info) {
            EXPECT_EQ(info->savedAt, c.savedAt);
            EXPECT_EQ(info->value, c.value);
        }
    }
    EXPECT_FALSE(GameSharing::GetCloudInfo("accountlevel")) << "no host";
}

// Each call looks its methods up again: a method the host adds (or replaces)
// after the game installed it is used from the next call on.
TEST_F(GameSharingTest, MethodsAreLookedUpAtEachCall) {
    eng::HostActivity host("test/Late");
    std::vector<std::string> calls;
    host.registerStaticMethod("openAchievement", "(I)V", [&calls](const HostArgs& args) {
        calls.push_back("openAchievement " + describe(args[0]));
        return HostValue{};
    });
    GameSharing::Install(&host);
    // Only the first method of the pair exists yet, so exactly one call arrives: the missing
    // updateAchievement is skipped without holding back openAchievement.
    GameSharing::UnlockAchivement(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"openAchievement 4"}));

    host.registerStaticMethod("updateAchievement", "(I)V", [&calls](const HostArgs& args) {
        calls.push_back("updateAchievement " + describe(args[0]));
        return HostValue{};
    });
    // Registering the same name and signature again replaces the earlier method, so the old text
    // must not appear below. The update method was registered before this one but is still called
    // second: the order comes from the game, not from the registrations.
    host.registerStaticMethod("openAchievement", "(I)V", [&calls](const HostArgs& args) {
        calls.push_back("replaced openAchievement " + describe(args[0]));
        return HostValue{};
    });
    calls.clear();
    GameSharing::UnlockAchivement(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"replaced openAchievement 5", "updateAchievement 100"}));
}

TEST_F(GameSharingTest, ShowSNSReadsTheInstalledMessage) {
    RecordingHost host(true);
    GameSharing::Install(&host);
    GameSharing::SetShareMessageSource([] { return std::string("소환 성공!"); });
    // Without an argument the message comes from the installed source. It is Korean, so multi-byte
    // text must also come through whole.
    GameSharing::ShowSNS();
    // Stops the test on a wrong count, since calls[0] on an empty list would be undefined
    // behaviour.
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0], "share \"" + GameSharing::BuildShareText("소환 성공!") + "\"");
}

// Walks from lead byte to lead byte and checks only the byte structure, which is what a cut in the
// middle of a character breaks. For example "é" is C3 A9: C3 >> 5 is 6, so the length is 2, and A9
// & C0 is 80, a proper continuation byte.
bool isValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Where char is signed, 0xC3 would be negative without the cast and pass the test for a
        // one-byte character.
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // Length 0 means a continuation byte stood where a character should start. The end test
        // must come before the loop reads ahead: a 3-byte character cut to two bytes fails here.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

TEST(ShareText, LayoutOfAShortMessage) {
    EXPECT_EQ(GameSharing::BuildShareText("Hello"),
              "Hello \n " + std::string(GameSharing::kStoreLink) + " \n #Quillhaven");
    // An empty message still keeps its separator, so the result is exactly the tail that follows
    // every message. The next test relies on this to measure the tail.
    EXPECT_EQ(GameSharing::BuildShareText(""),
              " \n " + std::string(GameSharing::kStoreLink) + " \n #Quillhaven");
}

// At, just over and far over the 399 bytes, with characters of 1 to 4 bytes
// straddling the limit: never longer, never a split character, the link and
// hashtag always whole.
TEST(ShareText, NeverOverflowsNorSplitsACharacter) {
    const std::string suffix = GameSharing::BuildShareText("");
    // The bytes left for the message itself. Computing them from the real tail keeps the cases
    // below right if the link changes length.
    const std::size_t room = GameSharing::kShareTextMaxBytes - suffix.size();
    struct Case {
        const char* label;
        std::string message;
        std::size_t keptMessageBytes;
    };
    // Each message is built around room. With room - 1 letters and "é" the text needs room + 1
    // bytes, so the whole character goes and room - 1 bytes stay. With room - 3 letters "한" ends
    // exactly at the limit and only "b" is lost. The Korean row has 900 bytes, and room - room % 3
    // rounds down to whole 3-byte characters.
    const Case cases[] = {
        {"exactly full", std::string(room, 'a'), room},
        {"one byte over", std::string(room + 1, 'a'), room},
        {"2-byte char across the limit", std::string(room - 1, 'a') + "é", room - 1},
        {"3-byte char across the limit", std::string(room - 2, 'a') + "한", room - 2},
        {"3-byte char ending at the limit", std::string(room - 3, 'a') + "한" + "b", room},
        {"4-byte char across the limit", std::string(room - 1, 'a') + "😀", room - 1},
        {"all Korean, far over",
         [] {
             std::string text;
             for (int i = 0; i < 300; ++i) text += "소";
             return text;
         }(),
         room - room % 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string text = GameSharing::BuildShareText(c.message);
        EXPECT_LE(text.size(), GameSharing::kShareTextMaxBytes);
        // The limit alone would also accept a text cut too short; the exact size proves that
        // nothing that fits is dropped.
        EXPECT_EQ(text.size(), c.keptMessageBytes + suffix.size());
        EXPECT_EQ(text.compare(0, c.keptMessageBytes, c.message, 0, c.keptMessageBytes), 0);
        EXPECT_EQ(text.substr(text.size() - suffix.size()), suffix);
        EXPECT_TRUE(isValidUtf8(text));
    }
}

// What the GPS handler saw last, with the thread it ran on. A default thread id belongs to no
// thread, so it cannot pass for the main one.
struct Received {
    double latitude = 0.0;
    double longitude = 0.0;
    std::string address;
    std::thread::id thread;
    int count = 0;
};

TEST_F(GameSharingTest, CallbacksFromHostThreadsRunAtTheNextFrameOnTheMainThread) {
    eng::HostActivity host("test/Host");
    GameSharing::Install(&host);
    Received gps;
    int cloudLoadEnds = 0;
    std::thread::id cloudThread;
    NativeCallbacks::SetGPSHandler([&gps](double latitude, double longitude, const std::string& address) {
        // The right side is built from the old count before it is assigned, so count goes up by
        // one per call while the other fields are overwritten.
        gps = {latitude, longitude, address, std::this_thread::get_id(), gps.count + 1};
    });
    NativeCallbacks::SetCloudLoadEndHandler([&] {
        ++cloudLoadEnds;
        cloudThread = std::this_thread::get_id();
    });

    std::thread hostThread([&host] {
        EXPECT_TRUE(
            host.callNativeMethod("getGPS", "(DDLjava/lang/String;)V", {37.5, 127.25, std::string("서울")}));
        EXPECT_TRUE(host.callNativeMethod("CloudLoadEnd", "()V", {}));
        // These calls must be accepted too, although no handler in this test receives them.
        for (const char* ignored : {"completeUnityAd", "canShow", "setRank", "setTotal", "InappSuccess"}) {
            EXPECT_TRUE(host.callNativeMethod(ignored, "(I)V", {1})) << ignored;
        }
    });
    // Joining first means all host calls have been made before the zero counts are checked, and
    // lets this thread read the plain variables without a race.
    hostThread.join();
    EXPECT_EQ(gps.count, 0);  // nothing runs before a frame
    EXPECT_EQ(cloudLoadEnds, 0);

    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(gps.count, 1);
    // Exact comparison is fine here: 37.5 and 127.25 have exact binary forms.
    EXPECT_EQ(gps.latitude, 37.5);
    EXPECT_EQ(gps.longitude, 127.25);
    EXPECT_EQ(gps.address, "서울");
    EXPECT_EQ(gps.thread, std::this_thread::get_id());
    EXPECT_EQ(cloudLoadEnds, 1);
    EXPECT_EQ(cloudThread, std::this_thread::get_id());

    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(gps.count, 1);  // each call runs once
}

// The hand-over under contention (the case ThreadSanitizer watches): host
// threads call back while the main thread runs frames. Every callback runs
// once, on the main thread, in each thread's order.
TEST_F(GameSharingTest, CallbacksRacingTheFrameLoopRunOnceEachOnTheMainThread) {
    eng::HostActivity host("test/Host");
    GameSharing::Install(&host);
    constexpr int kThreads = 4;
    constexpr int kCalls = 200;
    // Starts at -1 so that call 0 counts as later than nothing. These variables are plain, not
    // atomic, because the handler should touch them on the main thread only.
    std::vector<int> lastOfThread(kThreads, -1);
    int received = 0;
    bool inOrder = true;
    bool onMain = true;
    const std::thread::id mainThread = std::this_thread::get_id();
    // The coordinates carry the identity of the call: latitude 3 and longitude 57 mean call 57 of
    // thread 3.
    NativeCallbacks::SetGPSHandler([&](double latitude, double longitude, const std::string&) {
        const int thread = static_cast<int>(latitude);
        const int call = static_cast<int>(longitude);
        // The strict comparison catches a repeat as well as a swap: after call 5, both 5 and 4
        // clear inOrder. A lost call would pass here, but the total of 800 below catches it.
        inOrder = inOrder && call > lastOfThread[static_cast<size_t>(thread)];
        lastOfThread[static_cast<size_t>(thread)] = call;
        onMain = onMain && std::this_thread::get_id() == mainThread;
        ++received;
    });
    std::atomic<int> running{kThreads};
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs.
        hosts.emplace_back([&host, &running, t] {
            for (int i = 0; i < kCalls; ++i) {
                host.callNativeMethod("getGPS", "(DDLjava/lang/String;)V",
                                      {static_cast<double>(t), static_cast<double>(i), std::string("here")});
            }
            --running;
        });
    }
    while (running > 0) eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    for (std::thread& thread : hosts) thread.join();
    // A thread can make its last calls after the last frame of the loop has run and before the
    // loop sees the counter at zero. This frame, after the joins, picks those up.
    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(received, kThreads * kCalls);
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(onMain);
}

// A phone host may restore the cloud save by writing a new file and renaming it
// over the store. The store still holds the old file open; the reload that
// CloudLoadEnd starts must read the restored one.
TEST_F(GameSharingTest, CloudLoadEndMakesTheStoreReadTheRestoredFile) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder; the removal
    // clears what an earlier run with the same id may have left.
    const fs::path folder = fs::temp_directory_path() / ("qh_cloud_rename_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string storePath = (folder / "settings.db").string();
    const std::string restoredPath = (folder / "restored.db").string();
    {
        // The inner block ends this store's life before its file is renamed.
        eng::SettingsStore restored;
        ASSERT_TRUE(restored.open(restoredPath));
        restored.setIntegerForKey("usergold", 1500);
    }
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(storePath));
    // The three values tell the outcomes apart: 1500 is the restored file, 7 the old one, and -1
    // means the handler never ran.
    store.setIntegerForKey("usergold", 7);

    eng::HostActivity host("test/Host");
    GameSharing::Install(&host);
    int goldAfterLoad = -1;
    // The handler reads the store itself, so the reload has to be finished before the handler is
    // called.
    NativeCallbacks::SetCloudLoadEndHandler(
        [&goldAfterLoad] { goldAfterLoad = eng::SettingsStore::getInstance().getIntegerForKey("usergold"); });
    std::thread([&] {
        // On POSIX a rename swaps the name only: a handle opened earlier goes on reading the old
        // file. The rename must come before the callback, as a phone host would do it.
        fs::rename(restoredPath, storePath);
        host.callNativeMethod("CloudLoadEnd", "()V", {});
    }).join();
    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(goldAfterLoad, 1500);
    EXPECT_EQ(store.getPath(), storePath);

    store.open(":memory:");  // the process-wide store must not keep the test's file
    std::error_code error;
    // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
    fs::remove_all(folder, error);
}

TEST_F(GameSharingTest, CallbacksStillArriveWhileTheEngineIsInTheBackground) {
    eng::HostActivity host("test/Host");
    GameSharing::Install(&host);
    int cloudLoadEnds = 0;
    NativeCallbacks::SetCloudLoadEndHandler([&cloudLoadEnds] { ++cloudLoadEnds; });
    // Stopped before the callback arrives, so both the hand-over and the frame that delivers it
    // happen in the stopped state.
    eng::Director::getInstance()->stopAnimation();
    std::thread([&host] { host.callNativeMethod("CloudLoadEnd", "()V", {}); }).join();
    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(cloudLoadEnds, 1);
}

}  // namespace
