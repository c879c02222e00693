// The battle layout loads and holds every node the battle scene and its
// dialogs look up by name.
#include <gtest/gtest.h>

#include "engine/services/FileUtils.h"
#include "engine/ui/LayoutLoader.h"

namespace {

TEST(GameSceneLayoutTest, LoadsWithEveryNamedPanel) {
    eng::FileUtils::getInstance().addSearchPath(std::string(QH_SOURCE_DIR) + "/res");
    eng::LayoutResult layout = eng::LayoutLoader::load("GameScene.csb");
    ASSERT_TRUE(layout) << layout.error;
    const char* paths[] = {
        "Panel_1/map",          "Panel_2/Button_1",      "Panel_2/LoadingBar_1", "Panel_2/LoadingBar_2",
        "Panel_2/Text_my",      "Panel_2/Text_enemy",    "Panel_2/Text_mynum",   "Panel_2/Text_enemynum",
        "Panel_4/Panel_black",  "Panel_5",               "Panel_tutorial/tutorial",
        "Panel_result",         "Panel_pause",           "Panel_tutorial2",
    };
    for (const char* path : paths) EXPECT_NE(layout.root->findByPath(path), nullptr) << path;
}

}  // namespace
