// A backend with no window and no device, for tests and tools: the test chooses each frame's
// delta time, presses keys and the pointer by script, and reads what was presented.
//
// Implements: input (scripted), time (stepped), presentation (kept, not drawn), display size
// (540 x 1080 unless told), open-URL (recorded), and the recording devices of headless_devices.h.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless_devices.h"

namespace Fennick::Platform {

class HeadlessBackend : public Backend {
public:
    void PollInput(InputState& state) override;
    float FrameDelta() override { return _delta; }
    void Present(const DrawList& frame) override {
        _lastFrame = frame;
        ++_presented;
    }
    Int2 DisplaySize() const override { return _displaySize; }
    void RequestDisplay(Int2 size, bool windowed) override {
        _displaySize = size;
        _requestedDisplay = size;
        _requestedWindowed = windowed;
    }
    void OpenUrl(const std::string& url) override { _openedUrls.push_back(url); }
    std::string PreferredLocale() const override { return _locale; }
    // A clipboard of this backend's own, which tests set and read.
    std::string ClipboardText() const override { return _clipboard; }
    void SetClipboardText(const std::string& text) override {
        _clipboard = text;
        _clipboardWrites.push_back(text);
    }
    const std::vector<std::string>& ClipboardWrites() const { return _clipboardWrites; }
    void SetPreferredLocale(std::string locale) { _locale = std::move(locale); }
    ScreenRect SafeArea() const override { return _hasSafeArea ? _safeArea : Backend::SafeArea(); }
    GraphicsDevice& Graphics() override { return _graphics; }
    AudioDevice& Audio() override { return _audio; }
    VideoDevice& Video() override { return _video; }
    HeadlessGraphics& HeadlessGraphicsDevice() { return _graphics; }
    HeadlessAudio& HeadlessAudioDevice() { return _audio; }
    HeadlessVideo& HeadlessVideoDevice() { return _video; }

    // Script. Each call takes effect at the next poll, in the order made.
    void SetDelta(float seconds) { _delta = seconds; }
    // A phone-like display with cut-outs (pixels from the bottom-left corner).
    void SetSafeArea(ScreenRect area) {
        _safeArea = area;
        _hasSafeArea = true;
    }
    void ReleaseKey(Key key, std::uint8_t modifiers = NoModifier);
    void PointerDown(Vec2 screen, PointerButton button = PointerButton::Left);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen, PointerButton button = PointerButton::Left);
    void Type(const std::string& utf8);
    // A file dropped on the window.
    void DropFile(const std::string& path);
    // The window's close button, once.
    void RequestQuit() { _quit = true; }
    // As a signal would: no quit guard holds it.
    void ForceQuit() { _forcedQuit = true; }

    // What was presented and asked for.
    const DrawList& LastFrame() const { return _lastFrame; }
    int PresentedCount() const { return _presented; }
    Int2 RequestedDisplay() const { return _requestedDisplay; }
    bool RequestedWindowed() const { return _requestedWindowed; }
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }

private:
    struct Event {
        enum class Kind { Key, Down, Move, Up, Text, Drop } kind;
        Key key = Key::Escape;
        std::uint8_t modifiers = NoModifier;
        PointerButton button = PointerButton::Left;
        Vec2 position{};
        std::string text;
    };
    std::deque<Event> _events;
    float _delta = 1.0f / 60.0f;
    DrawList _lastFrame;
    int _presented = 0;
    Int2 _displaySize{540, 1080};
    Int2 _requestedDisplay{};
    bool _requestedWindowed = false;
    ScreenRect _safeArea{};
    bool _hasSafeArea = false;
    bool _quit = false;
    bool _forcedQuit = false;
    std::vector<std::string> _openedUrls;
    std::string _locale;
    std::string _clipboard;
    std::vector<std::string> _clipboardWrites;
    HeadlessGraphics _graphics;
    HeadlessAudio _audio;
    HeadlessVideo _video;
};

}  // namespace Fennick::Platform
