// Rectangles: anchors, pivots, offsets and scale of nested rectangles under the canvas scale, and
// the conversions between screen points and rectangles.
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "tests/platform/ui_fixture.h"

namespace Fennick::Platform {
namespace {

using UiTest::AddBox;
using UiTest::AddRect;
using UiTest::UiApp;

// Screen rectangle (x0, y0)-(x1, y1), window pixels, y down.
struct Box {
    float x0, y0, x1, y1;
};

Box ScreenBox(const RectTransform& r) {
    const auto c = r.ScreenCorners();  // bottom-left, top-left, top-right, bottom-right
    return {c[1].x, c[1].y, c[3].x, c[3].y};
}

void ExpectBox(const RectTransform& r, Box want, const std::string& what) {
    const Box got = ScreenBox(r);
    EXPECT_NEAR(got.x0, want.x0, 0.01f) << what;
    EXPECT_NEAR(got.y0, want.y0, 0.01f) << what;
    EXPECT_NEAR(got.x1, want.x1, 0.01f) << what;
    EXPECT_NEAR(got.y1, want.y1, 0.01f) << what;
}

TEST(UiLayout, NestedRectanglesFollowTheCanvasScaleOnEveryDisplay) {
    // The same interface on displays of different sizes: scaled uniformly, letterboxed centred.
    struct Display {
        Int2 size;
        float scale;
        Vec2 offset;  // of the reference screen in the window
    };
    const Display displays[] = {
        {{540, 1080}, 1.0f, {0, 0}},    {{1080, 2160}, 2.0f, {0, 0}},
        {{1000, 1080}, 1.0f, {230, 0}},  // wider: bars left and right
        {{540, 540}, 0.5f, {135, 0}},    // shorter: bars left and right at half scale
        {{540, 1400}, 1.0f, {0, 160}},   // taller: bars above and below
    };
    // Reference-pixel boxes (y down from the top of the reference screen).
    const Box panelRef{20, 550, 520, 1070};
    const Box childRef{50, 590, 150, 640};
    const Box grandchildRef{80, 605, 120, 625};

    UiApp ui(displays[0].size);
    RectTransform* panel = nullptr;
    RectTransform* child = nullptr;
    RectTransform* grandchild = nullptr;
    ui.Load([&](GameObject& canvas) {
        // The bottom half, 20 in from the sides and 10 from top and bottom.
        panel = &AddRect(canvas, "Panel", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {}, {});
        panel->SetOffsetMin({20, 10});
        panel->SetOffsetMax({-20, -10});
        // Hung from the panel's top-left corner by its own top-left corner.
        child = &AddRect(panel->Owner(), "Child", {0, 1}, {0, 1}, {0, 1}, {30, -40}, {100, 50});
        // Centred in the child, drawn at twice its size.
        grandchild = &AddBox(child->Owner(), "Grandchild", {}, {20, 10});
        grandchild->SetLocalScale({2, 2, 1});
    });

    for (const Display& d : displays) {
        ui.app.Backend().RequestDisplay(d.size, true);
        ui.app.Step();
        const auto map = [&](Box b) {
            return Box{d.offset.x + b.x0 * d.scale, d.offset.y + b.y0 * d.scale, d.offset.x + b.x1 * d.scale,
                       d.offset.y + b.y1 * d.scale};
        };
        const std::string at = std::to_string(d.size.x) + "x" + std::to_string(d.size.y);
        ExpectBox(*panel, map(panelRef), "panel " + at);
        ExpectBox(*child, map(childRef), "child " + at);
        ExpectBox(*grandchild, map(grandchildRef), "grandchild " + at);
        EXPECT_NEAR(ui.canvas->GetComponent<Canvas>()->ScaleFactor(), d.scale, 1e-5f) << at;
        // Resizing keeps the designer's values.
        EXPECT_EQ(child->AnchoredPosition(), (Vec2{30, -40})) << at;
        EXPECT_EQ(child->Size(), (Vec2{100, 50})) << at;
        EXPECT_EQ(panel->Size(), (Vec2{500, 520})) << at;
    }
}

TEST(UiLayout, OffsetsAndSizeAgreeWithAnchoredPositionAndSizeDelta) {
    UiApp ui;
    RectTransform* r = nullptr;
    ui.Load([&](GameObject& canvas) { r = &AddRect(canvas, "R", {0.25f, 0}, {0.75f, 1}, {0, 0}, {}, {}); });
    r->SetOffsetMin({10, 20});
    r->SetOffsetMax({-30, -40});
    EXPECT_EQ(r->Size(), (Vec2{270 - 40, 1080 - 60}));
    EXPECT_EQ(r->OffsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(r->OffsetMax(), (Vec2{-30, -40}));
    EXPECT_EQ(r->AnchoredPosition(), (Vec2{10, 20}));  // pivot at the lower-left corner
    r->SetSize({100, 100});
    EXPECT_EQ(r->Size(), (Vec2{100, 100}));
    ExpectBox(*r, {135 + 10, 1080 - 20 - 100, 135 + 110, 1080 - 20}, "after SetSize");
}

TEST(UiLayout, AFillingRectangleKeepsItsMargins) {
    UiApp ui;
    RectTransform* r = nullptr;
    ui.Load([&](GameObject& canvas) { r = &CreateRect(canvas, "R", RectSpec::Fill(10, 20, 30, 40)); });
    ExpectBox(*r, {10, 30, 520, 1040}, "filled");
    EXPECT_EQ(r->OffsetMin(), (Vec2{10, 40}));
    EXPECT_EQ(r->OffsetMax(), (Vec2{-20, -30}));
}

TEST(UiLayout, MovingTheObjectMovesTheAnchoredPosition) {
    UiApp ui;
    RectTransform* r = nullptr;
    ui.Load([&](GameObject& canvas) { r = &AddBox(canvas, "R", {10, 10}, {50, 50}); });
    // Canvas centre is (270, 540) in display pixels, y up.
    r->Owner().SetWorldPosition({300, 600, 0});
    EXPECT_EQ(r->AnchoredPosition(), (Vec2{30, 60}));
    ui.app.Step();
    EXPECT_EQ(r->AnchoredPosition(), (Vec2{30, 60}));
    ExpectBox(*r, {275, 455, 325, 505}, "moved");
}

TEST(UiLayout, ACopiedTreeKeepsTheAnchoredPositionsUnderItsNewParent) {
    // A template built under a small parent, copied under the whole screen: a child anchored to
    // its parent's top stays at the top of the copy.
    UiApp ui;
    GameObject* copy = nullptr;
    ui.Load([&](GameObject& canvas) {
        RectTransform& small = AddBox(canvas, "Small", {0, 0}, {100, 100});
        RectTransform& page = CreateRect(small.Owner(), "Page", RectSpec::Fill());
        CreateRect(page.Owner(), "Top", RectSpec::At({0.5f, 1.0f}, {0, -40}, {60, 20}));
        RectTransform& screen = CreateRect(canvas, "Screen", RectSpec::Fill());
        copy = &GameObject::Instantiate(page.Owner(), screen.Owner());
    });
    ui.app.Step();
    ExpectBox(RequireRectTransform(*copy->Find("Top")), {240, 30, 300, 50}, "copied child");
}

TEST(UiLayout, ScreenPointsMapIntoRotatedAndScaledRectangles) {
    UiApp ui({1080, 2160});
    RectTransform* r = nullptr;
    ui.Load([&](GameObject& canvas) {
        r = &AddBox(canvas, "R", {0, 0}, {200, 100});
        r->SetLocalRotation(90);  // counter-clockwise on screen: now 100 wide, 200 high
    });
    const Vec2 centre{540, 1080};
    struct Case {
        Vec2 screen;
        bool inside;
        Vec2 local;
    };
    const Case cases[] = {
        {centre, true, {0, 0}},
        // 2 display pixels per reference pixel; screen up is +x of the turned rectangle.
        {centre + Vec2{0, -180}, true, {90, 0}},
        {centre + Vec2{-80, 0}, true, {0, 40}},
        {centre + Vec2{0, -220}, false, {110, 0}},
        {centre + Vec2{120, 0}, false, {0, -60}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RectangleContainsScreenPoint(*r, c.screen), c.inside) << c.screen.x << "," << c.screen.y;
        Vec2 local;
        ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*r, c.screen, local));
        EXPECT_NEAR(local.x, c.local.x, 1e-3f);
        EXPECT_NEAR(local.y, c.local.y, 1e-3f);
        EXPECT_NEAR(r->LocalToScreen(local).x, c.screen.x, 1e-3f);
        EXPECT_NEAR(r->LocalToScreen(local).y, c.screen.y, 1e-3f);
    }
}

TEST(UiLayout, AnElementPutAtTheWorldPointOfTheFingerCoversTheFinger) {
    // A dragged card: the pointer's screen point on the hand's plane becomes the card's position.
    for (const Int2 display : {Int2{540, 1080}, Int2{1000, 1500}}) {
        UiApp ui(display);
        RectTransform* hand = nullptr;
        RectTransform* card = nullptr;
        ui.Load([&](GameObject& canvas) {
            hand = &AddRect(canvas, "Hand", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 200});
            hand->SetLocalScale({0.8f, 0.8f, 1});
            card = &AddRect(hand->Owner(), "Card", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {60, 0}, {100, 140});
        });
        for (const Vec2 finger : {Vec2{100, 200}, Vec2{400, 900}, Vec2{270, 10}}) {
            Vec3 world;
            ASSERT_TRUE(ScreenPointToWorldPointInRectangle(*hand, finger, world));
            card->Owner().SetWorldPosition(world);
            ui.app.Step();
            const auto c = card->ScreenCorners();
            EXPECT_NEAR((c[0].x + c[2].x) * 0.5f, finger.x, 1e-3f);
            EXPECT_NEAR((c[0].y + c[2].y) * 0.5f, finger.y, 1e-3f);
        }
    }
}

}  // namespace
}  // namespace Fennick::Platform
