// The player's progress and language, and its save-file text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "framework/language.h"

namespace Fennick::Framework {

class PlayerSave {
public:
    std::vector<int>& CompletedLevels() { return _completedLevels; }
    const std::vector<int>& CompletedLevels() const { return _completedLevels; }
    void SetCompletedLevels(std::vector<int> v) { _completedLevels = std::move(v); }
    std::vector<int>& UnlockedLevels() { return _unlockedLevels; }
    const std::vector<int>& UnlockedLevels() const { return _unlockedLevels; }
    void SetUnlockedLevels(std::vector<int> v) { _unlockedLevels = std::move(v); }
    std::vector<int>& CompletedWorlds() { return _completedWorlds; }
    const std::vector<int>& CompletedWorlds() const { return _completedWorlds; }
    void SetCompletedWorlds(std::vector<int> v) { _completedWorlds = std::move(v); }
    std::vector<int>& UnlockedWorlds() { return _unlockedWorlds; }
    const std::vector<int>& UnlockedWorlds() const { return _unlockedWorlds; }
    void SetUnlockedWorlds(std::vector<int> v) { _unlockedWorlds = std::move(v); }
    Language GetLanguage() const { return _language; }
    void SetLanguage(Language l) { _language = l; }
    // The daily puzzle, apart from the catalogue's progress: the days won in a row, and the last
    // day won (days since 1970-01-01; 0: never).
    int DailyStreak() const { return _dailyStreak; }
    int DailyLastWon() const { return _dailyLastWon; }
    // The win of the puzzle of that day: the streak goes on from the day before, starts again
    // after a gap, and a second win of the same day changes nothing (false).
    bool WinDaily(int day);
    // The streak the player still holds on that day: it lives while the last win is that day or
    // the day before (a win today goes on from it), and is 0 once a day was missed.
    int DailyStreakOn(int today) const { return _dailyLastWon > 0 && _dailyLastWon >= today - 1 ? _dailyStreak : 0; }

    // A save file is a few kilobytes; anything over this is refused before it is read.
    static constexpr std::size_t MaxFileBytes = 1u << 20;

    // One compact JSON object with exactly the five keys, in order; once a daily puzzle was won,
    // "_dailyStreak" and "_dailyLastWon" follow them.
    std::string ToJson() const;
    // Reads a save; a key that is missing takes its value from fallback (the new save), a language
    // outside the five takes the fallback's with a warning, and a value repeated in a list is
    // dropped after its first place. False, with the reason, when the text is not a save at all
    // (not JSON, not an object, a key of the wrong type, a level uid outside what a level can
    // hold, a negative world index).
    static bool FromJson(const std::string& text, const PlayerSave& fallback, PlayerSave& out, std::string& error);

    bool operator==(const PlayerSave&) const = default;

private:
    std::vector<int> _completedLevels;
    std::vector<int> _unlockedLevels;
    std::vector<int> _completedWorlds;
    std::vector<int> _unlockedWorlds;
    Language _language = Language::Chinese;
    int _dailyStreak = 0;
    int _dailyLastWon = 0;
};

// The lists are sets: append a value only when it is missing.
inline bool Contains(const std::vector<int>& list, int value) {
    for (int v : list)
        if (v == value) return true;
    return false;
}
inline void AddMissing(std::vector<int>& list, int value) {
    if (!Contains(list, value)) list.push_back(value);
}

}  // namespace Fennick::Framework
