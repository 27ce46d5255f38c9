// check [--world W FILE]: the whole catalogue and every level file validated, then each level's
// stored solution (LEVEL.solution.txt beside the level file, one move a line, # starts a comment)
// played on the board through the turn (PlayTurn), as the solver plays; it must win, and be as
// short as the solver's. One line per level with its difficulty: the states the solver explores
// before its first win, the first moves that win at once, and the measure (Generator::Difficulty)
// with its parts. A world's last five levels must rise by the measure, and its challenges
// (levels marked _challenge) measure above its last level and take five cards or more. Two levels of a world that
// are the same puzzle (map and hand alike up to a shift or a mirror image) fail. Exit 1 on any
// failure.
// With --world, only that level file (a level being designed, outside the catalogue).
#include <map>
#include <ostream>
#include <sstream>

#include "generator/difficulty.h"
#include "generator/level_likeness.h"
#include "level_model/level_validation.h"
#include "solver/position.h"
#include "solver/solver.h"
#include "tools/runegrove_levels/commands.h"
#include "tools/runegrove_levels/played_level.h"
#include "tools/runegrove_levels/tool_support.h"

namespace Fennick::Tools {

namespace {

// How many of a world's levels, counted from its end, must rise in difficulty.
constexpr std::size_t HardestLevels = 5;
constexpr int ChallengeCards = 5;

// The level's line: "ok ..." or "FAIL ..." with the reason.
// levelText: the level file's text; file: its path as the tool reads it; shown: its name in the
// messages; likeness: the level's likeness key, once it could be read; score: its measure; cards:
// in its shortest win.
bool CheckLevel(ToolContext& context, const Framework::WorldSetting& world, const std::string& levelText,
                const std::string& file, const std::string& shown, std::string& line, std::string& likeness, int& score,
                int& cards) {
    ContentStorage content(context.contentRoot);
    Level::LevelSave save;
    std::string error;
    std::vector<std::string> warnings;
    if (!Level::ReadValidLevel(levelText, shown, world, save, error, &warnings)) {
        line = "refused: " + error;
        return false;
    }
    for (const std::string& warning : warnings) context.err << "warning: " << warning << "\n";
    likeness = Generator::LikenessKey(save, world);
    const std::string solutionFile = SolutionPath(shown);
    const auto text = content.storage.ReadText(SolutionPath(file));
    if (!text) {
        line = "no stored solution " + solutionFile;
        return false;
    }
    std::vector<Level::CardMove> moves;
    std::istringstream lines(*text);
    std::string row;
    int number = 0;
    while (std::getline(lines, row)) {
        ++number;
        if (!row.empty() && row.back() == '\r') row.pop_back();
        if (row.empty() || row.front() == '#') continue;
        auto move = Level::ParseCardMove(row, error);
        if (!move) {
            line = solutionFile + ":" + std::to_string(number) + ": " + error;
            return false;
        }
        if (static_cast<std::size_t>(move->card) >= save.RuneCards.size()) {
            line = solutionFile + ":" + std::to_string(number) + ": there is no card " + std::to_string(move->card);
            return false;
        }
        moves.push_back(*move);
    }
    Level::Position position = Level::Position::Start(save, world);
    const Level::TurnRule rule = Level::RuleOf(world);
    Level::GameEndStatus status = Level::GameEndStatus::None;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (status != Level::GameEndStatus::None) {
            line = "the game was decided (" + std::string(StatusName(status)) + ") before move " +
                   std::to_string(i + 1) + " " + moves[i].Text();
            return false;
        }
        if (!Level::PlayMove(position, moves[i], rule, status)) {
            line = "move " + std::to_string(i + 1) + " " + moves[i].Text() + " cannot be played";
            return false;
        }
    }
    if (status != Level::GameEndStatus::Win) {
        line = "the stored solution ends in " + std::string(StatusName(status)) + ", not a win";
        return false;
    }
    const Level::SolveResult shortest = Level::Solve(save, world);
    const Generator::Difficulty difficulty = Generator::MeasureDifficulty(save, world);
    score = difficulty.Score();
    cards = difficulty.cards;
    const std::string measure = "; difficulty: " + std::to_string(shortest.states) + " states, " +
                                std::to_string(shortest.firstMoveWins) + " winning first moves; " + difficulty.Text();
    if (shortest.outcome == Level::SolveOutcome::Solved && shortest.moves.size() < moves.size()) {
        line = "the stored solution takes " + std::to_string(moves.size()) + " moves, solve wins in " +
               std::to_string(shortest.moves.size()) + measure;
        return false;
    }
    line = "wins in " + std::to_string(moves.size()) + " moves" + measure;
    return true;
}

}  // namespace

int RunCheck(ToolContext& context, const std::vector<std::string>& args) {
    if (!args.empty() && (args.size() != 3 || args[0] != "--world")) {
        context.err << "usage: runegrove-levels check [--world W FILE]\n";
        return ExitUsage;
    }
    ContentStorage content(context.contentRoot);
    Framework::Catalogue catalogue;
    if (!LoadCatalogueWithRules(context, content.storage, catalogue)) {
        context.out << "FAIL catalogue\n";
        return ExitRefused;
    }
    if (!args.empty()) {
        const Framework::WorldSetting* world = FindWorld(context, catalogue, args[1]);
        if (world == nullptr) return ExitUsage;
        const auto text = ReadInputFile(context, args[2]);
        if (!text) return ExitFileError;
        std::string line;
        std::string likeness;
        int score = 0;
        int cards = 0;
        const bool ok = CheckLevel(context, *world, *text, args[2], args[2], line, likeness, score, cards);
        context.out << (ok ? "ok   " : "FAIL ") << args[2] << ": " << line << "\n";
        return ok ? ExitOk : ExitRefused;
    }
    int failures = 0;
    int levels = 0;
    const auto& worlds = catalogue.worldSettings.Settings();
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        std::map<std::string, std::string> seen;  // likeness key to the first level file with it
        const auto& worldLevels = worlds[w].Levels();
        int lastScore = -1;
        std::string lastPath;
        const std::size_t own = static_cast<std::size_t>(worlds[w].LevelCountWithoutChallenges());
        std::size_t ownSeen = 0;
        for (std::size_t k = 0; k < worldLevels.size(); ++k) {
            const Framework::LevelSetting& setting = worldLevels[k];
            ++levels;
            std::string line;
            std::string likeness;
            int score = 0;
            int cards = 0;
            const std::string& path = setting.LevelText().path;
            const std::string file = Platform::Storage::Join(context.contentRoot, path);
            const auto text = content.storage.ReadText(file);
            bool ok = text.has_value();
            if (ok) {
                ok = CheckLevel(context, worlds[w], *text, file, path, line, likeness, score, cards);
            } else {
                line = path + ": the file cannot be read";
            }
            if (setting.Challenge()) {
                // For players who completed the world: harder than its last level, five cards or more.
                if (ok && (score <= lastScore || cards < ChallengeCards)) {
                    ok = false;
                    line = "a challenge must take " + std::to_string(ChallengeCards) +
                           " cards or more and measure above " + std::to_string(lastScore) + " of " + lastPath + "; " +
                           line;
                }
            } else if (++ownSeen + HardestLevels > own) {
                // The world's last levels, the hardest, rise in difficulty.
                if (ok && score <= lastScore) {
                    ok = false;
                    line = "measure " + std::to_string(score) + " is not above " + std::to_string(lastScore) + " of " +
                           lastPath + " before it; " + line;
                }
                lastScore = score;
                lastPath = path;
            }
            if (!likeness.empty()) {
                const auto [it, added] = seen.emplace(likeness, path);
                if (!added) {
                    ok = false;
                    line = "the same map and hand as " + it->second + " (up to a shift or a mirror image)";
                }
            }
            if (!ok) ++failures;
            context.out << (ok ? "ok   " : "FAIL ") << "world " << w << " " << setting.LevelText().path << ": " << line
                        << "\n";
        }
    }
    context.out << levels - failures << " of " << levels << " levels pass\n";
    return failures == 0 ? ExitOk : ExitRefused;
}

}  // namespace Fennick::Tools
