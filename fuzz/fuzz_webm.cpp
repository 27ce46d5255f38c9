// A video clip as it comes from the disk: the WebM reader reads it to its end or refuses it with a
// reason, within the bytes it holds, and reads the same frames again after going back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/sdl/webm_reader.h"

using namespace Fennick;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return Fuzz::Initialize(false); }

namespace {
// The frames up to the end (at most a bound, so a long clip stays quick), as sizes and times.
std::vector<std::int64_t> Frames(Platform::WebmReader& reader, Platform::WebmReader::Status& end, std::string& error) {
    std::vector<std::int64_t> seen;
    Platform::WebmFrame frame;
    for (int i = 0; i < 4096; ++i) {
        end = reader.Next(frame, error);
        if (end != Platform::WebmReader::Status::Frame) return seen;
        seen.push_back(static_cast<std::int64_t>(frame.bytes.size()));
        seen.push_back(frame.timeNs);
        seen.push_back(frame.track);
    }
    return seen;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Platform::WebmMemorySource source({data, size});
    Platform::WebmReader reader;
    std::string error;
    if (!reader.Open(source, error)) {
        Fuzz::Require(!error.empty(), "a clip is refused without a reason");
        return 0;
    }
    Fuzz::Require(reader.Tracks().size() <= Platform::WebmReader::MaxTracks, "more tracks than the reader keeps");
    Platform::WebmReader::Status end{};
    const std::vector<std::int64_t> first = Frames(reader, end, error);
    Fuzz::Require(end != Platform::WebmReader::Status::Broken || !error.empty(), "a clip breaks off without a reason");
    reader.Rewind();
    Platform::WebmReader::Status again{};
    Fuzz::Require(Frames(reader, again, error) == first && again == end, "a clip reads otherwise after going back");
    return 0;
}
