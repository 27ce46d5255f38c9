/*
 * Turns a level into a text that comes out the same for levels that play alike. The map is
 * gathered into cells holding a river way and an object, and its four mirror images are each
 * written from their own least x and y, the smallest text being kept. The hand follows after a
 * bar, each card reduced in the same manner over its turns and mirror images. Both halves choose a
 * smallest form, so no two levels need comparing directly.
 */
#include "generator/level_likeness.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <vector>

#include "game_data/world_setting.h"
#include "world_rules/world_two_system.h"

namespace Fennick::Generator {

namespace {

// A cell as it plays: 'g' ground or the river's way (R L U D), and the object's kind and stage.
struct Cell {
    char ground = 'g';
    // A cell that gets no object keeps -1, which sets it apart from kind 0.
    int kind = -1;
    int stage = 0;
    auto operator<=>(const Cell&) const = default;
};

// Gives 'g' for any world whose rule is not the river's, so tile ids have no effect on the key
// there.
char RiverWay(const Framework::WorldSetting& world, int tileId) {
    const auto* river = dynamic_cast<const Level::WorldTwoSystem*>(world.WorldSystem());
    if (river == nullptr) return 'g';
    auto holds = [tileId](const std::vector<int>& ids) { return std::ranges::find(ids, tileId) != ids.end(); };
    // In the rule's own order of precedence.
    if (holds(river->LeftAnimatedTilesId())) return 'L';
    if (holds(river->UpAnimatedTilesId())) return 'U';
    if (holds(river->RightAnimatedTilesId())) return 'R';
    if (holds(river->DownAnimatedTilesId())) return 'D';
    return 'g';
}

// With both flags set, 'L' becomes 'R' and 'U' becomes 'D'; 'g' has no way and stays.
char Mirrored(char way, bool x, bool y) {
    if (x && (way == 'L' || way == 'R')) return way == 'L' ? 'R' : 'L';
    if (y && (way == 'U' || way == 'D')) return way == 'U' ? 'D' : 'U';
    return way;
}

// The smallest of a card's turns and mirror images, as its active cells from the top left.
std::vector<std::tuple<int, int, int>> CardKey(const Level::Rune::RuneCardRecord& card) {
    std::vector<std::tuple<int, int, int>> cells;
    for (int i = 0; i < Level::Rune::RuneCardRecord::RUNE_CARD_SIZE; ++i) {
        const int type = static_cast<int>(card.RuneTypes[static_cast<std::size_t>(i)]);
        if (type != 0) cells.emplace_back(i % 3, i / 3, type);
    }
    std::vector<std::tuple<int, int, int>> best;
    // Four turns of the card and four of its mirror image give eight forms. Two cells side by
    // side, (0,0) and (1,0), become (0,0) and (0,1) after a turn and the shift, which sorts lower,
    // so lying and standing pairs of one type share a key.
    for (int mirror = 0; mirror < 2; ++mirror) {
        auto cur = cells;
        if (mirror == 1)
            for (auto& [x, y, t] : cur) x = -x;
        for (int turn = 0; turn < 4; ++turn) {
            int minX = 0;
            int minY = 0;
            for (std::size_t k = 0; k < cur.size(); ++k) {
                minX = k == 0 ? std::get<0>(cur[k]) : std::min(minX, std::get<0>(cur[k]));
                minY = k == 0 ? std::get<1>(cur[k]) : std::min(minY, std::get<1>(cur[k]));
            }
            // The shift drops where the cells sat in the 3 by 3 grid, and the sort drops the order
            // they were listed in.
            auto shifted = cur;
            for (auto& [x, y, t] : shifted) {
                x -= minX;
                y -= minY;
            }
            std::ranges::sort(shifted);
            if (best.empty() || shifted < best) best = shifted;
            // make_tuple copies y and -x before either is assigned, so the new x cannot leak into
            // the new y.
            for (auto& [x, y, t] : cur) std::tie(x, y) = std::make_tuple(y, -x);
        }
    }
    return best;
}

}  // namespace

std::string LikenessKey(const Level::LevelSave& level, const Framework::WorldSetting& world) {
    std::map<std::pair<int, int>, Cell> cells;
    for (std::size_t i = 0; i < level.TilePos.size() && i < level.TileID.size(); ++i)
        cells[{level.TilePos[i].x, level.TilePos[i].y}].ground = RiverWay(world, level.TileID[i]);
    const auto& kinds = world.LevelObjs();
    // Objects are laid over the tiles gathered above; of two on one cell, the later counts.
    for (std::size_t i = 0; i < level.LeveLObjPos.size() && i < level.LeveLObjID.size(); ++i) {
        const int id = level.LeveLObjID[i];
        Cell& cell = cells[{level.LeveLObjPos[i].x, level.LeveLObjPos[i].y}];
        cell.kind =
            id >= 0 && static_cast<std::size_t>(id) < kinds.size() ? static_cast<int>(kinds[id].Type) : 100 + id;
        cell.stage = i < level.LevelObjStage.size() ? level.LevelObjStage[i] : 0;
    }

    std::string best;
    for (const bool mx : {false, true}) {
        for (const bool my : {false, true}) {
            std::vector<std::tuple<int, int, Cell>> placed;
            for (const auto& [at, cell] : cells) {
                Cell c = cell;
                c.ground = Mirrored(c.ground, mx, my);
                placed.emplace_back(mx ? -at.first : at.first, my ? -at.second : at.second, c);
            }
            // Taken afresh for each mirror image, since negated coordinates fall below zero: x of
            // 2 and 5 become -2 and -5, written as 3 and 0.
            int minX = 0;
            int minY = 0;
            for (std::size_t k = 0; k < placed.size(); ++k) {
                minX = k == 0 ? std::get<0>(placed[k]) : std::min(minX, std::get<0>(placed[k]));
                minY = k == 0 ? std::get<1>(placed[k]) : std::min(minY, std::get<1>(placed[k]));
            }
            std::string key;
            std::ranges::sort(placed);
            for (auto& [x, y, c] : placed) {
                key += std::to_string(x - minX) + "," + std::to_string(y - minY) + c.ground + std::to_string(c.kind) +
                       "/" + std::to_string(c.stage) + ";";
            }
            if (best.empty() || key < best) best = key;
        }
    }
    std::vector<std::vector<std::tuple<int, int, int>>> hand;
    for (const auto& card : level.RuneCards) hand.push_back(CardKey(card));
    // Sorted, so the order of the cards in the hand does not count.
    std::ranges::sort(hand);
    best += "|";
    for (const auto& card : hand) {
        for (const auto& [x, y, t] : card) best += std::to_string(x) + std::to_string(y) + std::to_string(t);
        best += " ";
    }
    return best;
}

}  // namespace Fennick::Generator
