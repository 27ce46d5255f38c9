// The backend: the only code that talks to the operating system. The engine asks it for input,
// time and presentation; the media devices (pictures, text, sound, video) hang off it too.
#pragma once

#include <string>

#include "core/int2.h"
#include "platform/devices.h"
#include "platform/draw_list.h"
#include "platform/input.h"

namespace Fennick::Platform {

class Backend {
public:
    virtual ~Backend() = default;

    // Fills this frame's input: events since the last poll.
    virtual void PollInput(InputState& state) = 0;
    // Real time since the last frame, in seconds (the engine caps it).
    virtual float FrameDelta() = 0;
    // Called only for a frame whose picture differs from the last presented one, or when
    // NeedsRedraw says the shown picture is stale.
    virtual void Present(const DrawList& frame) = 0;
    // The same picture must be presented again: the window lost it, or a texture it draws was
    // written (a video frame).
    virtual bool NeedsRedraw() const { return false; }

    // Application.
    virtual Int2 DisplaySize() const = 0;
    // The part of the display no notch or system bar covers, in pixels from the bottom-left
    // corner (x, y, width, height). A desktop window has none: the whole display.
    virtual ScreenRect SafeArea() const {
        const Int2 d = DisplaySize();
        return {0.0f, 0.0f, static_cast<float>(d.x), static_cast<float>(d.y)};
    }
    virtual void RequestDisplay(Int2 size, bool windowed) = 0;
    // Opens the address with the desktop's opener: an argument vector, never a shell.
    virtual void OpenUrl(const std::string& url) = 0;
    // The user's preferred locale as "language_COUNTRY" ("zh_CN", "en"); empty when unknown.
    virtual std::string PreferredLocale() const = 0;
    // The system clipboard's text: what "Paste" reads (empty when it holds no text) and what
    // "Copy" replaces.
    virtual std::string ClipboardText() const = 0;
    virtual void SetClipboardText(const std::string& text) = 0;

    // Media.
    virtual GraphicsDevice& Graphics() = 0;
    virtual AudioDevice& Audio() = 0;
    virtual VideoDevice& Video() = 0;
};

}  // namespace Fennick::Platform
