// The base scene on the real content: the game manager, its five language tables and fonts,
// the camera, the interface root under the loading screen.
#include <gtest/gtest.h>

#include "framework/game_manager.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "scenes/base_scene.h"
#include "scenes/game_scenes.h"

namespace Fennick::Scenes {
namespace {

// Korean has to stay the last row of the names table: the font check after the loop and the label
// scan at the end both run in whatever language was toggled last.
TEST(BaseScene, StartsTheGameManagerWithEveryLanguageOfTheShippedContent) {
    Platform::HeadlessApp app(RUNEGROVE_CONTENT_DIR);
    // Set up before StartGame so that errors logged during the start are captured.
    Platform::LogCapture log;
    ASSERT_TRUE(StartGame(app.GetEngine()));
    auto* manager = Framework::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->MainCamera(), nullptr);
    EXPECT_EQ(Platform::Camera::Main(app.GetEngine()), manager->MainCamera());
    // The streamed front() is evaluated only when the expectation fails, so it is never called on
    // an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    const std::pair<const char*, const char*> names[] = {{"Chinese", "阶梯草甸"},
                                                         {"English", "Meadow of Steps"},
                                                         {"Japanese", "きざはしの草原"},
                                                         {"Spanish", "Prado de los Peldaños"},
                                                         {"Korean", "계단 초원"}};
    // Each pass switches the running manager, so a name left over from the previous language would
    // fail the comparison.
    for (const auto& [language, worldName] : names) {
        manager->ToggleLanguage(language);
        EXPECT_EQ(manager->GetLocalizationText("world_1_name"), worldName) << language;
        EXPECT_FALSE(manager->Font().family.empty()) << language;
    }
    EXPECT_EQ(manager->Font().family, "Noto Sans CJK KR");

    // No label of the started game reads as a missing translation, the hidden notice included.
    app.StepFrames(3);
    for (const Platform::Text* text : app.GetEngine().Scenes().FindAll<Platform::Text>(true))
        EXPECT_NE(text->Value(), Framework::LocalizationManager::KeyNotFound) << text->Owner().Name();
}

// The first table read, English, becomes the reference and each later one is compared with it in
// both directions. Only keys are compared, not their texts.
TEST(BaseScene, EveryLanguageTableHoldsTheSameKeys) {
    Platform::HeadlessApp app(RUNEGROVE_CONTENT_DIR);
    Framework::LocalizationManager::Table reference;
    std::string error;
    const char* files[] = {"english", "chinese", "japanese", "spanish", "korean"};
    for (const char* file : files) {
        const std::string path =
            Platform::Storage::Join(app.GetStorage().DataPath(), std::string("lang/") + file + ".txt");
        auto text = app.GetStorage().ReadText(path);
        // A missing or unparsable file ends the whole test here, so the languages after it in the
        // list are not checked in that run.
        ASSERT_TRUE(text.has_value()) << path;
        Framework::LocalizationManager::Table table;
        ASSERT_TRUE(Framework::LocalizationManager::ParseTable(*text, table, error)) << file << ": " << error;
        // An empty reference means no table has been kept yet; the first one has nothing to be
        // compared with.
        if (reference.empty()) {
            reference = table;
            continue;
        }
        // Two passes are needed: a key only in English shows up here as lacking, a key only in
        // Korean shows up in the next loop as extra. EXPECT lets one run list every difference.
        for (const auto& [key, value] : reference) EXPECT_TRUE(table.contains(key)) << file << " lacks " << key;
        for (const auto& [key, value] : table) EXPECT_TRUE(reference.contains(key)) << file << " has extra " << key;
    }
}

// A level is called by one word in each language: Korean has two in use, and mixing them reads
// as two different things.
TEST(BaseScene, TheKoreanTableCallsALevelByOneWord) {
    Platform::HeadlessApp app(RUNEGROVE_CONTENT_DIR);
    auto text = app.GetStorage().ReadText(Platform::Storage::Join(app.GetStorage().DataPath(), "lang/korean.txt"));
    ASSERT_TRUE(text.has_value());
    Framework::LocalizationManager::Table table;
    std::string error;
    ASSERT_TRUE(Framework::LocalizationManager::ParseTable(*text, table, error)) << error;
    // Without this count the test would also pass on a table that uses neither word.
    int withTheWord = 0;
    for (const auto& [key, value] : table) {
        EXPECT_EQ(value.find("레벨"), std::string::npos) << key << "=" << value;
        // Counts entries, not occurrences: a text holding the word twice adds one.
        if (value.find("스테이지") != std::string::npos) ++withTheWord;
    }
    EXPECT_GE(withTheWord, 3);
}

}  // namespace
}  // namespace Fennick::Scenes
