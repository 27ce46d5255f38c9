// Every animation controller and tile loop of the game's content loads, and every picture it
// names exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/render/resources.h"

namespace Fennick::Platform {
namespace {

// Walks the content folder and loads each tile loop and controller by its path relative to the
// root. A file that does not load, a null frame, a state without length or a logged error fails
// the test. Where the folder has no art directory, the test is skipped.
TEST(ContentAnimation, EveryControllerAndTileLoopLoadsWithAllItsPictures) {
    const std::filesystem::path root = std::string(RUNEGROVE_CONTENT_DIR);
    if (!std::filesystem::is_directory(root / "art")) GTEST_SKIP() << "no content at " << root;
    HeadlessApp app(root.string());
    Resources& res = Resources::Of(app.GetEngine());
    LogCapture log;
    int controllers = 0, tiles = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // generic_string gives forward slashes on every platform, which the search for "/anim/"
        // below depends on.
        const std::string path = std::filesystem::relative(entry.path(), root).generic_string();
        if (path.ends_with(".tile.json")) {
            ++tiles;
            const Tile* tile = res.LoadTile(path);
            // ASSERT ends the test on null, since the next line follows the pointer.
            ASSERT_NE(tile, nullptr) << path;
            EXPECT_TRUE(tile->IsAnimated()) << path << ": a loop of one picture";
        } else if (path.find("/anim/") != std::string::npos && path.ends_with(".json")) {
            ++controllers;
            const AnimatorController* c = res.LoadController(path);
            ASSERT_NE(c, nullptr) << path;
            for (std::size_t s = 0; s < c->StateCount(); ++s) {
                const AnimatorState& state = c->State(s);
                EXPECT_GT(state.length, 0) << path << " " << state.name;
                for (const Sprite* frame : state.frames) EXPECT_NE(frame, nullptr) << path << " " << state.name;
            }
        }
    }
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    // Without these two checks, a walk that matched no file at all would pass.
    EXPECT_GT(controllers, 0);
    EXPECT_GT(tiles, 0);
}

}  // namespace
}  // namespace Fennick::Platform
