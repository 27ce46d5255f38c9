// Open-URL hands the address to the opener as one argument, never through a shell, and only
// opens web addresses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "platform/sdl/url_opener.h"

namespace Fennick::Platform {
namespace {

// Tests the address check by itself and then the launching of a real child process. The fixture
// puts a small script in a temporary directory at the front of PATH, and UrlOpener is told to run
// it by name. The script writes its arguments to a file, which Args reads back after WaitAll, so
// the tests see exactly what the child received.
TEST(UrlOpener, OnlyWebAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com/studio", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c&d=e", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},
        {"example.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsOpenableUrl(c.url), c.openable);
    }
}

class UrlOpenerSpawn : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory.
        _dir = std::filesystem::temp_directory_path() / ("rg-url-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
        // A stand-in opener on the PATH that writes down each argument it was given, one a line.
        const auto opener = _dir / "fake-opener";
        // The unnamed stream closes at the end of this statement. The script is then complete and
        // no longer open for writing, which Linux requires before it will execute a file.
        std::ofstream(opener)
            << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        // Copied into a string because setenv may invalidate the pointer getenv returned.
        _oldPath = path != nullptr ? path : "";
        ::setenv("PATH", (_dir.string() + ":" + _oldPath).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", _oldPath.c_str(), 1);
        std::filesystem::remove_all(_dir);
    }
    std::string Args() const {
        std::ifstream in(_dir / "args");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::filesystem::path _dir;
    std::string _oldPath;
};

TEST_F(UrlOpenerSpawn, TheAddressArrivesAsOneArgumentThatNoShellReads) {
    UrlOpener opener("fake-opener");
    // A shell would expand $(...) and the backticks, split at ; and &, and strip the quotes, so
    // the argument would differ or a file named pwned would appear.
    const std::string url = "https://example.com/?q=$(touch${IFS}pwned);x='1'&y=`id`";
    ASSERT_TRUE(opener.Open(url));
    // Without the wait, Args could read the file before the script has written it.
    opener.WaitAll();
    EXPECT_EQ(Args(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_EQ(opener.Running(), 0u);
}

TEST_F(UrlOpenerSpawn, ARefusedAddressStartsNothingAndSaysWhy) {
    LogCapture log;
    UrlOpener opener("fake-opener");
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    // Gives a child started by mistake time to write its file, so that the absence checked next
    // means something.
    opener.WaitAll();
    EXPECT_FALSE(std::filesystem::exists(_dir / "args"));
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{
                  "app: refusing to open 'file:///etc/passwd': only http and https addresses are opened"});
}

TEST_F(UrlOpenerSpawn, AMissingOpenerIsReportedNotFatal) {
    LogCapture log;
    UrlOpener opener("no-such-opener-anywhere");
    EXPECT_FALSE(opener.Open("https://example.com"));
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("cannot start no-such-opener-anywhere"), std::string::npos);
}

}  // namespace
}  // namespace Fennick::Platform
