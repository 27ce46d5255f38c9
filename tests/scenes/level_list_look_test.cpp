// A world's level list reads as one set, with the real fonts: its titles drawn at one size (only a
// title too long for it smaller), and each title clear of the mark (star, padlock, leaf) in its button's
// top corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/localize_text.h"
#include "menu/level_option.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/scenes/screen_tour.h"

namespace Fennick::Scenes::Testing {
namespace {

using Framework::Language;

// The corner of a 116 px level button its star, padlock or leaf covers.
constexpr Vec2 Mark{40, 36};

// In display pixels, y up.
Platform::UiRect Placed(const Platform::RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

bool Overlap(const Platform::UiRect& a, const Platform::UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class LevelListLook : public ::testing::TestWithParam<Language> {};

TEST_P(LevelListLook, TitlesShareOneSizeAndKeepClearOfTheMark) {
    const std::string language{Framework::LanguageName(GetParam())};
    ScreenTour tour("rg-level-list-look-" + language, GetParam(), 0.25f);
    ASSERT_TRUE(tour.Ok());
    int lists = 0;
    tour.UnlockedMenu([&](const std::string& screen) {
        if (!screen.starts_with("levels_world")) return;
        ++lists;
        std::map<int, int> sizes;  // drawn size: how many titles
        int titles = 0;
        for (Menu::LevelOption* option : tour.Engine().Scenes().FindAll<Menu::LevelOption>()) {
            if (!option->Owner().ActiveInHierarchy()) continue;
            const auto* label = option->Refs().localizeText->Owner().GetComponent<Platform::Text>();
            ASSERT_NE(label, nullptr);
            ++titles;
            ++sizes[label->DrawnFontSize()];
            const Platform::UiRect button = Placed(*option->Owner().GetComponent<Platform::RectTransform>());
            const Platform::UiRect box = Placed(label->Rect());
            const Vec2 drawn = label->RenderedSize();
            const Platform::UiRect words{box.x + (box.width - drawn.x) / 2, box.y + (box.height - drawn.y) / 2, drawn.x,
                                         drawn.y};
            const Platform::UiRect mark{button.x + button.width - Mark.x, button.y + button.height - Mark.y, Mark.x,
                                        Mark.y};
            EXPECT_FALSE(Overlap(words, mark))
                << language << ", " << screen << ": \"" << label->Value() << "\" is drawn over its button's mark, "
                << button.y + button.height - (words.y + words.height) << " px below its top";
        }
        ASSERT_GT(titles, 0) << screen;
        // The list's size is the largest one drawn; titles at any other size are the few long ones.
        const int shared = sizes.rbegin()->first;
        EXPECT_GE(sizes.rbegin()->second * 4, titles * 3) << language << ", " << screen << ": titles drawn at "
                                                          << ::testing::PrintToString(sizes) << " (size: how many)";
        EXPECT_GE(shared, 17) << language << ", " << screen;
        // A long title may be drawn smaller, but not so small that it reads as another kind of text.
        EXPECT_GE(sizes.begin()->first * 5, shared * 4) << language << ", " << screen << ": titles drawn at "
                                                        << ::testing::PrintToString(sizes) << " (size: how many)";
    });
    EXPECT_TRUE(tour.Ok());
    EXPECT_EQ(lists, 3);
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelListLook,
                         ::testing::Values(Language::Chinese, Language::English, Language::Spanish, Language::Korean),
                         [](const ::testing::TestParamInfo<Language>& p) {
                             return std::string(Framework::LanguageName(p.param));
                         });

}  // namespace
}  // namespace Fennick::Scenes::Testing
