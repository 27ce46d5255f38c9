// The level generator as the daily puzzle and the level tool call it: it places traps, and every
// one is a trap that some sequence of the level's cards leads the fox into, none there for show; the
// measure it judges traps by names the traps that shipped levels let the fox run into.
#include "generator/level_generator.h"

#include <gtest/gtest.h>

#include "game_data/catalogue.h"
#include "platform/file_system.h"
#include "tests/support/shipped_catalogue.h"
#include "tests/support/trap_search.h"

namespace Fennick::Generator {
namespace {

struct Shipped {
    Platform::OsFileSystem files;
    Framework::Catalogue catalogue;
    std::string error;

    Shipped() { Testing::LoadShippedCatalogue(catalogue, error); }
};

TEST(LevelGenerator, TheMeasureNamesTheTrapsTheFoxCanRunInto) {
    const Shipped shipped;
    ASSERT_TRUE(shipped.error.empty()) << shipped.error;
    const struct {
        std::size_t world;
        const char* path;
        std::vector<Int2> traps;
    } cases[] = {
        {0, "levels/world1/1-7.txt", {{4, 3}}},
        {2, "levels/world3/3-6.txt", {{1, 0}}},
        {2, "levels/world3/3-1.txt", {}},
    };
    for (const auto& c : cases) {
        Level::LevelSave save;
        Level::JsonProblem problem;
        const auto text = shipped.files.ReadAll(std::string(RUNEGROVE_CONTENT_DIR) + "/" + c.path);
        ASSERT_TRUE(text && Level::ReadLevelSave(*text, save, problem)) << c.path;
        const Difficulty d = MeasureDifficulty(save, shipped.catalogue.worldSettings.Settings().at(c.world));
        EXPECT_TRUE(d.complete) << c.path;
        EXPECT_EQ(d.trapsRunInto, c.traps) << c.path;
    }
}

TEST(LevelGenerator, EveryTrapItPlacesCanBeRunInto) {
    const Shipped shipped;
    ASSERT_TRUE(shipped.error.empty()) << shipped.error;
    const Framework::Catalogue& catalogue = shipped.catalogue;
    // Seeds on which a trap out of every card's reach was once placed, and seeds whose levels hold
    // a trap now, in each world.
    struct Case {
        std::size_t world;
        int cards;
        std::uint64_t seed;
        int count;
    };
    const Case cases[] = {{0, 2, 5, 2}, {1, 3, 2, 1}, {2, 2, 1, 2}, {0, 2, 3, 2}, {1, 3, 3, 1}, {2, 2, 3, 1}};
    std::vector<int> traps(catalogue.worldSettings.Settings().size(), 0);
    for (const Case& c : cases) {
        const Framework::WorldSetting& world = catalogue.worldSettings.Settings().at(c.world);
        GenerateOptions options;
        options.cards = c.cards;
        options.size = {5, 5};
        options.seed = c.seed;
        options.count = c.count;
        const std::vector<GeneratedLevel> levels = GenerateLevels(world, options);
        ASSERT_EQ(static_cast<int>(levels.size()), c.count) << "world " << c.world;
        for (std::size_t k = 0; k < levels.size(); ++k) {
            if (!Testing::HasTrap(levels[k].save, world)) continue;
            ++traps[c.world];
            EXPECT_FALSE(Testing::ShortestLoss(levels[k].save, world).empty())
                << "world " << c.world << " seed " << c.seed << " level " << k + 1
                << ": no sequence of cards leads the fox into the trap";
        }
    }
    // Traps are still placed, where the fox can meet them.
    for (std::size_t w = 0; w < traps.size(); ++w) EXPECT_GE(traps[w], 1) << "world " << w;
}

}  // namespace
}  // namespace Fennick::Generator
