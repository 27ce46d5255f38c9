// The player's settings: their own file beside the save, applied to what plays at once, a bad
// file kept aside; and the language a first start takes from the system's locale.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/game_manager.h"
#include "game_fixture.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/media/audio_player.h"
#include "platform/render/resources.h"
#include "tests/support/failing_file_system.h"

namespace Fennick::Framework {
namespace {

using Testing::Game;
using Testing::TwoWorlds;

// Copies the bytes as they are, NULs included, which the bad file ending in NULs needs. A missing
// file reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A looping music player and a sound player in the running game; returns their voices' records.
struct Players {
    // Needs a game that has started, since it adds its objects to the Base scene. Music plays
    // first and Sound second, so Volume finds them at 0 and 1.
    explicit Players(Game& g) : game(g) {
        std::ofstream(g.content / "loop.wav") << "RIFF";
        auto& scene = *g.app->GetEngine().Scenes().Find("Base");
        const auto* clip = Platform::Resources::Of(g.app->GetEngine()).LoadAudioClip("loop.wav");
        Platform::AudioPlayer::Settings music{clip, true, 0.5f, false, Platform::AudioChannel::Music};
        Platform::AudioPlayer::Settings sound{clip, true, 1.0f, false, Platform::AudioChannel::Sound};
        scene.CreateRoot("Music").AddComponent<Platform::AudioPlayer>(music).Play();
        scene.CreateRoot("Sound").AddComponent<Platform::AudioPlayer>(sound).Play();
    }
    // Looks the voice up again on each call, so it sees a volume that was changed after Play.
    float Volume(std::size_t i) const { return game.app->Backend().HeadlessAudioDevice().PlayedVoices().at(i).volume; }
    Game& game;
};

TEST(PlayerSettings, AreAppliedAtOnceWrittenBesideTheSaveAndReadBack) {
    Game g(TwoWorlds());
    g.Start();
    ASSERT_TRUE(g.SettleLoading());
    Players players(g);
    EXPECT_FLOAT_EQ(players.Volume(0), 0.5f);
    EXPECT_FLOAT_EQ(players.Volume(1), 1.0f);

    // This is a copy: the voices change when it is handed to SetPlayerSettings, not before. The
    // music voice then goes to 0.5 * 0.4 = 0.2 and the sound voice to 1.0 * 0.25 = 0.25.
    PlayerSettings s = g.Manager().GetPlayerSettings();
    s.SetMusicVolume(0.4f);
    s.SetSoundVolume(0.25f);
    g.Manager().SetPlayerSettings(s);
    EXPECT_FLOAT_EQ(players.Volume(0), 0.2f);  // the player's own volume times the setting
    EXPECT_FLOAT_EQ(players.Volume(1), 0.25f);
    s.SetMuteAll(true);
    s.SetReducedMotion(true);
    g.Manager().SetPlayerSettings(s);
    EXPECT_FLOAT_EQ(players.Volume(0), 0.0f);
    EXPECT_FLOAT_EQ(players.Volume(1), 0.0f);
    // Muting brings both voices to 0, yet the file keeps the volumes 0.4 and 0.25, so they are not
    // lost while it is on.
    EXPECT_EQ(ReadFile(g.saves / "Settings.txt"),
              R"({"musicVolume":0.4,"soundVolume":0.25,"muteAll":true,"reducedMotion":true,"startingVideoSeen":false,)"
              R"("startingVideoAtLaunch":false})");
    EXPECT_FALSE(g.SaveExists()) << "the save keeps its five keys and is not written for settings";

    g.Start();
    g.app->Step();
    EXPECT_EQ(g.Manager().GetPlayerSettings(), s);
}

TEST(PlayerSettings, ABadFileIsKeptAsideAndTheDefaultsAreUsed) {
    // The length 19 is 16 characters of valid JSON plus three NULs; without it the string would
    // end at the first NUL and hold a good file. The text with the volume 7 is well-formed too and
    // is refused for its range.
    const std::vector<std::string> bad = {R"({"musicVolume":)", R"({"muteAll":"yes"})", "[1,2]", R"({"musicVolume":7})",
                                          std::string("{\"muteAll\":true}\0\0\0", 19)};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        // A new game for each text, so the number at the end of the kept file's name is 1 every
        // time.
        Game g(TwoWorlds());
        std::filesystem::create_directories(g.saves);
        std::ofstream(g.saves / "Settings.txt") << text;
        Platform::LogCapture log;
        g.Start();
        g.app->Step();
        EXPECT_EQ(g.Manager().GetPlayerSettings(), PlayerSettings{});
        EXPECT_EQ(ReadFile(g.saves / "Settings.txt.unreadable-1"), text);
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find("kept as"), std::string::npos) << log.Warnings()[0];
    }
    // A bad file that cannot be kept aside is never written over.
    {
        Fennick::Testing::FailingFileSystem files;
        Game g(TwoWorlds());
        g.files = &files;
        std::filesystem::create_directories(g.saves);
        std::ofstream(g.saves / "Settings.txt") << "[1]";
        files.failRename = true;
        Platform::LogCapture log;
        g.Start();
        g.app->Step();
        // Renames work again, so a write would now succeed and replace the bad file. That the text
        // stays [1] shows the manager still knows the file was not kept aside and writes nothing
        // over it.
        files.failRename = false;
        PlayerSettings muted;
        muted.SetMuteAll(true);
        g.Manager().SetPlayerSettings(muted);
        EXPECT_TRUE(g.Manager().GetPlayerSettings().MuteAll()) << "applied for this run";
        EXPECT_EQ(ReadFile(g.saves / "Settings.txt"), "[1]");
    }
    // A volume outside 0 to 1 is refused with its field named; missing keys keep their defaults.
    struct Case {
        std::string text;
        std::string error;
    };
    // The message repeats the number as written, even one too large for a signed 64-bit integer,
    // and 1.0001 shows there is no tolerance at the upper end. The last text is 2 + 1 + 17 = 20
    // characters long, and its NUL is at byte 2 counted from 0.
    const std::vector<Case> cases = {
        {R"({"musicVolume":7})", "musicVolume holds 7, which is not a volume from 0 to 1"},
        {R"({"soundVolume":-1})", "soundVolume holds -1, which is not a volume from 0 to 1"},
        {R"({"soundVolume":1.0001})", "soundVolume holds 1.0001, which is not a volume from 0 to 1"},
        {R"({"musicVolume":2.5})", "musicVolume holds 2.5, which is not a volume from 0 to 1"},
        {R"({"musicVolume":18446744073709551615})",
         "musicVolume holds 18446744073709551615, which is not a volume from 0 to 1"},
        {std::string("{}\0{\"musicVolume\":7}", 20), "a NUL byte at byte 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerSettings read;
        std::string error;
        EXPECT_FALSE(PlayerSettings::FromJson(c.text, read, error));
        EXPECT_EQ(error, c.error);
    }
    // Both ends of the range are accepted, written as whole numbers, and the missing muteAll stays
    // false.
    PlayerSettings read;
    std::string error;
    ASSERT_TRUE(PlayerSettings::FromJson(R"({"musicVolume":0,"soundVolume":1})", read, error)) << error;
    EXPECT_FLOAT_EQ(read.MusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(read.SoundVolume(), 1.0f);
    EXPECT_FALSE(read.MuteAll());
}

TEST(FirstStart, TakesTheSystemsLanguageWhenTheGameHasIt) {
    struct Case {
        std::string locale;
        Language language;
    };
    // The language part decides, whatever the region, and both the underscore and the hyphen are
    // understood. A language the game does not have, as in de_DE, and an empty locale give
    // Chinese.
    const std::vector<Case> cases = {
        {"zh_CN", Language::Chinese}, {"ko_KR", Language::Korean},   {"es_ES", Language::Spanish},
        {"en_GB", Language::English}, {"ja-JP", Language::Japanese}, {"de_DE", Language::Chinese},
        {"", Language::Chinese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // A new game for each locale, because a save left by an earlier one could decide the
        // language instead.
        Game g(TwoWorlds());
        g.locale = c.locale;
        g.Start();
        g.app->Step();
        EXPECT_EQ(g.Manager().Language(), c.language);
    }
    // A save's language wins over the locale.
    Game g(TwoWorlds());
    g.Start();
    g.app->Step();
    g.Manager().ToggleLanguage("Spanish");
    // Differs from the saved language on purpose: if the second start asked the locale, the result
    // would be Korean.
    g.locale = "ko_KR";
    g.Start();
    g.app->Step();
    EXPECT_EQ(g.Manager().Language(), Language::Spanish);
}

}  // namespace
}  // namespace Fennick::Framework
