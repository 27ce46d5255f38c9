// LevelEditor: the controller of the editor scene. The designer sizes the map with two sliders,
// picks a tile, an object or a decoration in the palettes and paints with the pointer, composes
// the hand, test-plays the level in the real level scene, and saves and opens level files. Every
// change can be undone, is kept in a recovery file, and is never dropped without asking.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/int2.h"
#include "core/vec3.h"
#include "editor/edit_history.h"
#include "framework/scene_controllers.h"
#include "game_data/level_save.h"
#include "level_model/background_obj_map_editor.h"
#include "level_model/obj_map_editor.h"
#include "level_model/tile_map_editor.h"
#include "platform/component.h"
#include "platform/input.h"
#include "platform/shared_variable.h"
#include "solver/background_solve.h"
#include "solver/solver.h"

namespace Fennick::Platform {
class FileLock;
class GameObject;
class InputField;
class Slider;
class SpriteRenderer;
class Text;
class TileSurface;
}  // namespace Fennick::Platform
namespace Fennick::Level::Obj {
class BackgroundObj;
class LevelObj;
}  // namespace Fennick::Level::Obj

namespace Fennick::Level::LevelEditor {

class Drawer;
class RuneCardEditor;

class LevelEditor : public Platform::Component, public Framework::EditorController {
public:
    enum class PlacingType { Tile = 0, LevelObj = 1, BackgroundObj = 2 };

    // A level file the designer can open: a shipped level or one saved before.
    struct LevelFile {
        std::string name;   // the file's name without .txt
        std::string path;   // full path
        std::string title;  // shown in the list: the name, and the level's title or whose it is
    };

    struct SceneRefs {
        Platform::TileSurface* tileMap = nullptr;
        Platform::SpriteRenderer* gridGuide = nullptr;  // material floats "_Width" and "_Height"
        const Obj::LevelObj* levelObjPrefab = nullptr;
        const Obj::BackgroundObj* backgroundObjPrefab = nullptr;
        // Hidden during a test play.
        Platform::GameObject* runeCardEditorGameObject = nullptr;
        Platform::GameObject* drawerGameObject = nullptr;
        Platform::GameObject* previewGameObject = nullptr;
        // Shown only during a test play: the control that ends it.
        Platform::GameObject* testPlayGameObject = nullptr;
        Platform::GameObject* levelObjRoot = nullptr;
        Platform::SpriteRenderer* backgroundSpriteRenderer = nullptr;
        Platform::GameObject* background = nullptr;
        Int2 mapSize{5, 5};
        int mapSizeMin = 3;
        int mapSizeMax = 7;
        std::string testLevelName;
        Vec3 camOffset{};
        Drawer* tileDrawer = nullptr;
        Drawer* levelObjDrawer = nullptr;
        Drawer* backgroundObjDrawer = nullptr;
        Platform::GameObject* runeDrawer = nullptr;
        Platform::Slider* xSlider = nullptr;
        Platform::Slider* ySlider = nullptr;
        // The map's width and height, written on the sliders' handles.
        Platform::Text* widthLabel = nullptr;
        Platform::Text* heightLabel = nullptr;
        Platform::InputField* levelName = nullptr;
        RuneCardEditor* runeCardEditor = nullptr;
        Platform::IntEventChannel* tileSelected = nullptr;
        Platform::IntEventChannel* levelObjSelected = nullptr;
        Platform::IntEventChannel* backgroundObjSelected = nullptr;

        // The palettes' button's label: what a press does ("Hide", or "Show" while hidden).
        Platform::Text* drawerToggleLabel = nullptr;
        // What the designer is told: saved paths, refusals.
        Platform::Text* messageText = nullptr;
        // Shown while the eraser is on: a left release erases as the right button does.
        Platform::GameObject* eraserMark = nullptr;
        // Shown while the fill is on: a tap on a tile fills the cells joined to it.
        Platform::GameObject* fillMark = nullptr;
        // Shown beside the name while the level has changes not saved.
        Platform::GameObject* unsavedMark = nullptr;
        // The list of level files to open: a panel, the parent of its entries and the entry
        // template (a button with a label child named "Label").
        Platform::GameObject* openPanel = nullptr;
        Platform::GameObject* openList = nullptr;
        const Platform::GameObject* openEntryPrefab = nullptr;
        // The solve button's label ("Solve", "Stop" while searching) and the button that plays
        // the solution found, shown only while there is one for the level as it stands.
        Platform::Text* solveLabel = nullptr;
        Platform::GameObject* playSolutionButton = nullptr;
        // Asked before unsaved changes would be lost, and after a crash left a recovery file.
        Platform::GameObject* leaveQuestion = nullptr;
        Platform::Text* leaveQuestionText = nullptr;
        Platform::GameObject* recoveryQuestion = nullptr;
        // Asked before a save replaces a file it did not write; its text names the file.
        Platform::GameObject* replaceQuestion = nullptr;
        Platform::Text* replaceQuestionText = nullptr;
    };

    explicit LevelEditor(SceneRefs refs);
    ~LevelEditor() override;

    void Init(const Framework::WorldSetting& worldSetting) override;
    void OpenLevelFile(const std::string& path) override;
    // Escape: the question, list or composer on top closes as its Cancel or Close would; with
    // none open the game's quit (which asks about unsaved work) goes on. The crash question waits
    // for its answer.
    bool StepBack() override;
    // The catalogue's index of the world being edited.
    int WorldIndex() const;

    // Writes the level file, and its stored solution once the solver finds one; false, with the
    // reason shown, when nothing was written (or while it asks before replacing a file).
    bool Save();
    // The replace question's answers.
    void ReplaceAndSave();
    void CancelReplace();
    bool IsAskingToReplace() const;
    void TestPlay();
    void BackToMenu();
    void UndoLastBackgroundObj();
    void ToggleDrawerVisibility();
    void ToggleBackground();
    void OnTileSelected(int id);
    void OnLevelObjSelected(int id);
    void OnBackgroundObjSelected(int id);
    void OnMapSizeChange(float value);

    // The record of the layers; none, with the error logged, without a start or end point.
    std::optional<LevelSave> GetLevelSave() const;
    // The level's share code on the clipboard, titled with the typed name, when the level rules
    // take it; else the reason is shown.
    void CopyCode();

    // Over a cell of the map: 0 <= x < width and -height < y <= 0.
    bool IsOnMap(Vec3 worldPos) const;

    // An empty map of the starting size and no name; unsaved work is asked about first. Undo
    // brings back the level before.
    void New();

    // Undo and redo of edits (the keys and the on-screen buttons).
    void Undo();
    void Redo();
    // Touch has no right button: with the eraser on, a left release erases.
    void ToggleEraser();
    bool EraserOn() const { return _eraser; }
    // With the fill on, a tap in tile painting fills the cells joined to the tapped one that hold
    // the same tile (or none).
    void ToggleFill();
    bool FillOn() const { return _fill; }

    // Where the level of this name is written: the user's level folder (the world's level path
    // under the per-user data folder), or the content folder when the game was started to edit
    // content and it is writable. Temporaries that a write broken off by a crash left there are
    // removed when the editor starts.
    std::string SavePath(const std::string& levelName) const;
    std::string SaveFolder() const;
    // Why nothing of this editor's work can be written (another running copy holds the lock of
    // the save folder or the level folder), or empty when it can.
    const std::string& CannotKeepWork() const { return _cannotKeepWork; }
    // The world's shipped levels, then those saved in either folder, each once.
    std::vector<LevelFile> LevelFiles() const;
    void ToggleOpenList();
    // Loads a level file into the layers and the hand; false, with the file and field shown,
    // when it is refused (the level being edited stays as it was), or while it asks about unsaved
    // work. A level of another world of the catalogue reopens the editor for that world.
    bool Open(const std::string& path);
    // The catalogue's index of the world whose level folder (or list) holds the file, if any.
    std::optional<int> WorldOfFile(const std::string& path) const;

    // The game's solver on the level being edited, on a thread of its own so the editor's frames
    // never wait for it; pressed again it stops the search. Any edit stops it too.
    void ToggleSolve();
    // From the start of a search until its end has been shown.
    bool IsSolving() const { return _solving; }
    // Blocks until a search on its thread has ended, for tests that step frames faster than it
    // searches; its end shows on the next frame.
    void WaitForSolve() const { _background.Wait(); }
    // The search's result for the level as it stands, or none.
    const SolveResult* SolveResultForLevel() const;
    // Test-plays the level and plays the shortest solution found through the cards.
    void PlaySolution();
    // Milliseconds the search for a saved level's stored solution may still take when the editor
    // is left right after the save.
    static constexpr double LeaveSolveMs = 1000.0;
    // Moves the search tries each frame on the editor's own thread instead (0: on a thread of its
    // own): a count makes the frames a search takes the same on every machine.
    void SetSolveMovesPerFrame(std::size_t moves) { _solveMovesPerFrame = moves; }

    // Leaving with unsaved changes asks first; these are the question's answers.
    void SaveAndLeave();
    void DiscardAndLeave();
    void CancelLeave();
    bool IsAskingToLeave() const;
    // The recovery question's answers.
    void RestoreRecovery();
    void DiscardRecovery();
    bool IsOfferingRecovery() const;
    // The world's recovery file in the per-user data folder.
    std::string RecoveryPath() const;

    bool Initialized() const { return _initialized; }
    bool IsInTestPlay() const { return _isInTestPlay; }
    bool IsEditorHidden() const { return _isEditorHidden; }
    bool HasUnsavedChanges() const;
    bool CanUndo() const { return _history.CanUndo(); }
    bool CanRedo() const { return _history.CanRedo(); }
    Int2 MapSize() const { return _mapSize; }
    int CurId() const { return _curId; }
    PlacingType CurPlacingType() const { return _placingType; }
    int CurBackgroundId() const { return _curBackgroundId; }
    const std::string& Message() const { return _message; }
    const Framework::WorldSetting* WorldSetting() const { return _worldSetting; }
    Editor::ObjMapEditor& ObjMapEditor() const { return *_objMapEditor; }
    Editor::TileMapEditor& TileMapEditor() const { return *_tileMapEditor; }
    Editor::BackgroundObjMapEditor& BackgroundObjMapEditor() const { return *_backgroundObjMapEditor; }
    const SceneRefs& Refs() const { return _refs; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Exit { None, Menu, Quit, Open, New };

    void CreateLayers();
    void LockFolders();
    bool WriteLevel(const std::string& path);
    void WriteSolution(const std::string& levelPath, const SolveResult& result);
    void OpenNow(const std::string& path, int world);
    void NewNow();
    void FillPalettes();
    void MapSizeToSlider();
    // The width and height written on the sliders' handles.
    void ShowSizes();
    void SliderToMapSize();
    void ShowBackground();
    void HandlePointer();
    void HandleKeys();
    void Place(Vec3 mousePos);
    void Erase(Vec3 mousePos);
    void StrokeTo(Vec3 world);
    void EndStroke();
    void Fill(Vec3 world);
    int ObjIdAt(Int2 cell) const;
    int TileIdAt(Int2 cell) const;
    Drawer* DrawerOf(PlacingType type) const;
    void Select(int id, PlacingType type);

    // The layers as a record, whatever they hold.
    LevelSave BuildRecord() const;
    // What keeps the level from being saved, as the level tool's validate says it, worded for the
    // designer (which of start and end is missing, which card is empty); none when it can be.
    std::optional<std::string> LevelProblem() const;
    // keepOutside: what lies outside the record's size is kept aside (an undo or a redo), as a
    // shrink keeps it; otherwise what was kept aside is forgotten (another level).
    void ApplyRecord(const LevelSave& record, bool keepOutside = false);
    // What a smaller size leaves outside the map is kept aside until the editor is left; a larger
    // size brings back what lies inside it again, into empty cells.
    void KeepOutside(Int2 from, Int2 size);
    void BringBackInside();
    // An undone or redone state onto the layers.
    void ShowState(const std::optional<EditState>& state);
    // The level and the name as they are now.
    EditState CurrentState() const;
    std::string TypedName() const;
    // A name typed since the last step becomes a step of its own.
    void CommitName();
    // After any change of the level: history, recovery file. resize: a slider's change, one step
    // for a whole drag.
    void Changed(bool resize = false);
    void MarkSaved();
    void WriteRecovery();
    void RemoveRecovery();
    void KeepRecoveryAside(const std::string& why);
    void OfferRecovery();
    void AskBeforeLeaving(Exit exit);
    void LeaveNow(Exit exit);
    void ShowMessage(std::string message, bool error, bool log = true);

    // The editor's own map and guide, hidden while a test level lies over it.
    void ShowMap(bool shown);
    Platform::Task<void> LoadTestScene(LevelSave record);
    Platform::Task<void> UnloadTestScene();
    // quiet: started by a save for the stored solution; the message line is left as it is.
    void StartSolve(bool quiet);
    void FinishSolutionSearch();
    Platform::Task<void> RunSolve();
    void StepSolver();
    // The ended search's result, or none while it runs or when none ran.
    const SolveResult* EndedResult() const;
    // What the search found, said (or, for a save's, written as the stored solution).
    void OnSolveEnded();
    void StopSolve(const std::string& why);
    void ShowSolveState();
    Platform::Task<void> PlayMoves(std::vector<CardMove> moves);

    SceneRefs _refs;
    int _curId = -1;
    Vec3 _mousePos{};
    bool _initialized = false;
    bool _pauseSlider = false;
    bool _isInTestPlay = false;
    bool _isEditorHidden = false;
    PlacingType _placingType = PlacingType::Tile;
    std::unique_ptr<Editor::ObjMapEditor> _objMapEditor;
    std::unique_ptr<Editor::TileMapEditor> _tileMapEditor;
    std::unique_ptr<Editor::BackgroundObjMapEditor> _backgroundObjMapEditor;
    const Framework::WorldSetting* _worldSetting = nullptr;
    int _curBackgroundId = 0;
    Int2 _mapSize;
    std::vector<Platform::Subscription> _subscriptions;
    int _quitGuard = 0;

    bool _eraser = false;
    bool _fill = false;
    // A press on the map and the cells it has crossed: the whole stroke is one step of the history.
    struct Stroke {
        bool active = false;
        bool erase = false;
        bool changed = false;
        Platform::PointerButton button = Platform::PointerButton::Left;
        Vec3 last{};
        std::vector<Int2> painted;
    };
    Stroke _stroke;
    bool _resizeRecorded = false;
    struct OffMapCell {
        Int2 cell;
        int tile = -1;
        int obj = -1;
        int stage = 0;
    };
    std::vector<OffMapCell> _offMap;
    bool _messageFresh = false;
    bool _applying = false;
    EditHistory _history;
    EditState _savedState;
    Exit _pendingLeave = Exit::None;
    std::string _pendingOpen;
    // The file the last save wrote: saving to it again asks nothing.
    std::string _writtenPath;
    // The solution found for the level as saved is written beside this file.
    std::string _solutionFor;
    std::string _cannotKeepWork;
    // The recovery file waits for the designer's answer: nothing writes or removes it meanwhile.
    bool _recoveryPending = false;
    std::unique_ptr<Solver> _solver;  // a search stepped a number of moves a frame
    BackgroundSolve _background;      // or one on its own thread
    bool _solving = false;
    std::size_t _solveMovesPerFrame = 0;
    std::string _solvedState;  // the level the solver searched, as file text
    bool _quietSolve = false;
    std::vector<CardMove> _movesToPlay;
    std::string _message;
    // Held while the editor lives: no other running copy clears the save folder under its writes.
    std::unique_ptr<Platform::FileLock> _saveFolderLock;
};

}  // namespace Fennick::Level::LevelEditor
