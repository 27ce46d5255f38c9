// Small catalogues for the framework's tests, read through the real catalogue reader.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_data/catalogue.h"

namespace Fennick::Framework::Testing {

// Turns short brace lists into the JSON texts of a catalogue and passes them to CatalogueReader,
// so a test's worlds go through the same parsing as any other catalogue text. The structs are
// filled by position, so the order of their fields is part of every test that uses them.
struct LevelSpec {
    int uid;
    bool defaultUnlock = false;
    bool challenge = false;
};

// {true, false, 9, 1, {{1, true}, {2}}} is a world open by default and not completed, with nine
// wins needed for the next world, one level opened per win, and two levels of which only uid 1
// starts open.
struct WorldSpec {
    bool defaultUnlock = false;
    bool defaultComplete = false;
    int unlockNextWorldRequiredLevelCount = 0;
    int unlockLevelCount = 1;
    std::vector<LevelSpec> levels;
};

// Worlds get their index from their place in the list. A text the reader refuses fails the calling
// test, but building goes on: gtest's ASSERT macros return without a value and cannot be used in a
// function that returns one.
inline std::shared_ptr<Catalogue> MakeCatalogue(const std::vector<WorldSpec>& worlds) {
    auto catalogue = std::make_shared<Catalogue>();
    std::string error;
    const bool ok = CatalogueReader::ReadGameSetting(
        R"({"_menuSceneName":"Menu","_levelSceneName":"Level","_levelEditorSceneName":"LevelEditor","_levelObjectScaleDuration":0.2})",
        "game_setting.json", catalogue->gameSetting, error);
    EXPECT_TRUE(ok) << error;
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        const WorldSpec& spec = worlds[w];
        std::string levels;
        for (const LevelSpec& l : spec.levels) {
            if (!levels.empty()) levels += ",";
            // The level text path is made from the uid, so uid 11 gives levels/t/11.txt.
            levels += R"({"Level":{"_uid":)" + std::to_string(l.uid) + R"(,"_levelText":"levels/t/)" +
                      std::to_string(l.uid) + R"(.txt","_defaultUnlock":)" + (l.defaultUnlock ? "true" : "false") +
                      R"(,"_challenge":)" + (l.challenge ? "true" : "false") + "}}";
        }
        const std::string text = std::string(R"({"_defaultUnlock":)") + (spec.defaultUnlock ? "true" : "false") +
                                 R"(,"_defaultComplete":)" + (spec.defaultComplete ? "true" : "false") +
                                 R"(,"_unlockNextWorldRequiredLevelCount":)" +
                                 std::to_string(spec.unlockNextWorldRequiredLevelCount) + R"(,"_unlockLevelCount":)" +
                                 std::to_string(spec.unlockLevelCount) +
                                 R"(,"In Level":{"_levelObjs":[{"Type":2},{"Type":3}],"_levels":[)" + levels + "]}}";
        // A new object for each world, so nothing read for one carries over to the next.
        WorldSetting world;
        const bool read =
            CatalogueReader::ReadWorldSetting(text, "world" + std::to_string(w) + ".json", nullptr, world, error);
        EXPECT_TRUE(read) << error;
        CatalogueReader::AddWorld(catalogue->worldSettings, std::move(world));
    }
    return catalogue;
}

}  // namespace Fennick::Framework::Testing
