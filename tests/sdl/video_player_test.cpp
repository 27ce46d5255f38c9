// The engine's video player on the real backend: the test clip plays in a raw image with its
// sound, and the end-of-clip event fires once.
#include <gtest/gtest.h>

#include "disk_audio.h"
#include "platform/log.h"
#include "platform/media/video_player.h"
#include "platform/render/resources.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/ui_builder.h"
#include "sdl_test_support.h"

namespace Fennick::Platform {
namespace {

using namespace Testing;
using VideoPlayerOnSdl = DiskAudio;

// Builds a one-object scene whose VideoPlayer feeds a RawImage filling the canvas, then runs the
// app in short bursts and looks at the results from outside. Picture is judged from the frame read
// back, the end from a counter raised by the player's event, and sound from the samples the audio
// fixture collected once the app is gone.
TEST_F(VideoPlayerOnSdl, TheTestClipPlaysWithSoundAndReportsItsEndOnce) {
    // Declared outside the block because the handler holds a reference to it and it is read after
    // the app has been destroyed.
    int ends = 0;
    {
        LogCapture log;
        SdlAppOptions options;
        options.backend = Offscreen();
        options.contentPath = ContentPath();
        options.persistentPath =
            (std::filesystem::temp_directory_path() / ("rg-vp-" + std::to_string(::getpid()))).string();
        SdlApp app(options);
        Engine& engine = app.GetEngine();
        engine.Scenes().Register("Clip", [](Scene& scene) {
            GameObject& canvas = scene.CreateRoot("Canvas");
            canvas.AddComponent<RectTransform>();
            canvas.AddComponent<Canvas>();
            GameObject& screen = CreateRect(canvas, "Screen", RectSpec::Fill()).Owner();
            auto& player = screen.AddComponent<VideoPlayer>(VideoPlayer::Settings{
                Resources::Of(scene.GetEngine()).LoadVideoClip("backend_test/clip.webm"), false, true});
            screen.AddComponent<RawImage>().SetVideoSource(&player);
        });
        engine.Scenes().LoadNow("Clip");
        VideoPlayer* player = engine.Scenes().FindFirst<VideoPlayer>();
        ASSERT_NE(player, nullptr);
        Subscription end = player->OnLoopPointReached([&ends](VideoPlayer&) { ++ends; });

        app.Run(30);
        EXPECT_TRUE(player->IsPlaying());
        PixelImage frame;
        ASSERT_TRUE(app.Backend().ReadFrame(frame));
        // More than half of the 540 by 1080 frame, 291600 pixels, must differ from opaque black.
        EXPECT_GT(CountDiffering(frame, 0x000000FF, 0, 0, 540, 1080), 540 * 1080 / 2) << "no picture";
        // To its end (about two seconds of sound), then some frames more: it ended once.
        for (int i = 0; i < 600 && player->IsPlaying(); ++i) app.Run(2);
        // The loop above also gives up after 600 rounds, so this tells a finished clip from one
        // that never ended.
        EXPECT_FALSE(player->IsPlaying());
        // Gives a repeated end event the chance to raise the counter past 1.
        app.Run(20);
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    }
    EXPECT_EQ(ends, 1);
    EXPECT_GT(AudibleSamples(), 44100u * 2u);
}

}  // namespace
}  // namespace Fennick::Platform
