/*
 * Names a level by its content and turns the record of wins and solver proofs into JSON text and
 * back. PlayerLevelKey builds the string under which callers file both. Reading fills a separate
 * record and hands it over only once every entry has passed, so a refused text changes nothing.
 */
#include "framework/player_levels.h"

#include <fmt/format.h>

#include "game_data/text_checksum.h"
#include "platform/json.h"

namespace Fennick::Framework {

using Platform::Json;

// World 2 with checksum 0x1a2b over 345 bytes gives "2-00001a2b-345". The key rests on the exact
// text WriteLevelSave returns: if that text changes, wins and proofs already recorded are no
// longer found.
std::string PlayerLevelKey(int world, const Level::LevelSave& level) {
    const std::string text = Level::WriteLevelSave(level);
    return fmt::format("{}-{:08x}-{}", world, Level::Crc32(text), text.size());
}

// No value means nothing was recorded, while a held 0 is NoSolution, so callers must test for
// presence and not for a nonzero count.
std::optional<int> PlayerLevelRecord::Proof(const std::string& key) const {
    const auto it = _proofs.find(key);
    if (it == _proofs.end()) return std::nullopt;
    return it->second;
}

std::string PlayerLevelRecord::ToJson() const {
    Json j = Json::object();
    // Created before the loop so that an empty record still writes an array; FromJson refuses a
    // null here.
    j["_won"] = Json::array();
    for (const std::string& key : _won) j["_won"].push_back(key);
    j["_proofs"] = Json::object();
    for (const auto& [key, cards] : _proofs) j["_proofs"][key] = cards;
    return Platform::DumpCompact(j);
}

bool PlayerLevelRecord::FromJson(const std::string& text, PlayerLevelRecord& out, std::string& error) {
    if (text.size() > MaxFileBytes) {
        error = "the file is larger than " + std::to_string(MaxFileBytes) + " bytes";
        return false;
    }
    Json j;
    if (!Platform::ParseJson(text, j, error)) return false;
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    PlayerLevelRecord read;
    if (const auto it = j.find("_won"); it != j.end()) {
        if (!it->is_array()) {
            error = "_won: not an array";
            return false;
        }
        for (const Json& key : *it) {
            if (!key.is_string()) {
                error = "_won: an entry is not a string";
                return false;
            }
            read._won.insert(key.get<std::string>());
        }
    }
    if (const auto it = j.find("_proofs"); it != j.end()) {
        if (!it->is_object()) {
            error = "_proofs: not an object";
            return false;
        }
        for (const auto& [key, cards] : it->items()) {
            // The type is tested before the value is taken, and the range before it narrows to
            // int. 0 passes as NoSolution; 1001 refuses the whole text.
            if (!cards.is_number_integer() || cards.get<long long>() < 0 || cards.get<long long>() > 1000) {
                error = "_proofs." + key + ": not a card count";
                return false;
            }
            read._proofs[key] = cards.get<int>();
        }
    }
    out = std::move(read);
    return true;
}

}  // namespace Fennick::Framework
