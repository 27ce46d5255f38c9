// What the binary starts: the game once its menu scene exists, otherwise the backend test scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/backend_test_scene.h"
#include "app/game_start.h"
#include "framework/game_manager.h"
#include "game_data/catalogue.h"
#include "level_model/level_code.h"
#include "level_play/level_manager.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace Fennick::App {
namespace {

// The expected outcome is worked out from the scenes the content registers, so the test holds both
// with and without game scenes. Either the menu or the level scene is enough to expect the game.
TEST(FirstScene, TheGameWhenItsScenesExistOtherwiseTheBackendTestScene) {
    Platform::HeadlessApp app(std::string(RUNEGROVE_CONTENT_DIR));
    Platform::Engine& engine = app.GetEngine();
    const Started started = StartFirstScene(engine, {});
    app.StepFrames(3);
    const Framework::Catalogue* catalogue = Framework::FindCatalogue(engine.Assets());
    // The catalogue is dereferenced for its scene names just below, so a null one must end the
    // test here.
    ASSERT_NE(catalogue, nullptr);
    if (engine.Scenes().IsRegistered(catalogue->gameSetting.MenuSceneName()) ||
        engine.Scenes().IsRegistered(catalogue->gameSetting.LevelSceneName())) {
        EXPECT_EQ(started, Started::Game);
        EXPECT_NE(engine.Scenes().FindFirst<Framework::GameManager>(), nullptr);
    } else {
        EXPECT_EQ(started, Started::BackendTest);
        // The backend test scene is recognised by its contents: as many texts as there are
        // language samples, and at least one raw image.
        EXPECT_EQ(engine.Scenes().FindAll<Platform::Text>().size(), LanguageSamples().size());
        EXPECT_NE(engine.Scenes().FindFirst<Platform::RawImage>(), nullptr);
    }
}

// --level opens that level straight away; while the level scene is the only game scene, so does
// a start without options, on the first level.
TEST(FirstScene, TheLevelAskedForOrWithoutAMenuTheFirstOpensStraightAway) {
    // The options to start with and the indices the game should then report. A negative world
    // marks a level that does not exist, for which a log message is expected instead.
    struct Case {
        AppOptions options;
        int world, level;  // -1: none
    };
    AppOptions second;
    second.startLevel = true;
    second.level = 1;
    // Only the world is set, so level keeps its default of 0 and the message checked below names
    // level 0 in world 9.
    AppOptions missing;
    missing.startLevel = true;
    missing.world = 9;
    for (const Case& c : {Case{{}, 0, 0}, Case{second, 0, 1}, Case{missing, -1, -1}}) {
        SCOPED_TRACE(c.options.world * 10 + c.options.level);
        // Declared before the app, so it captures from the app's construction on and is destroyed
        // after it. Each row gets a new log and a new app.
        Platform::LogCapture log;
        Platform::HeadlessApp app(std::string(RUNEGROVE_CONTENT_DIR));
        Platform::Engine& engine = app.GetEngine();
        ASSERT_EQ(StartFirstScene(engine, c.options), Started::Game);
        const Framework::Catalogue* catalogue = Framework::FindCatalogue(engine.Assets());
        // Once a menu scene is registered, a start without options need not open a level, so that
        // row is skipped. The two rows with startLevel set are still checked.
        if (!c.options.startLevel && engine.Scenes().IsRegistered(catalogue->gameSetting.MenuSceneName())) continue;
        const auto* game = Framework::GameManager::Instance();
        // The active scenes and indices are read only after loading has ended. The limit of 600
        // makes a load that never finishes fail the test instead of hanging it.
        ASSERT_TRUE(app.StepUntil([game] { return !game->IsLoading(); }, 600));
        const auto& active = game->ActiveScenes();
        // A missing level still counts as Started::Game, so the return value does not reveal it;
        // the log does. The row ends here, before the check that no errors were logged.
        if (c.world < 0) {
            EXPECT_TRUE(log.Contains("app: there is no level 0 in world 9"));
            continue;
        }
        EXPECT_EQ(active, std::vector<std::string>{catalogue->gameSetting.LevelSceneName()});
        EXPECT_EQ(game->CurWorldIndex(), c.world);
        EXPECT_EQ(game->CurLevelIndex(), c.level);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    }
}

// The editor reports its world through the same CurWorldIndex as a level does. World 2 is used
// because it differs from the default of 0, which would pass even if the option were ignored.
TEST(FirstScene, TheEditorAskedForOpensStraightAwayOnItsWorld) {
    Platform::HeadlessApp app(std::string(RUNEGROVE_CONTENT_DIR));
    AppOptions options;
    options.startEditor = true;
    options.world = 2;
    ASSERT_EQ(StartFirstScene(app.GetEngine(), options), Started::Game);
    const auto* game = Framework::GameManager::Instance();
    ASSERT_TRUE(app.StepUntil([game] { return !game->IsLoading(); }, 600));
    const Framework::Catalogue* catalogue = Framework::FindCatalogue(app.GetEngine().Assets());
    EXPECT_EQ(game->ActiveScenes(), std::vector<std::string>{catalogue->gameSetting.LevelEditorSceneName()});
    EXPECT_EQ(game->CurWorldIndex(), 2);
}

// --code opens the level the code holds as a player's level; a refused code says why and the game
// starts in its menu.
TEST(FirstScene, ALevelCodeOpensItsLevelAndARefusedOneTheMenu) {
    // The same level is encoded twice, once left whole and once with its last character changed.
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged);
        Platform::LogCapture log;
        Platform::HeadlessApp app(std::string(RUNEGROVE_CONTENT_DIR));
        Level::LevelSave level;
        Level::JsonProblem problem;
        // A level file from the content gives the code a real map to carry. The parsed level is
        // kept, to compare with what the game opens.
        const auto text = app.GetStorage().ReadText(std::string(RUNEGROVE_CONTENT_DIR) + "/levels/world2/2-3.txt");
        ASSERT_TRUE(text && Level::ReadLevelSave(*text, level, problem));
        AppOptions options;
        options.code = Level::EncodeLevelCode(1, "From a friend", level);
        // The replacement always differs from the original: an A becomes B, and anything else
        // becomes A.
        if (damaged) options.code.back() = options.code.back() == 'A' ? 'B' : 'A';
        // Both passes expect Started::Game, since a refused code still starts the game, only in
        // its menu.
        ASSERT_EQ(StartFirstScene(app.GetEngine(), options), Started::Game);
        const auto* game = Framework::GameManager::Instance();
        app.StepFrames(2);
        ASSERT_TRUE(app.StepUntil([game] { return !game->IsLoading(); }, 600));
        const Framework::Catalogue* catalogue = Framework::FindCatalogue(app.GetEngine().Assets());
        if (damaged) {
            EXPECT_TRUE(log.Contains(
                "app: the level code is refused: code: the checksum does not match: the code is damaged or not whole"));
            EXPECT_EQ(game->ActiveScenes(), std::vector<std::string>{catalogue->gameSetting.MenuSceneName()});
            continue;
        }
        EXPECT_EQ(game->ActiveScenes(), std::vector<std::string>{catalogue->gameSetting.LevelSceneName()});
        ASSERT_NE(game->CurPlayerLevel(), nullptr);
        EXPECT_EQ(game->CurPlayerLevel()->title, "From a friend");
        // The title and world must come back as they were passed to EncodeLevelCode, where the
        // world was 1.
        EXPECT_EQ(game->CurPlayerLevel()->world, 1);
        const auto* manager = app.GetEngine().Scenes().FindFirst<Level::LevelManager>();
        ASSERT_NE(manager, nullptr);
        // The map size in the running level scene is compared with that of the source file, which
        // follows the level through encoding, decoding and loading.
        EXPECT_EQ(manager->MapSize(), level.MapSize);
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    }
}

// The content is the same as in the tests that start the game, so the option alone decides. No
// GameManager may exist afterwards.
TEST(FirstScene, AskedForTheBackendTestSceneShowsItInsteadOfTheGame) {
    Platform::HeadlessApp app(std::string(RUNEGROVE_CONTENT_DIR));
    AppOptions options;
    options.backendTest = true;
    EXPECT_EQ(StartFirstScene(app.GetEngine(), options), Started::BackendTest);
    EXPECT_EQ(app.GetEngine().Scenes().FindFirst<Framework::GameManager>(), nullptr);
    EXPECT_EQ(app.GetEngine().Scenes().FindAll<Platform::Text>().size(), LanguageSamples().size());
}

TEST(FirstScene, RefusedContentShowsTheBackendTestSceneAndSaysWhy) {
    // The process id in the name keeps test processes running at the same time from sharing the
    // folder, which each removes at the end.
    const auto empty = std::filesystem::temp_directory_path() / ("rg-empty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    {
        // The inner block destroys the app and the log before the folder they were used with is
        // removed.
        Platform::LogCapture log;
        Platform::HeadlessApp app(empty.string());
        AppOptions options;
        options.startLevel = true;
        EXPECT_EQ(StartFirstScene(app.GetEngine(), options), Started::BackendTest);
        const auto warnings = log.Warnings();
        // The exact count guards the two indexed reads below and also fails if a further warning
        // appears.
        ASSERT_EQ(warnings.size(), 2u);
        // rfind with position 0 can match only at the start, so this tests the prefix and leaves
        // the reason in the parentheses open.
        EXPECT_EQ(warnings[0].rfind("app: the catalogue is refused (", 0), 0u);
        // World and level were left at their defaults, hence --level 0 0 in the text.
        EXPECT_EQ(warnings[1], "app: there is no level scene yet; --level 0 0 shows the backend test scene");
    }
    std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace Fennick::App
