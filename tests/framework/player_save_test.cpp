// The save file's text: exact on writing, tolerant and safe on reading.
#include <gtest/gtest.h>

#include "framework/player_save.h"
#include "platform/log.h"

namespace Fennick::Framework {
namespace {

// The text is compared whole, so key order and spacing are part of the format. Lists are written
// in the order they were set, which is why {12, 3} comes out unsorted, and a language is written
// as its number, 4 for Korean.
TEST(PlayerSave, WritesExactlyItsFiveKeysInOrderWithoutWhiteSpace) {
    PlayerSave save;
    EXPECT_EQ(
        save.ToJson(),
        R"({"_completedLevels":[],"_unlockedLevels":[],"_completedWorlds":[],"_unlockedWorlds":[],"_language":0})");
    save.SetCompletedLevels({12, 3});
    save.SetUnlockedLevels({3, 12, 40});
    save.SetCompletedWorlds({0});
    save.SetUnlockedWorlds({0, 1});
    save.SetLanguage(Language::Korean);
    EXPECT_EQ(
        save.ToJson(),
        R"({"_completedLevels":[12,3],"_unlockedLevels":[3,12,40],"_completedWorlds":[0],"_unlockedWorlds":[0,1],"_language":4})");
    // The second argument supplies values for missing keys. It is empty here, so what comes back
    // can only stem from the text.
    PlayerSave back;
    std::string error;
    ASSERT_TRUE(PlayerSave::FromJson(save.ToJson(), PlayerSave{}, back, error));
    EXPECT_EQ(back, save);
}

// The daily puzzle's streak: days in a row, starting again after a gap, one win a day; written
// after the five keys only once there is one, and never a reason to refuse the progress.
TEST(PlayerSave, TheDailyStreakCountsDaysInARowAndFollowsTheFiveKeys) {
    PlayerSave save;
    save.SetCompletedLevels({7});
    // WinDaily returns whether the day counted. Traced through the test: 20000 gives a streak of
    // 1, the same day again returns false, 20001 gives 2, 20005 follows a gap and gives 1, and
    // 20006 gives the 2 seen in the text.
    EXPECT_TRUE(save.WinDaily(20000));
    EXPECT_FALSE(save.WinDaily(20000)) << "the same day twice";
    EXPECT_TRUE(save.WinDaily(20001));
    EXPECT_EQ(save.DailyStreak(), 2);
    EXPECT_TRUE(save.WinDaily(20005));
    EXPECT_EQ(save.DailyStreak(), 1) << "a missed day starts it again";
    EXPECT_TRUE(save.WinDaily(20006));
    EXPECT_EQ(save.ToJson(),
              R"({"_completedLevels":[7],"_unlockedLevels":[],"_completedWorlds":[],"_unlockedWorlds":[],)"
              R"("_language":0,"_dailyStreak":2,"_dailyLastWon":20006})");
    EXPECT_EQ(save.CompletedLevels(), (std::vector<int>{7})) << "the streak unlocks and completes nothing";

    PlayerSave back;
    std::string error;
    ASSERT_TRUE(PlayerSave::FromJson(save.ToJson(), PlayerSave{}, back, error)) << error;
    EXPECT_EQ(back, save);
    // A streak value of the wrong type or below zero reads as 0 and the save is still accepted,
    // whereas a string in place of a level list gets the whole text refused.
    PlayerSave odd;
    ASSERT_TRUE(PlayerSave::FromJson(R"({"_completedLevels":[7],"_dailyStreak":"many","_dailyLastWon":-3})",
                                     PlayerSave{}, odd, error))
        << error;
    EXPECT_EQ(odd.CompletedLevels(), (std::vector<int>{7}));
    EXPECT_EQ(odd.DailyStreak(), 0);
    EXPECT_EQ(odd.DailyLastWon(), 0);
}

TEST(PlayerSave, ReadingFillsMissingKeysFromTheNewSaveAndRefusesWhatIsNotASave) {
    PlayerSave fresh;
    fresh.SetUnlockedLevels({7});
    fresh.SetUnlockedWorlds({0});
    fresh.SetLanguage(Language::Chinese);

    struct Case {
        const char* text;
        bool accepted;
    };
    // The first two are accepted although keys are missing, one key is unknown and white space
    // surrounds the values. The others are refused: empty text, a list cut short, an array at the
    // top, and values of the wrong type, where 1.5 is not rounded to an ID.
    const Case cases[] = {
        {R"({"_completedLevels":[7],"_language":1})", true},
        {" { \"_language\" : 3 , \"extra\" : true } ", true},
        {"", false},
        {"{\"_completedLevels\":[1,", false},
        {"[1,2,3]", false},
        {R"({"_completedLevels":"7"})", false},
        {R"({"_completedLevels":[1.5]})", false},
        {R"({"_language":"English"})", false},
    };
    for (const auto& c : cases) {
        PlayerSave out;
        std::string error;
        EXPECT_EQ(PlayerSave::FromJson(c.text, fresh, out, error), c.accepted) << c.text;
        if (!c.accepted) {
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }

    // The loop checks acceptance alone, so the first case is read again for its values. English
    // comes from the text and wins over the Chinese set in fresh.
    PlayerSave out;
    std::string error;
    ASSERT_TRUE(PlayerSave::FromJson(R"({"_completedLevels":[7],"_language":1})", fresh, out, error));
    EXPECT_EQ(out.CompletedLevels(), (std::vector<int>{7}));
    EXPECT_EQ(out.UnlockedLevels(), (std::vector<int>{7}));  // missing: the new save's value
    EXPECT_EQ(out.UnlockedWorlds(), (std::vector<int>{0}));
    EXPECT_EQ(out.GetLanguage(), Language::English);
}

TEST(PlayerSave, IdsAreReadWholeAndEachListKeepsAValueOnce) {
    struct Case {
        std::string text;
        bool accepted;
        std::vector<int> completedLevels;
        std::vector<int> unlockedWorlds;
    };
    // Cut to 32 bits, -4294967295 would also read as 1, and 18446744073709551615 as -1. 2147483648
    // is one past the largest int. Worlds are indices, so -1 is refused there, while a level ID
    // may go down to -2147483648. In the last case 5,5,5,1,5,1 keeps the first 5 and the first 1.
    const Case cases[] = {
        // Never narrowed to 32 bits: 4294967297 would otherwise read as 1.
        {R"({"_completedLevels":[4294967297]})", false, {}, {}},
        {R"({"_completedLevels":[-4294967295]})", false, {}, {}},
        {R"({"_completedLevels":[18446744073709551615]})", false, {}, {}},
        {R"({"_unlockedWorlds":[2147483648]})", false, {}, {}},
        {R"({"_unlockedWorlds":[-1]})", false, {}, {}},
        {R"({"_completedLevels":[2147483647,-2147483648],"_unlockedWorlds":[0,2147483647]})",
         true,
         {2147483647, -2147483648},
         {0, 2147483647}},
        // Sets: the first place of each value stays.
        {R"({"_completedLevels":[5,5,5,1,5,1],"_unlockedWorlds":[1,0,1]})", true, {5, 1}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerSave out;
        std::string error;
        ASSERT_EQ(PlayerSave::FromJson(c.text, PlayerSave{}, out, error), c.accepted) << error;
        // For a refused text only the message matters; the empty lists in its table entry are not
        // compared.
        if (!c.accepted) {
            EXPECT_NE(error.find("which is not a"), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(out.CompletedLevels(), c.completedLevels);
        EXPECT_EQ(out.UnlockedWorlds(), c.unlockedWorlds);
    }
}

TEST(PlayerSave, ALanguageOutsideTheFiveFallsBackWithAWarningNamingTheFieldAndTheValueAsWritten) {
    PlayerSave fresh;
    fresh.SetLanguage(Language::Chinese);
    // Kept as text so that they can be put into the JSON and matched digit for digit in the
    // warning. 5 and -1 lie just outside 0 to 4. 18446744073709551615 is above the signed 64-bit
    // range and -9223372036854775808 is below the unsigned one, so neither type could hold both.
    for (const std::string value : {"9", "5", "-1", "2147483648", "18446744073709551615", "-9223372036854775808"}) {
        SCOPED_TRACE(value);
        // A new capture for each value, so the list below must hold exactly one warning.
        Platform::LogCapture log;
        PlayerSave out;
        std::string error;
        ASSERT_TRUE(PlayerSave::FromJson(R"({"_completedLevels":[1],"_language":)" + value + "}", fresh, out, error));
        EXPECT_EQ(out.GetLanguage(), Language::Chinese);
        EXPECT_EQ(out.CompletedLevels(), std::vector<int>{1}) << "the progress is kept";
        EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"save: _language holds " + value +
                                                            ", which is not one of the five languages (0 to 4); "
                                                            "using Chinese"}));
    }
}

}  // namespace
}  // namespace Fennick::Framework
