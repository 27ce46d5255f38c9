/*
 * Turns the command line into an AppOptions value and supplies the texts and the folder that go
 * with it. ParseArguments walks the arguments once from left to right, each option taking its own
 * values, and checks combinations only after the last one, so the order of options does not
 * matter. The first bad argument ends the parse with a message in error and no options.
 * ContentPath works on the parsed result and looks further only when --content left its field
 * empty.
 */
#include "app/app_options.h"

#include <charconv>
#include <cstdlib>

#include "platform/file_system.h"

namespace Fennick::App {

namespace {
// The whole string must be the number: "12" passes, while "12x" stops early at the x and "", " 3"
// and "+3" do not parse at all. A number too large for int fails through ec. out may already be
// written when the result is false ("-1" with minimum 0 leaves -1 there), so callers drop their
// options on failure.
bool ParseInt(const std::string& s, int& out, int minimum) {
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && out >= minimum;
}
}  // namespace

std::string Usage() {
    return "usage: runegrove [--level W L | --editor W | --code CODE] [--screenshot FILE [--frames N]] [--frames N]\n"
           "                 [--content DIR] [--edit-content] [--backend-test] [--help] [--version]\n"
           "  --level W L        start in world W, level L (0-based)\n"
           "  --editor W         start in the level editor for world W (0-based)\n"
           "  --code CODE        start in the level a share code holds (runegrove-levels code FILE prints one)\n"
           "  --screenshot FILE  render offscreen, write the last frame as a PNG and exit\n"
           "  --frames N         frames to render before exiting (3 for a screenshot)\n"
           "  --content DIR      the content folder (default: $RUNEGROVE_CONTENT, else the installed one)\n"
           "  --edit-content     the level editor saves into the content folder (a development checkout)\n"
           "  --backend-test     pictures, text in five languages, sound and video instead of the game\n"
           "  --help             this text\n"
           "  --version          the game's version\n"
           "Saves go to $XDG_DATA_HOME/runegrove (~/.local/share/runegrove).\n";
}

std::string VersionText() {
    // RUNEGROVE_VERSION has to be a string literal, since it is joined to its neighbours at
    // compile time.
    return "runegrove " RUNEGROVE_VERSION
           "\n"
           "Code: GPL-3.0-or-later. Art, sound and video: CC BY-SA 4.0.\n";
}

std::optional<AppOptions> ParseArguments(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    bool framesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // True when n more arguments follow this one. It has to be tested before args[i + 1] is
        // read: with three arguments and i at 0, value(2) holds; at 1 it does not.
        const auto value = [&](std::size_t n) { return i + n < args.size(); };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later on the line still fails.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--level") {
            // Only the lower bound is checked here; whether the world and level exist is decided
            // in StartFirstScene, once the catalogue is loaded.
            if (!value(2) || !ParseInt(args[i + 1], o.world, 0) || !ParseInt(args[i + 2], o.level, 0)) {
                error = "--level needs two whole numbers from 0: world and level";
                return std::nullopt;
            }
            o.startLevel = true;
            i += 2;
        } else if (a == "--editor") {
            if (!value(1) || !ParseInt(args[i + 1], o.world, 0)) {
                error = "--editor needs a whole number from 0: the world";
                return std::nullopt;
            }
            o.startEditor = true;
            ++i;
        } else if (a == "--code") {
            // An empty code is refused because an empty field means the option was not given.
            if (!value(1) || args[i + 1].empty()) {
                error = "--code needs a level code";
                return std::nullopt;
            }
            o.code = args[++i];
        } else if (a == "--screenshot") {
            if (!value(1) || args[i + 1].empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            o.screenshot = args[++i];
        } else if (a == "--frames") {
            if (!value(1) || !ParseInt(args[i + 1], o.frames, 1)) {
                error = "--frames needs a whole number from 1";
                return std::nullopt;
            }
            framesGiven = true;
            ++i;
        } else if (a == "--edit-content") {
            o.editContent = true;
        } else if (a == "--backend-test") {
            o.backendTest = true;
        } else if (a == "--content") {
            if (!value(1) || args[i + 1].empty()) {
                error = "--content needs a folder";
                return std::nullopt;
            }
            o.content = args[++i];
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    // Both options write o.world, so the later one would overwrite the other's world.
    if (o.startLevel && o.startEditor) {
        error = "--level and --editor cannot both be given";
        return std::nullopt;
    }
    if (!o.code.empty() && (o.startLevel || o.startEditor)) {
        error = "--code cannot be given with --level or --editor";
        return std::nullopt;
    }
    // Waits until the loop is done, so that --frames counts on either side of --screenshot.
    if (!o.screenshot.empty() && !framesGiven) o.frames = DefaultScreenshotFrames;
    return o;
}

std::string ContentPath(const AppOptions& options) {
    if (!options.content.empty()) return options.content;
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("RUNEGROVE_CONTENT"); env != nullptr && *env != '\0') return env;
    if (auto installed = Platform::FolderBesideProgram(RUNEGROVE_INSTALLED_CONTENT)) return *installed;
    return RUNEGROVE_SOURCE_CONTENT;
}

}  // namespace Fennick::App
