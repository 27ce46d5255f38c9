// The save file against what a player's machine does to it: unreadable or hostile saves, writes
// cut short by a kill, and a second copy of the game running at once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "framework/game_manager.h"
#include "game_fixture.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "tests/support/failing_file_system.h"

namespace Fennick::Framework {
namespace {

namespace fs = std::filesystem;
using Testing::Game;
using Testing::TwoWorlds;

// Puts files into a temporary folder, starts a Game over that folder, drives it through its
// GameManager and then compares both the manager's answers and the raw bytes on disk. A SaveFolder
// is declared before the Game that uses it, so the game is gone before the folder is removed.
// Files must be in place before Start, and loading must settle before a level is won. Several
// tests also hold the folder's lock, inject write errors or kill a writing process. ReadFile
// returns an empty text for a file that cannot be opened, so a missing file fails a comparison
// with expected text.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Uses the storage's own naming rule, so the tests follow it if the pattern changes. The order of
// a directory listing is unspecified, which does not matter here because callers only ask whether
// the result is empty.
std::vector<std::string> Temporaries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (Platform::Storage::IsTemporaryName(name)) names.push_back(name);
    }
    return names;
}

// A folder of saves outside any one game's content folder.
struct SaveFolder {
    fs::path path;
    SaveFolder() {
        // mkdtemp overwrites the six X in place, so the pattern has to be a writable string.
        std::string pattern = (fs::temp_directory_path() / "rg-saves-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    // remove_all deletes a symbolic link itself and does not follow it to its target.
    ~SaveFolder() { fs::remove_all(path); }
};

// All cases share one folder, so the files set aside pile up and the case at index i must get the
// suffix i + 1. Reordering the cases changes which text is expected under which number.
TEST(SaveFile, EachUnreadableSaveIsKeptAsideUnderANameOfItsOwn) {
    SaveFolder saves;
    const fs::path save = saves.path / "Save.txt";
    // An unnumbered name already in the folder, which must be neither overwritten nor counted.
    std::ofstream(saves.path / "Save.txt.unreadable") << "kept by an older build";
    const fs::path victim = saves.path / "elsewhere.txt";
    std::ofstream(victim) << "the user's own file";
    // This text is 15 bytes long, at offsets 0 to 14, so the first NUL appended to it in the last
    // case sits at byte 15, as the warning says.
    const std::string english = R"({"_language":1})";

    struct Case {
        const char* name;
        std::function<void()> put;
        const char* why;  // in the warning
        std::string kept;
    };
    // 4294967297 is 2^32 + 1 and would turn into level 1 if it were cut to 32 bits. The oversized
    // save is valid JSON padded with spaces to one byte over the limit, so only its size can be
    // the reason for refusing it. For the link, ReadFile on the kept name yields the text of the
    // file it pointed to.
    const std::vector<Case> cases = {
        {"not JSON", [&] { std::ofstream(save) << "{\"_completedLevels\":[1,"; }, "parse error",
         "{\"_completedLevels\":[1,"},
        {"an id past 32 bits", [&] { std::ofstream(save) << R"({"_completedLevels":[4294967297]})"; },
         "4294967297, which is not a level uid", R"({"_completedLevels":[4294967297]})"},
        {"over 1 MiB, refused unread",
         [&] { std::ofstream(save) << english << std::string(PlayerSave::MaxFileBytes + 1 - english.size(), ' '); },
         "is larger than 1048576 bytes", english + std::string(PlayerSave::MaxFileBytes + 1 - english.size(), ' ')},
        {"a link to another file", [&] { fs::create_symlink(victim, save); }, "is a link", "the user's own file"},
        {"bytes after the JSON value", [&] { std::ofstream(save) << english << std::string(3, '\0'); },
         "a NUL byte at byte 15", english + std::string(3, '\0')},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        c.put();
        // Set up before the game starts, since the warning comes while the save is being read.
        Platform::LogCapture log;
        Game g(TwoWorlds(), saves.path);
        g.Start();
        g.app->Step();
        // symlink_status looks at the name itself, so even a dangling link would count as still
        // there. The name must be free for the next case too: create_symlink throws when its path
        // exists.
        EXPECT_FALSE(fs::exists(fs::symlink_status(save)));
        EXPECT_EQ(g.Manager().PlayerSave().UnlockedLevels(), (std::vector<int>{1})) << "a new save is used";
        const fs::path aside = saves.path / ("Save.txt.unreadable-" + std::to_string(i + 1));
        EXPECT_EQ(ReadFile(aside), c.kept);
        // back() on an empty list is undefined, so the test stops here if nothing was logged.
        ASSERT_FALSE(log.Warnings().empty());
        EXPECT_NE(log.Warnings().back().find(c.why), std::string::npos) << log.Warnings().back();
        EXPECT_NE(log.Warnings().back().find("kept as " + aside.string()), std::string::npos) << log.Warnings().back();
    }
    EXPECT_EQ(ReadFile(saves.path / "Save.txt.unreadable"), "kept by an older build");
    // The first file set aside still has its own text after four more were added.
    EXPECT_EQ(ReadFile(saves.path / "Save.txt.unreadable-1"), "{\"_completedLevels\":[1,");
    EXPECT_EQ(ReadFile(victim), "the user's own file");

    // Exactly 1 MiB is still a save; the next write makes it a plain file again.
    std::ofstream(save) << english << std::string(PlayerSave::MaxFileBytes - english.size(), ' ');
    Game g(TwoWorlds(), saves.path);
    g.Start();
    g.app->Step();
    EXPECT_EQ(g.Manager().Language(), Language::English);
    g.Manager().UnlockAllLevel();
    // A link would fail this check, because symlink_status does not follow it to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save)));
    EXPECT_EQ(ReadFile(victim), "the user's own file");
}

// Loading reduces the five entries to one. Winning uid 2 then makes two different levels, short of
// the three required; counting entries would give six and open world 1.
TEST(SaveFile, ALevelRepeatedInTheSaveCountsOnceTowardsTheNextWorld) {
    SaveFolder saves;
    // The next world needs three won levels; the save repeats one.
    const std::vector<Testing::WorldSpec> worlds = {{true, false, 3, 1, {{1, true}, {2}, {3}}},
                                                    {false, false, 1, 1, {{21, true}}}};
    std::ofstream(saves.path / "Save.txt") << R"({"_completedLevels":[1,1,1,1,1],"_unlockedLevels":[1,2]})";
    Game g(worlds, saves.path);
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    EXPECT_EQ(g.Manager().PlayerSave().CompletedLevels(), (std::vector<int>{1}));
    // OnCurLevelComplete acts on the level now loaded, so the level has to be loaded and settled
    // first.
    g.Manager().LoadLevel(0, 1);
    ASSERT_TRUE(g.SettleLoading());
    g.Manager().OnCurLevelComplete();
    EXPECT_FALSE(g.Manager().IsWorldUnlock(1));
    EXPECT_EQ(g.Manager().PlayerSave().CompletedLevels(), (std::vector<int>{1, 2}));
}

// The river world as it ships now, after a save was written: its sixth level is new (216), the
// old sixth moved to seventh keeping its uid (206), the old seventh (207) is gone, and the ninth
// was replaced (209 gone, 217 new). Ten won levels open the next world.
std::vector<Testing::WorldSpec> RiverWorldAfterTwoLevelsWereReplaced() {
    std::vector<Testing::LevelSpec> levels;
    // The position in this list is the level index the cases use: 216 is index 5, 206 is 6, 208 is
    // 7, 217 is 8 and 215 is 14. Only 201 is open by default.
    for (int uid : {201, 202, 203, 204, 205, 216, 206, 208, 217, 210, 211, 212, 213, 214, 215})
        levels.push_back({uid, uid == 201});
    return {{true, false, 10, 1, levels}, {false, false, 1, 1, {{31, true}}}};
}

// Writes the list as the save file does, with commas and no spaces, so it serves both to make a
// save and to compare the written bytes.
std::string List(const std::vector<int>& values) {
    std::string text;
    for (int v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
    return "[" + text + "]";
}

// What the level list shows of each level: C completed, P playable, L locked.
std::string Faces(const GameManager& game, int world) {
    std::string faces;
    const auto& levels = game.WorldSettings().Settings().at(static_cast<std::size_t>(world)).Levels();
    // Completion is asked first: a won level is normally unlocked as well and would otherwise show
    // as P.
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        faces += game.IsLevelComplete(world, i) ? 'C' : game.IsLevelUnlock(world, i) ? 'P' : 'L';
    return faces;
}

TEST(SaveFile, WinsOfLevelsSinceReplacedCountForNothingOpenTheNewLevelsAndStayInTheFile) {
    struct Case {
        const char* name;
        // The level lists hold uids and the world lists hold world indexes.
        std::vector<int> completed, unlocked, completedWorlds, unlockedWorlds;  // the save before
        std::string faces;                                                      // the list on opening
        std::vector<int> wins;             // level indexes of the river world, in order
        std::vector<bool> nextWorldOpen;   // after each win
        std::vector<bool> worldCompleted;  // reported by each win
        std::string facesAfter;
    };
    // In the first case 207 and 209 no longer count, which leaves seven wins, and the third
    // further win makes ten. Index 5 is playable because 205 before it is won, index 8 because 208
    // is won, and index 9 because the save had it open. In the second case 12 of 15 count at the
    // start, so the next world is open throughout and only the third win makes 15. In the third
    // the world is already in the completed list, so no win reports it again.
    const std::vector<Case> cases = {
        {"the first nine won, two of them removed since: seven count, the next world needs three more, "
         "the new sixth and ninth are playable",
         {201, 202, 203, 204, 205, 206, 207, 208, 209},
         {201, 202, 203, 204, 205, 206, 207, 208, 209, 210},
         {},
         {0},
         "CCCCCPCCPPLLLLL",
         {9, 10, 11},
         {false, false, true},
         {false, false, false},
         "CCCCCPCCPCCCPLL"},
        {"all but the last won: the last does not complete the world, the two new levels do",
         {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214},
         {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 31},
         {},
         {0, 1},
         "CCCCCPCCPCCCCCP",
         {14, 5, 8},
         {true, true, true},
         {false, false, true},
         "CCCCCCCCCCCCCCC"},
        {"the whole world won before: the two new levels are playable and report no second completion",
         {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215},
         {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 31},
         {0},
         {0, 1},
         "CCCCCPCCPCCCCCC",
         {5, 8},
         {true, true},
         {false, false},
         "CCCCCCCCCCCCCCC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFolder saves;
        const std::string rest = ",\"_completedWorlds\":" + List(c.completedWorlds) +
                                 ",\"_unlockedWorlds\":" + List(c.unlockedWorlds) + ",\"_language\":1}";
        std::ofstream(saves.path / "Save.txt")
            << "{\"_completedLevels\":" + List(c.completed) + ",\"_unlockedLevels\":" + List(c.unlocked) + rest;
        Game g(RiverWorldAfterTwoLevelsWereReplaced(), saves.path);
        g.Start();
        ASSERT_TRUE(g.SettleLoading());
        EXPECT_EQ(Faces(g.Manager(), 0), c.faces);

        // The completed list the file should end up with: the old entries untouched, removed uids
        // included, then each new win at the end.
        std::vector<int> completed = c.completed;
        for (std::size_t i = 0; i < c.wins.size(); ++i) {
            SCOPED_TRACE("win of level index " + std::to_string(c.wins[i]));
            g.Manager().LoadLevel(0, c.wins[i]);
            ASSERT_TRUE(g.SettleLoading());
            g.Manager().OnCurLevelComplete();
            // The cases name wins by index, but the file stores uids, so the index is looked up in
            // the current catalogue.
            completed.push_back(
                g.catalogue->worldSettings.Settings()[0].Levels().at(static_cast<std::size_t>(c.wins[i])).Uid());
            EXPECT_EQ(g.Manager().IsWorldUnlock(1), c.nextWorldOpen[i]);
            // This flag is how a win that completes the world shows itself in the manager.
            EXPECT_EQ(g.Manager().ShowWorldVideoOnNextLoad(), c.worldCompleted[i]);
        }
        EXPECT_EQ(Faces(g.Manager(), 0), c.facesAfter);

        // The removed levels stay in the file where they were, in case they come back; what opened
        // follows what the save held.
        const std::string written = g.SaveText();
        const std::string unlocked = List(c.unlocked);
        // The completed list must match to its closing bracket. For the unlocked list the bracket
        // is cut off and a comma put in its place, so the saved entries must come first, in their
        // old order, with at least one newly opened level after them. Every case opens 216, so
        // there is always one to follow.
        const std::string head = "{\"_completedLevels\":" + List(completed) +
                                 ",\"_unlockedLevels\":" + unlocked.substr(0, unlocked.size() - 1) + ",";
        EXPECT_EQ(written.substr(0, head.size()), head) << written;
    }
}

// The two names have suffixes of different forms, a short decimal number and sixteen hex digits,
// and both must be recognised as temporary. A save set aside as unreadable is not a temporary file
// and has to survive the same clean-up.
TEST(SaveFile, StartUpRemovesTheTemporaryFilesOfInterruptedWrites) {
    SaveFolder saves;
    for (const char* name : {"Save.txt.tmp-4242", "Save.txt.tmp-9f3c0a7b12e4d655"}) {
        std::ofstream(saves.path / name) << R"({"_completedLevels":[1,)";
    }
    std::ofstream(saves.path / "Save.txt.unreadable-1") << "kept";
    Game g(TwoWorlds(), saves.path);
    g.Start();
    g.app->Step();
    EXPECT_EQ(Temporaries(saves.path), std::vector<std::string>{});
    EXPECT_EQ(ReadFile(saves.path / "Save.txt.unreadable-1"), "kept");
}

TEST(SaveFile, ASecondCopyRunningAtOnceReadsTheSaveButNeverWritesIt) {
    SaveFolder saves;
    const std::string save = R"({"_completedLevels":[1],"_unlockedLevels":[1,2],"_language":1})";
    std::ofstream(saves.path / "Save.txt") << save;
    // A start that holds the lock would remove this name as a leftover. Here it belongs to a
    // running writer, so the second copy has to leave it alone.
    std::ofstream(saves.path / "Save.txt.tmp-77") << "the first copy's write in progress";
    // The first copy holds the folder's lock as long as it runs.
    Platform::OsFileSystem files;
    Platform::Storage first(files, "", saves.path.string());
    bool heldByAnother = false;
    // The lock lasts as long as the returned object, so it is kept in a variable until the reset
    // further down.
    auto lock = first.LockFolder(saves.path.string(), heldByAnother);
    ASSERT_NE(lock, nullptr);

    {
        // The inner scope ends the second copy before the lock is released, so what follows is a
        // fresh start and not the same game carrying on.
        Platform::LogCapture log;
        Game g(TwoWorlds(), saves.path);
        g.Start();
        ASSERT_TRUE(g.SettleLoading());
        EXPECT_EQ(g.Manager().Language(), Language::English);
        EXPECT_TRUE(g.Manager().IsLevelComplete(0, 0));
        g.Manager().UnlockAllLevel();
        g.Manager().ToggleLanguage("Chinese");
        EXPECT_TRUE(g.Manager().IsWorldUnlock(1)) << "progress is kept for the run";
        EXPECT_EQ(ReadFile(saves.path / "Save.txt"), save);
        EXPECT_EQ(ReadFile(saves.path / "Save.txt.tmp-77"), "the first copy's write in progress");
        // One warning comes from the start and is checked below. The other two match the two
        // changes made above, each of which would have written the save.
        ASSERT_EQ(log.Warnings().size(), 3u);
        EXPECT_EQ(log.Warnings()[0], "save: another copy of the game is running with " + saves.path.string() +
                                         "; this copy will not write the save");
    }

    // Once the first copy has quit, the next start owns the save again.
    lock.reset();
    // This start takes the free lock, so it may clean up too: the first copy's temporary file is
    // now a leftover and must be gone at the end.
    Game g(TwoWorlds(), saves.path);
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    g.Manager().ToggleLanguage("Chinese");
    // Uid 21 and world 1 are absent, so the progress unlocked in the second copy's run did not
    // reach the file. The fields the old save lacked are now written out.
    EXPECT_EQ(
        ReadFile(saves.path / "Save.txt"),
        R"({"_completedLevels":[1],"_unlockedLevels":[1,2],"_completedWorlds":[],"_unlockedWorlds":[0],"_language":0})");
    EXPECT_EQ(Temporaries(saves.path), std::vector<std::string>{});
}

// The lock fails closed: whatever keeps this copy from taking it (another copy, a link or a
// folder in its place), this copy writes neither the save nor the settings, and says so on
// screen at start and at each write it leaves out.
TEST(SaveFile, ALockThatCannotBeTakenForAnyReasonLeavesBothFilesAsTheyAreAndSaysSo) {
    const std::string save = R"({"_completedLevels":[1],"_unlockedLevels":[1,2],"_language":1})";
    const std::string settings = R"({"musicVolume":0.5,"soundVolume":1,"muteAll":false,"reducedMotion":false})";
    struct Case {
        const char* name;
        // Prepares the folder and returns the other copy's lock, or null when an object in the
        // lock's place is the obstacle. Which of the two it was later decides the warning to
        // expect.
        std::function<std::unique_ptr<Platform::FileLock>(const fs::path& folder)> put;
        const char* notice;
    };
    Platform::OsFileSystem files;
    const std::vector<Case> cases = {
        {"held by another copy",
         [&](const fs::path& folder) {
             Platform::Storage other(files, "", folder.string());
             bool heldByAnother = false;
             // The lock is returned out of the lambda and stays held after the Storage that took
             // it is gone.
             return other.LockFolder(folder.string(), heldByAnother);
         },
         "save_in_use"},
        {"a link in its place",
         [](const fs::path& folder) {
             std::ofstream(folder / "elsewhere") << "the user's own file";
             // The target is a real file with known text, so the check near the end of the loop
             // can tell if anything was written through the link.
             fs::create_symlink(folder / "elsewhere", folder / "runegrove.lock");
             return std::unique_ptr<Platform::FileLock>();
         },
         "save_not_locked"},
        {"a dangling link in its place",
         [](const fs::path& folder) {
             // Opening this path for creation would follow the link and make the missing target,
             // so a link has to be refused even when it leads nowhere.
             fs::create_symlink(folder / "nowhere", folder / "runegrove.lock");
             return std::unique_ptr<Platform::FileLock>();
         },
         "save_not_locked"},
        {"a folder in its place",
         [](const fs::path& folder) {
             fs::create_directory(folder / "runegrove.lock");
             return std::unique_ptr<Platform::FileLock>();
         },
         "save_not_locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFolder saves;
        std::ofstream(saves.path / "Save.txt") << save;
        std::ofstream(saves.path / "Settings.txt") << settings;
        // Kept in a variable for the whole case; a discarded result would release the other copy's
        // lock before the game starts.
        const auto otherCopy = c.put(saves.path);
        Platform::LogCapture log;
        Game g(TwoWorlds(), saves.path);
        g.Start();
        ASSERT_TRUE(g.SettleLoading());
        EXPECT_FALSE(g.Manager().HoldsSaveLock());
        EXPECT_EQ(g.Notice(), c.notice) << "said on the first screen";
        EXPECT_TRUE(g.Manager().IsLevelComplete(0, 0)) << "the save is read";
        // The notice has to vanish before the next action. Otherwise the old one, which has the
        // same text, would satisfy the next check. The wait gives up after 600 steps.
        ASSERT_TRUE(g.app->StepUntil([&] { return g.Notice().empty(); }, 600));
        g.Manager().UnlockAllLevel();
        EXPECT_EQ(g.Notice(), c.notice) << "said again when progress is not written";
        ASSERT_TRUE(g.app->StepUntil([&] { return g.Notice().empty(); }, 600));
        // Settings are changed on a copy and handed back whole, and it is handing them back that
        // attempts the write.
        PlayerSettings muted = g.Manager().GetPlayerSettings();
        muted.SetMuteAll(true);
        g.Manager().SetPlayerSettings(muted);
        EXPECT_EQ(g.Notice(), c.notice) << "and when the settings are not written";
        g.Manager().ToggleLanguage("Chinese");
        EXPECT_TRUE(g.Manager().IsWorldUnlock(1)) << "progress is kept for the run";
        // Byte for byte the starting text, after an unlock and a language change that both took
        // effect in memory.
        EXPECT_EQ(ReadFile(saves.path / "Save.txt"), save);
        EXPECT_EQ(ReadFile(saves.path / "Settings.txt"), settings);
        // Only the case with a link to a real file creates this one.
        if (fs::exists(saves.path / "elsewhere")) {
            EXPECT_EQ(ReadFile(saves.path / "elsewhere"), "the user's own file");
        }
        const std::string why = otherCopy ? "save: another copy" : "save: the save folder's lock cannot be taken";
        const auto warnings = log.Warnings();
        // The game may log other warnings as well, so the expected one is looked for anywhere in
        // the list and only by its beginning.
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
            return w.starts_with(why);
        })) << why;
    }
    // With the lock taken, nothing is said.
    SaveFolder saves;
    Game g(TwoWorlds(), saves.path);
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    EXPECT_TRUE(g.Manager().HoldsSaveLock());
    EXPECT_EQ(g.Notice(), "");
    g.Manager().UnlockAllLevel();
    EXPECT_EQ(g.Notice(), "");
    EXPECT_TRUE(g.SaveExists());
}

// A write that fails (a full disk, a failed rename) keeps the file whole and tells the player.
TEST(SaveFile, ASaveOrSettingsWriteThatFailsSaysSoOnScreen) {
    struct Case {
        const char* name;
        // The write breaks off once this many bytes have gone out, so SIZE_MAX in practice means a
        // disk that does not fill up.
        std::size_t bytesBeforeDiskFull;
        bool failRename;
    };
    // With 3 bytes the new text is cut short before it is complete. With SIZE_MAX the text goes
    // out in full and the failure comes only when it should take the save's name.
    for (const Case& c : std::vector<Case>{{"full disk", 3, false}, {"failed rename", SIZE_MAX, true}}) {
        SCOPED_TRACE(c.name);
        SaveFolder saves;
        std::ofstream(saves.path / "Save.txt") << R"({"_language":1})";
        Fennick::Testing::FailingFileSystem files;
        Game g(TwoWorlds(), saves.path);
        // Set before Start so that the game works through this file system from the beginning. The
        // object is declared before the game and so outlives it.
        g.files = &files;
        g.Start();
        ASSERT_TRUE(g.SettleLoading());
        EXPECT_EQ(g.Notice(), "");
        // The faults are switched on only after a clean start, so the notices below come from the
        // two writes and not from loading.
        files.bytesBeforeDiskFull = c.bytesBeforeDiskFull;
        files.failRename = c.failRename;
        g.Manager().UnlockAllLevel();
        EXPECT_EQ(g.Notice(), "save_not_written");
        EXPECT_EQ(ReadFile(saves.path / "Save.txt"), R"({"_language":1})");
        PlayerSettings muted = g.Manager().GetPlayerSettings();
        muted.SetMuteAll(true);
        g.Manager().SetPlayerSettings(muted);
        // The second failure shows at once, without waiting for the save's notice to clear,
        // because its text is different.
        EXPECT_EQ(g.Notice(), "settings_not_written");
        // There was no settings file before, so a failed write must not leave a partial one under
        // the real name.
        EXPECT_FALSE(fs::exists(saves.path / "Settings.txt"));
    }
}

// A forked copy of a started game writes the save over and over, switching the language, and is
// killed at a random moment; every time the save must be one of the two texts, whole, and the
// next start must leave no temporary file behind.
TEST(SaveFile, AWriterKilledAtRandomMomentsLeavesTheOldSaveOrTheNewOneWhole) {
    SaveFolder saves;
    const fs::path save = saves.path / "Save.txt";
    // The two texts differ only in the last digit, the language, and have the same length. A
    // mixture or a shortened file would match neither.
    const std::string chinese =
        R"({"_completedLevels":[],"_unlockedLevels":[1],"_completedWorlds":[],"_unlockedWorlds":[0],"_language":0})";
    const std::string english =
        R"({"_completedLevels":[],"_unlockedLevels":[1],"_completedWorlds":[],"_unlockedWorlds":[0],"_language":1})";
    std::ofstream(save) << chinese;

    const unsigned seed = std::random_device{}();
    // Printed with any failure so that the same delays can be drawn again; the moment at which a
    // kill lands still depends on the machine.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Zero to four milliseconds, so a kill may land before the first write, between two writes or
    // inside one.
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    constexpr int Kills = 120;
    int midWrite = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // Declared outside the block because the process is killed and waited for after the
        // parent's game has been destroyed.
        pid_t writer = 0;
        {
            Game g(TwoWorlds(), saves.path);
            g.Start();
            ASSERT_TRUE(g.SettleLoading());
            // The last kill's save, read back by this start.
            const Language read = g.Manager().Language();
            EXPECT_TRUE(read == Language::Chinese || read == Language::English);
            // Whatever the previous kill left behind must be gone once this start has settled, and
            // before the new writer begins.
            EXPECT_EQ(Temporaries(saves.path), std::vector<std::string>{}) << "left after the start";
            writer = ::fork();
            ASSERT_GE(writer, 0);
            if (writer == 0) {
                // The child must not leave this loop: it would run the game's destructor and carry
                // on with the parent's test. Only the kill ends it.
                for (;;) {
                    g.Manager().ToggleLanguage("English");
                    g.Manager().ToggleLanguage("Chinese");
                }
            }
        }  // the writer alone holds the save folder now
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        // SIGKILL cannot be caught, so the writer gets no chance to finish or tidy up.
        ASSERT_EQ(::kill(writer, SIGKILL), 0);
        int status = 0;
        // Waiting for the child makes sure it is gone before the save is read and before the next
        // start asks for the lock.
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        // Shows that a signal ended the writer, rather than an exit of its own that would make the
        // round meaningless.
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string text = ReadFile(save);
        ASSERT_TRUE(text == chinese || text == english) << "torn save: " << text;
        // A leftover temporary file means the kill fell inside a write. The number depends on
        // timing, so it is reported and not checked.
        if (!Temporaries(saves.path).empty()) ++midWrite;
    }
    // The loop checks each kill's leftovers at the next start; this last start does so for the
    // final kill.
    Game g(TwoWorlds(), saves.path);
    g.Start();
    g.app->Step();
    EXPECT_EQ(Temporaries(saves.path), std::vector<std::string>{});
    // No start in the loop found a save it could not read, since the first such save would have
    // been given this name.
    EXPECT_FALSE(fs::exists(saves.path / "Save.txt.unreadable-1"));
    std::cout << "kills: " << Kills << ", of them during a write: " << midWrite << "\n";
    // Recorded properties go into the test report, next to the line printed above.
    RecordProperty("kills", Kills);
    RecordProperty("killsDuringAWrite", midWrite);
}

}  // namespace
}  // namespace Fennick::Framework
