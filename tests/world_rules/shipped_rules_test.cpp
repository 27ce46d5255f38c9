// The shipped world files build the river and explosion rules with settings that fit their worlds,
// and a wrong field of either rule is refused by its path.
#include <gtest/gtest.h>

#include <filesystem>

#include "game_data/catalogue.h"
#include "game_data/content_path.h"
#include "platform/headless/headless_app.h"
#include "world_rules/world_rules.h"
#include "world_rules/world_three_system.h"
#include "world_rules/world_two_system.h"

namespace Fennick::Level {
namespace {

using Obj::LevelObjType;

// The first test loads the real catalogue and cross-checks the second and third worlds' rule
// settings against the same world's tiles, objects and files on disk, so content edited on one
// side only is noticed. The second needs no shipped content: it feeds small world texts, each with
// one badly typed field, to the reader. Both fill a rule registry first, since reading a world's
// rule depends on it.
TEST(ShippedRules, TheRiverAndExplosionWorldsFitTheirTilesObjectsAndAssets) {
    Platform::HeadlessApp app(RUNEGROVE_CONTENT_DIR);
    Framework::WorldRuleRegistry rules;
    RegisterWorldRules(rules);
    Framework::Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(Framework::LoadCatalogue(app.GetStorage(), &rules, catalogue, error)) << error;
    const auto& worlds = catalogue.worldSettings.Settings();
    // Fatal, because the checks below index worlds 1 and 2 directly.
    ASSERT_EQ(worlds.size(), 3u);
    auto shipped = [](const std::string& path) {
        return std::filesystem::exists(std::filesystem::path(RUNEGROVE_CONTENT_DIR) / path);
    };

    const auto* river = dynamic_cast<const WorldTwoSystem*>(worlds[1].WorldSystem());
    ASSERT_NE(river, nullptr);
    EXPECT_GT(river->MaxFlowStep(), 0);
    EXPECT_GT(river->SingleStepMovingDuration(), 0.0f);
    // Each direction's ids name that direction's river tiles of the world, and only those.
    const std::pair<const std::vector<int>*, std::string> directions[] = {
        {&river->LeftAnimatedTilesId(), "river_left.tile"},
        {&river->RightAnimatedTilesId(), "river_right.tile"},
        {&river->UpAnimatedTilesId(), "river_up.tile"},
        {&river->DownAnimatedTilesId(), "river_down.tile"},
    };
    const auto& tiles = worlds[1].Tiles();
    for (const auto& [ids, name] : directions) {
        // The expected ids are the positions of the matching tiles in ascending order. If tiles 4
        // and 7 match, the rule must list exactly 4, 7; the order 7, 4, a repeated id or a missing
        // one fails.
        std::vector<int> expected;
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (AssetName(tiles[i]) == name) expected.push_back(static_cast<int>(i));
        // Without this, a direction with no tiles and no ids would pass as two equal empty lists.
        EXPECT_FALSE(expected.empty()) << name;
        EXPECT_EQ(*ids, expected) << name;
    }

    const auto* explosions = dynamic_cast<const WorldThreeSystem*>(worlds[2].WorldSystem());
    ASSERT_NE(explosions, nullptr);
    const auto& objs = worlds[2].LevelObjs();
    const int id = explosions->BlockExplodeGeneratePlantId();
    // Fatal, because the id indexes the object list next. The lower bound is tested first, so a
    // negative id is rejected before the cast to an unsigned type.
    ASSERT_TRUE(id >= 2 && static_cast<std::size_t>(id) < objs.size()) << "not a start or end point";
    EXPECT_EQ(objs[static_cast<std::size_t>(id)].Type, LevelObjType::Plant);
    // Equality is allowed: the generated plant may appear at its last stage.
    EXPECT_LE(explosions->BlockExplodeGeneratePlantStage(), objs[static_cast<std::size_t>(id)].MaxStage());
    // Some plant can reach the explode stage, and nothing but plants and blocks can: whatever stands
    // at that stage when a level starts or after an undo is given the exploded look.
    bool reachable = false;
    // With an explode stage of 2, a plant whose MaxStage is 2 sets reachable, a block passes
    // whatever its MaxStage, and a stair whose MaxStage is 2 fails. One such plant is enough, so
    // the result is gathered over the whole list and checked after the loop.
    for (const auto& o : objs) {
        const bool explodes = o.Type == LevelObjType::Plant || o.Type == LevelObjType::Block;
        reachable |= o.Type == LevelObjType::Plant && o.MaxStage() >= explosions->ExplodeStage();
        if (!explodes) {
            EXPECT_LT(o.MaxStage(), explosions->ExplodeStage()) << "object type " << static_cast<int>(o.Type);
        }
    }
    EXPECT_TRUE(reachable);
    for (const std::string& file :
         {explosions->ExplosionAnimatorController(), explosions->ExplodeSound(), explosions->ExplodedSprite()})
        EXPECT_TRUE(shipped(file)) << file;

    // Both rules carry their own stair settings, so each set of four files is looked up
    // separately.
    for (const StairSetting* stairs : {&river->Stairs(), &explosions->Stairs()})
        for (const std::string& file :
             {stairs->StairAnimatorController(), stairs->StairSound(), stairs->OpenSprite(), stairs->CloseSprite()})
            EXPECT_TRUE(shipped(file)) << file;
}

TEST(ShippedRules, AWrongFieldIsRefusedByItsPath) {
    Framework::WorldRuleRegistry rules;
    RegisterWorldRules(rules);
    // Each pair is a rule entry and the path its error must name. In the first, 4 is a valid id
    // and "x" is not, so the path ends in index 1.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"$type": "WorldTwoSystem", "_rightAnimatedTilesId": [4, "x"]})",
         "In Level._worldSystem._rightAnimatedTilesId[1]"},
        {R"({"$type": "WorldTwoSystem", "_maxFlowStep": 1.5})", "In Level._worldSystem._maxFlowStep"},
        {R"({"$type": "WorldTwoSystem", "_singleStepMovingDuration": "half"})",
         "In Level._worldSystem._singleStepMovingDuration"},
        {R"({"$type": "WorldTwoSystem", "_stairSetting": {"_stairSound": 3}})",
         "In Level._worldSystem._stairSetting._stairSound"},
        {R"({"$type": "WorldThreeSystem", "_explodeStage": "2"})", "In Level._worldSystem._explodeStage"},
        {R"({"$type": "WorldThreeSystem", "_explodedSprite": []})", "In Level._worldSystem._explodedSprite"},
        {R"({"$type": "WorldThreeSystem", "_stairSetting": 1})", "In Level._worldSystem._stairSetting"},
    };
    for (const auto& [rule, field] : cases) {
        SCOPED_TRACE(rule);
        Framework::WorldSetting world;
        std::string error;
        const std::string text =
            R"({"In Level": {"_levelObjs": [{"Type": 2}, {"Type": 3}], "_worldSystem": )" + rule + "}}";
        EXPECT_FALSE(Framework::CatalogueReader::ReadWorldSetting(text, "w.json", &rules, world, error));
        // Finding the text at position 0 makes this a prefix test, leaving the wording after the
        // path free. The closing colon and space pin the whole path: an error naming only
        // _rightAnimatedTilesId would not match the case that expects its element [1].
        EXPECT_EQ(error.rfind("w.json: " + field + ": ", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace Fennick::Level
