/*
 * Runs a level from its save to its end menu. A card's turn goes through BeforeRunePerformed,
 * which records the undo step and the board, OnRunePerformed, which computes and animates the
 * turn, and OnWorldSystemEnd, which hands the result to FinishTurn. A decided game then starts the
 * walk, and Update opens the menu after it. Undo, redo and restart swap the object layer, the
 * cards' used marks and the history together, and each refreshes the graph. The turn, walk and
 * replay flags keep these actions from overlapping.
 */
#include "level_play/level_manager.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "board/map_coords.h"
#include "framework/game_manager.h"
#include "game_data/world_setting.h"
#include "level_model/background_obj.h"
#include "level_model/background_obj_map_editor.h"
#include "level_model/layer_board.h"
#include "level_model/level_validation.h"
#include "level_play/character.h"
#include "level_play/hint_ghost.h"
#include "level_play/level_camera.h"
#include "level_play/level_ui.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/media/audio_player.h"
#include "platform/render/camera.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_wiring.h"
#include "platform/trackable.h"
#include "platform/ui/rect_transform.h"
#include "runes/card_driver.h"
#include "runes/rune_card.h"
#include "runes/rune_card_manager.h"
#include "runes/rune_indicator.h"
#include "solver/solver.h"
#include "world_rules/world_system.h"

namespace Fennick::Level {

using Framework::GameManager;

namespace {
// The number of moves of a level's stored shortest win ("W-L.solution.txt" beside its file: one
// move a line, '#' lines are remarks); none without one.
std::optional<int> StoredShortestWin(const Platform::Storage& storage, const std::string& levelPath) {
    // The last four characters are taken as the extension: "1-2.txt" becomes "1-2.solution.txt". A
    // shorter path has none to replace.
    if (levelPath.size() < 4) return std::nullopt;
    const std::string path =
        Platform::Storage::Join(storage.DataPath(), levelPath.substr(0, levelPath.size() - 4) + ".solution.txt");
    if (storage.Kind(path) == Platform::FileKind::Missing) return std::nullopt;
    const auto text = storage.ReadText(path);
    if (!text) return std::nullopt;
    int moves = 0;
    std::size_t start = 0;
    while (start < text->size()) {
        // A last line without a line break still counts, while empty lines do not: two moves with
        // a remark and an empty line between them give 2.
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        if (end > start && (*text)[start] != '#') ++moves;
        start = end + 1;
    }
    // A file with remarks alone counts as having no stored win, so that no record of zero cards is
    // shown.
    return moves > 0 ? std::optional<int>(moves) : std::nullopt;
}
}  // namespace

LevelManager::LevelManager() = default;
LevelManager::LevelManager(SceneRefs refs) : _refs(std::move(refs)) {}
LevelManager::~LevelManager() = default;

// A refused level throws before any member is changed, so the manager keeps the state it had.
// Warnings are only logged.
void LevelManager::Init(const Framework::WorldSetting& worldSetting, const Framework::LevelSetting& levelSetting) {
    LevelSave save;
    std::string error;
    std::vector<std::string> warnings;
    if (!LoadValidLevel(GetEngine().GetStorage(), levelSetting.LevelText().path, worldSetting, save, error, &warnings))
        throw Framework::LevelRefused(error);
    for (const std::string& warning : warnings) Platform::Log::Warn("level: {}", warning);
    std::string name = levelSetting.NameOrFileName();
    if (levelSetting.LevelNameNeedTranslate()) {
        // Without a game manager the untranslated name is used.
        if (const auto* gm = GameManager::Instance()) name = gm->GetLocalizationText(name);
    }

    // An empty name means no tutorial and passes silently; an unknown one is logged. Both give
    // null, and the level loads without that page.
    auto templateNamed = [this](const ContentPath& templateName) -> const Platform::GameObject* {
        if (templateName.empty()) return nullptr;
        auto it = _refs.tutorialTemplates.find(templateName);
        if (it != _refs.tutorialTemplates.end()) return it->second;
        Platform::Log::Warn("level: no tutorial template named \"{}\"", templateName);
        return nullptr;
    };
    const Platform::GameObject* staticTutorial = templateNamed(levelSetting.StaticTutorialUI());
    std::vector<const Platform::GameObject*> pages;
    for (const ContentPath& page : levelSetting.TutorialUI()) {
        if (const auto* t = templateNamed(page)) pages.push_back(t);
    }
    Init(worldSetting, std::move(save), std::move(name), staticTutorial, pages);
    _fewestCards = StoredShortestWin(GetEngine().GetStorage(), levelSetting.LevelText().path);
}

// The level is written as save text and read back through ReadValidLevel, so a level made by a
// player can be refused just as one from a file can, again before anything is changed.
void LevelManager::InitPlayerLevel(const Framework::WorldSetting& worldSetting, const Framework::PlayerLevel& level) {
    LevelSave save;
    std::string error;
    if (!ReadValidLevel(WriteLevelSave(level.level), level.title, worldSetting, save, error))
        throw Framework::LevelRefused(error);
    Init(worldSetting, std::move(save), level.title, nullptr, {});
    // Zero or less means that no shortest win is known.
    _fewestCards = level.fewestCards > 0 ? std::optional<int>(level.fewestCards) : std::nullopt;
}

// The steps depend on each other: layers before the graph, the graph before SetupLevel, objects
// before the character is placed, and the world's rule last, when it can look at a finished level.
void LevelManager::Init(const Framework::WorldSetting& worldSetting, LevelSave levelSave, std::string levelName,
                        const Platform::GameObject* staticTutorialUI,
                        const std::vector<const Platform::GameObject*>& tutorialUI) {
    Platform::RequireRef(_refs.tilemap, "LevelManager::SceneRefs::tilemap");
    Platform::RequireRef(_refs.levelObjPrefab, "LevelManager::SceneRefs::levelObjPrefab");
    Platform::RequireRef(_refs.levelObjRoot, "LevelManager::SceneRefs::levelObjRoot");
    // Kept as a pointer and used by later turns and restarts, so the world setting must outlive
    // the level.
    _worldSetting = &worldSetting;
    _save = std::move(levelSave);
    const Int2 size = _save.MapSize;

    _tileMapEditor = std::make_unique<Editor::TileMapEditor>(*_refs.tilemap, size, worldSetting);
    _objMapEditor =
        std::make_unique<Editor::ObjMapEditor>(*_refs.levelObjPrefab, size, worldSetting, *_refs.levelObjRoot);
    // The history belongs to the layers and cards of the level before, and a running hint search
    // to its position; none of them may reach the new level.
    _snapshots = {};
    _redo.clear();
    _beforeRestart.reset();
    _hintSearch.Cancel();

    PublishMapSize();
    // The graph keeps a reference to the object layer, so a new layer needs a new graph.
    _graph = std::make_unique<LevelGraph>(Vec2{static_cast<float>(size.x), static_cast<float>(size.y)}, *_objMapEditor);
    SetupLevel(_save);
    PlaceCharacter();

    auto& resources = Platform::Resources::Of(GetEngine());
    if (_refs.backgroundSpriteRenderer != nullptr) {
        const auto& backgrounds = worldSetting.Backgrounds();
        // An id outside the world's list clears the sprite instead of reading past the end.
        const bool known = _save.BackgroundId >= 0 && static_cast<std::size_t>(_save.BackgroundId) < backgrounds.size();
        _refs.backgroundSpriteRenderer->SetSprite(
            known ? resources.LoadSprite(backgrounds[static_cast<std::size_t>(_save.BackgroundId)]) : nullptr);
    }

    // Before the cards: a card lifted over the map takes the size of the map's cells from it.
    PlaceCamera();
    // The background covers the view: over the map's centre, or where the camera moved to keep
    // the map clear of the bars.
    if (_refs.background != nullptr) {
        const auto* gm = Framework::GameManager::Instance();
        const Vec3 view = gm != nullptr && gm->MainCamera() != nullptr
                              ? gm->MainCamera()->Position()
                              : Vec3{static_cast<float>(size.x) * 0.5f, -static_cast<float>(size.y) * 0.5f, 0.0f};
        _refs.background->SetWorldPosition({view.x, view.y, 0.0f});
    }
    if (_refs.runeCardManager != nullptr) _refs.runeCardManager->Init(_save.RuneCards);

    if (_refs.bgmAudioSource != nullptr) {
        const auto& music = worldSetting.BackgroundMusic();
        _refs.bgmAudioSource->SetClip(music.empty() ? nullptr : resources.LoadAudioClip(music));
        _refs.bgmAudioSource->SetLoop(true);
        _refs.bgmAudioSource->Play();
    }
    if (_refs.levelUI != nullptr)
        _refs.levelUI->Init(staticTutorialUI, tutorialUI, worldSetting.WorldColor(), levelName);

    _isAnimating = false;
    _endMenuDue = false;
    // Until the first call gets here, Update does nothing and cards cannot be played.
    _initialized = true;
    _turnRule = TurnRuleOf(worldSetting);
    Rule().Init(*this);
}

// The world's own rule if it has one, otherwise a plain WorldSystem made at first use and kept.
// The cast lets const callers such as Busy and CurrentBoard be the ones that make it.
WorldSystem& LevelManager::Rule() const {
    if (_worldSetting != nullptr && _worldSetting->WorldSystem() != nullptr) return *_worldSetting->WorldSystem();
    if (!_baseRule) const_cast<LevelManager*>(this)->_baseRule = std::make_unique<WorldSystem>();
    return *_baseRule;
}

void LevelManager::PlaceCamera() const {
    const auto* gm = Framework::GameManager::Instance();
    if (gm == nullptr || gm->MainCamera() == nullptr) return;
    const Int2 size = _save.MapSize;
    // Without a map area the map is only centred, and no part of the screen is kept free for bars.
    if (_refs.mapArea == nullptr) {
        Helper::Camera::SetupLevelCamera(*gm->MainCamera(), size, {0.0f, 0.0f, 0.0f});
        return;
    }
    // The band is the span from the smallest to the largest y of the corners, so their order does
    // not matter.
    const auto corners = _refs.mapArea->ScreenCorners();
    float top = corners[0].y;
    float bottom = corners[0].y;
    for (const Vec2& corner : corners) {
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    Helper::Camera::SetupLevelCamera(*gm->MainCamera(), size, {0.0f, 0.0f, 0.0f}, top, bottom);
}

void LevelManager::PublishMapSize() {
    if (_refs.mapSize != nullptr)
        _refs.mapSize->SetValue({static_cast<float>(_save.MapSize.x), static_cast<float>(_save.MapSize.y)});
}

void LevelManager::PlaceCharacter() {
    if (_refs.character == nullptr) return;
    // A level without a start point leaves the figure where it is, but still puts it in its idle
    // state.
    if (const Obj::LevelObj* start = _objMapEditor->StartPoint())
        _refs.character->Owner().SetWorldPosition(start->Owner().WorldPosition());
    _refs.character->ResetAnimation();
}

// Adds to the layers without clearing them, so they must be empty: Init has just made them, and
// Restart removes their contents first.
void LevelManager::SetupLevel(const LevelSave& save) {
    // Ids and positions are parallel lists. The shorter one sets the count, so 5 ids with 4
    // positions place 4 tiles.
    const std::size_t tiles = std::min(save.TileID.size(), save.TilePos.size());
    for (std::size_t i = 0; i < tiles; ++i) _tileMapEditor->Place(save.TilePos[i], save.TileID[i]);

    const std::size_t objs = std::min({save.LeveLObjID.size(), save.LeveLObjPos.size(), save.LevelObjStage.size()});
    for (std::size_t i = 0; i < objs; ++i)
        _objMapEditor->Place(save.LeveLObjPos[i], save.LeveLObjID[i], save.LevelObjStage[i]);

    _graph->Update(LevelGraph::XMul);

    if (_refs.backgroundObjPrefab != nullptr && _refs.backgroundObjRoot != nullptr) {
        const std::size_t decorations = std::min(save.BackgroundObjID.size(), save.BackgroundObjPos.size());
        for (std::size_t i = 0; i < decorations; ++i)
            Editor::BackgroundObjMapEditor::CreateDecoration(*_refs.backgroundObjPrefab, *_refs.backgroundObjRoot,
                                                             save.BackgroundObjPos[i], *_worldSetting,
                                                             save.BackgroundObjID[i]);
    }
}

Platform::Motion LevelManager::CardMotion() const { return Framework::CurrentMotion(); }

// Unlike Busy, this does not look at _replaying, because a redone card goes through the card's own
// handling while that flag is set.
bool LevelManager::CanInteractWithRune() const {
    if (!_initialized) return false;
    const bool walking = _refs.character != nullptr && _refs.character->IsAnimating();
    return Rule().CanInteract() && !_isAnimating && !walking;
}

// Must run before the card's pattern touches the layers: the snapshot taken here is what undo
// brings back, and the board is what the turn is computed on.
void LevelManager::BeforeRunePerformed(Rune::RuneCard& runeCard) {
    CardMove move;
    if (_refs.runeCardManager != nullptr) {
        const auto& cards = _refs.runeCardManager->Cards();
        // A card that is not in the hand gets the index one past the end, which Replay's range
        // check turns away.
        move.card = static_cast<int>(std::find(cards.begin(), cards.end(), &runeCard) - cards.begin());
    }
    move.angle = runeCard.CurAngle();
    const Vec3 at = runeCard.PreviewPosition();
    move.point = {at.x, at.y};
    _hintSearch.Cancel();
    _snapshots.push(Snapshot{_objMapEditor->TakeSnapshot(), &runeCard, move});
    // A new move by the player makes the undone ones meaningless. A redo keeps the rest, so that
    // several can follow one another.
    if (!_replaying) _redo.clear();
    // The turn is played on the board as the map stands before the card's pattern.
    _turnBoard = CurrentBoard();
}

void LevelManager::OnRunePerformed(const std::vector<Vec3>& performedPositions,
                                   std::span<const Rune::RuneType> runeTypes) {
    const bool walking = _refs.character != nullptr && _refs.character->IsAnimating();
    // A card performed during a turn or a walk starts no second turn.
    if (_isAnimating || walking) return;
    _isAnimating = true;
    PlacedCard card;
    // The cells have a fixed capacity, so the count is the smallest of positions, types and
    // capacity.
    card.count = std::min({performedPositions.size(), runeTypes.size(), card.cells.size()});
    for (std::size_t k = 0; k < card.count; ++k) {
        card.cells[k] = WorldPosToMapCoord(performedPositions[k]);
        card.types[k] = runeTypes[k];
    }
    // The whole turn is computed here at once, and the animation then only shows it. The steps are
    // a member because OnWorldSystemEnd reads their status and route after this method has
    // returned.
    PlayTurn(_turnBoard, _turnRule, card, _turnSteps);
    // The level may be gone before the animation ends; the callback then does nothing.
    Platform::Weak<LevelManager> self(this);
    Rule().AnimateTurn(_turnSteps, *this, [self] {
        if (LevelManager* manager = self.Get()) manager->OnWorldSystemEnd();
    });
}

void LevelManager::OnWorldSystemEnd() {
    _isAnimating = false;
    // Brings the graph in line with the changed layer. The result itself comes from the computed
    // steps and is not searched for again.
    _graph->Update(LevelGraph::XMul);
    FinishTurn(_turnSteps.status, _turnSteps.route);
}

// Decides the game from the layers as they stand, without a card being played.
void LevelManager::CheckWin() {
    if (!_graph) return;
    _graph->Update(LevelGraph::XMul);
    const GameEndStatus status = _graph->GetGameEndStatus();
    std::vector<Int2> route;
    // Works on a copy of the stack, so the graph keeps its route. The start point is on top and so
    // comes first in the list. With status None this may be an earlier route, which FinishTurn
    // then ignores.
    for (auto stack = _graph->Route(); !stack.empty(); stack.pop())
        route.push_back(WorldPosToMapCoord(stack.top()->Owner().WorldPosition()));
    FinishTurn(status, route);
}

void LevelManager::FinishTurn(GameEndStatus status, const std::vector<Int2>& route) {
    _gameEndStatus = status;
    if (status == GameEndStatus::Win || status == GameEndStatus::Lose) {
        std::stack<Obj::LevelObj*> walk;
        // The list begins at the start point, while the walk takes from the top of a stack.
        // Pushing A, B, C in reverse leaves A on top. Cells that no longer hold an object are left
        // out.
        for (auto it = route.rbegin(); it != route.rend(); ++it)
            if (Obj::LevelObj* obj = _objMapEditor->GetObjByMapCoord(*it)) walk.push(obj);
        StartTask(EndOfGame(std::move(walk)));
    } else if (_refs.runeCardManager != nullptr && _refs.runeCardManager->AllUsed()) {
        if (_refs.levelUI != nullptr) _refs.levelUI->HighlightRestartButton();
    }
}

// The route is taken by value because it has to last as long as the coroutine. Without a character
// the menu is due at once.
Platform::Task<void> LevelManager::EndOfGame(std::stack<Obj::LevelObj*> route) {
    if (_refs.character != nullptr) {
        auto walk = _refs.character->Walk(route, _gameEndStatus == GameEndStatus::Win, *_worldSetting);
        co_await walk;
    }
    _endMenuDue = true;
}

void LevelManager::ShowEndMenu() {
    if (_gameEndStatus == GameEndStatus::Win) {
        bool worldCompleted = false;
        // A test play leaves the manager null here, so it records no progress and shows no streak.
        auto* gm = IsTestPlay() ? nullptr : GameManager::Instance();
        if (gm != nullptr) {
            // Completion comes first, because the video flag and the streak are read after it and
            // may depend on it.
            gm->OnCurLevelComplete();
            worldCompleted = gm->ShowWorldVideoOnNextLoad();
        }
        if (_refs.levelUI != nullptr) {
            // Each played card leaves one snapshot and each undo takes one away, so their number
            // is the number of cards in this win.
            _refs.levelUI->SetWinCards(static_cast<int>(_snapshots.size()), _fewestCards);
            const auto* daily = gm != nullptr ? gm->CurPlayerLevel() : nullptr;
            _refs.levelUI->SetWinStreak(daily != nullptr && daily->dailyDay > 0 ? gm->CurrentDailyStreak() : 0);
            _refs.levelUI->ShowWinMenu(worldCompleted);
        }
    } else if (_gameEndStatus == GameEndStatus::Lose && _refs.levelUI != nullptr) {
        _refs.levelUI->ShowLoseMenu();
    }
    // Cleared once the menu has been handled, so the same result is not shown again.
    _gameEndStatus = GameEndStatus::None;
}

Board LevelManager::CurrentBoard() const {
    Board board = Editor::BoardOfLayers(_tileMapEditor.get(), *_objMapEditor);
    // The layers alone do not hold everything a world's rule needs, so the rule adds its part to
    // the board.
    Rule().AddRuleState(board, *_objMapEditor);
    return board;
}

Position LevelManager::CurrentPosition() const {
    Position position;
    position.board = CurrentBoard();
    position.cards = _save.RuneCards;
    // Sized by the save's cards, with all of them unused. The loop below stops at the shorter of
    // the two lists.
    position.used.assign(position.cards.size(), false);
    const std::vector<Rune::RuneCard*>* cards = _refs.runeCardManager ? &_refs.runeCardManager->Cards() : nullptr;
    for (std::size_t c = 0; cards != nullptr && c < cards->size() && c < position.used.size(); ++c) {
        position.used[c] = (*cards)[c]->Used();
        // The top snapshot names the card played last; with no snapshot the position keeps its
        // default.
        if (!_snapshots.empty() && (*cards)[c] == _snapshots.top().UsedRuneCard)
            position.lastCard = static_cast<int>(c);
    }
    return position;
}

void LevelManager::Update() {
    if (!_initialized) return;
    const Platform::Input& input = GetEngine().GetInput();
    if (input.KeyReleased(Platform::Key::S)) CheckWin();
    if (input.KeyReleased(Platform::Key::H)) ShowHint();
    // Redo is tested first and undo is its else branch, so one release of Z cannot do both.
    if (input.KeyReleased(Platform::Key::Y) || input.KeyReleased(Platform::Key::Z, Platform::Ctrl | Platform::Shift)) {
        Redo();
    } else if (input.KeyReleased(Platform::Key::Z)) {
        ApplySnapshot();
    }
    if (input.KeyReleased(Platform::Key::R)) Restart();
    // On the frame after the walk, with the interface's own updates: the menu's look is set
    // before its first picture.
    if (std::exchange(_endMenuDue, false)) ShowEndMenu();
}

// Includes _replaying, so that an undo, a hint or a second redo cannot cut into a redo between its
// lift and its release.
bool LevelManager::Busy() const {
    const bool walking = _refs.character != nullptr && _refs.character->IsAnimating();
    return _isAnimating || walking || _replaying || !Rule().CanInteract();
}

void LevelManager::ApplySnapshot() {
    if (Busy()) return;
    _hintSearch.Cancel();
    if (_snapshots.empty()) {
        if (!_beforeRestart) return;
        // Undo right after a restart: the position the restart threw away.
        BeforeRestart before = std::move(*_beforeRestart);
        // Moved out and cleared first: a restart can be undone once, and the next undo goes on
        // with the snapshots restored below.
        _beforeRestart.reset();
        _objMapEditor->ApplySnapshot(before.ObjData);
        if (_refs.runeCardManager != nullptr) {
            const auto& cards = _refs.runeCardManager->Cards();
            for (std::size_t i = 0; i < cards.size() && i < before.Used.size(); ++i)
                if (before.Used[i]) cards[i]->MarkUsed();
        }
        _snapshots = std::move(before.Snapshots);
        // These moves were undone after the restart and belong to the fresh level, not to the
        // position now restored.
        _redo.clear();
    } else {
        Snapshot snapshot = std::move(_snapshots.top());
        _snapshots.pop();
        _objMapEditor->ApplySnapshot(snapshot.ObjData);
        if (snapshot.UsedRuneCard != nullptr) snapshot.UsedRuneCard->Reset();
        // The move undone last is at the back and is redone first: undoing B and then A leaves B,
        // A, and redo plays A.
        _redo.push_back(snapshot.Move);
    }
    _graph->Update(LevelGraph::XMul);
    // The rule is told after layers, cards and graph are all back, so it finds them in agreement.
    Rule().OnSnapshotApplied(*this);
    // After a loss (the lose menu's undo) the fox walks back from the trap and play goes on.
    PlaceCharacter();
    if (_refs.levelUI != nullptr) {
        _refs.levelUI->HideGameEndMenuImmediately();
        // The position from before a restart may have no card left: the player is stuck again.
        if (_refs.runeCardManager != nullptr && _refs.runeCardManager->AllUsed())
            _refs.levelUI->HighlightRestartButton();
        else
            _refs.levelUI->UnhighlightRestartButton();
    }
}

void LevelManager::ShowHint() {
    // _hintSearching stays true until the waiting task has resumed, even if the search was
    // cancelled sooner, so two tasks never wait on the same search.
    if (!_initialized || _hintSearching || Busy()) return;
    StartTask(SearchHint());
}

Platform::Task<void> LevelManager::SearchHint() {
    _hintSearching = true;
    // Small limits (every shipped level answers far below them), on a thread of its own: the
    // frames go on while it searches. A card, an undo, a restart or a new level cancel it.
    SolveOptions options;
    options.limits = HintLimits();
    options.findWinFirst = true;
    // The position is built here from the layers as they stand, before the first wait.
    _hintSearch.Start(CurrentPosition(), _turnRule, options);
    std::function<bool()> ended = [search = &_hintSearch] { return !search->Running(); };
    auto wait = Platform::WaitUntil(std::move(ended));
    co_await wait;
    _hintSearching = false;
    if (!_hintSearch.Done()) co_return;  // cancelled: the level changed
    const SolveResult result = _hintSearch.Result();
    // Dropped before the result is looked at, so a search that finds no win leaves no old hint
    // behind.
    _lastHint.reset();
    auto* gm = GameManager::Instance();
    if (result.outcome != SolveOutcome::Solved || result.moves.empty()) {
        // Only a finished search without a win says that there is none. Any other outcome, such as
        // running into the limits, is reported as unknown.
        if (gm != nullptr) gm->ShowNotice(result.outcome == SolveOutcome::NoSolution ? "hint_none" : "hint_unknown");
        co_return;
    }
    const CardMove& move = result.moves.front();
    _lastHint = move;
    // Asked again because a turn or a redo may have begun during the wait. The hint has been
    // recorded by then, but is not drawn.
    if (_refs.runeCardManager == nullptr || Busy()) co_return;
    const auto& cards = _refs.runeCardManager->Cards();
    Rune::RuneIndicator* preview = _refs.runeCardManager->Refs().indicator;
    if (preview == nullptr || move.card < 0 || static_cast<std::size_t>(move.card) >= cards.size()) co_return;
    Rune::RuneCard& card = *cards[static_cast<std::size_t>(move.card)];
    // The preview lights the cells until a card is lifted; a copy of the card shows which card it
    // is, its turn and its way there.
    const Vec3 point{move.point.x, move.point.y, 0};
    // The preview takes the hint's angle without turning the card itself, which stays in the hand
    // as it was.
    if (card.RuneCardRecord() != nullptr) preview->Init(*card.RuneCardRecord(), move.angle);
    preview->Move(point);
    preview->Show();
    preview->CanPerform();
    HintGhost::Show(card, move.angle, point, CardMotion(), {cards.begin(), cards.end()});
}

void LevelManager::Redo() {
    if (!_initialized || _redo.empty() || Busy()) return;
    const CardMove move = _redo.back();
    // Taken off before the replay starts. Once the card is performed, BeforeRunePerformed pushes a
    // new snapshot for it, so it can be undone again.
    _redo.pop_back();
    StartTask(Replay(move));
}

Platform::Task<void> LevelManager::Replay(CardMove move) {
    // Through the card's own handling, as a player's turn and release go.
    if (_refs.runeCardManager == nullptr) co_return;
    const auto& cards = _refs.runeCardManager->Cards();
    // Checked before the flag below is set, so that leaving here cannot block later actions.
    if (move.card < 0 || static_cast<std::size_t>(move.card) >= cards.size()) co_return;
    Rune::RuneCard& card = *cards[static_cast<std::size_t>(move.card)];
    _replaying = true;
    auto play = Rune::CardDriver::Play(card, Platform::Camera::Main(GetEngine()), move.angle, move.point);
    co_await play;
    _replaying = false;
}

void LevelManager::Restart() {
    if (!_initialized) return;
    const bool walking = _refs.character != nullptr && _refs.character->IsAnimating();
    if (_isAnimating || walking) return;
    if (_refs.levelUI != nullptr) {
        _refs.levelUI->HideGameEndMenuImmediately();
        _refs.levelUI->UnhighlightRestartButton();
    }
    // Kept so that an undo right after the restart brings the position back.
    if (!_snapshots.empty()) {
        // Layer and used marks must be recorded before the resets below wipe them. A second
        // restart with no card played in between skips this and keeps the earlier record.
        BeforeRestart before{_objMapEditor->TakeSnapshot(), {}, std::move(_snapshots)};
        if (_refs.runeCardManager != nullptr)
            for (const Rune::RuneCard* card : _refs.runeCardManager->Cards()) before.Used.push_back(card->Used());
        _beforeRestart = std::move(before);
    }
    _snapshots = {};
    _redo.clear();
    // Update looks at this flag right after the restart key, so without this a walk that has just
    // ended would open its menu over the fresh level.
    _endMenuDue = false;
    _hintSearch.Cancel();
    PublishMapSize();
    const Int2 size = _save.MapSize;
    // Starts with an empty route. It has to exist before SetupLevel, which updates it.
    _graph = std::make_unique<LevelGraph>(Vec2{static_cast<float>(size.x), static_cast<float>(size.y)}, *_objMapEditor);
    if (_refs.runeCardManager != nullptr) _refs.runeCardManager->Reset();
    _objMapEditor->RemoveAll();
    _tileMapEditor->RemoveAll();
    if (_refs.backgroundObjRoot != nullptr) {
        // The children are gathered first, because destroying them while counting through the
        // parent could change the list being walked.
        std::vector<Platform::GameObject*> decorations;
        for (std::size_t i = 0; i < _refs.backgroundObjRoot->ChildCount(); ++i)
            decorations.push_back(&_refs.backgroundObjRoot->Child(i));
        for (Platform::GameObject* d : decorations) Platform::GameObject::Destroy(*d);
    }
    // The save still holds the level as it was loaded: play changes the layers, not the save.
    SetupLevel(_save);
    PlaceCharacter();
    Rule().Init(*this);
}

void LevelManager::ReturnToMenu() {
    const bool walking = _refs.character != nullptr && _refs.character->IsAnimating();
    if (_isAnimating || walking) return;
    if (IsTestPlay()) {
        // A test play goes back through its own callback instead of loading the menu.
        _testPlayLeave();
        return;
    }
    if (auto* gm = GameManager::Instance()) gm->LoadMenu();
}

bool LevelManager::StepBack() {
    // Refused while the turn or the walk runs, like the menu button; the key is taken either way.
    ReturnToMenu();
    return true;
}

void LevelManager::LoadNextLevel() {
    // The result and the menu are cleared first, so neither is left over when a test play only
    // calls its callback.
    _gameEndStatus = GameEndStatus::None;
    if (_refs.levelUI != nullptr) _refs.levelUI->HideGameEndMenuImmediately();
    if (IsTestPlay()) {
        _testPlayLeave();
        return;
    }
    if (auto* gm = GameManager::Instance()) gm->LoadNextLevel();
}

}  // namespace Fennick::Level
