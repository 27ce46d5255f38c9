// The player's own levels' record: a win there is kept in PlayerLevels.txt and never in the save,
// unlocks nothing and is written once; leaving the level comes back to My levels; the record reads
// back what it wrote and refuses (and keeps aside) a file of the wrong shape.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace Fennick::Framework::Testing {
namespace {

// A file that cannot be opened reads as an empty string, so a comparison with the expected text
// fails instead of throwing.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each call builds the same content anew, which lets the test compute the played level's key from
// a second copy. The three lists run in parallel: entry 1 is the object with ID 1, stage 0, at {2,
// 0}.
PlayerLevel Mine() {
    PlayerLevel level;
    level.world = 0;
    level.title = "Mine";
    level.level.MapSize = {3, 1};
    level.level.LeveLObjID = {0, 1};
    level.level.LevelObjStage = {0, 0};
    level.level.LeveLObjPos = {{0, 0}, {2, 0}};
    return level;
}

TEST(PlayerLevels, AWinIsKeptBesideTheSaveUnlocksNothingAndLeadsBackToMyLevels) {
    Game g(TwoWorlds());
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    g.calls.clear();
    g.Manager().LoadPlayerLevel(Mine());
    ASSERT_TRUE(g.SettleLoading());
    EXPECT_EQ(g.calls, Calls{"Level.InitPlayerLevel(Mine)"});
    ASSERT_NE(g.Manager().CurPlayerLevel(), nullptr);

    g.Manager().OnCurLevelComplete();
    EXPECT_FALSE(g.SaveExists());
    EXPECT_FALSE(g.Manager().ShowWorldVideoOnNextLoad());
    EXPECT_FALSE(g.Manager().IsLevelComplete(0, 0));
    EXPECT_FALSE(g.Manager().IsLevelUnlock(0, 1));
    // The key is made from the world's index and the level's data; the title is not passed in and
    // plays no part.
    const std::string key = PlayerLevelKey(0, Mine().level);
    EXPECT_TRUE(g.Manager().PlayerLevels().IsWon(key));
    const auto record = g.saves / "PlayerLevels.txt";
    // The raw strings join to {"_won":["<key>"],"_proofs":{}}; the quotes around the key belong to
    // the pieces on either side of it.
    EXPECT_EQ(ReadText(record), R"({"_won":[")" + key + R"("],"_proofs":{}})");
    // A repeated win writes nothing.
    std::filesystem::remove(record);
    // The record was removed just before, so a second write would show as a new file.
    g.Manager().OnCurLevelComplete();
    EXPECT_FALSE(std::filesystem::exists(record));

    g.calls.clear();
    g.Manager().LoadNextLevel();
    ASSERT_TRUE(g.SettleLoading());
    EXPECT_EQ(g.calls, (Calls{"Menu.Init(false, true, 0.25, 0, false)", "Menu.OpenPlayerLevels()"}));
    // If the player's level stayed current, the catalogue win below would still be counted for it
    // and not for the save.
    EXPECT_EQ(g.Manager().CurPlayerLevel(), nullptr);
    // A catalogue level afterwards counts again.
    g.Manager().LoadLevel(0, 0);
    ASSERT_TRUE(g.SettleLoading());
    g.Manager().OnCurLevelComplete();
    EXPECT_TRUE(g.Manager().IsLevelComplete(0, 0));
}

TEST(PlayerLevels, TheRecordReadsBackAndAFileOfTheWrongShapeIsKeptAside) {
    PlayerLevelRecord record;
    record.SetWon("0-00000001-10");
    record.SetProof("0-00000001-10", 3);
    // A proof has three readings: a card count such as 3, 0 for a level without a solution, and
    // nullopt for a key that has no proof recorded.
    record.SetProof("1-00000002-12", PlayerLevelRecord::NoSolution);
    PlayerLevelRecord read;
    std::string error;
    ASSERT_TRUE(PlayerLevelRecord::FromJson(record.ToJson(), read, error)) << error;
    EXPECT_EQ(read, record);
    EXPECT_EQ(read.Proof("1-00000002-12"), 0);
    EXPECT_EQ(read.Proof("2-00000003-14"), std::nullopt);

    const std::pair<std::string, std::string> refused[] = {
        {"[1]", "not a JSON object"},
        {R"({"_won":"0-1"})", "_won: not an array"},
        {R"({"_won":[7]})", "_won: an entry is not a string"},
        {R"({"_proofs":[]})", "_proofs: not an object"},
        {R"({"_proofs":{"0-1":-2}})", "_proofs.0-1: not a card count"},
        {R"({"_proofs":{"0-1":"3"}})", "_proofs.0-1: not a card count"},
    };
    for (const auto& [text, message] : refused) {
        SCOPED_TRACE(text);
        // Starts filled, so the last check can show that a refused text leaves the target
        // untouched.
        PlayerLevelRecord out = record;
        EXPECT_FALSE(PlayerLevelRecord::FromJson(text, out, error));
        EXPECT_EQ(error, message);
        EXPECT_EQ(out, record);
    }

    // The same refusal through the manager: start-up moves the file aside under a numbered name,
    // its text unchanged, and writes no new record.
    Game g(TwoWorlds());
    std::filesystem::create_directories(g.saves);
    std::ofstream(g.saves / "PlayerLevels.txt") << R"({"_won":[7]})";
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    EXPECT_FALSE(std::filesystem::exists(g.saves / "PlayerLevels.txt"));
    EXPECT_EQ(ReadText(g.saves / "PlayerLevels.txt.unreadable-1"), R"({"_won":[7]})");
}

}  // namespace
}  // namespace Fennick::Framework::Testing
