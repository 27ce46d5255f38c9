// The test clip (VP9 picture, Opus sound) decodes, plays with its sound as the clock, and reports
// its end exactly once.
#include <gtest/gtest.h>

#include <chrono>

#include "disk_audio.h"
#include "platform/log.h"
#include "platform/sdl/webm_reader.h"
#include "sdl_test_support.h"

namespace Fennick::Platform {
namespace {

using namespace Testing;
using Clock = std::chrono::steady_clock;

// Advances the clip frame by frame in real time until it ends (or a generous limit passes);
// returns how many Advance calls reported the end, over the run and a few frames beyond it, and
// in brokeOff whether the end was a break in the file. After each frame, the picture shown is the
// newest one not later than the clock.
int PlayToTheEnd(SdlVideo& video, VideoId clip, bool* brokeOff = nullptr, double limitSeconds = 6.0) {
    int ends = 0;
    auto last = Clock::now();
    const auto start = last;
    int extra = -1;
    while (std::chrono::duration<double>(Clock::now() - start).count() < limitSeconds && extra != 0) {
        SDL_Delay(16);
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        const VideoFrameStatus status = video.Advance(clip, dt);
        if (status.ended) {
            if (brokeOff != nullptr) *brokeOff = status.failed;
            ++ends;
            extra = 10;
        }
        EXPECT_LE(video.PictureTime(clip), video.Position(clip) + 1e-3);
        EXPECT_LT(video.Position(clip) - video.PictureTime(clip), 2.0 / 30.0);
        if (extra > 0) --extra;
    }
    return ends;
}

// The first part of the test clip, as a broken download would leave it: a shorter clip to play
// to its end.
std::string CutClip(double fraction) {
    const auto cut =
        std::filesystem::temp_directory_path() /
        ("rg-cut-" + std::to_string(::getpid()) + "-" + std::to_string(static_cast<int>(fraction * 100)) + ".webm");
    std::ifstream in(ContentPath("backend_test/clip.webm"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.resize(static_cast<std::size_t>(static_cast<double>(bytes.size()) * fraction));
    std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return cut.string();
}

using Video = DiskAudio;

TEST_F(Video, TheTestClipPlaysWithItsSoundAndEndsOnce) {
    {
        LogCapture log;
        SdlBackend backend(Offscreen());
        SdlVideo& video = backend.SdlVideoDevice();
        const VideoId clip = video.Open(ContentPath("backend_test/clip.webm"));
        ASSERT_NE(clip, NoVideo);
        EXPECT_EQ(video.FrameSize(clip), Int2(270, 480));
        EXPECT_NEAR(video.Length(clip), 2.0f, 0.05f);
        EXPECT_NE(video.FrameTexture(clip), NoTexture);

        video.Play(clip);
        EXPECT_TRUE(video.AnyPlaying());
        bool brokeOff = true;
        EXPECT_EQ(PlayToTheEnd(video, clip, &brokeOff), 1);
        EXPECT_FALSE(brokeOff);
        EXPECT_FALSE(video.AnyPlaying());
        // Played through: at 60 frames a second nearly all of its 60 pictures were shown, and
        // the clock stopped where the sound ended.
        EXPECT_GE(video.PicturesShown(clip), 50);
        EXPECT_NEAR(video.Position(clip), 2.0, 0.1);
        EXPECT_TRUE(log.Entries().empty()) << log.Messages().front();
    }
    // The clip's tone came out: most of its two seconds.
    EXPECT_GT(AudibleSamples(), 48000u * 2u);
}

TEST_F(Video, PauseHoldsTheClockStopGoesBackAndPlayAfterTheEndStartsOverEvenWithoutAnIndex) {
    SdlBackend backend(Offscreen());
    SdlVideo& video = backend.SdlVideoDevice();
    // Cut off, the file has no index to seek with: going back reads it again from the top.
    const std::string shortClip = CutClip(0.4);
    const VideoId clip = video.Open(shortClip);
    ASSERT_NE(clip, NoVideo);
    video.Play(clip);
    for (int i = 0; i < 15; ++i) {
        SDL_Delay(16);
        video.Advance(clip, 0.016f);
    }
    const double played = video.Position(clip);
    EXPECT_GT(played, 0.1);
    video.Pause(clip);
    SDL_Delay(100);
    EXPECT_FALSE(video.Advance(clip, 0.1f).ended);
    EXPECT_EQ(video.Position(clip), played);

    video.Stop(clip);
    EXPECT_EQ(video.Position(clip), 0.0);
    EXPECT_FALSE(video.AnyPlaying());
    video.Play(clip);
    EXPECT_EQ(PlayToTheEnd(video, clip), 1);
    const int shownFirstTime = video.PicturesShown(clip);
    // Play after the end: from the start again.
    video.Play(clip);
    EXPECT_LT(video.Position(clip), 0.1);
    for (int i = 0; i < 15; ++i) {
        SDL_Delay(16);
        EXPECT_FALSE(video.Advance(clip, 0.016f).ended);
    }
    EXPECT_GT(video.Position(clip), 0.1);
    EXPECT_GT(video.PicturesShown(clip), shownFirstTime + 5);
    std::filesystem::remove(shortClip);
}

TEST_F(Video, TheSoundDrivesTheClockAndAClipWithoutTheSoundFollowsTheFrames) {
    SdlBackend backend(Offscreen());
    SdlVideo& video = backend.SdlVideoDevice();
    const VideoId first = video.Open(ContentPath("backend_test/clip.webm"));
    const VideoId second = video.Open(ContentPath("backend_test/clip.webm"));
    ASSERT_NE(first, NoVideo);
    ASSERT_NE(second, NoVideo);
    video.Play(first);
    // No frame time at all: the clock moves only because the sound is being played.
    for (int i = 0; i < 20; ++i) {
        SDL_Delay(16);
        video.Advance(first, 0.0f);
    }
    EXPECT_GT(video.Position(first), 0.15);
    EXPECT_GT(video.PicturesShown(first), 3);

    // The second clip takes the one sound over; the first now follows the frames it is given.
    video.Play(second);
    const double before = video.Position(first);
    SDL_Delay(100);
    video.Advance(first, 0.0f);
    EXPECT_NEAR(video.Position(first), before, 1e-9);
    video.Advance(first, 0.25f);
    EXPECT_NEAR(video.Position(first), before + 0.25, 1e-6);
}

TEST_F(Video, AMissingFileIsRefusedAndACutOffOneStillEndsOnce) {
    LogCapture log;
    SdlBackend backend(Offscreen());
    SdlVideo& video = backend.SdlVideoDevice();
    const std::string missing = ContentPath("backend_test/no-such-clip.webm");
    EXPECT_EQ(video.Open(missing), NoVideo);
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_EQ(log.Errors()[0].rfind("video: cannot open " + missing, 0), 0u);

    // The first third of the clip, as a broken download would leave it.
    const std::string cut = CutClip(1.0 / 3.0);
    log.Clear();
    const VideoId clip = video.Open(cut);
    ASSERT_NE(clip, NoVideo);
    video.Play(clip);
    bool brokeOff = false;
    EXPECT_EQ(PlayToTheEnd(video, clip, &brokeOff), 1);
    EXPECT_TRUE(brokeOff) << "a cut-off file ends as a fault, not as the clip's end";
    EXPECT_LT(video.Position(clip), 1.5);
    // Whatever was said about it went to our log, marked as the video's.
    for (const std::string& m : log.Messages()) EXPECT_EQ(m.rfind("video: ", 0), 0u) << m;
    std::filesystem::remove(cut);
}

// The test clip with the start of its tenth picture overwritten, as a damaged download leaves it.
std::string ClipWithADamagedPicture() {
    std::ifstream in(ContentPath("backend_test/clip.webm"), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WebmMemorySource source(bytes);
    WebmReader reader;
    std::string error;
    EXPECT_TRUE(reader.Open(source, error)) << error;
    WebmFrame frame;
    for (int pictures = 0; reader.Next(frame, error) == WebmReader::Status::Frame;)
        if (frame.track == 1 && ++pictures == 10) break;
    const auto at = std::search(bytes.begin(), bytes.end(), frame.bytes.begin(), frame.bytes.end());
    EXPECT_NE(at, bytes.end());
    std::fill(at, at + 4, std::uint8_t{0xFF});
    const auto path = std::filesystem::temp_directory_path() / ("rg-damaged-" + std::to_string(::getpid()) + ".webm");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

TEST_F(Video, AClipCutInItsHeaderIsRefusedAndADamagedPictureIsSkippedWithAWarning) {
    LogCapture log;
    SdlBackend backend(Offscreen());
    SdlVideo& video = backend.SdlVideoDevice();
    const std::string cut = CutClip(0.002);
    EXPECT_EQ(video.Open(cut), NoVideo);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "video: cannot open " + cut + ": the file ends before its first cluster");
    std::filesystem::remove(cut);

    log.Clear();
    const std::string damaged = ClipWithADamagedPicture();
    const VideoId clip = video.Open(damaged);
    ASSERT_NE(clip, NoVideo);
    video.Play(clip);
    // The pictures after it depend on it: the one before stays until the clip's end, which comes
    // once and in time.
    int ends = 0;
    const auto start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < 3.0) {
        SDL_Delay(16);
        const VideoFrameStatus status = video.Advance(clip, 0.016f);
        ends += status.ended;
        EXPECT_FALSE(status.failed);
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(video.PicturesShown(clip), 9);
    EXPECT_NEAR(video.Position(clip), 2.0, 0.1);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Messages()[0].rfind("video: a picture of " + damaged + " cannot be decoded: ", 0), 0u)
        << log.Messages()[0];
    std::filesystem::remove(damaged);
}

// The sanitizer build keeps the decoders mapped once loaded (the leak checker reports from what is
// mapped at exit): there they stay mapped after the last clip.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnloadsForReal = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UnloadsForReal = false;
#else
constexpr bool UnloadsForReal = true;
#endif
#else
constexpr bool UnloadsForReal = true;
#endif

// Whether the process has a library of that name mapped.
bool Mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/" + library + ".so") != std::string::npos) return true;
    return false;
}

// libopus is the sound mixer's too (Ogg Opus music): the picture decoder is what comes and goes.
bool DecoderLibraryMapped() { return Mapped("libvpx"); }

TEST_F(Video, TheDecodersAreLoadedOnlyWhileAClipIsOpenAndFfmpegNever) {
    SdlBackend backend(Offscreen());
    SdlVideo& video = backend.SdlVideoDevice();
    EXPECT_FALSE(UnloadsForReal && DecoderLibraryMapped());
    const VideoId first = video.Open(ContentPath("backend_test/clip.webm"));
    const VideoId second = video.Open(ContentPath("backend_test/clip.webm"));
    ASSERT_NE(first, NoVideo);
    ASSERT_NE(second, NoVideo);
    EXPECT_TRUE(Mapped("libvpx") && Mapped("libopus"));
    EXPECT_FALSE(Mapped("libavcodec") || Mapped("libavformat"));
    video.Play(first);
    video.Advance(first, 0.1f);
    video.Close(first);
    EXPECT_TRUE(DecoderLibraryMapped());
    video.Close(second);
    EXPECT_FALSE(UnloadsForReal && DecoderLibraryMapped());
    // And again, for the next clip.
    const VideoId again = video.Open(ContentPath("backend_test/clip.webm"));
    ASSERT_NE(again, NoVideo);
    video.Play(again);
    video.Advance(again, 0.1f);
    EXPECT_GT(video.PicturesShown(again), 0);
    video.Close(again);
    EXPECT_FALSE(UnloadsForReal && DecoderLibraryMapped());
}

}  // namespace
}  // namespace Fennick::Platform
