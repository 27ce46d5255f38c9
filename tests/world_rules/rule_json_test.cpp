// A world file's "_worldSystem" entry builds the first world's rule with its stair settings
// through the rule registry, and a wrong field is refused by its path.
#include <gtest/gtest.h>

#include "game_data/catalogue.h"
#include "world_rules/world_one_system.h"
#include "world_rules/world_rules.h"

namespace Fennick::Level {
namespace {

// Each case wraps a rule entry in the smallest world text used here, reads it with a registry
// filled by RegisterWorldRules, and compares the error text and then the built rule. The registry
// must be filled before the read, because the reader is handed it to turn the "$type" name into a
// rule object. One table holds both accepted and refused entries, told apart by whether the
// expected error is empty.
std::string WorldWithRule(const std::string& rule) {
    return R"({"In Level": {"_levelObjs": [{"Type": 2}, {"Type": 3}], "_worldSystem": )" + rule + "}}";
}

TEST(WorldRules, TheRegistryBuildsTheStairRuleFromItsEntry) {
    Framework::WorldRuleRegistry rules;
    RegisterWorldRules(rules);
    EXPECT_EQ(rules.Names(), (std::vector<std::string>{"WorldOneSystem", "WorldThreeSystem", "WorldTwoSystem"}));

    struct Case {
        std::string rule;
        std::string error;  // empty: read
        std::string sound;
    };
    const std::vector<Case> cases = {
        {R"({"$type": "WorldOneSystem", "_stairSetting": {"_stairSound": "audio/sfx/stair.ogg"}})", "",
         "audio/sfx/stair.ogg"},
        {R"({"$type": "WorldOneSystem"})", "", ""},
        {R"({"$type": "WorldOneSystem", "_stairSetting": {"_stairSound": 3}})",
         "w.json: In Level._worldSystem._stairSetting._stairSound: expected a string, found an integer", ""},
        {R"({"$type": "WorldOneSystem", "_stairSetting": []})",
         "w.json: In Level._worldSystem._stairSetting: expected an object, found an array", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Framework::WorldSetting world;
        std::string error;
        const bool read =
            Framework::CatalogueReader::ReadWorldSetting(WorldWithRule(c.rule), "w.json", &rules, world, error);
        // Compared for accepted entries too, so a successful read must leave the error empty.
        EXPECT_EQ(error, c.error);
        if (!c.error.empty()) {
            EXPECT_FALSE(read);
            // A refused world is not looked at further.
            continue;
        }
        ASSERT_TRUE(read);
        // The cast gives null for a missing rule or one of another type, and the assertion stops
        // before it is used.
        const auto* rule = dynamic_cast<const WorldOneSystem*>(world.WorldSystem());
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->Stairs().StairSound(), c.sound);
        EXPECT_TRUE(rule->CanInteract());
    }
}

}  // namespace
}  // namespace Fennick::Level
