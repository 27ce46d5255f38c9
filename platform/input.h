// Input as the game sees it for one frame: keys released, the pointer and its buttons.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/vec2.h"

namespace Fennick::Platform {

enum class Key : std::uint8_t {
    Escape,
    S,
    Z,
    R,
    Enter,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    Y,
    H,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Count
};
// Modifier keys held when a key was released, as bits.
enum KeyModifier : std::uint8_t { NoModifier = 0, Ctrl = 1, Shift = 2 };
enum class PointerButton : std::uint8_t { Left, Right, Middle, Count };

// What the backend reports each poll. Positions are in window pixels, y down.
struct InputState {
    std::array<bool, static_cast<std::size_t>(Key::Count)> keysReleased{};
    std::array<std::uint8_t, static_cast<std::size_t>(Key::Count)> releasedModifiers{};
    std::array<bool, static_cast<std::size_t>(PointerButton::Count)> buttonsDown{};
    std::array<bool, static_cast<std::size_t>(PointerButton::Count)> buttonsPressed{};
    std::array<bool, static_cast<std::size_t>(PointerButton::Count)> buttonsReleased{};
    Vec2 pointer{};
    bool hasPointer = false;
    bool hasKeyboard = true;
    bool quitRequested = false;
    // The system asked (a signal, a logout), not the player: nothing may hold the game to ask.
    bool quitForced = false;
    std::vector<std::uint32_t> text;        // code points typed this frame
    std::vector<std::string> droppedFiles;  // paths of the files dropped on the window this frame
    float wheel = 0.0f;
    bool received = false;  // any event arrived this frame, even one that changed nothing here

    void BeginFrame() {
        received = false;
        keysReleased.fill(false);
        releasedModifiers.fill(NoModifier);
        quitRequested = false;
        quitForced = false;
        buttonsPressed.fill(false);
        buttonsReleased.fill(false);
        text.clear();
        droppedFiles.clear();
        wheel = 0.0f;
    }
};

class Input {
public:
    bool HasKeyboard() const { return _state.hasKeyboard; }
    bool KeyReleased(Key k) const { return _state.keysReleased[static_cast<std::size_t>(k)]; }
    // Released this frame with exactly these modifiers held (Ctrl + Shift: Ctrl | Shift).
    bool KeyReleased(Key k, std::uint8_t modifiers) const {
        return KeyReleased(k) && _state.releasedModifiers[static_cast<std::size_t>(k)] == modifiers;
    }
    // Taken by whoever answered it: the key reads as not released for the rest of the frame.
    void ConsumeKey(Key k) { _state.keysReleased[static_cast<std::size_t>(k)] = false; }
    bool ButtonDown(PointerButton b) const { return _state.buttonsDown[static_cast<std::size_t>(b)]; }
    bool ButtonPressed(PointerButton b) const { return _state.buttonsPressed[static_cast<std::size_t>(b)]; }
    bool ButtonReleased(PointerButton b) const { return _state.buttonsReleased[static_cast<std::size_t>(b)]; }
    // Pointer position in screen pixels (y down) of the display.
    Vec2 PointerPosition() const { return _state.pointer; }
    const std::vector<std::uint32_t>& TextTyped() const { return _state.text; }
    const std::vector<std::string>& DroppedFiles() const { return _state.droppedFiles; }
    float Wheel() const { return _state.wheel; }
    // Whether the pointer is over an interactable element of the user interface.
    bool IsPointerOverUI() const { return _pointerOverUI; }
    void SetPointerOverUI(bool over) { _pointerOverUI = over; }

    InputState& State() { return _state; }
    const InputState& State() const { return _state; }

private:
    InputState _state;
    bool _pointerOverUI = false;
};

}  // namespace Fennick::Platform
