/*
 * Works out how long a WAV or Ogg Vorbis file plays from a few header fields, with no decoding.
 * The whole file is read into memory first, because the Ogg branch needs its last page.
 */
#include "platform/media/sound_file.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace Fennick::Platform {

namespace {
// Builds the value from the highest byte down: 44 AC 00 00 gives 44100. The caller must make sure
// that at + bytes lies within the string.
std::uint64_t LittleEndian(const std::string& s, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}
}  // namespace

float SoundFileLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string data = ss.str();
    if (data.size() >= 44 && data.compare(0, 4, "RIFF") == 0 && data.compare(8, 4, "WAVE") == 0) {
        std::size_t at = 12;
        std::uint64_t byteRate = 0;
        while (at + 8 <= data.size()) {
            const std::string id = data.substr(at, 4);
            const std::uint64_t len = LittleEndian(data, at + 4, 4);
            if (id == "fmt " && at + 20 <= data.size()) byteRate = LittleEndian(data, at + 16, 4);
            // A data chunk met before a usable byte rate is stepped over. 176400 bytes at 88200
            // per second give 2 seconds.
            if (id == "data" && byteRate > 0)
                return static_cast<float>(static_cast<double>(len) / static_cast<double>(byteRate));
            // Chunks are padded to even size: a 5-byte chunk at 12 leads to 26.
            at += 8 + len + (len & 1);
        }
        return 0;
    }
    if (data.compare(0, 4, "OggS") == 0) {
        const auto vorbis = data.find("\x01vorbis");
        const auto last = data.rfind("OggS");
        if (vorbis == std::string::npos || vorbis + 16 > data.size() || last + 14 > data.size()) return 0;
        const std::uint64_t rate = LittleEndian(data, vorbis + 12, 4);
        // The last page's granule counts samples up to the end of the stream.
        const std::uint64_t granule = LittleEndian(data, last + 6, 8);
        if (rate == 0) return 0;
        return static_cast<float>(static_cast<double>(granule) / static_cast<double>(rate));
    }
    return 0;
}

}  // namespace Fennick::Platform
