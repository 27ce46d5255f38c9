// Storage: folders, whole-file read, and an atomic replace that never leaves half a file.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_system.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace Fennick::Platform {
namespace {

// The operating system failing part-way: the disk fills after a few bytes, or rename fails.
class FailingFileSystem : public FileSystem {
public:
    OsFileSystem real;
    std::size_t bytesBeforeDiskFull = SIZE_MAX;
    bool failRename = false;

    bool Exists(const std::string& p) const override { return real.Exists(p); }
    std::optional<std::string> ReadAll(const std::string& p) const override { return real.ReadAll(p); }
    bool WriteNew(const std::string& p, const std::string& bytes, std::string& error) override {
        if (bytes.size() > bytesBeforeDiskFull) {
            std::string ignored;
            real.WriteNew(p, bytes.substr(0, bytesBeforeDiskFull), ignored);
            error = "No space left on device";
            return false;
        }
        return real.WriteNew(p, bytes, error);
    }
    bool Rename(const std::string& from, const std::string& to, std::string& error) override {
        if (failRename) {
            error = "Input/output error";
            return false;
        }
        return real.Rename(from, to, error);
    }
    bool RemoveFile(const std::string& p) override { return real.RemoveFile(p); }
    bool CreateDirectories(const std::string& p, std::string& error) override {
        return real.CreateDirectories(p, error);
    }
};

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rg-storage-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

TEST(Storage, WritesCreateTheFolderAndReadBack) {
    TempDir dir;
    OsFileSystem fs;
    Storage storage(fs, dir.path.string(), (dir.path / "save").string());
    const std::string file = Storage::Join(storage.PersistentDataPath(), "Save.txt");
    EXPECT_FALSE(storage.Exists(file));
    EXPECT_FALSE(storage.ReadText(file).has_value());
    ASSERT_TRUE(storage.WriteTextAtomic(file, "{\"a\":1}"));
    EXPECT_EQ(storage.ReadText(file), "{\"a\":1}");
    ASSERT_TRUE(storage.WriteTextAtomic(file, "{}"));
    EXPECT_EQ(storage.ReadText(file), "{}");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path / "save"), {}), 1);  // no temporaries left
}

TEST(Storage, AWriteThatFailsMidwayLeavesThePreviousFileIntact) {
    for (bool failAtRename : {false, true}) {
        TempDir dir;
        FailingFileSystem fs;
        Storage storage(fs, dir.path.string(), dir.path.string());
        const std::string file = Storage::Join(dir.path.string(), "Save.txt");
        ASSERT_TRUE(storage.WriteTextAtomic(file, "previous save"));

        fs.bytesBeforeDiskFull = failAtRename ? SIZE_MAX : 4;
        fs.failRename = failAtRename;
        LogCapture log;
        std::string error;
        EXPECT_FALSE(storage.WriteTextAtomic(file, "a much longer new save", &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(storage.ReadText(file), "previous save");
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1) << "temporary left behind";
    }
}

TEST(Storage, PersistentFolderFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Storage::DefaultPersistentDataPath(), "/tmp/xdg-test/runegrove");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);  // the convention allows absolute paths only
    EXPECT_NE(Storage::DefaultPersistentDataPath(), "relative/ignored/runegrove");
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST(Json, FloatsRoundTripAndHostileInputIsRefused) {
    Json j = Json::object();
    j["x"] = 0.1f;
    j["n"] = 3;
    EXPECT_EQ(DumpCompact(j), "{\"x\":0.1,\"n\":3}");

    Json out;
    std::string error;
    EXPECT_FALSE(ParseJson("{\"a\":", out, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ParseJson(std::string(10000, '[') + std::string(10000, ']'), out, error));
    EXPECT_EQ(error, "nested too deeply");
    EXPECT_TRUE(ParseJson(" { \"a\" : [ 1 , 2 ] } ", out, error));
}

}  // namespace
}  // namespace Fennick::Platform
