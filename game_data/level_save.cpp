/*
 * Converts a LevelSave to JSON text and back. Writing builds one object with parallel lists and
 * dumps it compactly. Reading checks the size, parses with a depth limit, then takes the fields
 * through JsonFields into a fresh LevelSave, which replaces the caller's only if no problem was
 * recorded. Writer and reader name the keys separately, so a key must be changed in both.
 */
#include "game_data/level_save.h"

namespace Fennick::Level {

namespace {

using Rune::RuneCardRecord;
using Rune::RuneType;

// A level file is four levels deep at most ({"RuneCards":[{"RuneTypes":[...]}]}).
constexpr int MaxLevelDepth = 16;

Json Int2Json(Int2 v) {
    Json j = Json::object();
    j["x"] = v.x;
    j["y"] = v.y;
    return j;
}

Json Vec3Json(Vec3 v) {
    Json j = Json::object();
    j["x"] = v.x;
    j["y"] = v.y;
    j["z"] = v.z;
    return j;
}

// Keeps the list's order and writes an empty list as [], so the key is present either way.
template <class T, class F>
Json ListJson(const std::vector<T>& list, F toJson) {
    Json j = Json::array();
    for (const T& v : list) j.push_back(toJson(v));
    return j;
}

// Counterpart of ListJson. A missing key leaves out as it was, and a bad item stops the read with
// out unchanged, its problem already recorded by readItem.
template <class T, class F>
void ReadList(JsonFields& f, std::string_view key, std::vector<T>& out, F readItem) {
    const Json* array = f.Array(key);
    if (array == nullptr) return;
    const std::string path = f.PathOf(key);
    std::vector<T> list;
    list.reserve(array->size());
    for (std::size_t i = 0; i < array->size(); ++i) {
        // A new item each round, so a key missing from one entry takes the default and not the
        // value of the entry before.
        T item{};
        if (!readItem((*array)[i], IndexPath(path, i), item, f.Problem())) return;
        list.push_back(std::move(item));
    }
    out = std::move(list);
}

bool ReadRuneCard(const Json& value, const std::string& path, RuneCardRecord& out, JsonProblem& problem) {
    JsonFields f(value, path, problem);
    std::vector<int> cells;
    // Noted apart because a missing key and an empty list both leave cells empty, yet get
    // different messages.
    const bool present = f.Find("RuneTypes") != nullptr;
    f.IntList("RuneTypes", cells);
    // Must come before the test of present: Find also returns null when value is not an object,
    // and that problem is already recorded.
    if (!f.Ok()) return false;
    const std::string cellsPath = f.PathOf("RuneTypes");
    if (!present) {
        problem.Set(cellsPath, "missing; a card holds nine rune types");
        return false;
    }
    // The count is checked before the loop below uses it to index the card's fixed set of cells.
    if (cells.size() != static_cast<std::size_t>(RuneCardRecord::RUNE_CARD_SIZE)) {
        problem.Set(cellsPath, "holds " + std::to_string(cells.size()) + " entries; a card holds nine");
        return false;
    }
    RuneCardRecord record;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Checked before the cast, which would accept any int. A 3 in the fifth cell of the second
        // card gives "RuneCards[1].RuneTypes[4]: 3 is not a rune type", followed by the valid
        // values.
        if (cells[i] < 0 || cells[i] > 2) {
            problem.Set(IndexPath(cellsPath, i),
                        std::to_string(cells[i]) + " is not a rune type (0 None, 1 Positive, 2 Negative)");
            return false;
        }
        record.RuneTypes[i] = static_cast<RuneType>(cells[i]);
    }
    out = record;
    return true;
}

}  // namespace

Json LevelSaveToJson(const LevelSave& level) {
    auto plain = [](int v) { return Json(v); };
    Json j = Json::object();
    j["MapSize"] = Int2Json(level.MapSize);
    j["TileID"] = ListJson(level.TileID, plain);
    j["TilePos"] = ListJson(level.TilePos, Int2Json);
    // The unusual capitals are part of the file format. A corrected spelling would make the reader
    // treat the key as missing and silently keep the default.
    j["LeveLObjID"] = ListJson(level.LeveLObjID, plain);
    j["LevelObjStage"] = ListJson(level.LevelObjStage, plain);
    j["LeveLObjPos"] = ListJson(level.LeveLObjPos, Int2Json);
    j["BackgroundObjID"] = ListJson(level.BackgroundObjID, plain);
    j["BackgroundObjPos"] = ListJson(level.BackgroundObjPos, Vec3Json);
    j["RuneCards"] = ListJson(level.RuneCards, [](const RuneCardRecord& card) {
        Json cells = Json::array();
        // Stored as the plain numbers that ReadRuneCard checks for.
        for (RuneType t : card.RuneTypes) cells.push_back(static_cast<int>(t));
        Json c = Json::object();
        c["RuneTypes"] = std::move(cells);
        return c;
    });
    j["BackgroundId"] = level.BackgroundId;
    return j;
}

std::string WriteLevelSave(const LevelSave& level) { return Platform::DumpCompact(LevelSaveToJson(level)); }

bool LevelSaveFromJson(const Json& json, LevelSave& out, JsonProblem& problem) {
    // Starts fresh, so keys missing from the file take LevelSave's defaults and not what out held
    // before.
    LevelSave level;
    // The empty path makes field names start at the key, as in "TilePos[3].x".
    JsonFields f(json, "", problem);
    f.Int2Value("MapSize", level.MapSize);
    f.IntList("TileID", level.TileID);
    ReadList(f, "TilePos", level.TilePos, ReadInt2);
    f.IntList("LeveLObjID", level.LeveLObjID);
    f.IntList("LevelObjStage", level.LevelObjStage);
    ReadList(f, "LeveLObjPos", level.LeveLObjPos, ReadInt2);
    f.IntList("BackgroundObjID", level.BackgroundObjID);
    ReadList(f, "BackgroundObjPos", level.BackgroundObjPos, ReadVec3);
    ReadList(f, "RuneCards", level.RuneCards, ReadRuneCard);
    f.Int("BackgroundId", level.BackgroundId);
    if (!f.Ok()) return false;
    out = std::move(level);
    return true;
}

bool ReadLevelSave(const std::string& text, LevelSave& out, JsonProblem& problem) {
    // Tested before parsing, so an oversized text costs no parse; a text of exactly the limit is
    // accepted.
    if (text.size() > MaxLevelTextBytes) {
        problem.Set("", "the text is " + std::to_string(text.size()) + " bytes long; a level file holds at most " +
                            std::to_string(MaxLevelTextBytes));
        return false;
    }
    Json json;
    std::string error;
    if (!Platform::ParseJson(text, json, error, MaxLevelDepth)) {
        problem.Set("", "not valid JSON: " + ParserMessage(error));
        return false;
    }
    return LevelSaveFromJson(json, out, problem);
}

}  // namespace Fennick::Level
