#include "level_model/level_validation.h"

#include <unordered_map>

#include "level_model/map_coords.h"

namespace Fennick::Level {

namespace {

std::string CellText(Int2 c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

std::string RangeText(std::size_t count) {
    return count == 0 ? std::string("none") : "0 to " + std::to_string(count - 1);
}

// The lists of one group beside its id list: each must be exactly as long.
bool SameLength(const char* idField, std::size_t ids, const char* field, std::size_t length, JsonProblem& problem) {
    if (length == ids) return true;
    if (length < ids) {
        problem.Set(IndexPath(field, length),
                    std::string("missing; ") + idField + " holds " + std::to_string(ids) + " entries");
    } else {
        problem.Set(IndexPath(field, ids),
                    std::string("has no partner; ") + idField + " holds " + std::to_string(ids) + " entries");
    }
    return false;
}

bool IdsInRange(const char* field, const std::vector<int>& ids, std::size_t count, const char* listName,
                JsonProblem& problem) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] < 0 || static_cast<std::size_t>(ids[i]) >= count) {
            problem.Set(IndexPath(field, i), "id " + std::to_string(ids[i]) + " is not in the world's " + listName +
                                                 " (" + RangeText(count) + ")");
            return false;
        }
    }
    return true;
}

bool CellsOnMapOnce(const char* field, const std::vector<Int2>& cells, Int2 mapSize, JsonProblem& problem) {
    std::unordered_map<Int2, std::size_t> seen;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!IsInsideMap(cells[i], mapSize)) {
            problem.Set(IndexPath(field, i),
                        "cell " + CellText(cells[i]) + " lies outside MapSize " + CellText(mapSize));
            return false;
        }
        auto [it, fresh] = seen.emplace(cells[i], i);
        if (!fresh) {
            problem.Set(IndexPath(field, i),
                        "cell " + CellText(cells[i]) + " is already named at " + IndexPath(field, it->second));
            return false;
        }
    }
    return true;
}

bool OneOf(int id, const char* what, const std::vector<int>& ids, JsonProblem& problem) {
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] != id) continue;
        if (first) {
            problem.Set(IndexPath("LeveLObjID", i), std::string("a second ") + what + " (id " + std::to_string(id) +
                                                        "); the first is at " + IndexPath("LeveLObjID", *first));
            return false;
        }
        first = i;
    }
    if (!first) {
        problem.Set("LeveLObjID", std::string("no ") + what + " (id " + std::to_string(id) + ")");
        return false;
    }
    return true;
}

}  // namespace

std::optional<JsonProblem> ValidateLevel(const LevelSave& level, const Framework::WorldSetting& world) {
    JsonProblem p;
    const Int2 size = level.MapSize;
    if (size.x < 1 || size.y < 1 || size.x > MaxMapSide || size.y > MaxMapSide) {
        p.Set("MapSize", "width and height must be 1 to " + std::to_string(MaxMapSide) + ", found " + CellText(size));
        return p;
    }
    const bool ok =
        // tiles
        SameLength("TileID", level.TileID.size(), "TilePos", level.TilePos.size(), p) &&
        IdsInRange("TileID", level.TileID, world.Tiles().size(), "Tiles", p) &&
        CellsOnMapOnce("TilePos", level.TilePos, size, p) &&
        // objects
        SameLength("LeveLObjID", level.LeveLObjID.size(), "LevelObjStage", level.LevelObjStage.size(), p) &&
        SameLength("LeveLObjID", level.LeveLObjID.size(), "LeveLObjPos", level.LeveLObjPos.size(), p) &&
        IdsInRange("LeveLObjID", level.LeveLObjID, world.LevelObjs().size(), "LevelObjs", p) &&
        CellsOnMapOnce("LeveLObjPos", level.LeveLObjPos, size, p) && OneOf(0, "start point", level.LeveLObjID, p) &&
        OneOf(1, "end point", level.LeveLObjID, p) &&
        // decorations
        SameLength("BackgroundObjID", level.BackgroundObjID.size(), "BackgroundObjPos", level.BackgroundObjPos.size(),
                   p) &&
        IdsInRange("BackgroundObjID", level.BackgroundObjID, world.BackgroundObjs().size(), "BackgroundObjs", p);
    if (!ok) return p;
    for (std::size_t i = 0; i < level.LevelObjStage.size(); ++i) {
        const int stage = level.LevelObjStage[i];
        if (stage < 0 || stage > 2) {
            p.Set(IndexPath("LevelObjStage", i), "stage " + std::to_string(stage) + " is not 0, 1 or 2");
            return p;
        }
    }
    for (std::size_t i = 0; i < level.RuneCards.size(); ++i) {
        if (!level.RuneCards[i].HasActiveCell()) {
            p.Set(IndexPath("RuneCards", i) + ".RuneTypes", "the card has no active cell");
            return p;
        }
    }
    const auto backgrounds = world.Backgrounds().size();
    if (level.BackgroundId < 0 || static_cast<std::size_t>(level.BackgroundId) >= backgrounds) {
        p.Set("BackgroundId", "id " + std::to_string(level.BackgroundId) + " is not in the world's Backgrounds (" +
                                  RangeText(backgrounds) + ")");
        return p;
    }
    return std::nullopt;
}

bool ReadValidLevel(const std::string& text, const std::string& file, const Framework::WorldSetting& world,
                    LevelSave& out, std::string& error) {
    LevelSave level;
    JsonProblem problem;
    if (!ReadLevelSave(text, level, problem)) {
        error = file + ": " + problem.Message();
        return false;
    }
    if (auto refused = ValidateLevel(level, world)) {
        error = file + ": " + refused->Message();
        return false;
    }
    out = std::move(level);
    return true;
}

bool LoadValidLevel(const Platform::Storage& storage, const std::string& path, const Framework::WorldSetting& world,
                    LevelSave& out, std::string& error) {
    const auto text = storage.ReadText(Platform::Storage::Join(storage.DataPath(), path));
    if (!text) {
        error = path + ": the file cannot be read (missing or not readable)";
        return false;
    }
    return ReadValidLevel(*text, path, world, out, error);
}

}  // namespace Fennick::Level
