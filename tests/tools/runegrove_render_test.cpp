// runegrove-levels render: the picture is written whole or not at all, and the command keeps its
// scratch save folder to itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/storage.h"
#include "tests/support/file_size_limit.h"
#include "tools/runegrove_levels/commands.h"

namespace Fennick::Tools {
namespace {

namespace fs = std::filesystem;

// Both tests run the render command inside the test process and then judge it by what is left on
// disk. Render supplies the arguments and keeps the exit status and error text, while ReadFile and
// Names report a file's bytes and a folder's entries. Each test works in its own TemporaryFolder,
// so a folder listing can be compared with an exact list of names.
struct ToolRun {
    int status;
    std::string err;
};

ToolRun Render(const fs::path& out) {
    std::ostringstream o;
    std::ostringstream err;
    const std::string level = std::string(RUNEGROVE_CONTENT_DIR) + "/levels/world1/1-1.txt";
    const int status =
        RunLevelsTool({"--content", RUNEGROVE_CONTENT_DIR, "render", "--world", "0", level, out.string()}, o, err);
    return {status, err.str()};
}

// Binary mode keeps the picture's bytes as they are. A file that cannot be opened reads as an
// empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The iterator's order is unspecified, so comparing with a list is reliable only for zero or one
// entry, as here; longer lists would need sorting.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}

// The shared temporary folder as another user of the machine left it: the render folder's old
// fixed name is taken by a link into the designer's own files.
TEST(LevelsToolRender, WorksInAFolderOfItsOwnNotInOneAnotherUserCanPrepare) {
    const Platform::TemporaryFolder scratch("rg-render-test");
    const fs::path shared = fs::path(scratch.Path()) / "tmp";
    const fs::path victim = fs::path(scratch.Path()) / "designer";
    fs::create_directories(shared);
    fs::create_directories(victim);
    fs::create_directory_symlink(victim, shared / "runegrove-levels-render");
    const char* before = std::getenv("TMPDIR");
    // Copied before setenv, which may invalidate the pointer from getenv; afterwards the pointer
    // is only tested for null.
    const std::string previous = before != nullptr ? before : "";
    ::setenv("TMPDIR", shared.c_str(), 1);
    const ToolRun run = Render(fs::path(scratch.Path()) / "level.png");
    // Restored before the first assertion, since a failing ASSERT returns at once and would leave
    // the variable changed for later tests.
    if (before != nullptr) {
        ::setenv("TMPDIR", previous.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    ASSERT_EQ(run.status, ExitOk) << run.err;
    // A PNG starts with byte 0x89 followed by the letters PNG, hence three characters from index
    // 1.
    EXPECT_EQ(ReadFile(fs::path(scratch.Path()) / "level.png").substr(1, 3), "PNG");
    EXPECT_EQ(Names(victim), std::vector<std::string>{});
    EXPECT_EQ(Names(shared), std::vector<std::string>{"runegrove-levels-render"}) << "its own folder is gone";
}

TEST(LevelsToolRender, APictureThatCannotBeWrittenWholeFailsAndLeavesThePreviousOne) {
    const Platform::TemporaryFolder scratch("rg-render-test");
    const fs::path out = fs::path(scratch.Path()) / "level.png";
    // The unnamed stream is destroyed at the end of this statement, so the old text is on disk
    // before the command runs.
    std::ofstream(out) << "the previous picture";
    ToolRun run{};
    {
        // The inner scope ends the limit before the checks below run.
        const Testing::FileSizeLimit fullDisk(4096);
        run = Render(out);
    }
    EXPECT_NE(run.status, ExitOk);
    EXPECT_NE(run.err.find("cannot write " + out.string()), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(out), "the previous picture");
    EXPECT_EQ(Names(scratch.Path()), std::vector<std::string>{"level.png"}) << "no temporary file is left";
}

}  // namespace
}  // namespace Fennick::Tools
