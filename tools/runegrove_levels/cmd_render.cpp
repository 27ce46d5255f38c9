// render --world W FILE OUT.png: the level as the game shows it (a level of the catalogue with its
// name and tutorial), drawn by the SDL backend offscreen once its first animations have settled.
#include <optional>
#include <ostream>
#include <stdexcept>

#include "platform/file_system.h"
#include "platform/sdl/sdl_app.h"
#include "tools/runegrove_levels/commands.h"
#include "tools/runegrove_levels/played_level.h"
#include "tools/runegrove_levels/tool_support.h"

namespace Fennick::Tools {

int RunRender(ToolContext& context, const std::vector<std::string>& args) {
    if (args.size() != 4 || args[0] != "--world") {
        context.err << "usage: runegrove-levels render --world W FILE OUT.png\n";
        return ExitUsage;
    }
    if (!CheckOutputFolder(context, args[3])) return ExitFileError;
    // A save folder of its own, so that neither the player's save nor anything another user put
    // in the shared temporary folder changes the picture.
    std::optional<Platform::TemporaryFolder> saves;
    try {
        saves.emplace("runegrove-levels-render");
    } catch (const std::runtime_error& e) {
        context.err << e.what() << "\n";
        return ExitFileError;
    }
    Platform::SdlAppOptions options;
    options.backend.offscreen = true;
    options.contentPath = context.contentRoot;
    options.persistentPath = saves->Path();
    Platform::SdlApp app(options);
    PlayedLevel level(app.GetEngine(), 1.0f / 60.0f);
    if (const int status = level.Start(context, args[1], args[2], true); status != ExitOk) return status;
    for (int i = 0; i < 90; ++i) app.GetEngine().Step(1.0f / 60.0f);
    if (!app.Backend().SaveScreenshot(args[3])) {
        context.err << "cannot write " << args[3] << "\n";
        return ExitFileError;
    }
    context.out << args[3] << "\n";
    return ExitOk;
}

}  // namespace Fennick::Tools
