// Language tables: the line format, lookups, refusals.
#include <gtest/gtest.h>

#include "framework/localization_manager.h"
#include "platform/log.h"

namespace Fennick::Framework {
namespace {

// Works LocalizationManager from two ends: ParseTable is called directly on raw text to pin the
// line format, then whole managers are filled through AddLanguage, switched with SetLanguage and
// asked through GetLocalizedText. A table belongs to one language and a lookup reads the current
// language's table alone, so the last SetLanguage call decides what is found. A log capture beside
// each manager separates silent misses from logged refusals.
TEST(LocalizationTable, LinesAreTakenExactlyAsTheyStand) {
    struct Case {
        const char* text;
        const char* key;
        const char* value;  // nullptr: no such entry
    };
    const Case cases[] = {
        {"Play=Jugar", "Play", "Jugar"},
        {"Play = Jugar", "Play ", " Jugar"},                      // spaces kept on both sides
        {"Play=Jugar\r\nNext=Siguiente\r\n", "Play", "Jugar\r"},  // carriage return stays in the value
        {"a=b=c", "a", nullptr},                                  // two '=' : ignored
        {"# Menu\nStart=Go", "# Menu", nullptr},                  // no '=' : a heading
        {"\n\nStart=Go\n", "Start", "Go"},                        // blank lines ignored
        {"=empty key", "", "empty key"},                          // an empty key is a key
        {"Start=", "Start", ""},
        {"start=lower\nStart=Upper", "Start", "Upper"},  // keys are case-sensitive
    };
    for (const auto& c : cases) {
        LocalizationManager::Table table;
        std::string error;
        ASSERT_TRUE(LocalizationManager::ParseTable(c.text, table, error)) << c.text;
        auto it = table.find(c.key);
        // A skipped line is still a successful parse, so the null rows look for a missing entry,
        // not an error: "a=b=c" returns true and leaves nothing under "a".
        if (c.value == nullptr) {
            EXPECT_EQ(it, table.end()) << c.text;
        } else {
            ASSERT_NE(it, table.end()) << c.text;
            EXPECT_EQ(it->second, c.value) << c.text;
        }
    }
}

TEST(LocalizationManager, LooksUpTheCurrentLanguageOnlyAndSaysWhenAKeyIsMissing) {
    Platform::LogCapture log;
    LocalizationManager m;
    EXPECT_EQ(m.GetLocalizedText("Play"), "Key not found");  // no table yet
    ASSERT_TRUE(m.AddLanguage(Language::English, "Play=Play\nQuit=Quit"));
    ASSERT_TRUE(m.AddLanguage(Language::Spanish, "Play=Jugar"));
    m.SetLanguage(Language::Spanish);
    EXPECT_EQ(m.GetLocalizedText("Play"), "Jugar");
    EXPECT_EQ(m.GetLocalizedText("Quit"), "Key not found");  // no fallback to English
    m.SetLanguage(Language::English);
    EXPECT_EQ(m.GetLocalizedText("Quit"), "Quit");
    // Korean never got a table. Selecting it is allowed, and the lookup then misses in the same
    // way as for a missing key, without an error in the log.
    m.SetLanguage(Language::Korean);
    EXPECT_EQ(m.GetLocalizedText("Play"), "Key not found");
    EXPECT_TRUE(log.Errors().empty());
}

TEST(LocalizationManager, RefusesATableWithADuplicateKeyAndASecondTableForALanguage) {
    Platform::LogCapture log;
    LocalizationManager m;
    // One repeated key costs the whole table: HasLanguage stays false, so "Play=A" is not kept
    // either.
    EXPECT_FALSE(m.AddLanguage(Language::Japanese, "Play=A\nPlay=B"));
    EXPECT_FALSE(m.HasLanguage(Language::Japanese));
    ASSERT_TRUE(m.AddLanguage(Language::English, "Play=Play"));
    EXPECT_FALSE(m.AddLanguage(Language::English, "Play=Other"));
    m.SetLanguage(Language::English);
    EXPECT_EQ(m.GetLocalizedText("Play"), "Play");
    EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
}  // namespace Fennick::Framework
