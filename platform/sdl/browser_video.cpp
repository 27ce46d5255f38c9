/*
 * Plays clips through the page's video elements and copies their pictures into streaming textures.
 * Each clip has an id shared by a record here and an entry in Module.rgVideos, so both are made in
 * Open and dropped in Close. Advance is the pump: it polls the element, moves new pixels through
 * the _rgba buffer that all clips share, and turns the end or a failure into a status. Until a
 * clip is played, Advance does nothing for it.
 */
#include "platform/sdl/browser_video.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/log.h"

// The page keeps one video element per clip in Module.rgVideos. A clip that may not start with
// sound before the player's first touch starts muted and is heard from that touch on.
// clang-format off
EM_JS(void, rg_video_open, (int id, const char* url), {
    const v = document.createElement('video');
    v.preload = 'auto';
    v.playsInline = true;
    v.src = UTF8ToString(url);
    const clip = { v: v, ended: false, failed: false, seen: -1, canvas: null, ctx: null };
    v.addEventListener('ended', () => { clip.ended = true; });
    v.addEventListener('error', () => { clip.failed = true; clip.ended = true; });
    Module.rgVideos = Module.rgVideos || {};
    Module.rgVideos[id] = clip;
});
// Pausing alone would keep the media loaded; removing the source and calling load() makes the
// element let go of it.
EM_JS(void, rg_video_close, (int id), {
    const clip = Module.rgVideos && Module.rgVideos[id];
    if (!clip) return;
    clip.v.pause();
    clip.v.removeAttribute('src');
    clip.v.load();
    delete Module.rgVideos[id];
});
// play() returns a promise that the browser rejects when it refuses to start with sound. The clip
// is then muted and tried once more; a clip that was already muted is not retried.
EM_JS(void, rg_video_play, (int id), {
    const clip = Module.rgVideos[id];
    if (!clip) return;
    clip.ended = false;
    clip.v.muted = !Module.rgTouched;
    const started = clip.v.play();
    if (started) started.catch(() => {
        if (clip.v.muted) return;
        clip.v.muted = true;
        clip.v.play().catch(() => {});
    });
});
EM_JS(void, rg_video_pause, (int id), {
    const clip = Module.rgVideos[id];
    if (clip) clip.v.pause();
});
// Setting seen to -1, a time no picture has, makes the next poll treat the picture at time 0 as
// new.
EM_JS(void, rg_video_stop, (int id), {
    const clip = Module.rgVideos[id];
    if (!clip) return;
    clip.v.pause();
    clip.v.currentTime = 0;
    clip.ended = false;
    clip.seen = -1;
});
// The duration is NaN until the metadata has arrived and infinite for an endless stream; both give
// 0.
EM_JS(double, rg_video_length, (int id), {
    const clip = Module.rgVideos[id];
    return clip && isFinite(clip.v.duration) ? clip.v.duration : 0;
});
// 0: nothing new, 1: a new picture is in the buffer (or its size when buf is 0), 2: ended, 3: failed.
EM_JS(int, rg_video_poll, (int id, int* width, int* height, unsigned char* buf, int capacity), {
    const clip = Module.rgVideos[id];
    if (!clip) return 3;
    if (clip.failed) { clip.failed = false; return 3; }
    if (clip.ended) { clip.ended = false; return 2; }
    const v = clip.v;
    if (v.readyState < 2 || v.videoWidth == 0) return 0;
    if (Module.rgTouched && v.muted) v.muted = false;
    HEAP32[width >> 2] = v.videoWidth;
    HEAP32[height >> 2] = v.videoHeight;
    if (v.currentTime === clip.seen) return 0;
    const bytes = v.videoWidth * v.videoHeight * 4;
    if (buf == 0 || capacity < bytes) return 1;
    if (!clip.canvas) {
        clip.canvas = document.createElement('canvas');
        clip.canvas.width = v.videoWidth;
        clip.canvas.height = v.videoHeight;
        // Each new picture is read back with getImageData, so the hint asks the browser for a
        // canvas that is quick to read.
        clip.ctx = clip.canvas.getContext('2d', { willReadFrequently: true });
    }
    clip.ctx.drawImage(v, 0, 0);
    HEAPU8.set(clip.ctx.getImageData(0, 0, v.videoWidth, v.videoHeight).data, buf);
    clip.seen = v.currentTime;
    return 1;
});
// clang-format on

namespace Fennick::Platform {

BrowserVideo::BrowserVideo(SdlGraphics& graphics, SdlAudio&) : _graphics(graphics) {}

// Releases what was never closed; the graphics object must still be alive at this point.
BrowserVideo::~BrowserVideo() {
    for (const Clip& c : _clips) {
        rg_video_close(c.id);
        if (c.texture != NoTexture) _graphics.ReleaseTexture(c.texture);
    }
}

// The pointer leads into the _clips vector, so it holds only until the next Open or Close.
BrowserVideo::Clip* BrowserVideo::Find(VideoId video) {
    auto it = std::find_if(_clips.begin(), _clips.end(), [&](const Clip& c) { return c.id == video; });
    return it != _clips.end() ? &*it : nullptr;
}

const BrowserVideo::Clip* BrowserVideo::Find(VideoId video) const {
    auto it = std::find_if(_clips.begin(), _clips.end(), [&](const Clip& c) { return c.id == video; });
    return it != _clips.end() ? &*it : nullptr;
}

// Returns before anything is fetched. A missing or unplayable file still gets an id, and the
// failure shows up later through Advance.
VideoId BrowserVideo::Open(const std::string& path) {
    if (path.empty()) {
        Log::Error("video: no clip named");
        return NoVideo;
    }
    // The packed content leaves the clips out: they are fetched from the same place under the page.
    const std::string url = path.front() == '/' ? path.substr(1) : path;
    // Ids only count up, so a closed clip's id is not handed to a later one.
    const VideoId id = _next++;
    rg_video_open(id, url.c_str());
    _clips.push_back({id, NoTexture, {}, false, false});
    return id;
}

void BrowserVideo::Close(VideoId video) {
    Clip* c = Find(video);
    if (c == nullptr) return;
    rg_video_close(video);
    if (c->texture != NoTexture) _graphics.ReleaseTexture(c->texture);
    // The pointer's distance from the start of the vector is the clip's index.
    _clips.erase(_clips.begin() + (c - _clips.data()));
}

void BrowserVideo::Play(VideoId video) {
    Clip* c = Find(video);
    // A clip already playing is left alone, so repeated calls do not restart it or change its
    // muting.
    if (c == nullptr || c->playing) return;
    c->playing = true;
    c->ended = false;
    rg_video_play(video);
}

void BrowserVideo::Pause(VideoId video) {
    Clip* c = Find(video);
    if (c == nullptr) return;
    c->playing = false;
    rg_video_pause(video);
}

// Rewinds but keeps the texture, so FrameTexture still gives the last picture.
void BrowserVideo::Stop(VideoId video) {
    Clip* c = Find(video);
    if (c == nullptr) return;
    c->playing = false;
    c->ended = false;
    rg_video_stop(video);
}

VideoFrameStatus BrowserVideo::Advance(VideoId video, float) {
    Clip* c = Find(video);
    if (c == nullptr || !c->playing) return {};
    int w = 0, h = 0;
    int state = rg_video_poll(video, &w, &h, _rgba.empty() ? nullptr : _rgba.data(), static_cast<int>(_rgba.size()));
    // The first picture takes two polls. With an empty buffer, the first poll only reports the
    // size, say 640 x 360, and leaves the picture marked as new. The texture and a buffer of 640 *
    // 360 * 4 = 921600 bytes are then made, and the second poll fills it.
    if (state == 1 && (c->texture == NoTexture || w != c->size.x || h != c->size.y)) {
        if (c->texture != NoTexture) _graphics.ReleaseTexture(c->texture);
        c->size = {w, h};
        c->texture = _graphics.CreateStreamingTexture(c->size);
        _rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
        state = rg_video_poll(video, &w, &h, _rgba.data(), static_cast<int>(_rgba.size()));
    }
    if (state == 1 && c->texture != NoTexture && !_rgba.empty() && w == c->size.x && h == c->size.y)
        _graphics.UpdateTexture(c->texture, _rgba.data(), w * 4);
    // States 0 and 1 mean the clip goes on. On 2 or 3 playing is cleared, so the end is reported
    // once and later calls return an empty status until Play.
    if (state < 2) return {};
    c->playing = false;
    c->ended = true;
    if (state == 3) Log::Error("video: cannot play the clip {}", video);
    return {true, state == 3};
}

// NoTexture until Advance has met the first picture.
TextureId BrowserVideo::FrameTexture(VideoId video) const {
    const Clip* c = Find(video);
    return c != nullptr ? c->texture : NoTexture;
}

Int2 BrowserVideo::FrameSize(VideoId video) const {
    const Clip* c = Find(video);
    return c != nullptr ? c->size : Int2{};
}

// Find comes first because the script reads Module.rgVideos, which does not exist before the first
// Open. The length stays 0 until the browser knows it.
float BrowserVideo::Length(VideoId video) const {
    return Find(video) != nullptr ? static_cast<float>(rg_video_length(video)) : 0.0f;
}

bool BrowserVideo::AnyPlaying() const {
    return std::any_of(_clips.begin(), _clips.end(), [](const Clip& c) { return c.playing; });
}

}  // namespace Fennick::Platform
