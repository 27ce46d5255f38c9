// play --world W FILE MOVE...: plays a level file in the real level scene of the headless
// backend. Each move CARD:ANGLE:X,Y turns the card by taps to ANGLE, then drags it and releases
// it over the world point (X, Y) through the card's own handlers; only the pointer's conversion
// to a world point is bypassed. Prints the outcome as one JSON object.
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/game_manager.h"
#include "level_model/level_validation.h"
#include "level_model/map_coords.h"
#include "level_play/character.h"
#include "level_play/level_graph.h"
#include "level_play/level_manager.h"
#include "platform/headless/headless_app.h"
#include "platform/json.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "runes/rune_card.h"
#include "runes/rune_card_manager.h"
#include "scenes/base_scene.h"
#include "scenes/game_scenes.h"
#include "scenes/level_scene.h"
#include "tools/runegrove_levels/commands.h"
#include "tools/runegrove_levels/tool_support.h"

namespace Fennick::Tools {

namespace {

using Level::GameEndStatus;

struct Move {
    std::string text;
    int card = 0;
    int angle = 0;
    Vec3 point{};
};

template <class T>
bool ParseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// CARD:ANGLE:X,Y; nullopt with the reason in error.
std::optional<Move> ParseMove(const std::string& text, std::string& error) {
    Move move;
    move.text = text;
    const std::size_t a = text.find(':');
    const std::size_t b = a == std::string::npos ? a : text.find(':', a + 1);
    const std::size_t c = b == std::string::npos ? b : text.find(',', b + 1);
    if (c == std::string::npos) {
        error = "a move is CARD:ANGLE:X,Y";
        return std::nullopt;
    }
    const std::string_view s(text);
    if (!ParseNumber(s.substr(0, a), move.card) || move.card < 0) {
        error = "the card is an index from 0";
        return std::nullopt;
    }
    if (!ParseNumber(s.substr(a + 1, b - a - 1), move.angle) ||
        (move.angle != 0 && move.angle != 90 && move.angle != 180 && move.angle != 270)) {
        error = "the angle is 0, 90, 180 or 270";
        return std::nullopt;
    }
    float x = 0;
    float y = 0;
    if (!ParseNumber(s.substr(b + 1, c - b - 1), x) || !ParseNumber(s.substr(c + 1), y) || !std::isfinite(x) ||
        !std::isfinite(y)) {
        error = "the point is two numbers X,Y in world units";
        return std::nullopt;
    }
    move.point = {x, y, 0};
    return move;
}

const char* StatusName(GameEndStatus status) {
    switch (status) {
        case GameEndStatus::Win: return "Win";
        case GameEndStatus::Lose: return "Lose";
        case GameEndStatus::None: break;
    }
    return "None";
}

// The real game's base scene and level scene, the level started from the record as a test play
// starts it.
class PlayedLevel {
public:
    explicit PlayedLevel(const std::string& contentRoot) : _app(contentRoot) {
        _app.Backend().RequestDisplay({540, 1080}, true);
    }

    bool Start(ToolContext& context, const std::string& world, const std::string& file) {
        Platform::Engine& engine = _app.GetEngine();
        std::string error;
        auto catalogue = Scenes::LoadGameCatalogue(engine, error);
        if (!catalogue) {
            context.err << "the catalogue is refused: " << error << "\n";
            return false;
        }
        _world = FindWorld(*catalogue, world);
        if (_world == nullptr) {
            context.err << "no world " << world << " in the catalogue (" << catalogue->worldSettings.Settings().size()
                        << " worlds)\n";
            return false;
        }
        const auto text = ReadInputFile(context, file);
        if (!text) return false;
        if (!Level::ReadValidLevel(*text, file, *_world, _save, error)) {
            context.err << error << "\n";
            return false;
        }
        Framework::SetCatalogue(engine.Assets(), catalogue);
        // Only the scenes a level needs.
        engine.Scenes().Register(Scenes::BaseSceneName,
                                 [catalogue](Platform::Scene& scene) { Scenes::BuildBaseScene(scene, catalogue); });
        const std::string& levelScene = catalogue->gameSetting.LevelSceneName();
        engine.Scenes().Register(levelScene, Scenes::BuildLevelScene);
        _catalogue = catalogue;
        engine.Scenes().LoadNow(Scenes::BaseSceneName);
        // The game manager serves the level (camera, texts, progress) but sleeps: awake, its
        // start-up flow would go to the menu instead.
        Framework::GameManager* game = Framework::GameManager::Instance();
        if (game == nullptr) {
            context.err << "the base scene has no game manager\n";
            return false;
        }
        game->Owner().SetActive(false);
        engine.Scenes().LoadNow(levelScene);
        _manager = engine.Scenes().FindFirst<Level::LevelManager>();
        if (_manager == nullptr) {
            context.err << "the level scene has no level manager\n";
            return false;
        }
        _manager->Init(*_world, _save, Level::AssetName(file), nullptr, {});
        if (!_manager->Initialized()) {
            context.err << file << ": the level cannot be set up\n";
            return false;
        }
        _app.Step();
        return true;
    }

    std::size_t CardCount() const { return _save.RuneCards.size(); }

    // Plays one move; true when the card was played.
    bool Play(const Move& move) {
        Level::Rune::RuneCard& card = *_manager->Refs().runeCardManager->Cards().at(static_cast<std::size_t>(move.card));
        const bool wasUsed = card.Used();
        for (int taps = 0; taps < 4 && card.CurAngle() != move.angle; ++taps) {
            const int before = card.CurAngle();
            card.OnPointerClick(PointerAt(CardCentre(card)));
            Settle();
            if (card.CurAngle() == before) break;  // refused: the angle stays
        }
        const Vec2 from = CardCentre(card);
        const Vec3 screen = MainCamera().WorldToScreenPoint(move.point);
        Platform::PointerEventData data = PointerAt(from);
        data.dragging = true;
        card.OnBeginDrag(data);
        _app.Step();
        data.position = {screen.x, screen.y};
        data.delta = data.position - from;
        card.OnDragAt(data, move.point);
        _app.Step();
        data.delta = {};
        card.OnEndDrag(data);
        Settle();
        return !wasUsed && card.Used();
    }

    // The status the level reached; once decided it stays.
    GameEndStatus Status() const { return _status; }

    // Frames until the level takes input again and any result has been shown.
    void Settle() {
        _app.StepUntil(
            [this] {
                const GameEndStatus pending = _manager->PendingGameEndStatus();
                if (pending != GameEndStatus::None) _status = pending;
                return _manager->CanInteractWithRune() && pending == GameEndStatus::None;
            },
            60 * 600);
        _app.StepFrames(2);
    }

    Platform::Json RouteJson() const {
        Platform::Json route = Platform::Json::array();
        if (_status == GameEndStatus::None) return route;
        // The route the game walked, found again by its own search over the final map.
        const Int2 size = _manager->MapSize();
        Level::LevelGraph graph(Vec2{static_cast<float>(size.x), static_cast<float>(size.y)}, *_manager->ObjMapEditor());
        graph.Update(Level::LevelGraph::XMul);
        if (graph.GetGameEndStatus() == GameEndStatus::None) return route;
        auto stack = graph.Route();
        while (!stack.empty()) {
            const Int2 cell = Level::WorldPosToMapCoord(stack.top()->Owner().WorldPosition());
            route.push_back(Platform::Json::array({cell.x, cell.y}));
            stack.pop();
        }
        return route;
    }

    Platform::Json ObjectsJson() const {
        Platform::Json objects = Platform::Json::array();
        for (const auto& o : _manager->ObjMapEditor()->TakeSnapshot())
            objects.push_back(Platform::Json{{"x", o.X}, {"y", o.Y}, {"id", o.Id}, {"stage", o.Stage}});
        return objects;
    }

private:
    Platform::Camera& MainCamera() const { return *Framework::GameManager::Instance()->MainCamera(); }
    static Platform::PointerEventData PointerAt(Vec2 p) {
        Platform::PointerEventData data;
        data.position = p;
        data.pressPosition = p;
        return data;
    }
    static Vec2 CardCentre(const Level::Rune::RuneCard& card) {
        const auto corners = Platform::RequireRectTransform(card.Owner()).ScreenCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }

    Platform::HeadlessApp _app;
    std::shared_ptr<const Framework::Catalogue> _catalogue;
    const Framework::WorldSetting* _world = nullptr;
    Level::LevelSave _save;
    Level::LevelManager* _manager = nullptr;
    GameEndStatus _status = GameEndStatus::None;
};

}  // namespace

int RunPlay(ToolContext& context, const std::vector<std::string>& args) {
    if (args.size() < 3 || args[0] != "--world") {
        context.err << "usage: runegrove-levels play --world W FILE MOVE...\n";
        return ExitUsage;
    }
    std::vector<Move> moves;
    for (std::size_t i = 3; i < args.size(); ++i) {
        std::string error;
        auto move = ParseMove(args[i], error);
        if (!move) {
            context.err << "move " << args[i] << ": " << error << "\n";
            return ExitRefused;
        }
        moves.push_back(*move);
    }

    PlayedLevel level(context.contentRoot);
    if (!level.Start(context, args[1], args[2])) return ExitRefused;
    for (const Move& move : moves) {
        if (static_cast<std::size_t>(move.card) >= level.CardCount()) {
            context.err << "move " << move.text << ": there is no card " << move.card << " (the hand has "
                        << level.CardCount() << ")\n";
            return ExitRefused;
        }
    }

    Platform::Json played = Platform::Json::array();
    for (const Move& move : moves) {
        const bool decided = level.Status() != GameEndStatus::None;
        const bool ok = !decided && level.Play(move);
        played.push_back(Platform::Json{{"move", move.text}, {"played", ok}, {"status", StatusName(level.Status())}});
    }
    Platform::Json out = Platform::Json::object();
    out["moves"] = std::move(played);
    out["status"] = StatusName(level.Status());
    out["route"] = level.RouteJson();
    out["objects"] = level.ObjectsJson();
    context.out << Platform::DumpCompact(out) << "\n";
    return ExitOk;
}

}  // namespace Fennick::Tools
