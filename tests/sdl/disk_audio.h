// A fixture that sends the mix to a file through SDL's disk audio driver, so a test can tell that
// sound really came out. The driver plays in real time.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Fennick::Platform::Testing {

class DiskAudio : public testing::Test {
protected:
    void SetUp() override {
        _file = std::filesystem::temp_directory_path() /
                ("rg-mix-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", _file.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(_file);
    }
    // 16-bit samples written so far whose level is above a whisper.
    std::size_t AudibleSamples() const {
        std::ifstream in(_file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::size_t n = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto sample =
                static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i])) |
                                          static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i + 1]) << 8));
            if (sample > 300 || sample < -300) ++n;
        }
        return n;
    }
    static void Wait(double seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000.0)); }

    std::filesystem::path _file;
};

}  // namespace Fennick::Platform::Testing
