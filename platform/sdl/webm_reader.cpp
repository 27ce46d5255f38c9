/*
 * Reads the WebM container: nested elements, each with an id, a size and a body, fetched from a
 * source by absolute position. Open checks the header, finds the segment, and reads its info and
 * tracks up to the first cluster. Next then walks the clusters with _at as its place, loads one
 * block at a time into _block and hands out its frames from _laces. Sizes come from the file, so
 * each is compared with the space left in its parent before it is used. Rewind returns to the
 * first cluster without reading the headers again.
 */
#include "platform/sdl/webm_reader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace Fennick::Platform {

namespace {
// Element ids, with their length marker bits as they are written.
constexpr std::uint32_t EbmlId = 0x1A45DFA3;
constexpr std::uint32_t DocTypeId = 0x4282;
constexpr std::uint32_t SegmentId = 0x18538067;
constexpr std::uint32_t SeekHeadId = 0x114D9B74;
constexpr std::uint32_t InfoId = 0x1549A966;
constexpr std::uint32_t TimecodeScaleId = 0x2AD7B1;
constexpr std::uint32_t DurationId = 0x4489;
constexpr std::uint32_t TracksId = 0x1654AE6B;
constexpr std::uint32_t TrackEntryId = 0xAE;
constexpr std::uint32_t TrackNumberId = 0xD7;
constexpr std::uint32_t TrackTypeId = 0x83;
constexpr std::uint32_t CodecIdId = 0x86;
constexpr std::uint32_t CodecPrivateId = 0x63A2;
constexpr std::uint32_t DefaultDurationId = 0x23E383;
constexpr std::uint32_t CodecDelayId = 0x56AA;
constexpr std::uint32_t ContentEncodingsId = 0x6D80;
constexpr std::uint32_t VideoId = 0xE0;
constexpr std::uint32_t PixelWidthId = 0xB0;
constexpr std::uint32_t PixelHeightId = 0xBA;
constexpr std::uint32_t AudioId = 0xE1;
constexpr std::uint32_t SamplingFrequencyId = 0xB5;
constexpr std::uint32_t ChannelsId = 0x9F;
constexpr std::uint32_t ClusterId = 0x1F43B675;
constexpr std::uint32_t TimecodeId = 0xE7;
constexpr std::uint32_t SimpleBlockId = 0xA3;
constexpr std::uint32_t BlockGroupId = 0xA0;
constexpr std::uint32_t BlockId = 0xA1;
constexpr std::uint32_t ReferenceBlockId = 0xFB;
constexpr std::uint32_t DiscardPaddingId = 0x75A2;
constexpr std::uint32_t CuesId = 0x1C53BB6B;
constexpr std::uint32_t TagsId = 0x1254C367;
constexpr std::uint32_t ChaptersId = 0x1043A770;
constexpr std::uint32_t AttachmentsId = 0x1941A469;

// Upper bounds for what a header may ask to have stored or allocated; they are checked before the
// bytes are read.
constexpr std::uint64_t MaxStringBytes = 256;
constexpr std::uint64_t MaxCodecPrivateBytes = 64u * 1024u;
constexpr std::uint64_t MaxPixels = 16384;
// At this limit one unit of time is a whole second.
constexpr std::uint64_t MaxTimecodeScale = 1000000000;

// An element that only ever sits right in the segment: one of them ends a cluster of unknown size.
bool SegmentLevel(std::uint32_t id) {
    switch (id) {
        case ClusterId:
        case CuesId:
        case TagsId:
        case InfoId:
        case TracksId:
        case SeekHeadId:
        case ChaptersId:
        case AttachmentsId:
            return true;
        default:
            return false;
    }
}

// Length of a variable-size integer from its first byte; 0 when it has no marker bit.
int VintLength(std::uint8_t first) { return first == 0 ? 0 : std::countl_zero(first) + 1; }

// A variable-size unsigned integer in bytes[at..); false when it runs past the end.
bool ParseVint(std::span<const std::uint8_t> bytes, std::size_t& at, std::uint64_t& value, int& length) {
    if (at >= bytes.size()) return false;
    length = VintLength(bytes[at]);
    // Compared as bytes left rather than as at + length, and at moves only on success, so at stays
    // within the span.
    if (length == 0 || static_cast<std::size_t>(length) > bytes.size() - at) return false;
    // Masks off the marker bit, then appends the other bytes, highest first: 0x40 0x7F has length
    // 2 and gives (0 << 8) | 0x7F = 127.
    value = bytes[at] & (0xFFu >> length);
    for (int i = 1; i < length; ++i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    at += static_cast<std::size_t>(length);
    return true;
}
}  // namespace

WebmFileSource::~WebmFileSource() {
    if (_file != nullptr) std::fclose(_file);
}

bool WebmFileSource::Open(const std::string& path, std::string& error) {
    // Opening again replaces the earlier file. If fopen then fails, _file is null and the
    // destructor has nothing to close.
    if (_file != nullptr) std::fclose(_file);
    _file = std::fopen(path.c_str(), "rb");
    if (_file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    if (fseeko(_file, 0, SEEK_END) != 0) {
        error = std::strerror(errno);
        return false;
    }
    const off_t size = ftello(_file);
    if (size < 0 || fseeko(_file, 0, SEEK_SET) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // _size is taken once here, and _at follows the position of the stream so that ReadAt can tell
    // whether it has to seek.
    _size = static_cast<std::uint64_t>(size);
    _at = 0;
    return true;
}

std::size_t WebmFileSource::ReadAt(std::uint64_t at, std::uint8_t* to, std::size_t n) {
    if (_file == nullptr || at >= _size) return 0;
    // Reads that follow on from each other skip the seek, which would commonly throw away what
    // stdio has buffered.
    if (at != _at) {
        if (at > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) ||
            fseeko(_file, static_cast<off_t>(at), SEEK_SET) != 0)
            return 0;
        _at = at;
    }
    const std::size_t got = std::fread(to, 1, n, _file);
    // Moves by what was really read, so a short read leaves _at in step with the stream.
    _at += got;
    return got;
}

std::size_t WebmMemorySource::ReadAt(std::uint64_t at, std::uint8_t* to, std::size_t n) {
    if (at >= _bytes.size()) return 0;
    // The start is known to lie inside the bytes, so the subtraction cannot wrap. A request past
    // the end is shortened, and callers see that in the count.
    const std::size_t count = std::min<std::uint64_t>(n, _bytes.size() - at);
    std::memcpy(to, _bytes.data() + at, count);
    return count;
}

// Reads an element's id and size at a position, without its body. End means that nothing is left
// before the given end; Bad means that a header begins there but cannot be read. On Ok, start is
// the position of the body.
WebmReader::HeaderStatus WebmReader::ReadHeader(std::uint64_t at, std::uint64_t end, Header& header,
                                                std::string& error) {
    if (at >= end) return HeaderStatus::End;
    // An id is at most 4 bytes, a size at most 8.
    std::uint8_t buf[12] = {};
    // The read is cut at the end of the parent, so a header cannot borrow bytes from whatever
    // follows it, and header.start is at most end.
    const std::size_t got = _source->ReadAt(at, buf, static_cast<std::size_t>(std::min<std::uint64_t>(12, end - at)));
    const std::span<const std::uint8_t> bytes(buf, got);
    std::size_t pos = 0;
    std::uint64_t id = 0;
    int idLength = 0;
    if (!ParseVint(bytes, pos, id, idLength) || idLength > 4) {
        error = got == 0 || (got < 4 && VintLength(buf[0]) > static_cast<int>(got))
                    ? "the file ends inside an element's header"
                    : "an element's id is not valid";
        return HeaderStatus::Bad;
    }
    std::uint64_t size = 0;
    int sizeLength = 0;
    if (!ParseVint(bytes, pos, size, sizeLength)) {
        error = pos < bytes.size() && bytes[pos] == 0 ? "an element's size is not valid"
                                                      : "the file ends inside an element's header";
        return HeaderStatus::Bad;
    }
    // Ids are compared with their marker bits on, so the id is built again from the raw bytes:
    // 0x42 0x82 must become 0x4282, where ParseVint gives 0x282.
    header.id = static_cast<std::uint32_t>(bytes[0]);
    for (int i = 1; i < idLength; ++i) header.id = (header.id << 8) | bytes[static_cast<std::size_t>(i)];
    // A size with all its value bits set means unknown. In one byte that is 0xFF, value 127 = 2^7
    // - 1; the same 127 written in two bytes is an ordinary size, as there the mark is 16383.
    header.unknownSize = size == (std::uint64_t{1} << (7 * sizeLength)) - 1;
    header.size = header.unknownSize ? 0 : size;
    header.start = at + pos;
    return HeaderStatus::Ok;
}

// Calls visit for each element between start and end, in file order. A visitor returns false to
// stop and sets the error itself; for a bad header or size, the text in damaged replaces the
// detail from ReadHeader. An empty range succeeds without a visit.
template <typename Visit>
bool WebmReader::Children(std::uint64_t start, std::uint64_t end, const char* damaged, std::string& error,
                          Visit visit) {
    for (std::uint64_t at = start;;) {
        Header h;
        const HeaderStatus s = ReadHeader(at, end, h, error);
        if (s == HeaderStatus::End) return true;
        // Subtracting h.start from end cannot wrap, since headers are read only up to end. With
        // the size inside that bound, the next position stays within the parent.
        if (s == HeaderStatus::Bad || h.unknownSize || h.size > end - h.start) {
            error = damaged;
            return false;
        }
        if (!visit(h)) return false;
        at = h.start + h.size;
    }
}

// Fills the whole vector or fails. The buffer is sized before the read, so callers must bound n
// first, as they do with their limits.
bool WebmReader::ReadBytes(std::uint64_t at, std::uint64_t n, std::vector<std::uint8_t>& into) {
    into.resize(static_cast<std::size_t>(n));
    return n == 0 || _source->ReadAt(at, into.data(), into.size()) == into.size();
}

bool WebmReader::ReadUnsigned(const Header& h, std::uint64_t& value, std::string& error) {
    std::uint8_t buf[8] = {};
    // The size is tested before the read because buf holds only eight bytes. An element without a
    // body reads as 0.
    if (h.size > 8 || _source->ReadAt(h.start, buf, static_cast<std::size_t>(h.size)) != h.size) {
        error = "a number is longer than eight bytes or cut off";
        return false;
    }
    value = 0;
    // Numbers are stored highest byte first: 0x01 0x2C gives (1 << 8) | 0x2C = 300.
    for (std::uint64_t i = 0; i < h.size; ++i) value = (value << 8) | buf[i];
    return true;
}

bool WebmReader::ReadSigned(const Header& h, std::int64_t& value, std::string& error) {
    std::uint64_t raw = 0;
    if (!ReadUnsigned(h, raw, error)) return false;
    // Carries the sign into the upper bits: one byte 0xFE has its top bit set and becomes -2.
    // Sizes 0 and 8 are left out, because they need no extension and the shifts would be out of
    // range.
    if (h.size > 0 && h.size < 8 && (raw >> (8 * h.size - 1)) != 0) raw |= ~std::uint64_t{0} << (8 * h.size);
    value = static_cast<std::int64_t>(raw);
    return true;
}

// The size picks the type whose bits are reinterpreted, and an empty element counts as 0. Other
// sizes are refused before they are read.
bool WebmReader::ReadFloat(const Header& h, double& value, std::string& error) {
    std::uint64_t raw = 0;
    if ((h.size != 0 && h.size != 4 && h.size != 8) || !ReadUnsigned(h, raw, error)) {
        error = "a number is not a float of four or eight bytes";
        return false;
    }
    if (h.size == 4)
        value = static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(raw)));
    else if (h.size == 8)
        value = std::bit_cast<double>(raw);
    else
        value = 0;
    return true;
}

bool WebmReader::Open(WebmSource& source, std::string& error) {
    _source = &source;
    _tracks.clear();
    // Used when the info gives no scale: 1000000 ns, so one unit of time is a millisecond. It is
    // set anew here so that an earlier file's scale does not carry over.
    _timecodeScale = 1000000;
    _durationSeconds = 0;
    const std::uint64_t fileEnd = source.Size();

    Header h;
    // The size is compared with the bytes left in the file too, so Children is not started on a
    // header that was cut off.
    if (ReadHeader(0, fileEnd, h, error) != HeaderStatus::Ok || h.id != EbmlId || h.unknownSize ||
        h.size > MaxHeaderBytes || h.size > fileEnd - h.start) {
        error = "not a WebM file (no EBML header)";
        return false;
    }
    std::string docType;
    const bool headerRead =
        Children(h.start, h.start + h.size, "its EBML header is damaged", error, [&](const Header& child) {
            if (child.id != DocTypeId || child.size > MaxStringBytes) return true;
            std::vector<std::uint8_t> text;
            if (!ReadBytes(child.start, child.size, text)) {
                error = "its EBML header is cut off";
                return false;
            }
            // Text may be padded with zero bytes, so it ends at the first of them.
            docType.assign(text.begin(), std::find(text.begin(), text.end(), 0));
            return true;
        });
    if (!headerRead) return false;
    if (docType != "webm" && docType != "matroska") {
        error = "not a WebM file (document type \"" + docType + "\")";
        return false;
    }

    // The segment, after whatever else the top level holds.
    std::uint64_t at = h.start + h.size;
    for (;;) {
        const HeaderStatus s = ReadHeader(at, fileEnd, h, error);
        if (s != HeaderStatus::Ok) {
            if (s == HeaderStatus::End) error = "no segment";
            return false;
        }
        if (h.id == SegmentId) break;
        if (h.unknownSize || h.size > fileEnd - h.start) {
            error = "no segment";
            return false;
        }
        at = h.start + h.size;
    }
    // A segment that claims more than the file holds is still opened and read to the end of the
    // file. _segmentCut remembers this, so that Next reports Broken instead of a clean end after
    // the last whole element.
    _segmentEnd = h.unknownSize || h.size > fileEnd - h.start ? fileEnd : h.start + h.size;
    _segmentCut = !h.unknownSize && h.size > fileEnd - h.start;

    bool haveTracks = false;
    for (at = h.start;;) {
        Header child;
        const HeaderStatus s = ReadHeader(at, _segmentEnd, child, error);
        if (s == HeaderStatus::Bad) return false;
        // Headers are read up to the first cluster only, and tracks that come after it are not
        // seen. With no cluster at all, _firstCluster is the end of the segment and Next finds
        // nothing to hand out.
        if (s == HeaderStatus::End || child.id == ClusterId) {
            _firstCluster = at;
            break;
        }
        // The next element is found by skipping this one's size, so an unknown size cannot be
        // passed over here.
        if (child.unknownSize || child.size > _segmentEnd - child.start) {
            error = child.unknownSize ? "an element of unknown size before the first cluster"
                                      : "the file ends before its first cluster";
            return false;
        }
        if (child.id == InfoId && !ReadInfo(child, error)) return false;
        if (child.id == TracksId) {
            if (!ReadTracks(child, error)) return false;
            haveTracks = true;
        }
        at = child.start + child.size;
    }
    if (!haveTracks) {
        error = "no tracks before the first cluster";
        return false;
    }
    // Puts the position at _firstCluster and drops blocks left from an earlier source.
    Rewind();
    return true;
}

bool WebmReader::ReadInfo(const Header& info, std::string& error) {
    if (info.size > MaxHeaderBytes) {
        error = "its segment info is too large";
        return false;
    }
    double duration = 0;
    const bool read =
        Children(info.start, info.start + info.size, "its segment info is damaged", error, [&](const Header& h) {
            if (h.id == DurationId) return ReadFloat(h, duration, error);
            if (h.id != TimecodeScaleId) return true;
            // Read straight into the member, then checked: zero would put every frame at time 0.
            if (!ReadUnsigned(h, _timecodeScale, error)) return false;
            if (_timecodeScale != 0 && _timecodeScale <= MaxTimecodeScale) return true;
            error = "its time scale is out of range";
            return false;
        });
    if (!read) return false;
    // Worked out only after all children are read, because the duration may stand before the scale
    // it is counted in. A duration of 5000 at 1000000 ns a unit makes 5 s.
    const double seconds = duration * static_cast<double>(_timecodeScale) / 1e9;
    // A duration that cannot be is taken as none given.
    _durationSeconds = std::isfinite(seconds) && seconds > 0 && seconds < 1e7 ? seconds : 0;
    return true;
}

bool WebmReader::ReadTracks(const Header& tracks, std::string& error) {
    if (tracks.size > MaxHeaderBytes) {
        error = "its track list is too large";
        return false;
    }
    return Children(tracks.start, tracks.start + tracks.size, "its track list is damaged", error,
                    [&](const Header& h) { return h.id != TrackEntryId || ReadTrackEntry(h, error); });
}

bool WebmReader::ReadTrackEntry(const Header& entry, std::string& error) {
    // Checked before the entry is parsed, so a file cannot make the list grow without end.
    if (_tracks.size() >= MaxTracks) {
        error = "more than " + std::to_string(MaxTracks) + " tracks";
        return false;
    }
    WebmTrack track;
    std::uint64_t type = 0;
    constexpr const char* Damaged = "a track entry is damaged";
    // The entry's own fields and those of its Video or Audio part, all of different ids.
    const auto field = [&](const Header& h) {
        // Returning true passes over such a part inside another, which keeps the nesting from
        // going deeper.
        if (h.id == VideoId || h.id == AudioId) return true;  // only one level of them
        // Integer fields are read once here and only stored in the switch. The sample rate is a
        // float and the rest are text or bytes, so those cases read their own.
        const bool number = h.id == TrackNumberId || h.id == TrackTypeId || h.id == DefaultDurationId ||
                            h.id == CodecDelayId || h.id == PixelWidthId || h.id == PixelHeightId || h.id == ChannelsId;
        std::uint64_t value = 0;
        if (number && !ReadUnsigned(h, value, error)) return false;
        // Clamps before narrowing, so a huge value cannot wrap into a small or negative int.
        const auto small = [&](std::uint64_t limit) { return static_cast<int>(std::min(value, limit)); };
        // A thousand seconds, which leaves ample room when VideoDecoder converts these times to
        // samples.
        constexpr std::uint64_t MaxNs = 1000000000000;
        switch (h.id) {
            case TrackNumberId:
                track.number = small(std::numeric_limits<int>::max());
                break;
            case TrackTypeId:
                type = value;
                break;
            case DefaultDurationId:
                track.defaultDurationNs = static_cast<std::int64_t>(std::min(value, MaxNs));
                break;
            case CodecDelayId:
                track.codecDelayNs = static_cast<std::int64_t>(std::min(value, MaxNs));
                break;
            case PixelWidthId:
                // The clamp stops one above the limit, so an oversized picture still shows as
                // such: a width of 70000 is stored as 16385, which VideoDecoder::Open refuses.
                track.size.x = small(MaxPixels + 1);
                break;
            case PixelHeightId:
                track.size.y = small(MaxPixels + 1);
                break;
            case ChannelsId:
                track.channels = small(256);
                break;
            case SamplingFrequencyId:
                return ReadFloat(h, track.sampleRate, error);
            case ContentEncodingsId:
                // The content of the encoding is not read; that it exists is enough for
                // VideoDecoder to turn the track down.
                track.encoded = true;
                break;
            case CodecIdId: {
                std::vector<std::uint8_t> text;
                if (h.size > MaxStringBytes || !ReadBytes(h.start, h.size, text)) {
                    error = "a track's codec name is too long";
                    return false;
                }
                track.codec.assign(text.begin(), std::find(text.begin(), text.end(), 0));
                break;
            }
            case CodecPrivateId:
                if (h.size > MaxCodecPrivateBytes || !ReadBytes(h.start, h.size, track.codecPrivate)) {
                    error = "a track's codec data is too long";
                    return false;
                }
                break;
            default:
                break;
        }
        return true;
    };
    const bool read = Children(entry.start, entry.start + entry.size, Damaged, error, [&](const Header& h) {
        // Fields inside a Video or Audio part go through the same visitor as the entry's own, so
        // both fill the same track.
        if (h.id == VideoId || h.id == AudioId) return Children(h.start, h.start + h.size, Damaged, error, field);
        return field(h);
    });
    if (!read) return false;
    track.kind = type == 1 ? WebmTrack::Kind::Video : type == 2 ? WebmTrack::Kind::Audio : WebmTrack::Kind::Other;
    // Blocks name their track by this number, so a track without one could not be matched. Zero is
    // refused as well.
    if (track.number <= 0) {
        error = "a track has no number";
        return false;
    }
    _tracks.push_back(std::move(track));
    return true;
}

// The pointer leads into _tracks and holds until the next Open clears the list. Tracks are looked
// at in file order.
const WebmTrack* WebmReader::FirstTrack(WebmTrack::Kind kind) const {
    for (const WebmTrack& t : _tracks)
        if (t.kind == kind) return &t;
    return nullptr;
}

void WebmReader::Rewind() {
    _at = _firstCluster;
    _inCluster = false;
    _laces.clear();
    _nextLace = 0;
}

// Hands out the next frame in file order, whatever its track. Each turn of the loop either returns
// a frame left from the current block or moves past one header, so elements that hold no frames
// are passed over without returning.
WebmReader::Status WebmReader::Next(WebmFrame& frame, std::string& error) {
    if (_source == nullptr) return Status::End;
    for (;;) {
        if (_nextLace < _laces.size()) {
            // Frames of one block share its track, time and key flag; only the bytes differ. Those
            // bytes lie in _block, so they must be used or copied before the next block is read.
            frame = _blockFrame;
            frame.bytes = _laces[_nextLace++];
            return Status::Frame;
        }
        Header h;
        if (!_inCluster) {
            const HeaderStatus s = ReadHeader(_at, _segmentEnd, h, error);
            if (s == HeaderStatus::Bad) return Status::Broken;
            if (s == HeaderStatus::End) {
                if (!_segmentCut) return Status::End;
                error = "the file ends before its segment does";
                return Status::Broken;
            }
            if (h.id == ClusterId) {
                _inCluster = true;
                _clusterTimecode = 0;
                _clusterUnknownSize = h.unknownSize;
                // A cluster larger than what is left is read as far as the segment goes, and its
                // whole blocks are still handed out. The flag turns the end into Broken
                // afterwards.
                _clusterCut = !h.unknownSize && h.size > _segmentEnd - h.start;
                _clusterEnd = h.unknownSize || _clusterCut ? _segmentEnd : h.start + h.size;
                // Steps into the cluster, just behind its header, where other elements are skipped
                // with their bodies.
                _at = h.start;
                continue;
            }
            if (h.unknownSize || h.size > _segmentEnd - h.start) {
                error =
                    h.unknownSize ? "an element of unknown size between clusters" : "the file ends inside an element";
                return Status::Broken;
            }
            _at = h.start + h.size;
            continue;
        }
        const HeaderStatus s = ReadHeader(_at, _clusterEnd, h, error);
        if (s == HeaderStatus::Bad) return Status::Broken;
        // A cluster of unknown size ends where an element of the segment's level begins. _at is
        // left on that header, so the next turn reads it again as a child of the segment.
        if (s == HeaderStatus::End || (_clusterUnknownSize && SegmentLevel(h.id))) {
            _inCluster = false;
            if (s == HeaderStatus::End && _clusterCut) {
                error = "the file ends inside a cluster";
                return Status::Broken;
            }
            continue;
        }
        if (h.unknownSize || h.size > _clusterEnd - h.start) {
            error = h.unknownSize ? "an element of unknown size inside a cluster"
                    : _clusterCut ? "the file ends inside a block"
                                  : "a block runs past its cluster";
            return Status::Broken;
        }
        bool ok = true;
        // The cluster's time has to stand before its blocks, since ReadBlock adds it when the
        // block is read. Elements of other kinds are left unread.
        if (h.id == TimecodeId)
            ok = ReadUnsigned(h, _clusterTimecode, error);
        else if (h.id == SimpleBlockId)
            ok = ReadBlock(h.start, h.size, 0, false, false, error);
        else if (h.id == BlockGroupId)
            ok = ReadBlockGroup(h, error);
        if (!ok) return Status::Broken;
        // Moves past the whole element; the frames of a block just read are handed out at the top
        // of the loop first.
        _at = h.start + h.size;
    }
}

// The block is only noted during the walk and read afterwards, because its padding and references
// may follow it in the group. A group without a block succeeds and yields no frame.
bool WebmReader::ReadBlockGroup(const Header& group, std::string& error) {
    Header block;
    bool haveBlock = false;
    bool key = true;
    std::int64_t discard = 0;
    const bool read =
        Children(group.start, group.start + group.size, "a block group is damaged", error, [&](const Header& h) {
            if (h.id == BlockId) {
                block = h;
                haveBlock = true;
            }
            // A block that refers to another cannot be decoded by itself, so the group is a key
            // one only if no reference is found.
            if (h.id == ReferenceBlockId) key = false;
            return h.id != DiscardPaddingId || ReadSigned(h, discard, error);
        });
    return read && (!haveBlock || ReadBlock(block.start, block.size, discard, true, key, error));
}

bool WebmReader::ReadBlock(std::uint64_t at, std::uint64_t size, std::int64_t discardPaddingNs, bool inGroup,
                           bool groupKey, std::string& error) {
    // The old frames point into _block, which is about to be resized and overwritten, so they are
    // dropped first.
    _laces.clear();
    _nextLace = 0;
    // Tested before ReadBytes, which allocates as much as it is told to.
    if (size > MaxBlockBytes) {
        error = "a block of " + std::to_string(size) + " bytes";
        return false;
    }
    if (!ReadBytes(at, size, _block)) {
        error = "the file ends inside a block";
        return false;
    }
    std::size_t pos = 0;
    std::uint64_t track = 0;
    int length = 0;
    // After the track number there must be three more bytes: two of relative time and one of
    // flags.
    if (!ParseVint(_block, pos, track, length) || _block.size() - pos < 3) {
        error = "a block's header is damaged";
        return false;
    }
    // Signed, so a block may lie before its cluster's time: 0xFF 0xFE is -2, and in a cluster at
    // 1000 the block is at 998 units.
    const auto relative = static_cast<std::int16_t>((_block[pos] << 8) | _block[pos + 1]);
    const std::uint8_t flags = _block[pos + 2];
    pos += 3;
    const auto known = std::find_if(_tracks.begin(), _tracks.end(),
                                    [&](const WebmTrack& t) { return static_cast<std::uint64_t>(t.number) == track; });
    // True with _laces empty makes Next go on to the following element.
    if (known == _tracks.end()) return true;  // a track not listed: nothing to hand out

    // Times past what the clock can hold are refused rather than wrapped.
    constexpr std::uint64_t MaxTimecode = std::uint64_t{1} << 40;
    if (_clusterTimecode > MaxTimecode) {
        error = "a cluster's time is out of range";
        return false;
    }
    const std::int64_t units = static_cast<std::int64_t>(_clusterTimecode) + relative;
    _blockFrame = {};
    _blockFrame.track = known->number;
    _blockFrame.timeNs = units * static_cast<std::int64_t>(_timecodeScale);
    _blockFrame.discardPaddingNs = discardPaddingNs;
    // In a simple block the top flag bit marks a key frame; in a group the missing reference does.
    // Flags of 0x86 mean a key frame with lacing (0x86 >> 1) & 3 = 3.
    _blockFrame.key = inGroup ? groupKey : (flags & 0x80) != 0;
    return Laces(pos, static_cast<std::uint8_t>((flags >> 1) & 3), error);
}

// Splits the rest of the block into its frames. All but the last have their size stored or
// implied, and the last takes what remains. Lacing 0 means a single frame.
bool WebmReader::Laces(std::size_t from, std::uint8_t lacing, std::string& error) {
    const std::span<const std::uint8_t> block(_block);
    if (lacing == 0) {
        _laces.push_back(block.subspan(from));
        return true;
    }
    // Set in advance so that each early return carries it; cleared again on success.
    error = "a block's lacing is damaged";
    if (from >= block.size()) return false;
    // The byte holds one less than the number of frames: 2 means three frames, of which two have
    // sizes.
    const std::size_t count = static_cast<std::size_t>(block[from]) + 1;
    std::size_t pos = from + 1;
    std::vector<std::uint64_t> sizes;
    sizes.reserve(count);
    if (lacing == 1) {  // Xiph: each size as a run of 255s and the byte that ends it
        for (std::size_t i = 0; i + 1 < count; ++i) {
            std::uint64_t s = 0;
            for (;;) {
                if (pos >= block.size()) return false;
                const std::uint8_t b = block[pos++];
                s += b;
                // 255 followed by 45 makes 300. A size of exactly 255 is written as 255 and 0,
                // since a byte below 255 has to end the run.
                if (b != 255) break;
            }
            sizes.push_back(s);
        }
    } else if (lacing == 3) {  // EBML: the first size, then differences from the one before
        std::uint64_t s = 0;
        int length = 0;
        if (count > 1 && !ParseVint(block, pos, s, length)) return false;
        if (count > 1) sizes.push_back(s);
        for (std::size_t i = 1; i + 1 < count; ++i) {
            std::uint64_t raw = 0;
            if (!ParseVint(block, pos, raw, length)) return false;
            // The bias puts the middle of the range at zero, so differences can be negative. In
            // one byte it is 2^6 - 1 = 63: a raw value of 60 means -3, and 500 becomes 497.
            const std::int64_t bias = (std::int64_t{1} << (7 * length - 1)) - 1;
            const std::int64_t next = static_cast<std::int64_t>(s) + (static_cast<std::int64_t>(raw) - bias);
            // Checked before the cast back to unsigned, where a negative size would turn into a
            // huge one.
            if (next < 0 || static_cast<std::uint64_t>(next) > block.size()) return false;
            s = static_cast<std::uint64_t>(next);
            sizes.push_back(s);
        }
    } else {  // fixed: equal parts
        const std::size_t rest = block.size() - pos;
        // Twelve bytes in three frames give 4 each; a remainder means that the parts cannot be
        // equal. Only count - 1 sizes are listed, as the last is added below for all kinds.
        if (rest % count != 0) return false;
        sizes.assign(count - 1, rest / count);
    }
    std::uint64_t total = 0;
    for (const std::uint64_t s : sizes) {
        // Bounding each size first keeps the sum of at most 255 of them from wrapping around.
        if (s > block.size()) return false;
        total += s;
    }
    if (total > block.size() - pos) return false;
    // The sum was just checked against the space left, so the last size is zero or more and the
    // frames fill the block exactly.
    sizes.push_back(block.size() - pos - total);
    for (const std::uint64_t s : sizes) {
        _laces.push_back(block.subspan(pos, static_cast<std::size_t>(s)));
        pos += static_cast<std::size_t>(s);
    }
    error.clear();
    return true;
}

}  // namespace Fennick::Platform
