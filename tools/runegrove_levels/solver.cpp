// The breadth-first search: every state is reached by playing its moves from the state the game
// stands in, after undoing back to the longest shared start. Placements are enumerated through
// the preview itself (snapped, clamped, CanPerform), one per distinct covered set.
#include "tools/runegrove_levels/solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>
#include <unordered_set>

#include "game_data/rune_card_record.h"
#include "level_model/level_obj.h"
#include "level_model/map_coords.h"
#include "level_model/obj_map_editor.h"
#include "level_play/level_manager.h"
#include "runes/rune_card.h"
#include "runes/rune_indicator.h"

namespace Fennick::Tools {

namespace {

using Level::GameEndStatus;
using Level::Obj::LevelObjType;
using Level::Rune::RuneType;

struct Node {
    int parent = -1;
    Move move;
    int depth = 0;
};

// A placement of one card: the covered cells with their types, in the preview's order.
struct Placement {
    Move move;
    std::vector<std::tuple<int, int, int>> covered;  // x, y, type
};

std::vector<RuneType> ActiveTypes(const Level::Rune::RuneCardRecord& record) {
    std::vector<RuneType> types;
    for (RuneType t : record.RuneTypes)
        if (t != RuneType::None) types.push_back(t);
    return types;
}

std::string CardKey(const Level::Rune::RuneCardRecord& record) {
    std::string key;
    for (RuneType t : record.RuneTypes) key.push_back(static_cast<char>('0' + static_cast<int>(t)));
    return key;
}

// Object map and the patterns still in hand (identical cards count as one pattern). The explosion
// rule's exploded set is not part of it: at rest it holds exactly the plants and blocks at the
// explode stage as long as a hit block's replacement does not stand at that stage (the shipped
// settings), and an undo rebuilds it from the map in the same way.
std::string StateKey(PlayedLevel& level) {
    std::string key;
    auto objs = level.Manager().ObjMapEditor()->TakeSnapshot();
    std::sort(objs.begin(), objs.end(),
              [](const auto& a, const auto& b) { return std::tie(a.X, a.Y) < std::tie(b.X, b.Y); });
    for (const auto& o : objs) {
        key += std::to_string(o.X) + "," + std::to_string(o.Y) + ":" + std::to_string(o.Id) + "/" +
               std::to_string(o.Stage) + ";";
    }
    std::vector<std::string> hand;
    for (std::size_t c = 0; c < level.CardCount(); ++c)
        if (!level.Card(c).Used()) hand.push_back(CardKey(*level.Card(c).RuneCardRecord()));
    std::sort(hand.begin(), hand.end());
    key += "|";
    for (const auto& h : hand) key += h + " ";
    return key;
}

// Every distinct allowed placement of the unused cards at the current state, by card, angle and
// the preview's snapped centre, one per card pattern and covered set.
std::vector<Placement> Placements(PlayedLevel& level, const SolveOptions& options, int lastCard) {
    Level::Rune::RuneIndicator& indicator = level.Indicator();
    const Int2 size = level.Manager().MapSize();
    std::vector<Placement> out;
    std::set<std::string> seenPatterns;
    for (std::size_t c = 0; c < level.CardCount(); ++c) {
        const Level::Rune::RuneCard& card = level.Card(c);
        if (card.Used() || (options.inOrder && static_cast<int>(c) <= lastCard)) continue;
        const auto& record = *card.RuneCardRecord();
        const std::string pattern = CardKey(record);
        if (!seenPatterns.insert(pattern).second) continue;  // an identical card is tried already
        const std::vector<RuneType> types = ActiveTypes(record);
        std::set<std::vector<std::tuple<int, int, int>>> seen;
        for (int angle = 0; angle < (options.unturned ? 90 : 360); angle += 90) {
            indicator.Init(record, angle);
            // Pointer points on every cell centre and grid line reach every snapped centre.
            for (int hy = 0; hy <= 2 * size.y; ++hy) {
                for (int hx = 0; hx <= 2 * size.x; ++hx) {
                    indicator.Move(Vec3{0.5f * static_cast<float>(hx), -0.5f * static_cast<float>(hy), 0});
                    if (!indicator.CanPerform()) continue;
                    const std::vector<Vec3>& positions = indicator.PerformedPosition();
                    std::vector<std::tuple<int, int, int>> covered;
                    for (std::size_t k = 0; k < positions.size(); ++k) {
                        const Int2 cell = Level::WorldPosToMapCoord(positions[k]);
                        covered.emplace_back(cell.x, cell.y, static_cast<int>(types[k]));
                    }
                    std::sort(covered.begin(), covered.end());
                    if (!seen.insert(covered).second) continue;
                    const Vec3 centre = indicator.Owner().WorldPosition();
                    Placement p;
                    p.move.card = static_cast<int>(c);
                    p.move.angle = angle;
                    p.move.point = {centre.x, centre.y, 0};
                    p.move.text = MoveText(p.move.card, angle, p.move.point);
                    p.covered = std::move(covered);
                    out.push_back(std::move(p));
                }
            }
        }
    }
    return out;
}

// What decides a placement's outcome: the card, the plants it covers with their cell types and
// the stairs beside the covered cells (the stair step); the world's rule reads the whole map.
std::string EffectKey(PlayedLevel& level, const Placement& p) {
    const Level::Editor::ObjMapEditor& objs = *level.Manager().ObjMapEditor();
    std::string key = CardKey(*level.Card(static_cast<std::size_t>(p.move.card)).RuneCardRecord()) + "|";
    std::set<std::pair<int, int>> stairs;
    for (const auto& [x, y, type] : p.covered) {
        const Level::Obj::LevelObj* obj = objs.GetObjByMapCoord({x, y});
        if (obj != nullptr) key += std::to_string(x) + "," + std::to_string(y) + ":" + std::to_string(type) + ";";
        const std::array<Int2, 4> around{Int2{x - 1, y}, Int2{x + 1, y}, Int2{x, y - 1}, Int2{x, y + 1}};
        for (const Int2 n : around) {
            const Level::Obj::LevelObj* o = objs.GetObjByMapCoord(n);
            if (o != nullptr && o->ObjType() == LevelObjType::Stair) stairs.insert({n.x, n.y});
        }
    }
    key += "|";
    for (const auto& [x, y] : stairs) key += std::to_string(x) + "," + std::to_string(y) + ";";
    return key;
}

std::vector<int> PathTo(const std::vector<Node>& nodes, int index) {
    std::vector<int> path;
    for (int i = index; i > 0; i = nodes[static_cast<std::size_t>(i)].parent) path.push_back(i);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

SolveResult Solve(PlayedLevel& level, SolveOptions options) {
    SolveResult result;
    std::vector<Node> nodes(1);
    std::unordered_set<std::string> seen{StateKey(level)};
    result.states = 1;
    std::vector<int> current;  // the nodes played from the start to reach the game's state

    for (std::size_t next = 0; next < nodes.size(); ++next) {
        const std::vector<int> target = PathTo(nodes, static_cast<int>(next));
        std::size_t shared = 0;
        while (shared < current.size() && shared < target.size() && current[shared] == target[shared]) ++shared;
        while (current.size() > shared) {
            level.Undo();
            current.pop_back();
        }
        for (std::size_t i = shared; i < target.size(); ++i) {
            level.Play(nodes[static_cast<std::size_t>(target[i])].move);
            current.push_back(target[i]);
        }

        std::unordered_set<std::string> effects;
        const int lastCard = next == 0 ? -1 : nodes[next].move.card;
        for (const Placement& p : Placements(level, options, lastCard)) {
            if (!effects.insert(EffectKey(level, p)).second) continue;
            const bool played = level.Play(p.move);
            ++result.played;
            if (!played) continue;
            const GameEndStatus status = level.Status();
            if (status == GameEndStatus::Win) {
                if (next == 0) {
                    ++result.firstMoveWins;
                    if (!result.found) {
                        result.found = true;
                        result.moves = {p.move};
                    }
                    level.Undo();
                    continue;  // counts every winning first move
                }
                result.found = true;
                for (int i : target) result.moves.push_back(nodes[static_cast<std::size_t>(i)].move);
                result.moves.push_back(p.move);
                return result;
            }
            // In order, the same map with a different last card is another state.
            const std::string key = StateKey(level) + (options.inOrder ? "#" + std::to_string(p.move.card) : "");
            if (status == GameEndStatus::None && seen.insert(key).second) {
                nodes.push_back(Node{static_cast<int>(next), p.move, nodes[next].depth + 1});
                ++result.states;
            }
            level.Undo();
        }
        if (next == 0 && result.found) return result;
    }
    return result;
}

}  // namespace Fennick::Tools
