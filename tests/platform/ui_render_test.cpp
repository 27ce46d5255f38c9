// What the canvas draws: quads in hierarchy order with the groups' alpha and the masks' clip
// rectangles; text labels asking the device for a texture only when they change, and shrinking to fit.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/text.h"
#include "tests/platform/ui_fixture.h"

namespace Fennick::Platform {
namespace {

using UiTest::AddBox;
using UiTest::UiApp;

// The group sits on the panel beside its own image, so its alpha multiplies into the panel's quad
// as well as the quads of the children. The mask sits there too, but applies only to the children.
TEST(UiRender, QuadsComeInHierarchyOrderWithGroupAlphaAndMaskClip) {
    UiApp ui;
    CanvasGroup* group = nullptr;
    RawImage* poking = nullptr;
    ui.Load([&](GameObject& canvas) {
        GameObject& panel = AddBox(canvas, "panel", {}, {400, 400}).Owner();
        panel.AddComponent<RawImage>().SetColor({1, 0, 0, 1});
        group = &panel.AddComponent<CanvasGroup>();
        panel.AddComponent<RectMask>();
        auto& inner = AddBox(panel, "inner", {0, 0}, {100, 100}).Owner().AddComponent<RawImage>();
        inner.SetColor({0, 1, 0, 0.5f});
        inner.SetTexture(7);
        // Centred 250 right of the canvas centre, the box spans x 470 to 570, while the panel ends
        // at x 470. It lies wholly outside the mask, yet its quad is still expected in the frame,
        // marked as clipped.
        poking = &AddBox(panel, "poking", {250, 0}, {100, 100}).Owner().AddComponent<RawImage>();
    });
    // Load has already stepped one frame at full alpha, so another Step is needed before the last
    // frame shows this value.
    group->SetAlpha(0.5f);
    ui.app.Step();
    const auto& quads = ui.app.Backend().LastFrame().quads;
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(quads[0].clipped);  // a mask clips what is below it, not itself
    EXPECT_EQ(quads[1].texture, 7);
    // The image's own alpha of 0.5 times the group's 0.5; the colour channels stay as set.
    EXPECT_EQ(quads[1].color, (Color{0, 1, 0, 0.25f}));
    ASSERT_TRUE(quads[1].clipped);
    // The clip is the panel's rectangle in window pixels: 400 x 400 around (270, 540) starts at
    // (270 - 200, 540 - 200).
    EXPECT_EQ(quads[1].clip.x, 70.0f);
    EXPECT_EQ(quads[1].clip.y, 340.0f);
    EXPECT_EQ(quads[1].clip.w, 400.0f);
    EXPECT_EQ(quads[1].clip.h, 400.0f);
    // Corners: top-left, top-right, bottom-right, bottom-left in window pixels.
    EXPECT_EQ(quads[1].corners[0], (Vec2{220, 490}));
    EXPECT_EQ(quads[1].corners[2], (Vec2{320, 590}));
    EXPECT_TRUE(quads[2].clipped);

    // Set before the hidden frame and checked after it: the change must still hold once the group
    // shows again.
    poking->SetMaskable(false);
    group->SetAlpha(0.0f);
    ui.app.Step();
    // At alpha 0 the quads are left out of the frame, not submitted as transparent ones.
    EXPECT_TRUE(ui.app.Backend().LastFrame().quads.empty());
    group->SetAlpha(1.0f);
    ui.app.Step();
    ASSERT_EQ(ui.app.Backend().LastFrame().quads.size(), 3u);
    EXPECT_FALSE(ui.app.Backend().LastFrame().quads[2].clipped);
}

TEST(UiRender, AnImageShowsItsSpriteRegionAtNativeSizeOrInsideItsRectangle) {
    // Declared before ui, so it is destroyed after it: the image is given this object's address.
    Sprite sprite;
    sprite.texture = 3;
    sprite.textureSize = {128, 64};
    sprite.region = {16, 16, 64, 32};
    UiApp ui;
    Image* image = nullptr;
    ui.Load([&](GameObject& canvas) {
        image = &AddBox(canvas, "restart", {}, {10, 10}).Owner().AddComponent<Image>(&sprite);
        image->SetColor({1, 1, 1, 0.5f});
    });
    // Replaces the 10 x 10 rectangle with the size of the region, 64 x 32, not that of the whole
    // 128 x 64 texture.
    image->SetNativeSize();
    EXPECT_EQ(image->Rect().Size(), (Vec2{64, 32}));
    ui.app.Step();
    const DrawQuad& q = ui.app.Backend().LastFrame().quads.at(0);
    EXPECT_EQ(q.texture, 3);
    // Region edges over texture size: 16/128 and 16/64 for the start, (16 + 64)/128 and (16 +
    // 32)/64 for the end.
    EXPECT_EQ((std::array<float, 4>{q.u0, q.v0, q.u1, q.v1}), (std::array<float, 4>{0.125f, 0.25f, 0.625f, 0.75f}));
    // 64 x 32 centred on (270, 540): 270 - 32 and 540 - 16.
    EXPECT_EQ(q.corners[0], (Vec2{238, 524}));
    EXPECT_EQ(q.color.a, 0.5f);

    image->Rect().SetSize({200, 200});
    image->SetPreserveAspect(true);
    ui.app.Step();
    const DrawQuad& fitted = ui.app.Backend().LastFrame().quads.at(0);
    // The 2:1 region in a 200 x 200 square fills the width and takes half the height, 200 x 100,
    // centred: y runs from 540 - 50 to 540 + 50.
    EXPECT_EQ(fitted.corners[0], (Vec2{170, 490}));
    EXPECT_EQ(fitted.corners[2], (Vec2{370, 590}));
}

TEST(UiRender, ALabelOnAPageFadedOutIsNotDrawnUntilThePageShowsAndSaysSo) {
    UiApp ui;
    Text* label = nullptr;
    CanvasGroup* page = nullptr;
    ui.Load([&](GameObject& canvas) {
        GameObject& pageObject = AddBox(canvas, "page", {}, {400, 400}).Owner();
        page = &pageObject.AddComponent<CanvasGroup>();
        label = &AddBox(pageObject, "label", {}, {300, 60}).Owner().AddComponent<Text>();
        label->SetText("Level 1");
    });
    const auto& requests = ui.app.Backend().HeadlessGraphicsDevice().TextRequests();
    // The frame stepped by Load made this first request. The list is held by reference, so the
    // later size checks see requests added since.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(label->DrawnAsSet());
    page->SetAlpha(0.0f);
    label->SetText("Level 2");
    // Several frames, so that a request put off by a frame or made on every frame would show in
    // the count.
    ui.app.StepFrames(3);
    EXPECT_FALSE(label->DrawnAsSet());
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(ui.app.Backend().LastFrame().quads.empty());
    page->SetAlpha(0.5f);
    // A single frame must both request the pending text and draw it; the page need only be
    // visible, not fully opaque.
    ui.app.Step();
    EXPECT_TRUE(label->DrawnAsSet());
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.back().text, "Level 2");
    ASSERT_EQ(ui.app.Backend().LastFrame().quads.size(), 1u);
    EXPECT_EQ(ui.app.Backend().LastFrame().quads[0].color.a, 0.5f);
}

TEST(UiRender, ATextLabelIsRenderedAgainOnlyWhenItChanges) {
    UiApp ui;
    Text* label = nullptr;
    ui.Load([&](GameObject& canvas) {
        label = &AddBox(canvas, "label", {}, {300, 60}).Owner().AddComponent<Text>();
        label->SetText("Level 1");
        label->SetFontSize(30);
    });
    const auto& requests = ui.app.Backend().HeadlessGraphicsDevice().TextRequests();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool rendersAgain;
    };
    // The steps share one label and run in order, each on the state the previous ones left. The
    // checks after the loop rely on this: text, font, size and display scale have all changed by
    // then.
    const Step steps[] = {
        {"nothing", [] {}, false},
        {"the same text", [&] { label->SetText("Level 1"); }, false},
        {"the colour",
         [&] {
             label->SetColor({1, 0, 0, 1});
         },
         false},
        {"the position",
         [&] {
             label->Rect().SetAnchoredPosition({10, 10});
         },
         false},
        {"new text", [&] { label->SetText("Level 2"); }, true},
        {"a font",
         [&] {
             label->SetFont({"Noto Sans CJK JP", "", 0});
         },
         true},
        {"the size", [&] { label->SetFontSize(40); }, true},
        {"a bigger display",
         [&] {
             ui.app.Backend().RequestDisplay({1080, 2160}, true);
         },
         true},
    };
    // Text and font size were both set before the first frame, so together they cost one request.
    ASSERT_EQ(requests.size(), 1u);
    for (const Step& s : steps) {
        const std::size_t before = requests.size();
        s.change();
        ui.app.StepFrames(3);
        // Exactly one more after three frames: a change is rendered once and then reused.
        EXPECT_EQ(requests.size(), before + (s.rendersAgain ? 1 : 0)) << s.what;
    }
    const TextRequest& last = requests.back();
    EXPECT_EQ(last.text, "Level 2");
    EXPECT_EQ(last.font.family, "Noto Sans CJK JP");
    EXPECT_EQ(last.pixelSize, 80);  // 40 reference pixels at twice the size
}

TEST(UiRender, ABestFitLabelShrinksUntilNoWordIsCutAndSaysWhenItCannot) {
    // The headless device: half the pixel size per character, lines 6/5 of it high.
    struct Case {
        const char* what;
        const char* text;
        Vec2 box;
        bool wrap;
        bool bestFit;
        int minSize;
        int drawnSize;
        bool fits;
        // Width and height the text asks for at the drawn size; a word that had to be cut counts
        // here with its uncut width.
        Vec2 needed;
    };
    // Ten characters at size 21 take 10 pixels each, just filling 100; at 22 they would need 110.
    // The line height 21 x 6/5 = 25.2 drops its fraction. At size 14 the eight-letter word takes 8
    // x 7 = 56 of 60, and two lines take 33. At size 20 it needs 80, so only six letters fit on a
    // line and the text takes three lines of 24, hence 72. At size 30 four letters fit, again
    // three lines, 3 x 36 = 108.
    const Case cases[] = {
        {"a line that fits keeps its size", "abcd", {300, 60}, false, true, 10, 30, true, {60, 36}},
        {"a line too long shrinks", "abcdefghij", {100, 60}, false, true, 10, 21, true, {100, 25}},
        {"a wrapped word too wide shrinks until it fits", "ab abcdefgh", {60, 200}, true, true, 10, 14, true, {56, 33}},
        {"at its smallest a cut word is what does not fit",
         "ab abcdefgh",
         {60, 200},
         true,
         true,
         20,
         20,
         false,
         {80, 72}},
        {"without best fit the cut word does not fit",
         "ab abcdefgh",
         {60, 200},
         true,
         false,
         10,
         30,
         false,
         {120, 108}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiApp ui;
        Text* label = nullptr;
        ui.Load([&](GameObject& canvas) {
            label = &AddBox(canvas, "label", {}, c.box).Owner().AddComponent<Text>();
            label->SetText(c.text);
            label->SetFontSize(30);
            label->SetWrap(c.wrap);
            // With best fit off the minimum has no effect: the last case passes 10 and still draws
            // at 30.
            label->SetBestFit(c.bestFit, c.minSize);
        });
        ui.app.Step();
        EXPECT_EQ(label->DrawnFontSize(), c.drawnSize);
        EXPECT_EQ(label->Fits(), c.fits);
        EXPECT_EQ(label->NeededSize(), c.needed);
        // The rendered text may be wider than the box only where the needed width is.
        EXPECT_LE(label->RenderedSize().x, std::max(c.box.x, c.needed.x));
    }
}

TEST(UiRender, TextSitsInItsRectangleByAlignment) {
    UiApp ui;
    Text* label = nullptr;
    ui.Load([&](GameObject& canvas) {
        label = &AddBox(canvas, "label", {}, {300, 60}).Owner().AddComponent<Text>();
        label->SetText("abcd");  // the headless device measures 4 x 15 by 36 pixels at size 30
        label->SetFontSize(30);
    });
    struct Case {
        TextAlign align;
        VerticalAlign vertical;
        Vec2 topLeft;
    };
    // The box covers (120, 510) to (420, 570) and the text is 60 x 36. Middle leaves (60 - 36)/2 =
    // 12 above, so y is 522; centre starts at 270 - 30 = 240; right and bottom start at 420 - 60 =
    // 360 and 570 - 36 = 534.
    const Case cases[] = {
        {TextAlign::Left, VerticalAlign::Middle, {120, 522}},
        {TextAlign::Center, VerticalAlign::Top, {240, 510}},
        {TextAlign::Right, VerticalAlign::Bottom, {360, 534}},
    };
    for (const Case& c : cases) {
        label->SetAlignment(c.align);
        label->SetVerticalAlignment(c.vertical);
        ui.app.Step();
        const auto& quads = ui.app.Backend().LastFrame().quads;
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].corners[0], c.topLeft);
        // The quad has the size of the measured text, not of the label's rectangle, whichever
        // alignment is set.
        EXPECT_EQ(quads[0].corners[2], (c.topLeft + Vec2{60, 36}));
    }
}

}  // namespace
}  // namespace Fennick::Platform
