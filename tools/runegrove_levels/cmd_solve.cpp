// solve [--unturned] [--in-order] [--max-states N] [--max-seconds S] --world W FILE: a shortest
// winning move list, one move a line in play's notation, or "no solution"; then the states
// explored. --unturned keeps every card at angle 0 and --in-order plays the cards in the hand's
// order: "no solution" then says that turning or order matters. A search that meets a limit
// says "gave up" and exits with ExitGaveUp.
#include <charconv>
#include <ostream>

#include "solver/solver.h"
#include "tools/runegrove_levels/commands.h"
#include "tools/runegrove_levels/tool_support.h"

namespace Fennick::Tools {

namespace {

template <class T>
bool ParsePositive(const std::string& s, T& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out > 0;
}

}  // namespace

int RunSolve(ToolContext& context, const std::vector<std::string>& args) {
    Level::SolveOptions options;
    std::vector<std::string> rest;
    const char* usage =
        "usage: runegrove-levels solve [--unturned] [--in-order] [--max-states N] [--max-seconds S] --world W FILE\n";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--unturned") {
            options.unturned = true;
        } else if (a == "--in-order") {
            options.inOrder = true;
        } else if (a == "--max-states" || a == "--max-seconds") {
            const bool states = a == "--max-states";
            const bool ok = i + 1 < args.size() && (states ? ParsePositive(args[i + 1], options.limits.maxStates)
                                                           : ParsePositive(args[i + 1], options.limits.maxSeconds));
            if (!ok) {
                context.err << a << " takes a number above 0\n" << usage;
                return ExitUsage;
            }
            ++i;
        } else {
            rest.push_back(a);
        }
    }
    if (rest.size() != 3 || rest[0] != "--world") {
        context.err << usage;
        return ExitUsage;
    }
    Framework::Catalogue catalogue;
    const Framework::WorldSetting* world = nullptr;
    Level::LevelSave save;
    if (const int status = LoadWorldLevel(context, true, rest[1], rest[2], catalogue, world, save); status != ExitOk)
        return status;

    const Level::SolveResult result = Level::Solve(save, *world, options);
    int status = ExitOk;
    switch (result.outcome) {
        case Level::SolveOutcome::Solved:
            for (const Level::CardMove& move : result.moves) context.out << move.Text() << "\n";
            break;
        case Level::SolveOutcome::NoSolution:
            context.out << "no solution\n";
            break;
        case Level::SolveOutcome::Searching:
        case Level::SolveOutcome::GaveUp:
        case Level::SolveOutcome::Cancelled:
            context.out << "gave up: no solution within " << options.limits.maxStates << " states and "
                        << options.limits.maxSeconds << " s\n";
            status = ExitGaveUp;
            break;
    }
    context.out << "# states " << result.states << ", moves played " << result.played << ", winning first moves "
                << result.firstMoveWins << "\n";
    return status;
}

}  // namespace Fennick::Tools
