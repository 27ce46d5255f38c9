// SVG art: every picture under content/ loads through SDL2_image and uses only what its small
// rasterizer draws right, and pictures are rasterized at the size drawn, so they stay sharp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "sdl_test_support.h"

namespace Fennick::Platform {
namespace {

using namespace Testing;

std::vector<std::filesystem::path> ContentSvgs() {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(ContentPath()))
        if (e.is_regular_file() && e.path().extension() == ".svg") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What the rasterizer does not draw, or draws wrong (grey or missing), found in the file's text.
std::vector<std::string> Unsupported(const std::string& svg) {
    std::vector<std::string> found;
    const std::pair<const char*, const char*> features[] = {
        {"rgb(", "rgb() colours come out grey: use hex with fill-opacity"},
        {"rgba(", "rgba() colours come out grey: use hex with fill-opacity"},
        {"<use", "<use> is not drawn"},
        {"<clipPath", "<clipPath> is ignored"},
        {"<mask", "masks are ignored"},
        {"<filter", "filters are ignored"},
        {"<text", "<text> is not drawn: convert it to paths"},
    };
    for (const auto& [text, why] : features)
        if (svg.find(text) != std::string::npos) found.emplace_back(why);
    // Colour values: hex, none, a gradient, or the current colour; a name comes out grey.
    for (const char* attribute : {"fill=", "stroke=", "stop-color=", "fill:", "stroke:", "stop-color:"}) {
        for (std::size_t at = svg.find(attribute); at != std::string::npos; at = svg.find(attribute, at + 1)) {
            if (at > 0 && (std::isalnum(static_cast<unsigned char>(svg[at - 1])) || svg[at - 1] == '-')) continue;
            std::size_t v = at + std::strlen(attribute);
            while (v < svg.size() && (svg[v] == '"' || svg[v] == '\'' || svg[v] == ' ')) ++v;
            const std::string value = svg.substr(v, 12);
            bool ok = false;
            for (const char* allowed : {"#", "none", "url(", "currentColor", "transparent"})
                ok = ok || value.rfind(allowed, 0) == 0;
            if (!ok)
                found.push_back("colour '" + value.substr(0, value.find_first_of("\"'; ")) +
                                "' by name comes out grey: use hex");
        }
    }
    return found;
}

TEST(Svg, EveryPictureUnderContentLoadsShowsAndAvoidsWhatTheRasterizerCannotDraw) {
    const auto svgs = ContentSvgs();
    ASSERT_FALSE(svgs.empty()) << "no SVG under " << ContentPath();

    // A small frame: only the picture's square is looked at.
    SdlBackend backend(Offscreen({256, 256}));
    constexpr std::uint32_t Background = 0x102030FF;
    for (const auto& path : svgs) {
        const std::string name = std::filesystem::relative(path, ContentPath()).string();
        SCOPED_TRACE(name);
        const std::string text = ReadAll(path);
        EXPECT_EQ(Unsupported(text), std::vector<std::string>{});

        LogCapture log;
        const TextureId id = backend.Graphics().LoadTexture(path.string());
        ASSERT_NE(id, NoTexture) << (log.Errors().empty() ? "" : log.Errors().front());
        const Int2 size = backend.Graphics().TextureSize(id);
        ASSERT_GT(size.x, 0);
        ASSERT_GT(size.y, 0);
        // The size read from the file without drawing it is the one the rasterizer gives.
        SDL_Surface* whole = IMG_Load(path.string().c_str());
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(size, Int2(whole->w, whole->h));
        SDL_FreeSurface(whole);
        // Drawn to fit 256 x 256, it covers some pixels.
        const float scale = 256.0f / static_cast<float>(std::max(size.x, size.y));
        DrawList frame;
        frame.clearColor = Color(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1);
        frame.quads = {
            RectQuad(0, 0, static_cast<float>(size.x) * scale, static_cast<float>(size.y) * scale, Color(), id)};
        backend.Present(frame);
        PixelImage image;
        ASSERT_TRUE(backend.ReadFrame(image));
        EXPECT_GT(CountDiffering(image, Background, 0, 0, 256, 256), 0) << "draws nothing";
        backend.Graphics().ReleaseTexture(id);
    }
}

TEST(Svg, SizeStepsAreAQuarterOctaveApartAndNeverNarrowerThanDrawn) {
    const std::pair<float, int> cases[] = {
        {128.0f, 128},
        {100.0f, 108},
        {129.0f, 153},
        {1024.0f, 1024},
        {1000.0f, 1024},
        {0.0f, 128},
        {1e6f, SdlGraphics::MaxRasterWidth},
    };
    for (const auto& [drawn, width] : cases) {
        SCOPED_TRACE(drawn);
        EXPECT_EQ(SdlGraphics::SvgRasterWidth(128, drawn), width);
        if (drawn > 0 && drawn <= static_cast<float>(SdlGraphics::MaxRasterWidth)) {
            EXPECT_GE(static_cast<float>(width), drawn);
        }
    }
}

// Pixels along the row between the two colours: a sharp edge has one or two, a stretched
// small picture many.
int BlurredPixels(const PixelImage& image, int y, int x0, int x1, std::uint32_t outside, std::uint32_t inside) {
    int n = 0;
    for (int x = x0; x < x1; ++x) {
        const std::uint32_t p = image.Pixel(x, y);
        const auto near = [&](std::uint32_t c) {
            for (int shift = 8; shift <= 24; shift += 8)
                if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((c >> shift) & 0xFF)) > 12)
                    return false;
            return true;
        };
        if (!near(outside) && !near(inside)) ++n;
    }
    return n;
}

TEST(Svg, APictureDrawnLargeIsRasterizedAtThatSizeAndStaysSharp) {
    SdlBackend backend(Offscreen());
    SdlGraphics& graphics = backend.SdlGraphicsDevice();
    const TextureId emblem = graphics.LoadTexture(ContentPath("backend_test/emblem.svg"));
    ASSERT_NE(emblem, NoTexture);
    ASSERT_EQ(graphics.TextureSize(emblem), Int2(128, 128));
    const int afterLoad = graphics.SvgRasterizations();

    DrawList frame;
    frame.clearColor = Color(0, 0, 0, 1);
    frame.quads = {RectQuad(0, 0, 512, 512, Color(), emblem)};  // four times its document size
    backend.Present(frame);
    EXPECT_EQ(graphics.SvgRasterizations(), afterLoad + 1);
    backend.Present(frame);  // the same size again: kept
    frame.quads = {RectQuad(0, 0, 500, 500, Color(), emblem)};
    backend.Present(frame);  // within the same size step: kept
    EXPECT_EQ(graphics.SvgRasterizations(), afterLoad + 1);

    frame.quads = {RectQuad(0, 0, 512, 512, Color(), emblem)};
    backend.Present(frame);
    PixelImage image;
    ASSERT_TRUE(backend.ReadFrame(image));
    // The outer circle's left edge on the middle row: black outside, #1f3b5a inside.
    EXPECT_LE(BlurredPixels(image, 256, 0, 30, 0x000000FF, 0x1F3B5AFF), 3);
}

TEST(Svg, APictureOffScreenForAWhileGivesUpItsPixelsAndComesBackWhenDrawn) {
    SdlBackend backend(Offscreen());
    SdlGraphics& graphics = backend.SdlGraphicsDevice();
    const TextureId emblem = graphics.LoadTexture(ContentPath("backend_test/emblem.svg"));
    ASSERT_NE(emblem, NoTexture);
    const int loaded = graphics.SvgRasterizations();
    const Vec2 drawn{256, 256};
    struct Step {
        double now;
        bool draw;
        int rasterizations;  // since loading, after the step
        bool held;           // pixels held after the step
    };
    const double keep = SdlGraphics::KeepSeconds;
    const Step steps[] = {
        {0.0, true, 1, true},          {0.5 * keep, false, 1, true},  // off screen for a moment: kept
        {0.8 * keep, true, 1, true},                                  // back, from the pixels kept
        {2.0 * keep, false, 1, true},                                 // has just left the screen
        {3.1 * keep, false, 1, false},                                // away for longer: freed
        {3.2 * keep, true, 2, true},                                  // drawn again from the file's picture
        {10.0 * keep, true, 2, true},                                 // on screen all along, however long
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.now);
        graphics.BeginFrame(s.now);
        if (s.draw) {
            EXPECT_NE(graphics.Resolve(emblem, drawn), nullptr);
        }
        EXPECT_EQ(graphics.SvgRasterizations() - loaded, s.rasterizations);
        EXPECT_EQ(graphics.RasterBytes() > 0, s.held);
    }
    // No frame presented for a long while (a still screen): what the picture on screen shows stays.
    graphics.FreeUnused(50.0 * keep);
    EXPECT_EQ(graphics.RasterBytes(), 256u * 256u * 4u);
}

TEST(Svg, APictureThatKeepsItsSizeIsRasterizedAtExactlyThatSizeAndOneThatBreathesIsNotRedoneEachFrame) {
    SdlBackend backend(Offscreen());
    SdlGraphics& graphics = backend.SdlGraphicsDevice();
    const TextureId emblem = graphics.LoadTexture(ContentPath("backend_test/emblem.svg"));  // 128 wide
    ASSERT_NE(emblem, NoTexture);
    const int loaded = graphics.SvgRasterizations();
    const auto draw = [&](float width, double now) {
        graphics.BeginFrame(now);
        return graphics.Resolve(emblem, {width, width});
    };
    const auto widthOf = [](SDL_Texture* texture) {
        int w = 0, h = 0;
        return SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0 ? w : -1;
    };
    // Growing a little every frame (a tween): the size steps serve, a handful of rasterizations.
    for (int i = 0; i < 30; ++i) ASSERT_NE(draw(60.0f + static_cast<float>(i), 0.01 * i), nullptr);
    EXPECT_LE(graphics.SvgRasterizations() - loaded, 4);
    // Breathing between 90 and 100 pixels for twenty seconds at 30 frames a second, each width
    // coming back again and again: drawn from the two size steps the widths fall in, never anew.
    const int grown = graphics.SvgRasterizations();
    for (int f = 0; f < 600; ++f) {
        const double t = 1.0 + f / 30.0;
        const float width = 95.0f + 5.0f * static_cast<float>(std::sin(t * 3.9));
        SDL_Texture* texture = draw(width, t);
        ASSERT_NE(texture, nullptr);
        EXPECT_GE(widthOf(texture), static_cast<int>(std::lround(width)));
    }
    EXPECT_LE(graphics.SvgRasterizations(), grown + 2);
    // Then it stays at 100 pixels: from its size step at first; once it has held that width
    // for a moment the next present draws it again from a raster of exactly 100 pixels, and the
    // backend asks for that present by itself.
    const double still = 21.0;
    EXPECT_EQ(widthOf(draw(100, still)), SdlGraphics::SvgRasterWidth(128, 100));
    EXPECT_DOUBLE_EQ(graphics.SecondsUntilSharpen(still), SdlGraphics::HoldSeconds);
    EXPECT_NEAR(graphics.SecondsUntilSharpen(still + 0.1), SdlGraphics::HoldSeconds - 0.1, 1e-9);
    SDL_Texture* held = draw(100, still + SdlGraphics::HoldSeconds);
    EXPECT_EQ(widthOf(held), 100);
    EXPECT_LT(graphics.SecondsUntilSharpen(still + 1.0), 0);  // nothing waits any more
    const int exact = graphics.SvgRasterizations();
    EXPECT_EQ(draw(100, still + 1.0), held);
    EXPECT_EQ(graphics.SvgRasterizations(), exact);
    // Shown at another size that stays (a screen's own copy of the picture): exactly that size
    // from its first frame, as a picture drawn for the first time is.
    EXPECT_EQ(widthOf(draw(77, still + 2.0)), 77);
    EXPECT_LT(graphics.SecondsUntilSharpen(still + 2.0), 0);
}

}  // namespace
}  // namespace Fennick::Platform
