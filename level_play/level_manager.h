// LevelManager: the controller of a level scene. Builds the level from its record, owns the tile
// and object layers, the route graph and the undo history, and runs the turn: a snapshot before
// each card, the world's rule after it, then the evaluation, the walk and the end menu.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stack>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/game_end_status.h"
#include "board/turn.h"
#include "framework/scene_controllers.h"
#include "game_data/level_save.h"
#include "level_model/obj_map_editor.h"
#include "level_model/tile_map_editor.h"
#include "level_play/level_graph.h"
#include "platform/component.h"
#include "platform/shared_variable.h"
#include "platform/task.h"
#include "runes/rune_level.h"
#include "solver/background_solve.h"
#include "solver/card_move.h"
#include "solver/position.h"
#include "world_rules/rule_level.h"

namespace Fennick::Platform {
class AudioPlayer;
class GameObject;
class RectTransform;
class SpriteRenderer;
class TileSurface;
}  // namespace Fennick::Platform
namespace Fennick::Level::Obj {
class BackgroundObj;
}
namespace Fennick::Level::Rune {
class RuneCardManager;
}
namespace Fennick::UI {
class LevelUI;
}

namespace Fennick::Level {

class Character;
class WorldSystem;

class LevelManager : public Platform::Component,
                     public Framework::LevelController,
                     public Rune::RuneLevel,
                     public RuleLevel {
public:
    struct SceneRefs {
        Platform::TileSurface* tilemap = nullptr;
        const Obj::LevelObj* levelObjPrefab = nullptr;
        const Obj::BackgroundObj* backgroundObjPrefab = nullptr;
        Platform::SharedVec2* mapSize = nullptr;  // published (width, height); the cards read it
        Character* character = nullptr;
        Platform::SpriteRenderer* backgroundSpriteRenderer = nullptr;
        Platform::GameObject* background = nullptr;  // moved to the map's centre
        Rune::RuneCardManager* runeCardManager = nullptr;
        UI::LevelUI* levelUI = nullptr;
        Platform::GameObject* levelObjRoot = nullptr;
        Platform::GameObject* backgroundObjRoot = nullptr;
        Platform::AudioPlayer* bgmAudioSource = nullptr;
        // The part of the screen the map's cells keep to: between the top bar and the hand.
        const Platform::RectTransform* mapArea = nullptr;
        // The tutorial templates a level setting names, by name.
        std::map<std::string, const Platform::GameObject*> tutorialTemplates;
    };

    // One per played card.
    struct Snapshot {
        std::vector<Editor::SnapshotObjData> ObjData;
        Rune::RuneCard* UsedRuneCard = nullptr;
        CardMove Move;  // how it was played, for a redo
    };

    LevelManager();
    explicit LevelManager(SceneRefs refs);
    ~LevelManager() override;

    // For the scene builder, whose hand and preview refer back to this manager: it adds the
    // manager first and hands over the whole set once the parts exist, before Init.
    void SetSceneRefs(SceneRefs refs) { _refs = std::move(refs); }

    // Reads the level file and the level's name, then the Init below. A file that cannot be
    // read or does not fit the world throws LevelRefused and the level stays unset, so the flow
    // that entered it fails.
    void Init(const Framework::WorldSetting& worldSetting, const Framework::LevelSetting& levelSetting) override;
    // One of the player's own levels, checked against the world first (LevelRefused), no tutorial.
    void InitPlayerLevel(const Framework::WorldSetting& worldSetting, const Framework::PlayerLevel& level) override;
    // Builds and starts the level (also the editor's test play, with no tutorials). A scene that
    // gives no tile surface, object template or object parent throws Platform::SceneWiringError.
    void Init(const Framework::WorldSetting& worldSetting, LevelSave levelSave, std::string levelName,
              const Platform::GameObject* staticTutorialUI, const std::vector<const Platform::GameObject*>& tutorialUI);

    // The editor's test play: a win records no progress, and the end menus' next and menu call
    // onLeave, which takes the designer back to the editor.
    void SetTestPlay(std::function<void()> onLeave) { _testPlayLeave = std::move(onLeave); }
    bool IsTestPlay() const { return static_cast<bool>(_testPlayLeave); }

    // The turn, called by the cards.
    void BeforeRunePerformed(Rune::RuneCard& runeCard) override;
    void OnRunePerformed(const std::vector<Vec3>& performedPositions,
                         std::span<const Rune::RuneType> runeTypes) override;
    bool CanInteractWithRune() const override;

    // Undo: the last card back, or right after a restart the position before it.
    void ApplySnapshot();
    // Plays the card the last undo took back, as it was played; a new card clears what can be
    // redone.
    void Redo();
    // Shows the next card of a shortest solution from here with the placement preview, without
    // playing it; searched on a thread of its own, the frames going on. When none exists it says
    // so. A card, an undo or a restart meanwhile cancels it.
    void ShowHint();
    bool HintSearching() const { return _hintSearching; }
    // Blocks until the hint's search has ended, for tools and tests that step frames faster than
    // it searches; the hint shows on the next frame.
    void WaitForHint() const { _hintSearch.Wait(); }
    // The move the latest hint showed; none when it found no way.
    const std::optional<CardMove>& LastHint() const { return _lastHint; }
    bool CanUndo() const { return !_snapshots.empty() || _beforeRestart.has_value(); }
    bool CanRedo() const { return !_redo.empty(); }
    void Restart();
    void ReturnToMenu();
    // Escape and the window's close button: back to the level list (to the editor in a test play).
    bool StepBack() override;
    void LoadNextLevel();
    // Evaluates the map now: on a result the character walks, then the end menu shows.
    void CheckWin();

    Int2 MapSize() const override { return _save.MapSize; }
    void StartRuleTask(Platform::Task<void> task) override { StartTask(std::move(task)); }
    Platform::Engine& RuleEngine() const override { return GetEngine(); }
    Editor::TileMapEditor* TileMapEditor() const override { return _tileMapEditor.get(); }
    Editor::ObjMapEditor* ObjMapEditor() const override { return _objMapEditor.get(); }
    const Framework::WorldSetting* WorldSetting() const override { return _worldSetting; }
    Platform::Motion CardMotion() const override;

    // Where the level stands, for the solver and a hint: the layers' board with the world rule's
    // state, the hand with the cards played, the card played last. Meaningful while the level
    // takes input (CanInteractWithRune); the level must be set up.
    Position CurrentPosition() const;

    bool Initialized() const { return _initialized; }
    bool IsAnimating() const { return _isAnimating; }
    GameEndStatus PendingGameEndStatus() const { return _gameEndStatus; }
    const LevelSave& Save() const { return _save; }
    const LevelGraph* Graph() const { return _graph.get(); }
    std::size_t SnapshotCount() const { return _snapshots.size(); }
    const SceneRefs& Refs() const { return _refs; }

protected:
    void Update() override;

private:
    // The layers' board with the world rule's state.
    Board CurrentBoard() const;
    // A turn's verdict: on a result the character walks the route (start point first), then the
    // end menu shows.
    void FinishTurn(GameEndStatus status, const std::vector<Int2>& route);
    Platform::Task<void> EndOfGame(std::stack<Obj::LevelObj*> route);
    void ShowEndMenu();
    void SetupLevel(const LevelSave& save);
    void PublishMapSize();
    // The main camera over the map, its cells kept inside the map's area when there is one.
    void PlaceCamera() const;
    void PlaceCharacter();
    void OnWorldSystemEnd();
    Platform::Task<void> Replay(CardMove move);
    Platform::Task<void> SearchHint();
    bool Busy() const;
    // The world's rule, or a rule of the base class when the catalogue was read without one.
    WorldSystem& Rule() const;

    SceneRefs _refs;
    const Framework::WorldSetting* _worldSetting = nullptr;
    bool _isAnimating = false;
    bool _initialized = false;
    GameEndStatus _gameEndStatus = GameEndStatus::None;
    // Kept whole for restarts; the cards point into its RuneCards, which never change size.
    LevelSave _save;
    std::unique_ptr<Editor::TileMapEditor> _tileMapEditor;
    std::unique_ptr<Editor::ObjMapEditor> _objMapEditor;
    std::unique_ptr<LevelGraph> _graph;
    std::stack<Snapshot> _snapshots;
    std::vector<CardMove> _redo;  // the latest undone last
    // What a restart threw away, until the level is set up again.
    struct BeforeRestart {
        std::vector<Editor::SnapshotObjData> ObjData;
        std::vector<bool> Used;  // by card
        std::stack<Snapshot> Snapshots;
    };
    std::optional<BeforeRestart> _beforeRestart;
    bool _replaying = false;
    bool _hintSearching = false;
    std::optional<CardMove> _lastHint;
    BackgroundSolve _hintSearch;
    std::unique_ptr<WorldSystem> _baseRule;
    TurnRule _turnRule;
    Board _turnBoard;          // the card's turn, played on it
    TurnSteps _turnSteps;      // what the turn did, for the rule to animate
    bool _endMenuDue = false;  // the walk has ended: the next frame shows the end menu
    std::function<void()> _testPlayLeave;
    std::optional<int> _fewestCards;  // the stored shortest win of a catalogue level, or the daily puzzle's
};

}  // namespace Fennick::Level
