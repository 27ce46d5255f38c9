// The editor as a designer meets it: the game started in the headless backend on a copy of the
// shipped content (levels and catalogue copied, so saves land in the copy; art linked), the
// editor scene entered through the game manager, and a finger and a mouse on the screen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/drawer.h"
#include "editor/level_editor.h"
#include "editor/rune_card_editor.h"
#include "framework/game_manager.h"
#include "level_play/level_manager.h"
#include "platform/headless/headless_app.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "scenes/game_scenes.h"
#include "tests/scenes/level_fixture.h"
#include "tests/support/pointer.h"

namespace Fennick::Editing::Testing {

namespace fs = std::filesystem;
using Level::LevelEditor::LevelEditor;

// A temporary folder, removed with everything in it.
struct TempFolder {
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "runegrove-editor-XXXXXX").string();
        path =
            ::mkdtemp(pattern.data()) != nullptr ? pattern : (fs::temp_directory_path() / "runegrove-editor").string();
    }
    ~TempFolder() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string path;
};

// The shipped content with its levels and catalogue copied, everything else linked.
struct ContentCopy : TempFolder {
    ContentCopy() {
        for (const auto& entry : fs::directory_iterator(RUNEGROVE_CONTENT_DIR)) {
            const fs::path to = fs::path(path) / entry.path().filename();
            const std::string name = entry.path().filename().string();
            if (name == "levels" || name == "catalogue")
                fs::copy(entry.path(), to, fs::copy_options::recursive);
            else
                fs::create_directory_symlink(entry.path(), to);
        }
    }
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct GameEditor {
    // persistent: the per-user data folder, shared by two runs in a test; a fresh one when empty.
    explicit GameEditor(const std::string& persistent = {}, bool start = true)
        : userPath(persistent.empty() ? saves.path : persistent), app(content.path, userPath) {
        app.Backend().RequestDisplay({540, 1080}, true);
        // The editor's texts are checked in English: a first start speaks the system's language.
        app.Backend().SetPreferredLocale("en_US.UTF-8");
        if (start) Start();
    }

    void Start() {
        EXPECT_TRUE(Scenes::StartGame(engine));
        engine.Scenes().Register(Game().GameSetting().MenuSceneName(), [](Platform::Scene& s) {
            s.CreateRoot("Menu").AddComponent<Scenes::Testing::QuietMenu>();
        });
    }

    Framework::GameManager& Game() const { return *Framework::GameManager::Instance(); }

    // The editor for a world, entered as the menu's editor button enters it.
    void Enter(int world = 0) {
        app.Step();
        ASSERT_TRUE(app.StepUntil([this] { return !Game().IsLoading(); }, 600));
        Game().LoadEditor(world);
        ASSERT_TRUE(app.StepUntil([this] { return !Game().IsLoading(); }, 600));
        editor = engine.Scenes().FindFirst<LevelEditor>();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->Initialized());
        app.StepFrames(2);
    }

    const LevelEditor::SceneRefs& Refs() const { return editor->Refs(); }

    Vec2 ScreenOf(Vec3 world) const {
        const Vec3 s = Platform::Camera::Main(engine)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static Vec2 ScreenOf(const Platform::GameObject& uiObject) {
        const auto corners =
            Platform::RequireRectTransform(const_cast<Platform::GameObject&>(uiObject)).ScreenCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    static Vec2 ScreenOf(const Platform::Component& uiPart) { return ScreenOf(uiPart.Owner()); }

    void Tap(Vec2 p) { Fennick::Testing::Tap(app, p); }
    void RightTap(Vec2 p) {
        app.Backend().PointerDown(p, Platform::PointerButton::Right);
        app.Step();
        app.Backend().PointerUp(p, Platform::PointerButton::Right);
        app.Step();
    }
    // A finger on a named button of the editor's interface ("Tools/Save").
    void Press(const std::string& path) {
        const Platform::GameObject* button = UiRoot().Find(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->ActiveInHierarchy()) << path;
        Tap(ScreenOf(*button));
    }
    Platform::GameObject& UiRoot() const {
        // The interface was handed to the game manager's root; the sliders hang under it.
        Platform::GameObject* o = &Refs().xSlider->Owner();
        while (o->Parent() != nullptr && o->Name() != "LevelEditorUI") o = o->Parent();
        return *o;
    }

    void TapCell(int x, int y) { Tap(ScreenOf(Scenes::Testing::Cell(x, y))); }
    void RightTapCell(int x, int y) { RightTap(ScreenOf(Scenes::Testing::Cell(x, y))); }
    void Pick(Level::LevelEditor::Drawer* palette, int id) { Tap(ScreenOf(*palette->At(id))); }
    void PickTile(int id) { Pick(Refs().tileDrawer, id); }
    void PickObject(int id) { Pick(Refs().levelObjDrawer, id); }
    void PickDecoration(int id) { Pick(Refs().backgroundObjDrawer, id); }

    // Presses a slider's track at a value from 0 to 1.
    void Slide(Platform::Slider& slider, float value) {
        const auto corners = Platform::RequireRectTransform(slider.Owner()).ScreenCorners();
        float left = corners[0].x, right = corners[0].x, y = 0;
        for (const Vec2& c : corners) {
            left = std::min(left, c.x);
            right = std::max(right, c.x);
            y += c.y / 4;
        }
        Tap({left + (right - left) * value, y});
    }

    // Opens a level file as a tap in the Open list does, unsaved work discarded when asked; a
    // level of another world reopens the editor for that world. True when the level is open.
    bool OpenFile(const std::string& path) {
        if (editor->Open(path)) return true;
        if (editor->IsAskingToLeave()) Press("SafeArea/LeaveQuestion/Panel/Discard");
        if (!Game().IsLoading()) return !editor->HasUnsavedChanges() && editor->Message().rfind("Opened ", 0) == 0;
        if (!app.StepUntil([this] { return !Game().IsLoading(); }, 600)) return false;
        editor = engine.Scenes().FindFirst<LevelEditor>();
        app.StepFrames(2);
        return editor != nullptr && editor->Initialized() && !editor->HasUnsavedChanges();
    }

    void TypeName(const std::string& name) {
        Tap(ScreenOf(*Refs().levelName));
        for (int i = 0; i < 80; ++i) {
            app.Backend().ReleaseKey(Platform::Key::Backspace);
            app.Step();
        }
        app.Backend().Type(name);
        app.Step();
        app.Backend().ReleaseKey(Platform::Key::Enter);
        app.Step();
    }

    // (x, y, id, stage) of every object, and (x, y, id) of every tile.
    std::vector<std::vector<int>> Objects() const {
        std::vector<std::vector<int>> out;
        for (const auto& o : editor->ObjMapEditor().TakeSnapshot()) out.push_back({o.X, o.Y, o.Id, o.Stage});
        return out;
    }
    int TileAt(int x, int y) const {
        const auto& ids = editor->TileMapEditor().TileId();
        const auto row = static_cast<std::size_t>(y);
        const auto col = static_cast<std::size_t>(x);
        return row < ids.size() && col < ids[row].size() ? ids[row][col] : -1;
    }
    std::vector<Level::LevelEditor::RuneCardEditorPreview*> Cards() const { return Refs().runeCardEditor->Cards(); }

    // Where the editor saves: the user's level folder.
    std::string LevelPath(const std::string& name, const std::string& world = "world1") const {
        return (fs::path(userPath) / "levels" / world / (name + ".txt")).string();
    }
    // A shipped level.
    std::string ContentLevelPath(const std::string& name, const std::string& world = "world1") const {
        return (fs::path(content.path) / "levels" / world / (name + ".txt")).string();
    }
    std::string RecoveryPath(const std::string& world = "world_1_name") const {
        return userPath + "/editor_recovery_" + world + ".txt";
    }

    ContentCopy content;
    TempFolder saves;
    std::string userPath;  // the per-user data folder this game runs with
    Platform::HeadlessApp app;
    Platform::Engine& engine = app.GetEngine();
    LevelEditor* editor = nullptr;
};

// A 3 x 3 map whose middle row is start, a seedling (or another object), end, and a card that
// grows the middle cell.
inline void PaintOneCardLevel(GameEditor& g, int middle = 2) {
    constexpr int start = 0, end = 1;
    g.Refs().xSlider->SetValue(0);
    g.Refs().ySlider->SetValue(0);
    g.PickTile(0);
    for (int x = 0; x < 3; ++x) g.TapCell(x, 1);
    g.PickObject(start);
    g.TapCell(0, 1);
    g.PickObject(middle);
    g.TapCell(1, 1);
    g.PickObject(end);
    g.TapCell(2, 1);
    g.Press("SafeArea/Top/Cards/Compose");
    g.Tap(GameEditor::ScreenOf(*g.Refs().runeCardEditor->Refs().images[4]));
    g.Press("SafeArea/Composer/Add");
    g.Press("SafeArea/Top/Cards/Compose");
}

inline Level::LevelManager* TestLevel(GameEditor& g) {
    const Platform::Scene* scene = g.engine.Scenes().Find(g.Game().GameSetting().LevelSceneName());
    return scene != nullptr ? scene->FindFirst<Level::LevelManager>(true) : nullptr;
}

inline void StartTestPlay(GameEditor& g) {
    g.Press("SafeArea/Top/Tools/TestPlay");
    ASSERT_TRUE(g.editor->IsInTestPlay());
    ASSERT_TRUE(g.app.StepUntil(
        [&g] { return TestLevel(g) != nullptr && TestLevel(g)->Initialized() && !g.Game().IsLoading(); }, 600));
    g.app.StepFrames(2);
}

// The editor's button that ends a test play, over the level's interface.
inline Platform::GameObject* StopTestButton(GameEditor& g) {
    Platform::GameObject* bar = g.Refs().testPlayGameObject;
    return bar != nullptr ? bar->Find("SafeArea/StopTest") : nullptr;
}

inline void StopTestPlay(GameEditor& g) {
    Platform::GameObject* stop = StopTestButton(g);
    ASSERT_NE(stop, nullptr);
    ASSERT_TRUE(stop->ActiveInHierarchy());
    g.Tap(GameEditor::ScreenOf(*stop));
}

inline bool BackInEditor(GameEditor& g) {
    return g.app.StepUntil([&g] { return TestLevel(g) == nullptr && !g.Game().IsLoading(); }, 600);
}

}  // namespace Fennick::Editing::Testing
