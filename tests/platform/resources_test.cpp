// The content cache: sprites (whole pictures, sheet regions), clips and controllers by path;
// missing files logged once and never a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/media/audio_player.h"
#include "platform/media/video_player.h"
#include "platform/render/animator.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/content_folder.h"

namespace Fennick::Platform {
namespace {

// Each test writes its own content folder, starts a headless app on that folder's root and asks
// the app's Resources for assets by path. One path can name a whole picture, a named region after
// a hash sign, or a pixel rectangle after it. The tests compare the returned pointers, sizes and
// texture coordinates, and treat a null pointer as the answer for whatever cannot be loaded. The
// last test then hands those null pointers to components and runs frames with them.
TEST(Resources, APictureIsOneSpriteWithItsNativeSize) {
    ContentFolder content;
    content.WriteSvg("art/plant.svg", 192, 128);
    HeadlessApp app(content.Root());
    Resources& res = Resources::Of(app.GetEngine());
    const Sprite* s = res.LoadSprite("art/plant.svg");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "plant");
    EXPECT_EQ(s->PixelSize(), (Vec2{192, 128}));
    // With no sidecar file the scale is 128 pixels per unit: 192 / 128 = 1.5 wide and 128 / 128 =
    // 1 high.
    EXPECT_EQ(s->WorldSize(), (Vec2{1.5f, 1.0f}));
    EXPECT_EQ(s->pivot, (Vec2{0.5f, 0.5f}));
    // Comparing pointers, not contents, shows that the second load returns the sprite already
    // held.
    EXPECT_EQ(res.LoadSprite("art/plant.svg"), s);
}

TEST(Resources, ASheetGivesRegionsByNameOrByRectangle) {
    ContentFolder content;
    content.WritePng("art/sheet.png", 256, 128);
    // The sidecar sits beside the picture, under the picture's full name plus .sprite.json. A
    // region has four numbers for its rectangle and may add two for its own pivot: idle1 does so,
    // while idle0 falls back on the sheet's pivot.
    content.Write(
        "art/sheet.png.sprite.json",
        R"({"pixelsPerUnit": 64, "pivot": [0.5, 0], "regions": {"idle0": [0, 0, 64, 64], "idle1": [64, 0, 64, 64, 0.5, 0.5]}})");
    HeadlessApp app(content.Root());
    Resources& res = Resources::Of(app.GetEngine());
    struct Case {
        const char* path;
        const char* name;
        TextureRect region;
        Vec2 pivot;
        float u0, v0, u1, v1;
    };
    // Texture coordinates are the region's edges divided by the 256 by 128 sheet. For idle1, U
    // runs from 64 / 256 = 0.25 to 128 / 256 = 0.5, and V from 0 to 64 / 128 = 0.5. A region given
    // as a bare rectangle has no name, so it keeps the sheet's name and pivot.
    const std::vector<Case> cases{
        {"art/sheet.png", "sheet", {0, 0, 256, 128}, {0.5f, 0}, 0, 0, 1, 1},
        {"art/sheet.png#idle0", "idle0", {0, 0, 64, 64}, {0.5f, 0}, 0, 0, 0.25f, 0.5f},
        {"art/sheet.png#idle1", "idle1", {64, 0, 64, 64}, {0.5f, 0.5f}, 0.25f, 0, 0.5f, 0.5f},
        {"art/sheet.png#128,64,128,64", "sheet", {128, 64, 128, 64}, {0.5f, 0}, 0.5f, 0.5f, 1, 1},
    };
    for (const auto& c : cases) {
        const Sprite* s = res.LoadSprite(c.path);
        ASSERT_NE(s, nullptr) << c.path;
        EXPECT_EQ(s->name, c.name) << c.path;
        EXPECT_EQ(s->region, c.region) << c.path;
        EXPECT_EQ(s->pivot, c.pivot) << c.path;
        EXPECT_EQ(s->pixelsPerUnit, 64) << c.path;
        EXPECT_FLOAT_EQ(s->U0(), c.u0) << c.path;
        EXPECT_FLOAT_EQ(s->V0(), c.v0) << c.path;
        EXPECT_FLOAT_EQ(s->U1(), c.u1) << c.path;
        EXPECT_FLOAT_EQ(s->V1(), c.v1) << c.path;
    }
}

TEST(Resources, AMissingFileIsLoggedOnceAndGivesNothing) {
    ContentFolder content;
    content.WriteSvg("art/sheet.svg", 10, 10);
    HeadlessApp app(content.Root());
    Resources& res = Resources::Of(app.GetEngine());
    struct Case {
        std::function<const void*()> load;
        const char* message;
    };
    const std::vector<Case> cases{
        {[&] { return res.LoadSprite("art/missing.svg"); }, "resources: missing file art/missing.svg"},
        {[&] { return res.LoadSprite("art/sheet.svg#nothing"); }, "resources: art/sheet.svg: no region named nothing"},
        {[&] { return res.LoadAudioClip("audio/missing.ogg"); }, "resources: missing file audio/missing.ogg"},
        {[&] { return res.LoadVideoClip("video/missing.webm"); }, "resources: missing file video/missing.webm"},
        {[&] { return res.LoadController("anim/missing.json"); }, "resources: missing file anim/missing.json"},
        {[&] { return res.LoadSprite("../outside.svg"); },
         "resources: refused path outside the content root: ../outside.svg"},
        {[&] { return res.LoadSprite("/etc/passwd"); },
         "resources: refused path outside the content root: /etc/passwd"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, loaded twice, must hold exactly one message. The paths
        // have to differ between cases, because a path already reported would log nothing here.
        LogCapture log;
        EXPECT_EQ(c.load(), nullptr) << c.message;
        EXPECT_EQ(c.load(), nullptr) << c.message;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.message});
    }

    // Components given nothing carry on: no picture drawn, nothing played, nothing animated.
    Engine& engine = app.GetEngine();
    // The builder runs inside LoadNow below, so the references it captures are still alive. Play
    // is called on both players although their clips are null.
    engine.Scenes().Register("S", [&](Scene& s) {
        GameObject& o = s.CreateRoot("O");
        o.AddComponent<SpriteRenderer>(SpriteRenderer::Settings{res.LoadSprite("art/missing.svg")});
        o.AddComponent<AudioPlayer>(AudioPlayer::Settings{res.LoadAudioClip("audio/missing.ogg")}).Play();
        o.AddComponent<Animator>(res.LoadController("anim/missing.json"));
        o.AddComponent<VideoPlayer>(VideoPlayer::Settings{res.LoadVideoClip("video/missing.webm")}).Play();
    });
    engine.Scenes().LoadNow("S");
    app.StepFrames(3);
    // Without a controller the Animator reports 1, the same value as an animation that has reached
    // its end.
    EXPECT_EQ(engine.Scenes().FindFirst<Animator>()->NormalizedTime(), 1.0f);
    EXPECT_FALSE(engine.Scenes().FindFirst<VideoPlayer>()->IsPlaying());
    EXPECT_TRUE(app.Backend().HeadlessAudioDevice().PlayedVoices().empty());
}

}  // namespace
}  // namespace Fennick::Platform
