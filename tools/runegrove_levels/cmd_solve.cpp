// solve [--unturned] [--in-order] [--max-states N] [--max-seconds S] [--max-memory MB] --world W FILE: a shortest
// winning move list, one move a line in play's notation, or "no solution"; then the states
// explored. --unturned keeps every card at angle 0 and --in-order plays the cards in the hand's
// order: "no solution" then says that turning or order matters. A search that meets a limit
// says "gave up" and exits with ExitGaveUp; so does one the machine has not the memory for.
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <type_traits>

#include "solver/solver.h"
#include "tools/runegrove_levels/commands.h"
#include "tools/runegrove_levels/tool_support.h"

namespace Fennick::Tools {

namespace {

constexpr std::size_t Megabyte = 1024 * 1024;

// A finite number above 0 (and at most max).
template <class T>
bool ParsePositive(const std::string& s, T& out, T max = std::numeric_limits<T>::max()) {
    T value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !(value > 0) || value > max) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

}  // namespace

int RunSolve(ToolContext& context, const std::vector<std::string>& args) {
    Level::SolveOptions options;
    std::vector<std::string> rest;
    std::size_t maxMegabytes = options.limits.maxBytes / Megabyte;
    const char* usage =
        "usage: runegrove-levels solve [--unturned] [--in-order] [--win-first] [--max-states N] [--max-seconds S] "
        "[--max-memory MB] --world W FILE\n";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--unturned") {
            options.unturned = true;
        } else if (a == "--in-order") {
            options.inOrder = true;
        } else if (a == "--win-first") {
            options.findWinFirst = true;
        } else if (a == "--max-states" || a == "--max-seconds" || a == "--max-memory") {
            const std::string value = i + 1 < args.size() ? args[i + 1] : "";
            bool ok = false;
            if (a == "--max-states") {
                ok = ParsePositive(value, options.limits.maxStates);
            } else if (a == "--max-seconds") {
                ok = ParsePositive(value, options.limits.maxSeconds);
            } else {
                ok = ParsePositive(value, maxMegabytes, std::numeric_limits<std::size_t>::max() / Megabyte);
            }
            if (!ok) {
                context.err << a << " takes a finite number above 0" << (a == "--max-memory" ? " (megabytes)" : "")
                            << "\n"
                            << usage;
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
    options.limits.maxBytes = maxMegabytes * Megabyte;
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
            context.out << "gave up: no solution within " << result.stateLimit << " states and "
                        << options.limits.maxSeconds << " s (" << maxMegabytes << " MB)\n";
            status = ExitGaveUp;
            break;
    }
    context.out << "# states " << result.states << ", moves played " << result.played << ", winning first moves "
                << result.firstMoveWins << "\n";
    return status;
}

}  // namespace Fennick::Tools
