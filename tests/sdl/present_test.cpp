// A frame's quads come out on screen as drawn: colour, tint, alpha, rotation, texture region, clip.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unordered_set>
#include <vector>

#include "platform/sdl/frame_damage.h"
#include "platform/storage.h"
#include "sdl_test_support.h"
#include "tests/support/file_size_limit.h"

namespace Fennick::Platform {
namespace {

using namespace Testing;

// Pixels are written as 0xRRGGBBAA, so this is opaque black.
constexpr std::uint32_t Black = 0x000000FF;

// A 64 x 32 picture: the left half red (or clear), the right half green.
std::string TwoColourPng(bool clearLeft = false) {
    // The process id keeps test programs running side by side apart, and the suffix lets both
    // variants exist at once. The caller deletes the file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("rg-halves-" + std::to_string(::getpid()) + (clearLeft ? "-clear" : "") + ".png");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect left{0, 0, 32, 32}, right{32, 0, 32, 32};
    // SDL_FillRect stores the value without blending, so an alpha of 0 really leaves the left half
    // clear.
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, clearLeft ? 0 : 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path.string();
}

TEST(Present, QuadsComeOutAsDrawn) {
    SdlBackend backend(Offscreen());
    const std::string halvesPath = TwoColourPng();
    const TextureId halves = backend.Graphics().LoadTexture(halvesPath);
    // The file goes before anything is drawn, so the texture must already hold its pixels.
    std::filesystem::remove(halvesPath);
    ASSERT_NE(halves, NoTexture);
    const TextureId tile = backend.Graphics().LoadTexture(ContentPath("backend_test/tile.png"));
    ASSERT_NE(tile, NoTexture);

    // RectQuad supplies only the colour and the defaults here; the corners are replaced below,
    // going round from the top one. Half the diagonal of a 100 pixel square is about 70.7, rounded
    // to 70.
    DrawQuad rotated = RectQuad(0, 0, 0, 0, Color(0, 0, 1));
    // A diamond: a 100 x 100 square turned 45 degrees about (270, 600).
    rotated.corners = {Vec2{270, 530}, Vec2{340, 600}, Vec2{270, 670}, Vec2{200, 600}};
    DrawQuad region = RectQuad(300, 100, 100, 100, Color(), halves);
    region.u0 = 0.5f;  // the right half only
    DrawQuad clipped = RectQuad(0, 800, 540, 100, Color(1, 1, 0));
    // The clip covers x 100 to 150 and y 820 to 870, a small window in a bar as wide as the frame.
    // The probes at (125, 845) and (300, 845) both lie on the bar, but only the first is inside
    // the clip.
    clipped.clipped = true;
    clipped.clip = {100, 820, 50, 50};

    DrawList frame;
    frame.clearColor = Color(0, 0, 0, 1);
    frame.quads = {RectQuad(10, 10, 100, 100, Color(1, 0, 0)),
                   RectQuad(150, 10, 100, 100, Color(0, 1, 0, 0.5f)),  // half see-through over black
                   rotated,
                   region,
                   clipped,
                   RectQuad(10, 300, 100, 100, Color(1, 0, 0), tile),    // tinted red
                   RectQuad(10, 450, 100, 100, Color(1, 1, 1), 12345)};  // no such texture: nothing
    backend.Present(frame);
    PixelImage image;
    ASSERT_TRUE(backend.ReadFrame(image));
    ASSERT_EQ(image.size, Int2(540, 1080));

    struct Probe {
        const char* what;
        int x, y;
        std::uint32_t expected;
    };
    // The points are chosen to tell shapes apart. (335, 600) is 65 from the diamond's centre:
    // inside its 70, yet outside an unturned square, which would end at 320. (210, 540) lies in
    // the diamond's bounding box but not in the diamond. Half of 255 is 127.5, hence 0x80 for the
    // green.
    const Probe probes[] = {
        {"flat red", 60, 60, 0xFF0000FF},
        {"green at half alpha", 200, 60, 0x008000FF},
        {"diamond centre", 270, 600, 0x0000FFFF},
        {"diamond point", 335, 600, 0x0000FFFF},
        {"outside the diamond's corner", 210, 540, Black},
        {"texture region", 350, 150, 0x00FF00FF},
        {"inside the clip", 125, 845, 0xFFFF00FF},
        {"outside the clip", 300, 845, Black},
        {"missing texture", 60, 500, Black},
        {"background", 500, 1000, Black},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const std::uint32_t got = image.Pixel(p.x, p.y);
        // Shifts 8, 16 and 24 pick blue, green and red. Alpha, in the lowest byte, is not
        // compared. The tolerance of 2 allows for rounding in the blend.
        for (int shift = 8; shift <= 24; shift += 8)
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((p.expected >> shift) & 0xFF), 2)
                << std::hex << got << " vs " << p.expected;
    }
    // The red tint keeps the tile's red and takes away its green and blue.
    DrawList plain;
    plain.quads = {RectQuad(10, 300, 100, 100, Color(), tile)};
    backend.Present(plain);
    PixelImage untinted;
    ASSERT_TRUE(backend.ReadFrame(untinted));
    for (const auto& [x, y] : {std::pair{14, 304}, std::pair{60, 350}, std::pair{100, 390}}) {
        const std::uint32_t tinted = image.Pixel(x, y);
        // The mask keeps green and blue, which a tint of (1, 0, 0) multiplies to exactly 0; the
        // top byte, red, is multiplied by 1 and must match the untinted tile.
        EXPECT_EQ(tinted & 0x00FFFF00u, 0u);
        EXPECT_EQ(tinted >> 24, untinted.Pixel(x, y) >> 24);
    }
}

TEST(Present, InASurfaceOfAnotherShapeTheFrameIsLetterboxedAndEverythingLinesUp) {
    // A 1:2 frame in 600 x 1000 is limited by the height: 1000 high makes it 500 wide, leaving 100
    // columns to share between two bars.
    SdlBackend backend(Offscreen({600, 1000}));
    backend.RequestDisplay({540, 1080}, true);
    ASSERT_EQ(backend.DisplaySize(), Int2(500, 1000));  // bars of 50 pixels left and right
    DrawList frame;
    frame.clearColor = Color(0, 0, 1, 1);
    DrawQuad clipped = RectQuad(0, 0, 500, 100, Color(1, 0, 0));
    clipped.clipped = true;
    clipped.clip = {0, 0, 250, 100};  // the left half of the frame only
    frame.quads = {clipped};
    backend.Present(frame);

    PixelImage image;
    ASSERT_TRUE(backend.ReadFrame(image));
    EXPECT_EQ(image.size, Int2(500, 1000));
    // The image holds the frame without its bars, so column 0 is column 50 of the surface. The
    // probes at 249 and 251 sit on either side of the clip's edge. Had the clip not been moved
    // along with the frame, it would end at column 200 and 249 would be blue.
    EXPECT_EQ(image.Pixel(0, 50), 0xFF0000FFu);
    EXPECT_EQ(image.Pixel(249, 50), 0xFF0000FFu);
    EXPECT_EQ(image.Pixel(251, 50), 0x0000FFFFu);
    EXPECT_EQ(image.Pixel(499, 999), 0x0000FFFFu);

    // The pointer at the frame's top-left corner in window coordinates is (0, 0) of the frame.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // 50 less the left bar's 50 gives 0. There is no bar above, so 10 stays 10.
    e.motion.x = 50;
    e.motion.y = 10;
    SDL_PushEvent(&e);
    InputState state;
    backend.PollInput(state);
    EXPECT_EQ(state.pointer, Vec2(0, 10));
}

TEST(Present, AScreenshotIsAPngOfTheFrame) {
    SdlBackend backend(Offscreen());
    DrawList frame;
    frame.clearColor = Color(0.2f, 0.4f, 0.6f, 1);
    frame.quads = {RectQuad(0, 0, 270, 540, Color(1, 1, 1))};
    backend.Present(frame);
    const auto path = std::filesystem::temp_directory_path() / ("rg-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(backend.SaveScreenshot(path.string()));
    const PixelImage png = LoadPng(path.string());
    EXPECT_EQ(png.size, Int2(540, 1080));
    EXPECT_EQ(png.Pixel(10, 10), 0xFFFFFFFFu);
    // This point lies outside the white quad and shows the clear colour: 0.2, 0.4 and 0.6 of 255
    // are 51, 102 and 153, or 0x33, 0x66 and 0x99.
    EXPECT_EQ(png.Pixel(400, 800), 0x336699FFu);
    std::filesystem::remove(path);
}

// Two pictures in a row: the second drawn only where it differs must equal it drawn whole.
TEST(Present, APictureDrawnOnlyWhereItChangedEqualsItDrawnWhole) {
    DrawQuad turned = RectQuad(0, 0, 0, 0, Color(0, 0, 1));
    turned.corners = {Vec2{270, 530}, Vec2{340, 600}, Vec2{270, 670}, Vec2{200, 600}};
    DrawQuad clipped = RectQuad(0, 800, 540, 100, Color(1, 1, 0));
    clipped.clipped = true;
    clipped.clip = {100, 820, 50, 50};
    DrawList first;
    first.clearColor = Color(0.1f, 0.2f, 0.3f, 1);
    first.quads = {RectQuad(0, 0, 540, 1080, Color(0.3f, 0.3f, 0.3f)), RectQuad(10, 10, 100, 100, Color(1, 0, 0)),
                   turned, clipped, RectQuad(400, 900, 60, 60, Color(0, 1, 0, 0.5f))};
    // Starting from a copy keeps the full-size grey quad the same in both pictures. It still has
    // to be painted again inside each changed region, or the old places of moved and removed quads
    // would keep their colours.
    DrawList second = first;
    second.quads[1] = RectQuad(30, 20, 100, 100, Color(1, 0, 0));              // moved
    second.quads[2].color = Color(1, 0, 1);                                    // another colour
    second.quads[3].clip = {120, 830, 80, 40};                                 // another clip
    second.quads.erase(second.quads.begin() + 4);                              // gone
    // Being half see-through, this quad shows whether its region was repainted exactly once:
    // blending it twice would give another colour.
    second.quads.push_back(RectQuad(300, 300, 50, 50, Color(1, 1, 1, 0.5f)));  // new, over the rest

    PixelImage partial;
    {
        SdlBackend backend(Offscreen());
        // Without this the test could pass by comparing two pictures that were both drawn whole.
        ASSERT_TRUE(backend.DrawsChangesOnly());
        backend.Present(first);
        backend.Present(second);
        ASSERT_TRUE(backend.ReadFrame(partial));
    }
    PixelImage whole;
    {
        // A new backend has no previous picture, so this one is drawn in full. The scopes keep the
        // two backends from existing together.
        SdlBackend backend(Offscreen());
        backend.Present(second);
        ASSERT_TRUE(backend.ReadFrame(whole));
    }
    ASSERT_EQ(partial.size, whole.size);
    int differing = 0;
    for (int y = 0; y < whole.size.y; ++y)
        for (int x = 0; x < whole.size.x; ++x) differing += partial.Pixel(x, y) != whole.Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

// ChangedRegions is called directly, with no backend. It compares two draw lists and returns the
// rectangles to repaint; `written` names the textures whose pixels have changed since.
TEST(FrameDamage, OnlyWhatChangedIsMarked) {
    const DrawQuad a = RectQuad(10, 10, 20, 20, Color(1, 0, 0));
    const DrawQuad b = RectQuad(100, 100, 20, 20, Color(0, 1, 0));
    const DrawQuad c = RectQuad(200, 10, 20, 20, Color(0, 0, 1), 7);
    const Int2 size{540, 1080};
    const auto regions = [&](std::vector<DrawQuad> before, std::vector<DrawQuad> after,
                             std::unordered_set<TextureId> written = {}) {
        DrawList x, y;
        x.quads = std::move(before);
        y.quads = std::move(after);
        return ChangedRegions(x, y, size, written);
    };
    // Each box is the quad grown by one pixel on every side: 100 to 120 becomes 99 to 121, which
    // is 22 wide.
    const PixelRect bBox{99, 99, 22, 22}, cBox{199, 9, 22, 22};
    EXPECT_TRUE(regions({a, b, c}, {a, b, c}).empty());
    // Taking b out moves c from third to second place in the list, yet c must not be marked: quads
    // are not simply compared by position.
    EXPECT_EQ(regions({a, b, c}, {a, c}), (std::vector<PixelRect>{bBox}));
    EXPECT_EQ(regions({a, c}, {a, b, c}), (std::vector<PixelRect>{bBox}));
    // A streamed texture's new pixels mark where it is drawn, though its quad is the same.
    EXPECT_EQ(regions({a, b, c}, {a, b, c}, {7}), (std::vector<PixelRect>{cBox}));
    // Moved: where it was and where it is; overlapping boxes become one.
    DrawQuad moved = a;
    for (Vec2& corner : moved.corners) corner = corner + Vec2{5, 0};
    // The old box spans x 9 to 31 and the new one 14 to 36. Together they make 9 to 36, which is
    // 27 wide.
    EXPECT_EQ(regions({a, b}, {moved, b}), (std::vector<PixelRect>{{9, 9, 27, 22}}));
    EXPECT_EQ(regions({a}, {b}).size(), 2u);
    // Off screen changes nothing on screen; a new clear colour repaints everything.
    EXPECT_TRUE(regions({a}, {a, RectQuad(-500, -500, 20, 20, Color())}).empty());
    DrawList dark, light;
    light.clearColor = Color(1, 1, 1, 1);
    EXPECT_EQ(ChangedRegions(dark, light, size, {}), (std::vector<PixelRect>{{0, 0, 540, 1080}}));
    // Many scattered changes merge down to a bounded number of rectangles that still cover them.
    std::vector<DrawQuad> many, shifted;
    for (int i = 0; i < 40; ++i) {
        // Each quad starts 27 rows below the one before and is 8 high, so the 40 changes are
        // separate boxes and only merging can bring their number down.
        many.push_back(RectQuad(static_cast<float>(13 * i % 500), static_cast<float>(27 * i), 8, 8, Color(0, 0, 0)));
        shifted.push_back(many.back());
        shifted.back().color = Color(1, 1, 1);
    }
    const auto merged = regions(many, shifted);
    EXPECT_LE(merged.size(), MaxDamageRects);
    for (const DrawQuad& q : many) {
        const PixelRect box = Intersection(QuadBounds(q), {0, 0, size.x, size.y});
        // The intersection equals the box only if the rectangle contains all of it, so each
        // changed quad must fit within a single merged rectangle.
        EXPECT_TRUE(
            std::any_of(merged.begin(), merged.end(), [&](const PixelRect& r) { return Intersection(r, box) == box; }));
    }
}

TEST(Present, AScreenshotThatCannotBeWrittenWholeFailsAndLeavesThePreviousFile) {
    SdlBackend backend(Offscreen());
    DrawList frame;
    frame.quads = {RectQuad(0, 0, 270, 540, Color(1, 1, 1))};
    backend.Present(frame);
    const TemporaryFolder folder("rg-shots");
    const auto path = std::filesystem::path(folder.Path()) / "shot.png";
    // The stream is a temporary, closed at the end of this statement, so the old content is on
    // disk before the save begins.
    std::ofstream(path) << "the previous picture";
    {
        // Room for a few bytes, not for a picture.
        const Fennick::Testing::FileSizeLimit fullDisk(64);
        EXPECT_FALSE(backend.SaveScreenshot(path.string()));
    }
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the previous picture");
    // A failed save must not leave its half-written temporary file in the folder either.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_FALSE(Storage::IsTemporaryName(entry.path().filename().string())) << entry.path();
    }
}

TEST(Present, WhatAnOpaqueCoverHidesIsNotRasterizedAndShowsOnceTheCoverFades) {
    SdlBackend backend(Offscreen());
    SdlGraphics& graphics = backend.SdlGraphicsDevice();
    const TextureId emblem = graphics.LoadTexture(ContentPath("backend_test/emblem.svg"));
    ASSERT_NE(emblem, NoTexture);
    const std::string opaquePath = TwoColourPng(), holedPath = TwoColourPng(true);
    const TextureId opaquePicture = graphics.LoadTexture(opaquePath);
    const TextureId holedPicture = graphics.LoadTexture(holedPath);
    std::filesystem::remove(opaquePath);
    std::filesystem::remove(holedPath);
    // Counted after loading, so any rasterizing done by the load itself is left out and only what
    // drawing causes is seen.
    const int loaded = graphics.SvgRasterizations();
    const Color black(0, 0, 0, 1);
    struct Case {
        const char* name;
        DrawQuad cover;
        bool rasterized;
        bool emblemShows;
        // The second case needs red instead: stretched to 540 columns, the picture's red half
        // reaches column 270, past the emblem's 256.
        std::uint32_t without = Black;  // the emblem's square where the emblem does not show
    };
    // In order: once rasterized, the emblem stays so.
    const Case cases[] = {
        {"an opaque cover over the whole view", RectQuad(0, 0, 540, 1080, black), false, false},
        {"a picture without holes over the whole view", RectQuad(0, 0, 540, 1080, Color(), opaquePicture), false, false,
         0xFF0000FF},
        {"a cover short of an edge", RectQuad(0, 0, 540, 1079, black), true, false},
        {"a cover fading out", RectQuad(0, 0, 540, 1080, Color(0, 0, 0, 0.5f)), true, true},
        {"a picture clear on the left over the whole view", RectQuad(0, 0, 540, 1080, Color(), holedPicture), true,
         true},
    };
    // The count never goes back down, so the cases expecting no rasterizing have to come first.
    // The cover of 1079 rows leaves the last row open: it still hides the emblem, but no longer
    // counts as covering the whole view, so the emblem is rasterized.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList frame;
        frame.clearColor = Color(0, 0, 0, 1);
        frame.quads = {RectQuad(0, 0, 256, 256, Color(), emblem), c.cover};
        backend.Present(frame);
        EXPECT_EQ(graphics.SvgRasterizations() > loaded, c.rasterized);
        PixelImage image;
        ASSERT_TRUE(backend.ReadFrame(image));
        // The emblem counts as showing when more than 100 pixels of its square differ from the
        // colour expected without it; a few stray pixels do not decide it.
        EXPECT_EQ(CountDiffering(image, c.without, 0, 0, 256, 256) > 100, c.emblemShows);
    }
}

}  // namespace
}  // namespace Fennick::Platform
