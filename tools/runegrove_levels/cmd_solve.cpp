// solve --world W FILE: a shortest winning move list, one move a line in play's notation, or
// "no solution"; then the states explored.
#include <ostream>

#include "tools/runegrove_levels/commands.h"
#include "tools/runegrove_levels/solver.h"

namespace Fennick::Tools {

int RunSolve(ToolContext& context, const std::vector<std::string>& args) {
    if (args.size() != 3 || args[0] != "--world") {
        context.err << "usage: runegrove-levels solve --world W FILE\n";
        return ExitUsage;
    }
    // The largest frame time the engine takes, so the rules' animations end in few frames.
    PlayedLevel level(context.contentRoot, 1.0f / 3.0f);
    if (!level.Start(context, args[1], args[2])) return ExitRefused;
    level.WithoutEndOfGame();
    const SolveResult result = Solve(level);
    if (result.found) {
        for (const Move& move : result.moves) context.out << move.text << "\n";
    } else {
        context.out << "no solution\n";
    }
    context.out << "# states " << result.states << ", moves played " << result.played << ", winning first moves "
                << result.firstMoveWins << "\n";
    return ExitOk;
}

}  // namespace Fennick::Tools
