// The backend test scene on the real backend, offscreen: its five labels each draw glyphs, its
// pictures show, its video moves and its music plays.
#include <gtest/gtest.h>

#include <algorithm>

#include "../sdl/sdl_test_support.h"
#include "app/backend_test_scene.h"
#include "platform/log.h"
#include "platform/media/audio_player.h"
#include "platform/media/video_player.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace Fennick::App {
namespace {

using namespace Platform;
using namespace Platform::Testing;

// Lit counts against this value. If it no longer matched the clear colour, empty screen would
// count as drawn and the thresholds below would pass on nothing.
constexpr std::uint32_t Background = 0x171F29FF;  // the camera's clear colour

struct Box {
    int x, y, w, h;
};
// The upright box around the four corners, whatever their order. Position and size are cut to
// whole pixels separately: x from 10.5 to 110.2 gives x 10 and w 99.
Box ScreenBox(const RectTransform& rect) {
    const auto corners = rect.ScreenCorners();
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

int Lit(const PixelImage& image, const Box& b) { return CountDiffering(image, Background, b.x, b.y, b.w, b.h); }

TEST(BackendTestScene, ShowsLabelsInFiveLanguagesPicturesAMovingVideoAndPlaysMusic) {
    // Declared before the app, so it also hears what is logged while the app starts.
    LogCapture log;
    SdlAppOptions options;
    options.backend = Offscreen();
    options.contentPath = ContentPath();
    options.persistentPath =
        (std::filesystem::temp_directory_path() / ("rg-scene-" + std::to_string(::getpid()))).string();
    SdlApp app(options);
    Engine& engine = app.GetEngine();
    RegisterBackendTestScene(engine.Scenes());
    engine.Scenes().LoadNow(BackendTestSceneName);
    // An early and a later frame are kept; the run between them gives the video time to move on.
    app.Run(3);
    PixelImage early;
    ASSERT_TRUE(app.Backend().ReadFrame(early));
    app.Run(30);
    PixelImage later;
    ASSERT_TRUE(app.Backend().ReadFrame(later));

    const auto labels = engine.Scenes().FindAll<Text>();
    ASSERT_EQ(labels.size(), LanguageSamples().size());
    for (const Text* label : labels) {
        SCOPED_TRACE(label->Owner().Name());
        EXPECT_GT(Lit(later, ScreenBox(label->Rect())), 200);
    }
    const auto images = engine.Scenes().FindAll<Image>();
    ASSERT_FALSE(images.empty());
    for (const Image* image : images) {
        SCOPED_TRACE(image->Owner().Name());
        const Box b = ScreenBox(image->Rect());
        // More than a quarter of the box: a 100 x 80 picture needs over 2000 pixels that differ
        // from the background.
        EXPECT_GT(Lit(later, b), b.w * b.h / 4);
    }

    const RawImage* video = engine.Scenes().FindFirst<RawImage>();
    ASSERT_NE(video, nullptr);
    const Box vb = ScreenBox(video->Rect());
    EXPECT_GT(Lit(later, vb), vb.w * vb.h / 2);
    int changed = 0;
    // Compares the same pixels of both frames, using the box measured after the later one, so the
    // video must stay in place between them.
    for (int y = vb.y; y < vb.y + vb.h; ++y)
        for (int x = vb.x; x < vb.x + vb.w; ++x) changed += early.Pixel(x, y) != later.Pixel(x, y) ? 1 : 0;
    EXPECT_GT(changed, 500) << "the video did not move";
    EXPECT_TRUE(engine.Scenes().FindFirst<VideoPlayer>()->IsPlaying());
    EXPECT_TRUE(engine.Scenes().FindFirst<AudioPlayer>()->IsPlaying());
    // front() is evaluated only when the check fails, so it is not called while the log is empty.
    EXPECT_TRUE(log.Entries().empty()) << log.Messages().front();
}

}  // namespace
}  // namespace Fennick::App
