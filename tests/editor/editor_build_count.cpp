// How many touches a designer needs to build a 6 x 6 level (every cell a tile, a start, an end,
// four plants, two cards, a name, saved), counted with pointer events in the headless game: one
// tap a cell, and with strokes and the fill. Prints the touches and the frames they took; not
// run by CTest (editor_build_count).
#include <gtest/gtest.h>

#include <cstdio>

#include "editor_fixture.h"

namespace Fennick::Editing::Testing {
namespace {

constexpr int Start = 0;
constexpr int End = 1;
constexpr int Plant = 2;

struct Count {
    int taps = 0;
    int strokes = 0;
    int typed = 0;  // letters typed
};

// The level's objects and cards, the same whichever way its tiles were painted.
void Finish(GameEditor& g, Count& c) {
    const auto tap = [&](auto&& action) {
        action();
        ++c.taps;
    };
    tap([&] { g.PickObject(Start); });
    tap([&] { g.TapCell(0, 0); });
    tap([&] { g.PickObject(End); });
    tap([&] { g.TapCell(5, 5); });
    tap([&] { g.PickObject(Plant); });
    for (const Int2 cell : {Int2{1, 0}, Int2{2, 0}, Int2{5, 3}, Int2{5, 4}}) tap([&] { g.TapCell(cell.x, cell.y); });
    tap([&] { g.Press("SafeArea/Top/Cards/Compose"); });
    tap([&] { g.Tap(GameEditor::ScreenOf(*g.Refs().runeCardEditor->Refs().images[4])); });
    tap([&] { g.Press("SafeArea/Composer/Add"); });
    tap([&] { g.Tap(GameEditor::ScreenOf(*g.Refs().runeCardEditor->Refs().images[1])); });
    tap([&] { g.Press("SafeArea/Composer/Add"); });
    tap([&] { g.Press("SafeArea/Top/Cards/Compose"); });
    // The name: a tap on the field, the letters, Enter.
    g.TypeName("meadow");
    c.taps += 2;
    c.typed += 6;
    tap([&] { g.Press("SafeArea/Top/Tools/Save"); });
}

void Report(const char* way, GameEditor& g, const Count& c, std::uint64_t frames) {
    std::printf("%s: %d taps, %d strokes, %d letters; %llu frames of input at 60 Hz (%.1f s)\n", way, c.taps, c.strokes,
                c.typed, static_cast<unsigned long long>(frames), static_cast<double>(frames) / 60.0);
    EXPECT_EQ(g.editor->MapSize(), (Int2{6, 6}));
    EXPECT_EQ(g.Objects().size(), 6u);
    EXPECT_EQ(g.Cards().size(), 2u);
    EXPECT_FALSE(g.editor->HasUnsavedChanges()) << g.editor->Message();
}

TEST(EditorBuildCount, OneTapACell) {
    GameEditor g;
    g.Enter();
    Count c;
    const std::uint64_t first = g.engine.GetClock().FrameCount();
    g.Slide(*g.Refs().xSlider, 0.7f);
    g.Slide(*g.Refs().ySlider, 0.7f);
    c.taps += 2;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            g.TapCell(x, y);
            ++c.taps;
        }
    Finish(g, c);
    Report("one tap a cell", g, c, g.engine.GetClock().FrameCount() - first);
}

TEST(EditorBuildCount, FillThenObjects) {
    GameEditor g;
    g.Enter();
    Count c;
    const std::uint64_t first = g.engine.GetClock().FrameCount();
    g.Slide(*g.Refs().xSlider, 0.7f);
    g.Slide(*g.Refs().ySlider, 0.7f);
    c.taps += 2;
    g.Press("SafeArea/Top/Tools/Fill");
    g.TapCell(2, 2);
    g.Press("SafeArea/Top/Tools/Fill");
    c.taps += 3;
    Finish(g, c);
    Report("fill", g, c, g.engine.GetClock().FrameCount() - first);
}

}  // namespace
}  // namespace Fennick::Editing::Testing
