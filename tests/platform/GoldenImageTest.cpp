// Golden images: one small scene per node type, drawn in the window and
// compared cell by cell with tests/platform/golden/<type>.png. A pixel
// differs when a channel is off by more than 40; a cell may have 2% of its
// pixels differ (font hinting, rasterizer rounding).
//
// Refresh on purpose, after checking the new pictures by eye:
//     tools/refresh_render_goldens.sh
// (runs this test with QH_REFRESH_GOLDENS=1, which writes instead of comparing).
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

#include "WindowTestSupport.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Layer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Animate.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/MotionStreak.h"
#include "engine/ui/NodeGrid.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Waves3D.h"

namespace qh::test {
namespace {

// Side of a cell in scene units. Four columns fill the 640 width; seven rows take 1120 of the 1136
// height.
constexpr float kCell = 160.0f;

class GoldenImageTest : public WindowTest {
protected:
    // The cell (column, row from the top) of the 4 x 7 gallery, as a node to put things in.
    eng::Node* cell(const std::string& name, int column, int row) {
        auto node = eng::Node::create();
        node->setName(name);
        // Rows count from the top while y grows upwards, so row 0 starts at y = 976 and row 3 at y
        // = 496.
        node->setPosition(
            {kCell * static_cast<float>(column), 1136.0f - kCell * static_cast<float>(row + 1)});
        node->setContentSize({kCell, kCell});
        // The pointer is taken before the move, which hands the node over but leaves it at the
        // same address. The name is also the golden's file name and must be unique: a second cell
        // of that name would replace this entry, and the first would never be compared.
        cells[name] = node.get();
        return scene->addChild(std::move(node));
    }
    // A picture with four coloured quadrants, so flips and crops show.
    std::string quadrants(const std::string& name, int w, int h) {
        // Red is top left, green top right, blue bottom left and yellow bottom right. For 64 x 48
        // the borders lie at x = 32 and y = 24.
        return picture(name, w, h, [w, h](int x, int y) {
            const bool right = x >= w / 2, top = y < h / 2;
            if (top && !right) return Rgba{230, 60, 60};
            if (top && right) return Rgba{60, 200, 60};
            if (!right) return Rgba{60, 90, 230};
            return Rgba{240, 220, 60};
        });
    }
    // Pointers into the scene, without ownership. The comparison loop walks this map, so a node
    // placed without cell() is drawn but not checked.
    std::map<std::string, eng::Node*> cells;
};

// All cells are built first, drawn together in one shot and then compared one at a time, so a
// failure names the node type concerned.
TEST_F(GoldenImageTest, EveryNodeTypeDrawsAsItsGolden) {
    // An opaque backdrop behind everything gives the translucent nodes a known colour to blend
    // with.
    scene->addChild(eng::LayerColor::create({40, 44, 52, 255}, 640, 1136), -100);
    const std::string quad = quadrants("quad.png", 64, 48);
    const eng::Vec2 mid{kCell / 2, kCell / 2};

    {  // sprite: tint, opacity, scale, rotation, both flips
        eng::Node* c = cell("sprite", 0, 0);
        auto s = eng::Sprite::create(quad);
        s->setPosition(mid);
        s->setScale(1.5f, 1.0f);
        s->setRotation(30.0f);
        s->setFlippedX(true);
        s->setFlippedY(true);
        s->setColor({255, 200, 200});
        s->setOpacity(200);
        c->addChild(std::move(s));
    }
    {  // image view
        eng::Node* c = cell("imageview", 1, 0);
        auto s = eng::ImageView::create(quad);
        s->setPosition(mid);
        // With its corner as the anchor, the picture reaches from the middle of the cell to the
        // upper right; an ignored anchor would show as a centred picture.
        s->setAnchorPoint({0, 0});
        c->addChild(std::move(s));
    }
    {  // button in its three states
        eng::Node* c = cell("button", 2, 0);
        const std::string normal = solid("btn_n.png", 40, 30, {80, 160, 80});
        const std::string pressed = solid("btn_p.png", 40, 30, {40, 100, 40});
        const std::string disabled = solid("btn_d.png", 40, 30, {120, 120, 120});
        for (int i = 0; i < 3; ++i) {
            auto b = eng::Button::create(normal, pressed, disabled);
            b->setPosition({kCell / 2, 130.0f - 50.0f * static_cast<float>(i)});
            b->setTitleText(i == 0 ? "N" : i == 1 ? "P" : "D");
            b->setTitleFontSize(20);
            // The typed pointer is kept because the states are set after the button has joined the
            // scene.
            eng::Button* raw = c->addChildAs(std::move(b));
            // No end event follows, so the button is still held down when the picture is taken.
            if (i == 1) raw->handleTouch(eng::TouchEventType::BEGAN, {0, 0});
            if (i == 2) raw->setEnabled(false);
        }
    }
    {  // text: colour and outline
        eng::Node* c = cell("text", 3, 0);
        auto t = eng::Text::create("Abc 한글", "", 30);
        t->setPosition(mid);
        t->setTextColor({255, 220, 120, 255});
        t->enableOutline({0, 0, 0, 255}, 2);
        c->addChild(std::move(t));
    }
    {  // bitmap-font label: a font made here, digits as bars of their value
        eng::Node* c = cell("bmfont", 0, 1);
        // Ten columns of 10 pixels, each 8 white and 2 transparent, so neighbouring digits stay
        // apart. White takes on the label's colour unchanged.
        picture("digits_0.png", 100, 20, [](int x, int) {
            return x % 10 < 8 ? Rgba{255, 255, 255} : Rgba{0, 0, 0, 0};
        });
        std::string fnt =
            "common lineHeight=24 base=20 scaleW=100 scaleH=20 pages=1\npage id=0 file=\"digits_0.png\"\n";
        // 48 + d is the character code of the digit. Digit 3, for example, is cut at x = 30 with
        // height 10 and yoffset 10. Height and yoffset add up to 20 for every digit, so the bars
        // all stand on the base line.
        for (int d = 0; d < 10; ++d) {
            fnt += "char id=" + std::to_string(48 + d) + " x=" + std::to_string(d * 10) +
                   " y=0 width=8 height=" + std::to_string(4 + d * 2) +
                   " xoffset=0 yoffset=" + std::to_string(20 - 4 - d * 2) + " xadvance=10 page=0\n";
        }
        std::ofstream((folder / "digits.fnt").string()) << fnt;
        // Makes sure the font file just written is parsed, not a font kept from before.
        eng::BitmapFont::clearCache();
        // The "?" has no entry in the font, so the label also covers a character the font lacks.
        auto label = eng::TextBMFont::create("0123456789?", (folder / "digits.fnt").string());
        label->setPosition(mid);
        label->setColor({255, 160, 60});
        c->addChild(std::move(label));
    }
    {  // loading bars from both sides
        eng::Node* c = cell("loadingbar", 1, 1);
        const std::string bar = quadrants("bar.png", 120, 20);
        for (int i = 0; i < 2; ++i) {
            // One bar at 30 in the default direction and one at 70 from the right. The coloured
            // quadrants show which end of the picture is kept.
            auto b = eng::LoadingBar::create(bar, i == 0 ? 30.0f : 70.0f);
            b->setPosition({kCell / 2, 100.0f - 50.0f * static_cast<float>(i)});
            if (i == 1) b->setDirection(eng::LoadingBar::Direction::RIGHT);
            c->addChild(std::move(b));
        }
    }
    {  // panel: background colour with opacity, clipping a child
        eng::Node* c = cell("panel", 2, 1);
        auto p = eng::Layout::create();
        p->setContentSize({100, 80});
        p->setPosition({30, 40});
        p->setBackGroundColor({60, 120, 200});
        p->setBackGroundColorOpacity(180);
        p->setClippingEnabled(true);
        auto inside = eng::Sprite::create(quad);
        // x = 100 is the panel's right edge, so the 64-wide sprite sticks out by half its width
        // and the clipping has something to cut.
        inside->setPosition({100, 40});
        p->addChild(std::move(inside));
        c->addChild(std::move(p));
    }
    {  // scroll view, scrolled half-way, with its thumb
        eng::Node* c = cell("scrollview", 3, 1);
        auto v = eng::ScrollView::create();
        v->setContentSize({120, 120});
        v->setPosition({20, 20});
        v->setInnerContainerSize({120, 360});
        v->setBackGroundColor({20, 20, 20});
        // Six sprites, 60 apart from y = 30 to y = 330, fill the 360-high container, so the view
        // has pictures at any scroll position.
        for (int i = 0; i < 6; ++i) {
            auto s = eng::Sprite::create(quad);
            s->setPosition({60, 30.0f + 60.0f * static_cast<float>(i)});
            s->setScale(0.8f);
            v->addChild(std::move(s));
        }
        eng::ScrollView* raw = c->addChildAs(std::move(v));
        // Half of the 240 that can be scrolled is 120, which leaves the part from 120 to 240 in
        // view. A jump needs no time, so the result does not depend on the number of frames.
        raw->jumpToPercentVertical(50);
    }
    {  // text field: typed text, composition and caret
        eng::Node* c = cell("textfield", 0, 2);
        auto f = eng::TextField::create("name", "", 26);
        f->setContentSize({150, 40});
        f->setPosition({kCell / 2, 110});
        eng::TextField* typed = c->addChildAs(std::move(f));
        // The field takes the focus before it is typed into. "Ab" is finished text and "한" is
        // still being composed, while the second field below has neither text nor focus.
        typed->attachWithIME();
        typed->insertText("Ab");
        typed->setCompositionText("한");
        auto empty = eng::TextField::create("name", "", 26);
        empty->setContentSize({150, 40});
        empty->setPosition({kCell / 2, 50});
        c->addChild(std::move(empty));
    }
    {  // inverted clipping node: a soft-edged disc cut out at threshold 0.5
        eng::Node* c = cell("clipping", 1, 2);
        auto disc = eng::Sprite::create(picture("soft.png", 80, 80, [](int x, int y) {
            // 39.5 is the middle of pixels 0 to 79. Alpha falls by 6 per pixel and passes one half
            // at a distance of about 21, which is where the threshold puts the edge of the hole.
            // Beyond 42.5 the value would be negative, hence the clamp before it becomes an int.
            const float d = std::hypot(static_cast<float>(x) - 39.5f, static_cast<float>(y) - 39.5f);
            return Rgba{255, 255, 255, static_cast<int>(std::clamp(255.0f - d * 6.0f, 0.0f, 255.0f))};
        }));
        disc->setPosition(mid);
        auto clip = eng::ClippingNode::create(std::move(disc));
        clip->setInverted(true);
        clip->setAlphaThreshold(0.5f);
        auto content = eng::Sprite::create(quad);
        content->setPosition(mid);
        content->setScale(2.2f);
        clip->addChild(std::move(content));
        c->addChild(std::move(clip));
    }
    {  // wave grid, stopped at a fixed phase
        eng::Node* c = cell("grid", 2, 2);
        auto grid = eng::NodeGrid::create();
        grid->setContentSize({kCell, kCell});
        auto s = eng::Sprite::create(quad);
        s->setPosition(mid);
        s->setScale(2.0f);
        grid->addChild(std::move(s));
        eng::NodeGrid* raw = c->addChildAs(std::move(grid));
        raw->setGrid({10, 10});
        // The wave is set directly on the node instead of by running an action, so the picture is
        // the same whatever the frame times are.
        raw->setWave(1.0f, 40.0f);
    }
    {  // motion trail along a curve
        eng::Node* c = cell("streak", 3, 2);
        auto streak = eng::MotionStreak::create(2.0f, 2.0f, 12.0f, {120, 200, 255},
                                                solid("white.png", 8, 8, {255, 255, 255}));
        eng::MotionStreak* raw = c->addChildAs(std::move(streak));
        // The 21 steps feed 1.05 seconds of movement by hand, so the trail exists before the first
        // real frame. x runs from 20 to 140 while y swings once between about 30 and 130.
        for (int i = 0; i <= 20; ++i) {
            const float t = static_cast<float>(i) / 20.0f;
            raw->setPosition({20.0f + 120.0f * t, 80.0f + 50.0f * std::sin(t * 6.28f)});
            raw->update(0.05f);
        }
    }
    {  // frame animation, caught on its second frame
        eng::Node* c = cell("animate", 0, 3);
        auto s = eng::Sprite::create(solid("f0.png", 60, 60, {200, 50, 50}));
        s->setPosition(mid);
        eng::Sprite* raw = c->addChildAs(std::move(s));
        // The pictures tell where the animation is: red is the first, blue the second, green the
        // third. Four frames make about 0.067 s, between the changes at 0.05 and 0.10, so blue is
        // expected.
        raw->runAction(eng::Animate::create(
            {solid("f0b.png", 60, 60, {200, 50, 50}), solid("f1.png", 60, 60, {50, 50, 200}),
             solid("f2.png", 60, 60, {50, 200, 50})},
            0.05f, 1));
    }

    {  // skeletal animation: an arm of two bones half-way through a swing, one slot additive
        eng::Node* c = cell("skeleton", 1, 3);
        // The atlas cuts this picture along its quadrants: the upper region is all red, the lower
        // one all yellow.
        quadrants("limb.png", 64, 32);
        std::ofstream((folder / "limb.atlas").string())
            << "# test atlas\npage limb.png\nsize 64,32\nregion upper 0,0,32,16\nregion lower 32,16,32,16\n";
        // The lower bone hangs on the upper one at x = 50, so a rotation of the upper arm must
        // carry it along. One timeline rotates and the other scales with an eased curve, which
        // exercises both kinds in one picture.
        const char* json = R"({"skeleton": {"format": "quillhaven-skeleton", "version": 1},
          "bones": [{"name": "root"}, {"name": "upper", "parent": "root", "rotation": 30},
                    {"name": "lower", "parent": "upper", "x": 50, "rotation": -60}],
          "slots": [{"name": "upper", "bone": "upper", "attachment": "upper"},
                    {"name": "lower", "bone": "lower", "attachment": "lower", "color": "ffffffc0", "blend": "additive"}],
          "skins": {"default": {"attachments": {
            "upper": {"upper": {"region": "upper", "x": 25, "width": 60, "height": 24}},
            "lower": {"lower": {"region": "lower", "x": 25, "width": 60, "height": 24}}}}},
          "animations": {"swing": {"duration": 1, "timelines": [
            {"bone": "upper", "type": "rotate", "keys": [{"time": 0, "angle": 0}, {"time": 1, "angle": 60}]},
            {"bone": "lower", "type": "scale", "keys": [{"time": 0, "x": 1, "y": 1, "curve": "ease"}, {"time": 1, "x": 1.5, "y": 1}]}]}}})";
        auto data = eng::SkeletonData::parse(json, "limb.json", (folder / "limb.atlas").string());
        auto skeleton = std::make_unique<eng::SkeletonAnimation>(data, 1.0f);
        skeleton->setPosition({30, 40});
        eng::SkeletonAnimation* raw = c->addChildAs(std::move(skeleton));
        eng::TrackEntry* entry = raw->setAnimation(0, "swing", false);
        // Guards the next line: without an entry there is nothing to set the time on.
        ASSERT_NE(entry, nullptr);
        // Half of the one-second swing; setting it directly saves running 30 frames to get there.
        entry->setTrackTime(0.5f);
    }

    // 4 frames of 1/60 s: the animation (0.05 s per frame) is on its second picture.
    const Shot shot = shoot(4);
    const char* refresh = std::getenv("QH_REFRESH_GOLDENS");
    // Only the exact value "1" refreshes; unset or anything else compares. The null test must come
    // first, as a string cannot be built from a null pointer.
    const bool refreshing = refresh != nullptr && std::string(refresh) == "1";
    // The goldens are read from the source tree, so a refresh overwrites the files there.
    const std::filesystem::path goldens = std::filesystem::path(QH_SOURCE_DIR) / "tests/platform/golden";
    for (const auto& [name, node] : cells) {
        const eng::Rect area{node->getPositionX(), node->getPositionY(), kCell, kCell};
        const std::vector<std::uint8_t> got = shot.region(area);
        // The cell's side in pixels: 160 at scale 1 and 320 at scale 2.
        const int side = static_cast<int>(std::lround(kCell * shot.scaleX));
        const std::string path = (goldens / (name + ".png")).string();
        if (refreshing) {
            // The surface only borrows the pixels, so got must outlive it. The cast is needed
            // because SDL takes a non-const pointer, but saving only reads. On a little-endian
            // machine ABGR8888 means the bytes lie in the order R, G, B, A.
            SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<std::uint8_t*>(got.data()), side, side, 32, side * 4, SDL_PIXELFORMAT_ABGR8888);
            ASSERT_EQ(IMG_SavePNG(out, path.c_str()), 0) << path;
            SDL_FreeSurface(out);
            // A refresh run skips every comparison below, so its success says only that the files
            // were written.
            continue;
        }
        Shot golden;
        ASSERT_TRUE(golden.load(path, {kCell, kCell}))
            << "missing golden " << path << " (tools/refresh_render_goldens.sh)";
        const std::vector<std::uint8_t> want = golden.region({0, 0, kCell, kCell});
        // The loop indexes both buffers by the size of got, so they must match. A golden taken at
        // another scale stops here: 102400 bytes at scale 1 against 409600 at scale 2.
        ASSERT_EQ(want.size(), got.size()) << name;
        std::size_t differing = 0;
        for (std::size_t i = 0; i + 3 < got.size(); i += 4) {
            // The bytes become ints before the subtraction, so the difference can be negative and
            // abs works. The worst of red, green and blue decides; alpha is left out.
            const int d = std::max({std::abs(got[i] - want[i]), std::abs(got[i + 1] - want[i + 1]),
                                    std::abs(got[i + 2] - want[i + 2])});
            if (d > 40) ++differing;
        }
        // Size / 4 gives the pixels and / 50 the 2%: at scale 1 that is 25600 pixels, of which 512
        // may differ.
        EXPECT_LE(differing, got.size() / 4 / 50)
            << name << ": " << differing << " pixels differ from " << path;
        // The cell is not just background: the node drew something.
        EXPECT_GT(inkPixels(got), 100u) << name << " drew nothing";
    }
}

}  // namespace
}  // namespace qh::test
