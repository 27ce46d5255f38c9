// The shipped story clips and the starting clip, decoded by the game's own decoder as fast as
// it reads them: each plays to its end with every picture and its whole sound track, in the form
// the content asks for (portrait 540 x 1080, 30 pictures a second, under 3 MB).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game_data/catalogue.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/video_decoder.h"
#include "platform/storage.h"
#include "scenes/menu_scene.h"

namespace Fennick::Menu::Testing {
namespace {

struct Clip {
    std::string path;
    double seconds;
    bool sound = true;  // its sound is in the file; else in a sound track the menu plays beside it
};

std::vector<Clip> ShippedClips() {
    Platform::OsFileSystem fs;
    Platform::Storage storage(fs, RUNEGROVE_CONTENT_DIR, std::filesystem::temp_directory_path().string());
    Framework::Catalogue catalogue;
    std::string error;
    EXPECT_TRUE(Framework::LoadCatalogue(storage, nullptr, catalogue, error)) << error;
    std::vector<Clip> clips{{Scenes::StartingVideoClip, 15.0, false}};
    for (const auto& world : catalogue.worldSettings.Settings()) {
        EXPECT_FALSE(world.StoryVideo().empty()) << world.SourceFile();
        if (!world.StoryVideo().empty()) clips.push_back({world.StoryVideo(), 20.0});
    }
    return clips;
}

bool Bright(const std::vector<std::uint8_t>& rgba) {
    std::size_t lit = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) lit += rgba[i] + rgba[i + 1] + rgba[i + 2] > 120;
    return lit > rgba.size() / 4 / 2;
}

TEST(StoryClips, EachShippedClipDecodesToItsEndWithAllItsPicturesAndSound) {
    const std::vector<Clip> clips = ShippedClips();
    EXPECT_EQ(clips.size(), 4u);
    Platform::CodecLibrary codecs;
    for (const Clip& clip : clips) {
        SCOPED_TRACE(clip.path);
        Platform::LogCapture log;
        const std::string file = std::string(RUNEGROVE_CONTENT_DIR) + "/" + clip.path;
        EXPECT_LT(std::filesystem::file_size(file), 3u * 1024u * 1024u);
        Platform::VideoDecoder decoder(codecs);
        const Platform::AudioFormat stereo{48000, 2, false};
        ASSERT_TRUE(decoder.Open(file, stereo));
        EXPECT_EQ(decoder.Size(), Int2(540, 1080));
        EXPECT_NEAR(decoder.FrameDuration(), 1.0 / 30.0, 1e-6);
        EXPECT_NEAR(decoder.Length(), clip.seconds, 0.1);
        EXPECT_EQ(decoder.HasSound(), clip.sound);

        int pictures = 0;
        bool middleLit = false;
        double lastTime = -1;
        std::size_t soundBytes = 0;
        std::vector<std::uint8_t> rgba;
        while (!decoder.AtEnd()) {
            decoder.ReadPacket();
            for (auto& p : decoder.Pictures()) {
                EXPECT_GT(p.time, lastTime);
                lastTime = p.time;
                // The middle of the story is lit (neither a blank nor a fade).
                if (pictures == static_cast<int>(clip.seconds * 15)) {
                    ASSERT_TRUE(decoder.ToRgba(p, rgba));
                    middleLit = Bright(rgba);
                }
                ++pictures;
                decoder.FreePicture(p);
            }
            decoder.Pictures().clear();
            double at = 0;
            soundBytes += decoder.TakeSound(at).size();
        }
        EXPECT_FALSE(decoder.BrokeOff());
        EXPECT_NEAR(pictures, clip.seconds * 30, 2);
        EXPECT_TRUE(middleLit);
        const double soundSeconds = static_cast<double>(soundBytes) / stereo.BytesPerFrame() / stereo.rate;
        if (clip.sound) {
            EXPECT_NEAR(soundSeconds, clip.seconds, 0.1);
        }
        EXPECT_TRUE(log.Entries().empty()) << log.Messages().front();
    }
}

TEST(StoryClips, TheStartingClipsSoundTrackLastsAsLongAsItsPicture) {
    Platform::SdlAudio audio(true);
    const Platform::AudioClipId track =
        audio.LoadClip(std::string(RUNEGROVE_CONTENT_DIR) + "/" + Scenes::StartingVideoSoundTrack);
    ASSERT_NE(track, Platform::NoAudioClip);
    EXPECT_NEAR(audio.ClipLength(track), 15.0f, 0.1f);
}

}  // namespace
}  // namespace Fennick::Menu::Testing
