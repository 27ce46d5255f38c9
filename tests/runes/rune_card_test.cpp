// Cards in hand, driven through real pointer events: taps turn a card, a drag lifts it over the
// map with the preview, a release plays it where the preview allows; Reset gives it back.
#include <gtest/gtest.h>

#include <vector>

#include "rune_fixture.h"

namespace Fennick::Level::Rune {
namespace {

using RuneTest::RuneScene;

// The size check does not stop the test, so a scene passed in here has to deal at least one card;
// its callers deal exactly one.
RuneCard& OnlyCard(RuneScene& f) {
    EXPECT_EQ(f.hand->Cards().size(), 1u);
    return *f.hand->Cards().front();
}

// A row of three positive cells over three plants at stage 0 on row 2 of a 5 x 5 map.
struct PlantRow : RuneScene {
    // The default card holds cells 3, 4 and 5, the middle row of the 3 x 3 pattern. With cell 4
    // over map cell (2, 2) they cover exactly the three plants placed here.
    explicit PlantRow(std::vector<RuneCardRecord> cards = {RuneTest::Positive({3, 4, 5})})
        : RuneScene({5, 5}, std::move(cards)) {
        for (int x = 1; x <= 3; ++x) level.objs->Place(Int2{x, 2}, RuneTest::Plant, 0);
    }
    // Reads the row from left to right. A cell without an object gives -1, which keeps a plant
    // that has left the map apart from one at stage 0.
    std::vector<int> Stages() const {
        std::vector<int> s;
        for (int x = 1; x <= 3; ++x) {
            const Obj::LevelObj* o = level.objs->GetObjByMapCoord({x, 2});
            s.push_back(o ? o->Stage() : -1);
        }
        return s;
    }
};
// Map rows run downwards, so cell (x, y) has its centre at (x + 0.5, -(y + 0.5)): the middle plant
// at (2, 2) gives (2.5, -2.5).
const Vec3 RowCentre{2.5f, -2.5f, 0};
// Listed in pattern order, cells 3, 4, 5, because the positions handed to the level are compared
// element by element.
const std::vector<Vec3> RowCells = {{1.5f, -2.5f, 0}, {2.5f, -2.5f, 0}, {3.5f, -2.5f, 0}};

TEST(RuneCard, FourTapsTurnThePatternAndBringItBack) {
    // Cells 0 and 1: box centre (0.5, 0); the pattern sits half a cell right and a cell up, in
    // thirds of the card's width.
    RuneScene f({5, 5}, {RuneTest::Positive({0, 1})});
    RuneCard& card = OnlyCard(f);
    const float third = card.Refs().cellArray->Size().x / 3;
    struct Step {
        int angle;
        Vec2 offset;
    };
    // Each tap turns the offset a quarter counterclockwise, (x, y) to (-y, x): (0.5, -1) becomes
    // (1, 0.5), then (-0.5, 1), then (-1, -0.5), and the fourth tap restores the start. The offset
    // has to turn with the cells, or the pattern would no longer sit centred on the card.
    const std::vector<Step> steps = {{90, Vec2{1, 0.5f} * third},
                                     {180, Vec2{-0.5f, 1} * third},
                                     {270, Vec2{-1, -0.5f} * third},
                                     {0, Vec2{0.5f, -1} * third}};
    EXPECT_EQ(card.CellArrayAnchorPos(), Vec2(0.5f, -1) * third);
    // One screen point serves for every tap, since a tap turns the cell array inside the card and
    // leaves the card where it is.
    const Vec2 at = f.ScreenOf(card);
    for (const Step& s : steps) {
        f.Tap(at);
        EXPECT_EQ(card.CurAngle(), s.angle);
        EXPECT_EQ(card.CellArrayAnchorPos(), s.offset);
        EXPECT_EQ(card.Refs().cellArray->AnchoredPosition(), s.offset);
        EXPECT_EQ(card.Refs().cellArray->LocalRotation(), static_cast<float>(s.angle));
        f.app.StepFrames(15);  // the pulse is over
    }
    // The pulse: up to 1.2 in 0.1 s, back to 1 in another 0.1 s.
    f.Tap(at);
    f.app.StepFrames(5);
    // The tolerance is there because a frame need not fall exactly on the peak of the pulse.
    EXPECT_NEAR(card.Owner().LocalScale().x, 1.2f, 0.05f);
    f.app.StepFrames(10);
    // Compared exactly: the pulse has to end on 1 itself, or repeated taps would leave the card
    // slightly off its size.
    EXPECT_EQ(card.Owner().LocalScale().x, 1.0f);
}

TEST(RuneCard, ATapChangesNothingWhileTheLevelIsBusyOrOnAUsedCard) {
    for (const bool used : {false, true}) {
        SCOPED_TRACE(used ? "used card" : "busy level");
        PlantRow f;
        RuneCard& card = OnlyCard(f);
        if (used) {
            f.Play(card, RowCentre);
            ASSERT_TRUE(card.Used());
            // Playing a card leaves the fixture's level busy. Clearing that makes the used card
            // the only reason left to refuse the tap.
            f.level.busy = false;  // the rule has answered
        } else {
            f.level.busy = true;
        }
        const Vec2 offset = card.CellArrayAnchorPos();
        f.Tap(f.ScreenOf(card));
        // Five frames after a tap is where the turning test finds the pulse near its peak, so a
        // pulse started by mistake would show in the scale here.
        f.app.StepFrames(5);
        EXPECT_EQ(card.CurAngle(), 0);
        EXPECT_EQ(card.CellArrayAnchorPos(), offset);
        EXPECT_EQ(card.Owner().LocalScale().x, 1.0f) << "no pulse";
    }
}

TEST(RuneCard, ReleasedAwayFromTheMapOrOnABlockedPlaceTheCardReturnsUnplayed) {
    struct Case {
        const char* what;
        Vec3 release;
        bool blockMiddle;
        // Kept apart from played because the preview also shows over a place it refuses: over the
        // block it is visible, yet the release plays nothing.
        bool previewShown;  // while the card is held there
        bool played;
    };
    // The map spans y 0 to -5; the margin is one unit above and below.
    const std::vector<Case> cases = {
        {"above the map beyond the margin", {2.5f, 1.2f, 0}, false, false, false},
        {"below the map beyond the margin", {2.5f, -6.2f, 0}, false, false, false},
        {"over a block", RowCentre, true, true, false},
        {"within the margin above: pushed onto the map, row 0 is free", {2.5f, 0.8f, 0}, false, true, true},
    };
    // With the margin at one unit, y = 1.2 and y = -6.2 lie outside the range 1 to -6 and show no
    // preview. y = 0.8 lies inside it, so the pattern is clamped to row 0, where cells 1 to 3 are
    // empty and the card is played.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlantRow f;
        if (c.blockMiddle) f.level.objs->Place(Int2{2, 2}, RuneTest::Block, 0);
        RuneCard& card = OnlyCard(f);
        const Vec3 home = card.Owner().WorldPosition();
        // Taken once the block is in place, so it describes the board that the release meets.
        const std::vector<int> before = f.Stages();
        bool shown = false;
        bool unmasked = false;
        float heldScale = 0;
        Vec2 held{};
        // The held state is copied out in the callback, because the release puts position, mask
        // and preview back before the checks below can run.
        f.Drag(f.ScreenOf(card), f.ScreenOf(c.release), [&] {
            f.app.StepFrames(20);  // the lift is over
            held = f.ScreenOf(card);
            shown = f.indicator->IsShowing();
            unmasked = !card.Refs().images[4]->Maskable();
            heldScale = card.Owner().LocalScale().x;
        });
        EXPECT_EQ(shown, c.previewShown);
        EXPECT_NEAR(held.x, f.ScreenOf(c.release).x, 0.5f) << "the card follows the finger";
        EXPECT_NEAR(held.y, f.ScreenOf(c.release).y, 0.5f) << "the card follows the finger";
        EXPECT_TRUE(unmasked) << "a lifted card is drawn over the hand's mask";
        EXPECT_FLOAT_EQ(heldScale, card.DragScale());
        EXPECT_GT(card.DragScale(), 1.0f) << "cells grow to the size of map cells";
        // Position and scale return differently: the position is home as soon as the drag ends,
        // while the scale is only checked after ten more frames.
        EXPECT_EQ(card.Owner().WorldPosition(), home) << "back in the hand at once";
        EXPECT_TRUE(card.Refs().images[4]->Maskable());
        EXPECT_FALSE(f.indicator->IsShowing());
        EXPECT_EQ(card.Used(), c.played);
        EXPECT_EQ(card.CurAngle(), 0) << "the click a release brings before its end-drag is no tap";
        EXPECT_EQ(f.level.playedCards.size(), c.played ? 1u : 0u);
        if (!c.played) {
            EXPECT_EQ(f.Stages(), before);
            EXPECT_TRUE(f.PlayedSounds().empty());
        }
        f.app.StepFrames(10);
        EXPECT_EQ(card.Owner().LocalScale().x, 1.0f);
    }
}

TEST(RuneCard, AnAllowedReleasePlaysTheCardOnceInTheTurnsOrder) {
    PlantRow f;
    RuneCard& card = OnlyCard(f);
    f.Play(card, RowCentre);

    ASSERT_EQ(f.level.playedCards, std::vector<RuneCard*>{&card});
    // The undo snapshot was taken before the pattern was applied.
    ASSERT_EQ(f.level.snapshots.size(), 1u);
    // The plants stand at stage 1 by now, so zeros in the snapshot prove that the level was told
    // before the preview changed anything. With the order reversed, an undo would restore the
    // grown plants.
    for (const Editor::SnapshotObjData& o : f.level.snapshots[0]) EXPECT_EQ(o.Stage, 0);
    EXPECT_EQ(f.Stages(), (std::vector<int>{1, 1, 1}));
    // The level hears of the turn once, with the three covered positions together, not once per
    // cell.
    EXPECT_EQ(f.level.performed, std::vector<std::vector<Vec3>>{RowCells});
    EXPECT_EQ(f.PlayedSounds(), std::vector<std::string>{RuneTest::GrowSound});
    EXPECT_TRUE(card.Used());
    EXPECT_FALSE(f.indicator->IsShowing());
    for (int i = 0; i < 9; ++i) {
        // Only the cells that hold a rune take the used colour; the six empty ones have to stay
        // transparent or they would appear as squares on the card.
        const Color want = (i >= 3 && i <= 5) ? card.Refs().usedColor : Helper::Color::Transparent;
        EXPECT_EQ(card.Refs().images[static_cast<std::size_t>(i)]->Color(), want) << "cell " << i;
    }

    // The rule has answered; the used card ignores a second drag.
    f.level.busy = false;
    f.Play(card, RowCentre);
    EXPECT_EQ(f.level.playedCards.size(), 1u);
    EXPECT_EQ(f.Stages(), (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(f.indicator->IsShowing());
}

TEST(RuneCard, ResetGivesTheCardBackWithItsColoursAndItsAngle) {
    PlantRow f({RuneTest::Positive({3, 4, 5}), RuneTest::Pattern({{4, RuneType::Negative}})});
    RuneCard& row = *f.hand->Cards()[0];
    RuneCard& single = *f.hand->Cards()[1];
    f.Tap(f.ScreenOf(row));
    f.app.StepFrames(15);
    // The placements below depend on this angle, so the test stops here if the tap did not turn
    // the card.
    ASSERT_EQ(row.CurAngle(), 90);
    // Turned, the row is a column over x = 2.
    f.Play(row, {2.5f, -2.5f, 0});
    ASSERT_TRUE(row.Used());
    EXPECT_FALSE(f.hand->AllUsed());
    f.level.busy = false;
    f.Play(single, {1.5f, -2.5f, 0});
    ASSERT_TRUE(single.Used());
    EXPECT_TRUE(f.hand->AllUsed());
    f.level.busy = false;

    // The undo of the first card.
    row.Reset();
    EXPECT_FALSE(row.Used());
    EXPECT_EQ(row.CurAngle(), 90);
    for (int i = 3; i <= 5; ++i) EXPECT_EQ(row.Refs().images[static_cast<std::size_t>(i)]->Color(), Color(1, 1, 1, 1));
    // Reset must not paint the whole pattern white: cells without a rune go back to transparent.
    EXPECT_EQ(row.Refs().images[0]->Color(), Helper::Color::Transparent);
    EXPECT_FALSE(f.hand->AllUsed());
    // A third play shows that the reset card really works again, and that it still plays as a
    // column.
    f.Play(row, {3.5f, -2.5f, 0});
    // A quarter turn takes the left cell to the bottom, so cells 3, 4, 5 now run upwards: y =
    // -3.5, -2.5, -1.5 at x = 3.5.
    EXPECT_EQ(f.level.performed.back(), (std::vector<Vec3>{{3.5f, -3.5f, 0}, {3.5f, -2.5f, 0}, {3.5f, -1.5f, 0}}));

    // A restart: every card playable again in its normal colours, angles kept.
    f.level.busy = false;
    f.hand->Reset();
    EXPECT_FALSE(row.Used());
    EXPECT_FALSE(single.Used());
    EXPECT_EQ(single.Refs().images[4]->Color(), Color(1, 1, 1, 1));
    // White is only the tint; the sprite is what tells a negative cell from a positive one, so it
    // has to survive being used and reset.
    EXPECT_EQ(single.Refs().images[4]->GetSprite(), single.Refs().negativeSprite);
    EXPECT_EQ(row.CurAngle(), 90);
}

TEST(RuneCard, ADragBegunWhileTheLevelWasBusyStartsOnceItIsFree) {
    PlantRow f;
    RuneCard& card = OnlyCard(f);
    const Vec3 home = card.Owner().WorldPosition();
    const Vec2 from = f.ScreenOf(card);
    const Vec2 to = f.ScreenOf(RowCentre);
    f.level.busy = true;
    // The pointer is driven by hand here because the level has to become free between two moves,
    // while the fixture's Drag only calls back just before the release.
    f.app.Backend().PointerDown(from);
    f.app.Step();
    f.app.Backend().PointerMove(from + (to - from) * 0.5f);
    f.app.Step();
    // Refusing the drag must not end the gesture: the same press is still held and can lift the
    // card later.
    EXPECT_FALSE(card.IsDragging());
    EXPECT_EQ(card.Owner().WorldPosition(), home);

    f.level.busy = false;
    // No new press is made. The next move after the level is free starts the drag, and the preview
    // shows in that same frame.
    f.app.Backend().PointerMove(to);
    f.app.Step();
    EXPECT_TRUE(card.IsDragging());
    EXPECT_TRUE(f.indicator->IsShowing());
    f.app.Backend().PointerUp(to);
    f.app.Step();
    EXPECT_TRUE(card.Used());
    EXPECT_EQ(card.Owner().WorldPosition(), home);
}

TEST(RuneCard, AReleaseWhileTheLevelIsBusyPlaysNothingAndNothingEndsUpAdrift) {
    PlantRow f;
    RuneCard& card = OnlyCard(f);
    const Vec3 home = card.Owner().WorldPosition();
    // Lifted while free, released after another card's rule has started.
    f.Drag(f.ScreenOf(card), f.ScreenOf(RowCentre), [&] { f.level.busy = true; });
    EXPECT_FALSE(card.Used());
    EXPECT_TRUE(f.level.playedCards.empty());
    EXPECT_FALSE(card.IsDragging());
    EXPECT_EQ(card.Owner().WorldPosition(), home);
    EXPECT_FALSE(f.indicator->IsShowing());

    // Pressed and released while busy: the card stays in its place.
    f.Drag(f.ScreenOf(card), f.ScreenOf(RowCentre));
    EXPECT_EQ(card.Owner().WorldPosition(), home);
    EXPECT_FALSE(card.IsDragging());
}

TEST(RuneCardManager, DealsOneCardPerRecordInOrderAndAnEmptyHandIsAllUsed) {
    RuneScene empty;
    EXPECT_TRUE(empty.hand->Cards().empty());
    // With no cards there is none left unused, so an empty hand counts as used up.
    EXPECT_TRUE(empty.hand->AllUsed());

    RuneScene f({5, 5},
                {RuneTest::Positive({4}), RuneTest::Pattern({{0, RuneType::Negative}, {8, RuneType::Positive}})});
    ASSERT_EQ(f.hand->Cards().size(), 2u);
    EXPECT_FALSE(f.hand->AllUsed());
    for (std::size_t k = 0; k < 2; ++k) {
        // The cards point into the scene's vector, so it must not be resized or replaced while the
        // hand is in use.
        EXPECT_EQ(f.hand->Cards()[k]->RuneCardRecord(), &f.records[k]) << "records are shared, not copied";
        EXPECT_EQ(f.hand->Cards()[k]->Owner().Parent(), f.hand->Refs().content);
    }
    const RuneCard& second = *f.hand->Cards()[1];
    EXPECT_EQ(second.Refs().images[0]->GetSprite(), second.Refs().negativeSprite);
    EXPECT_EQ(second.Refs().images[8]->GetSprite(), second.Refs().positiveSprite);
    // Only cells with a rune are listed, in pattern order and whatever their type.
    EXPECT_EQ(second.ActiveCells(), (std::vector<Platform::Image*>{second.Refs().images[0], second.Refs().images[8]}));
    EXPECT_LT(f.ScreenOf(*f.hand->Cards()[0]).x, f.ScreenOf(second).x) << "laid out in record order";
}

}  // namespace
}  // namespace Fennick::Level::Rune
