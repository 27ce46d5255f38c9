// Labels in the five languages draw real glyphs from fonts found through fontconfig, and a label
// is rendered again only when its text, font or size change.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <map>

#include "platform/log.h"
#include "sdl_test_support.h"

namespace Fennick::Platform {
namespace {

using namespace Testing;

// One row of the label test. The family is both what the test asks for and what it expects back,
// so a machine without that font fails instead of passing on a substitute.
struct LanguageCase {
    const char* language;
    const char* text;  // the same label, "Start the game"
    const char* family;
};

// The order matters: the label test draws these top to bottom and later finds each label's row on
// the screen by the same index.
const LanguageCase Languages[] = {
    {"Chinese", "开始游戏", "Noto Sans CJK SC"},        {"English", "Start the game", "Comfortaa"},
    {"Japanese", "ゲームを始める", "Noto Sans CJK JP"}, {"Spanish", "¡Empezar el juego!", "Comfortaa"},
    {"Korean", "게임 시작", "Noto Sans CJK KR"},
};

// Decodes UTF-8 into code points so that each can be looked up in a font. It expects well-formed
// text: the length comes from the lead byte alone and the bytes that follow are not checked. An
// empty string gives an empty list.
std::vector<std::uint32_t> CodePoints(const std::string& utf8) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the length of the sequence: 0xE5, which starts 开, is at least 0xE0
        // but below 0xF0, so 3 bytes.
        const int n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // Drops the length bits of the lead byte. For 开 (E5 BC 80) the mask is 0x7F >> 3 = 0x0F,
        // leaving 5; adding six bits from each following byte gives 0x17C and then 0x5F00.
        std::uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

TEST(Text, TheSameLabelDrawsGlyphsInAllFiveLanguages) {
    // Declared ahead of the backend, so that anything logged while the backend starts counts in
    // the check at the end as well.
    LogCapture log;
    SdlBackend backend(Offscreen());
    SdlGraphics& graphics = backend.SdlGraphicsDevice();
    DrawList frame;
    frame.clearColor = Color(0, 0, 0, 1);
    float y = 20;
    // Top and height of each label, kept because the pixels can only be counted after all five
    // have been presented in one frame.
    std::vector<std::pair<int, int>> rows;
    for (const LanguageCase& c : Languages) {
        SCOPED_TRACE(c.language);
        const FontFace face{c.family, "", 0};
        // The font asked for, not a silent fallback, and it has every glyph of the label.
        const auto file = graphics.Fonts().Resolve(face);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->family, c.family);
        TTF_Font* font = graphics.Fonts().Open(face, 32);
        ASSERT_NE(font, nullptr);
        // Counting lit pixels would not reveal a missing glyph, since the font's placeholder box
        // lights pixels too; so each code point is asked for by itself.
        for (std::uint32_t cp : CodePoints(c.text))
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "U+" << std::hex << cp;

        Int2 size;
        const TextureId text = graphics.RenderText({c.text, face, 32, 0, TextAlign::Left}, size);
        ASSERT_NE(text, NoTexture);
        EXPECT_GT(size.x, 32);
        EXPECT_GE(size.y, 32);
        // The quad has the label's own size, so its pixels reach the screen unscaled.
        frame.quads.push_back(
            RectQuad(20, y, static_cast<float>(size.x), static_cast<float>(size.y), Color(1, 1, 1), text));
        rows.emplace_back(static_cast<int>(y), size.y);
        y += 80;
    }
    backend.Present(frame);
    PixelImage image;
    ASSERT_TRUE(backend.ReadFrame(image));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(Languages[i].language);
        // Glyph strokes: plenty of lit pixels on the label's row.
        EXPECT_GT(CountDiffering(image, 0x000000FF, 0, rows[i].first, 540, rows[i].second), 150);
    }
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty log.
    EXPECT_TRUE(log.Entries().empty()) << log.Messages().front();
}

// Walks through requests that differ in one field at a time and watches the render counter: a
// changed field adds one, while a request made before adds nothing, even with others in between.
TEST(Text, ALabelIsRenderedAgainOnlyWhenTextFontOrSizeChange) {
    SdlBackend backend(Offscreen());
    SdlGraphics& graphics = backend.SdlGraphicsDevice();
    const FontFace latin{"DejaVu Sans", "", 0}, korean{"Noto Sans CJK KR", "", 0};
    Int2 size;
    struct Step {
        const char* what;
        TextRequest request;
        // Running total since the backend was made, not the renders of this step alone.
        int rendersAfter;
    };
    const Step steps[] = {
        {"first", {"Level 1", latin, 24}, 1}, {"same again", {"Level 1", latin, 24}, 1},
        {"text", {"Level 2", latin, 24}, 2},  {"font", {"Level 2", korean, 24}, 3},
        {"size", {"Level 2", korean, 30}, 4}, {"an earlier one", {"Level 1", latin, 24}, 4},
    };
    TextureId first = NoTexture;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const TextureId id = graphics.RenderText(s.request, size);
        ASSERT_NE(id, NoTexture);
        // Keeps the id of the first step, to check below that the same request still gives the
        // same texture after the others.
        if (first == NoTexture) first = id;
        EXPECT_EQ(graphics.TextRenders(), s.rendersAfter);
    }
    EXPECT_EQ(graphics.RenderText({"Level 1", latin, 24}, size), first);
    // Released, the same request renders anew.
    graphics.ReleaseTexture(first);
    EXPECT_NE(graphics.RenderText({"Level 1", latin, 24}, size), NoTexture);
    // Four from the steps and one for the request made again after its release.
    EXPECT_EQ(graphics.TextRenders(), 5);
}

// Sets a budget of ten labels, renders sixty more and checks that memory stays bounded. The first
// label must then keep its id and cost exactly one new render.
TEST(Text, LabelsNotDrawnLatelyAreFreedOverTheBudgetAndComeBackWhenDrawn) {
    SdlBackend backend(Offscreen());
    SdlGraphics& graphics = backend.SdlGraphicsDevice();
    const FontFace latin{"DejaVu Sans", "", 0};
    Int2 size;
    const TextureId first = graphics.RenderText({"Level 0", latin, 40}, size);
    // One label at size 40 is the yardstick for both the budget and the limit checked in the loop.
    const std::size_t perLabel = graphics.TextBytes();
    graphics.SetTextBudget(perLabel * 10);
    // A window being resized: the same labels at one size after another, only the newest drawn.
    DrawList frame;
    for (int i = 1; i <= 60; ++i) {
        // The size grows on each pass, from 41 to 100, so no request repeats an earlier one and
        // each needs pixels of its own.
        const TextureId id = graphics.RenderText({"Level " + std::to_string(i % 10), latin, 40 + i}, size);
        frame.quads = {RectQuad(0, 0, static_cast<float>(size.x), static_cast<float>(size.y), Color(), id)};
        backend.Present(frame);
        // The limit is looser than the budget because the labels grow: at size 100 one takes about
        // (100 / 40)² = 6.25 times the yardstick, and the one being drawn has to be held.
        EXPECT_LE(graphics.TextBytes(), perLabel * 30);
    }
    // The first label, long freed, still draws its glyphs when it is drawn again.
    const int renders = graphics.TextRenders();
    EXPECT_EQ(graphics.RenderText({"Level 0", latin, 40}, size), first);
    frame.quads = {RectQuad(0, 0, static_cast<float>(size.x), static_cast<float>(size.y), Color(), first)};
    backend.Present(frame);
    // Counted across both the request and the present, so the pixels may be made again in either,
    // but only once.
    EXPECT_EQ(graphics.TextRenders(), renders + 1);
    PixelImage image;
    ASSERT_TRUE(backend.ReadFrame(image));
    EXPECT_GT(CountDiffering(image, 0x000000FF, 0, 0, size.x, size.y), 150);
}

// Both sizes must come back as the same font object. Such an object has one size at a time, so
// each label has to be rendered with its own size set, whatever size was used before it.
TEST(Text, OneOpenFontServesEverySizeAndEachLabelHasTheSizeAskedFor) {
    SdlBackend backend(Offscreen());
    SdlGraphics& graphics = backend.SdlGraphicsDevice();
    const FontFace cjk{"Noto Sans CJK SC", "", 0};
    TTF_Font* small = graphics.Fonts().Open(cjk, 20);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(graphics.Fonts().Open(cjk, 40), small);
    // Sizes taking turns, as labels of a screen do: each is drawn at its own size.
    const int sizes[] = {20, 40, 20, 30, 40};
    std::map<int, int> height;
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        SCOPED_TRACE(sizes[i]);
        Int2 size;
        // The index makes each text different. Without it the second label of size 20 would be the
        // one already rendered and would not show whether the size was set again.
        ASSERT_NE(graphics.RenderText({"开始游戏 " + std::to_string(i), cjk, sizes[i]}, size), NoTexture);
        // The first label of a size records its height; later ones of that size must match it, as
        // the third must match the first.
        if (height.contains(sizes[i]))
            EXPECT_EQ(size.y, height[sizes[i]]);
        else
            height[sizes[i]] = size.y;
    }
    // Heights are whole pixels, so the ratios come only near to those of the sizes.
    EXPECT_NEAR(static_cast<double>(height[40]) / height[20], 2.0, 0.15);
    EXPECT_NEAR(static_cast<double>(height[30]) / height[20], 1.5, 0.15);
}

// Moves the clock by hand through BeginFrame and FreeUnused, so that faces left unused grow old
// without waiting. The labels made from a closed face must keep their ids and sizes.
TEST(Text, AFaceNothingIsDrawnWithForAWhileIsClosedAndItsLabelsStayTheSame) {
    SdlBackend backend(Offscreen());
    SdlGraphics& graphics = backend.SdlGraphicsDevice();
    const FontFace latin{"DejaVu Sans", "", 0}, japanese{"Noto Sans CJK JP", "", 0}, korean{"Noto Sans CJK KR", "", 1};
    const double keep = SdlGraphics::KeepSeconds;
    Int2 size;
    // The language buttons: each name in its own face, laid out once.
    graphics.BeginFrame(0.0);
    const TextureId english = graphics.RenderText({"English", latin, 24}, size);
    const TextureId nihongo = graphics.RenderText({"日本語", japanese, 24}, size);
    ASSERT_NE(graphics.RenderText({"한국어", korean, 24}, size), NoTexture);
    EXPECT_EQ(graphics.Fonts().OpenFaces(), 3u);
    // The game's own labels keep drawing in the Latin face; the others are closed in time.
    for (double now : {0.5 * keep, keep, 1.5 * keep, 2.5 * keep}) {
        graphics.BeginFrame(now);
        // The time in the text makes a new label on each pass, so the Latin face is really used
        // and not just a label rendered earlier.
        graphics.RenderText({"Level " + std::to_string(now), latin, 24}, size);
        graphics.FreeUnused(now);
    }
    EXPECT_EQ(graphics.Fonts().OpenFaces(), 1u);
    // Shown again, a name is drawn as before from its face, opened anew.
    Int2 again;
    graphics.BeginFrame(3.0 * keep);
    ASSERT_NE(graphics.Resolve(nihongo, {1, 1}), nullptr);
    EXPECT_NE(graphics.Resolve(english, {1, 1}), nullptr);
    const TextureId redrawn = graphics.RenderText({"日本語", japanese, 24}, again);
    EXPECT_EQ(redrawn, nihongo);
    EXPECT_EQ(again, graphics.TextureSize(nihongo));
    // The Latin face and the Japanese one opened again; the Korean face stays closed because its
    // label was not asked for.
    EXPECT_EQ(graphics.Fonts().OpenFaces(), 2u);
}

TEST(Text, WrappedTextStaysWithinItsWidthAndEmptyTextHasALine) {
    SdlBackend backend(Offscreen());
    Int2 one, wrapped, empty;
    const FontFace latin{"DejaVu Sans", "", 0};
    backend.Graphics().RenderText({"Plants grow under the positive cells", latin, 24, 0}, one);
    backend.Graphics().RenderText({"Plants grow under the positive cells", latin, 24, 200, TextAlign::Center}, wrapped);
    EXPECT_LE(wrapped.x, 200);
    // At least two lines high, which shows that the text was wrapped and not merely cut at the
    // width.
    EXPECT_GE(wrapped.y, 2 * one.y);
    EXPECT_NE(backend.Graphics().RenderText({"", latin, 24}, empty), NoTexture);
    // Empty text still gets a texture id and the height of one line, with no width.
    EXPECT_EQ(empty.x, 0);
    EXPECT_EQ(empty.y, one.y);
    // Measured without drawing, each comes out at the size it is drawn.
    const TextRequest requests[] = {
        {"Plants grow under the positive cells", latin, 24, 0},
        {"Plants grow under the positive cells", latin, 24, 200, TextAlign::Center},
        {"two\nlines", latin, 24, 0},
        {"", latin, 24},
        {"漂流到河的最后一格就会停下，前面有东西挡着也会停下", {"Noto Sans CJK SC", "", 0}, 30, 250}};
    for (const TextRequest& request : requests) {
        SCOPED_TRACE(request.text);
        Int2 drawn;
        backend.Graphics().RenderText(request, drawn);
        // Measuring and rendering must agree for text on one line, wrapped at spaces, with its own
        // line break, empty, and wrapped where there are no spaces.
        EXPECT_EQ(backend.Graphics().MeasureText(request), drawn);
    }
}

// Renders the wrapped text as one texture, then builds the expected frame from its two lines drawn
// separately, and compares the two pixel by pixel for each alignment.
TEST(Text, AChineseCommaNeverStartsAWrappedLineAndEachLineIsAligned) {
    // The river's last-tile tutorial page: at this width a break before the comma was the widest
    // that fits, so the comma opened the second line.
    SdlBackend backend(Offscreen());
    SdlGraphics& graphics = backend.SdlGraphicsDevice();
    const FontFace chinese{"Noto Sans CJK SC", "", 0};
    const std::string text = "漂流到河的最后一格就会停下，前面有东西挡着也会停下";
    TTF_Font* font = graphics.Fonts().Open(chinese, 30);
    ASSERT_NE(font, nullptr);
    int width = 0, height = 0;
    // The wrap width is exactly that of the first 13 characters. The comma would be the 14th and
    // does not fit, so the break has to move back by one character.
    ASSERT_EQ(TTF_SizeUTF8(font, "漂流到河的最后一格就会停下", &width, &height), 0);
    const int skip = TTF_FontLineSkip(font);
    // The character before the comma goes down with it.
    const char* lines[] = {"漂流到河的最后一格就会停", "下，前面有东西挡着也会停下"};

    for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        SCOPED_TRACE(static_cast<int>(align));
        Int2 size;
        const TextureId wrapped = graphics.RenderText({text, chinese, 30, width, align}, size);
        ASSERT_NE(wrapped, NoTexture);
        // The second line starts one line skip below the first and adds its own height.
        EXPECT_EQ(size.y, skip + TTF_FontHeight(font));
        DrawList frame;
        frame.clearColor = Color(0, 0, 0, 1);
        frame.quads = {
            RectQuad(10, 10, static_cast<float>(size.x), static_cast<float>(size.y), Color(1, 1, 1), wrapped)};
        backend.Present(frame);
        PixelImage drawn;
        ASSERT_TRUE(backend.ReadFrame(drawn));

        // The same picture as the lines drawn one by one, each placed by the alignment.
        frame.quads.clear();
        for (int i = 0; i < 2; ++i) {
            Int2 lineSize;
            const TextureId line = graphics.RenderText({lines[i], chinese, 30, 0, TextAlign::Left}, lineSize);
            EXPECT_LE(lineSize.x, width);
            const int spare = size.x - lineSize.x;
            const int x = 10 + (align == TextAlign::Center ? spare / 2 : align == TextAlign::Right ? spare : 0);
            frame.quads.push_back(RectQuad(static_cast<float>(x), static_cast<float>(10 + i * skip),
                                           static_cast<float>(lineSize.x), static_cast<float>(lineSize.y),
                                           Color(1, 1, 1), line));
        }
        backend.Present(frame);
        PixelImage expected;
        ASSERT_TRUE(backend.ReadFrame(expected));
        // Two blank frames would also match, so the expected one must first show that it has text.
        EXPECT_GT(CountDiffering(expected, 0x000000FF, 0, 0, 540, 200), 1000);
        int differing = 0;  // in colour: the frame's own alpha is not what a player sees
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 540; ++x) differing += (drawn.Pixel(x, y) >> 8) != (expected.Pixel(x, y) >> 8) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}

// Each family is requested with face index 0, yet must resolve to its own index in the shared
// file: the family name decides, not the index passed with it.
TEST(Text, CjkFacesComeFromTheOneCollection) {
    FontLibrary fonts;
    const std::pair<const char*, int> faces[] = {
        {"Noto Sans CJK JP", 0}, {"Noto Sans CJK KR", 1}, {"Noto Sans CJK SC", 2}};
    for (const auto& [family, index] : faces) {
        SCOPED_TRACE(family);
        const auto file = fonts.Resolve({family, "", 0});
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(std::filesystem::path(file->path).filename(), "NotoSansCJK-Regular.ttc");
        EXPECT_EQ(file->faceIndex, index);
        // The same face opened by file and index.
        EXPECT_NE(fonts.Open({"", file->path, index}, 20), nullptr);
    }
}

// Resolves the same missing family twice: both calls must give the same substitute file, and only
// one warning may be logged for the two.
TEST(Text, AnUnknownFamilyFallsBackOnceWithAWarning) {
    LogCapture log;
    FontLibrary fonts;
    const auto first = fonts.Resolve({"No Such Family Anywhere", "", 0});
    const auto again = fonts.Resolve({"No Such Family Anywhere", "", 0});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->path, again->path);
    // Must hold before the next check, which reads the first warning.
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0],
              "text: font family 'No Such Family Anywhere' is not installed; using '" + first->family + "' instead");
}

}  // namespace
}  // namespace Fennick::Platform
