// The level list on the real menu scene over a catalogue of a 12-level and an 8-level world:
// the three looks of its buttons, the counter, the pool that only grows, the names.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "menu_fixture.h"
#include "platform/game_object.h"
#include "platform/render/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Fennick::Scenes::Testing {
namespace {

// The shipped first world with other levels: uids from firstUid, level 0 named by a key, level 1
// by a literal name, the others by their file's name.
Framework::WorldSetting World(const Platform::Storage& storage, int levels, int firstUid) {
    // Only the level list and the world's unlock flag are replaced in the parsed file, so the
    // pictures and the world's name stay the shipped ones.
    const std::string file = "catalogue/worlds/world1.json";
    nlohmann::json json = nlohmann::json::parse(*storage.ReadText(Platform::Storage::Join(storage.DataPath(), file)));
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < levels; ++i) {
        // nlohmann turns a braced list of pairs with string keys into an object, so each pass adds
        // {"Level": {...}}. With 12 levels from 9001 the uids run from 9001 to 9012.
        list.push_back({{"Level",
                         {{"_uid", firstUid + i},
                          {"_levelName", i == 0   ? "world_1_name"
                                         : i == 1 ? "Literal"
                                                  : ""},
                          {"_levelNameNeedTranslate", i == 0},
                          {"_levelText", "levels/world1/1-1.txt"},
                          {"_defaultUnlock", i == 0}}}});
    }
    json["In Level"]["_levels"] = list;
    json["_defaultUnlock"] = true;
    Framework::WorldSetting world;
    std::string error;
    // No rule registry is passed; the tests here list these worlds and pick levels, but start
    // none.
    EXPECT_TRUE(Framework::CatalogueReader::ReadWorldSetting(json.dump(), file, nullptr, world, error)) << error;
    return world;
}

struct TwoWorlds : MenuGame {
    static Options Make(int firstWorldLevels) {
        Platform::HeadlessApp reader(RUNEGROVE_CONTENT_DIR);
        std::string error;
        auto shipped = LoadGameCatalogue(reader.GetEngine(), error);
        auto catalogue = std::make_shared<Framework::Catalogue>();
        catalogue->gameSetting = shipped->gameSetting;
        Framework::CatalogueReader::AddWorld(catalogue->worldSettings,
                                             World(reader.GetStorage(), firstWorldLevels, 9001));
        Framework::CatalogueReader::AddWorld(catalogue->worldSettings, World(reader.GetStorage(), 8, 9101));
        Options options;
        options.catalogue = catalogue;
        // Levels 0 to 2 done, level 3 open.
        options.save = R"({"_completedLevels":[9001,9002,9003],"_unlockedLevels":[9001,9002,9003,9004,9101],)"
                       R"("_completedWorlds":[],"_unlockedWorlds":[0,1],"_language":1})";
        return options;
    }
    explicit TwoWorlds(int firstWorldLevels = 12) : MenuGame(Make(firstWorldLevels)) {}

    const Framework::WorldSetting& Setting(int w) const {
        return Game().WorldSettings().Settings().at(static_cast<std::size_t>(w));
    }
    // at() throws on a missing button instead of reading past the end of the pool.
    Menu::LevelOption& Option(int i) const { return *list->LevelOptions().at(static_cast<std::size_t>(i)); }
    static std::string Label(const Menu::LevelOption& o) {
        return o.Refs().localizeText->Owner().GetComponent<Platform::Text>()->Value();
    }
    int ShownButtons() const {
        int n = 0;
        // Counts active buttons rather than the pool's size, because buttons left over from a
        // longer world stay in the pool, hidden.
        for (const Menu::LevelOption* o : list->LevelOptions()) n += o->Owner().ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST(LevelSelector, ShowsCompletedPlayableAndLockedLooksAndCountsTheCompleted) {
    TwoWorlds g;
    std::vector<int> chosen;
    g.list->Init(0, g.Setting(0), [&chosen](int level) { chosen.push_back(level); });
    g.app.StepFrames(2);
    auto& resources = Platform::Resources::Of(g.engine);
    const auto& world = g.Setting(0);
    EXPECT_EQ(g.ShownButtons(), 12);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const Menu::LevelOption& o = g.Option(i);
        const std::string& face = i < 3    ? world.MenuLevelSelectionButtonComplete()
                                  : i == 3 ? world.MenuLevelSelectionButton()
                                           : world.MenuLevelSelectionButtonLock();
        EXPECT_EQ(o.Refs().image->GetSprite(), resources.LoadSprite(face));
        EXPECT_TRUE(o.Refs().button->Interactable());  // a locked one says how it opens
        EXPECT_EQ(o.Id(), i);
        EXPECT_EQ(o.Refs().number->Value(), "1-" + std::to_string(i + 1));
    }
    EXPECT_EQ(g.list->Refs().completenessText->Value(), "3 / 12");
    EXPECT_EQ(g.list->Refs().worldName->Key(), world.WorldName());
    EXPECT_EQ(g.list->Refs().background->GetSprite(), resources.LoadSprite(world.MenuLevelSelectionBackground()));

    // Only the playable and completed ones answer a tap, once, with their index; a locked one shows
    // how it opens.
    EXPECT_NE(g.Game().Refs().noticeText->Key(), "level_locked");
    g.Option(5).OnClick();
    EXPECT_EQ(g.Game().Refs().noticeText->Key(), "level_locked");
    g.Option(3).OnClick();
    g.Option(1).OnClick();
    EXPECT_EQ(chosen, (std::vector<int>{3, 1}));
}

TEST(LevelSelector, ThePoolOnlyGrowsAndAnotherWorldShowsExactlyItsLevels) {
    TwoWorlds g;
    g.list->Init(0, g.Setting(0), nullptr);
    EXPECT_EQ(g.list->LevelOptions().size(), 12u);
    g.list->Clear();
    EXPECT_EQ(g.ShownButtons(), 0);
    g.list->Init(1, g.Setting(1), nullptr);
    EXPECT_EQ(g.list->LevelOptions().size(), 12u);
    EXPECT_EQ(g.ShownButtons(), 8);
    EXPECT_EQ(g.list->Refs().completenessText->Value(), "0 / 8");
    EXPECT_EQ(g.Option(1).Refs().number->Value(), "2-2");
}

TEST(LevelSelector, ALevelNamedByAKeyFollowsTheLanguageALiteralNameOrTheFilesNameStays) {
    TwoWorlds g;
    g.list->Init(0, g.Setting(0), nullptr);
    EXPECT_EQ(TwoWorlds::Label(g.Option(0)), "Meadow of Steps");
    EXPECT_EQ(TwoWorlds::Label(g.Option(1)), "Literal");
    // The name is the level file's without folder and extension: levels/world1/1-1.txt gives 1-1.
    EXPECT_EQ(TwoWorlds::Label(g.Option(2)), "1-1");
    // The list is not set up again after the switch, so the label that is already showing has to
    // change by itself.
    g.Game().ToggleLanguage("Korean");
    EXPECT_EQ(TwoWorlds::Label(g.Option(0)), "계단 초원");
    EXPECT_EQ(TwoWorlds::Label(g.Option(1)), "Literal");
}

// Fifteen levels in rows of three overflow the list's window.
TEST(LevelSelector, AListTallerThanItsWindowOpensOnItsFirstRowUnlessBackAtAKeptPosition) {
    TwoWorlds g(15);
    const Platform::RectTransform& window = Platform::RequireRectTransform(*g.list->Refs().levelOptionRoot->Parent());
    // Screen corners: [0] is the lower left, [2] the upper right; y grows downwards.
    auto top = [](const Platform::RectTransform& r) { return r.ScreenCorners()[2].y; };
    auto bottom = [](const Platform::RectTransform& r) { return r.ScreenCorners()[0].y; };
    auto shown = [&](int i) {
        const auto& button = Platform::RequireRectTransform(g.Option(i).Owner());
        return top(button) >= top(window) - 0.5f && bottom(button) <= bottom(window) + 0.5f;
    };
    auto open = [&g](float keptPosition) {
        g.menu->Init(false, true, keptPosition, 0, false);
        g.Ms(400);
        g.app.StepFrames(2);
    };

    // Back from a level started elsewhere: the kept position is still the game's first one, 0.
    open(0.0f);
    EXPECT_TRUE(shown(0) && shown(2));
    EXPECT_FALSE(shown(14));
    EXPECT_NEAR(top(Platform::RequireRectTransform(g.Option(0).Owner())), top(window) + 12, 1.0f);

    // Back from a level left with the list at its end: the end again.
    open(1.0f);
    EXPECT_TRUE(shown(14));
    EXPECT_FALSE(shown(0));
    EXPECT_FLOAT_EQ(g.menu->CurLevelSelectorScrollPos(), 1.0f);

    // Back to the worlds and into another one, then this one again by a tap: the other opens on its
    // first row, this one where it was left.
    g.menu->SwitchToWorldSelector();
    g.Ms(400);
    g.menu->SelectNextWorld();
    g.Ms(1000);
    g.menu->ConfirmWorld(false, 0);
    g.Ms(400);
    EXPECT_FLOAT_EQ(g.menu->CurLevelSelectorScrollPos(), 0.0f);
    g.menu->SwitchToWorldSelector();
    g.Ms(400);
    g.menu->SelectPrevWorld();
    g.Ms(1000);
    g.menu->ConfirmWorld(false, 0);
    g.Ms(400);
    g.app.StepFrames(2);
    EXPECT_TRUE(shown(14));
    EXPECT_FALSE(shown(0));
    EXPECT_FLOAT_EQ(g.menu->CurLevelSelectorScrollPos(), 1.0f);
}

}  // namespace
}  // namespace Fennick::Scenes::Testing
