/*
 * Plays a card's whole turn on the board, each stage working on what the one before left: pattern,
 * river, explosions, stairs, verdict. TurnRule says which of the middle stages run, and
 * StartTurnRule prepares the exploded marks before the first turn. PlaceCard turns a release point
 * into covered cells without changing the board, and PlayTurn takes those cells as already tested.
 * TurnSteps carries both the record of the turn and the storage reused by the next one.
 */
#include "board/turn.h"

#include <algorithm>

#include "board/board.h"
#include "board/placement.h"
#include "board/route.h"
#include "board/stair_rule.h"
#include "game_data/world_setting.h"

namespace Fennick::Level {

namespace {

// Lists the marked cells column by column, although the cells themselves are stored row by row.
void ExplodedCells(const Board& board, std::vector<Int2>& out) {
    out.clear();
    const Int2 size = board.Size();
    const std::vector<Board::Cell>& cells = board.Cells();
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y)
            if (cells[static_cast<std::size_t>(y * size.x + x)].exploded) out.push_back({x, y});
}

}  // namespace

TurnRule TurnRule::FromJson(const std::string& type, const Json& object, const std::string& path,
                            JsonProblem& problem) {
    TurnRule rule;
    JsonFields f(object, path, problem);
    if (type == StairsType) {
        rule.stairs = true;
    } else if (type == RiverType) {
        // The river and explosion rules switch the stairs on as well, since PlayTurn runs them
        // only when this flag is set.
        rule.stairs = true;
        RiverRule river;
        f.IntList("_leftAnimatedTilesId", river.leftTiles);
        f.IntList("_rightAnimatedTilesId", river.rightTiles);
        f.IntList("_upAnimatedTilesId", river.upTiles);
        f.IntList("_downAnimatedTilesId", river.downTiles);
        f.Int("_maxFlowStep", river.maxFlowStep);
        rule.river = std::move(river);
    } else if (type == ExplosionType) {
        rule.stairs = true;
        ExplosionRule explosion;
        f.Int("_explodeStage", explosion.explodeStage);
        f.Int("_blockExplodeGeneratePlantId", explosion.blockExplodeGeneratePlantId);
        f.Int("_blockExplodeGeneratePlantStage", explosion.blockExplodeGeneratePlantStage);
        rule.explosion = explosion;
    }
    return rule;
}

TurnRule TurnRuleOf(const Framework::WorldSetting& world) {
    if (world.WorldSystem() == nullptr) return {};
    JsonProblem problem;
    // The catalogue reader has read this entry once already and refused it on a problem.
    return TurnRule::FromJson(world.WorldSystemType(), world.WorldSystemJson(), "In Level._worldSystem", problem);
}

void StartTurnRule(Board& board, const TurnRule& rule) {
    if (rule.explosion) MarkExplodeStageExploded(board, *rule.explosion);
}

std::optional<PlacedCard> PlaceCard(const Board& board, const Rune::RuneCardRecord& card, int angle, Vec2 point) {
    const Int2 size = board.Size();
    const Vec2 map{static_cast<float>(size.x), static_cast<float>(size.y)};
    // Only the height is tested; a release far to the side is pushed onto the map below. On a map
    // 6 cells high with a threshold of 1, y must lie strictly between -7 and 1.
    if (!Rune::ShowsPreview(point.y, map, Rune::DefaultShowIndicatorThreshold)) return std::nullopt;
    const Rune::TurnedPattern pattern = Rune::TurnPattern(card, angle);
    const Vec2 centre = Rune::PlacementCentre(point, pattern.width, pattern.height, map);
    PlacedCard placed;
    placed.cells = Rune::CoveredCells(pattern, centre);
    placed.types = pattern.types;
    placed.count = pattern.count;
    if (!Rune::CanPlaceOn(board, placed.Cells())) return std::nullopt;
    return placed;
}

// Leaves riverCells and boardOnly alone: they are the caller's settings and hold from turn to
// turn.
void TurnSteps::Clear() {
    pattern.clear();
    for (auto& flow : flows) flow.clear();  // the steps stay, their storage too
    explodedKept.clear();
    exploding.clear();
    hits.clear();
    explodedAfter.clear();
    stairs.clear();
    status = GameEndStatus::None;
    route.clear();
}

namespace {

// Whether the turn touched a cell of the reach: a change elsewhere leaves an open board open.
bool TouchesReach(const TurnSteps& steps, const RouteReach& reach, int width) {
    const auto in = [&reach, width](Int2 c) {
        const auto i = static_cast<std::size_t>(c.y * width + c.x);
        return i < reach.matters.size() && reach.matters[i] != 0;
    };
    for (const auto& p : steps.pattern)
        if (in(p.cell)) return true;
    // Both ends of a move count: leaving a cell can break a connection and arriving can make one.
    for (const auto& flow : steps.flows)
        for (const CellMove& m : flow)
            if (in(m.from) || in(m.to)) return true;
    for (const ExplosionHit& h : steps.hits)
        if (in(h.cell)) return true;
    for (const auto& s : steps.stairs)
        if (in(s.cell)) return true;
    return false;
}

}  // namespace

void PlayTurn(Board& board, const TurnRule& rule, const PlacedCard& card, TurnSteps& steps,
              const RouteReach* openReach) {
    steps.Clear();
    for (std::size_t k = 0; k < card.count; ++k) {
        const Int2 c = card.cells[k];
        if (!board.HasObj(c) || card.types[k] == Rune::RuneType::None) continue;
        board.Perform(c, card.types[k]);
        // The stage is read after the rune has acted, and presence is asked again because the rune
        // may have taken the object off the map.
        steps.pattern.push_back({c, card.types[k], board.HasObj(c) ? board.Stage(c) : -1});
    }

    if (rule.river) {
        // A negative step count is taken as 0. With 2 steps an object can travel up to two cells
        // in a turn, and a step without moves still keeps its empty list.
        steps.flows.resize(static_cast<std::size_t>(std::max(rule.river->maxFlowStep, 0)));
        const std::vector<Int2>* riverCells = steps.riverCells ? &*steps.riverCells : nullptr;
        for (auto& flow : steps.flows) RiverFlowStep(board, *rule.river, flow, steps.flowMarks, riverCells);
    } else {
        steps.flows.clear();
    }

    if (rule.explosion) {
        const ExplosionRule& explosion = *rule.explosion;
        if (steps.boardOnly) {
            ForgetAndStartExplosions(board, explosion, steps.exploding);
        } else {
            ForgetLeftExplodeStage(board, explosion);
            // Listed between the forgetting and the new explosions, so explodedKept holds just the
            // marks carried over from before.
            ExplodedCells(board, steps.explodedKept);
            StartExplosions(board, explosion, steps.exploding);
        }
        if (!steps.exploding.empty()) HitNeighbours(board, explosion, steps.exploding, steps.hits);
        // Forgetting runs again after the hits, and explodedAfter is listed only once that is
        // done.
        ForgetLeftExplodeStage(board, explosion);
        if (!steps.boardOnly) ExplodedCells(board, steps.explodedAfter);
    }

    if (rule.stairs) {
        // An empty list means the neighbours were not supplied, so they are worked out from the
        // covered cells. Either way the stairs are looked up now, on the board as the earlier
        // stages left it.
        if (card.beside.empty()) {
            StairsBeside(board, card.Cells(), steps.stairCells);
        } else {
            steps.stairCells.clear();
            for (const Int2 c : card.beside)
                if (board.Is(c, Obj::LevelObjType::Stair)) steps.stairCells.push_back(c);
        }
        // The list is complete before any stair changes and must hold each stair once, as a second
        // toggle would undo the first.
        ToggleStairs(board, steps.stairCells);
        for (const Int2 c : steps.stairCells) steps.stairs.push_back({c, board.Stage(c)});
    }

    // Returning here leaves the status None and the route empty, as Clear set them. That is right
    // only for a board that was open before the turn, with a reach taken from that same position.
    if (openReach != nullptr && !TouchesReach(steps, *openReach, board.Size().x)) return;
    steps.status = EvaluateRoute(board, steps.routeWork, steps.route);
}

}  // namespace Fennick::Level
