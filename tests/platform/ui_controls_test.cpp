// Controls: buttons, grid layout, scrolling lists with their scroll bar, sliders, text input, the
// safe area and the interface tweens, driven through the pointer and the keyboard.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "tests/platform/ui_fixture.h"

namespace Fennick::Platform {
namespace {

using UiTest::AddBox;
using UiTest::AddRect;
using UiTest::UiApp;

// The middle of a 540 by 1080 screen, measured in screen pixels with y growing downwards. A box
// added straight to the canvas with no offset is centred here, so a press at this point lands on
// it.
constexpr Vec2 Centre{270, 540};

// Screen top-left corner of a rectangle.
Vec2 TopLeft(const RectTransform& r) { return r.ScreenCorners()[1]; }

// The button's look is read from the last frame drawn, not from the control, so every change of
// state needs a step before its tint can be compared.
TEST(UiControls, AButtonClicksOnlyWhileInteractableAndShowsItsState) {
    UiApp ui;
    Button* button = nullptr;
    CanvasGroup* group = nullptr;
    int clicks = 0;
    ui.Load([&](GameObject& canvas) {
        GameObject& panel = AddBox(canvas, "panel", {}, {300, 300}).Owner();
        group = &panel.AddComponent<CanvasGroup>();
        GameObject& o = AddBox(panel, "button", {}, {200, 80}).Owner();
        o.AddComponent<RawImage>();
        button = &o.AddComponent<Button>();
        button->OnClick().AddListener([&clicks] { ++clicks; });
    });
    // The panel is given only a CanvasGroup, so quad 0 is the button's image. at() throws when
    // nothing was drawn, where plain indexing would read past the end.
    const auto drawnColor = [&] { return ui.app.Backend().LastFrame().quads.at(0).color; };
    EXPECT_EQ(drawnColor(), button->Tints().normal);
    ui.app.Backend().PointerDown(Centre);
    // Press and release each get their own frame; without this step there would be no frame in
    // which the pressed tint could be seen.
    ui.app.Step();
    EXPECT_EQ(drawnColor(), button->Tints().pressed);
    ui.app.Backend().PointerUp(Centre);
    ui.app.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(drawnColor(), button->Tints().normal);

    button->SetInteractable(false);
    ui.Tap(Centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(drawnColor(), button->Tints().disabled);

    button->SetInteractable(true);
    // The button's own flag is on again here and only its parent's group is off, which shows that
    // both must allow interaction. A group's refusal also uses the disabled tint.
    group->SetInteractable(false);
    ui.Tap(Centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(drawnColor(), button->Tints().disabled);
    group->SetInteractable(true);
    ui.Tap(Centre);
    EXPECT_EQ(clicks, 2);
}

TEST(UiControls, AGridLaysOutItsChildrenRowByRowFromTheTopLeft) {
    struct Case {
        GridAlignment alignment;
        int children;
        std::vector<Vec2> topLefts;  // reference pixels from the grid's top-left corner
    };
    // In the first case the padding leaves 10 on the left and 20 on top. Columns advance by 100 +
    // 10, giving x = 10, 120 and 230; the fourth child wraps to a row 50 + 5 lower, at y = 75. In
    // the last case one cell is centred in the 370 wide space: 10 + (370 - 100) / 2 = 145.
    const Case cases[] = {
        {GridAlignment::UpperLeft, 5, {{10, 20}, {120, 20}, {230, 20}, {10, 75}, {120, 75}}},
        // Two columns of 100 + 10 + 100 centred in 400 - 10 - 20 = 370: 80 in from the padding.
        {GridAlignment::UpperCenter, 2, {{90, 20}, {200, 20}}},
        {GridAlignment::MiddleCenter, 1, {{145, 20 + (240 - 20 - 50) / 2.0f}}},
    };
    // Each case builds its own app, so no grid or cell carries over from the case before.
    for (const Case& c : cases) {
        UiApp ui;
        GridLayoutGroup* grid = nullptr;
        std::vector<RectTransform*> cells;
        RectTransform* gridRect = nullptr;
        ui.Load([&](GameObject& canvas) {
            gridRect = &AddBox(canvas, "grid", {}, {400, 240});
            grid = &gridRect->Owner().AddComponent<GridLayoutGroup>();
            grid->SetCellSize({100, 50});
            grid->SetSpacing({10, 5});
            grid->SetColumnCount(3);
            grid->SetPadding({10, 20, 20, 0});
            grid->SetAlignment(c.alignment);
            for (int i = 0; i < c.children; ++i) {
                // Pivots differ: the grid places the cell, whatever the pivot.
                cells.push_back(&AddRect(gridRect->Owner(), "cell" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                         {i % 2 == 0 ? 0.5f : 0.0f, 0.5f}, {}, {1, 1}));
            }
        });
        // Read without a step in between: the layout is already done when Load returns. Taking the
        // grid's corner away turns screen positions into the table's offsets, which works unscaled
        // because one reference pixel is one screen pixel here.
        const Vec2 origin = TopLeft(*gridRect);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(TopLeft(*cells[i]) - origin, c.topLefts[i]) << "cell " << i;
            // The cells were created 1 by 1, so this size can only come from the grid.
            EXPECT_EQ(cells[i]->Size(), (Vec2{100, 50}));
        }
    }
}

// Cells are added while the page is invisible, then the page is shown and its very first frame is
// checked. Layout that caught up one frame late would draw that frame with the cells in the wrong
// places.
TEST(UiControls, APageFadedOutIsLaidOutAgainTheFrameItIsShown) {
    UiApp ui;
    CanvasGroup* page = nullptr;
    RectTransform* gridRect = nullptr;
    ui.Load([&](GameObject& canvas) {
        GameObject& pageObject = AddRect(canvas, "page", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}).Owner();
        page = &pageObject.AddComponent<CanvasGroup>();
        gridRect = &AddBox(pageObject, "grid", {}, {400, 240});
        auto& grid = gridRect->Owner().AddComponent<GridLayoutGroup>();
        grid.SetCellSize({100, 50});
        grid.SetSpacing({10, 5});
        grid.SetColumnCount(3);
        grid.SetPadding({10, 20, 20, 0});
    });
    // Put away as the menu puts its pages away: invisible, letting the pointer through.
    page->SetAlpha(0.0f);
    page->SetBlocksRaycasts(false);
    ui.app.Step();
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) {
        cells.push_back(&AddRect(gridRect->Owner(), "cell" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {}, {1, 1}));
        cells.back()->Owner().AddComponent<RawImage>();
    }
    // The cells have images, so an empty frame here comes from the page's zero alpha and not from
    // a lack of things to draw.
    ui.app.StepFrames(2);
    EXPECT_TRUE(ui.app.Backend().LastFrame().quads.empty());
    // The grid's top-left corner is at (70, 420); the cells at their places from it.
    const std::vector<Vec2> places{{80, 440}, {190, 440}, {300, 440}, {80, 495}};
    // Corner 0 of a drawn quad is its top-left, whereas in ScreenCorners the top-left is index 1.
    // The quads are compared in drawing order, which follows the order the cells were added.
    const auto drawnPlaces = [&] {
        std::vector<Vec2> out;
        for (const DrawQuad& q : ui.app.Backend().LastFrame().quads) out.push_back(q.corners[0]);
        return out;
    };
    page->SetAlpha(1.0f);
    page->SetBlocksRaycasts(true);
    // Exactly one step: a second one would hide a layout that arrives a frame late.
    ui.app.Step();
    EXPECT_EQ(drawnPlaces(), places);

    // Asked for in the middle of a frame, positions under a page put away are finished too.
    page->SetAlpha(0.0f);
    page->SetBlocksRaycasts(false);
    ui.app.Step();
    // With two columns the third cell moves from the end of the first row, (300, 440), to the
    // start of the second: x = 70 + 10 and y = 420 + 20 + 55.
    gridRect->Owner().GetComponent<GridLayoutGroup>()->SetColumnCount(2);
    ui.app.Step();
    // The page is still hidden, so the test asks for the layout explicitly before it reads a
    // position.
    RootCanvasOf(gridRect->Owner())->ForceLayout();
    EXPECT_EQ(TopLeft(*cells[2]), (Vec2{80, 495}));
}

// A card being dragged must not be pulled back by its grid on every frame. The grid places its
// children again when one is added, and that also brings a moved card home.
TEST(UiControls, AGridLeavesAMovedChildAloneUntilItsChildrenChange) {
    UiApp ui;
    GridLayoutGroup* grid = nullptr;
    RectTransform* gridRect = nullptr;
    ui.Load([&](GameObject& canvas) {
        gridRect = &AddBox(canvas, "hand", {}, {500, 200});
        grid = &gridRect->Owner().AddComponent<GridLayoutGroup>();
        grid->SetColumnCount(4);
        for (int i = 0; i < 3; ++i) AddBox(gridRect->Owner(), "card" + std::to_string(i), {}, {1, 1});
    });
    RectTransform& card = *gridRect->Owner().Child(1).GetComponent<RectTransform>();
    // Taken after Load has laid the cards out, so this is the place the grid gave the card and not
    // the zero offset it was created with.
    const Vec2 home = card.AnchoredPosition();
    card.Owner().SetWorldPosition({100, 900, 0});  // dragged away
    ui.app.StepFrames(2);
    // World y grows upwards and screen y downwards, so the card's centre is at screen (100, 1080 -
    // 900 = 180). Half of its 100 by 100 cell up and to the left gives (50, 130).
    EXPECT_EQ(card.ScreenCorners()[1], (Vec2{50, 130}));
    AddBox(gridRect->Owner(), "card3", {}, {1, 1});
    ui.app.Step();
    // The new card goes in at the end, so the second card's cell is the same as before.
    EXPECT_EQ(card.AnchoredPosition(), home);
    // Fitting the height: rows of 100 plus nothing else.
    grid->SetFitHeight(true);
    // Cards 0 to 5 in four columns fill two rows, 2 * 100 = 200 high.
    for (int i = 4; i < 6; ++i) AddBox(gridRect->Owner(), "card" + std::to_string(i), {}, {1, 1});
    ui.app.Step();
    EXPECT_EQ(gridRect->Size().y, 200.0f);
}

// A vertical list: a 400 high viewport (masked) with 10 rows of 100 under a grid that fits its
// height, and a scroll bar beside it.
struct ScrollList {
    UiApp ui;
    ScrollRect* scroll = nullptr;
    Scrollbar* bar = nullptr;
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    std::vector<Button*> rows;
    std::vector<int> clicked;

    ScrollList() {
        ui.Load([&](GameObject& canvas) {
            viewport = &AddBox(canvas, "list", {}, {300, 400});
            viewport->Owner().AddComponent<RawImage>();
            viewport->Owner().AddComponent<RectMask>();
            scroll = &viewport->Owner().AddComponent<ScrollRect>();
            // Anchored along the viewport's top edge with its pivot at the top, so the content
            // takes the viewport's width and grows downwards when the grid sets its height.
            content = &AddRect(viewport->Owner(), "content", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0});
            auto& grid = content->Owner().AddComponent<GridLayoutGroup>();
            grid.SetCellSize({300, 100});
            // Ten rows make the content 1000 high. Less the 400 of the viewport, that leaves 600
            // pixels to scroll, the number behind the positions the tests expect.
            grid.SetFitHeight(true);
            for (int i = 0; i < 10; ++i) {
                GameObject& row = AddBox(content->Owner(), "row" + std::to_string(i), {}, {1, 1}).Owner();
                row.AddComponent<RawImage>();
                auto& b = row.AddComponent<Button>();
                // The listener keeps this pointer, so a ScrollList must stay where it was built
                // and not be copied or moved.
                b.OnClick().AddListener([this, i] { clicked.push_back(i); });
                rows.push_back(&b);
            }
            scroll->SetContent(content);
            RectTransform& track = AddBox(canvas, "bar", {170, 0}, {20, 400});
            bar = &track.Owner().AddComponent<Scrollbar>();
            RectTransform& handle = AddRect(track.Owner(), "handle", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
            handle.Owner().AddComponent<RawImage>();
            bar->SetHandleRect(&handle);
            scroll->SetVerticalScrollbar(bar);
        });
    }
    // Screen y of the top of row i.
    float RowTop(int i) const {
        // Gets smaller as the list scrolls down, and lies above the viewport's top once row 0 has
        // been scrolled out of view.
        return TopLeft(*rows[static_cast<std::size_t>(i)]->Owner().GetComponent<RectTransform>()).y;
    }
};

TEST(UiControls, AScrollingListFollowsDragsAndStopsAtItsEnds) {
    ScrollList list;
    const float top = Centre.y - 200;  // the viewport's top on screen
    EXPECT_FLOAT_EQ(list.RowTop(0), top);
    // The bar's size is the visible share of the content, 400 / 1000. Its value is 1 at the top of
    // the list and 0 at the bottom.
    EXPECT_FLOAT_EQ(list.bar->Size(), 0.4f);
    EXPECT_FLOAT_EQ(list.bar->Value(), 1.0f);
    struct Case {
        float dragUp;  // screen pixels, finger moving up
        float position;
        float firstRowTop;
    };
    // Each drag starts where the last one ended, so the order of the cases matters. Over a range
    // of 600, 150 up gives 1 - 150 / 600 = 0.75, and 300 more makes 450, or 0.25. Another 400
    // would make 850 but stops at 600. From there 100 down leaves 500, or 1 / 6.
    const Case cases[] = {
        {150, 0.75f, top - 150},        {300, 0.25f, top - 450}, {400, 0.0f, top - 600},  // clamped at the bottom
        {-100, 1.0f / 6.0f, top - 500}, {-2000, 1.0f, top},                               // clamped at the top
    };
    for (const Case& c : cases) {
        // Screen y grows downwards, so an upward drag is subtracted.
        list.ui.Drag(Centre, Centre + Vec2{0, -c.dragUp}, 5);
        EXPECT_NEAR(list.scroll->VerticalNormalizedPosition(), c.position, 1e-4f) << c.dragUp;
        EXPECT_NEAR(list.bar->Value(), c.position, 1e-4f) << c.dragUp;
        EXPECT_NEAR(list.RowTop(0), c.firstRowTop, 1e-3f) << c.dragUp;
    }
    EXPECT_TRUE(list.clicked.empty());  // drags that began on rows clicked nothing
    // The last case left the list at its top, so row 0 covers y 340 to 440 and this tap at 390
    // hits its middle.
    list.ui.Tap(Centre + Vec2{0, -150});
    EXPECT_EQ(list.clicked, (std::vector<int>{0}));
}

TEST(UiControls, AScrollBarMovesItsListAndKeepsItsValueThroughLayoutChanges) {
    ScrollList list;
    // Set by the game before the list has been laid out again, as a menu that reopens does.
    list.bar->SetValue(0.5f);
    list.ui.app.Step();
    EXPECT_FLOAT_EQ(list.scroll->VerticalNormalizedPosition(), 0.5f);
    // Half of the 600 pixel range is scrolled away, which puts row 0 at 340 - 300 = 40.
    EXPECT_NEAR(list.RowTop(0), Centre.y - 200 - 300, 1e-3f);
    // Dragging the handle (160 high on a 400 track) by 60 pixels down moves a quarter of the way.
    const Vec2 handle{Centre.x + 170, Centre.y};
    // The handle can travel 400 - 160 = 240 pixels, so 60 of them are a quarter. At value 0.5 it
    // sits in the middle of the track, which is why the press at the centre's height catches it.
    list.ui.Drag(handle, handle + Vec2{0, 60}, 3);
    EXPECT_NEAR(list.bar->Value(), 0.25f, 1e-4f);
    EXPECT_NEAR(list.scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);
    // Hiding two rows shortens the content; the position holds.
    list.rows[8]->Owner().SetActive(false);
    list.rows[9]->Owner().SetActive(false);
    list.ui.app.Step();
    // What holds is the normalized position, not the pixel offset. Eight rows are 800 high with a
    // range of 400, so 0.25 now means 0.75 * 400 = 300 pixels scrolled, where it meant 450 before.
    EXPECT_NEAR(list.bar->Value(), 0.25f, 1e-4f);
    EXPECT_NEAR(list.bar->Size(), 0.5f, 1e-4f);
    EXPECT_NEAR(list.RowTop(0), Centre.y - 200 - 300, 1e-3f);
}

TEST(UiControls, ASliderTakesItsValueFromWhereItIsPressedAndDragged) {
    UiApp ui;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> heard;
    ui.Load([&](GameObject& canvas) {
        RectTransform& track = AddBox(canvas, "slider", {}, {400, 40});
        track.Owner().AddComponent<RawImage>();
        slider = &track.Owner().AddComponent<Slider>();
        // Both anchors lie on the track's left edge, so the fill has no width of its own; the
        // slider gives it the track's 400 times the value.
        fill = &AddRect(track.Owner(), "fill", {0, 0}, {0, 1}, {0, 0.5f}, {}, {});
        slider->SetFillRect(fill);
        slider->OnValueChanged().AddListener([&heard](float v) { heard.push_back(v); });
    });
    const float left = Centre.x - 200;
    ui.app.Backend().PointerDown({left + 100, Centre.y});
    ui.app.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    // 30 pixels below the centre is outside the 40 high track. A drag that began on the slider
    // goes on steering it, and only x counts.
    ui.app.Backend().PointerMove({left + 300, Centre.y + 30});
    ui.app.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    // Far past the right end, so the value is clamped to 1. The release at the same point changes
    // nothing, and so adds no fourth entry to what was heard.
    ui.app.Backend().PointerMove({left + 900, Centre.y});
    ui.app.Step();
    ui.app.Backend().PointerUp({left + 900, Centre.y});
    ui.app.Step();
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(fill->Size().x, 400.0f);
    slider->SetValue(0.5f);  // set by code: heard too
    ui.app.Step();
    EXPECT_FLOAT_EQ(fill->Size().x, 200.0f);
    EXPECT_EQ(heard.back(), 0.5f);
}

// Text typed without focus is dropped, not kept for later. Every batch of typing is followed by a
// step, since the field takes in its input during a frame.
TEST(UiControls, AnInputFieldTakesTypedTextWhileFocused) {
    UiApp ui;
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    ui.Load([&](GameObject& canvas) {
        RectTransform& box = AddBox(canvas, "name", {}, {300, 60});
        box.Owner().AddComponent<RawImage>();
        field = &box.Owner().AddComponent<InputField>();
        label = &AddBox(box.Owner(), "text", {}, {280, 50}).Owner().AddComponent<Text>();
        placeholder = &AddBox(box.Owner(), "placeholder", {}, {280, 50}).Owner().AddComponent<Text>();
        placeholder->SetText("Level name");
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->SetCharacterLimit(8);
        field->OnValueChanged().AddListener([&](const std::string& s) { changes.push_back(s); });
        field->OnEndEdit().AddListener([&](const std::string& s) { ends.push_back(s); });
    });
    auto& backend = ui.app.Backend();
    backend.Type("ignored");  // not focused yet
    ui.app.Step();
    EXPECT_EQ(field->Value(), "");
    EXPECT_TRUE(placeholder->Owner().ActiveSelf());

    ui.Tap(Centre);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_FALSE(placeholder->Owner().ActiveSelf());
    backend.Type("Lvl");
    ui.app.Step();
    backend.Type(" 12");
    ui.app.Step();
    backend.ReleaseKey(Key::Backspace);
    ui.app.Step();
    // Backspace left the five characters "Lvl 1", so three more fit. The rest of the batch is cut
    // off; the batch is not refused as a whole.
    backend.Type("3456789");  // the limit of 8 stops at "Lvl 1345"
    ui.app.Step();
    EXPECT_EQ(field->Value(), "Lvl 1345");
    // The bar at the end is a caret shown by the label while the field has focus; it is not part
    // of the field's value.
    EXPECT_EQ(label->Value(), "Lvl 1345|");
    // One entry for each frame that changed the text, not one per character.
    EXPECT_EQ(changes, (std::vector<std::string>{"Lvl", "Lvl 12", "Lvl 1", "Lvl 1345"}));

    // Lands at y = 840, well below the box, which ends at 570.
    ui.Tap(Centre + Vec2{0, 300});  // a press elsewhere ends the edit
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(label->Value(), "Lvl 1345");
    EXPECT_EQ(ends, (std::vector<std::string>{"Lvl 1345"}));
    backend.Type("x");
    ui.app.Step();
    EXPECT_EQ(field->Value(), "Lvl 1345");

    ui.Tap(Centre);
    backend.ReleaseKey(Key::Enter);
    ui.app.Step();
    EXPECT_FALSE(field->IsFocused());
    // Enter ends the edit as a press elsewhere does, and the end is reported even though this
    // second edit changed no text.
    EXPECT_EQ(ends.size(), 2u);
}

TEST(UiControls, SafeAreaAnchorsCoverWhatTheDisplayLeavesFree) {
    UiApp ui;
    Vec2 min, max;
    // Before a safe area is set the whole display counts as free, so the anchors run from 0 to 1.
    SafeAreaAnchors(ui.app.Backend(), min, max);
    EXPECT_EQ(min, (Vec2{0, 0}));
    EXPECT_EQ(max, (Vec2{1, 1}));
    // The rectangle is x, y, width and height, with y counted from the bottom as anchors are: 54 /
    // 1080 = 0.05 and (54 + 918) / 1080 = 0.9. The 108 pixels left over are at the top.
    ui.app.Backend().SetSafeArea({0, 54, 540, 1080 - 54 - 108});
    SafeAreaAnchors(ui.app.Backend(), min, max);
    EXPECT_FLOAT_EQ(min.y, 0.05f);
    EXPECT_FLOAT_EQ(max.y, 0.9f);
}

TEST(UiControls, InterfaceTweensMoveAnchorsAndFade) {
    UiApp ui;
    RectTransform* picture = nullptr;
    CanvasGroup* group = nullptr;
    ui.Load([&](GameObject& canvas) {
        picture = &AddBox(canvas, "picture", {0, 50}, {100, 100});
        group = &picture->Owner().AddComponent<CanvasGroup>();
    });
    ui.engine.Tweens().Play(UiTween::AnchorMoveX(*picture, 300, 0.5f));
    ui.engine.Tweens().Play(UiTween::Fade(*group, 0.0f, 0.25f).SetEase(Ease::Linear));
    // Six frames of 0.05 make 0.3 seconds: the fade of 0.25 is over while the move of 0.5 is still
    // under way. No easing is set for the move, so only its bounds are checked.
    ui.app.StepFrames(6, 0.05f);
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-5f);
    EXPECT_GT(picture->AnchoredPosition().x, 0.0f);
    EXPECT_LT(picture->AnchoredPosition().x, 300.0f);
    ui.app.StepFrames(6, 0.05f);
    // After 0.6 seconds the move has ended exactly on its target, and y still has its starting 50
    // because only x is tweened.
    EXPECT_EQ(picture->AnchoredPosition(), (Vec2{300, 50}));
}

}  // namespace
}  // namespace Fennick::Platform
