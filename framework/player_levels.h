// The player's own levels: made in the editor or received as a code, kept as level files in the
// player's level folder of each world. Their wins and what the solver proved of them are kept in
// a small file of their own beside the save ("PlayerLevels.txt"), so that they never unlock a
// catalogue level or world, never count toward a world's completion, and the save keeps its keys.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "game_data/level_save.h"

namespace Fennick::Framework {

// One level outside the catalogue, as the level scene plays it.
struct PlayerLevel {
    int world = 0;
    std::string title;
    Level::LevelSave level;
    // The daily puzzle's day (days since 1970-01-01): its win goes to the save's streak; 0: a
    // player's own level.
    int dailyDay = 0;
    // The cards of its shortest win when the level was made with it (the daily puzzle); 0: unknown.
    int fewestCards = 0;
};

// A level's identity in the record: its world and a checksum of its formatted file, so a level
// keeps its win when renamed, deleted and received back, and loses it when its map changes.
std::string PlayerLevelKey(int world, const Level::LevelSave& level);

class PlayerLevelRecord {
public:
    static constexpr std::size_t MaxFileBytes = 1u << 20;
    // Proof: the cards of a shortest win, or NoSolution.
    static constexpr int NoSolution = 0;

    bool IsWon(const std::string& key) const { return _won.count(key) != 0; }
    void SetWon(const std::string& key) { _won.insert(key); }
    std::optional<int> Proof(const std::string& key) const;
    void SetProof(const std::string& key, int cards) { _proofs[key] = cards; }

    // {"_won":[keys],"_proofs":{key:cards}}
    std::string ToJson() const;
    // Refuses a text of the wrong shape; out is untouched then.
    static bool FromJson(const std::string& text, PlayerLevelRecord& out, std::string& error);

    bool operator==(const PlayerLevelRecord&) const = default;

private:
    std::set<std::string> _won;
    std::map<std::string, int> _proofs;
};

}  // namespace Fennick::Framework
