// Every label of every screen, in each of the five languages, fits its box with the real fonts:
// the menu, each world's level list, the story screen, every level's title, every tutorial page,
// the win and lose menus, the notices and the editor. A failure names the screen, the string's key
// and the room it needs. No shown label lacks its translation, and every string of the table is on
// some screen of the tour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level_play/level_manager.h"
#include "level_play/level_ui.h"
#include "platform/ui/text.h"
#include "tests/scenes/screen_tour.h"

namespace Fennick::Scenes::Testing {
namespace {

using Framework::Language;

// Strings no screen of the tour shows: the window's title; the loading screen's word (it shows only
// the icon); the first world's locked text (it is never locked); the studio link (shown only when
// the game's settings name a page, which the shipped ones do not); and words no code puts on a
// screen (those buttons carry pictures).
const std::vector<std::string> NotOnAScreen = {"game_title",     "loading",        "world_1_locked",   "menu_link",
                                               "button_next",    "button_restart", "level_stuck_hint", "menu_back",
                                               "menu_completed", "menu_editor",    "menu_levels",      "menu_stories",
                                               "button_menu"};
// Parts of the lines My levels puts together (world, size, proof, win), and the win menu's count of
// cards with its numbers put in, measured as whole lines.
const std::vector<std::string> PartsOfALine = {
    "my_levels_solvable",   "my_levels_solvable_one", "paste_cards_one",     "my_levels_no_solution",
    "my_levels_not_proven", "my_levels_proving",      "my_levels_won",       "my_levels_delete_confirm",
    "paste_cards",          "paste_searching",        "paste_untitled",      "my_levels_not_deleted",
    "my_levels_unreadable", "level_win_cards",        "notice_world_opened", "menu_daily_streak",
    "menu_daily_streak_one"};

class LabelFit : public ::testing::TestWithParam<Language> {};

TEST_P(LabelFit, EveryLabelOfEveryScreenFitsItsBox) {
    const std::string language{Framework::LanguageName(GetParam())};
    ScreenTour tour("rg-label-fit-" + language, GetParam(), 0.25f);
    ASSERT_TRUE(tour.Ok());
    std::vector<Overflow> found;
    const auto measure = [&](const std::string& screen) {
        for (Overflow& o : tour.Overflows(screen)) found.push_back(std::move(o));
        // The win menu's count of cards is one line beside its star, never a word left alone below.
        if (screen == "win") {
            const Platform::Text& cards =
                *tour.Engine().Scenes().FindFirst<Level::LevelManager>()->Refs().levelUI->Refs().winCardsText;
            EXPECT_LT(cards.RenderedSize().y, 1.5f * static_cast<float>(cards.DrawnFontSize()))
                << language << ": \"" << cards.Value() << "\" is drawn on more than one line";
        }
        for (const std::string& label : tour.Untranslated())
            ADD_FAILURE() << language << ", " << screen << ": label " << label << " shows no translation";
    };
    tour.Menu(measure);
    tour.UnlockedMenu(measure);
    tour.PlayerLevels(measure);
    tour.Levels(measure);
    tour.Editor(measure);
    EXPECT_TRUE(tour.Ok());
    for (const Overflow& o : found) ADD_FAILURE() << language << ", " << Describe(o);

    std::vector<std::string> unmeasured;
    for (const auto& [key, value] : tour.Table())
        if (std::find(tour.KeysSeen().begin(), tour.KeysSeen().end(), key) == tour.KeysSeen().end() &&
            std::find(NotOnAScreen.begin(), NotOnAScreen.end(), key) == NotOnAScreen.end() &&
            std::find(PartsOfALine.begin(), PartsOfALine.end(), key) == PartsOfALine.end())
            unmeasured.push_back(key);
    EXPECT_TRUE(unmeasured.empty()) << language << ": no screen of the tour showed "
                                    << ::testing::PrintToString(unmeasured);
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelFit,
                         ::testing::Values(Language::Chinese, Language::English, Language::Japanese, Language::Spanish,
                                           Language::Korean),
                         [](const ::testing::TestParamInfo<Language>& p) {
                             return std::string(Framework::LanguageName(p.param));
                         });

}  // namespace
}  // namespace Fennick::Scenes::Testing
