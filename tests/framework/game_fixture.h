// A game in the headless backend whose base scene holds the real game manager, with stub
// scene controllers that record their calls, two language tables and a save folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "framework/game_manager.h"
#include "framework/localize_text.h"
#include "framework/scene_controllers.h"
#include "platform/headless/headless_app.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "test_catalogue.h"

namespace Fennick::Framework::Testing {

using Calls = std::vector<std::string>;

// Each stub is a component, so that a scene can hold it, and also the controller interface that
// the game calls. The calls pointer must be set before the first call, as the methods use it
// unchecked, and the list must outlive the scene.
struct StubMenu : Platform::Component, MenuController {
    Calls* calls = nullptr;
    void Init(bool video, bool list, float scroll, int world, bool worldVideo) override {
        // The arguments become text in the order of the parameters, so a test compares one string,
        // such as Menu.Init(false, true, 0.25, 1, false).
        calls->push_back(fmt::format("Menu.Init({}, {}, {}, {}, {})", video, list, scroll, world, worldVideo));
    }
    // A fixed position lets a test recognise it when it comes back as the scroll argument of Init.
    // 0.25 is exact as a float, so it prints as 0.25.
    float CurLevelSelectorScrollPos() const override { return 0.25f; }
    void OpenPlayerLevels() override { calls->push_back("Menu.OpenPlayerLevels()"); }
};

struct StubLevel : Platform::Component, LevelController {
    Calls* calls = nullptr;
    void Init(const WorldSetting&, const LevelSetting& level) override {
        // Levels are recorded by their uid, while player levels are recorded by title, so the two
        // kinds of start cannot be mistaken for each other.
        calls->push_back("Level.Init(" + std::to_string(level.Uid()) + ")");
    }
    void InitPlayerLevel(const WorldSetting&, const PlayerLevel& level) override {
        calls->push_back("Level.InitPlayerLevel(" + level.title + ")");
    }
};

struct StubEditor : Platform::Component, EditorController {
    Calls* calls = nullptr;
    void Init(const WorldSetting& world) override { calls->push_back("Editor.Init(" + world.SourceFile() + ")"); }
};

// The two faces differ, so a test can tell from a text's font which language was applied.
inline const Platform::FontFace LatinFont{"DejaVu Sans", "", 0};
inline const Platform::FontFace ChineseFont{"Noto Sans CJK SC", "", 2};

// A content folder with two language tables, and a game whose base scene holds the manager.
struct Game {
    std::filesystem::path content;
    // By default this lies inside the content folder and is deleted with it. A folder passed in by
    // the test is left alone, so a second Game can carry on from its saves.
    std::filesystem::path saves;
    std::unique_ptr<Platform::HeadlessApp> app;
    std::shared_ptr<Catalogue> catalogue;
    // The stubs of all scenes write to this one list, so it also shows the order of calls across
    // scenes.
    Calls calls;
    // This and the pointers below are null until Start has built the base scene. The scene owns
    // the objects, so the pointers must not be used once the app is gone.
    Platform::GameObject* uiRoot = nullptr;
    Platform::CanvasGroup* loading = nullptr;
    Platform::CanvasGroup* noticeGroup = nullptr;
    LocalizeText* noticeText = nullptr;
    // This is read each time the menu scene is built, so a change takes effect at the next load.
    // The daily puzzle below is copied when the base scene is built and must be set before Start.
    bool withMenu = true;
    Platform::FileSystem* files = nullptr;  // the real one when null
    std::string locale;                     // the system's, as the backend reports it
    std::function<std::optional<PlayerLevel>()> dailyPuzzle;

    explicit Game(std::vector<WorldSpec> worlds, std::filesystem::path saveFolder = {}) {
        // mkdtemp writes the chosen name over the six X characters, so the pattern has to be a
        // string of our own that can be modified.
        std::string pattern = (std::filesystem::temp_directory_path() / "rg-game-XXXXXX").string();
        content = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(content / "lang");
        std::ofstream(content / "lang/en.txt") << "Play=Play\nTitle=Runegrove\n";
        std::ofstream(content / "lang/zh.txt") << "Play=开始\nTitle=符文林\n";
        saves = saveFolder.empty() ? content / "saves" : saveFolder;
        catalogue = MakeCatalogue(std::move(worlds));
    }
    ~Game() {
        // The app goes first, while its folders and the call list still exist. Left to the member
        // order, it would be destroyed after calls, which its stubs point to, and after its
        // folders were removed.
        app.reset();
        std::filesystem::remove_all(content);
    }

    // Starting is separate from construction so that a test can first set the files, the locale,
    // the menu switch or the daily puzzle.
    void Start() {
        app = std::make_unique<Platform::HeadlessApp>(content.string(), saves.string(), files);
        app->Backend().SetPreferredLocale(locale);
        auto& scenes = app->GetEngine().Scenes();
        // Registering just stores the builder, which runs when the scene is loaded. The builders
        // keep a pointer to this Game, so it has to stay in place while the app lives.
        scenes.Register("Base", [this](Platform::Scene& s) {
            Platform::GameObject& canvas = s.CreateRoot("Canvas");
            canvas.AddComponent<Platform::RectTransform>();
            canvas.AddComponent<Platform::Canvas>();
            Platform::GameObject& root = canvas.CreateChild("UIRoot");
            root.AddComponent<Platform::RectTransform>();
            uiRoot = &root;
            Platform::GameObject& screen = canvas.CreateChild("Loading");
            screen.AddComponent<Platform::RectTransform>();
            loading = &screen.AddComponent<Platform::CanvasGroup>();
            loading->SetAlpha(0.0f);
            Platform::GameObject& notice = screen.CreateChild("Notice");
            notice.AddComponent<Platform::RectTransform>();
            noticeGroup = &notice.AddComponent<Platform::CanvasGroup>();
            noticeGroup->SetAlpha(0.0f);
            notice.AddComponent<Platform::Text>();
            noticeText = &notice.AddComponent<LocalizeText>(LocalizeText::SceneRefs{"", nullptr, std::nullopt});
            GameManager::SceneRefs refs;
            refs.notice = noticeGroup;
            refs.noticeText = noticeText;
            refs.catalogue = catalogue;
            refs.loadingMenu = loading;
            refs.uiRoot = &root;
            refs.dailyPuzzle = dailyPuzzle;
            refs.localizationSettings = {{Language::Chinese, "lang/zh.txt", ChineseFont},
                                         {Language::English, "lang/en.txt", LatinFont}};
            // The manager is added last, because its references point to the objects created
            // above.
            s.CreateRoot("GameManager").AddComponent<GameManager>(std::move(refs));
        });
        scenes.Register("Menu", [this](Platform::Scene& s) {
            Platform::GameObject& ui = s.CreateRoot("MenuUI");
            ui.AddComponent<Platform::RectTransform>();
            ui.AddComponent<AdditiveSceneUI>();
            Platform::GameObject& title = ui.CreateChild("Title");
            title.AddComponent<Platform::RectTransform>();
            title.AddComponent<Platform::Text>();
            title.AddComponent<LocalizeText>(LocalizeText::SceneRefs{"Title", nullptr, std::nullopt});
            Platform::GameObject& hidden = ui.CreateChild("HiddenPanel");
            // The panel is switched off before it gets its components, so the scene contains a
            // localized text that has not been active since loading.
            hidden.SetActive(false);
            hidden.AddComponent<Platform::RectTransform>();
            hidden.AddComponent<Platform::Text>();
            hidden.AddComponent<LocalizeText>(LocalizeText::SceneRefs{"Play", nullptr, std::nullopt});
            if (withMenu) s.CreateRoot("Menu").AddComponent<StubMenu>().calls = &calls;
        });
        scenes.Register("Level", [this](Platform::Scene& s) {
            s.CreateRoot("LevelManager").AddComponent<StubLevel>().calls = &calls;
        });
        scenes.Register("LevelEditor", [this](Platform::Scene& s) {
            s.CreateRoot("Editor").AddComponent<StubEditor>().calls = &calls;
        });
        // The base scene is loaded after every scene is registered, since the manager in it goes
        // on to load the others by name.
        scenes.LoadNow("Base");
    }

    GameManager& Manager() { return *GameManager::Instance(); }
    // Steps at least one frame (the manager starts its first flow before the first frame).
    bool SettleLoading() {
        app->Step();
        // The limit of 600 frames turns a load that hangs into a false result, so callers should
        // check the return value.
        return app->StepUntil([this] { return !Manager().IsLoading(); }, 600);
    }
    std::string SaveText() const {
        // A missing file reads as empty text, the same as an empty one. SaveExists tells the two
        // apart.
        std::ifstream in(saves / "Save.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The notice on screen a frame later (it fades in), or empty.
    std::string Notice() {
        app->Step();
        // The key is returned and not the translated text, so a check holds in either language.
        return noticeGroup->Alpha() > 0.0f ? noticeText->Key() : std::string();
    }
    bool SaveExists() const { return std::filesystem::exists(saves / "Save.txt"); }
};

inline std::vector<WorldSpec> TwoWorlds() {
    // The numbers of the two worlds, 1 to 3 and 21 to 22, do not overlap, so a number alone shows
    // which world it came from.
    return {{true, false, 2, 1, {{1, true}, {2}, {3}}}, {false, false, 1, 1, {{21, true}, {22}}}};
}

}  // namespace Fennick::Framework::Testing
