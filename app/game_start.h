// What the game binary starts: the game's own scenes once the menu scene exists (straight into a
// level with --level); while only the level scene exists, that level or the first one; with
// neither (or with --backend-test), the backend test scene.
#pragma once

#include "app/app_options.h"
#include "platform/engine.h"

namespace Fennick::App {

enum class Started { Game, BackendTest };

Started StartFirstScene(Platform::Engine& engine, const AppOptions& options);

}  // namespace Fennick::App
