// A content root in a fresh temporary folder, with small pictures, sounds and files written
// for a test (removed afterwards).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Fennick::Platform {

// Makes a uniquely named directory, writes files into it by relative path and deletes it with its
// contents when the object goes. The picture and sound writers build their bytes in memory and
// hand them to Write. The object owns the directory, so it must outlive whatever still reads from
// Root().
class ContentFolder {
public:
    ContentFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "runegrove-content-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern then holds the real name. On failure _root
        // stays empty and the destructor removes nothing.
        if (::mkdtemp(pattern.data()) != nullptr) _root = pattern;
    }
    // A copy would delete the folder while the other object still used it.
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;
    ~ContentFolder() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!_root.empty()) std::filesystem::remove_all(_root, ec);
    }

    const std::string& Root() const { return _root; }
    std::string Full(const std::string& relative) const { return (std::filesystem::path(_root) / relative).string(); }

    void Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path p = Full(relative);
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the file can be read once
        // Write returns.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    void WriteSvg(const std::string& relative, int width, int height) const {
        Write(relative, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
                            std::to_string(height) + "\"><rect width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>");
    }
    // The signature and header chunk of a PNG: enough for a picture's size.
    void WritePng(const std::string& relative, int width, int height) const {
        std::string b = "\x89PNG\r\n\x1a\n";
        // The length of the chunk's data: 4 bytes of width, 4 of height and the 5 below.
        AppendBig(b, 13);
        b += "IHDR";
        AppendBig(b, static_cast<std::uint32_t>(width));
        AppendBig(b, static_cast<std::uint32_t>(height));
        // The explicit length keeps the zero bytes, at which a plain C string would end.
        b += std::string("\x08\x06\x00\x00\x00", 5);
        AppendBig(b, 0);
        Write(relative, b);
    }
    // Silent 8 kHz 8-bit mono sound of the given length.
    void WriteWav(const std::string& relative, float seconds) const {
        const auto samples = static_cast<std::uint32_t>(seconds * 8000.0f);
        std::string b = "RIFF";
        // The size counts what follows it: 4 for "WAVE", 24 for the format chunk, 8 for the data
        // header, then the samples. Half a second gives 4000 samples and 4036 here.
        AppendLittle(b, 36 + samples);
        b += "WAVEfmt ";
        AppendLittle(b, 16);
        b += std::string("\x01\x00\x01\x00", 4);
        AppendLittle(b, 8000);  // sample rate
        AppendLittle(b, 8000);  // byte rate
        b += std::string("\x01\x00\x08\x00", 4);
        b += "data";
        AppendLittle(b, samples);
        // 0x80 is the middle of the unsigned 8-bit range, hence silence.
        b += std::string(samples, '\x80');
        Write(relative, b);
    }

private:
    static void AppendBig(std::string& b, std::uint32_t v) {
        // Highest byte first: 13 becomes 00 00 00 0D.
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    }
    static void AppendLittle(std::string& b, std::uint32_t v) {
        // Lowest byte first: 8000, which is 0x1F40, becomes 40 1F 00 00.
        for (int shift = 0; shift <= 24; shift += 8) b += static_cast<char>((v >> shift) & 0xFF);
    }
    std::string _root;
};

}  // namespace Fennick::Platform
