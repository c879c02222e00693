// The window backend on a real (virtual) display: the window opens and draws
// frames, and pixel probes at points computed from the nodes' transforms
// catch what the recording renderer cannot: a hidden node leaves no pixel,
// the inverted clipping node cuts its hole (with its alpha threshold), a
// rotated and flipped sprite lands where its transform puts it, panels and
// scroll views clip, text shows in Korean, Japanese and English, a missing
// glyph shows a box, unchanged text costs no texture work, and a wrapped
// label breaks on screen exactly where the headless engine breaks it.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "WindowTestSupport.h"
#include "engine/core/Layer.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWrap.h"
#include "engine/ui/Utf8.h"
#include "platform/sdl/TextRenderer.h"

namespace qh::test {
namespace {

// Places nodes of known size, position and colour in the fixture's scene, has shoot() step and
// draw a frame, and compares the pixels read back at design points with the colours expected
// there. Sprites come from PNGs painted into the fixture's temp folder, in colours that a probe
// can tell from the dark backdrop WindowDrawTest lays under the scene. Text is judged by counting
// ink in regions, because its exact pixels depend on the font. Font advances and line breaks are
// compared as numbers instead, against SDL_ttf and against the quads a separate TextRenderer
// emits. Renderer counters are read right after the frame they describe.
constexpr Rgba kBackground{30, 30, 40};
constexpr Rgba kRed{220, 30, 30};
constexpr Rgba kBlue{30, 60, 220};
constexpr Rgba kYellow{230, 210, 40};

// Adds a full-size backdrop to the base fixture, so that "nothing was drawn here" has a definite
// colour to probe for.
class WindowDrawTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip in the base SetUp only returns from that function, so control comes back here
        // with scene still null. Without this check the next line would dereference it.
        if (IsSkipped()) return;
        // The colour repeats kBackground, which the probes compare with; change both together.
        // Order -100 puts the layer below nodes added with the default order.
        scene->addChild(eng::LayerColor::create({30, 30, 40, 255}, 640, 1136), -100);
    }
    // Ownership moves into the parent, or into the scene when none is given; the returned raw
    // pointer is for adjusting the node afterwards. The position is in the parent's coordinates.
    eng::Sprite* sprite(const std::string& path, eng::Vec2 position, eng::Node* parent = nullptr) {
        auto made = eng::Sprite::create(path);
        made->setPosition(position);
        return (parent != nullptr ? parent : scene)->addChildAs(std::move(made));
    }
};

// Derives from WindowTest directly, so there is no backdrop and the test supplies its own
// full-screen layer.
class ZoomedWindowTest : public WindowTest {
protected:
    // The base SetUp reads this while opening the window: 640 x 1136 design points times 0.75 give
    // the 480 x 852 pixels expected below.
    float zoom() const override { return 0.75f; }
};

TEST_F(ZoomedWindowTest, OpensTitledQuillhavenAtThreeQuartersSizeAndDrawsFrames) {
    EXPECT_STREQ(SDL_GetWindowTitle(window->handle()), "Quillhaven");
    int w = 0, h = 0;
    SDL_GetWindowSize(window->handle(), &w, &h);
    EXPECT_EQ(w, 480);
    EXPECT_EQ(h, 852);
    EXPECT_TRUE(SDL_GetWindowFlags(window->handle()) & SDL_WINDOW_RESIZABLE);
    // SDL reports here what the current context really got, which can exceed the request; hence
    // the lower bounds instead of exact values.
    int stencil = 0, depth = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    EXPECT_GE(stencil, 8);
    EXPECT_GE(depth, 24);
    scene->addChild(eng::LayerColor::create({0, 200, 0, 255}, 640, 1136));
    const Shot shot = shoot(3);
    // Exactly three also shows that opening the window and setting up the scene drew no counted
    // frame of their own.
    EXPECT_EQ(eng::renderer().getStats().frames, 3u);
    EXPECT_EQ(shot.width, 480);
    EXPECT_EQ(shot.height, 852);
    // The probe stays in design points: at scale 0.75, (320, 568) reads pixel (240, 426), the
    // middle of the 480 x 852 image.
    EXPECT_TRUE(near(shot.at(320, 568), {0, 200, 0}));
}

// The shown sprite is the control: if nothing were drawn at all, the probe on the hidden one would
// pass by itself, but the red one would fail.
TEST_F(WindowDrawTest, HiddenNodeLeavesNoPixel) {
    eng::Sprite* hidden = sprite(solid("green.png", 80, 80, {0, 255, 0}), {100, 100});
    eng::Sprite* shown = sprite(solid("red.png", 80, 80, kRed), {300, 100});
    hidden->setVisible(false);
    const Shot shot = shoot();
    EXPECT_TRUE(near(shot.at(100, 100), kBackground));
    EXPECT_TRUE(near(shot.at(shown->getPositionX(), 100), kRed));
}

TEST_F(WindowDrawTest, InvertedClippingNodeCutsARoundHoleByItsAlphaThreshold) {
    // The stencil: an opaque disc of radius 40 in a transparent 100 x 100 square.
    auto disc = eng::Sprite::create(picture("disc.png", 100, 100, [](int x, int y) {
        // 49.5 is the middle of pixel indices 0 to 99, so the disc is symmetric within its square.
        const float dx = static_cast<float>(x) - 49.5f, dy = static_cast<float>(y) - 49.5f;
        return std::sqrt(dx * dx + dy * dy) < 40.0f ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 0};
    }));
    // The stencil and the map below share the position (320, 700) inside the clipping node, so the
    // hole falls on the map's centre.
    disc->setPosition({320, 700});
    auto clip = eng::ClippingNode::create(std::move(disc));
    clip->setInverted(true);
    // Separates the disc (alpha 1) from the square's corners (alpha 0). Without a threshold the
    // stencil would count as its whole 100 x 100 square.
    clip->setAlphaThreshold(0.5f);
    eng::ClippingNode* node = scene->addChildAs(std::move(clip));
    sprite(solid("map.png", 300, 300, kRed), {320, 700}, node);
    const Shot shot = shoot();
    EXPECT_TRUE(near(shot.at(320, 700), kBackground)) << "the hole shows what lies below";
    // 25 from the centre is well inside the radius of 40, so a hole that is much too small fails
    // here.
    EXPECT_TRUE(near(shot.at(320 + 25, 700), kBackground));
    // The offset (46, 46) lies within the stencil's square, which reaches 50 each way, but about
    // 65 from the centre and so outside the disc. It stays red only if alpha decides the cut.
    EXPECT_TRUE(near(shot.at(320 + 46, 700 + 46), kRed)) << "transparent stencil corners do not cut";
    // 100 from the centre is past the stencil's square yet inside the map, which reaches 150 each
    // way.
    EXPECT_TRUE(near(shot.at(320 + 100, 700), kRed));
}

// The sprite is 120 x 40 after scaling and turns about its centre at (200, 400). Flipping mirrors
// the picture but not the node's coordinates, so content point (50, 10) still lies at the right
// end and now carries blue.
TEST_F(WindowDrawTest, RotatedAndFlippedSpriteLandsWhereItsTransformSays) {
    // 60 x 20: a blue left third, yellow elsewhere.
    eng::Sprite* s =
        sprite(picture("bar.png", 60, 20, [](int x, int) { return x < 20 ? kBlue : kYellow; }), {200, 400});
    s->setScale(2.0f);
    s->setRotation(90.0f);
    s->setFlippedX(true);  // the blue third now shows at the right end of the content
    const Shot shot = shoot();
    // Content x 50 is 20 right of the centre at 30; doubled that is 40, and the clockwise quarter
    // turn points it down, to about (200, 360). Content x 10 goes to about (200, 440) in the same
    // way.
    const eng::Vec2 blue = s->convertToWorldSpace({50, 10});
    const eng::Vec2 yellow = s->convertToWorldSpace({10, 10});
    EXPECT_NEAR(blue.x, 200.0f, 1e-3);
    EXPECT_LT(blue.y, 400.0f) << "clockwise: the content's right end points down";
    EXPECT_TRUE(near(shot.at(blue.x, blue.y), kBlue));
    EXPECT_TRUE(near(shot.at(yellow.x, yellow.y), kYellow));
    // Without the turn the bar would reach 60 to either side and cover this point; turned, it
    // reaches only 20.
    EXPECT_TRUE(near(shot.at(200 + 30, 400), kBackground)) << "20 high x 2 = 40 wide after the turn";
}

// Both containers are placed by their bottom-left corner: the panel covers x 20 to 220 and y 900
// to 1000, the scroll view x 400 to 600 and y 300 to 500.
TEST_F(WindowDrawTest, PanelsFillTheirColourAndClipWhileScrollViewsShowOnlyTheirFrame) {
    auto panel = eng::Layout::create();
    panel->setContentSize({200, 100});
    panel->setPosition({20, 900});
    panel->setBackGroundColor({0, 0, 255});
    panel->setClippingEnabled(true);
    eng::Layout* p = scene->addChildAs(std::move(panel));
    // In the scene the sprite would span x -80 to 320 and y 930 to 970. The probe at (300, 950) is
    // thus red unless the panel clips, and (200, 990) is panel colour above the sprite.
    sprite(solid("wide.png", 400, 40, kRed), {100, 50}, p);  // sticks out to the right

    auto list = eng::ScrollView::create();
    list->setContentSize({200, 200});
    list->setInnerContainerSize({200, 600});
    list->setPosition({400, 300});
    eng::ScrollView* view = scene->addChildAs(std::move(list));
    // Child positions count from the bottom of the 600-high inner container. Scrolled to the top,
    // that bottom lies at 500 - 600 = -100, so this entry is centred at y 450 and the one below at
    // y -50.
    sprite(solid("top.png", 100, 100, kYellow), {100, 550}, view);  // at the top: shown
    sprite(solid("bottom.png", 100, 100, kRed), {100, 50}, view);   // far below the frame
    const Shot shot = shoot();
    EXPECT_TRUE(near(shot.at(200, 990), {0, 0, 255}));
    EXPECT_TRUE(near(shot.at(200, 950), kRed));
    EXPECT_TRUE(near(shot.at(300, 950), kBackground)) << "cut at the panel's right edge";
    EXPECT_TRUE(near(shot.at(500, 450), kYellow));
    EXPECT_TRUE(near(shot.at(500, 250), kBackground)) << "entries outside the frame are not drawn";

    // The container's bottom now meets the frame's bottom at y 300, which brings the red entry
    // from y -50 up to 350.
    view->jumpToBottom();
    const Shot scrolled = shoot();
    EXPECT_TRUE(near(scrolled.at(500, 350), kRed));
}

// The regions are equally large, so their bytes can be compared directly. Three scripts giving
// three different pictures rules out a font that draws the same boxes for them all.
TEST_F(WindowDrawTest, TextShowsEveryLanguageAndABoxForAMissingGlyphWithoutReuploadingUnchangedText) {
    struct Label {
        const char* text;
        float y;
    };
    const Label labels[] = {
        {"전투 시작", 1000}, {"バトル開始", 850}, {"Start battle", 700}, {"\xEE\x80\x80", 550}};
    std::vector<eng::Text*> nodes;
    for (const Label& l : labels) {
        auto made = eng::Text::create(l.text, "res/GameRes/font/font_en_kr.ttf", 48);
        made->setPosition({320, l.y});
        nodes.push_back(scene->addChildAs(std::move(made)));
    }
    const Shot shot = shoot();
    std::vector<std::vector<std::uint8_t>> regions;
    for (eng::Text* node : nodes) {
        // The box is centred on the label, 160 to either side and 35 up and down. Labels stand 150
        // apart, so no region catches a neighbour's ink.
        const eng::Rect box{node->getPositionX() - 160, node->getPositionY() - 35, 320, 70};
        regions.push_back(shot.region(box));
        EXPECT_GT(inkPixels(regions.back()), 50u) << "blank label: " << node->getString();
    }
    EXPECT_NE(regions[0], regions[1]);
    EXPECT_NE(regions[1], regions[2]);
    EXPECT_NE(regions[0], regions[2]);

    // Drawing the same labels again renders no glyph and creates no texture.
    for (int i = 0; i < 5; ++i) {
        // Steps and draws directly instead of through shoot(), as only the counters matter here.
        // The upload count has to be that of the latest frame, since shoot() has already uploaded
        // the glyphs.
        eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
        eng::drawFrame();
        EXPECT_EQ(eng::renderer().getStats().textureUploads, 0u) << "frame " << i;
    }
    // The exclamation mark is the one glyph that the labels drawn so far at this font and size
    // have not needed; the other letters are reused.
    nodes[2]->setString("Start battle!");
    eng::drawFrame();
    EXPECT_EQ(eng::renderer().getStats().textureUploads, 1u) << "one new glyph, one sub-image upload";
}

// The box is centred at (320, 800) and covers x 210 to 430 and y 720 to 880. The side regions stop
// 5 points short of it, to leave room for slight overhang.
TEST_F(WindowDrawTest, LabelsGivenABoxWrapInsideItWhileOthersKeepOneLine) {
    auto boxed = eng::Text::create("The story of Quillhaven goes on and on", "", 30);
    boxed->setContentSize({220, 160});
    boxed->setPosition({320, 800});
    scene->addChild(std::move(boxed));
    auto free = eng::Text::create("One line only", "", 30);
    free->setPosition({320, 400});
    scene->addChild(std::move(free));
    const Shot shot = shoot();
    EXPECT_EQ(inkPixels(shot.region({0, 720, 205, 160})), 0u) << "nothing left of the box";
    EXPECT_EQ(inkPixels(shot.region({435, 720, 205, 160})), 0u) << "nothing right of the box";
    // This strip and the next are the top and bottom 40 points of the box, so the text has to
    // break into lines that span its height.
    EXPECT_GT(inkPixels(shot.region({210, 840, 220, 40})), 30u) << "first line";
    EXPECT_GT(inkPixels(shot.region({210, 720, 220, 40})), 30u) << "last line";
    EXPECT_GT(inkPixels(shot.region({100, 380, 440, 40})), 100u) << "an unsized label stays on one line";
}

// The measurements the engine lays text out with are the window font's own:
// SDL_ttf, unhinted at 100 px, gives every advance within a pixel.
TEST_F(WindowDrawTest, FontMeasurementsAreTheWindowFontsAdvances) {
    const std::string path =
        eng::FileUtils::getInstance().fullPathForFilename("res/GameRes/font/font_en_kr.ttf");
    ASSERT_FALSE(path.empty());
    TTF_Font* font = TTF_OpenFont(path.c_str(), 100);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    // Hinting may move advances to suit the pixel grid, so it is turned off before any glyph is
    // measured.
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
    const auto& metrics = eng::FontMetrics::forFont("res/GameRes/font/font_en_kr.ttf");
    // Makes sure measured values are under test; a fallback estimate could otherwise be compared
    // with the font.
    ASSERT_TRUE(metrics.isMeasured());
    const std::string sample = "AVWaiml.,!?0159 가힣퀼헤이븐あアポータル、。ー召喚";
    // The loop has no step of its own: next() decodes one character and moves pos past its bytes.
    for (std::size_t pos = 0; pos < sample.size();) {
        const char32_t code = eng::utf8::next(sample, pos);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        ASSERT_EQ(TTF_GlyphMetrics32(font, static_cast<Uint32>(code), &minx, &maxx, &miny, &maxy, &advance),
                  0);
        // Both sides use size 100, so the tolerance of 1 is one hundredth of the font size.
        EXPECT_NEAR(metrics.advance(code, 100.0f), static_cast<float>(advance), 1.0f)
            << "U+" << std::hex << static_cast<unsigned>(code);
    }
    TTF_CloseFont(font);
}

// A boxed label's lines in the window: as many as the headless layout has,
// each starting where the layout's line starts and no wider than the box.
TEST_F(WindowDrawTest, WrappedLabelsBreakInTheWindowWhereTheyBreakHeadless) {
    struct Quad {
        float left, right, top;
    };
    // Stands in for the drawing side of TextRenderer: it keeps the glyph rectangles as numbers,
    // and nothing reaches the screen.
    struct Collect : qh::TextRenderer::Sink {
        std::vector<Quad> quads;
        void quad(unsigned, const eng::Vertex (&c)[4]) override {
            // Corners 0 and 3 form the left edge, 1 and 2 the right, 2 and 3 the top. The texture
            // argument is ignored because only geometry counts.
            quads.push_back({std::min(c[0].x, c[3].x), std::max(c[1].x, c[2].x), std::max(c[2].y, c[3].y)});
        }
    };
    struct Case {
        const char* text;
        const char* font;
        eng::Size box;
    };
    const Case cases[] = {
        {"일어나게, 나그네! 야생 몬스터들이 퀼헤이븐의 문으로 몰려오고 있어!",
         "res/GameRes/font/font_en_kr.ttf",
         {300, 200}},
        {"かわりにわしの巣のヒノコイヌを連れて行きなされ。大事に育てて、町で会おうぞ！",
         "res/GameRes/font/font_jp.ttf",
         {260, 200}},
        {"No time to explain. Take my old companions; they have fought beside me for years.",
         "res/GameRes/font/font_en_kr.ttf",
         {280, 200}},
    };
    qh::TextRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    for (const Case& c : cases) {
        auto label = eng::Text::create(c.text, c.font, 26);
        // With the top-left corner as anchor, here and in the run, quad x values count from the
        // box's left edge and can be compared with line widths directly.
        label->setAnchorPoint({0.0f, 1.0f});
        label->setContentSize(c.box);
        const eng::FittedText& layout = label->getLayout();
        ASSERT_TRUE(layout.fits) << c.text;
        // A text that fits on one line would compare no break at all.
        ASSERT_GT(layout.lines.size(), 1u) << c.text;
        eng::TextRun run;
        run.text = label->getDrawnString();
        run.font = c.font;
        // Taken from the layout instead of repeating 26, so both sides break the text at the same
        // size.
        run.fontSize = layout.fontSize;
        run.color = {255, 255, 255, 255};
        run.box = c.box;
        run.anchor = {0.0f, 1.0f};
        Collect sink;
        renderer.draw(run, sink);
        // Group the glyphs by line: a line's cells share their top.
        std::map<int, std::pair<float, float>, std::greater<>> lines;  // top -> (left, right)
        for (const Quad& q : sink.quads) {
            // Rounding the top gives glyphs of one line the same key despite small float
            // differences. The first glyph creates the entry and later ones widen it. Descending
            // keys run from the top line down, the order of layout.lines.
            auto [at, fresh] = lines.try_emplace(static_cast<int>(std::lround(q.top)), q.left, q.right);
            if (!fresh)
                at->second = {std::min(at->second.first, q.left), std::max(at->second.second, q.right)};
        }
        // Has to stop the test on a mismatch, because the loop below indexes layout.lines once per
        // entry found.
        ASSERT_EQ(lines.size(), layout.lines.size()) << c.text;
        std::size_t i = 0;
        for (const auto& [top, extent] : lines) {
            const eng::TextLine& line = layout.lines[i++];
            // Ink may overhang the advance by a few pixels on either side, never by a glyph.
            EXPECT_LE(extent.second, line.width + 6.0f) << c.text << " line " << i;
            EXPECT_GE(extent.second, line.width - 14.0f) << c.text << " line " << i;
            EXPECT_LE(extent.second, c.box.width + 6.0f) << c.text << " line " << i;
        }
    }
}

// Guards batching: a backdrop, 40 sprites and 10 labels must not cost a draw call per node.
TEST_F(WindowDrawTest, PicturesShareDrawCallsAcrossNodes) {
    for (int i = 0; i < 40; ++i) {
        // The remainder gives eight file names, unit0.png to unit7.png, so sprites 0, 8, 16 and so
        // on name the same path.
        sprite(solid("unit" + std::to_string(i % 8) + ".png", 32, 32, {i * 6, 100, 200}),
               {20.0f + 15.0f * static_cast<float>(i), 300});
    }
    for (int i = 0; i < 10; ++i) {
        // The texts 0, 111 up to 999 need just the ten digits, so few glyphs serve ten labels.
        auto label = eng::Text::create(std::to_string(i * 111), "", 20);
        label->setPosition({40.0f + 50.0f * static_cast<float>(i), 200});
        scene->addChild(std::move(label));
    }
    shoot();
    const eng::RenderStats stats = eng::renderer().getStats();
    EXPECT_LE(stats.drawCalls, 3u) << "background and 40 sprites on one page, then the labels' glyph page";
}

}  // namespace
}  // namespace qh::test
