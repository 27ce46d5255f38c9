// The game in the browser: the page's canvas, the packed content, the IndexedDB save folder, the
// first scene (a level link's level, if the address has one), and the frame loop handed to the
// browser. main returns while the game runs on.
#include <exception>
#include <string>

#include "app/app_options.h"
#include "app/game_start.h"
#include "framework/game_manager.h"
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
        // A level link (…#level=CODE): its level is received as a code pasted in My levels is.
        const std::string link = Platform::WebApp::LevelLink();
        Framework::GameManager* gm = Framework::GameManager::Instance();
        if (!link.empty() && gm != nullptr) {
            Platform::Log::Info("app: the page's level link is received");
            gm->ReceiveLevelText(link);
        }
        app->Start();
        return 0;
    } catch (const std::exception& e) {
        Platform::Log::Error("app: {}", e.what());
        return 1;
    }
}
