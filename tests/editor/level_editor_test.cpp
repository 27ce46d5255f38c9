// The level editor on the real editor scene: sizing, painting and erasing with the pointer, the
// palettes, the card composer, test play, saving and opening, undo, and never losing work.
#include <gtest/gtest.h>

#include "editor/level_name.h"
#include "editor_fixture.h"
#include "game_data/level_save.h"
#include "level_model/level_validation.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage.h"
#include "platform/ui/text.h"

namespace Fennick::Editing::Testing {
namespace {

using Level::LevelEditor::DrawerObj;
using Placing = LevelEditor::PlacingType;
namespace LevelEditing = Level::LevelEditor;

// These ids are also positions in the object palette, whose entries are numbered in list order.
// The same number therefore goes into PickObject and comes back from Objects and LeveLObjID.
constexpr int Start = 0;
constexpr int End = 1;
constexpr int Plant = 2;

// Tiles on the cells, then the start and end point at two of them.
void PaintPlayable(GameEditor& g, int width) {
    // The tiles go down first because an object is refused on a cell without one. Width 5 fills
    // (0, 1) to (4, 1), with the start at x = 0 and the end at x = 4. The width must be at least
    // 2, or both points would fall on one cell, and no more than the map's own. The end point
    // stays chosen afterwards, so a caller that paints on must pick again.
    g.PickTile(0);
    for (int x = 0; x < width; ++x) g.TapCell(x, 1);
    g.PickObject(Start);
    g.TapCell(0, 1);
    g.PickObject(End);
    g.TapCell(width - 1, 1);
}

TEST(LevelEditor, StartsOnAFiveByFiveMapWithTheSlidersHalfWayAndTileZeroChosen) {
    GameEditor g;
    g.Enter();
    const auto& world = *g.editor->WorldSetting();
    EXPECT_EQ(g.editor->MapSize(), (Int2{5, 5}));
    EXPECT_FLOAT_EQ(g.Refs().xSlider->Value(), 0.5f);
    EXPECT_FLOAT_EQ(g.Refs().ySlider->Value(), 0.5f);
    EXPECT_EQ(g.editor->CurId(), 0);
    EXPECT_EQ(g.editor->CurPlacingType(), Placing::Tile);
    // One entry per picture of the world, ids in list order; only the chosen one is tinted.
    ASSERT_EQ(g.Refs().tileDrawer->DrawerObjs().size(), world.Tiles().size());
    ASSERT_EQ(g.Refs().levelObjDrawer->DrawerObjs().size(), world.LevelObjs().size());
    ASSERT_EQ(g.Refs().backgroundObjDrawer->DrawerObjs().size(), world.BackgroundObjs().size());
    for (const auto* palette : {g.Refs().tileDrawer, g.Refs().levelObjDrawer, g.Refs().backgroundObjDrawer}) {
        for (std::size_t i = 0; i < palette->DrawerObjs().size(); ++i) {
            const DrawerObj* entry = palette->DrawerObjs()[i];
            EXPECT_EQ(entry->ID(), static_cast<int>(i));
            EXPECT_NE(entry->Img()->GetSprite(), nullptr);
            const bool chosen = palette == g.Refs().tileDrawer && i == 0;
            EXPECT_EQ(entry->Img()->GetColor(), chosen ? entry->Refs().selectedColor : Color(1, 1, 1, 1));
        }
    }
    // The grid guide covers the map, a cell per square.
    const auto& guide = *g.Refs().gridGuide;
    EXPECT_EQ(guide.Owner().LocalScale(), (Vec3{5, 5, 1}));
    EXPECT_EQ(guide.GetFloat("_Width"), 5.0f);
    EXPECT_EQ(guide.GetFloat("_Height"), 5.0f);
    // Entering sets the sliders, the map size and the chosen tile, and none of that counts as a
    // change to the level.
    EXPECT_FALSE(g.editor->HasUnsavedChanges());
}

TEST(LevelEditor, TheSlidersSizeTheMapRoundingUp) {
    GameEditor g;
    g.Enter();
    struct Case {
        float value;
        int side;
    };
    // The sides follow 3 + 4 * value, rounded up. 0.2 gives 3.8 and so 4, 0.3 gives 4.2 and so 5,
    // 0.5 gives exactly 5, and 0.51 gives 5.04 and so 6. The ends of the track give 3 and 7.
    for (const Case c : {Case{0.0f, 3}, Case{0.3f, 5}, Case{0.5f, 5}, Case{0.51f, 6}, Case{1.0f, 7}, Case{0.2f, 4}}) {
        SCOPED_TRACE(c.value);
        g.Refs().xSlider->SetValue(c.value);
        g.Refs().ySlider->SetValue(c.value);
        EXPECT_EQ(g.editor->MapSize(), (Int2{c.side, c.side}));
    }
    // By the finger too: the right end of the track.
    g.Slide(*g.Refs().xSlider, 1.0f);
    EXPECT_EQ(g.editor->MapSize().x, 7);
    EXPECT_EQ(g.Refs().gridGuide->GetFloat("_Width"), 7.0f);
}

TEST(LevelEditor, GrowingKeepsWhatIsPaintedAndShrinkingRemovesWhatFallsOutside) {
    GameEditor g;
    g.Enter();
    // The full slider makes seven columns, so column 6 is the last one. It is outside the map
    // again once the slider returns to 0.5 and the width to 5.
    g.Refs().xSlider->SetValue(1.0f);
    ASSERT_EQ(g.editor->MapSize().x, 7);
    g.TapCell(6, 0);
    g.PickObject(Plant);
    g.TapCell(6, 0);
    EXPECT_EQ(g.TileAt(6, 0), 0);
    // Each entry of Objects reads x, y, object id, stage.
    EXPECT_EQ(g.Objects(), (std::vector<std::vector<int>>{{6, 0, Plant, 0}}));
    g.Refs().ySlider->SetValue(1.0f);  // the map grows further: the column stays
    EXPECT_EQ(g.Objects().size(), 1u);
    EXPECT_EQ(g.TileAt(6, 0), 0);
    g.Refs().xSlider->SetValue(0.5f);
    EXPECT_EQ(g.editor->MapSize().x, 5);
    EXPECT_TRUE(g.Objects().empty());
    // TileAt gives -1 for a cell without a tile. Tile ids start at 0, so 0 means painted.
    EXPECT_EQ(g.TileAt(6, 0), -1);
}

TEST(LevelEditor, ClicksOfOneKindGrowItsStagesAndOneMoreEmptiesTheCell) {
    GameEditor g;
    g.Enter();
    g.TapCell(2, 2);
    g.PickObject(Plant);
    EXPECT_EQ(g.editor->CurPlacingType(), Placing::LevelObj);
    // The first tap places the plant at stage 0 and the next two raise it to 1 and 2. Stage 2 is
    // its last, so the fourth tap, after the loop, takes the object away.
    for (int stage = 0; stage < 3; ++stage) {
        g.TapCell(2, 2);
        EXPECT_EQ(g.Objects(), (std::vector<std::vector<int>>{{2, 2, Plant, stage}}));
    }
    g.TapCell(2, 2);
    EXPECT_TRUE(g.Objects().empty());
}

TEST(LevelEditor, ErasingATiledCellTakesItsObjectTooAndTheEraserDoesItByTouch) {
    GameEditor g;
    g.Enter();
    g.TapCell(1, 1);
    g.TapCell(3, 1);
    g.PickObject(Plant);
    g.TapCell(1, 1);
    g.TapCell(3, 1);
    // Erasing goes by the kind being placed, so a tile is picked before the right tap. Which tile
    // it is makes no difference: the cells hold tile 0 and tile 2 is chosen here.
    g.PickTile(2);
    g.RightTapCell(1, 1);
    EXPECT_EQ(g.TileAt(1, 1), -1);
    // The plant on the other tiled cell stays, so the erase reaches no further than the cell that
    // was tapped.
    EXPECT_EQ(g.Objects(), (std::vector<std::vector<int>>{{3, 1, Plant, 0}}));
    // The on-screen eraser: a left tap erases as the right button does.
    g.Press("SafeArea/Top/Tools/Eraser");
    EXPECT_TRUE(g.editor->EraserOn());
    EXPECT_TRUE(g.Refs().eraserMark->ActiveSelf());
    g.TapCell(3, 1);
    EXPECT_EQ(g.TileAt(3, 1), -1);
    EXPECT_TRUE(g.Objects().empty());
}

TEST(LevelEditor, RefusesObjectsWithoutTilesAndClicksOffTheMapWithAnError) {
    GameEditor g;
    g.Enter();
    // The capture lives to the end of the test and its errors add up: one after the refused plant,
    // two after the refused erase.
    Platform::LogCapture log;
    g.PickObject(Plant);
    g.TapCell(0, 0);
    EXPECT_TRUE(g.Objects().empty());
    // This has to be an ASSERT, since the next line reads the first error and there must be one to
    // read.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("out of range"), std::string::npos);
    g.PickTile(0);
    g.RightTapCell(4, 4);  // erasing where there is no tile
    EXPECT_EQ(log.Errors().size(), 2u);
    // Refused clicks change nothing, so they must not mark the level as unsaved either.
    EXPECT_FALSE(g.editor->HasUnsavedChanges());
    // The right and bottom edges belong to the next cells, outside the map.
    EXPECT_FALSE(g.editor->IsOnMap({5.0f, -0.5f, 0}));
    // Rows run downwards from y = 0, so y = -0.5 lies in row 0, and on a map five cells high y =
    // -5 is already row 5. The left and top edges do belong to the map, which is why (0, 0) is on
    // it.
    EXPECT_TRUE(g.editor->IsOnMap({4.999f, -0.5f, 0}));
    EXPECT_TRUE(g.editor->IsOnMap({0.0f, 0.0f, 0}));
    EXPECT_FALSE(g.editor->IsOnMap({0.5f, -5.0f, 0}));
    EXPECT_FALSE(g.editor->IsOnMap({-0.01f, -0.5f, 0}));
}

TEST(LevelEditor, DecorationsGoAnywhereAndTheNewestIsTakenBackByItsButton) {
    GameEditor g;
    g.Enter();
    // No tile is painted in this test: decorations need none, and they may lie past the map's
    // edge, as the tap at x = 5.6 does on a map five cells wide.
    g.PickDecoration(1);
    EXPECT_EQ(g.editor->CurPlacingType(), Placing::BackgroundObj);
    g.TapCell(1, 1);
    g.Tap(g.ScreenOf(Vec3{5.6f, -2.2f, 0}));  // beside the map
    EXPECT_EQ(g.editor->BackgroundObjMapEditor().Ids(), (std::vector<int>{1, 1}));
    g.RightTapCell(1, 1);  // the right button leaves decorations alone
    EXPECT_EQ(g.editor->BackgroundObjMapEditor().Ids().size(), 2u);
    g.Press("SafeArea/Bottom/Decorations/TakeBack");
    EXPECT_EQ(g.editor->BackgroundObjMapEditor().Ids().size(), 1u);
}

TEST(LevelEditor, PickingAnotherPaletteUntintsThePreviousEntry) {
    GameEditor g;
    g.Enter();
    // This moves the tint from tile 0, chosen on entry, to tile 2. The next pick then has to clear
    // it across palettes, so both tiles are checked for white below.
    g.PickTile(2);
    g.PickObject(0);
    const auto white = Color(1, 1, 1, 1);
    EXPECT_EQ(g.Refs().tileDrawer->At(2)->Img()->GetColor(), white);
    EXPECT_EQ(g.Refs().tileDrawer->At(0)->Img()->GetColor(), white);
    EXPECT_EQ(g.Refs().levelObjDrawer->At(0)->Img()->GetColor(), g.Refs().levelObjDrawer->At(0)->Refs().selectedColor);
    // The id alone does not tell the palettes apart, since each one counts from 0. It has a
    // meaning only together with the placing type on the next line.
    EXPECT_EQ(g.editor->CurId(), 0);
    EXPECT_EQ(g.editor->CurPlacingType(), Placing::LevelObj);
    // The same entry again stays tinted.
    g.PickObject(0);
    EXPECT_EQ(g.Refs().levelObjDrawer->At(0)->Img()->GetColor(), g.Refs().levelObjDrawer->At(0)->Refs().selectedColor);
}

TEST(LevelEditor, HidingThePalettesHidesThemAndTheHand) {
    GameEditor g;
    g.Enter();
    // The label is looked up once and read after each press, so the button must change the text of
    // this component and not replace it.
    const Platform::Text& label = *g.UiRoot().Find("SafeArea/Top/Tools/Palettes/Label")->GetComponent<Platform::Text>();
    EXPECT_EQ(label.Value(), "Hide");
    g.Press("SafeArea/Top/Tools/Palettes");
    EXPECT_TRUE(g.editor->IsEditorHidden());
    EXPECT_FALSE(g.Refs().tileDrawer->Owner().ActiveSelf());
    EXPECT_FALSE(g.Refs().runeDrawer->ActiveSelf());
    EXPECT_EQ(label.Value(), "Show");  // the button brings them back
    g.Press("SafeArea/Top/Tools/Palettes");
    EXPECT_TRUE(g.Refs().levelObjDrawer->Owner().ActiveSelf());
    EXPECT_TRUE(g.Refs().runeDrawer->ActiveSelf());
    EXPECT_EQ(label.Value(), "Hide");
}

TEST(LevelEditor, TheBackgroundButtonCyclesTheWorldsBackgrounds) {
    // The second argument holds back the start, so that the world file can be rewritten first.
    // Start below then loads the changed catalogue.
    GameEditor g(std::string(), false);
    // A world of three backgrounds.
    const std::string worldFile = g.content.path + "/catalogue/worlds/world1.json";
    Level::Json world = Level::Json::parse(ReadFile(worldFile));
    world["In Level"]["_backgrounds"] = {"art/backgrounds/w1.svg", "art/backgrounds/w2.svg", "art/backgrounds/w3.svg"};
    WriteFile(worldFile, world.dump(2));
    g.Start();
    g.Enter();
    std::vector<int> seen{g.editor->CurBackgroundId()};
    // The sprites are compared by address. Coming back to the first background must therefore
    // yield the same sprite object, not a second one loaded from the same picture.
    std::vector<const Platform::Sprite*> pictures{g.Refs().backgroundSpriteRenderer->GetSprite()};
    // Three presses over three backgrounds go 0, 1, 2 and back to 0, so the last press covers the
    // wrap.
    for (int i = 0; i < 3; ++i) {
        g.Press("SafeArea/Top/Tools/Background");
        seen.push_back(g.editor->CurBackgroundId());
        pictures.push_back(g.Refs().backgroundSpriteRenderer->GetSprite());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
    EXPECT_EQ(pictures[0], pictures[3]);
}

// ---- the card composer ------------------------------------------------------------------------

TEST(LevelEditor, TheComposerCyclesCellsAddsCopiesAndALongPressDeletesACard) {
    GameEditor g;
    g.Enter();
    auto& composer = *g.Refs().runeCardEditor;
    EXPECT_FALSE(composer.IsOpened());
    EXPECT_FALSE(composer.Refs().card->ActiveSelf());
    g.Press("SafeArea/Top/Cards/Compose");
    ASSERT_TRUE(composer.IsOpened());
    auto tapCell = [&](int i) { g.Tap(g.ScreenOf(*composer.Refs().images[static_cast<std::size_t>(i)])); };
    using Level::Rune::RuneType;
    const Platform::Image& image = *composer.Refs().images[4];
    // An empty cell turns positive, then negative, then empty again. White shows the cell's sprite
    // as it is and transparent hides it, so positive and negative differ by sprite, not by colour.
    // The fourth press leaves cell 4 positive, which the first card added below relies on.
    const std::vector<std::pair<RuneType, Color>> cycle = {{RuneType::Positive, Helper::Color::White},
                                                           {RuneType::Negative, Helper::Color::White},
                                                           {RuneType::None, Helper::Color::Transparent},
                                                           {RuneType::Positive, Helper::Color::White}};
    for (std::size_t press = 0; press < cycle.size(); ++press) {
        SCOPED_TRACE(press);
        tapCell(4);
        EXPECT_EQ(composer.Record().RuneTypes[4], cycle[press].first);
        EXPECT_EQ(image.GetColor(), cycle[press].second);
    }
    EXPECT_EQ(image.GetSprite(), composer.Refs().positiveSprite);
    // Painting is off while the composer is open.
    g.TapCell(0, 0);
    EXPECT_EQ(g.TileAt(0, 0), -1);

    // Adding leaves the composer's cells as they are, so the next two taps turn cell 0 negative on
    // top of the same pattern. The first card must still show cell 0 as empty, which proves that
    // it holds a copy of the record and not a link to the composer.
    g.Press("SafeArea/Composer/Add");
    tapCell(0);
    tapCell(0);
    g.Press("SafeArea/Composer/Add");
    ASSERT_EQ(g.Cards().size(), 2u);
    EXPECT_EQ(g.Cards()[0]->Record().RuneTypes[0], RuneType::None);
    EXPECT_EQ(g.Cards()[0]->Record().RuneTypes[4], RuneType::Positive);
    EXPECT_EQ(g.Cards()[1]->Record().RuneTypes[0], RuneType::Negative);
    EXPECT_FALSE(g.Cards()[0]->IsActive());

    // Clearing empties the composer's own cells. The cards already added stay, hence the count of
    // two below.
    g.Press("SafeArea/Composer/Clear");
    for (const Platform::Image* button : composer.Refs().images)
        EXPECT_EQ(button->GetColor(), Helper::Color::Transparent);
    EXPECT_EQ(g.Cards().size(), 2u);

    // A press of half a second keeps the card; one of 0.8 s deletes it.
    g.Press("SafeArea/Top/Cards/Compose");
    // The position is taken once, as a value, and serves both holds, because the first hold leaves
    // the card where it is.
    const Vec2 first = g.ScreenOf(*g.Cards()[0]);
    // The time is turned into frames at 60 a second: 0.5 gives 30 and 0.8 gives 48. The single
    // steps around them let the press and the release each be handled in a frame of their own.
    auto hold = [&](float seconds) {
        g.app.Backend().PointerDown(first);
        g.app.Step();
        g.app.StepFrames(static_cast<int>(seconds * 60));
        g.app.Backend().PointerUp(first);
        g.app.Step();
    };
    hold(0.5f);
    EXPECT_EQ(g.Cards().size(), 2u);
    hold(0.8f);
    ASSERT_EQ(g.Cards().size(), 1u);
    // The card left over is the second one, known by its negative cell 0, so the hold removed the
    // card under the pointer.
    EXPECT_EQ(g.Cards()[0]->Record().RuneTypes[0], RuneType::Negative);
}

// ---- saving and opening -----------------------------------------------------------------------

TEST(LevelEditor, SavesInTheUsersLevelFolderAndOpensTheFileAgain) {
    GameEditor g;
    g.Enter();
    PaintPlayable(g, 5);
    g.PickObject(Plant);
    // Two taps are meant: the first places the plant at stage 0 and the second raises it to stage
    // 1, the value expected in LevelObjStage below.
    g.TapCell(2, 1);
    g.TapCell(2, 1);
    g.TypeName("my level");
    g.Press("SafeArea/Top/Tools/Save");
    const std::string path = g.LevelPath("my level");
    ASSERT_TRUE(fs::exists(path)) << g.editor->Message();
    EXPECT_EQ(g.editor->Message(), "Saved " + path);
    EXPECT_FALSE(g.editor->HasUnsavedChanges());
    Level::LevelSave saved;
    Level::JsonProblem problem;
    ASSERT_TRUE(Level::ReadLevelSave(ReadFile(path), saved, problem));
    EXPECT_EQ(saved.MapSize, (Int2{5, 5}));
    // The plant was placed last but is saved between the two points, so the order follows the
    // cells, x = 0, 2 and 4, and not the time of placing. LevelObjStage runs in the same order.
    EXPECT_EQ(saved.LeveLObjID, (std::vector<int>{Start, Plant, End}));
    EXPECT_EQ(saved.LevelObjStage, (std::vector<int>{0, 1, 0}));
    // ValidateLevel returns the problem it finds, so no value means that the saved level is valid.
    EXPECT_FALSE(Level::ValidateLevel(saved, *g.editor->WorldSetting()).has_value());

    // A shipped level, then the saved one again: each is listed, and opening fills the editor.
    std::vector<std::string> names;
    for (const auto& f : g.editor->LevelFiles()) names.push_back(f.name);
    EXPECT_EQ(names.front(), "1-1");
    EXPECT_NE(std::find(names.begin(), names.end(), "my level"), names.end());
    // The level folder also holds solution files beside the levels, and these must not be offered
    // for opening.
    EXPECT_EQ(std::find(names.begin(), names.end(), "1-1.solution"), names.end());
    // The list says what a level is: a shipped level's title, the designer's own marked so.
    const auto files = g.editor->LevelFiles();
    EXPECT_EQ(files.front().title, "1-1 First Sprouts");
    const auto mine = std::find_if(files.begin(), files.end(), [](const auto& f) { return f.name == "my level"; });
    ASSERT_NE(mine, files.end());
    EXPECT_EQ(mine->title, "my level (mine)");
    g.Press("SafeArea/Top/Tools/Open");
    ASSERT_TRUE(g.Refs().openPanel->ActiveSelf());
    const Platform::GameObject* shipped = g.Refs().openList->Find("1-1");
    ASSERT_NE(shipped, nullptr);
    g.app.StepFrames(2);
    g.Tap(g.ScreenOf(*shipped));
    EXPECT_FALSE(g.Refs().openPanel->ActiveSelf());
    EXPECT_EQ(g.Refs().levelName->Value(), "1-1");
    Level::LevelSave shippedSave;
    ASSERT_TRUE(Level::ReadLevelSave(ReadFile(g.content.path + "/levels/world1/1-1.txt"), shippedSave, problem));
    // Both sides go through the writer, so the spacing of the shipped file does not matter and
    // just the level data is compared. The user's file further down was written by that same
    // writer and can be compared as raw text.
    EXPECT_EQ(Level::WriteLevelSave(*g.editor->GetLevelSave()), Level::WriteLevelSave(shippedSave));
    EXPECT_EQ(g.Cards().size(), shippedSave.RuneCards.size());

    ASSERT_TRUE(g.editor->Open(path));
    EXPECT_EQ(Level::WriteLevelSave(*g.editor->GetLevelSave()), ReadFile(path));
    EXPECT_FALSE(g.editor->HasUnsavedChanges());
}

// A crash in the middle of an atomic write leaves its temporary beside the level it replaces.
TEST(LevelEditor, OnStartTheSaveFolderLosesWhatBrokenWritesLeftButNoLevelNorTheRecovery) {
    // The folder is declared outside the block so that it outlives the first game. The second game
    // then finds what the first one left, as after a restart.
    TempFolder saves;
    {
        GameEditor first(saves.path);
        first.Enter();
        first.TapCell(1, 1);  // unsaved: the recovery file stays
    }
    const std::string recovery = saves.path + "/editor_recovery_world_1_name.txt";
    ASSERT_TRUE(fs::exists(recovery));
    const std::string recoveryText = ReadFile(recovery);

    GameEditor g(saves.path);
    const fs::path folder = fs::path(saves.path) / "levels" / "world1";
    const std::string level = ReadFile((folder / "1-1.txt").string());
    // The middle name contains .tmp- but ends in .txt, so it is a level and must be kept. A
    // leftover carries .tmp- and its tail after the full file name, as in kept.txt.tmp-4242.
    const std::vector<std::string> levels = {"kept.txt", "plan.tmp-beef.txt", "1-1.txt"};
    const std::vector<std::string> leftovers = {"kept.txt.tmp-0123456789abcdef", "kept.txt.tmp-4242"};
    for (const std::string& name : levels) WriteFile((folder / name).string(), level);
    // Twelve characters of a level stand for a write that broke off half way.
    for (const std::string& name : leftovers) WriteFile((folder / name).string(), level.substr(0, 12));
    WriteFile(recovery + ".tmp-00ff", "{");
    // The folder is swept on entering, so all the files have to be in place before this call.
    g.Enter();

    for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(folder / name)) << name;
    EXPECT_FALSE(fs::exists(recovery + ".tmp-00ff"));
    for (const std::string& name : levels) EXPECT_EQ(ReadFile((folder / name).string()), level) << name;
    // The recovery text must survive both the sweep and the entry of the new session, as it holds
    // the unsaved tile that the editor now offers to bring back.
    EXPECT_EQ(ReadFile(recovery), recoveryText);
    EXPECT_TRUE(g.editor->IsOfferingRecovery());
    std::vector<std::string> listed;
    for (const auto& f : g.editor->LevelFiles()) listed.push_back(fs::path(f.path).filename().string());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "plan.tmp-beef.txt"), listed.end());
    for (const std::string& name : leftovers) EXPECT_EQ(std::find(listed.begin(), listed.end(), name), listed.end());
}

TEST(LevelEditor, LeavesTheSaveFolderAloneWhileAnotherCopySavesThere) {
    GameEditor g;
    const fs::path folder = fs::path(g.saves.path) / "levels" / "world1";
    const fs::path leftover = folder / "kept.txt.tmp-0123456789abcdef";
    WriteFile(leftover.string(), "{");
    Platform::OsFileSystem files;
    // A second Storage over the same folders plays the other running copy. Its lock is taken
    // before Enter, so the editor finds the folder in use, and the handle is kept until the test
    // ends.
    Platform::Storage other(files, g.content.path, g.saves.path);
    bool heldByAnother = false;
    const auto otherCopy = other.LockFolder(folder.string(), heldByAnother);
    ASSERT_NE(otherCopy, nullptr);
    // The capture has to start before Enter, because the message is logged while the editor opens.
    Platform::LogCapture log;
    g.Enter();
    EXPECT_TRUE(fs::exists(leftover));
    EXPECT_TRUE(
        log.Contains("editor: another copy of the game saves levels in " + folder.string() + "; it is left as it is"));
}

TEST(LevelEditor, SavesInThePerUserFolderWhenTheContentCannotBeWritten) {
    GameEditor g;
    // With the content marked as writable, the move to the per-user folder must come from the file
    // that blocks the level folder, not from this setting.
    g.Game().SetContentWritable(true);
    // The world's level folder is taken by a file: nothing can be created under it.
    fs::remove_all(g.content.path + "/levels/world1");
    WriteFile(g.content.path + "/levels/world1", "not a folder");
    g.Enter();
    PaintPlayable(g, 3);
    g.TypeName("fallback");
    ASSERT_TRUE(g.editor->Save()) << g.editor->Message();
    const std::string path = g.saves.path + "/levels/world1/fallback.txt";
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(g.editor->Message(), "Saved " + path);
}

TEST(LevelEditor, RefusesHostileLevelNamesAndWritesNothing) {
    GameEditor g;
    g.Enter();
    // The level itself is complete, so the name is the one thing left that can make a save fail.
    PaintPlayable(g, 3);
    // Files are counted through the whole of both trees, so one that landed outside the level
    // folder, as ../escape might, would be noticed too.
    const auto count = [&g] {
        std::size_t n = 0;
        for (const auto& e : fs::recursive_directory_iterator(g.content.path)) n += e.is_regular_file() ? 1 : 0;
        for (const auto& e : fs::recursive_directory_iterator(g.saves.path)) n += e.is_regular_file() ? 1 : 0;
        return n;
    };
    const std::size_t files = count();
    // The name with a zero byte needs its length of 5 spelled out, or the string would end at that
    // byte and become a plain "nul". The last name has 65 characters, one more than the limit.
    const std::vector<std::string> hostile = {"",
                                              "../escape",
                                              "a/b",
                                              "a\\b",
                                              "..",
                                              ".hidden",
                                              std::string("nul\0x", 5),
                                              "tab\tname",
                                              "line\nbreak",
                                              "del\x7f",
                                              std::string(65, 'a')};
    for (const std::string& name : hostile) {
        // Some of these names hold control characters, so the trace shows them in their escaped
        // form.
        SCOPED_TRACE(LevelEditing::PrintableName(name));
        Platform::LogCapture log;
        g.Refs().levelName->SetText(name);
        EXPECT_FALSE(g.editor->Save());
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this checks that the message begins with the prefix.
        EXPECT_EQ(g.editor->Message().rfind("Not saved: ", 0), 0u) << g.editor->Message();
        EXPECT_EQ(g.Refs().messageText->Value(), g.editor->Message());
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(count(), files);
    }
    // The longest name allowed, and one with spaces and non-Latin letters, are fine.
    for (const std::string& name : {std::string(64, 'a'), std::string("Level 2 \xc3\xa9t\xc3\xa9")}) {
        // The second name is UTF-8 written as bytes. Each accented letter takes two of them, so
        // the check must let bytes above 0x7f pass while it refuses control characters.
        g.Refs().levelName->SetText(name);
        EXPECT_TRUE(g.editor->Save()) << g.editor->Message();
        EXPECT_TRUE(fs::exists(g.LevelPath(name)));
    }
}

TEST(LevelEditor, ASaveWithoutStartOrEndOrThatFailsSaysSoAndWritesNothing) {
    GameEditor g;
    g.Enter();
    g.TapCell(0, 0);
    g.TypeName("unfinished");
    Platform::LogCapture log;
    EXPECT_FALSE(g.editor->Save());
    EXPECT_TRUE(log.Contains("editor: Not saved: the map has no start point and no end point"));
    EXPECT_EQ(g.editor->Message(), "Not saved: the map has no start point and no end point");
    EXPECT_FALSE(fs::exists(g.LevelPath("unfinished")));
    // A refused save must leave the level marked as unsaved, or the work could be dropped without
    // a question.
    EXPECT_TRUE(g.editor->HasUnsavedChanges());

    // A save that cannot be written: reported, never shown as saved, the earlier file untouched.
    PaintPlayable(g, 3);
    g.TypeName("kept");
    const std::string path = g.LevelPath("kept");
    // The file's name taken by a folder: the replacing rename cannot succeed.
    fs::create_directory(path);
    // The file inside gives the test something to compare: its text must be the same after the
    // failed save.
    WriteFile(path + "/inside", "earlier");
    EXPECT_FALSE(g.editor->Save());
    EXPECT_EQ(g.editor->Message().rfind("Not saved: " + path, 0), 0u) << g.editor->Message();
    EXPECT_EQ(ReadFile(path + "/inside"), "earlier");
    EXPECT_TRUE(g.editor->HasUnsavedChanges());
}

TEST(LevelEditor, OpeningAFileThatDoesNotValidateNamesFileAndFieldAndChangesNothing) {
    GameEditor g;
    g.Enter();
    PaintPlayable(g, 4);
    g.TypeName("kept");
    ASSERT_TRUE(g.editor->Save());
    // The level as text is the measure for each case below: after every refused file the editor
    // must still write exactly this.
    const std::string before = Level::WriteLevelSave(*g.editor->GetLevelSave());
    struct Case {
        const char* text;
        const char* field;
    };
    // The first level has a start but no end, the second a tile 9, and the third is 12 cells wide
    // where the sliders stop at 7. The last text is not JSON at all, so it has no field to name.
    const std::vector<Case> cases = {
        {R"({"MapSize":{"x":3,"y":1},"TileID":[0],"TilePos":[{"x":0,"y":0}],"LeveLObjID":[0],"LevelObjStage":[0],"LeveLObjPos":[{"x":0,"y":0}]})",
         "LeveLObjID"},
        {R"({"MapSize":{"x":3,"y":1},"TileID":[9],"TilePos":[{"x":0,"y":0}]})", "TileID[0]"},
        {R"({"MapSize":{"x":12,"y":3},"LeveLObjID":[0,1],"LevelObjStage":[0,0],"LeveLObjPos":[{"x":0,"y":0},{"x":1,"y":0}]})",
         "MapSize"},
        {"{not json", ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        // The index gives each case a file of its own, so the path found in a message belongs to
        // this case and not to an earlier one.
        const std::string path = g.content.path + "/levels/world1/bad" + std::to_string(i) + ".txt";
        WriteFile(path, cases[i].text);
        EXPECT_FALSE(g.editor->Open(path));
        EXPECT_NE(g.editor->Message().find(path), std::string::npos) << g.editor->Message();
        EXPECT_NE(g.editor->Message().find(cases[i].field), std::string::npos) << g.editor->Message();
        EXPECT_EQ(Level::WriteLevelSave(*g.editor->GetLevelSave()), before);
    }
}

TEST(LevelEditor, LevelNamesOutsideTheFolderAreRefusedByTheirRule) {
    using LevelEditing::LevelNameProblem;
    EXPECT_FALSE(LevelNameProblem("1-9").has_value());
    // A single dot inside a name is allowed, but two in a row are refused even between letters.
    EXPECT_FALSE(LevelNameProblem("a.b").has_value());
    EXPECT_TRUE(LevelNameProblem("a..b").has_value());
    EXPECT_TRUE(LevelNameProblem(std::string("a\0b", 3)).has_value());
    // The backslash is escaped along with the tab. Without that, a name that really contains the
    // characters \x09 would look the same as one with a tab.
    EXPECT_EQ(LevelEditing::PrintableName("a\tb\\"), "a\\x09b\\x5c");
}

}  // namespace
}  // namespace Fennick::Editing::Testing
