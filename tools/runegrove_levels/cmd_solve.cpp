// solve [--unturned] [--in-order] --world W FILE: a shortest winning move list, one move a line in
// play's notation, or "no solution"; then the states explored. --unturned keeps every card at
// angle 0 and --in-order plays the cards in the hand's order: "no solution" then says that
// turning or order matters.
#include <ostream>

#include "tools/runegrove_levels/commands.h"
#include "tools/runegrove_levels/solver.h"

namespace Fennick::Tools {

int RunSolve(ToolContext& context, const std::vector<std::string>& args) {
    SolveOptions options;
    std::vector<std::string> rest;
    for (const std::string& a : args) {
        if (a == "--unturned") {
            options.unturned = true;
        } else if (a == "--in-order") {
            options.inOrder = true;
        } else {
            rest.push_back(a);
        }
    }
    if (rest.size() != 3 || rest[0] != "--world") {
        context.err << "usage: runegrove-levels solve [--unturned] [--in-order] --world W FILE\n";
        return ExitUsage;
    }
    // The largest frame time the engine takes, so the rules' animations end in few frames.
    PlayedLevel level(context.contentRoot, 1.0f / 3.0f);
    if (!level.Start(context, rest[1], rest[2])) return ExitRefused;
    level.WithoutEndOfGame();
    const SolveResult result = Solve(level, options);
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
