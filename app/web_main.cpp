// The game in the browser: the page's canvas, the packed content, the IndexedDB save folder, the
// first scene (a level link's level, if the address has one), and the frame loop handed to the
// browser. main returns while the game runs on.
#include <exception>

#include "app/app_options.h"
#include "app/game_start.h"
#include "platform/log.h"
#include "platform/web/web_app.h"

using namespace Fennick;

int main() {
    try {
        Platform::WebAppOptions options;
        Platform::Log::Info("app: content from {}", options.contentPath);
        // The page owns the app from here on: it lives as long as the page does.
        auto* app = new Platform::WebApp(options);
        // A level link (…#level=CODE) opens the level its code holds, as `runegrove --code` does.
        App::AppOptions start;
        start.code = Platform::WebApp::LevelLink();
        if (!start.code.empty()) Platform::Log::Info("app: opening the level of the page's level link");
        App::StartFirstScene(app->GetEngine(), start);
        app->Start();
        return 0;
    } catch (const std::exception& e) {
        Platform::Log::Error("app: {}", e.what());
        return 1;
    }
}
