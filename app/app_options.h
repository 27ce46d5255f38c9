// The game binary's command line: where to start, offscreen screenshots, the content folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Fennick::App {

struct AppOptions {
    bool startLevel = false;  // --level W L: straight into world W, level L (0-based)
    int world = 0;
    int level = 0;
    bool startEditor = false;  // --editor W: straight into the level editor for world W (0-based)
    std::string code;          // --code CODE: straight into the level a share code holds
    std::string screenshot;    // --screenshot FILE: render offscreen, write the PNG, exit
    int frames = 0;            // --frames N: frames to run before exiting (0: until quit)
    std::string content;       // --content DIR
    bool editContent = false;  // --edit-content: the editor saves into the content folder
    bool backendTest = false;  // --backend-test: the backend's test scene instead of the game
    bool help = false;
    bool version = false;
};

// Frames rendered for a screenshot when --frames is not given.
inline constexpr int DefaultScreenshotFrames = 3;

// args without the program name. nullopt, with error set, on a bad command line.
std::optional<AppOptions> ParseArguments(const std::vector<std::string>& args, std::string& error);
std::string Usage();
std::string VersionText();

// The content folder: --content, else $RUNEGROVE_CONTENT, else the installed folder beside the
// program (../share/runegrove/content from its binary folder), else the source tree's.
std::string ContentPath(const AppOptions& options);

}  // namespace Fennick::App
