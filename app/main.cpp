// The game binary: the SDL backend, the content and save folders, the first scene, the frame loop.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/game_start.h"
#include "platform/log.h"
#include "platform/sdl/sdl_app.h"

using namespace Fennick;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = App::ParseArguments(args, error);
    // Exit code 2 marks a bad command line; 1 stands for a failure while running, from an
    // exception or a screenshot that could not be saved.
    if (!options) {
        std::fprintf(stderr, "runegrove: %s\n%s", error.c_str(), App::Usage().c_str());
        return 2;
    }
    // Help and version are answered before the SDL app is built, so they need no display or
    // content folder. With both given, help wins.
    if (options->help) {
        std::fputs(App::Usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::fputs(App::VersionText().c_str(), stdout);
        return 0;
    }
    try {
        Platform::SdlAppOptions appOptions;
        appOptions.backend.offscreen = !options->screenshot.empty();
        appOptions.contentPath = App::ContentPath(*options);
        Platform::Log::Info("app: content from {}", appOptions.contentPath);
        // Offscreen runs advance by a fixed 1/60 s a frame, so 3 frames cover 0.05 s of game time
        // however long they take to render.
        if (appOptions.backend.offscreen) appOptions.fixedDelta = 1.0f / 60.0f;
        Platform::SdlApp app(appOptions);
        Platform::Engine& engine = app.GetEngine();
        const std::string icon = Platform::Storage::Join(appOptions.contentPath, "art/icon/app_icon.svg");
        if (app.GetStorage().Exists(icon)) app.Backend().SetWindowIcon(icon);
        engine.GetBackend().RequestDisplay({540, 1080}, true);

        App::StartFirstScene(engine, *options);

        app.Run(options->frames);
        // Run has to come first, as the picture saved is the last frame it rendered.
        if (!options->screenshot.empty() && !app.Backend().SaveScreenshot(options->screenshot)) return 1;
        return 0;
    } catch (const std::exception& e) {
        Platform::Log::Error("app: {}", e.what());
        return 1;
    }
}
