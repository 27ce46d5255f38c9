// Reads the frames of a WebM clip: the EBML header, the segment's info and tracks, then the
// blocks of its clusters in file order (simple blocks and block groups, laced or not). Every
// size is checked against what holds it and against the bytes there are: a damaged or cut-off
// file is refused or ends as broken, never read past. No decoding here.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "core/int2.h"

namespace Fennick::Platform {

// Where the bytes of a clip come from: a file, or memory (tests, fuzzing).
class WebmSource {
public:
    virtual ~WebmSource() = default;
    // Copies up to n bytes from offset at; fewer at the end.
    virtual std::size_t ReadAt(std::uint64_t at, std::uint8_t* to, std::size_t n) = 0;
    virtual std::uint64_t Size() const = 0;
};

class WebmFileSource final : public WebmSource {
public:
    WebmFileSource() = default;
    WebmFileSource(const WebmFileSource&) = delete;
    WebmFileSource& operator=(const WebmFileSource&) = delete;
    ~WebmFileSource() override;
    // False when the file cannot be read; error says why.
    bool Open(const std::string& path, std::string& error);
    std::size_t ReadAt(std::uint64_t at, std::uint8_t* to, std::size_t n) override;
    std::uint64_t Size() const override { return _size; }

private:
    std::FILE* _file = nullptr;
    std::uint64_t _size = 0;
    std::uint64_t _at = 0;  // where the next plain read starts
};

class WebmMemorySource final : public WebmSource {
public:
    explicit WebmMemorySource(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}
    std::size_t ReadAt(std::uint64_t at, std::uint8_t* to, std::size_t n) override;
    std::uint64_t Size() const override { return _bytes.size(); }

private:
    std::span<const std::uint8_t> _bytes;
};

struct WebmTrack {
    enum class Kind { Other, Video, Audio };
    int number = 0;
    Kind kind = Kind::Other;
    std::string codec;  // "V_VP9", "A_OPUS", ...
    std::vector<std::uint8_t> codecPrivate;
    std::int64_t defaultDurationNs = 0;
    std::int64_t codecDelayNs = 0;
    bool encoded = false;   // compressed or encrypted: not readable here
    Int2 size;              // pictures
    double sampleRate = 0;  // sound
    int channels = 0;
};

struct WebmFrame {
    int track = 0;
    std::int64_t timeNs = 0;            // from the segment's start
    std::int64_t discardPaddingNs = 0;  // sound to drop from the end of this frame
    bool key = false;
    std::span<const std::uint8_t> bytes;  // valid until the next call of Next or Rewind
};

class WebmReader {
public:
    // Limits on what one element may claim.
    static constexpr std::uint64_t MaxBlockBytes = 16u << 20;
    static constexpr std::uint64_t MaxHeaderBytes = 1u << 20;
    static constexpr std::size_t MaxTracks = 64;

    enum class Status { Frame, End, Broken };

    // Reads up to the first cluster; false with a reason when the source is not a WebM clip this
    // reader can follow. The source must outlive the reader.
    bool Open(WebmSource& source, std::string& error);
    const std::vector<WebmTrack>& Tracks() const { return _tracks; }
    // The first track of a kind, or none.
    const WebmTrack* FirstTrack(WebmTrack::Kind kind) const;
    // Seconds, 0 when the file does not say.
    double Duration() const { return _durationSeconds; }

    // The next frame in file order. End: the segment ended where it said it would (or, with no
    // size given, at the end of the file). Broken: the file stops inside an element or holds one
    // that cannot be; error says what.
    Status Next(WebmFrame& frame, std::string& error);
    // Back to the first cluster.
    void Rewind();

private:
    struct Header {
        std::uint32_t id = 0;
        std::uint64_t size = 0;
        bool unknownSize = false;
        std::uint64_t start = 0;  // of the element's body
    };
    enum class HeaderStatus { Ok, End, Bad };
    HeaderStatus ReadHeader(std::uint64_t at, std::uint64_t end, Header& header, std::string& error);
    // Calls visit(child) for each child of [start, end) in turn; false (error: damaged, or what
    // visit said) when one does not fit or visit returns false.
    template <typename Visit>
    bool Children(std::uint64_t start, std::uint64_t end, const char* damaged, std::string& error, Visit visit);
    bool ReadBytes(std::uint64_t at, std::uint64_t n, std::vector<std::uint8_t>& into);
    bool ReadUnsigned(const Header& h, std::uint64_t& value, std::string& error);
    bool ReadSigned(const Header& h, std::int64_t& value, std::string& error);
    bool ReadFloat(const Header& h, double& value, std::string& error);
    bool ReadInfo(const Header& info, std::string& error);
    bool ReadTracks(const Header& tracks, std::string& error);
    bool ReadTrackEntry(const Header& entry, std::string& error);
    bool ReadBlock(std::uint64_t at, std::uint64_t size, std::int64_t discardPaddingNs, bool inGroup, bool groupKey,
                   std::string& error);
    bool ReadBlockGroup(const Header& group, std::string& error);
    bool Laces(std::size_t from, std::uint8_t lacing, std::string& error);

    WebmSource* _source = nullptr;
    std::uint64_t _segmentEnd = 0;
    bool _segmentCut = false;  // it claims more than the file holds
    std::uint64_t _firstCluster = 0;
    std::uint64_t _timecodeScale = 1000000;
    double _durationSeconds = 0;
    std::vector<WebmTrack> _tracks;

    // Where reading goes on.
    std::uint64_t _at = 0;
    bool _inCluster = false;
    std::uint64_t _clusterEnd = 0;  // of a cluster with a size
    bool _clusterUnknownSize = false;
    bool _clusterCut = false;
    std::uint64_t _clusterTimecode = 0;
    // The frames of the block read last, and the next of them to hand out.
    std::vector<std::uint8_t> _block;
    std::vector<std::span<const std::uint8_t>> _laces;
    std::size_t _nextLace = 0;
    WebmFrame _blockFrame;
};

}  // namespace Fennick::Platform
