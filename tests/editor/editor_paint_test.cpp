// Painting at a designer's speed: strokes that paint every cell crossed as one undo step, a fill,
// sizes on the sliders, a shrink that keeps what falls outside, the palette's marks, New, the
// hand's cards edited and moved, and what the message line and the unsaved mark say.
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "game_data/level_save.h"
#include "platform/ui/text.h"

namespace Fennick::Editing::Testing {
namespace {

using Level::Rune::RuneType;
using Scenes::Testing::Cell;

constexpr int Start = 0;
constexpr int End = 1;
constexpr int Plant = 2;

std::string Shown(GameEditor& g) { return g.Refs().messageText->Value(); }

// A finger pressed on one cell, moved over the map and lifted on another.
void Stroke(GameEditor& g, Int2 from, Int2 to, Platform::PointerButton button = Platform::PointerButton::Left) {
    const Vec2 a = g.ScreenOf(Cell(from.x, from.y));
    const Vec2 b = g.ScreenOf(Cell(to.x, to.y));
    g.app.Backend().PointerDown(a, button);
    g.app.Step();
    for (int i = 1; i <= 3; ++i) {
        g.app.Backend().PointerMove(a + (b - a) * (static_cast<float>(i) / 3.0f));
        g.app.Step();
    }
    g.app.Backend().PointerUp(b, button);
    g.app.Step();
}

int Tiles(GameEditor& g) {
    int n = 0;
    for (int y = 0; y < g.editor->MapSize().y; ++y)
        for (int x = 0; x < g.editor->MapSize().x; ++x) n += g.TileAt(x, y) >= 0 ? 1 : 0;
    return n;
}

TEST(EditorPaint, AStrokePaintsEveryCellItCrossesAndIsOneStepOfUndo) {
    GameEditor g;
    g.Enter();
    // A diagonal crosses cells between its samples too: every one of them is painted.
    Stroke(g, {0, 0}, {4, 4});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g.TileAt(i, i), 0) << i;
    g.Press("SafeArea/Top/Tools/Undo");
    EXPECT_EQ(Tiles(g), 0);
    g.Press("SafeArea/Top/Tools/Redo");
    Stroke(g, {0, 2}, {4, 2});
    EXPECT_EQ(Tiles(g), 9);
    g.Press("SafeArea/Top/Tools/Undo");
    EXPECT_EQ(Tiles(g), 5);

    // Objects along a stroke: laid once each, one already there left at its stage.
    Stroke(g, {0, 2}, {4, 2});
    g.PickObject(Plant);
    g.TapCell(2, 2);
    g.TapCell(2, 2);
    Stroke(g, {0, 2}, {4, 2});
    EXPECT_EQ(g.Objects(),
              (std::vector<std::vector<int>>{
                  {0, 2, Plant, 0}, {1, 2, Plant, 0}, {2, 2, Plant, 1}, {3, 2, Plant, 0}, {4, 2, Plant, 0}}));
    // The right button's stroke erases.
    g.PickTile(0);
    Stroke(g, {0, 2}, {2, 2}, Platform::PointerButton::Right);
    EXPECT_EQ(g.Objects(), (std::vector<std::vector<int>>{{3, 2, Plant, 0}, {4, 2, Plant, 0}}));
    EXPECT_EQ(g.TileAt(1, 2), -1);
    g.Press("SafeArea/Top/Tools/Undo");
    EXPECT_EQ(g.Objects().size(), 5u);
}

TEST(EditorPaint, FillFillsTheJoinedCellsOfOneTileAsOneStep) {
    GameEditor g;
    g.Enter();
    // A wall of tile 1 down the middle column keeps the fill on its side.
    g.PickTile(1);
    Stroke(g, {2, 0}, {2, 4});
    g.PickTile(0);
    g.Press("SafeArea/Top/Tools/Fill");
    ASSERT_TRUE(g.editor->FillOn());
    g.TapCell(0, 0);
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(g.TileAt(0, y), 0);
        EXPECT_EQ(g.TileAt(1, y), 0);
        EXPECT_EQ(g.TileAt(2, y), 1);
        EXPECT_EQ(g.TileAt(3, y), -1);
    }
    g.Press("SafeArea/Top/Tools/Undo");
    EXPECT_EQ(Tiles(g), 5);
    g.TapCell(4, 4);
    EXPECT_EQ(Tiles(g), 15);
}

TEST(EditorPaint, TheSlidersShowTheSizeAndAShrinkKeepsWhatFallsOutsideUntilGrownBack) {
    GameEditor g;
    g.Enter();
    EXPECT_EQ(g.Refs().widthLabel->Value(), "5");
    EXPECT_EQ(g.Refs().heightLabel->Value(), "5");
    g.TapCell(4, 4);
    g.PickObject(End);
    g.TapCell(4, 4);
    // One drag of the width's handle from 5 to 3, through 4.
    const auto corners = Platform::RequireRectTransform(g.Refs().xSlider->Owner()).ScreenCorners();
    const float left = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float right = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const float y = (corners[0].y + corners[2].y) / 2;
    Fennick::Testing::Drag(g.app, {left + (right - left) * 0.5f, y}, {left, y});
    EXPECT_EQ(g.editor->MapSize(), (Int2{3, 5}));
    EXPECT_EQ(g.Refs().widthLabel->Value(), "3");
    EXPECT_TRUE(g.Objects().empty());
    EXPECT_EQ(Shown(g), "1 cell outside the map kept until you leave the editor: a larger map brings them back");
    g.Refs().xSlider->SetValue(1);
    EXPECT_EQ(g.Objects(), (std::vector<std::vector<int>>{{4, 4, End, 0}}));
    EXPECT_EQ(g.TileAt(4, 4), 0);
    // The drag was one step: one undo after the grow, one more back to five wide.
    g.Press("SafeArea/Top/Tools/Undo");
    EXPECT_EQ(g.editor->MapSize(), (Int2{3, 5}));
    g.Press("SafeArea/Top/Tools/Undo");
    EXPECT_EQ(g.editor->MapSize(), (Int2{5, 5}));
    EXPECT_EQ(g.Objects(), (std::vector<std::vector<int>>{{4, 4, End, 0}}));
}

TEST(EditorPaint, APaletteChoiceLeavesEraseModeAndOnlyTheChosenEntryIsFramed) {
    GameEditor g;
    g.Enter();
    g.TapCell(1, 1);
    g.Press("SafeArea/Top/Tools/Eraser");
    ASSERT_TRUE(g.editor->EraserOn());
    g.PickObject(Plant);
    EXPECT_FALSE(g.editor->EraserOn());
    EXPECT_FALSE(g.Refs().eraserMark->ActiveSelf());
    g.TapCell(1, 1);
    EXPECT_EQ(g.Objects(), (std::vector<std::vector<int>>{{1, 1, Plant, 0}}));
    for (const auto* palette : {g.Refs().tileDrawer, g.Refs().levelObjDrawer}) {
        for (const auto* entry : palette->DrawerObjs()) {
            const bool chosen = palette == g.Refs().levelObjDrawer && entry->ID() == Plant;
            EXPECT_EQ(entry->Refs().selectedMark->ActiveSelf(), chosen) << entry->ID();
        }
    }
}

TEST(EditorPaint, NewAsksAboutUnsavedWorkAndStartsAnEmptyLevelThatUndoTakesBack) {
    GameEditor g;
    g.Enter();
    PaintOneCardLevel(g);
    g.TypeName("old");
    const std::string level = Level::WriteLevelSave(*g.editor->GetLevelSave());
    g.Press("SafeArea/Top/Tools/New");
    ASSERT_TRUE(g.editor->IsAskingToLeave());
    g.Press("SafeArea/LeaveQuestion/Panel/Discard");
    EXPECT_EQ(g.editor->MapSize(), (Int2{5, 5}));
    EXPECT_EQ(Tiles(g), 0);
    EXPECT_TRUE(g.Cards().empty());
    EXPECT_EQ(g.Refs().levelName->Value(), "");
    EXPECT_FALSE(g.editor->HasUnsavedChanges());
    g.Press("SafeArea/Top/Tools/Undo");
    EXPECT_EQ(Level::WriteLevelSave(*g.editor->GetLevelSave()), level);
    EXPECT_EQ(g.Refs().levelName->Value(), "old");
}

TEST(EditorPaint, ATappedCardOfTheHandIsEditedAndMovedInTheComposer) {
    GameEditor g;
    g.Enter();
    PaintOneCardLevel(g);  // card 1: the middle cell positive
    auto& composer = *g.Refs().runeCardEditor;
    g.Press("SafeArea/Top/Cards/Compose");
    g.Tap(GameEditor::ScreenOf(*composer.Refs().images[0]));
    g.Press("SafeArea/Composer/Add");  // card 2: the corner too
    g.Press("SafeArea/Top/Cards/Compose");
    ASSERT_EQ(g.Cards().size(), 2u);
    EXPECT_FALSE(composer.Refs().updateButton->ActiveSelf());

    g.Tap(GameEditor::ScreenOf(*g.Cards()[0]));
    ASSERT_TRUE(composer.IsOpened());
    EXPECT_EQ(composer.Editing(), g.Cards()[0]);
    EXPECT_EQ(composer.Record().RuneTypes[0], RuneType::None);
    EXPECT_TRUE(composer.Refs().updateButton->ActiveInHierarchy());
    g.Tap(GameEditor::ScreenOf(*composer.Refs().images[8]));
    g.Press("SafeArea/Composer/Update");
    EXPECT_EQ(g.Cards()[0]->Record().RuneTypes[8], RuneType::Positive);
    g.Press("SafeArea/Composer/Later");
    ASSERT_EQ(g.Cards().size(), 2u);
    EXPECT_EQ(g.Cards()[0]->Record().RuneTypes[0], RuneType::Positive);
    EXPECT_EQ(g.Cards()[1]->Record().RuneTypes[8], RuneType::Positive);
    g.Press("SafeArea/Top/Cards/Compose");
    const auto saved = g.editor->GetLevelSave();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->RuneCards[1].RuneTypes[8], RuneType::Positive);
    // Edit and move were steps of the history.
    g.Press("SafeArea/Top/Tools/Undo");
    EXPECT_EQ(g.Cards()[0]->Record().RuneTypes[8], RuneType::Positive);
}

TEST(EditorPaint, RefusalsAreSaidOnScreenUntilTheLevelChangesAndAMarkShowsUnsavedWork) {
    GameEditor g;
    g.Enter();
    EXPECT_FALSE(g.Refs().unsavedMark->ActiveSelf());
    g.PickObject(Start);
    g.TapCell(3, 3);
    EXPECT_EQ(Shown(g), "Cell (3, 3) has no tile: an object stands only on a tile");
    EXPECT_FALSE(g.Refs().unsavedMark->ActiveSelf());
    g.PickTile(0);
    g.RightTapCell(2, 2);
    EXPECT_EQ(Shown(g), "Cell (2, 2) has no tile to erase");
    g.TapCell(2, 2);
    EXPECT_EQ(Shown(g), "");
    EXPECT_TRUE(g.Refs().unsavedMark->ActiveSelf());
    g.Press("SafeArea/Top/Tools/Undo");
    EXPECT_FALSE(g.Refs().unsavedMark->ActiveSelf());
}

}  // namespace
}  // namespace Fennick::Editing::Testing
