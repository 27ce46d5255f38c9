/*
 * Turns a command line into a call of one command function and returns its exit status. One static
 * table of names, usage texts and function pointers feeds both the help text and the dispatch, so
 * a command added there shows up in both. Options before the command name are consumed first and
 * settle the content folder; whatever follows the name goes to the command unparsed. The commands
 * share a ToolContext, which holds the folder and references to the caller's two streams, so those
 * streams must outlive the call.
 */
#include "tools/runegrove_levels/commands.h"

#include <cstdlib>
#include <ostream>

#include "platform/file_system.h"
#include "platform/log.h"

namespace Fennick::Tools {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its order is the order in the help text. The usage strings are only printed:
// changing one does not change what a command accepts, and a command such as RunUids carries its
// own copy for its error message.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"format", "FILE", "print a level file in the writer's compact form", RunFormat},
        {"validate", "--world W FILE",
         "check a level file against world W (index from 0, name like world1 or file name like world1.json)",
         RunValidate},
        {"play", "--world W FILE MOVE...",
         "play moves CARD:ANGLE:X,Y (card index, angle by taps, release point in world units) and print the outcome as "
         "JSON",
         RunPlay},
        {"solve",
         "[--unturned] [--in-order] [--win-first] [--max-states N] [--max-seconds S] [--max-memory MB] --world W FILE",
         "a shortest winning move list found by searching card order, angle and position, or \"no solution\" "
         "(--win-first: each layer of positions searched for a win before the next is kept, as the hint and the editor "
         "search: the same moves, fewer states)",
         RunSolve},
        {"check", "[--world W FILE]",
         "validate the catalogue and every level, and win each level with its stored solution (or only FILE, a level "
         "outside the catalogue)",
         RunCheck},
        {"generate", "--world W --cards N [--size WxH] [--seed S] [--count K] [--min-difficulty D] [--out DIR]",
         "write K new levels of world W won in exactly N cards, needing the cards' order and turning, unlike the "
         "world's levels and each other, each with its shortest win",
         RunGenerate},
        {"daily", "YYYY-MM-DD [--out FILE]",
         "the daily puzzle of that date as the game makes it on every device: its world, cards, measure and the "
         "checksum of its level file (--out: the level file, its shortest win beside it)",
         RunDaily},
        {"render", "--world W FILE OUT.png", "a picture of the level as the game shows it (offscreen)", RunRender},
        {"uids", "", "give every level without a uid a fresh one, in the catalogue files", RunUids},
        {"code", "FILE --world W [--title T]",
         "the level's share code: one line of letters, digits and - _ . holding the level whole (title: the file's "
         "name)",
         RunCode},
        {"decode", "CODE OUT [--world W]",
         "write the level file of a share code to OUT (refused when damaged, of another world than W, or not valid)",
         RunDecode},
    };
    return commands;
}

namespace {

void PrintUsage(std::ostream& to) {
    to << "usage: runegrove-levels [--content DIR] COMMAND ARGS...\n"
          "       runegrove-levels --help | --version\n"
          "options:\n"
          "  --content DIR  the content folder (default: $RUNEGROVE_CONTENT, else the installed one, else ./content)\n"
          "  --help         this text\n"
          "  --version      the tool's version\n"
          "commands:\n";
    for (const Command& c : Commands()) {
        // The space is left out for a command without arguments, so uids prints no trailing blank.
        // The usage pointer is dereferenced here, so an entry without arguments needs "" and not
        // null.
        to << "  " << c.name << (*c.usage != '\0' ? " " : "") << c.usage << "\n      " << c.summary << "\n";
    }
}

std::string DefaultContentRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("RUNEGROVE_CONTENT"); env != nullptr && *env != '\0') return env;
    if (auto installed = Platform::FolderBesideProgram(RUNEGROVE_INSTALLED_CONTENT)) return *installed;
    // Relative to the working directory and not checked here; a missing folder shows up only when
    // a command reads from it.
    return "content";
}

}  // namespace

int RunLevelsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The game code's warnings read as the tool's own messages, without the log's time stamps.
    const Platform::PlainLog plain(err);
    // The default is worked out before the options are read, and --content then replaces it.
    ToolContext context{DefaultContentRoot(), out, err};
    std::size_t i = 0;
    // Stops at the first argument without leading dashes, which is taken as the command. For
    // "--content d solve --world 1 f", i ends at 2 and RunSolve receives --world, 1 and f.
    while (i < args.size() && args[i].starts_with("--")) {
        // A --content that is the last argument fails this test and ends up as an unknown option.
        // When it is given twice, the later folder wins.
        if (args[i] == "--content" && i + 1 < args.size()) {
            context.contentRoot = args[i + 1];
            i += 2;
        } else if (args[i] == "--help") {
            PrintUsage(out);
            return ExitOk;
        } else if (args[i] == "--version") {
            // The version is joined to its neighbours as adjacent literals, so RUNEGROVE_VERSION
            // must be defined as a quoted string.
            out << "runegrove-levels " RUNEGROVE_VERSION
                   "\n"
                   "Code: GPL-3.0-or-later. Art, sound and video: CC BY-SA 4.0.\n";
            return ExitOk;
        } else {
            err << "unknown option " << args[i] << "\n";
            PrintUsage(err);
            return ExitUsage;
        }
    }
    // Options alone are a usage error, so the text goes to err, whereas --help prints it to out
    // and succeeds.
    if (i >= args.size()) {
        PrintUsage(err);
        return ExitUsage;
    }
    for (const Command& c : Commands()) {
        // args[i] is a std::string, so this compares the text and not the pointers; only the full
        // name matches.
        if (args[i] != c.name) continue;
        const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
        return c.run(context, rest);
    }
    err << "unknown command " << args[i] << "\n";
    PrintUsage(err);
    return ExitUsage;
}

}  // namespace Fennick::Tools
