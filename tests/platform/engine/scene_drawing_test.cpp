// The software renderer over whole scenes: the draw order, colour layers,
// texts, nine slices, clipping panels and the widgets, checked at pixels
// whose value is certain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine/ClippingNode.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/PixelCanvas.h"
#include "platform/engine/PixelRenderer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Sprite3D.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "tests/platform/engine/LogCapture.h"
#include "tests/platform/engine/nodes_fixture.h"

namespace enginetest {
namespace {

using namespace engine;

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kClear(0, 0, 0, 0);

// Pixels with any alpha, as a box of canvas pixels (y up); empty when none.
struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;  // inclusive
    bool empty() const { return x1 < x0; }
};

class DrawingTest : public NodesTest {
protected:
    // Draws the tree on a transparent canvas (row 0 at the bottom, y up).
    void draw(Node* root, int w, int h) {
        canvas = PixelCanvas(w, h);
        PixelRenderer::visit(root, canvas);
    }
    Color4B at(int x, int y) const {
        const std::uint8_t* p = canvas.pixels().at(x, y);
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    Box lit() const {
        Box b;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (at(x, y).a > 0) {
                    b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                    b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
                }
        return b;
    }
    Sprite* picture(const std::string& name, int w, int h, Color4B c, Vec2 at, Node* parent) {
        writePng(name, solid(w, h, c));
        Sprite* s = Sprite::create(name);
        s->setAnchorPoint(Vec2::zero());
        s->setPosition(at);
        parent->addChild(s);
        return s;
    }

    PixelCanvas canvas;
};

// Channels within one step of each other (the renderer rounds once a blend).
::testing::AssertionResult near(const Color4B& got, const Color4B& want) {
    auto close = [](int a, int b) { return std::abs(a - b) <= 1; };
    if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b) && close(got.a, want.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " is not " << want;
}

TEST_F(DrawingTest, AColourLayerAtHalfOpacityMixesWithWhatLiesUnderIt) {
    Node* root = Node::create();
    picture("red.png", 8, 4, kRed, Vec2::zero(), root);
    LayerColor* half = LayerColor::create(Color4B(0, 0, 255, 128), 4, 4);
    root->addChild(half);
    LayerColor* none = LayerColor::create(Color4B(0, 255, 0, 0), 8, 4);  // fully faded: nothing
    root->addChild(none);
    draw(root, 8, 4);
    EXPECT_TRUE(near(at(1, 1), Color4B(127, 0, 128, 255)));
    EXPECT_EQ(at(6, 1), kRed);
}

TEST_F(DrawingTest, GlobalZOrderComesBeforeTheTreeAndLocalZOrderWithinIt) {
    Node* root = Node::create();
    picture("green.png", 4, 4, kGreen, Vec2::zero(), root);
    // Added later but drawn first: the render queue sorts by global z.
    picture("red.png", 4, 4, kRed, Vec2::zero(), root)->setGlobalZOrder(-1.f);
    // A child of negative local z goes behind its parent, the rest in front.
    Sprite* parent = picture("blue.png", 4, 4, kBlue, Vec2(4, 0), root);
    writePng("green2.png", solid(4, 4, kGreen));
    Sprite* behind = Sprite::create("green2.png");
    behind->setAnchorPoint(Vec2::zero());
    parent->addChild(behind, -1);
    draw(root, 8, 4);
    EXPECT_EQ(at(1, 1), kGreen);
    EXPECT_EQ(at(5, 1), kBlue);
}

TEST_F(DrawingTest, ALabelDrawsItsGlyphsInsideTheBoxItMeasured) {
    struct Case {
        const char* name;
        TextHAlignment align;
        float scale;
    };
    const Case cases[] = {
        {"left", TextHAlignment::LEFT, 1.f},
        {"right", TextHAlignment::RIGHT, 1.f},
        {"shrunk with its screen", TextHAlignment::LEFT, 0.5f},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithTTF("Hg", "", 24, Size(120, 40), c.align, TextVAlignment::CENTER);
        label->setTextColor(Color4B(0, 255, 0, 255));
        label->setAnchorPoint(Vec2::zero());
        label->setPosition(10, 10);
        label->setScale(c.scale);
        draw(label, 160, 60);
        const Box b = lit();
        ASSERT_FALSE(b.empty()) << c.name;
        // Nothing outside the measured box (120 × 40 at (10, 10), scaled).
        EXPECT_GE(b.x0, 10) << c.name;
        EXPECT_GE(b.y0, 10) << c.name;
        EXPECT_LE(b.x1, 10 + 120 * c.scale) << c.name;
        EXPECT_LE(b.y1, 10 + 40 * c.scale) << c.name;
        // The glyphs take most of the line's measured width, on its side.
        const float width = label->getLayout().lines.at(0).width * c.scale;
        const float start = c.align == TextHAlignment::RIGHT ? 10 + 120 * c.scale - width : 10.f;
        EXPECT_NEAR(b.x0, start, 4) << c.name;
        EXPECT_GT(b.x1 - b.x0, width * 0.7f) << c.name;
        // Solid glyph strokes in the text's colour, nothing of another.
        int full = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const Color4B p = at(x, y);
                EXPECT_EQ(p.r, 0);
                if (p == kGreen) ++full;
            }
        EXPECT_GT(full, 2) << c.name;
    }
}

TEST_F(DrawingTest, ATextWidgetAlignsItsLinesInItsSize) {
    ui::Text* text = ui::Text::create("Hi", "", 20);
    text->setTextAreaSize(Size(100, 0));
    text->setTextHorizontalAlignment(ui::Text::HAlign::Center);
    text->setAnchorPoint(Vec2::zero());
    draw(text, 100, 40);
    const Box b = lit();
    ASSERT_FALSE(b.empty());
    // Centred: as much room on the left as on the right.
    EXPECT_NEAR(b.x0, 99 - b.x1, 3);
}

// A 9 × 9 picture of nine 3 × 3 blocks, each its own colour.
Bitmap nineBlocks() {
    Bitmap b(9, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            std::uint8_t* p = b.at(x, y);
            p[0] = static_cast<std::uint8_t>(40 + 100 * (x / 3));
            p[1] = static_cast<std::uint8_t>(40 + 100 * (y / 3));
            p[2] = 0;
            p[3] = 255;
        }
    return b;
}

Color4B block(int column, int rowFromTop) {
    return Color4B(static_cast<std::uint8_t>(40 + 100 * column), static_cast<std::uint8_t>(40 + 100 * rowFromTop), 0,
                   255);
}

TEST_F(DrawingTest, NineSlicesKeepTheCornersAndStretchTheRest) {
    writePng("nine.png", nineBlocks());
    ui::Scale9Sprite* box = ui::Scale9Sprite::create("nine.png", Rect(3, 3, 3, 3));
    box->setContentSize(Size(60, 30));
    box->setAnchorPoint(Vec2::zero());
    draw(box, 60, 30);
    // Corners keep their 3 × 3 pixels; y counts up from the bottom here.
    EXPECT_EQ(at(1, 28), block(0, 0));
    EXPECT_EQ(at(58, 28), block(2, 0));
    EXPECT_EQ(at(1, 1), block(0, 2));
    EXPECT_EQ(at(58, 1), block(2, 2));
    EXPECT_EQ(at(30, 15), block(1, 1));
    EXPECT_EQ(at(30, 28), block(1, 0));  // the top edge, stretched
    EXPECT_EQ(at(1, 15), block(0, 1));   // the left edge
    // The same picture through an image view with cap insets.
    ui::ImageView* view = ui::ImageView::create("nine.png");
    view->setScale9Enabled(true);
    view->setCapInsets(Rect(3, 3, 3, 3));
    view->setContentSize(Size(60, 30));
    view->setAnchorPoint(Vec2::zero());
    draw(view, 60, 30);
    EXPECT_EQ(at(58, 1), block(2, 2));
    EXPECT_EQ(at(30, 15), block(1, 1));
}

TEST_F(DrawingTest, ClippingPanelsCutTheirChildrenWhereverTheyAreDrawn) {
    struct Case {
        const char* name;
        float rotation;
        float childGlobalZ;
    };
    const Case cases[] = {{"upright", 0.f, 0.f}, {"drawn last by global z", 0.f, 5.f}, {"turned", 45.f, 0.f}};
    for (const Case& c : cases) {
        ui::Layout* panel = ui::Layout::create();
        panel->setClippingEnabled(true);
        panel->setContentSize(Size(10, 10));
        panel->setAnchorPoint(Vec2(0.5f, 0.5f));
        panel->setPosition(20, 20);
        panel->setRotation(c.rotation);
        picture("red.png", 30, 30, kRed, Vec2(-10, -10), panel)->setGlobalZOrder(c.childGlobalZ);
        draw(panel, 40, 40);
        EXPECT_EQ(at(20, 20), kRed) << c.name;
        EXPECT_EQ(at(5, 5), kClear) << c.name;
        EXPECT_EQ(at(34, 34), kClear) << c.name;
        // An upright panel's edge pixels are in, a turned one's box corners out.
        EXPECT_EQ(at(24, 24), c.rotation == 0.f ? kRed : kClear) << c.name;
    }
}

TEST_F(DrawingTest, AStencilInsideAClippingPanelCutsOnlyWithinThePanel) {
    for (bool inverted : {false, true}) {
        ui::ScrollView* view = ui::ScrollView::create();  // clips by default
        view->setContentSize(Size(20, 20));
        writePng("disc.png", disc(20));
        Sprite* stencil = Sprite::create("disc.png");
        stencil->setAnchorPoint(Vec2::zero());
        ClippingNode* cut = ClippingNode::create(stencil);
        cut->setAlphaThreshold(0.5f);
        cut->setInverted(inverted);
        picture("red.png", 40, 20, kRed, Vec2::zero(), cut);
        cut->setPosition(10, 0);  // half the disc out of the view
        view->addChild(cut);
        draw(view, 40, 20);
        EXPECT_EQ(at(19, 10), inverted ? kClear : kRed) << inverted;  // the disc's middle, in the view
        EXPECT_EQ(at(25, 10), kClear) << inverted;                     // the disc's middle, out of it
        EXPECT_EQ(at(10, 19), inverted ? kRed : kClear) << inverted;   // a corner beside the disc, in the view
    }
}

TEST_F(DrawingTest, AButtonShowsItsStatesPictureOverItsSizeAndItsTitleInTheMiddle) {
    writePng("normal.png", solid(4, 2, kBlue));
    writePng("pressed.png", solid(4, 2, kRed));
    writePng("off.png", solid(4, 2, Color4B(90, 90, 90, 255)));
    ui::Button* button = ui::Button::create("normal.png", "pressed.png", "off.png");
    button->setContentSize(Size(80, 40));
    button->setAnchorPoint(Vec2::zero());
    draw(button, 80, 40);
    EXPECT_EQ(at(2, 2), kBlue);
    EXPECT_EQ(at(77, 37), kBlue);
    button->setHighlighted(true);
    draw(button, 80, 40);
    EXPECT_EQ(at(2, 2), kRed);
    button->setHighlighted(false);
    button->setEnabled(false);
    draw(button, 80, 40);
    EXPECT_EQ(at(2, 2), Color4B(90, 90, 90, 255));

    // A button with no picture of its own for the disabled state shows its
    // normal one in grey: blue's luminance, the alpha kept.
    ui::Button* plain = ui::Button::create("normal.png", "pressed.png", "");
    plain->setContentSize(Size(80, 40));
    plain->setAnchorPoint(Vec2::zero());
    plain->setEnabled(false);
    draw(plain, 80, 40);
    EXPECT_TRUE(near(at(2, 2), Color4B(29, 29, 29, 255)));
    plain->setEnabled(true);
    draw(plain, 80, 40);
    EXPECT_EQ(at(2, 2), kBlue);

    button->setEnabled(true);
    button->setTitleText("OK");
    button->setTitleFontSize(16);
    draw(button, 80, 40);
    Box white;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            if (at(x, y).r > 128) {
                white.x0 = std::min(white.x0, x), white.x1 = std::max(white.x1, x);
                white.y0 = std::min(white.y0, y), white.y1 = std::max(white.y1, y);
            }
    ASSERT_FALSE(white.empty());
    EXPECT_NEAR((white.x0 + white.x1) / 2.0, 40, 3);
    EXPECT_NEAR((white.y0 + white.y1) / 2.0, 20, 4);
}

TEST_F(DrawingTest, CheckBoxesSlidersAndTextFieldsShowTheirState) {
    writePng("box.png", solid(2, 2, kBlue));
    writePng("ticked.png", solid(2, 2, kGreen));
    writePng("mark.png", solid(2, 2, kRed));
    // A selected box's own picture, or a mark drawn over the box; neither while not selected.
    struct BoxCase {
        const char* selectedBox;
        const char* mark;
        Color4B selected;
    };
    for (const BoxCase& c : {BoxCase{"ticked.png", "", kGreen}, BoxCase{"", "mark.png", kRed}}) {
        ui::CheckBox* box = ui::CheckBox::create("box.png", c.selectedBox, c.mark, "", "");
        box->setContentSize(Size(10, 10));
        box->setAnchorPoint(Vec2::zero());
        draw(box, 10, 10);
        EXPECT_EQ(at(5, 5), kBlue) << c.mark;
        box->setSelected(true);
        draw(box, 10, 10);
        EXPECT_EQ(at(5, 5), c.selected) << c.mark;
    }

    writePng("bar.png", solid(2, 2, kBlue));
    writePng("progress.png", solid(2, 2, kGreen));
    ui::Slider* slider = ui::Slider::create();
    slider->loadBarTexture("bar.png");
    slider->loadProgressBarTexture("progress.png");
    slider->setContentSize(Size(100, 10));
    slider->setAnchorPoint(Vec2::zero());
    slider->setPercent(25);
    draw(slider, 100, 10);
    EXPECT_EQ(at(10, 5), kGreen);
    EXPECT_EQ(at(50, 5), kBlue);

    ui::TextField* field = ui::TextField::create("name", "", 16);
    field->setContentSize(Size(100, 24));
    field->setAnchorPoint(Vec2::zero());
    field->setPlaceHolderColor(Color4B(0, 0, 255, 255));
    field->setTextColor(Color4B(0, 255, 0, 255));
    auto brightest = [&] {
        Color4B best = kClear;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (at(x, y).a > best.a) best = at(x, y);
        return best;
    };
    draw(field, 100, 24);
    EXPECT_EQ(brightest(), kBlue);
    field->setString("Ana");
    draw(field, 100, 24);
    EXPECT_EQ(brightest(), kGreen);
}

TEST_F(DrawingTest, PanelsFillTheirBackgroundSolidOrGraded) {
    ui::Layout* panel = ui::Layout::create();
    panel->setContentSize(Size(10, 40));
    panel->setBackgroundColorType(ui::Layout::BackgroundColorType::Solid);
    panel->setBackgroundColor(Color3B(0, 255, 0));
    draw(panel, 10, 40);
    EXPECT_EQ(at(5, 20), kGreen);
    panel->setBackgroundColorType(ui::Layout::BackgroundColorType::Gradient);
    panel->setBackgroundColor(Color3B(255, 0, 0), Color3B(0, 0, 255));
    draw(panel, 10, 40);
    EXPECT_TRUE(near(at(5, 39), Color4B(252, 0, 3, 255)));  // the top: the first colour
    EXPECT_TRUE(near(at(5, 0), Color4B(3, 0, 252, 255)));   // the bottom: the second
    panel->setBackgroundColorType(ui::Layout::BackgroundColorType::None);
    draw(panel, 10, 40);
    EXPECT_TRUE(lit().empty());
}

// The only test of this program that draws particles and 3D models: the
// renderer says each kind once in the process.
TEST_F(DrawingTest, KindsItCannotDrawAreLeftOutAndSaidOnce) {
    writeText("m.c3b", R"({"size": [2, 3, 1]})");
    Node* root = Node::create();
    root->addChild(ParticleSystem::createWithTotalParticles(10));
    root->addChild(ParticleSystem::createWithTotalParticles(10));
    Sprite3D* model = Sprite3D::create("m.c3b");
    ASSERT_NE(model, nullptr);
    root->addChild(model);
    Sprite* missing = Sprite::create();
    root->addChild(missing);
    ui::ImageView* nowhere = ui::ImageView::create("no-such-picture.png");
    nowhere->setContentSize(Size(4, 4));
    root->addChild(nowhere);
    LogCapture log;
    draw(root, 8, 8);
    draw(root, 8, 8);
    EXPECT_TRUE(lit().empty());
    int particles = 0, models = 0, pictures = 0;
    for (const std::string& line : log.lines()) {
        particles += line.find("particle systems") != std::string::npos;
        models += line.find("3D models") != std::string::npos;
        pictures += line.find("no-such-picture.png") != std::string::npos;
    }
    EXPECT_EQ(particles, 1);
    EXPECT_EQ(models, 1);
    EXPECT_EQ(pictures, 1);
}

}  // namespace
}  // namespace enginetest
