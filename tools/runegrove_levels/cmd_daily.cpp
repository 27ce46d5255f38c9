// daily YYYY-MM-DD [--out FILE]: the daily puzzle of that date as the game makes it on every device,
// one line saying its world, cards, measure and the checksum of its level file; with --out, the
// level file and its shortest win beside it (.solution.txt, as check reads it).
#include <optional>
#include <ostream>

#include "game_data/level_save.h"
#include "generator/daily_puzzle.h"
#include "tools/runegrove_levels/commands.h"
#include "tools/runegrove_levels/tool_support.h"

namespace Fennick::Tools {

int RunDaily(ToolContext& context, const std::vector<std::string>& args) {
    const char* usage = "usage: runegrove-levels daily YYYY-MM-DD [--out FILE]\n";
    std::string out;
    std::optional<Generator::CalendarDate> date;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size()) {
            out = args[++i];
            continue;
        }
        if (!date && !args[i].starts_with("-")) {
            date = Generator::CalendarDate::Parse(args[i]);
            if (date) continue;
            context.err << "bad date " << args[i] << " (a day such as 2027-01-04)\n";
        }
        context.err << usage;
        return ExitUsage;
    }
    if (!date) {
        context.err << usage;
        return ExitUsage;
    }
    ContentStorage content(context.contentRoot);
    Framework::Catalogue catalogue;
    if (!LoadCatalogueWithRules(context, content.storage, catalogue)) return ExitRefused;
    if (!out.empty() && !CheckOutputFolder(context, out)) return ExitFileError;
    const auto puzzle = Generator::MakeDailyPuzzle(catalogue.worldSettings, *date);
    if (!puzzle) {
        context.err << "no daily puzzle: the catalogue has no world to make one in\n";
        return ExitGaveUp;
    }
    if (!out.empty() && !WriteLevelAndSolution(out, puzzle->level, puzzle->solution, puzzle->difficulty.Text())) {
        context.err << out << ": cannot be written\n";
        return ExitFileError;
    }
    context.out << puzzle->Summary() << "\n";
    return ExitOk;
}

}  // namespace Fennick::Tools
