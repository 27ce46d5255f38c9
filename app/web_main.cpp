// The game in the browser: the page's canvas, the packed content, the IndexedDB save folder, the
// first scene, and the frame loop handed to the browser. main returns while the game runs on.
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
        App::StartFirstScene(app->GetEngine(), App::AppOptions{});
        app->Start();
        return 0;
    } catch (const std::exception& e) {
        Platform::Log::Error("app: {}", e.what());
        return 1;
    }
}
