// The sound and motion controls of the menu's settings panel, touched as a player would: what
// they change in the game's settings, in what plays, and in the settings file; and the language
// buttons, which show the current language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/settings_panel.h"
#include "menu_fixture.h"
#include "platform/game_object.h"
#include "platform/media/audio_player.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace Fennick::Scenes::Testing {
namespace {

// Every lookup by path starts afresh from the scene, so the helpers still work after the menu is
// loaded again; panel is found once, in the constructor, and is not renewed by a later load.
struct SettingsMenu : MenuGame {
    SettingsMenu() {
        menu->Init(false, false, 0, -1, false);
        Ms(400);
        Tap("SafeArea/WorldSelector/Settings");
        panel = UI("SafeArea/Settings/Board").GetComponent<Menu::SettingsPanel>();
    }
    // The screen point at share v of a slider's groove.
    Vec2 Along(const std::string& slider, float v) {
        // Corners 0 and 2 are opposite ones, so x runs between their x values and y is the mean of
        // theirs: a track from x 100 to x 300 gives x 150 for v = 0.25.
        const auto corners =
            Platform::RequireRectTransform(UI("SafeArea/Settings/Board/" + slider + "/Track")).ScreenCorners();
        return {corners[0].x + v * (corners[2].x - corners[0].x), (corners[0].y + corners[2].y) * 0.5f};
    }
    float MenuMusicVolume() {
        // Stays -1 when no unstopped voice plays the menu's music, so missing music fails a check
        // instead of passing for muted music at 0. With several such voices the last one listed
        // counts.
        float volume = -1;
        for (const auto& voice : app.Backend().HeadlessAudioDevice().PlayedVoices())
            if (!voice.stopped && voice.path.ends_with("menu.ogg")) volume = voice.volume;
        return volume;
    }
    // A file that cannot be read gives an empty string, which the slider test takes as nothing
    // written yet.
    std::string SettingsFile() { return app.GetStorage().ReadText(Game().SettingsPath()).value_or(""); }
    const Framework::PlayerSettings& Stored() const { return Game().GetPlayerSettings(); }
    // Looks are compared by sprite pointer, so a test needs the very sprite object held in the
    // panel's Refs.
    const Platform::Sprite* SwitchLook(const std::string& name) {
        return UI("SafeArea/Settings/Board/" + name).GetComponent<Platform::Image>()->GetSprite();
    }
    Menu::SettingsPanel* panel = nullptr;
};

TEST(SettingsPanel, TheMusicSliderChangesThePlayingMusicWhileHeldAndIsWrittenWhenLetGo) {
    SettingsMenu g;
    ASSERT_NE(g.panel, nullptr);
    EXPECT_FLOAT_EQ(g.MenuMusicVolume(), 0.7f);  // the menu player's own volume at full music
    // The checks in the callback run before the finger lifts. At a quarter of the groove the music
    // should sound at 0.7 * 0.25 = 0.175, while the file is still empty.
    Fennick::Testing::Drag(g.app, g.Along("MusicVolume", 1.0f), g.Along("MusicVolume", 0.25f), [&g] {
        EXPECT_NEAR(g.Stored().MusicVolume(), 0.25f, 0.01f);
        EXPECT_NEAR(g.MenuMusicVolume(), 0.7f * 0.25f, 0.01f);
        EXPECT_EQ(g.SettingsFile(), "") << "nothing is written while the finger holds the slider";
    });
    EXPECT_NEAR(g.Stored().MusicVolume(), 0.25f, 0.01f);
    Framework::PlayerSettings read;
    std::string error;
    // Reading the file back and comparing whole settings covers the untouched values as well as
    // the music volume.
    ASSERT_TRUE(Framework::PlayerSettings::FromJson(g.SettingsFile(), read, error)) << error;
    EXPECT_EQ(read, g.Stored());
}

TEST(SettingsPanel, TheSoundSliderClicksOnceWhenLetGoAtTheVolumeItWasLeftAt) {
    SettingsMenu g;
    const auto* sounds = g.panel->Refs().soundSource;
    const auto* click = g.panel->Refs().clickSound;
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(sounds->Channel(), Platform::AudioChannel::Sound);
    // Counted from here, so clicks played while the panel was being opened do not matter.
    const int before = sounds->PlayCount(click);
    Fennick::Testing::Drag(g.app, g.Along("SoundVolume", 1.0f), g.Along("SoundVolume", 0.5f),
                           [&] { EXPECT_EQ(sounds->PlayCount(click), before) << "no click while dragging"; });
    EXPECT_EQ(sounds->PlayCount(click), before + 1);
    EXPECT_NEAR(g.Stored().SoundVolume(), 0.5f, 0.01f);
    // Relies on the click being the last voice in the list.
    EXPECT_NEAR(g.app.Backend().HeadlessAudioDevice().PlayedVoices().back().volume, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(g.MenuMusicVolume(), 0.7f) << "the music keeps its own volume";
}

TEST(SettingsPanel, SwitchesTurnMuteAllAndReducedMotionOverAndShowIt) {
    SettingsMenu g;
    // A copy, since the menu is loaded again below. Its two sprites also serve for ReducedMotion,
    // so both switches must share the same looks.
    const Menu::SettingsPanel::Switch mute = g.panel->Refs().muteAll;  // its looks outlive the scene
    EXPECT_EQ(g.SwitchLook("MuteAll"), mute.off);
    EXPECT_EQ(g.SwitchLook("ReducedMotion"), mute.off);

    g.Tap("SafeArea/Settings/Board/MuteAll");
    EXPECT_TRUE(g.Stored().MuteAll());
    EXPECT_EQ(g.SwitchLook("MuteAll"), mute.on);
    // Muted music goes on playing at volume 0; a stopped voice would be skipped and give -1.
    EXPECT_FLOAT_EQ(g.MenuMusicVolume(), 0.0f);
    g.Tap("SafeArea/Settings/Board/ReducedMotion");
    EXPECT_TRUE(g.Stored().ReducedMotion());
    EXPECT_TRUE(Framework::CurrentMotion().Reduced());
    // Compared as exact text, so key order and number format count, and a new setting changes this
    // line. Muting leaves both stored volumes at 1.0, which is why the music returns to 0.7 below.
    EXPECT_EQ(g.SettingsFile(), R"({"musicVolume":1.0,"soundVolume":1.0,"muteAll":true,"reducedMotion":true,)"
                                R"("startingVideoSeen":false,"startingVideoAtLaunch":false})");

    g.Tap("SafeArea/Settings/Board/MuteAll");
    EXPECT_FALSE(g.Stored().MuteAll());
    EXPECT_EQ(g.SwitchLook("MuteAll"), mute.off);
    EXPECT_FLOAT_EQ(g.MenuMusicVolume(), 0.7f);

    // The menu built again shows what is stored.
    g.Game().LoadMenu();
    ASSERT_TRUE(g.Settle());
    g.Bind();
    g.app.StepFrames(2);
    EXPECT_EQ(g.SwitchLook("MuteAll"), mute.off);
    EXPECT_EQ(g.SwitchLook("ReducedMotion"), mute.on);
}

TEST(SettingsPanel, TheCurrentLanguagesButtonAloneIsMarkedAndFollowsAChange) {
    SettingsMenu g;
    const auto& refs = g.panel->Refs();
    // With one sprite for both looks, marked() could not tell the chosen button from the rest.
    ASSERT_NE(refs.chosenLanguage, refs.otherLanguage);
    const char* names[] = {"Chinese", "English", "Japanese", "Spanish", "Korean"};
    // Returns the marked names in the order of names, and fails on a button that has neither look.
    // Comparing with a list of one name therefore also proves that the other four are unmarked.
    const auto marked = [&] {
        std::vector<std::string> out;
        for (const char* name : names)
            if (g.SwitchLook(name) == refs.chosenLanguage)
                out.push_back(name);
            else
                EXPECT_EQ(g.SwitchLook(name), refs.otherLanguage) << name;
        return out;
    };
    EXPECT_EQ(marked(), std::vector<std::string>{"Chinese"});  // the default language
    g.Tap("SafeArea/Settings/Board/Spanish");
    g.app.StepFrames(1);
    EXPECT_EQ(g.Game().Language(), Framework::Language::Spanish);
    EXPECT_EQ(marked(), std::vector<std::string>{"Spanish"});
    g.Tap("SafeArea/Settings/Board/English");
    g.app.StepFrames(1);
    EXPECT_EQ(marked(), std::vector<std::string>{"English"});
}

}  // namespace
}  // namespace Fennick::Scenes::Testing
