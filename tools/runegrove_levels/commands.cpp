#include "tools/runegrove_levels/commands.h"

#include <cstdlib>
#include <ostream>

#include "platform/log.h"

namespace Fennick::Tools {

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"format", "FILE", "print a level file in the writer's compact form", RunFormat},
        {"validate", "--world W FILE", "check a level file against world W (index from 0, or file name)", RunValidate},
        {"play", "--world W FILE MOVE...",
         "play moves CARD:ANGLE:X,Y (card index, angle by taps, release point in world units) and print the outcome as "
         "JSON",
         RunPlay},
        {"solve", "[--unturned] [--in-order] --world W FILE",
         "a shortest winning move list found by searching card order, angle and position, or \"no solution\"",
         RunSolve},
        {"check", "", "validate the catalogue and every level, and win each level with its stored solution", RunCheck},
        {"render", "--world W FILE OUT.png", "a picture of the level as the game shows it (offscreen)", RunRender},
        {"uids", "", "give every level without a uid a fresh one, in the catalogue files", RunUids},
    };
    return commands;
}

namespace {

void PrintUsage(std::ostream& err) {
    err << "usage: runegrove-levels [--content DIR] COMMAND ARGS...\n";
    for (const Command& c : Commands()) err << "  " << c.name << " " << c.usage << "\n      " << c.summary << "\n";
}

std::string DefaultContentRoot() {
    if (const char* env = std::getenv("RUNEGROVE_CONTENT"); env != nullptr && *env != '\0') return env;
    return "content";
}

}  // namespace

int RunLevelsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Platform::Log::SetQuiet(true);
    ToolContext context{DefaultContentRoot(), out, err};
    std::size_t i = 0;
    while (i < args.size() && args[i].starts_with("--")) {
        if (args[i] == "--content" && i + 1 < args.size()) {
            context.contentRoot = args[i + 1];
            i += 2;
        } else {
            err << "unknown option " << args[i] << "\n";
            PrintUsage(err);
            return ExitUsage;
        }
    }
    if (i >= args.size()) {
        PrintUsage(err);
        return ExitUsage;
    }
    for (const Command& c : Commands()) {
        if (args[i] != c.name) continue;
        const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
        return c.run(context, rest);
    }
    err << "unknown command " << args[i] << "\n";
    PrintUsage(err);
    return ExitUsage;
}

}  // namespace Fennick::Tools
