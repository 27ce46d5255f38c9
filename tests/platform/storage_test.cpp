// Storage: folders, whole-file read, and an atomic replace that never leaves half a file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/file_system.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "tests/support/failing_file_system.h"

namespace Fennick::Platform {
namespace {

using Testing::FailingFileSystem;

// These tests run Storage on real folders: each makes a TempDir, whose constructor creates a
// unique folder and whose destructor deletes it with its contents. Storage does its work through a
// file system object, either the operating system's or a wrapper that records calls and can be
// told to fail. Results are checked both through Storage and directly on disk, so a wrong answer
// from Storage would not hide a wrong file. TempDir is declared first in each test and so is
// destroyed last. The final test covers JSON output and the parser's depth limit.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer and not
        // a string literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "rg-storage-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

TEST(Storage, WritesCreateTheFolderAndReadBack) {
    TempDir dir;
    OsFileSystem fs;
    // The save folder does not exist yet; the first write has to create it.
    Storage storage(fs, dir.path.string(), (dir.path / "save").string());
    const std::string file = Storage::Join(storage.PersistentDataPath(), "Save.txt");
    EXPECT_FALSE(storage.Exists(file));
    EXPECT_FALSE(storage.ReadText(file).has_value());
    ASSERT_TRUE(storage.WriteTextAtomic(file, "{\"a\":1}"));
    EXPECT_EQ(storage.ReadText(file), "{\"a\":1}");
    ASSERT_TRUE(storage.WriteTextAtomic(file, "{}"));
    EXPECT_EQ(storage.ReadText(file), "{}");
    // An empty initializer as the second argument is the end iterator, so the distance is the
    // number of entries in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path / "save"), {}), 1);  // no temporaries left
}

TEST(Storage, AWriteThatFailsMidwayLeavesThePreviousFileIntact) {
    // The two passes stop the replace at different points: first while the temporary file is being
    // written, then at the rename, when the temporary is complete.
    for (bool failAtRename : {false, true}) {
        TempDir dir;
        FailingFileSystem fs;
        Storage storage(fs, dir.path.string(), dir.path.string());
        const std::string file = Storage::Join(dir.path.string(), "Save.txt");
        // The earlier save is written before any fault is switched on, otherwise there would be no
        // previous content to preserve.
        ASSERT_TRUE(storage.WriteTextAtomic(file, "previous save"));

        // Four bytes is less than the new text, so the write breaks off partway. SIZE_MAX lifts
        // the limit and lets the second pass reach the rename.
        fs.bytesBeforeDiskFull = failAtRename ? SIZE_MAX : 4;
        fs.failRename = failAtRename;
        LogCapture log;
        std::string error;
        EXPECT_FALSE(storage.WriteTextAtomic(file, "a much longer new save", &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(storage.ReadText(file), "previous save");
        // The failure reaches the caller through the error string and is also logged, once and not
        // once per step.
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1) << "temporary left behind";
    }
}

// Reads through the standard library instead of Storage, and so follows links. That lets a test
// see the bytes on disk even where Storage refuses to read.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Storage, ALinkWhereAWriteGoesIsNeverFollowed) {
    TempDir dir;
    const auto victim = dir.path / "victim.txt";
    std::ofstream(victim) << "the user's own file";
    const auto save = dir.path / "Save.txt";
    OsFileSystem fs;
    Storage storage(fs, dir.path.string(), dir.path.string());

    // A link at the name the temporary file used to have: the save's name and the process id.
    std::filesystem::create_symlink(victim, dir.path / ("Save.txt.tmp-" + std::to_string(::getpid())));
    ASSERT_TRUE(storage.WriteTextAtomic(save.string(), "new save"));
    EXPECT_EQ(ReadFile(victim), "the user's own file");
    // The rename put a regular file at the save's name, and the link planted beside it did not
    // divert the text.
    EXPECT_FALSE(std::filesystem::is_symlink(save));
    EXPECT_EQ(ReadFile(save), "new save");

    // A link in the file's own place is refused with a message, and read neither.
    std::filesystem::remove(save);
    std::filesystem::create_symlink(victim, save);
    LogCapture log;
    std::string error;
    EXPECT_FALSE(storage.WriteTextAtomic(save.string(), "new save", &error));
    EXPECT_EQ(ReadFile(victim), "the user's own file");
    EXPECT_TRUE(std::filesystem::is_symlink(save));
    EXPECT_FALSE(storage.ReadText(save.string()).has_value());
    // The two refusals are reported at different levels: the write as one error, the read as one
    // warning.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("a link or something other than a file"), std::string::npos) << log.Errors()[0];
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0], "storage: " + save.string() + " is a link; not read");

    // Nor a pipe (which would also stall a plain open) or a folder.
    const auto pipe = dir.path / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path / "folder");
    std::string why;
    // This overload returns the reason to its caller, which is how a refusal can be told from a
    // missing file.
    EXPECT_FALSE(storage.ReadText(pipe.string(), NoSizeLimit, why).has_value());
    EXPECT_EQ(why, "is not a regular file");
    EXPECT_FALSE(storage.ReadText((dir.path / "folder").string(), NoSizeLimit, why).has_value());
    EXPECT_EQ(why, "is not a regular file");
}

TEST(Storage, AReplaceWritesAFreshTemporaryBesideTheFileRenamesItAndSyncsTheFolder) {
    TempDir dir;
    FailingFileSystem fs;
    Storage storage(fs, dir.path.string(), dir.path.string());
    const std::string file = Storage::Join(dir.path.string(), "Save.txt");
    ASSERT_TRUE(storage.WriteTextAtomic(file, "one"));
    ASSERT_TRUE(storage.WriteTextAtomic(file, "two"));
    // Each replace makes three recorded calls, write, rename and sync, in that order. Two replaces
    // give six, and the loop below takes them three at a time.
    ASSERT_EQ(fs.calls.size(), 6u);
    std::vector<std::string> temps;
    for (std::size_t i = 0; i < 6; i += 3) {
        ASSERT_TRUE(fs.calls[i].starts_with("write " + file + ".tmp-")) << fs.calls[i];
        // Dropping the six characters of "write " leaves the temporary's full path, which the
        // rename must then use as its source.
        const std::string temp = fs.calls[i].substr(6);
        temps.push_back(temp);
        EXPECT_EQ(fs.calls[i + 1], "rename " + temp + " " + file);
        // On POSIX systems the rename is an entry in the folder, so the folder itself must be
        // synced for the replace to survive a power loss.
        EXPECT_EQ(fs.calls[i + 2], "sync " + dir.path.string());
        // Generated names must fit the pattern that marks temporaries, or leftovers could not be
        // told from the player's files.
        EXPECT_TRUE(Storage::IsTemporaryName(std::filesystem::path(temp).filename().string()));
        EXPECT_EQ(temp.find(std::to_string(::getpid())), std::string::npos) << "guessable: " << temp;
    }
    // Two writes of the same file use different names, so a leftover from one cannot block the
    // next.
    EXPECT_NE(temps[0], temps[1]);

    // The file system refuses to create what exists already, a link included.
    std::string error;
    // This goes straight to the wrapped file system, without the recording layer, to check that
    // WriteNew creates and does not overwrite.
    EXPECT_FALSE(fs.real.WriteNew(file, "x", error));
    EXPECT_EQ(ReadFile(file), "two");
}

TEST(Storage, ReadsRefuseAFileOverTheLimitBeforeReadingIt) {
    TempDir dir;
    OsFileSystem fs;
    Storage storage(fs, dir.path.string(), dir.path.string());
    const auto file = dir.path / "big.txt";
    // One byte over the first limit below. The limit is inclusive: 1025 bytes are refused at 1024
    // and accepted at 1025.
    std::ofstream(file) << std::string(1025, ' ');
    std::string error;
    EXPECT_FALSE(storage.ReadText(file.string(), 1024, error).has_value());
    EXPECT_EQ(error, "is larger than 1024 bytes");
    EXPECT_EQ(storage.ReadText(file.string(), 1025, error)->size(), 1025u);
    // No value with an empty error means the file is missing; no value with a text means it was
    // refused.
    EXPECT_FALSE(storage.ReadText((dir.path / "missing").string(), 1024, error).has_value());
    EXPECT_EQ(error, "") << "a missing file is no fault";
}

TEST(Storage, StaleTemporariesOfInterruptedWritesAreRemovedAndNothingElse) {
    TempDir dir;
    OsFileSystem fs;
    Storage storage(fs, dir.path.string(), dir.path.string());
    // A temporary is a file name, then .tmp-, then digits or hexadecimal characters. The list
    // below holds near misses that must survive: an empty suffix, a suffix that is a word, and
    // .tmp-12 with no file name in front.
    const std::vector<std::string> stale = {"Save.txt.tmp-12345", "Save.txt.tmp-0123456789abcdef", "a.txt.tmp-9"};
    const std::vector<std::string> kept = {"Save.txt",      "Save.txt.unreadable-1", "notes.tmp",
                                           "Save.txt.tmp-", "Save.txt.tmp-photo",    ".tmp-12",
                                           "runegrove.lock"};
    for (const auto& name : stale) std::ofstream(dir.path / name) << "half";
    for (const auto& name : kept) std::ofstream(dir.path / name) << "keep";
    LogCapture log;
    // The return value is the number of files removed.
    EXPECT_EQ(storage.RemoveStaleTemporaries(dir.path.string()), 3);
    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir.path / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir.path / name)) << name;
}

TEST(Storage, AFolderIsLockedByOneHolderAtATime) {
    TempDir dir;
    OsFileSystem fs;
    Storage storage(fs, dir.path.string(), dir.path.string());
    // The folder does not exist yet, and locking it must still succeed.
    const std::string folder = (dir.path / "saves").string();
    bool heldByAnother = false;
    auto first = storage.LockFolder(folder, heldByAnother);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(heldByAnother);
    // The lock is not re-entrant: a second request fails even from the same process and the same
    // Storage while the first holder lives.
    EXPECT_EQ(storage.LockFolder(folder, heldByAnother), nullptr);
    EXPECT_TRUE(heldByAnother);
    // Destroying the returned object is what releases the lock.
    first.reset();
    EXPECT_NE(storage.LockFolder(folder, heldByAnother), nullptr);
    // The flag is written on success too, so the true left by the refused attempt does not linger.
    EXPECT_FALSE(heldByAnother);
}

TEST(Storage, AFileKeptAsideNeverReplacesAnEarlierOne) {
    TempDir dir;
    OsFileSystem fs;
    Storage storage(fs, dir.path.string(), dir.path.string());
    const auto file = dir.path / "Save.txt";
    const std::string aside = (dir.path / "Save.txt.unreadable").string();
    // The same target name is asked for twice. The number added to it moves on from 1 to 2, so the
    // second file does not overwrite the first.
    for (const char* text : {"first", "second"}) {
        std::ofstream(file) << text;
        storage.KeepAside(file.string(), aside);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(ReadFile(aside + "-1"), "first");
    EXPECT_EQ(ReadFile(aside + "-2"), "second");
    // The loop's last pass moved the file away, so there is no source left and the result is an
    // empty name.
    EXPECT_EQ(storage.KeepAside(file.string(), aside), "") << "nothing to keep";
}

TEST(Storage, PersistentFolderFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // setenv may invalidate the pointer that getenv returned, so the text is copied before the
    // variable is changed. Afterwards the pointer serves only to tell whether the variable was set
    // at all.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Storage::DefaultPersistentDataPath(), "/tmp/xdg-test/runegrove");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);  // the convention allows absolute paths only
    EXPECT_NE(Storage::DefaultPersistentDataPath(), "relative/ignored/runegrove");
    // An unset variable is removed again, not set to empty, so that later tests in this process
    // see the environment as it was.
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST(Json, FloatsRoundTripAndHostileInputIsRefused) {
    Json j = Json::object();
    j["x"] = 0.1f;
    j["n"] = 3;
    // Keys keep the order of insertion, x before n. The float is written in its shortest form;
    // widened to double it would print as 0.10000000149011612.
    EXPECT_EQ(DumpCompact(j), "{\"x\":0.1,\"n\":3}");

    Json out;
    std::string error;
    EXPECT_FALSE(ParseJson("{\"a\":", out, error));
    EXPECT_FALSE(error.empty());
    // Too deep is refused where the nesting passes the limit, whatever follows; brackets inside
    // strings do not count.
    for (const std::string& tail : {std::string(10000, ']'), std::string("not JSON at all")}) {
        // Byte offsets count from 0, so byte 64 is the 65th bracket: 64 levels are accepted by
        // default. Both tails give the same error because parsing stops before reaching them.
        EXPECT_FALSE(ParseJson(std::string(10000, '[') + tail, out, error));
        EXPECT_EQ(error, "nested too deeply at byte 64");
    }
    // With a limit of 4, the brackets at bytes 0, 1, 2 and 11 fill it and the one at byte 12
    // exceeds it. Bytes 4 to 6 lie inside a string, and the escaped quote at byte 8 does not end
    // that string.
    EXPECT_FALSE(ParseJson("[[[\"[[[\\\"\",[[", out, error, 4));
    EXPECT_EQ(error, "nested too deeply at byte 12");
    // The same string, but the innermost array is exactly the fourth level, which is still
    // allowed.
    EXPECT_TRUE(ParseJson("[[[\"[[[\\\"\",[]]]]", out, error, 4)) << error;
    EXPECT_TRUE(ParseJson(" { \"a\" : [ 1 , 2 ] } ", out, error));
}

}  // namespace
}  // namespace Fennick::Platform
