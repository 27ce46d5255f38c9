// The unlock rules over small catalogues: new saves, first wins, shortcuts.
#include <gtest/gtest.h>

#include "framework/progression.h"
#include "test_catalogue.h"

namespace Fennick::Framework {
namespace {

using Testing::LevelSpec;
using Testing::MakeCatalogue;
using Testing::WorldSpec;
using Ints = std::vector<int>;

// Plays wins into a PlayerSave against catalogues from MakeCatalogue and compares the save's lists
// afterwards. A save comes from NewSave or is filled by hand, and the calls that win or unlock
// change it in place. World and level arguments are positions in the catalogue, while the level
// lists hold uids: world 0, level 1 is uid 12 in the first catalogue here. The lists are compared
// as ordered vectors, so the order in which levels open is checked along with which ones do.
TEST(Progression, ANewSaveUnlocksTheLeadingRunOfDefaultLevelsOfDefaultWorlds) {
    auto c = MakeCatalogue({
        {true, false, 2, 1, {{11, true}, {12, true}, {13, false}, {14, true}}},  // 14 stays locked
        {false, true, 2, 1, {{21, true}}},                                       // completed, not unlocked
        {true, false, 2, 1, {{31, false}, {32, true}}},                          // unlocked, no level open
    });
    const PlayerSave save = Progression::NewSave(c->worldSettings);
    EXPECT_EQ(save.UnlockedWorlds(), (Ints{0, 2}));
    EXPECT_EQ(save.CompletedWorlds(), (Ints{1}));
    // The run ends at 13, the first level without the flag. In the third world it ends at once at
    // 31, so the flagged 32 stays shut as well.
    EXPECT_EQ(save.UnlockedLevels(), (Ints{11, 12}));
    EXPECT_TRUE(save.CompletedLevels().empty());
    EXPECT_EQ(save.GetLanguage(), Language::Chinese);
}

// Each case starts from a new save, applies its wins in order and checks the three lists after the
// last one. Only the last win's result is kept, so lastWinCompletedWorld says nothing of earlier
// wins.
TEST(Progression, FirstWinsUnlockFollowingLevelsAndTheNextWorld) {
    struct Case {
        const char* name;
        std::vector<WorldSpec> worlds;
        std::vector<std::pair<int, int>> wins;  // (world, level) in order
        Ints unlockedLevels;
        Ints unlockedWorlds;
        Ints completedWorlds;
        bool lastWinCompletedWorld;
    };
    // A required count of 9 or 5 is out of reach in these small worlds and keeps the next world
    // shut, so a case shows one rule at a time. In the case with two flagged levels, one win meets
    // the count of 1: world 1 opens with 21 and 23, passing over 22, and only then is 2 appended
    // as the following level, which gives 1, 21, 23, 2.
    const std::vector<Case> cases = {
        {"one following level", {{true, false, 9, 1, {{1, true}, {2}, {3}}}}, {{0, 0}}, {1, 2}, {0}, {}, false},
        {"zero following levels", {{true, false, 9, 0, {{1, true}, {2}, {3}}}}, {{0, 0}}, {1}, {0}, {}, false},
        {"the world's last level unlocks nothing of its world",
         {{true, false, 9, 1, {{1, true}, {2, true}}}},
         {{0, 1}},
         {1, 2},
         {0},
         {},
         false},
        {"next world before completion, with its flagged levels (not only a leading run)",
         {{true, false, 1, 1, {{1, true}, {2}, {3}}}, {false, false, 1, 1, {{21, true}, {22}, {23, true}}}},
         {{0, 0}},
         {1, 21, 23, 2},
         {0, 1},
         {},
         false},
        {"completing a world",
         {{true, false, 5, 1, {{1, true}, {2, true}}}, {false, false, 1, 1, {{21}}}},
         {{0, 0}, {0, 1}},
         {1, 2},
         {0},
         {0},
         true},
        {"the last world unlocks no further world", {{true, false, 1, 1, {{1, true}}}}, {{0, 0}}, {1}, {0}, {0}, true},
        {"a DefaultComplete world does not report completion again",
         {{true, true, 9, 1, {{1, true}, {2, true}}}},
         {{0, 0}, {0, 1}},
         {1, 2},
         {0},
         {0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto catalogue = MakeCatalogue(c.worlds);
        PlayerSave save = Progression::NewSave(catalogue->worldSettings);
        // Every case has at least one win, so this is assigned before it is checked.
        Progression::Completion last;
        for (auto [w, l] : c.wins) last = Progression::CompleteLevel(catalogue->worldSettings, save, w, l);
        EXPECT_TRUE(last.changed);
        EXPECT_EQ(save.UnlockedLevels(), c.unlockedLevels);
        EXPECT_EQ(save.UnlockedWorlds(), c.unlockedWorlds);
        EXPECT_EQ(save.CompletedWorlds(), c.completedWorlds);
        EXPECT_EQ(last.worldCompleted, c.lastWinCompletedWorld);
    }
}

// The first win does all it can at once: it completes the one-level world and, with a required
// count of 1, opens world 1 and its level 21. A second win that appended again would show up as
// duplicates in the lists.
TEST(Progression, ARepeatedWinChangesNothing) {
    auto c = MakeCatalogue({{true, false, 1, 1, {{1, true}}}, {false, false, 1, 1, {{21, true}}}});
    PlayerSave save = Progression::NewSave(c->worldSettings);
    ASSERT_TRUE(Progression::CompleteLevel(c->worldSettings, save, 0, 0).worldCompleted);
    // A full copy, so the comparison covers the whole save and not only the lists named in this
    // test.
    const PlayerSave before = save;
    const auto again = Progression::CompleteLevel(c->worldSettings, save, 0, 0);
    EXPECT_FALSE(again.changed);
    EXPECT_FALSE(again.worldCompleted);
    EXPECT_EQ(save, before);
}

// The default flag of a level matters when a save is made, not when an existing save meets a newer
// catalogue. Uid 5 carries the flag but stays shut until the win of uid 1 opens the one level
// after it.
TEST(Progression, ALevelAddedAfterTheSaveStaysLockedUntilARuleReachesIt) {
    auto before = MakeCatalogue({{true, false, 9, 1, {{1, true}}}});
    PlayerSave save = Progression::NewSave(before->worldSettings);
    auto after = MakeCatalogue({{true, false, 9, 1, {{1, true}, {5, true}, {2}}}});
    EXPECT_FALSE(Progression::IsLevelUnlock(after->worldSettings, save, 0, 1));
    Progression::CompleteLevel(after->worldSettings, save, 0, 0);
    EXPECT_TRUE(Progression::IsLevelUnlock(after->worldSettings, save, 0, 1));
    // With one following level per win, the opening stops at index 1 and does not run on to uid 2.
    EXPECT_FALSE(Progression::IsLevelUnlock(after->worldSettings, save, 0, 2));
}

// OpenLevelsAfterWins applies the following-level rule again for wins already in the save and
// returns how many levels it opened. New uids go to the end of the unlocked list, so {1, 2}
// becomes {1, 2, 5} and not {1, 5, 2}.
TEST(Progression, LevelsAddedAfterTheSaveOpenAsTheWinsBeforeThemWouldHaveOpenedThem) {
    struct Case {
        const char* name;
        int unlockLevelCount;
        Ints completed;  // saved before levels 5 and 6 were added after level 1
        Ints unlocked;
        Ints unlockedAfter;
        int opened;
    };
    // The catalogue order is 1, 5, 6, 2, 3. With a count of 2 the win of 1 reaches 5 and 6, hence
    // two opened. Uid 9 is in no world, so its win has no position to open from, yet it stays in
    // both lists.
    const std::vector<Case> cases = {
        {"one following level", 1, {1}, {1, 2}, {1, 2, 5}, 1},
        {"two following levels", 2, {1}, {1, 2, 3}, {1, 2, 3, 5, 6}, 2},
        {"no following level", 0, {1}, {1}, {1}, 0},
        {"wins of levels since removed open nothing", 1, {9}, {1, 9}, {1, 9}, 0},
        {"all open already: nothing twice, nothing after the last level",
         1,
         {1, 5, 6, 2, 3},
         {1, 5, 6, 2, 3},
         {1, 5, 6, 2, 3},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto catalogue = MakeCatalogue({{true, false, 9, c.unlockLevelCount, {{1, true}, {5}, {6}, {2}, {3}}}});
        // Filled by hand because NewSave would add the default levels on its own terms.
        PlayerSave save;
        save.SetCompletedLevels(c.completed);
        save.SetUnlockedLevels(c.unlocked);
        EXPECT_EQ(Progression::OpenLevelsAfterWins(catalogue->worldSettings, save), c.opened);
        EXPECT_EQ(save.UnlockedLevels(), c.unlockedAfter);
        EXPECT_EQ(save.CompletedLevels(), c.completed);
    }
}

// A challenge after the world's levels: shut until the world is completed, then open; its win
// neither completes the world nor counts toward it.
TEST(Progression, AChallengeOpensWithTheWorldsCompletionAndIsNotPartOfIt) {
    // The third value of a level marks a challenge, so world 0 has two levels of its own, 1 and 2,
    // with 3 as the challenge.
    auto c = MakeCatalogue({{true, false, 9, 1, {{1, true}, {2}, {3, false, true}}}, {false, false, 9, 1, {{21}}}});
    PlayerSave save = Progression::NewSave(c->worldSettings);
    EXPECT_FALSE(Progression::IsLevelUnlock(c->worldSettings, save, 0, 2));
    EXPECT_FALSE(Progression::CompleteLevel(c->worldSettings, save, 0, 0).worldCompleted);
    EXPECT_FALSE(Progression::IsLevelUnlock(c->worldSettings, save, 0, 2)) << "a win before it does not open it";
    // Level 2 is opened by the win of level 1. The challenge's uid 3 is absent from the list.
    EXPECT_EQ(save.UnlockedLevels(), (Ints{1, 2}));

    EXPECT_TRUE(Progression::CompleteLevel(c->worldSettings, save, 0, 1).worldCompleted) << "two of two levels";
    EXPECT_EQ(save.CompletedWorlds(), (Ints{0}));
    EXPECT_TRUE(Progression::IsLevelUnlock(c->worldSettings, save, 0, 2));

    const auto win = Progression::CompleteLevel(c->worldSettings, save, 0, 2);
    EXPECT_TRUE(win.changed);
    EXPECT_FALSE(win.worldCompleted);
    EXPECT_EQ(save.CompletedWorlds(), (Ints{0}));
    EXPECT_TRUE(Progression::IsLevelComplete(c->worldSettings, save, 0, 2));

    // Its win alone completes nothing, in a save where the world's own levels are not won.
    PlayerSave other = Progression::NewSave(c->worldSettings);
    // This marks the world completed without any won level, so the challenge's win is the only one
    // in the save.
    other.CompletedWorlds().push_back(0);  // as a world counted completed by default
    EXPECT_FALSE(Progression::CompleteLevel(c->worldSettings, other, 0, 2).worldCompleted);
    EXPECT_EQ(other.UnlockedWorlds(), (Ints{0}));
}

// The required count of 9 cannot be met by wins here, so world 1 can only have been opened by the
// shortcut.
TEST(Progression, UnlockShortcutsReachEveryWorldAndLevel) {
    auto c = MakeCatalogue({{true, false, 9, 1, {{1, true}, {2}}}, {false, false, 9, 1, {{21}, {22}}}});
    PlayerSave save = Progression::NewSave(c->worldSettings);
    Progression::UnlockAllLevel(c->worldSettings, save);
    EXPECT_EQ(save.UnlockedWorlds(), (Ints{0, 1}));
    EXPECT_EQ(save.UnlockedLevels(), (Ints{1, 2, 21, 22}));
    EXPECT_TRUE(save.CompletedLevels().empty());
    EXPECT_TRUE(save.CompletedWorlds().empty());

    // UnlockAllLevel left both completed lists empty; this call fills them too, for worlds as well
    // as levels.
    Progression::UnlockEverything(c->worldSettings, save);
    EXPECT_EQ(save.CompletedWorlds(), (Ints{0, 1}));
    EXPECT_EQ(save.CompletedLevels(), (Ints{1, 2, 21, 22}));
    EXPECT_TRUE(Progression::IsLevelComplete(c->worldSettings, save, 1, 1));
}

}  // namespace
}  // namespace Fennick::Framework
