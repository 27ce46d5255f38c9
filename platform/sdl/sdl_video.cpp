/*
 * Plays clips by decoding a little ahead of a per-clip clock and showing the newest picture that
 * is due. Advance drives it each frame: it decodes, moves the clock, decodes again, shows, and
 * then checks for the end. The clip that owns the sound takes its clock from the bytes FeedSound
 * has handed to the mixer, and the others add up dt. FeedSound runs on the sound thread, so the
 * sound queues and changes of owner go through _soundMutex. Ids are indices into _clips; a closed
 * clip leaves a null slot, so other ids stay valid.
 */
#include "platform/sdl/sdl_video.h"

#include <malloc.h>

#include <algorithm>
#include <cstring>

#include "platform/log.h"

namespace Fennick::Platform {

namespace {
// Played bytes are dropped from the front of a queue once this many have gathered.
constexpr std::size_t CompactBytes = 64 * 1024;
// Slack in seconds for comparing times, so rounding does not delay a picture by a frame: one at
// 0.0400 is already due at clock 0.03995.
constexpr double Epsilon = 1e-4;
}  // namespace

SdlVideo::SdlVideo(SdlGraphics& graphics, SdlAudio& audio) : _graphics(graphics), _audio(audio) {
    _audio.SetSoundFeeder(&SdlVideo::FeedSound, this);
}

// _clips is declared after _codecs and so is destroyed first, which means the decoders go before
// the library they were built with.
SdlVideo::~SdlVideo() {
    // After this returns the sound thread no longer calls the feeder.
    _audio.SetSoundFeeder(nullptr, nullptr);
    for (auto& c : _clips)
        if (c && c->texture != NoTexture) _graphics.ReleaseTexture(c->texture);
}

SdlVideo::Clip* SdlVideo::Find(VideoId video) {
    if (video < 0 || static_cast<std::size_t>(video) >= _clips.size()) return nullptr;
    return _clips[static_cast<std::size_t>(video)].get();
}

const SdlVideo::Clip* SdlVideo::Find(VideoId video) const {
    if (video < 0 || static_cast<std::size_t>(video) >= _clips.size()) return nullptr;
    return _clips[static_cast<std::size_t>(video)].get();
}

VideoId SdlVideo::Open(const std::string& path) {
    auto clip = std::make_unique<Clip>();
    clip->path = path;
    clip->decoder = std::make_unique<VideoDecoder>(_codecs);
    if (!clip->decoder->Open(path, _audio.IsOpen() ? _audio.Format() : AudioFormat{})) {
        // The decoder has to be gone before the codecs may be unloaded. The clip is not in _clips
        // yet, so UnloadWhenUnused would not count it.
        clip.reset();
        UnloadWhenUnused();
        return NoVideo;
    }
    clip->texture = _graphics.CreateStreamingTexture(clip->decoder->Size());
    Restart(*clip);
    _clips.push_back(std::move(clip));
    return static_cast<VideoId>(_clips.size() - 1);
}

void SdlVideo::Close(VideoId video) {
    Clip* c = Find(video);
    if (c == nullptr) return;
    {
        // Giving up ownership under the lock keeps the sound thread from reading a clip that is
        // about to be destroyed.
        std::lock_guard lock(_soundMutex);
        if (_soundOwner == c) _soundOwner = nullptr;
    }
    if (c->texture != NoTexture) _graphics.ReleaseTexture(c->texture);
    _clips[static_cast<std::size_t>(video)].reset();
    UnloadWhenUnused();
}

void SdlVideo::UnloadWhenUnused() {
    if (std::any_of(_clips.begin(), _clips.end(), [](const auto& c) { return c != nullptr; })) return;
    _codecs.Unload();
    // The decoders' buffers, freed, go back to the system rather than wait in the allocator.
    malloc_trim(0);
}

void SdlVideo::Play(VideoId video) {
    Clip* c = Find(video);
    if (c == nullptr || c->playing) return;
    // A clip that played to its end starts over; a paused one goes on from its clock.
    if (c->ended) Restart(*c);
    c->playing = true;
    if (!c->decoder->HasSound()) return;
    std::lock_guard lock(_soundMutex);
    // At clock 0 the queue is kept, since Restart may already have put the clip's opening sound
    // there.
    if (_soundOwner != c && c->clock > 0) {
        // Taking the sound over mid-clip: what was queued is stale; the clock restarts from the
        // next sound decoded.
        c->sound = {};
    }
    _soundOwner = c;
    c->sound.running = true;
}

void SdlVideo::Pause(VideoId video) {
    Clip* c = Find(video);
    if (c == nullptr) return;
    c->playing = false;
    // The queue and the ownership stay, so playing again continues with the next unheard byte
    // unless another clip took the sound meanwhile.
    std::lock_guard lock(_soundMutex);
    c->sound.running = false;
}

void SdlVideo::Stop(VideoId video) {
    Clip* c = Find(video);
    if (c == nullptr) return;
    c->playing = false;
    Restart(*c);
}

void SdlVideo::Restart(Clip& c) {
    if (c.clock > 0 || c.ended || c.decoder->AtEnd()) c.decoder->Rewind();
    {
        std::lock_guard lock(_soundMutex);
        c.sound = {};
    }
    c.clock = 0;
    c.lastPictureTime = 0;
    c.ended = false;
    Decode(c, false);
    // Show the first picture at once, so a clip not yet playing shows where it starts.
    auto& pictures = c.decoder->Pictures();
    // The picture stays at the front of the queue, so ShowDue takes it again once the clip plays,
    // and only that showing is counted.
    if (!pictures.empty())
        if (const std::uint8_t* planes = c.decoder->Planes(pictures.front()))
            _graphics.UpdateTextureFromYuv(c.texture, planes);
}

// Reads packets until the last queued picture is more than one frame past the clock and, if asked,
// enough sound waits. At 48000 Hz and 4 bytes a frame, 0.25 s is 48000 bytes. The lock is held
// only around the queue, never while decoding, so the sound thread is not kept waiting.
void SdlVideo::Decode(Clip& c, bool needSound) {
    VideoDecoder& d = *c.decoder;
    const int bytesPerSecond = _audio.Format().rate * _audio.Format().BytesPerFrame();
    while (!d.AtEnd()) {
        auto& pictures = d.Pictures();
        const bool needPicture = pictures.empty() || pictures.back().time <= c.clock + d.FrameDuration();
        bool wantSound = false;
        if (needSound && bytesPerSecond > 0) {
            std::lock_guard lock(_soundMutex);
            wantSound = static_cast<double>(c.sound.Available()) < SoundAheadSeconds * bytesPerSecond;
        }
        // Reading on for sound brings pictures along, so MaxPicturesAhead limits that. A missing
        // picture is read for regardless of the limit.
        if (!needPicture && (!wantSound || pictures.size() >= MaxPicturesAhead)) break;
        d.ReadPacket();
        double start = 0;
        std::vector<std::uint8_t> sound = d.TakeSound(start);
        if (sound.empty()) continue;
        std::lock_guard lock(_soundMutex);
        SoundQueue& q = c.sound;
        // Only the first piece sets the start time; from there SoundClock counts played bytes.
        if (!q.started) {
            q.started = true;
            q.startTime = start;
        }
        // Dropping played bytes moves head back to 0 but must leave played alone, because the
        // clock is derived from it.
        if (q.head >= CompactBytes) {
            q.bytes.erase(q.bytes.begin(), q.bytes.begin() + static_cast<std::ptrdiff_t>(q.head));
            q.head = 0;
        }
        q.bytes.insert(q.bytes.end(), sound.begin(), sound.end());
    }
}

// Clip time of the sound handed over so far: a start at 2.0 s with 96000 bytes played at 192000
// bytes a second gives 2.5 s.
double SdlVideo::SoundClock(const Clip& c) {
    const int bytesPerSecond = _audio.Format().rate * _audio.Format().BytesPerFrame();
    if (bytesPerSecond <= 0) return c.clock;
    std::lock_guard lock(_soundMutex);
    return c.sound.startTime + static_cast<double>(c.sound.played) / bytesPerSecond;
}

void SdlVideo::ShowDue(Clip& c) {
    auto& pictures = c.decoder->Pictures();
    DecodedPicture due;
    // Passes over all due pictures but the newest. With 1.00, 1.04 and 1.08 queued and the clock
    // at 1.05, 1.00 is freed, 1.04 is shown and 1.08 stays.
    while (!pictures.empty() && pictures.front().time <= c.clock + Epsilon) {
        c.decoder->FreePicture(due);
        due = std::move(pictures.front());
        pictures.pop_front();
    }
    if (due.Empty()) return;
    // A picture that cannot be decoded leaves the one before on screen.
    const std::uint8_t* planes = c.decoder->Planes(due);
    if (planes != nullptr && _graphics.UpdateTextureFromYuv(c.texture, planes)) ++c.shown;
    // Set even if the picture could not be shown, since the end of the clip is measured from the
    // last picture's time.
    c.lastPictureTime = due.time;
    c.decoder->FreePicture(due);
}

VideoFrameStatus SdlVideo::Advance(VideoId video, float dt) {
    Clip* c = Find(video);
    if (c == nullptr || !c->playing) return {};
    const bool soundClock = OwnsSound(*c);
    if (!soundClock) {
        // Sound nobody hears is not kept.
        std::lock_guard lock(_soundMutex);
        c->sound.bytes.clear();
        c->sound.head = 0;
    }
    Decode(*c, soundClock);

    VideoDecoder& d = *c->decoder;
    double next = c->clock + static_cast<double>(dt);
    bool soundLeft = false;
    if (soundClock) {
        std::size_t available = 0;
        {
            std::lock_guard lock(_soundMutex);
            available = c->sound.Available();
        }
        soundLeft = available > 0;
        // Starved: no sound is coming (its stream ended or has a gap); the frame clock takes over.
        const bool starved = available == 0 && (d.AtEnd() || d.Pictures().size() >= MaxPicturesAhead);
        if (!starved) next = SoundClock(*c);
    }
    // The clock never runs backwards, for instance when the sound clock is behind after a change
    // between the two clocks.
    c->clock = std::max(c->clock, next);
    // After a slow frame the clock jumped past what was decoded for it: catch up before showing,
    // or the picture lags the sound by the stall.
    Decode(*c, soundClock);
    ShowDue(*c);

    // The last picture stays for its full duration: one at 9.96 s lasting 0.04 s ends the clip at
    // 10.00.
    const bool done =
        d.AtEnd() && d.Pictures().empty() && !soundLeft && c->clock + Epsilon >= c->lastPictureTime + d.FrameDuration();
    if (!done) return {};
    // With playing off, the next Advance returns early, so the end is reported once; ended makes
    // the next Play restart.
    c->playing = false;
    c->ended = true;
    {
        std::lock_guard lock(_soundMutex);
        c->sound.running = false;
    }
    return {true, d.BrokeOff()};
}

TextureId SdlVideo::FrameTexture(VideoId video) const {
    const Clip* c = Find(video);
    return c != nullptr ? c->texture : NoTexture;
}

Int2 SdlVideo::FrameSize(VideoId video) const {
    const Clip* c = Find(video);
    return c != nullptr ? c->decoder->Size() : Int2{};
}

float SdlVideo::Length(VideoId video) const {
    const Clip* c = Find(video);
    return c != nullptr ? static_cast<float>(c->decoder->Length()) : 0.0f;
}

bool SdlVideo::AnyPlaying() const {
    return std::any_of(_clips.begin(), _clips.end(), [](const auto& c) { return c && c->playing; });
}

double SdlVideo::Position(VideoId video) const {
    const Clip* c = Find(video);
    return c != nullptr ? c->clock : 0.0;
}

double SdlVideo::PictureTime(VideoId video) const {
    const Clip* c = Find(video);
    return c != nullptr ? c->lastPictureTime : 0.0;
}

int SdlVideo::PicturesShown(VideoId video) const {
    const Clip* c = Find(video);
    return c != nullptr ? c->shown : 0;
}

// Copies what is queued, up to the bytes asked for, and returns that count, which is 0 when no
// clip owns the sound or the owner is paused. Moving head instead of erasing keeps the time under
// the lock short, and adding to played is what advances the owner's clock.
int SdlVideo::FeedSound(void* self, std::uint8_t* stream, int bytes) {
    auto* video = static_cast<SdlVideo*>(self);
    std::size_t written = 0;
    {
        std::lock_guard lock(video->_soundMutex);
        Clip* c = video->_soundOwner;
        if (c != nullptr && c->sound.running) {
            SoundQueue& q = c->sound;
            written = std::min(static_cast<std::size_t>(bytes), q.Available());
            std::memcpy(stream, q.bytes.data() + q.head, written);
            q.head += written;
            q.played += static_cast<std::int64_t>(written);
        }
    }
    return static_cast<int>(written);
}

}  // namespace Fennick::Platform
