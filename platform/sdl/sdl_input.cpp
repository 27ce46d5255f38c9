/*
 * Drains SDL's event queue into a queue of its own and hands the events out in order, one frame's
 * share per Poll. Apply translates a single event into InputState, and its return value steers
 * Poll: a button change makes later button changes and moves wait for the next call, and a size
 * change fetches a new mapping for the events behind it. The tracked finger and a pending window
 * close live in the object, because their events can be spread over several calls.
 */
#include "platform/sdl/sdl_input.h"

#include <optional>

namespace Fennick::Platform {

namespace {
// Keypad digits and the keypad Enter share a key with the main block. These are keycodes, so the
// match follows the keyboard layout rather than the physical position. A key without a case gives
// nullopt, and Apply then drops its release.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_s:
            return Key::S;
        case SDLK_z:
            return Key::Z;
        case SDLK_r:
            return Key::R;
        case SDLK_y:
            return Key::Y;
        case SDLK_h:
            return Key::H;
        case SDLK_1:
        case SDLK_KP_1:
            return Key::Num1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::Num2;
        case SDLK_3:
        case SDLK_KP_3:
            return Key::Num3;
        case SDLK_4:
        case SDLK_KP_4:
            return Key::Num4;
        case SDLK_5:
        case SDLK_KP_5:
            return Key::Num5;
        case SDLK_6:
        case SDLK_KP_6:
            return Key::Num6;
        case SDLK_7:
        case SDLK_KP_7:
            return Key::Num7;
        case SDLK_8:
        case SDLK_KP_8:
            return Key::Num8;
        case SDLK_9:
        case SDLK_KP_9:
            return Key::Num9;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

// Extra buttons give nullopt, so Apply ignores them before it moves the pointer or marks a change.
std::optional<PointerButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return PointerButton::Left;
        case SDL_BUTTON_RIGHT:
            return PointerButton::Right;
        case SDL_BUTTON_MIDDLE:
            return PointerButton::Middle;
        default:
            return std::nullopt;
    }
}

// Decodes zero-terminated UTF-8 into code points appended to out. The lead byte gives the length
// and the top bits; each continuation byte adds six more. For C3 A9, 0xC3 & 0x1F is 3, and (3 <<
// 6) | 0x29 is 0xE9.
void AppendUtf8(const char* text, std::vector<std::uint32_t>& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        std::uint32_t cp = *p;
        int extra = 0;
        // The tests must run from the highest lead byte down, since each checks only a lower
        // bound: 0xF0 would also pass the two below.
        if (cp >= 0xF0) {
            cp &= 0x07;
            extra = 3;
        } else if (cp >= 0xE0) {
            cp &= 0x0F;
            extra = 2;
        } else if (cp >= 0xC0) {
            cp &= 0x1F;
            extra = 1;
        } else if (cp >= 0x80) {
            ++p;
            continue;
        }  // a stray continuation byte
        ++p;
        bool ok = true;
        // The terminating zero fails the continuation test too, so a sequence cut short ends here
        // and p never runs past the string. The byte that broke a sequence is not consumed; the
        // outer loop reads it as a new start.
        for (int i = 0; i < extra; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (*p & 0x3F);
        }
        if (ok) out.push_back(cp);
    }
}

// buttonsDown holds the current state, while pressed and released are marks that are only set
// here, never cleared.
void SetButton(InputState& state, PointerButton button, bool down) {
    const auto b = static_cast<std::size_t>(button);
    state.buttonsDown[b] = down;
    (down ? state.buttonsPressed : state.buttonsReleased)[b] = true;
}

// Subtracting the viewport's corner makes the result relative to the frame. With an output 1920
// wide and a viewport starting at 240, nx 0.5 gives 960 - 240 = 720. Nothing is clamped, so a
// touch left of the viewport is negative.
Vec2 FingerToFrame(float nx, float ny, const ViewMapping& m) {
    // Finger positions are 0..1 over the window.
    return {nx * static_cast<float>(m.outputSize.x) - static_cast<float>(m.viewport.x),
            ny * static_cast<float>(m.outputSize.y) - static_cast<float>(m.viewport.y)};
}
}  // namespace

bool SdlInput::IsButtonChange(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.which != SDL_TOUCH_MOUSEID;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            return true;
        default:
            return false;
    }
}

// Needs no check for mouse moves made up from touches: one held back for a frame is still dropped
// by Apply.
bool SdlInput::IsPointerMove(const SDL_Event& e) { return e.type == SDL_MOUSEMOTION || e.type == SDL_FINGERMOTION; }

void SdlInput::Poll(InputState& state, ViewMapping mapping, const Remap& remap) {
    state.hasPointer = true;
    state.hasKeyboard = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) _pending.push_back(e);

    // Press, move, release queued together take two calls: the first applies the press and stops
    // at the move, the second applies the move and the release. Whatever is queued behind the
    // stopping event waits as well, so order is kept.
    bool buttonChanged = false;
    while (!_pending.empty()) {
        const SDL_Event& next = _pending.front();
        // A move after the change waits too: the frame sees the pointer where the button went
        // down (a quick drag begins on what was pressed, not where the pointer got to).
        if (buttonChanged && (IsButtonChange(next) || IsPointerMove(next))) break;
        // next refers to the front of the queue, so the event is popped only after Apply is done
        // with it.
        const Change c = Apply(next, state, mapping);
        _pending.pop_front();
        state.received = true;
        if (c == Change::Button) buttonChanged = true;
        // Later pointer events need the new mapping.
        if (c == Change::Window && remap) mapping = remap();
    }
}

SdlInput::Change SdlInput::Apply(const SDL_Event& e, InputState& state, const ViewMapping& mapping) {
    const auto toFrame = [&](int x, int y) {
        return WindowToFrame({static_cast<float>(x), static_cast<float>(y)}, mapping.windowSize, mapping.outputSize,
                             mapping.viewport);
    };
    switch (e.type) {
        case SDL_QUIT:
            // The window's close button comes as a close, then this; a signal as this alone.
            (_closeAsked ? state.quitRequested : state.quitForced) = true;
            _closeAsked = false;
            return Change::None;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    _closeAsked = true;
                    return Change::None;
                // Mouse and finger positions queued behind this event belong to the new size, so
                // Poll is told to remap before it applies them.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    _exposed = true;
                    return Change::Window;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    _exposed = true;
                    return Change::None;
                default:
                    return Change::None;
            }
        // Keys are reported on release, with the modifiers held at that moment: letting go of Ctrl
        // before Z gives a plain Z. The KMOD masks cover the left and right modifier keys alike.
        case SDL_KEYUP:
            if (auto k = KeyOf(e.key.keysym.sym)) {
                const auto i = static_cast<std::size_t>(*k);
                state.keysReleased[i] = true;
                state.releasedModifiers[i] = static_cast<std::uint8_t>(((e.key.keysym.mod & KMOD_CTRL) ? Ctrl : 0) |
                                                                       ((e.key.keysym.mod & KMOD_SHIFT) ? Shift : 0));
            }
            return Change::None;
        case SDL_TEXTINPUT:
            AppendUtf8(e.text.text, state.text);
            return Change::None;
        case SDL_DROPFILE:
            if (e.drop.file != nullptr) {
                state.droppedFiles.emplace_back(e.drop.file);
                SDL_free(e.drop.file);
            }
            return Change::None;
        case SDL_DROPTEXT:
            // Dropped text is not taken; SDL hands it over to be freed all the same.
            SDL_free(e.drop.file);
            return Change::None;
        // Adds up, so several wheel events in one frame count together, fractions of a step
        // included.
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) state.wheel += e.wheel.preciseY;
            return Change::None;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return Change::None;
            state.pointer = toFrame(e.motion.x, e.motion.y);
            return Change::None;
        // The position comes from the button event itself, so the click lands where it happened
        // even if no move came before it.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return Change::None;
            const auto b = ButtonOf(e.button.button);
            if (!b) return Change::None;
            state.pointer = toFrame(e.button.x, e.button.y);
            SetButton(state, *b, e.type == SDL_MOUSEBUTTONDOWN);
            return Change::Button;
        }
        case SDL_FINGERDOWN:
            // One pointer: a second finger is ignored while the first is down.
            if (_fingerDown) return Change::None;
            _fingerDown = true;
            _finger = e.tfinger.fingerId;
            state.pointer = FingerToFrame(e.tfinger.x, e.tfinger.y, mapping);
            SetButton(state, PointerButton::Left, true);
            return Change::Button;
        case SDL_FINGERMOTION:
            if (_fingerDown && e.tfinger.fingerId == _finger)
                state.pointer = FingerToFrame(e.tfinger.x, e.tfinger.y, mapping);
            return Change::None;
        // Only the finger that went down first can release the button. If A and then B touch,
        // lifting B changes nothing and lifting A releases; B, still down, does not take over and
        // must touch anew.
        case SDL_FINGERUP:
            if (!_fingerDown || e.tfinger.fingerId != _finger) return Change::None;
            _fingerDown = false;
            state.pointer = FingerToFrame(e.tfinger.x, e.tfinger.y, mapping);
            SetButton(state, PointerButton::Left, false);
            return Change::Button;
        default:
            return Change::None;
    }
}

}  // namespace Fennick::Platform
