/*
 * Turns scripted calls into the input a game polls frame by frame. Each script method appends one
 * Event to a queue, and PollInput later replays that queue in order into an InputState, leaving
 * for the next poll whatever must not share a frame. Quit requests do not pass through the queue:
 * they are two flags, so the next poll reports them even while events are still waiting.
 */
#include "platform/headless/headless_backend.h"

namespace Fennick::Platform {

void HeadlessBackend::PollInput(InputState& state) {
    state.hasPointer = true;
    state.hasKeyboard = true;
    // Only raises the state's flags; InputState::BeginFrame lowers them, so it has to run between
    // frames.
    if (_quit) state.quitRequested = true;
    if (_forcedQuit) state.quitForced = true;
    _quit = _forcedQuit = false;
    // A press and a release of the same button belong to different frames, as with a real
    // pointer: a poll stops at the second button change.
    bool buttonChanged = false;
    while (!_events.empty()) {
        Event& e = _events.front();
        // Events without a button carry the value-initialised one, index 0, so the cast is
        // harmless for them and b goes unused.
        const auto b = static_cast<std::size_t>(e.button);
        // The event stays at the front for the next poll. Down, Move, Up takes two polls: the
        // first gets Down and Move, the second Up.
        if ((e.kind == Event::Kind::Down || e.kind == Event::Kind::Up) && buttonChanged) break;
        switch (e.kind) {
            case Event::Kind::Key:
                state.keysReleased[static_cast<std::size_t>(e.key)] = true;
                state.releasedModifiers[static_cast<std::size_t>(e.key)] = e.modifiers;
                break;
            case Event::Kind::Down:
                state.pointer = e.position;
                state.buttonsDown[b] = true;
                state.buttonsPressed[b] = true;
                buttonChanged = true;
                break;
            case Event::Kind::Move:
                state.pointer = e.position;
                break;
            case Event::Kind::Up:
                state.pointer = e.position;
                state.buttonsDown[b] = false;
                state.buttonsReleased[b] = true;
                buttonChanged = true;
                break;
            case Event::Kind::Text:
                for (unsigned char c : e.text) state.text.push_back(c);
                break;
            case Event::Kind::Drop:
                state.droppedFiles.push_back(e.text);
                break;
        }
        // Popped only now because e refers into the queue.
        _events.pop_front();
        state.received = true;
    }
}

void HeadlessBackend::ReleaseKey(Key key, std::uint8_t modifiers) {
    _events.push_back({Event::Kind::Key, key, modifiers, {}, {}, {}});
}

void HeadlessBackend::PointerDown(Vec2 screen, PointerButton button) {
    // Key::Escape merely fills the slot: PollInput reads the key of Kind::Key events alone.
    _events.push_back({Event::Kind::Down, Key::Escape, NoModifier, button, screen, {}});
}

void HeadlessBackend::PointerMove(Vec2 screen) {
    _events.push_back({Event::Kind::Move, Key::Escape, NoModifier, {}, screen, {}});
}

void HeadlessBackend::PointerUp(Vec2 screen, PointerButton button) {
    _events.push_back({Event::Kind::Up, Key::Escape, NoModifier, button, screen, {}});
}

void HeadlessBackend::Type(const std::string& utf8) {
    _events.push_back({Event::Kind::Text, Key::Escape, NoModifier, {}, {}, utf8});
}

void HeadlessBackend::DropFile(const std::string& path) {
    _events.push_back({Event::Kind::Drop, Key::Escape, NoModifier, {}, {}, path});
}

}  // namespace Fennick::Platform
