// A level file played in the real level scene of the headless backend, move by move through the
// cards' own handlers, as a player plays it; used by play and render (check and solve play on the
// board, PlayTurn).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "board/game_end_status.h"
#include "core/vec3.h"
#include "game_data/level_save.h"
#include "platform/headless/headless_app.h"
#include "platform/json.h"
#include "solver/card_move.h"
#include "tools/runegrove_levels/commands.h"

namespace Fennick::Framework {
struct Catalogue;
class WorldSetting;
}  // namespace Fennick::Framework
namespace Fennick::Level {
class LevelManager;
}
namespace Fennick::Level::Rune {
class RuneCard;
class RuneIndicator;
}  // namespace Fennick::Level::Rune

namespace Fennick::Tools {

using Level::CardMove;

// The most moves one play takes: each is played through frames of the level scene, so an endless
// list would run for ever.
inline constexpr std::size_t MaxPlayMoves = 1000;

const char* StatusName(Level::GameEndStatus status);

// The real game's base scene and level scene, the level started from the record as a test play
// starts it.
class PlayedLevel {
public:
    // frameSeconds: the frame time stepped while the level settles. The first form runs in a
    // headless app of its own, the second in the engine of another backend (kept alive by the caller).
    explicit PlayedLevel(const std::string& contentRoot, float frameSeconds = 1.0f / 60.0f);
    PlayedLevel(Platform::Engine& engine, float frameSeconds);
    ~PlayedLevel();
    PlayedLevel(const PlayedLevel&) = delete;
    PlayedLevel& operator=(const PlayedLevel&) = delete;

    // asInCatalogue: a file that is one of the world's levels starts as the game starts it, with
    // its name and tutorials; otherwise (and always without it) as a test play. ExitOk, or the
    // exit status with the message on context.err.
    int Start(ToolContext& context, const std::string& world, const std::string& file, bool asInCatalogue = false);
    // Takes away the character and the level display, so a decided game is not walked nor its
    // menu shown and undo stays possible.
    void WithoutEndOfGame();

    std::size_t CardCount() const { return _save.RuneCards.size(); }

    // Plays one move; true when the card was played.
    bool Play(const CardMove& move);
    // The game's undo of the last card.
    void Undo();

    // The status the level reached; once decided it stays (until Undo).
    Level::GameEndStatus Status() const { return _status; }

    // Frames until the level takes input again and any result has been reported.
    void Settle();

    Platform::Json RouteJson() const;
    Platform::Json ObjectsJson() const;

    Level::LevelManager& Manager() const { return *_manager; }
    Level::Rune::RuneIndicator& Indicator() const { return *_indicator; }
    Level::Rune::RuneCard& Card(std::size_t index) const;
    const Framework::WorldSetting& World() const { return *_world; }
    const Level::LevelSave& Save() const { return _save; }
    Platform::Engine& GetEngine() { return _engine; }

private:
    void Step() { _engine.Step(_frameSeconds); }

    std::unique_ptr<Platform::HeadlessApp> _app;
    Platform::Engine& _engine;
    float _frameSeconds;
    std::shared_ptr<const Framework::Catalogue> _catalogue;
    const Framework::WorldSetting* _world = nullptr;
    Level::LevelSave _save;
    Level::LevelManager* _manager = nullptr;
    Level::Rune::RuneIndicator* _indicator = nullptr;
    Level::GameEndStatus _status = Level::GameEndStatus::None;
};

}  // namespace Fennick::Tools
