// The real game program, started offscreen as CI starts it: it renders a second of frames (past
// any loading screen) and writes a screenshot of the display; a bad command line stops it with
// the reason.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace Fennick::App {
namespace {

// Runs the game program with the arguments, its save folder a fresh one of its own; returns its
// exit status (-1 if it did not exit).
int RunGame(const std::vector<std::string>& args) {
    const auto saves = std::filesystem::temp_directory_path() / ("rg-game-data-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", saves.c_str(), 1);
    std::vector<std::string> all = {RUNEGROVE_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    const bool exited = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status);
    std::filesystem::remove_all(saves);
    return exited ? WEXITSTATUS(status) : -1;
}

TEST(GameBinary, OffscreenItRendersFramesAndWritesANonBlankScreenshot) {
    const auto shot = std::filesystem::temp_directory_path() / ("rg-game-" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(
        RunGame({"--screenshot", shot.string(), "--frames", "60", "--content", std::string(RUNEGROVE_CONTENT_DIR)}), 0);
    ASSERT_TRUE(std::filesystem::exists(shot));

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 1080);
    // Not blank: many colours, and much of the display differs from its most common colour.
    std::map<std::uint32_t, int> counts;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) ++counts[row[x]];
    }
    int background = 0;
    for (const auto& [colour, n] : counts) background = std::max(background, n);
    EXPECT_GT(counts.size(), 200u);
    EXPECT_GT(s->w * s->h - background, s->w * s->h / 5);
    SDL_FreeSurface(s);
    std::filesystem::remove(shot);
}

TEST(GameBinary, ABadCommandLineStopsItWithStatusTwo) {
    EXPECT_EQ(RunGame({"--level", "one", "two"}), 2);
    EXPECT_EQ(RunGame({"--no-such-option"}), 2);
    EXPECT_EQ(RunGame({"--help"}), 0);
    EXPECT_EQ(RunGame({"--version"}), 0);
}

}  // namespace
}  // namespace Fennick::App
