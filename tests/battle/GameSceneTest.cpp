// The battle scene on its own: without its layout (a damaged install) it
// still enters, decides an empty battle and does not crash.
#include <gtest/gtest.h>

#include "battle/GameScene.h"
#include "battle/UnitMgr.h"
#include "engine/core/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/HeadlessDriver.h"
#include "progress/SingletonClass.h"
#include "tests/support/GameReset.h"

namespace {

TEST(GameSceneTest, WithoutItsLayoutTheSceneStillRunsAnEmptyBattleToItsEnd) {
    qh::test::resetAll();
    ASSERT_TRUE(eng::SettingsStore::getInstance().open(":memory:"));  // never the machine's profile
    eng::FileUtils::getInstance().setSearchPaths({"/nonexistent-quillhaven-folder"});
    SingletonClass::getInstance().nowStage = 3;
    eng::Director::getInstance()->runWithScene(GameScene::createScene());
    eng::HeadlessDriver driver;
    auto* scene = driver.findAs<GameScene>("GameScene");
    ASSERT_NE(scene, nullptr);
    driver.stepSeconds(6.0f);
    EXPECT_EQ(scene->GetGameState(), GAME_STATE_RESULT);  // nobody on either side: lost at once
    EXPECT_TRUE(UnitMgr::getInstance().GetIsGameOver());
    EXPECT_FALSE(SingletonClass::getInstance().isWin);
    driver.pressBack();
    driver.step(10);
    qh::test::resetAll();
    eng::SettingsStore::getInstance().close();
}

}  // namespace
