// Tests of the desktop host: the game-service record file, the cloud save and
// load round trip on a temporary settings store, positions from the GPS text
// and the share file, all driven through GameSharing as the game drives them.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/core/Director.h"
#include "engine/services/SettingsStore.h"
#include "host/GameSharing.h"
#include "host/NativeCallbacks.h"
#include "platform/host/DesktopHost.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A path that cannot be opened gives an empty string instead of an error, so a missing file shows
// up as a failed comparison in the caller. Binary mode keeps the bytes as they are on disk, which
// matters where half of a backup is written back as a torn copy.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->reset();
        // The pid keeps two builds running this test at once out of each other's folder.
        folder = fs::temp_directory_path() /
                 ("qh_desktop_host_" + std::to_string(::getpid()) + "_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A pid can come round again, and a settings.db left by a run that was killed would be
        // opened with its old values.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // A fatal failure here skips the test body but still runs TearDown, which therefore has to
        // cope with a host that was never built.
        ASSERT_TRUE(store.open((folder / "settings.db").string()));
        // The host keeps a pointer to the fixture's store, and its GPS source reads gpsText
        // through this. A test changes gpsText only while no request is running: before startGPS,
        // or after waitForGPS.
        host.emplace(DesktopHost::Options{folder.string(), &store, [this] { return gpsText; }});
        GameSharing::Install(&*host);
        NativeCallbacks::SetCloudLoadEndHandler([this] { ++cloudLoadEnds; });
        NativeCallbacks::SetGPSHandler([this](double latitude, double longitude, const std::string& address) {
            positions.push_back({latitude, longitude, address});
        });
    }
    void TearDown() override {
        // The order counts. The host is uninstalled before it is destroyed so GameSharing is not
        // left with a dangling pointer, the handlers that captured this are dropped while the
        // fixture is still alive, the host goes before the store it points to, and the folder is
        // deleted once the store has closed its file.
        GameSharing::Install(nullptr);
        NativeCallbacks::SetCloudLoadEndHandler({});
        NativeCallbacks::SetGPSHandler({});
        host.reset();
        store.close();
        eng::Director::getInstance()->reset();
        std::error_code error;
        fs::remove_all(folder, error);
    }
    // The file is parsed anew at each call, so a test judges what is on disk and not what the host
    // remembers. A missing or empty file makes the parse throw, which fails the test.
    json services() const { return json::parse(readFile(host->getServicesFilePath())); }
    void frame() { eng::Director::getInstance()->mainLoop(1.0f / 60.0f); }

    fs::path folder;
    eng::SettingsStore store;
    std::optional<std::string> gpsText;
    std::optional<DesktopHost> host;
    int cloudLoadEnds = 0;
    std::vector<DesktopHost::GPSFix> positions;
};

TEST_F(DesktopHostTest, AchievementsAndScoresGoToAReadableFile) {
    GameSharing::UnlockAchivement(7);
    GameSharing::UnlockAchivement(0);
    GameSharing::SubmitScore(500, 1);
    GameSharing::SubmitScore(300, 1);
    GameSharing::SubmitScore(40, 2);
    const json data = services();
    // Pairs that start with a string make nlohmann build an object, not an array. The outer
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(data["achievements"], (json{{"0", 100}, {"7", 100}}));
    // Scores 500 and then 300 on board 1: the lower one replaces last and raises count to 2, but
    // leaves best at 500.
    EXPECT_EQ(data["leaderboards"]["1"], (json{{"best", 500}, {"last", 300}, {"count", 2}}));
    EXPECT_EQ(data["leaderboards"]["2"]["best"], 40);
    GameSharing::ShowAchievementsUI();  // prints; must not disturb the record
    GameSharing::ShowLeaderboards(1);
    EXPECT_EQ(services(), data);
}

TEST_F(DesktopHostTest, DamagedRecordIsKeptAsideAndANewOneStarts) {
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the host reads the record.
    std::ofstream(host->getServicesFilePath()) << "{ not json";
    GameSharing::UnlockAchivement(3);
    EXPECT_EQ(services()["achievements"], (json{{"3", 100}}));
    EXPECT_EQ(readFile(host->getServicesFilePath() + ".corrupt"), "{ not json");
}

// A hand-edited record whose fields have the wrong type or overflow must not
// throw out of the host; such a field counts as absent.
TEST_F(DesktopHostTest, RecordFieldsOfTheWrongTypeCountAsAbsent) {
    // On board 1, best is a string and is ignored, so 50 becomes the best, while count already
    // holds the largest 32-bit int and must stay there instead of wrapping. On board 2, best does
    // not fit a signed 64-bit integer and count is an object, so both start over: best 60, count
    // 1.
    std::ofstream(host->getServicesFilePath())
        << R"({"achievements": {"3": "half"}, "leaderboards": {"1": {"best": "x", "count": 2147483647},)"
        << R"( "2": {"best": 18446744073709551615, "count": {}}}})";
    GameSharing::SubmitScore(50, 1);
    GameSharing::SubmitScore(60, 2);
    GameSharing::UnlockAchivement(3);
    const json data = services();
    EXPECT_EQ(data["leaderboards"]["1"], (json{{"best", 50}, {"last", 50}, {"count", 2147483647}}));
    EXPECT_EQ(data["leaderboards"]["2"], (json{{"best", 60}, {"last", 60}, {"count", 1}}));
    EXPECT_EQ(data["achievements"]["3"], 100);
}

TEST_F(DesktopHostTest, CloudSaveThenLoadRestoresTheStore) {
    store.setIntegerForKey("usergold", 1500);
    store.setStringForKey("username", "Mira");
    GameSharing::CloudSave();
    ASSERT_TRUE(fs::exists(host->getCloudSavePath()));
    EXPECT_EQ(store.getIntegerForKey("usergold"), 1500);  // the store is usable after the save

    store.setIntegerForKey("usergold", 7);
    store.setStringForKey("username", "Other");
    GameSharing::CloudLoad();
    // Checked before any frame has run: the data is back when CloudLoad returns, and only the
    // notice to the game waits.
    EXPECT_EQ(store.getIntegerForKey("usergold"), 1500);
    EXPECT_EQ(store.getStringForKey("username"), "Mira");
    EXPECT_EQ(cloudLoadEnds, 0);  // reported to the game only on the main thread's next frame
    frame();
    EXPECT_EQ(cloudLoadEnds, 1);
}

TEST_F(DesktopHostTest, CloudLoadWithoutABackupChangesNothing) {
    store.setIntegerForKey("usergold", 42);
    GameSharing::CloudLoad();
    frame();
    EXPECT_EQ(store.getIntegerForKey("usergold"), 42);
    EXPECT_EQ(cloudLoadEnds, 0);
}

// A backup the store could not use (a torn download, a foreign file) must not
// replace the player's store: restored, it would be set aside and the game
// would start a fresh profile over the real one.
TEST_F(DesktopHostTest, UnusableBackupIsRefusedAndTheStoreKept) {
    store.beginBatch();
    for (int i = 0; i < 200; ++i)
        store.setStringForKey("unittotalvalue" + std::to_string(i), std::string(300, 'u'));
    ASSERT_TRUE(store.commitBatch());
    GameSharing::CloudSave();
    const std::string whole = readFile(host->getCloudSavePath());
    ASSERT_GT(whole.size(), 8192u);

    struct Case {
        const char* label;
        std::string bytes;
    };
    const Case cases[] = {
        {"torn copy", whole.substr(0, whole.size() / 2)},
        {"garbage", std::string(4096, '\x5a')},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::ofstream(host->getCloudSavePath(), std::ios::binary | std::ios::trunc) << c.bytes;
        store.setIntegerForKey("usergold", 1500);
        ::testing::internal::CaptureStderr();
        GameSharing::CloudLoad();
        const std::string message = ::testing::internal::GetCapturedStderr();
        frame();
        EXPECT_NE(message.find(host->getCloudSavePath()), std::string::npos) << message;
        EXPECT_EQ(store.getIntegerForKey("usergold"), 1500);
        EXPECT_EQ(store.getStringForKey("unittotalvalue199"), std::string(300, 'u'));
        EXPECT_EQ(cloudLoadEnds, 0);
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
        }
    }
}

TEST_F(DesktopHostTest, CloudSaveDuringABatchIsRefused) {
    store.setIntegerForKey("usergold", 1);
    store.beginBatch();
    store.setIntegerForKey("usergold", 2);
    GameSharing::CloudSave();
    EXPECT_FALSE(fs::exists(host->getCloudSavePath()));
    EXPECT_TRUE(store.inBatch());  // the batch is not disturbed
    EXPECT_TRUE(store.commitBatch());
    EXPECT_EQ(store.getIntegerForKey("usergold"), 2);
}

TEST_F(DesktopHostTest, GPSArrivesFromTheWorkerAtTheNextFrame) {
    gpsText = "37.5,127.25,Seoul, Jung-gu";
    GameSharing::startGPS();
    host->waitForGPS();
    // The worker has finished by now, so an empty list shows that delivery waits for a frame and
    // not that the answer was late.
    EXPECT_TRUE(positions.empty());
    frame();
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0].latitude, 37.5);
    EXPECT_EQ(positions[0].longitude, 127.25);
    EXPECT_EQ(positions[0].address, "Seoul, Jung-gu");

    GameSharing::startGPS();  // every town entry asks again
    host->waitForGPS();
    frame();
    EXPECT_EQ(positions.size(), 2u);
}

TEST_F(DesktopHostTest, NoOrBadGPSTextSendsNothing) {
    for (const std::optional<std::string>& text :
         {std::optional<std::string>{}, std::optional<std::string>{"north"}}) {
        gpsText = text;
        GameSharing::startGPS();
        host->waitForGPS();
        frame();
    }
    EXPECT_TRUE(positions.empty());
}

// The place chooser: a desktop player "travels" by choosing a city; the city
// replaces the position source from then on and survives a new host.
TEST_F(DesktopHostTest, AChosenPlaceIsThePositionUntilAnotherIsChosen) {
    const auto places = DesktopHost::Places();
    ASSERT_GE(places.size(), 3u);  // the rule of three different places must be reachable
    EXPECT_EQ(std::get<int>(host->callStaticMethod("getPlaceCount", "()I")), static_cast<int>(places.size()));
    EXPECT_EQ(std::get<std::string>(host->callStaticMethod("getPlaceName", "(I)Ljava/lang/String;", {1})),
              places[1].city);
    EXPECT_EQ(std::get<int>(host->callStaticMethod("getChosenPlace", "()I")), -1);

    gpsText = "37.5,127.25,Seoul, Jung-gu";
    host->callStaticMethod("choosePlace", "(I)V", {2});
    host->waitForGPS();
    frame();
    ASSERT_EQ(positions.size(), 1u);  // the game hears of the new place at once
    EXPECT_EQ(positions[0].latitude, places[2].latitude);
    EXPECT_EQ(positions[0].address, places[2].address);

    host.emplace(DesktopHost::Options{folder.string(), &store, [this] { return gpsText; }});
    GameSharing::Install(&*host);
    GameSharing::startGPS();  // a later town entry: still the chosen city, not the source
    host->waitForGPS();
    frame();
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[1].longitude, places[2].longitude);
    EXPECT_EQ(std::get<int>(host->callStaticMethod("getChosenPlace", "()I")), 2);
}

TEST_F(DesktopHostTest, APlaceOutsideTheListChangesNothing) {
    const int count = static_cast<int>(DesktopHost::Places().size());
    for (int index : {-1, count, 1 << 30}) {
        host->callStaticMethod("choosePlace", "(I)V", {index});
        host->waitForGPS();
        frame();
        EXPECT_EQ(
            std::get<std::string>(host->callStaticMethod("getPlaceName", "(I)Ljava/lang/String;", {index})),
            "");
    }
    EXPECT_TRUE(positions.empty());
    EXPECT_EQ(std::get<int>(host->callStaticMethod("getChosenPlace", "()I")), -1);
    store.setIntegerForKey(DesktopHost::kPlaceKey, count + 5);  // a stored index from a longer list
    EXPECT_EQ(std::get<int>(host->callStaticMethod("getChosenPlace", "()I")), -1);
}

TEST(DesktopHostGPS, ParsesLatitudeLongitudeAndTheRestAsAddress) {
    struct Case {
        const char* text;
        bool valid;
        double latitude;
        double longitude;
        const char* address;
    };
    // The bounds themselves are accepted (90 and -180), values past them are not (91, 181), and
    // neither is nan, though it is neither below nor above a bound. 1e400 overflows a double. The
    // second comma is required even when the address is empty: "-33.86,151.2," passes,
    // "37.5,127.25" does not.
    const Case cases[] = {
        {"37.5,127.25,Seoul", true, 37.5, 127.25, "Seoul"},
        {"-33.86,151.2,", true, -33.86, 151.2, ""},
        {"0,0,a,b,c", true, 0.0, 0.0, "a,b,c"},
        {"90,-180,Pole", true, 90.0, -180.0, "Pole"},
        {"91,0,x", false, 0, 0, ""},
        {"0,181,x", false, 0, 0, ""},
        {"nan,0,x", false, 0, 0, ""},
        {"1e400,0,x", false, 0, 0, ""},
        {"12abc,0,x", false, 0, 0, ""},
        {",0,x", false, 0, 0, ""},
        {"37.5,127.25", false, 0, 0, ""},
        {"", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto fix = DesktopHost::ParseGPS(c.text);
        // Fatal on purpose: going on after a mismatch would dereference an empty optional.
        ASSERT_EQ(fix.has_value(), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(fix->latitude, c.latitude);
        EXPECT_EQ(fix->longitude, c.longitude);
        EXPECT_EQ(fix->address, c.address);
    }
}

TEST_F(DesktopHostTest, ShareWritesTheTextToTheShareFile) {
    const std::string message = "다음 위치에서 소환 성공!";
    GameSharing::ShowSNS(message);
    EXPECT_EQ(readFile(host->getShareFilePath()), GameSharing::BuildShareText(message));
}

}  // namespace
