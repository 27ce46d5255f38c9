// format FILE: the level file in the writer's compact form on standard output.
#include <ostream>

#include "game_data/level_save.h"
#include "tools/runegrove_levels/commands.h"
#include "tools/runegrove_levels/tool_support.h"

namespace Fennick::Tools {

// Reads the level text into a LevelSave and writes it out again from that alone, so the input's
// own layout is not carried over; no world is involved, so its rules are not checked here.
int RunFormat(ToolContext& context, const std::vector<std::string>& args) {
    if (args.size() != 1) {
        context.err << "usage: runegrove-levels format FILE\n";
        return ExitUsage;
    }
    const auto text = ReadInputFile(context, args[0]);
    if (!text) return ExitFileError;
    Level::LevelSave level;
    Level::JsonProblem problem;
    // A parse failure returns before anything is written to the output, so a redirected result
    // never holds part of a level.
    if (!Level::ReadLevelSave(*text, level, problem)) {
        context.err << args[0] << ": " << problem.Message() << "\n";
        return ExitRefused;
    }
    context.out << Level::WriteLevelSave(level) << "\n";
    return ExitOk;
}

}  // namespace Fennick::Tools
