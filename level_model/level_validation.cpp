/*
 * Decides whether a level record fits its world, and turns level text or a stored file into a
 * record that does. LoadValidLevel fetches the text and hands it to ReadValidLevel, which parses
 * it into a local record, runs ValidateLevel on that and passes it to the caller only when nothing
 * was refused. The small checks fill in one JsonProblem and return false, so the first fault met
 * is the one reported. List lengths are compared before any partner list is indexed by the id
 * count, and that order has to stay.
 */
#include "level_model/level_validation.h"

#include <unordered_map>

#include "board/map_coords.h"

namespace Fennick::Level {

namespace {

std::string CellText(Int2 c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// The valid indices of a list: 12 entries give "0 to 11". Zero is handled apart because count is
// unsigned, so count - 1 would wrap to a huge number.
std::string RangeText(std::size_t count) {
    return count == 0 ? std::string("none") : "0 to " + std::to_string(count - 1);
}

// The lists of one group beside its id list: the loops follow the id list, so a partner list may
// be longer (its extra entries are ignored, noted once per group) but never shorter.
bool LongEnough(const char* idField, std::size_t ids, const char* field, std::size_t length, JsonProblem& problem,
                std::optional<JsonProblem>& extra) {
    if (length < ids) {
        // The length of the short list is also the index of its first missing entry: 5 ids with 3
        // positions are reported at index 3.
        problem.Set(IndexPath(field, length),
                    std::string("missing; ") + idField + " holds " + std::to_string(ids) + " entries");
        return false;
    }
    // The caller passes the same extra for all lists of a group, so once it is filled a second
    // overlong list adds nothing. If stages and positions are both too long, only the stages are
    // noted, as they are checked first.
    if (length > ids && !extra) {
        extra.emplace();
        extra->Set(IndexPath(field, ids), std::string("has no partner and is ignored; ") + idField + " holds " +
                                              std::to_string(ids) + " entries");
    }
    return true;
}

bool IdsInRange(const char* field, const std::vector<int>& ids, std::size_t count, const char* listName,
                JsonProblem& problem) {
    // An empty id list passes, whatever the world holds; an empty world list refuses any id.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] < 0 || static_cast<std::size_t>(ids[i]) >= count) {
            problem.Set(IndexPath(field, i), "id " + std::to_string(ids[i]) + " is not in the world's " + listName +
                                                 " (" + RangeText(count) + ")");
            return false;
        }
    }
    return true;
}

// The first count cells: those with a partner.
bool CellsOnMapOnce(const char* field, const std::vector<Int2>& cells, std::size_t count, Int2 mapSize,
                    JsonProblem& problem) {
    // Maps each cell to the index that named it first, so a duplicate can be reported with both
    // places. The caller must have made sure that cells holds at least count entries.
    std::unordered_map<Int2, std::size_t> seen;
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsInsideMap(cells[i], mapSize)) {
            problem.Set(IndexPath(field, i),
                        "cell " + CellText(cells[i]) + " lies outside MapSize " + CellText(mapSize));
            return false;
        }
        // emplace leaves an existing entry as it was, so it->second is still the first index: the
        // same cell at 2 and 5 is reported at 5, pointing back to 2.
        auto [it, fresh] = seen.emplace(cells[i], i);
        if (!fresh) {
            problem.Set(IndexPath(field, i),
                        "cell " + CellText(cells[i]) + " is already named at " + IndexPath(field, it->second));
            return false;
        }
    }
    return true;
}

// mayLack excuses only a missing id; a second one is refused in a draft too.
bool OneOf(int id, const char* what, const std::vector<int>& ids, bool mayLack, JsonProblem& problem) {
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
    if (!first && !mayLack) {
        problem.Set("LeveLObjID", std::string("no ") + what + " (id " + std::to_string(id) + ")");
        return false;
    }
    return true;
}

}  // namespace

std::optional<JsonProblem> ValidateLevel(const LevelSave& level, const Framework::WorldSetting& world,
                                         std::vector<JsonProblem>* warnings, LevelCheck check) {
    JsonProblem p;
    const bool draft = check == LevelCheck::Draft;
    const Int2 size = level.MapSize;
    // Comes first because the cell checks below measure against this size.
    if (size.x < 1 || size.y < 1 || size.x > MaxMapSide || size.y > MaxMapSide) {
        p.Set("MapSize", "width and height must be 1 to " + std::to_string(MaxMapSide) + ", found " + CellText(size));
        return p;
    }
    // One note per group: the first partner list found longer than its ids.
    std::optional<JsonProblem> tileExtra, objExtra, decorationExtra;
    const std::size_t tiles = level.TileID.size();
    const std::size_t objs = level.LeveLObjID.size();
    const std::size_t decorations = level.BackgroundObjID.size();
    // && runs left to right and stops at the first false, so each LongEnough guards the
    // CellsOnMapOnce of its group, which reads as many cells as there are ids.
    const bool ok =
        // tiles
        LongEnough("TileID", tiles, "TilePos", level.TilePos.size(), p, tileExtra) &&
        IdsInRange("TileID", level.TileID, world.Tiles().size(), "Tiles", p) &&
        CellsOnMapOnce("TilePos", level.TilePos, tiles, size, p) &&
        // objects
        LongEnough("LeveLObjID", objs, "LevelObjStage", level.LevelObjStage.size(), p, objExtra) &&
        LongEnough("LeveLObjID", objs, "LeveLObjPos", level.LeveLObjPos.size(), p, objExtra) &&
        IdsInRange("LeveLObjID", level.LeveLObjID, world.LevelObjs().size(), "LevelObjs", p) &&
        CellsOnMapOnce("LeveLObjPos", level.LeveLObjPos, objs, size, p) &&
        OneOf(0, "start point", level.LeveLObjID, draft, p) && OneOf(1, "end point", level.LeveLObjID, draft, p) &&
        // decorations
        LongEnough("BackgroundObjID", decorations, "BackgroundObjPos", level.BackgroundObjPos.size(), p,
                   decorationExtra) &&
        IdsInRange("BackgroundObjID", level.BackgroundObjID, world.BackgroundObjs().size(), "BackgroundObjs", p);
    if (!ok) return p;
    // LevelObjStage is known to reach objs entries here. Stages beyond that have no object and are
    // not checked.
    for (std::size_t i = 0; i < objs; ++i) {
        const int stage = level.LevelObjStage[i];
        if (stage < 0 || stage > 2) {
            p.Set(IndexPath("LevelObjStage", i), "stage " + std::to_string(stage) + " is not 0, 1 or 2");
            return p;
        }
    }
    for (std::size_t i = 0; i < level.RuneCards.size(); ++i) {
        if (!draft && !level.RuneCards[i].HasActiveCell()) {
            p.Set(IndexPath("RuneCards", i) + ".RuneTypes", "the card has no active cell");
            return p;
        }
    }
    // Applies to drafts as well, so a world without backgrounds refuses every level.
    const auto backgrounds = world.Backgrounds().size();
    if (level.BackgroundId < 0 || static_cast<std::size_t>(level.BackgroundId) >= backgrounds) {
        p.Set("BackgroundId", "id " + std::to_string(level.BackgroundId) + " is not in the world's Backgrounds (" +
                                  RangeText(backgrounds) + ")");
        return p;
    }
    // Notes are handed over only after every check has passed; a refused level adds none.
    if (warnings != nullptr) {
        for (auto* extra : {&tileExtra, &objExtra, &decorationExtra})
            if (*extra) warnings->push_back(**extra);
    }
    return std::nullopt;
}

// Only shortens. A partner list that is too short stays so, which is why ValidateLevel has to run
// first.
void DropUnpairedEntries(LevelSave& level) {
    const auto cut = [](auto& list, std::size_t n) {
        if (list.size() > n) list.resize(n);
    };
    cut(level.TilePos, level.TileID.size());
    cut(level.LevelObjStage, level.LeveLObjID.size());
    cut(level.LeveLObjPos, level.LeveLObjID.size());
    cut(level.BackgroundObjPos, level.BackgroundObjID.size());
}

bool ReadValidLevel(const std::string& text, const std::string& file, const Framework::WorldSetting& world,
                    LevelSave& out, std::string& error, std::vector<std::string>* warnings) {
    // Parsing goes into a local record, so out keeps its old content on any refusal.
    LevelSave level;
    JsonProblem problem;
    if (!ReadLevelSave(text, level, problem)) {
        error = file + ": " + problem.Message();
        return false;
    }
    std::vector<JsonProblem> notes;
    // Uses the default Playable check: a draft without a start or end point is refused here.
    if (auto refused = ValidateLevel(level, world, &notes)) {
        error = file + ": " + refused->Message();
        return false;
    }
    if (warnings != nullptr) {
        for (const JsonProblem& note : notes) warnings->push_back(file + ": " + note.Message());
    }
    // Must follow the validation, which needs the full lengths to note the extra entries.
    DropUnpairedEntries(level);
    out = std::move(level);
    return true;
}

bool LoadValidLevel(const Platform::Storage& storage, const std::string& path, const Framework::WorldSetting& world,
                    LevelSave& out, std::string& error, std::vector<std::string>* warnings) {
    std::string why;
    // MaxLevelFileBytes goes along as the size limit for the read. The path also serves as the
    // file name in every message.
    const auto text = storage.ReadText(Platform::Storage::Join(storage.DataPath(), path), MaxLevelFileBytes, why);
    if (!text) {
        error = path + ": the file cannot be read (" + (why.empty() ? "missing or not readable" : why) + ")";
        return false;
    }
    return ReadValidLevel(*text, path, world, out, error, warnings);
}

}  // namespace Fennick::Level
