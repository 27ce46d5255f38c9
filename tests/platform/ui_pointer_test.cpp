// Pointer events: which element receives them (topmost, through fading groups and masks) and in
// what order presses, drags and releases arrive.
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask.h"
#include "tests/platform/ui_fixture.h"

namespace Fennick::Platform {
namespace {

using UiTest::AddBox;
using UiTest::DragProbe;
using UiTest::PressProbe;
using UiTest::Probe;
using UiTest::Trace;
using UiTest::UiApp;

// A visible, hittable box with a probe of kind P.
template <class P>
P& Target(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Trace& trace) {
    GameObject& o = AddBox(parent, name, position, size).Owner();
    o.AddComponent<RawImage>();
    auto& p = o.AddComponent<P>();
    p.trace = &trace;
    p.name = name;
    return p;
}

// Canvas centre in screen pixels on the 540 x 1080 display.
constexpr Vec2 Centre{270, 540};

TEST(UiPointer, PressMoveAndReleaseArriveInTheOrderGameCodeReliesOn) {
    struct Case {
        const char* what;
        Int2 display;
        Vec2 move;  // from the centre, reached in four frames, then released there
        Trace want;
    };
    const Case cases[] = {
        {"a tap", {540, 1080}, {0, 0}, {"card down", "card up", "card click"}},
        {"a move under the threshold is still a tap", {540, 1080}, {9, 0}, {"card down", "card up", "card click"}},
        // Past the threshold: a drag; the object that handles click and drag gets its click
        // after pointer-up and before end-drag.
        {"a drag",
         {540, 1080},
         {0, 40},
         {"card down", "card begin-drag", "card drag", "card drag", "card drag", "card drag", "card up", "card click",
          "card end-drag"}},
        // The threshold is 10 reference pixels: 20 display pixels at twice the size.
        {"a move of 15 pixels at scale 2 is a tap", {1080, 2160}, {15, 0}, {"card down", "card up", "card click"}},
        {"a move of 30 pixels at scale 2 is a drag",
         {1080, 2160},
         {0, 30},
         {"card down", "card begin-drag", "card drag", "card drag", "card up", "card click", "card end-drag"}},
    };
    for (const Case& c : cases) {
        UiApp ui(c.display);
        Trace trace;
        ui.Load([&](GameObject& canvas) { Target<Probe>(canvas, "card", {}, {200, 200}, trace); });
        const Vec2 centre{static_cast<float>(c.display.x) / 2, static_cast<float>(c.display.y) / 2};
        ui.Drag(centre, centre + c.move);
        EXPECT_EQ(trace, c.want) << c.what;
    }
}

TEST(UiPointer, ADragThatStartsOnAButtonGoesToTheListAroundItAndClicksNothing) {
    UiApp ui;
    Trace trace;
    ui.Load([&](GameObject& canvas) {
        GameObject& list = AddBox(canvas, "list", {}, {400, 600}).Owner();
        list.AddComponent<RawImage>();
        list.AddComponent<DragProbe>().trace = &trace;
        list.GetComponent<DragProbe>()->name = "list";
        Target<PressProbe>(list, "button", {}, {200, 100}, trace);
    });
    ui.Drag(Centre, Centre + Vec2{0, -60}, 3);
    EXPECT_EQ(trace, (Trace{"button down", "list begin-drag", "button up", "list drag", "list drag", "list drag",
                            "list end-drag"}));
    trace.clear();
    ui.Tap(Centre);
    EXPECT_EQ(trace, (Trace{"button down", "button up", "button click"}));
}

TEST(UiPointer, AClickNeedsThePressAndTheReleaseOnTheSameHandler) {
    UiApp ui;
    Trace trace;
    ui.Load([&](GameObject& canvas) {
        Target<PressProbe>(canvas, "left", {-150, 0}, {100, 100}, trace);
        Target<PressProbe>(canvas, "right", {150, 0}, {100, 100}, trace);
    });
    ui.Drag(Centre + Vec2{-150, 0}, Centre + Vec2{150, 0});
    EXPECT_EQ(trace, (Trace{"left down", "left up"}));
}

TEST(UiPointer, TheTopmostTargetWins) {
    // back: the whole middle; front: a later sibling; inner: a child of back; overlay: a canvas
    // drawn later. Deeper children draw over their parent, later siblings over earlier ones.
    struct Case {
        Vec2 at;
        const char* want;
    };
    const Case cases[] = {
        {Centre + Vec2{-150, 0}, "back click"},
        {Centre + Vec2{-60, 0}, "inner click"},
        {Centre + Vec2{0, 0}, "front click"},      // front overlaps inner
        {Centre + Vec2{0, 300}, "overlay click"},  // overlay overlaps back
    };
    UiApp ui;
    Trace trace;
    ui.Load([&](GameObject& canvas) {
        GameObject& back = Target<PressProbe>(canvas, "back", {}, {400, 800}, trace).Owner();
        Target<PressProbe>(back, "inner", {-50, 0}, {100, 100}, trace);
        Target<PressProbe>(canvas, "front", {50, 0}, {100, 100}, trace);
    });
    ui.Load(
        [&](GameObject& canvas) {
            canvas.GetComponent<Canvas>()->SetSortOrder(1);
            Target<PressProbe>(canvas, "overlay", {0, -300}, {100, 100}, trace);
        },
        "overlay");
    for (const Case& c : cases) {
        trace.clear();
        ui.Tap(c.at);
        ASSERT_EQ(trace.size(), 3u) << c.want;
        EXPECT_EQ(trace.back(), c.want);
    }
}

TEST(UiPointer, FadingGroupsDecideWhatThePointerHits) {
    // A back button under a front panel; the panel is a fading group (possibly inside another).
    struct Case {
        bool outerInteractable;
        bool interactable;
        bool blocks;
        const char* clicked;  // nullptr: nothing
        bool overUi;
    };
    const Case cases[] = {
        {true, true, true, "front click", true},
        {true, false, true, nullptr, true},  // shown but inert: it swallows the press
        {true, true, false, "back click", true},
        {true, false, false, "back click", true},
        {false, true, true, nullptr, true},  // an inert group above makes the child inert too
    };
    for (const Case& c : cases) {
        UiApp ui;
        Trace trace;
        CanvasGroup* outer = nullptr;
        CanvasGroup* group = nullptr;
        ui.Load([&](GameObject& canvas) {
            Target<PressProbe>(canvas, "back", {}, {300, 300}, trace);
            GameObject& outerObject = AddBox(canvas, "outer", {}, {300, 300}).Owner();
            outer = &outerObject.AddComponent<CanvasGroup>();
            GameObject& panel = AddBox(outerObject, "panel", {}, {300, 300}).Owner();
            group = &panel.AddComponent<CanvasGroup>();
            Target<PressProbe>(panel, "front", {}, {300, 300}, trace);
        });
        outer->SetInteractable(c.outerInteractable);
        group->SetInteractable(c.interactable);
        group->SetBlocksRaycasts(c.blocks);
        ui.Tap(Centre);
        const std::string label = std::string("interactable ") + (c.interactable ? "yes" : "no") + ", blocks " +
                                  (c.blocks ? "yes" : "no") + ", outer " + (c.outerInteractable ? "yes" : "no");
        if (c.clicked == nullptr) {
            EXPECT_TRUE(trace.empty()) << label;
        } else {
            ASSERT_FALSE(trace.empty()) << label;
            EXPECT_EQ(trace.back(), c.clicked) << label;
        }
        EXPECT_EQ(ui.engine.GetInput().IsPointerOverUI(), c.overUi) << label;
    }
}

TEST(UiPointer, HiddenGroupsAndEmptySpaceLeaveThePointerOffTheInterface) {
    UiApp ui;
    Trace trace;
    CanvasGroup* group = nullptr;
    ui.Load([&](GameObject& canvas) {
        GameObject& panel = AddBox(canvas, "panel", {}, {300, 300}).Owner();
        group = &panel.AddComponent<CanvasGroup>();
        Target<PressProbe>(panel, "button", {}, {100, 100}, trace);
    });
    ui.app.Backend().PointerMove(Centre);
    ui.app.Step();
    EXPECT_TRUE(ui.engine.GetInput().IsPointerOverUI());
    // Hidden: alpha 0, not interactable, not blocking.
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    ui.app.Step();
    EXPECT_FALSE(ui.engine.GetInput().IsPointerOverUI());
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
    ui.app.Backend().PointerMove(Centre + Vec2{0, 400});
    ui.app.Step();
    EXPECT_FALSE(ui.engine.GetInput().IsPointerOverUI());
}

TEST(UiPointer, MasksClipHitsExceptForElementsThatOptOut) {
    UiApp ui;
    Trace trace;
    RawImage* inside = nullptr;
    ui.Load([&](GameObject& canvas) {
        GameObject& hand = AddBox(canvas, "hand", {}, {200, 200}).Owner();
        hand.AddComponent<RectMask>();
        // Pokes out of the hand's mask on the right.
        GameObject& card = Target<PressProbe>(hand, "card", {100, 0}, {100, 100}, trace).Owner();
        inside = card.GetComponent<RawImage>();
    });
    const Vec2 outsideMask = Centre + Vec2{130, 0};
    ui.Tap(outsideMask);
    EXPECT_TRUE(trace.empty());
    ui.Tap(Centre + Vec2{70, 0});
    EXPECT_EQ(trace.back(), "card click");
    trace.clear();
    inside->SetMaskable(false);
    ui.Tap(outsideMask);
    EXPECT_EQ(trace.back(), "card click");
}

TEST(UiPointer, AnInterfaceHandedToTheBaseCanvasIsDrawnAndHitOnceThere) {
    UiApp ui;
    Trace trace;
    GameObject* uiRoot = nullptr;
    ui.Load([&](GameObject& canvas) {
        uiRoot = &UiTest::AddRect(canvas, "uiRoot", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}).Owner();
        uiRoot->GetComponent<RectTransform>()->SetOffsetMax({0, -100});  // leaves a bar on top
    });
    GameObject& menu = ui.Load(
        [&](GameObject& canvas) {
            Target<PressProbe>(canvas, "play", {0, 440}, {200, 100}, trace);
        },
        "menu");
    // Handed over as the game manager does: under the root, filling it.
    menu.SetParent(*uiRoot);
    auto& rect = *menu.GetComponent<RectTransform>();
    menu.SetLocalPosition({});
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({});
    rect.SetOffsetMax({});
    rect.SetPivot({0.5f, 0.5f});
    menu.SetLocalScale({1, 1, 1});
    rect.SetAnchoredPosition({});
    ui.app.Step();
    EXPECT_EQ(ui.app.Backend().LastFrame().quads.size(), 1u);
    // The button sat 440 above the centre of the full screen (y 50 to 150); now 440 above the
    // centre of the part below the bar (y 100 to 200).
    ui.Tap({270, 60});
    EXPECT_TRUE(trace.empty());
    ui.Tap({270, 190});
    EXPECT_EQ(trace, (Trace{"play down", "play up", "play click"}));
}

TEST(UiPointer, DestroyingTheDraggedObjectEndsItsEventsQuietly) {
    UiApp ui;
    Trace trace;
    Probe* card = nullptr;
    ui.Load([&](GameObject& canvas) { card = &Target<Probe>(canvas, "card", {}, {200, 200}, trace); });
    ui.app.Backend().PointerDown(Centre);
    ui.app.Step();
    ui.app.Backend().PointerMove(Centre + Vec2{0, 50});
    ui.app.Step();
    GameObject::Destroy(card->Owner());
    ui.app.Backend().PointerMove(Centre + Vec2{0, 80});
    ui.app.Step();
    ui.app.Backend().PointerUp(Centre + Vec2{0, 80});
    ui.app.Step();
    EXPECT_EQ(trace, (Trace{"card down", "card begin-drag", "card drag"}));
}

}  // namespace
}  // namespace Fennick::Platform
