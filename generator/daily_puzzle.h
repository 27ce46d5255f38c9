// The daily puzzle: one generated level per calendar day, the same for every player on that day
// (the date is its only seed, nothing comes from a network), proven winnable by the generator
// before it is shown, and harder as the week goes on: more cards and a higher measure from Monday
// to Sunday. The worlds take turns by day.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game_data/level_save.h"
#include "generator/difficulty.h"
#include "solver/card_move.h"

namespace Fennick::Framework {
class WorldSettings;
}

namespace Fennick::Generator {

struct CalendarDate {
    int year = 2027;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31

    // yyyymmdd, e.g. 20270103.
    int Number() const { return year * 10000 + month * 100 + day; }
    // 0 Monday to 6 Sunday.
    int Weekday() const;
    // Days since 1970-01-01.
    long DaysSinceEpoch() const;
    // The date that many days after 1970-01-01.
    static CalendarDate FromDaysSinceEpoch(long days);
    // "2027-01-04".
    std::string Text() const;
    // A date written as Text() writes it, a real day of the calendar; none otherwise.
    static std::optional<CalendarDate> Parse(const std::string& text);
    bool operator==(const CalendarDate&) const = default;
};

// Today as the player's clock has it; the date alone picks the puzzle.
CalendarDate LocalToday();

// What the day asks for: its world, the cards, the map and the least measure.
struct DailyPlan {
    int world = 0;
    int cards = 2;
    int minDifficulty = 0;
    int maxDifficulty = std::numeric_limits<int>::max();  // below this
    int width = 5;
    int height = 5;
};

DailyPlan PlanOf(const CalendarDate& date, int worldCount);

struct DailyPuzzle {
    CalendarDate date;
    int world = 0;
    Level::LevelSave level;
    std::vector<Level::CardMove> solution;  // a shortest win
    Difficulty difficulty;

    // "the puzzle of 2027-01-04, world 3, 2 cards, measure 89, level b3443cde-797": the last part
    // is the level file's checksum and length, the same wherever that day's level is made.
    std::string Summary() const;
};

// The day's puzzle; none only when the catalogue has no world the generator can work in.
std::optional<DailyPuzzle> MakeDailyPuzzle(const Framework::WorldSettings& worlds, const CalendarDate& date);

}  // namespace Fennick::Generator
