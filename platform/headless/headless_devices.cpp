/*
 * Stands in for graphics, audio and video by bookkeeping alone. The ids handed out for textures,
 * clips, voices and videos are indexes into vectors that only grow, so releasing, stopping or
 * closing sets a flag and never shifts another id. Pictures and clips are loaded once per path,
 * while each Play or Open makes a new entry. Video time moves only through Advance, by the step
 * its caller passes.
 */
#include "platform/headless/headless_devices.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/media/sound_file.h"
#include "platform/ui/line_break.h"

namespace Fennick::Platform {

namespace {
// Returns fewer bytes than asked when the file is shorter, and an empty string when it cannot be
// opened.
std::string ReadHead(const std::string& path, std::size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string data(bytes, '\0');
    in.read(data.data(), static_cast<std::streamsize>(bytes));
    data.resize(static_cast<std::size_t>(in.gcount()));
    return data;
}

// The caller must make sure that four bytes exist from `at` on. Reading through unsigned char
// keeps bytes above 0x7F from turning negative; 00 00 02 1C gives 540.
std::uint32_t BigEndian32(const std::string& s, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Counts the bytes that do not have the continuation form 10xxxxxx, so a two-byte letter such as
// C3 A9 counts once.
std::size_t CountCodePoints(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

// Leaves size untouched when it returns false.
bool HeadlessGraphics::ReadPictureSize(const std::string& path, Int2& size) {
    const std::string head = ReadHead(path, 4096);
    // In a PNG, width and height are the big-endian words at bytes 16 and 20, hence at least 24
    // bytes. The comparison starts at 1 because the first signature byte is not a letter.
    if (head.size() >= 24 && head.compare(1, 3, "PNG") == 0) {
        size = {static_cast<int>(BigEndian32(head, 16)), static_cast<int>(BigEndian32(head, 20))};
        return true;
    }
    const auto svg = head.find("<svg");
    if (svg == std::string::npos) return false;
    // If the tag does not close within the bytes read, the length becomes huge and substr cuts it
    // to the rest of the head.
    const std::string tag = head.substr(svg, head.find('>', svg) - svg);
    std::smatch m;
    // The leading white space keeps stroke-width from matching as width. The closing quote is not
    // part of the pattern, so "24px" reads as 24.
    const std::regex width(R"(\swidth\s*=\s*"([0-9.]+))"), height(R"(\sheight\s*=\s*"([0-9.]+))");
    const std::regex viewBox(R"(viewBox\s*=\s*"\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+))");
    float w = 0, h = 0;
    if (std::regex_search(tag, m, width)) w = std::strtof(m[1].str().c_str(), nullptr);
    if (std::regex_search(tag, m, height)) h = std::strtof(m[1].str().c_str(), nullptr);
    // One missing dimension is enough to take both from the viewBox, so the two keep its
    // proportions: "0 0 24 32" gives 24 x 32 even if a width was stated.
    if ((w <= 0 || h <= 0) && std::regex_search(tag, m, viewBox)) {
        w = std::strtof(m[1].str().c_str(), nullptr);
        h = std::strtof(m[2].str().c_str(), nullptr);
    }
    if (w <= 0 || h <= 0) return false;
    size = {static_cast<int>(w + 0.5f), static_cast<int>(h + 0.5f)};
    return true;
}

TextureId HeadlessGraphics::LoadTexture(const std::string& path) {
    // Only successes are remembered, so a picture that failed is read, and logged, again on the
    // next call.
    if (auto it = _byPath.find(path); it != _byPath.end()) return it->second;
    Int2 size;
    if (!ReadPictureSize(path, size)) {
        Log::Error("graphics: cannot read picture {}", path);
        return NoTexture;
    }
    const auto id = static_cast<TextureId>(_textures.size());
    _textures.push_back({path, size});
    _byPath[path] = id;
    return id;
}

Int2 HeadlessGraphics::TextureSize(TextureId texture) const {
    if (texture < 0 || static_cast<std::size_t>(texture) >= _textures.size()) return {};
    return _textures[static_cast<std::size_t>(texture)].size;
}

TextureId HeadlessGraphics::CreateStreamingTexture(Int2 size) {
    const auto id = static_cast<TextureId>(_textures.size());
    // Not entered in _byPath, so LoadTexture can never return a streaming texture.
    _textures.push_back({"<stream>", size});
    return id;
}

void HeadlessGraphics::UpdateTexture(TextureId, const std::uint8_t*, int) { ++_updates; }

void HeadlessGraphics::ReleaseTexture(TextureId texture) {
    if (texture >= 0 && static_cast<std::size_t>(texture) < _textures.size())
        _textures[static_cast<std::size_t>(texture)].released = true;
}

Int2 HeadlessGraphics::MeasureText(const TextRequest& request) {
    // A rough measure: half an em per character, wrapped into lines as the real backend wraps.
    const int perChar = std::max(1, request.pixelSize / 2);
    // perChar is at least 1, so even a tiny pixelSize gives text some width.
    const auto measure = [perChar](std::string_view line) { return static_cast<int>(CountCodePoints(line)) * perChar; };
    const std::vector<std::string> lines = BreakLines(request.text, request.wrapWidth, measure);
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, measure(line));
    // Lines are 1.2 times the pixel size high. Multiplying before dividing keeps the fraction
    // until the end: 2 lines at 20 px give 240 / 5 = 48.
    return {width, static_cast<int>(lines.size()) * request.pixelSize * 6 / 5};
}

TextureId HeadlessGraphics::RenderText(const TextRequest& request, Int2& size) {
    // Recorded before the cache is searched, so TextRequests lists repeated requests too, although
    // equal ones share a texture id.
    _textRequests.push_back(request);
    size = MeasureText(request);
    for (const auto& [cached, id] : _textCache)
        if (cached == request) return id;
    const auto id = static_cast<TextureId>(_textures.size());
    _textures.push_back({"<text>", size});
    _textCache.emplace_back(request, id);
    return id;
}

const std::string& HeadlessGraphics::TexturePath(TextureId texture) const {
    // Unlike TextureSize, this throws std::out_of_range on a bad id; a negative one becomes a huge
    // index and throws as well.
    return _textures.at(static_cast<std::size_t>(texture)).path;
}

float HeadlessAudio::ReadClipLength(const std::string& path) { return SoundFileLength(path); }

AudioClipId HeadlessAudio::LoadClip(const std::string& path) {
    if (auto it = _byPath.find(path); it != _byPath.end()) return it->second;
    std::error_code ec;
    // The error_code overload reports a missing file or a failed lookup as false instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("audio: cannot read clip {}", path);
        return NoAudioClip;
    }
    const auto id = static_cast<AudioClipId>(_clips.size());
    // A file whose length cannot be told still gets an id, with the length 0.
    _clips.push_back({path, ReadClipLength(path)});
    _byPath[path] = id;
    return id;
}

float HeadlessAudio::ClipLength(AudioClipId clip) const {
    if (clip < 0 || static_cast<std::size_t>(clip) >= _clips.size()) return 0;
    return _clips[static_cast<std::size_t>(clip)].length;
}

VoiceId HeadlessAudio::Play(AudioClipId clip, bool loop, float volume) {
    if (clip < 0 || static_cast<std::size_t>(clip) >= _clips.size()) return NoVoice;
    // The voice keeps the path itself, so PlayedNames needs no clip lookup. Playing the same clip
    // twice makes two voices with volumes and stop flags of their own.
    _voices.push_back({_clips[static_cast<std::size_t>(clip)].path, loop, false, volume});
    return static_cast<VoiceId>(_voices.size() - 1);
}

void HeadlessAudio::Stop(VoiceId voice) {
    if (voice >= 0 && static_cast<std::size_t>(voice) < _voices.size())
        _voices[static_cast<std::size_t>(voice)].stopped = true;
}

bool HeadlessAudio::IsPlaying(VoiceId voice) const {
    if (voice < 0 || static_cast<std::size_t>(voice) >= _voices.size()) return false;
    const auto& v = _voices[static_cast<std::size_t>(voice)];
    return v.loop && !v.stopped;
}

void HeadlessAudio::SetVolume(VoiceId voice, float volume) {
    if (voice >= 0 && static_cast<std::size_t>(voice) < _voices.size())
        _voices[static_cast<std::size_t>(voice)].volume = volume;
}

std::vector<std::string> HeadlessAudio::PlayedNames() const {
    std::vector<std::string> names;
    for (const auto& v : _voices) names.push_back(std::filesystem::path(v.path).filename().string());
    return names;
}

VideoId HeadlessVideo::Open(const std::string& path) {
    // Whether a path opens depends only on what the test has set: the disk is not looked at.
    if (_unreadable.contains(path)) {
        Log::Error("video: cannot open {}: Invalid data found when processing input", path);
        return NoVideo;
    }
    Video v;
    v.path = path;
    // Settings are copied at opening, so a later SetLength or SetBreaksOffAt affects only videos
    // opened after it.
    if (auto it = _lengths.find(path); it != _lengths.end()) v.length = it->second;
    if (auto it = _breaksOffAt.find(path); it != _breaksOffAt.end()) v.breaksOffAt = it->second;
    _videos.push_back(v);
    return static_cast<VideoId>(_videos.size() - 1);
}

// The entry stays after closing, so its path, length and position can still be asked for. An id
// that was never given out throws, here and in the other video methods.
void HeadlessVideo::Close(VideoId video) { _videos.at(static_cast<std::size_t>(video)).open = false; }
void HeadlessVideo::Play(VideoId video) { _videos.at(static_cast<std::size_t>(video)).playing = true; }
void HeadlessVideo::Pause(VideoId video) { _videos.at(static_cast<std::size_t>(video)).playing = false; }

// Rewinds, which Pause does not. The shown flag stays set, so an open video keeps its frame
// texture.
void HeadlessVideo::Stop(VideoId video) {
    auto& v = _videos.at(static_cast<std::size_t>(video));
    v.playing = false;
    v.position = 0;
}

VideoFrameStatus HeadlessVideo::Advance(VideoId video, float dt) {
    auto& v = _videos.at(static_cast<std::size_t>(video));
    if (!v.playing || !v.open) return {};
    v.shown = true;
    v.position += dt;
    // Tested before the length, so a break-off wins if one step passes both. With length 1,
    // break-off 0.5 and a step of 0.6, the position is held at 0.5 and both status flags are set.
    if (v.breaksOffAt >= 0 && v.position >= v.breaksOffAt) {
        v.position = v.breaksOffAt;
        v.playing = false;
        return {true, true};
    }
    if (v.position < v.length) return {};
    v.position = v.length;
    // Clearing playing makes the end reported once. Play without Stop resumes at the end, so the
    // next Advance with a step of 0 or more reports it again.
    v.playing = false;
    return {true};
}

TextureId HeadlessVideo::FrameTexture(VideoId video) const {
    const auto& v = _videos.at(static_cast<std::size_t>(video));
    // Video 2 gets 1048576 + 2 = 1048578. Before the first Advance while playing, and after Close,
    // there is no texture.
    return v.shown && v.open ? FrameTextureBase + video : NoTexture;
}

float HeadlessVideo::Length(VideoId video) const { return _videos.at(static_cast<std::size_t>(video)).length; }
float HeadlessVideo::Position(VideoId video) const { return _videos.at(static_cast<std::size_t>(video)).position; }
bool HeadlessVideo::Playing(VideoId video) const { return _videos.at(static_cast<std::size_t>(video)).playing; }
int HeadlessVideo::OpenCount() const {
    return static_cast<int>(std::count_if(_videos.begin(), _videos.end(), [](const Video& v) { return v.open; }));
}

}  // namespace Fennick::Platform
