// Dense random maps for the solver's benchmarks, as the editor can make them: ground on every
// cell, the start and the end point on opposite edges, plants of every stage on most cells, a few
// stairs, blocks and traps (a river down the middle in the river's world), and six random cards
// of two to four runes. The same world, side and seed give the same map on every machine.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "board/turn.h"
#include "game_data/level_save.h"
#include "game_data/world_setting.h"
#include "generator/rng.h"

namespace Fennick::Level {

inline int ObjIdOf(const Framework::WorldSetting& world, Obj::LevelObjType type) {
    const auto& objs = world.LevelObjs();
    for (std::size_t i = 0; i < objs.size(); ++i)
        if (objs[i].Type == type) return static_cast<int>(i);
    return -1;
}

inline LevelSave DenseLevel(const Framework::WorldSetting& world, int side, std::uint64_t seed) {
    using Obj::LevelObjType;
    Generator::Rng rng(seed);
    const TurnRule rule = TurnRuleOf(world);
    LevelSave save;
    save.MapSize = {side, side};
    const int middle = side / 2;
    const int downTile = rule.river && !rule.river->downTiles.empty() ? rule.river->downTiles.front() : -1;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            save.TilePos.push_back({x, y});
            save.TileID.push_back(downTile >= 0 && x == middle && y < side - 1 ? downTile : rng.Below(4));
        }
    const auto place = [&save](int id, int stage, Int2 at) {
        save.LeveLObjID.push_back(id);
        save.LevelObjStage.push_back(stage);
        save.LeveLObjPos.push_back(at);
    };
    place(ObjIdOf(world, LevelObjType::StartPoint), 0, {0, middle});
    place(ObjIdOf(world, LevelObjType::EndPoint), 0, {side - 1, middle});
    const int plant = ObjIdOf(world, LevelObjType::Plant);
    const int stair = ObjIdOf(world, LevelObjType::Stair);
    const int block = ObjIdOf(world, LevelObjType::Block);
    const int trap = ObjIdOf(world, LevelObjType::Trap);
    for (int y = 0; y < side; ++y)
        for (int x = 1; x < side - 1; ++x) {
            const int roll = rng.Below(100);
            if (roll < 62)
                place(plant, rng.Percent(45) ? 1 : rng.Below(3), {x, y});
            else if (roll < 68)
                place(stair, rng.Below(2), {x, y});
            else if (roll < 70)
                place(block, 0, {x, y});
            else if (roll < 71)
                place(trap, 0, {x, y});
        }
    for (int c = 0; c < 6; ++c) {
        Rune::RuneCardRecord card;
        const int runes = rng.Between(2, 4);
        for (int placed = 0; placed < runes;) {
            auto& type = card.RuneTypes[static_cast<std::size_t>(rng.Below(9))];
            if (type != Rune::RuneType::None) continue;
            type = static_cast<Rune::RuneType>(rng.Between(1, 2));
            ++placed;
        }
        save.RuneCards.push_back(card);
    }
    return save;
}

}  // namespace Fennick::Level
