// The battle layout loads and holds every node the battle scene and its
// dialogs look up by name.
#include <gtest/gtest.h>

#include "battle/GameScene.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/LayoutLoader.h"

namespace {

TEST(GameSceneLayoutTest, LoadsWithEveryNamedPanel) {
    eng::FileUtils::getInstance().addSearchPath(std::string(QH_SOURCE_DIR) + "/res");
    eng::LayoutResult layout = eng::LayoutLoader::load("GameScene.csb");
    ASSERT_TRUE(layout) << layout.error;
    const char* paths[] = {
        "Panel_1/map",
        "Panel_2/Button_1",
        "Panel_2/LoadingBar_1",
        "Panel_2/LoadingBar_2",
        "Panel_2/Text_my",
        "Panel_2/Text_enemy",
        "Panel_2/Text_mynum",
        "Panel_2/Text_enemynum",
        "Panel_4/Panel_black",
        "Panel_5",
        "Panel_tutorial/tutorial",
        "Panel_result",
        "Panel_pause",
        "Panel_tutorial2",
    };
    for (const char* path : paths) EXPECT_NE(layout.root->findByPath(path), nullptr) << path;
}

// The camera shakes by up to kShakeRange points when a monster falls: the
// battle map must reach past every edge of the screen by more than that, or
// the shake shows black bands at the sides.
TEST(GameSceneLayoutTest, BattleMapReachesPastTheShakingCamera) {
    eng::FileUtils::getInstance().addSearchPath(std::string(QH_SOURCE_DIR) + "/res");
    eng::LayoutResult layout = eng::LayoutLoader::load("GameScene.csb");
    ASSERT_TRUE(layout) << layout.error;
    eng::Node* field = layout.root->findByPath("Panel_1");
    eng::Node* map = layout.root->findByPath("Panel_1/map");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(map, nullptr);
    const float halfWidth = map->getContentSize().width * map->getScaleX() * 0.5f;
    const float halfHeight = map->getContentSize().height * map->getScaleY() * 0.5f;
    const eng::Vec2 centre = map->getPosition();
    const eng::Size screen = field->getContentSize();
    EXPECT_LT(centre.x - halfWidth, -GameScene::kShakeRange);
    EXPECT_GT(centre.x + halfWidth, screen.width + GameScene::kShakeRange);
    EXPECT_LT(centre.y - halfHeight, -GameScene::kShakeRange);
    EXPECT_GT(centre.y + halfHeight, screen.height + GameScene::kShakeRange);
}

}  // namespace
