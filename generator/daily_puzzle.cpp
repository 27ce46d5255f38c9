#include "generator/daily_puzzle.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "game_data/text_checksum.h"
#include "game_data/world_settings.h"
#include "generator/level_generator.h"

namespace Fennick::Generator {

long CalendarDate::DaysSinceEpoch() const {
    // Days from civil: the proleptic Gregorian calendar.
    const int y = year - (month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDate CalendarDate::FromDaysSinceEpoch(long days) {
    // Civil from days, the inverse of the above.
    const long z = days + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long month = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), static_cast<int>(month),
            static_cast<int>(doy - (153 * mp + 2) / 5 + 1)};
}

std::string CalendarDate::Text() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::optional<CalendarDate> CalendarDate::Parse(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const CalendarDate date{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
    // February 30th is March 2nd by the day count: only a real day comes back as itself.
    if (date.month < 1 || date.month > 12 || date.day < 1 || FromDaysSinceEpoch(date.DaysSinceEpoch()) != date)
        return std::nullopt;
    return date;
}

CalendarDate LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int CalendarDate::Weekday() const {
    // 1970-01-01 was a Thursday (3 counted from Monday).
    const long d = (DaysSinceEpoch() + 3) % 7;
    return static_cast<int>(d < 0 ? d + 7 : d);
}

DailyPlan PlanOf(const CalendarDate& date, int worldCount) {
    // Monday to Sunday: two cards early in the week, four at its end, the measure rising each day.
    static constexpr std::array<int, 7> Cards{2, 2, 3, 3, 3, 4, 4};
    // Each day's measure from its bar up to the next day's, so that a day is never easier by the
    // measure than the day before it (when its candidates reach its range).
    static constexpr std::array<int, 8> Least{0, 75, 95, 110, 120, 130, 145, std::numeric_limits<int>::max()};
    const int weekday = date.Weekday();
    DailyPlan plan;
    const long days = date.DaysSinceEpoch();
    plan.world = worldCount > 0 ? static_cast<int>(((days % worldCount) + worldCount) % worldCount) : 0;
    plan.cards = Cards[static_cast<std::size_t>(weekday)];
    plan.minDifficulty = Least[static_cast<std::size_t>(weekday)];
    plan.maxDifficulty = Least[static_cast<std::size_t>(weekday) + 1];
    // A small map: the day's level is made while the player waits.
    plan.width = 5;
    plan.height = plan.width;
    return plan;
}

std::string DailyPuzzle::Summary() const {
    const std::string text = Level::WriteLevelSave(level);
    char key[32];
    std::snprintf(key, sizeof key, "%08x-%zu", static_cast<unsigned>(Level::Crc32(text)), text.size());
    return "the puzzle of " + date.Text() + ", world " + std::to_string(world + 1) + ", " +
           std::to_string(solution.size()) + " cards, measure " + std::to_string(difficulty.Score()) + ", level " + key;
}

std::optional<DailyPuzzle> MakeDailyPuzzle(const Framework::WorldSettings& worlds, const CalendarDate& date) {
    const int count = static_cast<int>(worlds.Settings().size());
    if (count == 0) return std::nullopt;
    const DailyPlan plan = PlanOf(date, count);
    GenerateOptions options;
    options.cards = plan.cards;
    options.size = {plan.width, plan.height};
    options.count = 1;
    options.minDifficulty = plan.minDifficulty;
    options.maxDifficulty = plan.maxDifficulty;
    // The date and nothing else: the same level for everyone that day.
    options.seed = static_cast<std::uint64_t>(date.Number());
    // Bounded by candidates, not by time, so a slow phone shows the same level as a fast one; a
    // day whose range is not met in them takes the level of its cards they gave closest to it, and
    // when they gave none at all, other candidates, then a card less.
    options.closestIfShort = true;
    for (int relax = 0; relax < 4; ++relax) {
        options.maxAttempts = 1500;
        auto levels = GenerateLevels(worlds.Settings()[static_cast<std::size_t>(plan.world)], options);
        if (!levels.empty()) {
            DailyPuzzle puzzle;
            puzzle.date = date;
            puzzle.world = plan.world;
            puzzle.level = std::move(levels.front().save);
            puzzle.solution = std::move(levels.front().solution);
            puzzle.difficulty = levels.front().difficulty;
            return puzzle;
        }
        if (relax == 1 && options.cards > 2) --options.cards;
        options.seed += 1000000;
    }
    return std::nullopt;
}

}  // namespace Fennick::Generator
