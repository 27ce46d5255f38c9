// World rendering: sprites through the camera into the frame, the camera's two conversions, the
// tile surface, tiled materials and particle bursts.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_app.h"
#include "platform/render/camera.h"
#include "platform/render/particle_burst.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_surface.h"
#include "tests/platform/content_folder.h"

namespace Fennick::Platform {
namespace {

// Renders small scenes headlessly and compares the recorded quads with positions worked out by
// hand. The world fixture provides a camera, an empty root and a square sprite; tests attach
// renderers, tile surfaces or bursts to the root, step a frame and inspect its draw list. World y
// points up and screen y points down, so the expected values flip vertically. The camera test
// builds its own app for each display size, as the scale depends on the display's height. Animated
// content is also checked for how long the loop may sleep.
constexpr float Eps = 1e-3f;

// Compares both coordinates within Eps; the text names the case when a check in a loop fails.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, Eps) << what;
    EXPECT_NEAR(actual.y, expected.y, Eps) << what;
}

// A scene with a camera at (0, 0, -10) of orthographic size 5 on a 540 x 1080 display: one world
// unit is 108 pixels and world (0, 0) is the screen's centre (270, 540).
class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() : app(content.Root()) {
        // Both pictures are 128 pixels high, which is one world unit or 108 screen pixels. The
        // wide one is 256 pixels across and so covers two units, 216 pixels.
        content.WriteSvg("art/box.svg", 128, 128);
        content.WritePng("art/wide.png", 256, 128);
        // The builder sets camera and root when LoadNow runs it; both belong to the scene, not to
        // the fixture.
        engine.Scenes().Register("World", [this](Scene& s) {
            GameObject& cam = s.CreateRoot("Camera");
            cam.SetLocalPosition({0, 0, -10});
            camera = &cam.AddComponent<Camera>(Camera::Settings{5.0f, Color{0.1f, 0.2f, 0.3f, 1}});
            root = &s.CreateRoot("Root");
        });
        engine.Scenes().LoadNow("World");
        box = Resources::Of(engine).LoadSprite("art/box.svg");
    }
    // Advances one frame before returning its draw list. The result refers to the backend's last
    // frame, so a test that compares two frames has to copy the first.
    const DrawList& Frame() {
        app.Step();
        return app.Backend().LastFrame();
    }

    // The folder is declared before the app because the app is constructed from its root path, and
    // so it is also removed after the app is gone.
    ContentFolder content;
    HeadlessApp app;
    Engine& engine = app.GetEngine();
    Camera* camera = nullptr;
    GameObject* root = nullptr;
    const Sprite* box = nullptr;
};

TEST_F(WorldFixture, SpriteRendererDrawsAtItsObjectThroughTheCamera) {
    struct Case {
        const char* name;
        Vec3 position;
        Vec3 scale;
        bool flipX;
        Vec2 topLeft;  // on screen
        float size;    // pixels
        bool mirrored;
    };
    // For a position of (1, 2) the centre is (270 + 108, 540 - 216) = (378, 324), and half a
    // sprite, 54 pixels, up and left gives (324, 270). A flip and a negative x scale each mirror
    // the picture, so both together cancel out.
    const std::vector<Case> cases{
        {"at the origin", {0, 0, 0}, {1, 1, 1}, false, {216, 486}, 108, false},
        {"right and up", {1, 2, 0}, {1, 1, 1}, false, {324, 270}, 108, false},
        {"scaled up", {0, 0, 0}, {2, 2, 1}, false, {162, 432}, 216, false},
        {"flipped", {1, 2, 0}, {1, 1, 1}, true, {324, 270}, 108, true},
        {"negative scale", {-1, -1, 0}, {-1, 1, 1}, false, {108, 594}, 108, true},
        {"negative scale and flip", {0, 0, 0}, {-1, 1, 1}, true, {216, 486}, 108, false},
    };
    for (const auto& c : cases) {
        GameObject& o = root->CreateChild(c.name);
        o.SetLocalPosition(c.position);
        o.SetLocalScale(c.scale);
        auto& r = o.AddComponent<SpriteRenderer>(SpriteRenderer::Settings{box, Color{1, 0.5f, 0.5f, 0.8f}, c.flipX});
        const DrawList& frame = Frame();
        ASSERT_EQ(frame.quads.size(), 1u) << c.name;
        const DrawQuad& q = frame.quads[0];
        EXPECT_EQ(q.texture, box->texture) << c.name;
        EXPECT_EQ(q.color, r.GetColor()) << c.name;
        ExpectNear(q.corners[0], c.topLeft, c.name);
        // Corner 0 is the top left and corner 2 the bottom right, even for a negative scale.
        // Mirroring shows only in the swapped texture coordinates tested below.
        ExpectNear(q.corners[2], c.topLeft + Vec2{c.size, c.size}, c.name);
        EXPECT_EQ(q.u0 > q.u1, c.mirrored) << c.name;
        EXPECT_EQ(frame.clearColor, camera->BackgroundColor());
        // The object must go before the next case, or its quad would join the next frame and break
        // the count of one.
        GameObject::Destroy(o);
    }
}

TEST_F(WorldFixture, RenderersDrawBySortingOrderThenHierarchy) {
    const Sprite* wide = Resources::Of(engine).LoadSprite("art/wide.png");
    struct Entry {
        const char* name;
        int order;
        const Sprite* sprite;
    };
    // Hierarchy order is the order of this list; a hidden one draws nothing.
    const std::vector<Entry> entries{
        {"front", 5, box}, {"back", -1, wide}, {"middle a", 0, box}, {"middle b", 0, wide}};
    // By order that is back (-1), middle a and middle b (both 0, kept in hierarchy order) and
    // front (5). The two textures alternate, so swapping neighbours would be noticed.
    std::vector<const Sprite*> expected{wide, box, wide, box};
    for (const auto& e : entries)
        root->CreateChild(e.name).AddComponent<SpriteRenderer>(
            SpriteRenderer::Settings{e.sprite, {}, false, false, e.order});
    GameObject& hidden = root->CreateChild("hidden");
    // Its order of 3 would place it between the middle ones and the front, so a quad drawn by
    // mistake would upset both the count and the sequence.
    hidden.AddComponent<SpriteRenderer>(SpriteRenderer::Settings{box, {}, false, false, 3});
    hidden.SetActive(false);

    const DrawList& frame = Frame();
    ASSERT_EQ(frame.quads.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(frame.quads[i].texture, expected[i]->texture) << i;
    // The wide picture is twice as wide as it is high.
    const DrawQuad& back = frame.quads[0];
    EXPECT_NEAR(back.corners[1].x - back.corners[0].x, 216, Eps);
    EXPECT_NEAR(back.corners[3].y - back.corners[0].y, 108, Eps);
}

TEST_F(WorldFixture, GridMaterialRepeatsTheSpriteOverTheArea) {
    GameObject& grid = root->CreateChild("Grid");
    grid.SetLocalPosition({1.5f, -1, 0});
    // The scale sets the area covered, 3 by 2 units around the object's centre, while the two
    // properties below set how many times the sprite repeats across it.
    grid.SetLocalScale({3, 2, 1});
    auto& r = grid.AddComponent<SpriteRenderer>(SpriteRenderer::Settings{box});
    // The id is computed at compile time. Setting by id and reading back by name below shows that
    // both reach the same property; a name that was never set reads as 0.
    static constexpr int Width = SpriteRenderer::PropertyId("_Width");
    r.SetFloat(Width, 3);
    r.SetFloat("_Height", 2);
    EXPECT_EQ(r.GetFloat("_Width"), 3);
    EXPECT_EQ(r.GetFloat("_Missing"), 0);

    const DrawList& frame = Frame();
    // Three columns by two rows, one quad per cell. Each cell is one unit, 108 pixels, and shows
    // the full width of the sprite.
    ASSERT_EQ(frame.quads.size(), 6u);
    for (const DrawQuad& q : frame.quads) {
        EXPECT_NEAR(q.corners[1].x - q.corners[0].x, 108, Eps);
        EXPECT_NEAR(q.corners[3].y - q.corners[0].y, 108, Eps);
        EXPECT_EQ(q.u0, 0);
        EXPECT_EQ(q.u1, 1);
    }
    // Covers world x 0..3 and y -2..0.
    ExpectNear(frame.quads[0].corners[3], {270, 540 + 216}, "bottom-left cell");
    // Cells run from the bottom row upwards, so the last one is at the top right. Its corner at
    // world (3, 0) lies 324 pixels right of the screen's centre.
    ExpectNear(frame.quads[5].corners[1], {270 + 324, 540}, "top-right cell");
}

TEST(Camera, ScreenToWorldAndBackAgree) {
    struct Display {
        Int2 size;
        float pixelsPerUnit;
    };
    // Orthographic size 6: the display's height shows 12 world units.
    for (const Display d : {Display{{540, 1080}, 90.0f}, Display{{1080, 2160}, 180.0f}, Display{{800, 600}, 50.0f}}) {
        HeadlessApp app;
        // The display is set before the scene is loaded, so the camera works with this size from
        // the start.
        app.Backend().RequestDisplay(d.size, true);
        Engine& engine = app.GetEngine();
        engine.Scenes().Register("S", [](Scene& s) {
            GameObject& o = s.CreateRoot("Camera");
            o.AddComponent<Camera>(Camera::Settings{6.0f});
            o.SetLocalPosition({3.5f, -4, -10});
        });
        engine.Scenes().LoadNow("S");
        Camera* camera = Camera::Main(engine);
        ASSERT_NE(camera, nullptr);
        // The scale is the height divided by 12 units: 1080 / 12 = 90, 2160 / 12 = 180 and 600 /
        // 12 = 50. The width plays no part.
        EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), d.pixelsPerUnit);

        const float w = static_cast<float>(d.size.x), h = static_cast<float>(d.size.y);
        struct Point {
            Vec3 screen;
            Vec3 world;
        };
        // Half the visible width in world units: 270 / 90 = 3 on the first display and 400 / 50 =
        // 8 on the landscape one.
        const float halfWidth = w * 0.5f / d.pixelsPerUnit;
        // The z of a screen point is its distance in front of the camera, so 0 stays at the
        // camera's -10 and 10 lands on world z 0. Vertically the view reaches 6 units either way
        // from -4, from 2 down to -10; a quarter down is 3 units above the centre, at -1.
        const std::vector<Point> points{
            {{w * 0.5f, h * 0.5f, 0}, {3.5f, -4, -10}},  // centre: the camera
            {{0, 0, 0}, {3.5f - halfWidth, 2, -10}},     // top-left corner
            {{w, h, 10}, {3.5f + halfWidth, -10, 0}},    // bottom-right, 10 in front
            {{w * 0.5f, h * 0.25f, 10}, {3.5f, -1, 0}},  // a quarter down
        };
        for (const auto& p : points) {
            const Vec3 world = camera->ScreenToWorldPoint(p.screen);
            EXPECT_NEAR(world.x, p.world.x, Eps) << d.size.x;
            EXPECT_NEAR(world.y, p.world.y, Eps) << d.size.x;
            EXPECT_NEAR(world.z, p.world.z, Eps) << d.size.x;
            const Vec3 back = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, p.screen.x, Eps) << d.size.x;
            EXPECT_NEAR(back.y, p.screen.y, Eps) << d.size.x;
            EXPECT_NEAR(back.z, p.screen.z, Eps) << d.size.x;
        }
        // Map cells through the camera and back land on the cell they started from.
        for (int x = 0; x < 7; ++x) {
            // These points lie on the cell centres along a diagonal, from (0.5, -0.5) to (6.5,
            // -6.5), so both axes are tested at once.
            const Vec3 cell{static_cast<float>(x) + 0.5f, -static_cast<float>(x) - 0.5f, 0};
            const Vec3 round = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(cell));
            EXPECT_NEAR(round.x, cell.x, Eps);
            EXPECT_NEAR(round.y, cell.y, Eps);
        }
    }
}

TEST_F(WorldFixture, TileSurfaceSetsClearsAndClearsAll) {
    GameObject& o = root->CreateChild("Tiles");
    auto& tiles = o.AddComponent<TileSurface>();
    const Sprite* wide = Resources::Of(engine).LoadSprite("art/wide.png");
    const Tile* boxTile = Resources::Of(engine).LoadTile("art/box.svg");
    const Tile* wideTile = Resources::Of(engine).LoadTile("art/wide.png");

    // Map cell (x, y) centred at world (x + 0.5, -y - 0.5) is one surface cell of its own.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            const Vec3 grid{static_cast<float>(x) + 0.5f, -static_cast<float>(y) - 0.5f, 0};
            // Surface cells round world coordinates down, so (0.5, -0.5) falls in cell (0, -1).
            // Map row y therefore becomes surface row -y - 1.
            const Int2 cell = tiles.WorldToCell(grid);
            EXPECT_EQ(cell, (Int2{x, -y - 1}));
            // Exact comparison is possible because halves are represented exactly as floats.
            EXPECT_EQ(tiles.CellCenterWorld(cell), grid);
            tiles.SetTile(cell, boxTile);
        }
    }
    EXPECT_EQ(tiles.TileCount(), 12u);
    EXPECT_EQ(Frame().quads.size(), 12u);

    // World (2.5, -1.5) is cell (2, -2), which already holds a box tile. Replacing it must not add
    // a quad, so with one other cell cleared 12 become 11.
    tiles.SetTile(tiles.WorldToCell({2.5f, -1.5f, 0}), wideTile);  // overwrites
    tiles.ClearTile(tiles.WorldToCell({0.5f, -0.5f, 0}));
    EXPECT_EQ(tiles.GetTile({2, -2}), wideTile);
    EXPECT_EQ(tiles.GetSprite({2, -2}), wide);
    EXPECT_FALSE(tiles.HasTile({0, -1}));
    const DrawList& frame = Frame();
    ASSERT_EQ(frame.quads.size(), 11u);
    int wideQuads = 0;
    for (const DrawQuad& q : frame.quads) {
        // No quad is centred on the cleared cell (world (0.5, -0.5) is screen (324, 594)).
        const Vec2 centre = (q.corners[0] + q.corners[2]) * 0.5f;
        // Both coordinates must match for a quad to count as being on the cleared cell, since its
        // neighbours in the same row or column share one of them.
        EXPECT_FALSE(std::abs(centre.x - 324) < Eps && std::abs(centre.y - 594) < Eps);
        if (q.texture == wide->texture) {
            ++wideQuads;
            // World (2.5, -1.5) is screen (540, 702). The wide sprite spills over its cell but
            // stays centred on it.
            ExpectNear(centre, {270 + 2.5f * 108, 540 + 1.5f * 108}, "overwritten tile");
        }
    }
    EXPECT_EQ(wideQuads, 1);

    tiles.ClearAll();
    EXPECT_EQ(tiles.TileCount(), 0u);
    EXPECT_TRUE(Frame().quads.empty());
}

TEST_F(WorldFixture, AnimatedTilesLoopTogetherAndKeepTheLoopGoing) {
    // The tile description must exist before LoadTile reads it. Two pictures at 2 per second show
    // for half a second each.
    content.Write("art/river.tile.json", R"({"frames": ["art/box.svg", "art/wide.png"], "fps": 2})");
    const Tile* river = Resources::Of(engine).LoadTile("art/river.tile.json");
    ASSERT_NE(river, nullptr);
    EXPECT_EQ(river->FirstSprite(), box);
    auto& tiles = root->CreateChild("Tiles").AddComponent<TileSurface>();
    tiles.SetTile({0, -1}, river);
    tiles.SetTile({1, -1}, river);
    const Sprite* wide = Resources::Of(engine).LoadSprite("art/wide.png");
    // Frame i is drawn at 60 frames per second from 1/60 s on; the tiles change every half second.
    for (const auto& [frames, shown] : std::vector<std::pair<int, const Sprite*>>{{1, box}, {29, wide}, {30, box}}) {
        app.StepFrames(frames);
        const DrawList& frame = app.Backend().LastFrame();
        ASSERT_EQ(frame.quads.size(), 2u);
        EXPECT_EQ(frame.quads[0].texture, shown->texture) << frames;
        EXPECT_EQ(frame.quads[1].texture, shown->texture) << frames;
    }
    // The loop may sleep until the next picture, half a second after the last one, and for good
    // once nothing animates.
    app.Step();
    // After 61 frames the clock stands at 61/60 s and the next change is due at 1.5 s, so 29/60 s
    // remain, about 0.483.
    EXPECT_NEAR(engine.SecondsUntilDue(), 1.0 - 31.0 / 60.0, 1e-4);
    tiles.ClearAll();
    // With the tiles gone, stepping lets the pending wake-up lapse, so that nothing keeps the loop
    // awake.
    app.StepFrames(2);
    EXPECT_EQ(engine.SecondsUntilDue(), NeverDue);
}

TEST_F(WorldFixture, ParticleBurstFliesOutFadesAndEnds) {
    GameObject& o = root->CreateChild("Burst");
    o.SetLocalPosition({1, 1, 0});
    ParticleBurst::Settings settings;
    settings.sprite = box;
    settings.count = 8;
    settings.lifetime = 0.5f;
    auto& burst = o.AddComponent<ParticleBurst>(settings);
    // Adding the component starts nothing; there are no quads until Play is called.
    EXPECT_TRUE(Frame().quads.empty());

    burst.Play();
    // Copied on purpose: the steps below replace the backend's last frame, and the two frames have
    // to be compared.
    const DrawList first = Frame();
    ASSERT_EQ(first.quads.size(), 8u);
    // A running burst changes on every frame, so the loop may not sleep at all.
    EXPECT_EQ(engine.SecondsUntilDue(), 0);
    // Ten frames are 0.167 s, well within the lifetime of 0.5 s, so all eight particles must still
    // be there.
    app.StepFrames(10);
    const DrawList later = app.Backend().LastFrame();
    ASSERT_EQ(later.quads.size(), 8u);
    // The burst's place at world (1, 1) on the screen: one unit right of the centre and one unit
    // up.
    const Vec2 origin{270 + 108, 540 - 108};
    for (std::size_t i = 0; i < 8; ++i) {
        // Takes the centre of each quad as its offset from the burst in pixels. Comparing by index
        // relies on the particles keeping their order in the draw list between frames.
        const Vec2 a = (first.quads[i].corners[0] + first.quads[i].corners[2]) * 0.5f - origin;
        const Vec2 b = (later.quads[i].corners[0] + later.quads[i].corners[2]) * 0.5f - origin;
        EXPECT_GT(b.Magnitude(), a.Magnitude());                    // flies out
        EXPECT_LT(later.quads[i].color.a, first.quads[i].color.a);  // fades
    }
    // 41 frames since Play are 0.683 s, past the lifetime, so the burst has to have ended by
    // itself and drawn nothing more.
    app.StepFrames(30);
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_TRUE(app.Backend().LastFrame().quads.empty());
    EXPECT_EQ(burst.PlayCount(), 1);
}

}  // namespace
}  // namespace Fennick::Platform
