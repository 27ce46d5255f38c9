// The real run loop: it steps the engine until told to stop, and releasing Escape quits.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_app.h"
#include "sdl_test_support.h"

namespace Fennick::Platform {
namespace {

using namespace Testing;

// Each test builds an SdlApp on an offscreen backend and checks how many frames Run reports, with
// quit events pushed into SDL's queue before the call.
SdlAppOptions AppOptions() {
    SdlAppOptions o;
    o.backend = Offscreen();
    o.contentPath = ContentPath();
    o.persistentPath = (std::filesystem::temp_directory_path() / ("rg-app-" + std::to_string(::getpid()))).string();
    return o;
}

TEST(SdlApp, RunsTheFramesAskedFor) {
    SdlApp app(AppOptions());
    EXPECT_EQ(app.Run(5), 5);
    EXPECT_EQ(app.GetEngine().GetClock().FrameCount(), 5u);
}

TEST(SdlApp, AFixedStepAdvancesTheSameTimeEveryFrame) {
    SdlAppOptions options = AppOptions();
    options.fixedDelta = 1.0f / 60.0f;
    SdlApp app(options);
    app.Run(12);
    // A sixtieth of a second is 16666.67 microseconds, and each step counts as 16667, so twelve
    // make 200004.
    EXPECT_EQ(app.GetEngine().GetClock().TimeUs(), 12 * 16667);
}

TEST(SdlApp, ReleasingEscapeQuits) {
    SdlApp app(AppOptions());
    app.Run(2);
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    // The two earlier frames are not counted, and the frame that sees the key is.
    EXPECT_EQ(app.Run(600), 1);
    EXPECT_TRUE(app.GetEngine().QuitRequested());
}

TEST(SdlApp, ClosingTheWindowQuits) {
    SdlApp app(AppOptions());
    // The app comes first, since SDL's event queue must be running to accept the push.
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_EQ(app.Run(600), 1);
}

}  // namespace
}  // namespace Fennick::Platform
