// The confirmation and warning panels as each scene lays them out: their
// messages are whole sentences ("1000 gold will be spent to summon a monster
// from the nest. Go ahead?"), so the message label must wrap inside the
// dialog's frame. A label without a width is one long line that runs off
// both sides of the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/FileUtils.h"
#include "engine/ui/LayoutLoader.h"

namespace {

struct PanelCase {
    const char* file;
    const char* panel;
};

// The horizontal extent of a node's content box in the coordinates of `space`.
std::pair<float, float> SpanIn(const eng::Node& node, const eng::Node& space) {
    const eng::Vec2 left = space.convertToNodeSpace(node.convertToWorldSpace({0.0f, 0.0f}));
    const eng::Vec2 right =
        space.convertToNodeSpace(node.convertToWorldSpace({node.getContentSize().width, 0.0f}));
    return {left.x, right.x};
}

TEST(DialogPanelLayoutTest, MessagesWrapInsideTheirFrame) {
    const std::vector<PanelCase> cases = {
        {"MainScene.csb", "Panel_yesno"},    {"MainScene.csb", "Panel_warning"},
        {"WorldScene.csb", "Panel_yesno"},   {"WorldScene.csb", "Panel_warning"},
        {"DialogPanels.csb", "Panel_yesno"}, {"DialogPanels.csb", "Panel_warning"},
    };
    eng::FileUtils::getInstance().addSearchPath("res");
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.panel);
        eng::LayoutResult layout = eng::LayoutLoader::load(c.file);
        ASSERT_TRUE(layout) << layout.error;
        eng::Node* panel = layout.root->getChildByName(c.panel);
        ASSERT_NE(panel, nullptr);
        eng::Node* text = panel->getChildByName("Text_content");
        ASSERT_NE(text, nullptr);
        // Scenes draw the dialog on a picture "frame" over a dimmed full-screen
        // panel; the shared panel file uses the panel's own background.
        eng::Node* frame = panel->getChildByName("frame");
        if (frame == nullptr) frame = panel;
        EXPECT_GT(text->getContentSize().width, 0.0f) << "the message has no wrap width";
        const auto [textLeft, textRight] = SpanIn(*text, *panel);
        const auto [frameLeft, frameRight] = SpanIn(*frame, *panel);
        EXPECT_GE(textLeft, frameLeft);
        EXPECT_LE(textRight, frameRight);
    }
}

}  // namespace
