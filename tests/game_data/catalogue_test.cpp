// The catalogue as the game reads it: the shipped files, the former menu key, refused entries,
// the rule registry and the uid step on the files themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game_data/catalogue.h"
#include "game_data/catalogue_uids.h"
#include "platform/headless/headless_app.h"

namespace Fennick::Framework {
namespace {

using Level::Obj::LevelObjType;

// Reads one world from text under the fixed path worlds/w.json, so refusal messages in these tests
// start with that name. Without a registry the world's rule entry stays plain data and no rule
// object is made.
bool ReadWorld(const std::string& text, WorldSetting& world, std::string& error,
               const WorldRuleRegistry* rules = nullptr) {
    return CatalogueReader::ReadWorldSetting(text, "worlds/w.json", rules, world, error);
}

TEST(Catalogue, TheShippedCatalogueHoldsThreeWorldsInPlayOrder) {
    Platform::HeadlessApp app(RUNEGROVE_CONTENT_DIR);
    Catalogue catalogue;
    std::string error;
    // Loading without a registry is enough here, because the test compares only the rule names
    // written in the files. The assert stops the test on failure, before worlds are indexed.
    ASSERT_TRUE(LoadCatalogue(app.GetStorage(), nullptr, catalogue, error)) << error;
    EXPECT_EQ(catalogue.gameSetting.LevelSceneName(), "Level");
    EXPECT_GT(catalogue.gameSetting.LevelObjectScaleDuration(), 0.0f);

    const auto& worlds = catalogue.worldSettings.Settings();
    // This has to be an assert: the loop below indexes the three rule names by world number, so a
    // fourth world would read past their end.
    ASSERT_EQ(worlds.size(), 3u);
    const std::vector<std::string> rules = {"WorldOneSystem", "WorldTwoSystem", "WorldThreeSystem"};
    std::set<int> uids;
    std::size_t levels = 0;
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        SCOPED_TRACE(worlds[i].SourceFile());
        // Comparing by index checks the order as well as the names: the same three worlds listed
        // in another order would fail.
        EXPECT_EQ(worlds[i].WorldSystemType(), rules[i]);
        EXPECT_EQ(worlds[i].StartPoint().Type, LevelObjType::StartPoint);
        EXPECT_EQ(worlds[i].EndPoint().Type, LevelObjType::EndPoint);
        EXPECT_FALSE(worlds[i].Levels().empty());
        for (const auto& level : worlds[i].Levels()) {
            EXPECT_GE(level.Uid(), 1);
            // The set drops repeated uids while the counter takes in each level. If two levels
            // shared a uid, even in different worlds, the set would end up smaller than the count.
            uids.insert(level.Uid());
            ++levels;
        }
    }
    EXPECT_TRUE(worlds[0].DefaultUnlock());
    EXPECT_EQ(uids.size(), levels) << "uids are unique over the catalogue";
    // Every shipped level has a title in the language tables.
    EXPECT_EQ(worlds[0].Levels()[0].NameOrFileName(), "level_1_1");
    EXPECT_TRUE(worlds[0].Levels()[0].LevelNameNeedTranslate());
}

TEST(Catalogue, EveryPictureSoundControllerAndLevelFileItNamesIsShipped) {
    Platform::HeadlessApp app(RUNEGROVE_CONTENT_DIR);
    Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(LoadCatalogue(app.GetStorage(), nullptr, catalogue, error)) << error;
    for (const WorldSetting& w : catalogue.worldSettings.Settings()) {
        // Gathers the paths a world names into one list, so that single fields, picture lists and
        // level texts all go through the same two checks below.
        std::vector<std::string> files = {w.MenuWorldSelectionBackground(),
                                          w.MenuWorldSelectionBackgroundLock(),
                                          w.MenuLevelSelectionBackground(),
                                          w.MenuLevelSelectionButton(),
                                          w.MenuLevelSelectionButtonComplete(),
                                          w.MenuLevelSelectionButtonLock(),
                                          w.MenuStoryLock(),
                                          w.MenuStoryUnlocked(),
                                          w.BackgroundObjAnimatorController(),
                                          w.GrowSound(),
                                          w.ShrinkSound(),
                                          w.BackgroundMusic(),
                                          w.LoseSound()};
        files.insert(files.end(), w.Tiles().begin(), w.Tiles().end());
        files.insert(files.end(), w.Backgrounds().begin(), w.Backgrounds().end());
        // Each object has one picture list per stage. An empty list adds nothing and so passes,
        // but an empty string inside a list is caught below.
        for (const auto& obj : w.LevelObjs())
            for (const auto* list : {&obj.L0, &obj.L1, &obj.L2}) files.insert(files.end(), list->begin(), list->end());
        for (const auto& level : w.Levels()) files.push_back(level.LevelText().path);
        for (const std::string& file : files) {
            // This check can't be left to the next one: joining an empty path to the content
            // folder gives the folder itself, which exists, so an unset field would pass as
            // shipped.
            EXPECT_FALSE(file.empty()) << w.SourceFile();
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(RUNEGROVE_CONTENT_DIR) / file))
                << w.SourceFile() << " names " << file;
        }
    }
}

TEST(Catalogue, AWorldThatStillHasTheFormerMenuKeyFillsTheSelectionBackground) {
    // Types 2 and 3 are the start and end point, which the reader requires as the first two
    // objects. With them in place, the menu keys are the only thing that varies between cases.
    const std::string levelObjs = R"("In Level": {"_levelObjs": [{"Type": 2}, {"Type": 3}]})";
    struct Case {
        std::string menu;
        std::string expected;
    };
    // The last two cases hold both keys in either order. The expected picture is the same, so the
    // newer key must win by name and not by being read last.
    const std::vector<Case> cases = {
        {R"({"_menuBackground": "art/old.svg"})", "art/old.svg"},
        {R"({"_menuWorldSelectionBackground": "art/new.svg"})", "art/new.svg"},
        {R"({"_menuBackground": "art/old.svg", "_menuWorldSelectionBackground": "art/new.svg"})", "art/new.svg"},
        {R"({"_menuWorldSelectionBackground": "art/new.svg", "_menuBackground": "art/old.svg"})", "art/new.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        WorldSetting world;
        std::string error;
        ASSERT_TRUE(ReadWorld("{\"Menu\": " + c.menu + ", " + levelObjs + "}", world, error)) << error;
        EXPECT_EQ(world.MenuWorldSelectionBackground(), c.expected);
    }
}

TEST(Catalogue, ALevelWithoutANameIsCalledByItsFileNameWithoutTheExtension) {
    // Only the part after the last dot counts as the extension: 1.1.txt gives 1.1, not 1. A file
    // name without a dot is kept whole, and a level with its own name ignores the file.
    const std::string text = R"({"In Level": {"_levelObjs": [{"Type": 2}, {"Type": 3}], "_levels": [
        {"Level": {"_levelText": "levels/w/1.1.txt"}},
        {"Level": {"_levelText": "levels/w/1-2.txt"}},
        {"Level": {"_levelText": "levels/w/bridge"}},
        {"Level": {"_levelText": "levels/w/1.3.txt", "_levelName": "Bridge"}}]}})";
    WorldSetting world;
    std::string error;
    ASSERT_TRUE(ReadWorld(text, world, error)) << error;
    std::vector<std::string> names;
    for (const LevelSetting& level : world.Levels()) names.push_back(level.NameOrFileName());
    EXPECT_EQ(names, (std::vector<std::string>{"1.1", "1-2", "bridge", "Bridge"}));
}

TEST(Catalogue, WorldEntriesThatCannotBeUsedAreRefusedNamingFileAndField) {
    // A message consists of the file, the path to the field and the fault. List positions count
    // from zero, so a bad tutorial entry in the second level is reported under _levels[1]. The
    // first case also contains the JSON parser's own wording, which changes if the parser words
    // its errors differently.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{",
         "worlds/w.json: not valid JSON: parse error at line 1, column 2: syntax error while parsing object key - "
         "unexpected end of input; expected string literal"},
        {R"({"_defaultUnlock": "yes"})", "worlds/w.json: _defaultUnlock: expected true or false, found a string"},
        {R"({"_worldColor": "green"})",
         "worlds/w.json: _worldColor: expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"green\""},
        {R"({"Menu": ["art/a.svg"]})", "worlds/w.json: Menu: expected an object, found an array"},
        // The editor writes and cleans this folder.
        {R"({"_levelSavePath": "/home/someone"})",
         "worlds/w.json: _levelSavePath: \"/home/someone\" is not a relative path inside the content folder"},
        {R"({"_levelSavePath": "levels/../../x"})",
         "worlds/w.json: _levelSavePath: \"levels/../../x\" is not a relative path inside the content folder"},
        {R"({"In Level": {"_levelObjs": [{"Type": 2}]}})",
         "worlds/w.json: In Level._levelObjs: holds 1 entries; the first two must be the start point and the end "
         "point"},
        {R"({"In Level": {"_levelObjs": [{"Type": 2}, {"Type": 9}]}})",
         "worlds/w.json: In Level._levelObjs[1].Type: 9 is not an object type (0 Plant, 1 Block, 2 StartPoint, "
         "3 EndPoint, 4 Stair, 5 Trap)"},
        {R"({"In Level": {"_levelObjs": [{"Type": 2}, {"Type": 3, "L1": "b.svg"}]}})",
         "worlds/w.json: In Level._levelObjs[1].L1: expected an array, found a string"},
        {R"({"In Level": {"_levelObjs": [{"Type": 2}, {"Type": 3}], "_levels": [{"Level": {"_uid": 1.5}}]}})",
         "worlds/w.json: In Level._levels[0].Level._uid: expected an integer, found a fractional number"},
        {R"({"In Level": {"_levelObjs": [{"Type": 2}, {"Type": 3}], "_levels": [{"Level": {"_levelText": "../x.txt"}}]}})",
         "worlds/w.json: In Level._levels[0].Level._levelText: \"../x.txt\" is not a path inside the content folder"},
        {R"({"In Level": {"_levelObjs": [{"Type": 2}, {"Type": 3}], "_levels": [{}, {"Tutorial": {"_tutorialUI": [3]}}]}})",
         "worlds/w.json: In Level._levels[1].Tutorial._tutorialUI[0]: expected a string, found an integer"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        // World and error are new for each case, so a value or message left by an earlier refusal
        // can't make a later case pass.
        WorldSetting world;
        std::string error;
        EXPECT_FALSE(ReadWorld(text, world, error));
        EXPECT_EQ(error, message);
    }
}

TEST(Catalogue, WithARegistryEveryWorldMustNameARegisteredRule) {
    WorldRuleRegistry rules;
    // This rule maker returns null on purpose. With a well-formed _steps the null result itself is
    // the fault. With a malformed one, Int notes a problem under the path it was given, and that
    // more exact message must be the one reported.
    rules.Register("WorldOneSystem",
                   [](const Level::Json& object, const std::string& path, Level::JsonProblem& problem) {
                       Level::JsonFields fields(object, path, problem);
                       int steps = 0;
                       fields.Int("_steps", steps);
                       return std::shared_ptr<Level::WorldSystem>();
                   });
    // The rule text is pasted straight after the _levelObjs array, so it must be empty or start
    // with a comma. The two closing braces end In Level and the world.
    auto world = [](const std::string& rule) {
        return R"({"In Level": {"_levelObjs": [{"Type": 2}, {"Type": 3}])" + rule + "}}";
    };
    // The cases go one step further each time: no rule name, an unknown name, a known name with a
    // bad field, and finally good fields whose maker gives no rule.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "worlds/w.json: In Level._worldSystem.$type: missing; every world names its rule"},
        {R"(, "_worldSystem": {"$type": "WorldNineSystem"})",
         "worlds/w.json: In Level._worldSystem.$type: no world rule is named \"WorldNineSystem\""},
        {R"(, "_worldSystem": {"$type": "WorldOneSystem", "_steps": "two"})",
         "worlds/w.json: In Level._worldSystem._steps: expected an integer, found a string"},
        {R"(, "_worldSystem": {"$type": "WorldOneSystem", "_steps": 2})",
         "worlds/w.json: In Level._worldSystem: the rule could not be made"},
    };
    for (const auto& [rule, message] : cases) {
        SCOPED_TRACE(rule);
        WorldSetting out;
        std::string error;
        EXPECT_FALSE(ReadWorld(world(rule), out, error, &rules));
        EXPECT_EQ(error, message);
    }
    // Without a registry the rule's entry is kept as data.
    WorldSetting data;
    std::string error;
    // This is the same text as the last refused case. It is accepted now because, with no registry
    // passed, the maker that returns null is never called.
    ASSERT_TRUE(ReadWorld(world(R"(, "_worldSystem": {"$type": "WorldOneSystem", "_steps": 2})"), data, error))
        << error;
    EXPECT_EQ(data.WorldSystemType(), "WorldOneSystem");
    EXPECT_EQ(data.WorldSystemJson().at("_steps").get<int>(), 2);
    // Code that loads a catalogue without a registry has to expect a null rule here, even though
    // the type name and the fields are present.
    EXPECT_EQ(data.WorldSystem(), nullptr);
}

// A catalogue in a temporary content folder.
struct TempContent {
    // The process id keeps test programs running side by side out of each other's folder. Within
    // one process the path is the same each time, so only one of these may be alive at once.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("rg-cat-" + std::to_string(::getpid()));
    Platform::OsFileSystem fs;
    // Storage is built from fs and root, and members are initialised in the order they are
    // declared, so both must stay above it.
    Platform::Storage storage{fs, root.string(), root.string()};
    TempContent() {
        std::filesystem::create_directories(root / "catalogue");
        Write("catalogue/game_setting.json", R"({"_levelObjectScaleDuration": 0.25})");
        // The list names a.json and b.json but neither is created here. A test writes both before
        // it plans uids, and their order here is the order of the rewrites it gets back.
        Write("catalogue/world_settings.json", R"({"_settings": ["catalogue/a.json", "catalogue/b.json"]})");
    }
    ~TempContent() { std::filesystem::remove_all(root); }
    void Write(const std::string& file, const std::string& text) {
        std::string error;
        // A failed assert leaves only Write, not the test that called it. It also needs a function
        // returning void, which is why the constructor calls Write instead of asserting itself.
        ASSERT_TRUE(storage.WriteTextAtomic((root / file).string(), text, &error)) << error;
    }
    std::string Read(const std::string& file) { return *storage.ReadText((root / file).string()); }
};

// Builds a world file with fixed spacing, line breaks and a key after the levels, so that a step
// which reformats or reorders the file shows up in a plain text comparison.
std::string WorldWithUids(const std::vector<std::string>& levelEntries) {
    std::string levels;
    for (const auto& e : levelEntries) levels += (levels.empty() ? "" : ",\n    ") + e;
    return "{\n  \"_worldName\": \"w\",\n  \"In Level\": {\n    \"_levelObjs\": [{\"Type\": 2}, {\"Type\": 3}],\n"
           "    \"_levels\": [\n    " +
           levels + "\n    ],\n    \"_growSound\": \"a.ogg\"\n  }\n}\n";
}

TEST(LevelUids, OnlyLevelsWithoutAUidGetOneAndNothingElseInTheFilesChanges) {
    TempContent content;
    // Covers four states of a level: uid 0, which counts as none, a uid in use, a Level object
    // without the key, and an entry without a Level object. The second file adds a negative uid,
    // which is replaced too.
    const std::string a = WorldWithUids({R"({"Level": {"_uid": 0, "_levelText": "x.txt"}})",
                                         R"({"Level": {"_uid": 7}})", R"({"Level": {"_levelName": "n"}})", "{ }"});
    const std::string b = WorldWithUids({R"({"Level": {"_uid": 9}})", R"({"Level": {"_uid": -3}, "Tutorial": {}})"});
    content.Write("catalogue/a.json", a);
    content.Write("catalogue/b.json", b);

    // The draws collide with uids in use first, so the step must draw again.
    std::vector<int> draws = {7, 100, 9, 100, 200, 300, 400};
    std::size_t next = 0;
    // Traced: 7 is taken in a.json, so its level 0 gets 100. Then 9 is taken in b.json and 100 was
    // just given, so level 2 gets 200. Level 3 gets 300, and level 1 of b.json gets 400. Refusing
    // 9 while still in a.json means the uids of both files are gathered before the first draw. An
    // eighth draw would throw from at().
    std::function<int()> draw = [&] { return draws.at(next++); };
    std::vector<WorldFileRewrite> rewrites;
    std::string error;
    ASSERT_TRUE(PlanLevelUids(content.storage, rewrites, error, &draw)) << error;
    ASSERT_EQ(rewrites.size(), 2u);
    // The pairs hold the level's index in its own file, counted from zero, and the uid it was
    // given. The index starts again with the second file.
    EXPECT_EQ(rewrites[0].assigned, (std::vector<std::pair<int, int>>{{0, 100}, {2, 200}, {3, 300}}));
    EXPECT_EQ(rewrites[1].assigned, (std::vector<std::pair<int, int>>{{1, 400}}));

    std::string expectA = a;
    // The 9 is the length of the text being replaced: six characters for the quoted key, then
    // colon, space and digit.
    expectA.replace(expectA.find("\"_uid\": 0"), 9, "\"_uid\": 100");
    // A missing key goes in right after the opening brace, with its own comma, so the keys already
    // there keep their text and order.
    expectA.replace(expectA.find("{\"_levelName\""), 1, "{\"_uid\":200,");
    // For an entry without a Level object the whole object is inserted after the brace, and the
    // blank that stood between the braces remains behind it.
    expectA.replace(expectA.find("{ }"), 3, "{\"Level\":{\"_uid\":300} }");
    EXPECT_EQ(rewrites[0].text, expectA);
    std::string expectB = b;
    expectB.replace(expectB.find("-3"), 2, "400");
    EXPECT_EQ(rewrites[1].text, expectB);
}

TEST(Catalogue, AWorldListNamingFilesOutsideTheContentFolderIsRefused) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"_settings": ["catalogue/a.json", ""]})",
         "w.json: _settings[1]: \"\" is not a path inside the content folder"},
        {R"({"_settings": ["/etc/passwd"]})",
         "w.json: _settings[0]: \"/etc/passwd\" is not a path inside the content folder"},
        {R"({"_settings": ["catalogue/../../x.json"]})",
         "w.json: _settings[0]: \"catalogue/../../x.json\" is not a path inside the content folder"},
        {R"({"_settings": "catalogue/a.json"})", "w.json: _settings: expected an array, found a string"},
        // The carousel and the save need at least one world.
        {R"({"_settings": []})", "w.json: _settings: names no world; the game needs at least one"},
        {R"({})", "w.json: _settings: names no world; the game needs at least one"},
    };
    // One parent step in a path could still cancel out a folder named before it. The case with two
    // steps climbs past the content folder and must be refused.
    for (const auto& [text, message] : cases) {
        std::vector<ContentPath> worlds;
        std::string error;
        EXPECT_FALSE(CatalogueReader::ReadWorldList(text, "w.json", worlds, error));
        EXPECT_EQ(error, message);
    }
    std::vector<ContentPath> worlds;
    std::string error;
    // A folder whose name merely begins with two dots is no parent step. The path check therefore
    // has to compare whole parts, not search the text for dots.
    EXPECT_TRUE(CatalogueReader::ReadWorldList(R"({"_settings": ["catalogue/..x/a.json"]})", "w.json", worlds, error));
}

TEST(LevelUids, ACatalogueWhoseLevelsAllHaveUidsIsLeftAlone) {
    TempContent content;
    content.Write("catalogue/a.json", WorldWithUids({R"({"Level": {"_uid": 5}})"}));
    content.Write("catalogue/b.json", WorldWithUids({R"({"Level": {"_uid": 5}})"}));  // shared: not reported
    std::vector<WorldFileRewrite> rewrites;
    std::string error;
    // No draw function is passed, since no level here lacks a uid. The uid 5 in both files also
    // shows that the step fills gaps and doesn't replace duplicates.
    ASSERT_TRUE(PlanLevelUids(content.storage, rewrites, error)) << error;
    EXPECT_TRUE(rewrites.empty());
}

TEST(LevelUids, NewLevelsGetDistinctUidsInRange) {
    WorldSettings worlds;
    for (int w = 0; w < 3; ++w) {
        WorldSetting world;
        std::string levels;
        // Forty empty entries in each of three worlds give the 120 levels counted at the end, all
        // starting without a uid.
        for (int i = 0; i < 40; ++i) levels += (i ? "," : "") + std::string("{}");
        std::string error;
        ASSERT_TRUE(ReadWorld(
            R"({"In Level": {"_levelObjs": [{"Type": 2}, {"Type": 3}], "_levels": [)" + levels + "]}}", world, error))
            << error;
        CatalogueReader::AddWorld(worlds, std::move(world));
    }
    // One call covers all the worlds added above, so uids must differ between worlds and not only
    // inside one.
    worlds.GenerateLevelUid();
    std::set<int> uids;
    for (const auto& world : worlds.Settings())
        for (const auto& level : world.Levels()) {
            EXPECT_GE(level.Uid(), 1);
            // The limit is one below the largest 32-bit signed integer.
            EXPECT_LE(level.Uid(), 2147483646);
            uids.insert(level.Uid());
        }
    EXPECT_EQ(uids.size(), 120u);
}

// The menu's link button hands the address to the desktop's opener: only a web page gets there.
TEST(Catalogue, TheStudioPageAddressIsAWebAddressOrNone) {
    // The text is left without its closing brace, because the loop appends the optional address
    // key first and then closes the object.
    const std::string head = R"({"_menuSceneName":"Menu","_levelSceneName":"Level","_levelEditorSceneName":"E",)"
                             R"("_levelObjectScaleDuration":0.3)";
    struct Case {
        std::string address;  // as written in the file; empty: the key is absent
        bool accepted;
    };
    // Having the right scheme isn't enough: an address with nothing after the slashes and one
    // containing a blank are refused as well.
    const Case cases[] = {{"", true},
                          {"https://example.org/studio", true},
                          {"http://example.org", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"https://", false},
                          {"https://example.org/a b", false},
                          {"--help", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const std::string text = head + (c.address.empty() ? "" : R"(,"_socialPageUrl":")" + c.address + "\"") + "}";
        GameSetting setting;
        std::string error;
        EXPECT_EQ(CatalogueReader::ReadGameSetting(text, "g.json", setting, error), c.accepted);
        if (c.accepted) {
            // For the case without the key this compares with an empty string, so an absent
            // address must read back as empty and not as an error.
            EXPECT_EQ(setting.SocialPageUrl(), c.address);
        } else {
            EXPECT_EQ(error, "g.json: _socialPageUrl: \"" + c.address + "\" is not an http:// or https:// address");
        }
    }
}

}  // namespace
}  // namespace Fennick::Framework
