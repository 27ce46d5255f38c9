// Sound through the mixer: one-shot sounds and looping music really come out, several at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "disk_audio.h"
#include "platform/headless/headless_devices.h"
#include "platform/log.h"
#include "sdl_test_support.h"

namespace Fennick::Platform {
namespace {

using namespace Testing;

using Sound = DiskAudio;

// The backend lives in an inner block, so it is destroyed before the samples are counted; the
// count covers its whole output.
TEST_F(Sound, OneShotSoundsPlayTogetherAndComeOut) {
    {
        SdlBackend backend(Offscreen());
        SdlAudio& audio = backend.SdlAudioDevice();
        // SDL's disk driver writes the mixed sound to a file instead of a device. The test stops
        // here under another driver, as the sample count rests on that output.
        ASSERT_EQ(audio.Driver(), "disk");
        const AudioClipId tone = audio.LoadClip(ContentPath("backend_test/tone.wav"));
        ASSERT_NE(tone, NoAudioClip);
        EXPECT_NEAR(audio.ClipLength(tone), 0.3f, 0.01f);
        const VoiceId a = audio.Play(tone, false, 1.0f);
        const VoiceId b = audio.Play(tone, false, 0.5f);
        EXPECT_NE(a, b);
        EXPECT_TRUE(audio.IsPlaying(a));
        EXPECT_TRUE(audio.IsPlaying(b));
        // The clip lasts about 0.3 s, so 0.5 s leaves some 0.2 s to spare for both voices to end.
        Wait(0.5);
        // Both over by now: a one-shot plays once.
        EXPECT_FALSE(audio.IsPlaying(a));
        EXPECT_FALSE(audio.IsPlaying(b));
    }
    EXPECT_GT(AudibleSamples(), 10000u);
}

TEST_F(Sound, MusicLoopsUntilStopped) {
    {
        SdlBackend backend(Offscreen());
        SdlAudio& audio = backend.SdlAudioDevice();
        const AudioClipId music = audio.LoadClip(ContentPath("backend_test/music.ogg"));
        ASSERT_NE(music, NoAudioClip);
        EXPECT_NEAR(audio.ClipLength(music), 2.0f, 0.002f);
        const VoiceId voice = audio.Play(music, true, 1.0f);
        Wait(0.3);
        EXPECT_TRUE(audio.IsPlaying(voice));
        audio.Stop(voice);
        // Checked with no wait after Stop, so a stopped voice must report it at once.
        EXPECT_FALSE(audio.IsPlaying(voice));
    }
    EXPECT_GT(AudibleSamples(), 10000u);
}

TEST_F(Sound, ManyVoicesAtOnceAreAllPlayed) {
    SdlBackend backend(Offscreen());
    SdlAudio& audio = backend.SdlAudioDevice();
    const AudioClipId music = audio.LoadClip(ContentPath("backend_test/music.ogg"));
    std::vector<VoiceId> voices;
    // Eight voices more than the mixer's initial channels. All are started before the first check,
    // so a voice cut off to make room for a later one would show up below. The clip runs about 2
    // s, long enough for the first voice to be still playing then.
    for (int i = 0; i < SdlAudio::InitialChannels + 8; ++i) voices.push_back(audio.Play(music, false, 0.1f));
    for (VoiceId v : voices) EXPECT_TRUE(audio.IsPlaying(v));
}

// A feeder standing in for a video's sound: a steady level, loud enough to count.
int FeedSteadyLevel(void*, std::uint8_t* stream, int bytes) {
    for (int i = 0; i + 1 < bytes; i += 2) {
        stream[i] = 0x40;  // 8000, little-endian
        stream[i + 1] = 0x1F;
    }
    return bytes;
}

TEST_F(Sound, ALongClipStreamsFromItsFileAndClipsAreDecodedOnlyWhenFirstPlayed) {
    {
        SdlBackend backend(Offscreen());
        SdlAudio& audio = backend.SdlAudioDevice();
        audio.SetStreamedFrom(0.2f);  // the 0.3 s tone counts as long
        const AudioClipId tone = audio.LoadClip(ContentPath("backend_test/tone.wav"));
        const AudioClipId music = audio.LoadClip(ContentPath("backend_test/music.ogg"));
        ASSERT_NE(tone, NoAudioClip);
        EXPECT_NEAR(audio.ClipLength(tone), 0.3f, 0.01f);
        EXPECT_EQ(audio.DecodedClips(), 0);

        // Streamed, looping, silent at first: nothing comes out until its volume is raised.
        const VoiceId loop = audio.Play(tone, true, 0.0f);
        EXPECT_TRUE(audio.IsStreamed(loop));
        Wait(0.5);
        EXPECT_TRUE(audio.IsPlaying(loop));  // past its length: it loops
        EXPECT_EQ(AudibleSamples(), 0u);
        audio.SetVolume(loop, 1.0f);
        Wait(0.3);
        EXPECT_GT(AudibleSamples(), 5000u);

        // The slot is taken: another long clip is decoded and plays beside it.
        const VoiceId beside = audio.Play(music, false, 0.5f);
        EXPECT_FALSE(audio.IsStreamed(beside));
        EXPECT_TRUE(audio.IsPlaying(beside));
        EXPECT_EQ(audio.DecodedClips(), 1);
        audio.Stop(beside);
        audio.Stop(loop);
        EXPECT_FALSE(audio.IsPlaying(loop));

        // Streamed once: over after its length.
        const VoiceId once = audio.Play(tone, false, 1.0f);
        EXPECT_TRUE(audio.IsStreamed(once));
        Wait(0.6);
        EXPECT_FALSE(audio.IsPlaying(once));

        // A video's sound is heard over streamed music.
        const VoiceId quiet = audio.Play(tone, true, 0.0f);
        EXPECT_TRUE(audio.IsStreamed(quiet));
        const std::size_t before = AudibleSamples();
        audio.SetSoundFeeder(&FeedSteadyLevel, nullptr);
        Wait(0.3);
        audio.SetSoundFeeder(nullptr, nullptr);
        EXPECT_GT(AudibleSamples(), before + 10000u);
    }
}

TEST(SoundContent, EveryClipUnderContentLoadsThroughTheMixerWithTheLengthTestsAssume) {
    std::vector<std::filesystem::path> clips;
    for (const auto& e : std::filesystem::recursive_directory_iterator(ContentPath()))
        if (e.is_regular_file() && (e.path().extension() == ".ogg" || e.path().extension() == ".wav"))
            clips.push_back(e.path());
    // Directory iteration has no set order; sorting makes the clips load in the same order on each
    // run.
    std::sort(clips.begin(), clips.end());
    // With an empty list the loop below would pass without checking a clip.
    ASSERT_FALSE(clips.empty());
    SdlBackend backend(Offscreen());
    for (const auto& path : clips) {
        SCOPED_TRACE(std::filesystem::relative(path, ContentPath()).string());
        // A new capture for each clip, so the error printed on a failed load belongs to that clip.
        LogCapture log;
        const AudioClipId clip = backend.Audio().LoadClip(path.string());
        // A clip that fails to load ends the test here, while a wrong length below is reported and
        // the loop goes on.
        ASSERT_NE(clip, NoAudioClip) << (log.Errors().empty() ? "" : log.Errors().front());
        EXPECT_GT(backend.Audio().ClipLength(clip), 0.02f);
        // The headless backend, which times the tests' sounds, reads the same length: nothing is
        // lost at the end of a loop.
        EXPECT_NEAR(HeadlessAudio::ReadClipLength(path.string()), backend.Audio().ClipLength(clip), 0.002f);
    }
}

TEST_F(Sound, AClipThatCannotBeReadIsRefusedWithAMessage) {
    LogCapture log;
    SdlBackend backend(Offscreen());
    const std::string missing = ContentPath("backend_test/no-such-sound.ogg");
    EXPECT_EQ(backend.Audio().LoadClip(missing), NoAudioClip);
    // Exactly one error, and an assert because the next line indexes the first entry.
    ASSERT_EQ(log.Errors().size(), 1u);
    // rfind from position 0 can match only at the start, so this is a prefix check: the message
    // must name the path, and whatever reason follows it is left open.
    EXPECT_EQ(log.Errors()[0].rfind("audio: cannot load clip " + missing, 0), 0u);
    // The id a failed load returns can be passed on to Play, which answers with NoVoice.
    EXPECT_EQ(backend.Audio().Play(NoAudioClip, false, 1.0f), NoVoice);
}

}  // namespace
}  // namespace Fennick::Platform
