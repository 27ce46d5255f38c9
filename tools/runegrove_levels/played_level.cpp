// The level file played in the real level scene: start, moves through the cards' handlers, undo.
#include "tools/runegrove_levels/played_level.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "board/map_coords.h"
#include "framework/game_manager.h"
#include "level_model/level_validation.h"
#include "level_play/character.h"
#include "level_play/level_graph.h"
#include "level_play/level_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "runes/card_driver.h"
#include "runes/rune_card.h"
#include "runes/rune_card_manager.h"
#include "runes/rune_indicator.h"
#include "scenes/base_scene.h"
#include "scenes/game_scenes.h"
#include "scenes/level_scene.h"
#include "tools/runegrove_levels/tool_support.h"

namespace Fennick::Tools {

using Level::GameEndStatus;

namespace {

// Needs the game manager that the base scene creates, so it can be called only after Start has
// loaded that scene.
Platform::Camera& MainCamera() { return *Framework::GameManager::Instance()->MainCamera(); }

// The world's level whose file is file, or none.
const Framework::LevelSetting* FindLevel(const std::string& contentRoot, const Framework::WorldSetting& world,
                                         const std::string& file) {
    // Both paths are made canonical before they are compared, so a relative path or one through a
    // symbolic link still matches the catalogue's entry.
    std::error_code error;
    const auto wanted = std::filesystem::weakly_canonical(file, error);
    if (error) return nullptr;
    for (const Framework::LevelSetting& level : world.Levels()) {
        const auto path =
            std::filesystem::weakly_canonical(std::filesystem::path(contentRoot) / level.LevelText().path, error);
        // An error on one level's path skips that level only; the search goes on with the rest.
        if (!error && path == wanted) return &level;
    }
    return nullptr;
}

}  // namespace

// These words appear in the JSON that play prints, so changing them changes its output. A value
// outside the listed cases also reads as "None".
const char* StatusName(GameEndStatus status) {
    switch (status) {
        case GameEndStatus::Win:
            return "Win";
        case GameEndStatus::Lose:
            return "Lose";
        case GameEndStatus::None:
            break;
    }
    return "None";
}

// _app is declared before _engine in the class, so the headless app exists by the time the
// reference is bound to its engine. Swapping the two members would break this.
PlayedLevel::PlayedLevel(const std::string& contentRoot, float frameSeconds)
    : _app(std::make_unique<Platform::HeadlessApp>(contentRoot)),
      _engine(_app->GetEngine()),
      _frameSeconds(frameSeconds) {
    _engine.GetBackend().RequestDisplay({540, 1080}, true);
}

// _app stays null here; the engine belongs to the caller.
PlayedLevel::PlayedLevel(Platform::Engine& engine, float frameSeconds) : _engine(engine), _frameSeconds(frameSeconds) {
    _engine.GetBackend().RequestDisplay({540, 1080}, true);
}

PlayedLevel::~PlayedLevel() = default;

// Catalogue, world and level file are all checked before any scene is registered or loaded, so a
// refusal up to that point leaves the engine's scenes alone. Play, Undo, Settle and the JSON
// methods use _manager, which is null until this has succeeded.
int PlayedLevel::Start(ToolContext& context, const std::string& world, const std::string& file, bool asInCatalogue) {
    Platform::Engine& engine = _engine;
    std::string error;
    auto catalogue = Scenes::LoadGameCatalogue(engine, error);
    if (!catalogue) {
        context.err << "the catalogue is refused: " << error << "\n";
        return ExitRefused;
    }
    _world = FindWorld(context, *catalogue, world);
    if (_world == nullptr) return ExitUsage;
    const auto text = ReadInputFile(context, file);
    if (!text) return ExitFileError;
    // _save is filled even when the level later starts from its catalogue entry, because CardCount
    // reads it.
    if (!Level::ReadValidLevel(*text, file, *_world, _save, error)) {
        context.err << error << "\n";
        return ExitRefused;
    }
    Framework::SetCatalogue(engine.Assets(), catalogue);
    // Only the scenes a level needs.
    engine.Scenes().Register(Scenes::BaseSceneName,
                             [catalogue](Platform::Scene& scene) { Scenes::BuildBaseScene(scene, catalogue); });
    const std::string& levelScene = catalogue->gameSetting.LevelSceneName();
    engine.Scenes().Register(levelScene, Scenes::BuildLevelScene);
    // _world was looked up in this catalogue, so the member keeps the catalogue alive as long as
    // the pointer is used.
    _catalogue = catalogue;
    engine.Scenes().LoadNow(Scenes::BaseSceneName);
    // The game manager serves the level (camera, texts, progress) but sleeps: awake, its
    // start-up flow would go to the menu instead.
    Framework::GameManager* game = Framework::GameManager::Instance();
    if (game == nullptr) {
        context.err << "the base scene has no game manager\n";
        return ExitRefused;
    }
    game->Owner().SetActive(false);
    engine.Scenes().LoadNow(levelScene);
    _manager = engine.Scenes().FindFirst<Level::LevelManager>();
    _indicator = engine.Scenes().FindFirst<Level::Rune::RuneIndicator>();
    if (_manager == nullptr || _indicator == nullptr) {
        context.err << "the level scene has no level manager or placement preview\n";
        return ExitRefused;
    }
    // A null setting selects the test play below. That also happens when asInCatalogue is true but
    // the file is none of this world's levels.
    const Framework::LevelSetting* setting = asInCatalogue ? FindLevel(context.contentRoot, *_world, file) : nullptr;
    if (setting != nullptr) {
        _manager->Init(*_world, *setting);
    } else {
        _manager->Init(*_world, _save, Level::AssetName(file), nullptr, {});
    }
    // Init's outcome is read from the manager's own flag.
    if (!_manager->Initialized()) {
        context.err << file << ": the level cannot be set up\n";
        return ExitRefused;
    }
    Step();
    return ExitOk;
}

void PlayedLevel::WithoutEndOfGame() {
    // Works on a copy of the references and hands the whole set back, so those not cleared here
    // are kept.
    Level::LevelManager::SceneRefs refs = _manager->Refs();
    refs.character = nullptr;
    refs.levelUI = nullptr;
    _manager->SetSceneRefs(std::move(refs));
}

// The index is checked by at(), but callers are expected to stay below CardCount, as RunPlay
// ensures before the first move.
Level::Rune::RuneCard& PlayedLevel::Card(std::size_t index) const {
    return *_manager->Refs().runeCardManager->Cards().at(index);
}

// Goes through turn, lift, drag and release, with a frame after the lift and another after the
// drag so that the scene can process each before the next. Settle then runs the consequences to
// their end, so Status is up to date on return.
bool PlayedLevel::Play(const CardMove& move) {
    Level::Rune::RuneCard& card = Card(static_cast<std::size_t>(move.card));
    const bool wasUsed = card.Used();
    Level::Rune::CardDriver driver(card, &MainCamera());
    driver.TurnTo(move.angle);
    driver.Lift();
    Step();
    driver.DragTo({move.point.x, move.point.y, 0});
    Step();
    driver.Release();
    Settle();
    // Success means that this move used the card: one that was already used gives false although
    // Used() is true, and so does a release that left the card in the hand.
    return !wasUsed && card.Used();
}

void PlayedLevel::Undo() {
    _manager->ApplySnapshot();
    // Settle only ever stores a decided status, so without this reset the old Win or Lose would
    // outlive the undo.
    _status = GameEndStatus::None;
}

void PlayedLevel::Settle() {
    // Bounded, as a test's wait is: a rule that never answers must not hang the tool.
    for (int frame = 0; frame < 60 * 600; ++frame) {
        // The pending status is looked at before every step and stored as soon as it is seen,
        // since the loop ends only once it is None again. By then the manager alone could no
        // longer tell how the game ended.
        const GameEndStatus pending = _manager->PendingGameEndStatus();
        if (pending != GameEndStatus::None) _status = pending;
        if (_manager->CanInteractWithRune() && pending == GameEndStatus::None) break;
        Step();
    }
    // Runs even when the loop ended at once, so a level already at rest still advances one frame.
    // Reaching the bound of 36000 frames, 600 seconds at 1/60, also ends here without an error.
    Step();
}

// Gives an array of [x, y] cells, empty while the game is undecided.
Platform::Json PlayedLevel::RouteJson() const {
    Platform::Json route = Platform::Json::array();
    if (_status == GameEndStatus::None) return route;
    // The route the game walked, found again by its own search over the final map.
    const Int2 size = _manager->MapSize();
    Level::LevelGraph graph(Vec2{static_cast<float>(size.x), static_cast<float>(size.y)}, *_manager->ObjMapEditor());
    graph.Update(Level::LevelGraph::XMul);
    // The fresh search has to reach a result of its own before its route is used; otherwise the
    // array stays empty.
    if (graph.GetGameEndStatus() == GameEndStatus::None) return route;
    auto stack = graph.Route();
    // Cells are written from the top of the stack down, which fixes their order in the output.
    while (!stack.empty()) {
        const Int2 cell = Level::WorldPosToMapCoord(stack.top()->Owner().WorldPosition());
        route.push_back(Platform::Json::array({cell.x, cell.y}));
        stack.pop();
    }
    return route;
}

// Lists the map as it stands now, in the snapshot's order, whether or not the game is decided.
Platform::Json PlayedLevel::ObjectsJson() const {
    Platform::Json objects = Platform::Json::array();
    for (const auto& o : _manager->ObjMapEditor()->TakeSnapshot())
        objects.push_back(Platform::Json{{"x", o.X}, {"y", o.Y}, {"id", o.Id}, {"stage", o.Stage}});
    return objects;
}

}  // namespace Fennick::Tools
