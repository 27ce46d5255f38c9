// The WebM reader: the test clip's tracks and frames as the file holds them, laced blocks split as
// their sizes say, and damaged or cut-off files refused or ended as broken with a reason.
#include "platform/sdl/webm_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "sdl_test_support.h"

namespace Fennick::Platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector. The tests notice that through their ASSERT
// on opening the clip or on finding its document type.
Bytes TestClip() {
    std::ifstream in(Testing::ContentPath("backend_test/clip.webm"), std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An element: its id as written, an eight-byte size, the body.
Bytes El(std::uint32_t id, const Bytes& body) {
    Bytes out;
    // Leading zero bytes are dropped, so 0x4282 is written as 42 82 and 0xA3 as one byte. The test
    // looks at the whole shifted id, not the single byte, so a zero byte inside an id would still
    // be written.
    for (int shift = 24; shift >= 0; shift -= 8)
        if ((id >> shift) != 0) out.push_back(static_cast<std::uint8_t>(id >> shift));
    // In EBML the position of the first set bit gives the length of a size: 0x01 means eight
    // bytes, this one and seven of value. A body of 300 bytes gives 01, five zero bytes, 01 2C.
    out.push_back(0x01);
    for (int shift = 48; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(body.size() >> shift));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A clip of one sound track and one cluster at time 5 holding what follows its time.
Bytes SoundClipOf(const Bytes& clusterAfterTime) {
    const Bytes header = El(0x1A45DFA3, El(0x4282, Text("webm")));
    // The track's number is 1, which the 0x81 at the start of a block refers to: a one-byte EBML
    // number with its marker bit set.
    const Bytes tracks =
        El(0x1654AE6B, El(0xAE, Cat({El(0xD7, {1}), El(0x83, {2}), El(0x86, Text("A_OPUS")), El(0x9F, {2})})));
    const Bytes cluster = El(0x1F43B675, Cat({El(0xE7, {5}), clusterAfterTime}));
    return Cat({header, El(0x18538067, Cat({tracks, cluster}))});
}

// The same with one simple block of track 1: relative time, flags, lacing and frames.
Bytes SoundClip(const Bytes& blockAfterTrack) { return SoundClipOf(El(0xA3, Cat({{0x81}, blockAfterTrack}))); }

// What one pass over a file gave. frames and times run in parallel; end and endError say something
// only when opened is true, as ReadAll returns before the first frame otherwise.
struct Read {
    bool opened = false;
    std::string openError;
    std::vector<Bytes> frames;
    std::vector<std::int64_t> times;
    WebmReader::Status end = WebmReader::Status::Frame;
    std::string endError;
};

Read ReadAll(const Bytes& file) {
    WebmMemorySource source(file);
    WebmReader reader;
    Read r;
    r.opened = reader.Open(source, r.openError);
    if (!r.opened) return r;
    WebmFrame frame;
    // Any status but Frame ends the loop and stays in end, so frames read before a break are kept
    // beside the reason for it.
    while ((r.end = reader.Next(frame, r.endError)) == WebmReader::Status::Frame) {
        // The same frame object is filled again by the next call, so its bytes are copied out
        // here.
        r.frames.emplace_back(frame.bytes.begin(), frame.bytes.end());
        r.times.push_back(frame.timeNs);
    }
    return r;
}

TEST(WebmReader, TheTestClipGivesItsTracksAndEveryFrameInTimeAndAgainAfterRewind) {
    const Bytes clip = TestClip();
    WebmMemorySource source(clip);
    WebmReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(source, error)) << error;
    const WebmTrack* video = reader.FirstTrack(WebmTrack::Kind::Video);
    const WebmTrack* audio = reader.FirstTrack(WebmTrack::Kind::Audio);
    ASSERT_NE(video, nullptr);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(video->codec, "V_VP9");
    EXPECT_EQ(video->size, Int2(270, 480));
    // One picture at 30 a second, in whole nanoseconds: 1,000,000,000 / 30. Sixty of them make the
    // two seconds expected below.
    EXPECT_EQ(video->defaultDurationNs, 33333333);
    EXPECT_EQ(audio->codec, "A_OPUS");
    EXPECT_EQ(audio->channels, 2);
    EXPECT_EQ(audio->sampleRate, 48000.0);
    EXPECT_EQ(audio->codecPrivate.size(), 19u);
    EXPECT_NEAR(reader.Duration(), 2.0, 0.05);

    int pictures = 0, sounds = 0;
    // Below zero, so that a first picture at time 0 passes the strictly rising check.
    std::int64_t lastPicture = -1;
    WebmFrame frame;
    WebmReader::Status status;
    while ((status = reader.Next(frame, error)) == WebmReader::Status::Frame) {
        EXPECT_FALSE(frame.bytes.empty());
        if (frame.track == video->number) {
            EXPECT_GT(frame.timeNs, lastPicture);
            lastPicture = frame.timeNs;
            // This binds the first picture, which must be a key frame. For later ones both sides
            // are frame.key, so either value passes.
            EXPECT_EQ(frame.key, pictures == 0 || frame.key);
            ++pictures;
        } else {
            EXPECT_EQ(frame.track, audio->number);
            ++sounds;
        }
    }
    EXPECT_EQ(status, WebmReader::Status::End) << error;
    EXPECT_EQ(pictures, 60);
    EXPECT_GE(sounds, 100);

    // The reader has already reported its end here, so rewinding has to undo that state as well as
    // the position.
    reader.Rewind();
    ASSERT_EQ(reader.Next(frame, error), WebmReader::Status::Frame);
    EXPECT_TRUE(frame.key);
}

TEST(WebmReader, LacedFramesAreSplitAsTheirSizesSay) {
    // 300 does not fit in one size byte, so both Xiph and EBML lacing need two for it. The last
    // frame's size is not written: it is what remains of the block.
    const Bytes three(3, 'a'), big(300, 'b'), two(2, 'c');
    const Bytes frames = Cat({three, big, two});
    struct Case {
        const char* name;
        Bytes block;
        std::vector<std::size_t> sizes;
    };
    // Each block starts with a two-byte relative time and the flags, whose 0x06 bits choose the
    // lacing. A laced one then holds the frame count less one, so 2 means three frames. In the
    // EBML case 297 + 8191 = 8488 = 0x2128, written with its length marker as 61 28. Fixed lacing
    // writes no sizes: 12 bytes over three frames give 4 each.
    const std::vector<Case> cases = {
        {"none", Cat({{0, 0, 0x80}, three}), {3}},
        // Xiph: 3, then 300 as 255 + 45.
        {"xiph", Cat({{0, 0, 0x82, 2, 3, 255, 45}, frames}), {3, 300, 2}},
        // EBML: 3, then +297 as a two-byte signed difference (bias 8191).
        {"ebml", Cat({{0, 0, 0x86, 2, 0x83, 0x40 | ((297 + 8191) >> 8), (297 + 8191) & 0xFF}, frames}), {3, 300, 2}},
        {"fixed", Cat({{0, 0, 0x84, 2}, Bytes(12, 'd')}), {4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = ReadAll(SoundClip(c.block));
        ASSERT_TRUE(r.opened) << r.openError;
        EXPECT_EQ(r.end, WebmReader::Status::End) << r.endError;
        ASSERT_EQ(r.frames.size(), c.sizes.size());
        for (std::size_t i = 0; i < c.sizes.size(); ++i) EXPECT_EQ(r.frames[i].size(), c.sizes[i]);
        // The cluster's time 5 plus the block's 0, in the default unit of one millisecond, since
        // the built clip sets no other.
        EXPECT_EQ(r.times.front(), 5 * 1000000);
    }
}

TEST(WebmReader, ADamagedOrCutOffFileIsRefusedOrEndsBrokenWithAReason) {
    const Bytes clip = TestClip();
    const auto cut = [&](std::size_t n) { return Bytes(clip.begin(), clip.begin() + static_cast<std::ptrdiff_t>(n)); };
    Bytes otherType = clip;
    // Changing one letter in place keeps each element's size right, so the document type is the
    // only reason to refuse the file.
    const std::size_t webm = std::string(otherType.begin(), otherType.end()).find("webm");
    ASSERT_NE(webm, std::string::npos);
    otherType[webm] = 'x';
    struct Case {
        const char* name;
        Bytes file;
        bool opens;
        std::string reason;  // part of the error
    };
    // Files with opens false must fail in Open, the others only while frames are read. The laced
    // block claims a first frame of 200 bytes with three left. The oversized block is written byte
    // by byte because El would give it its true size.
    const std::vector<Case> cases = {
        {"empty", {}, false, "no EBML header"},
        {"not a clip", Text("RIFF....WAVEfmt "), false, "no EBML header"},
        {"cut in its header", cut(20), false, "no EBML header"},
        {"another document type", otherType, false, "document type \"xebm\""},
        {"cut before its tracks", cut(150), false, "first cluster"},
        {"cut in its frames", cut(clip.size() / 3), true, "the file ends inside"},
        {"a laced block that claims more than it holds", SoundClip({0, 0, 0x82, 1, 200, 1, 2, 3}), true, "lacing"},
        // A simple block that says 100 bytes and holds 4.
        {"a block bigger than its cluster", SoundClipOf({0xA3, 0x80 | 100, 0x81, 0, 0, 0x80}), true,
         "past its cluster"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = ReadAll(c.file);
        EXPECT_EQ(r.opened, c.opens) << r.openError;
        if (!c.opens) {
            EXPECT_NE(r.openError.find(c.reason), std::string::npos) << r.openError;
        } else if (!c.reason.empty()) {
            EXPECT_EQ(r.end, WebmReader::Status::Broken);
            EXPECT_NE(r.endError.find(c.reason), std::string::npos) << r.endError;
        }
    }
    // Cut in its frames, the clip still gives the frames before the cut.
    EXPECT_GT(ReadAll(cut(clip.size() / 3)).frames.size(), 20u);
}

}  // namespace
}  // namespace Fennick::Platform
