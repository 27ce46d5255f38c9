// SDL's events become the game's input: mouse and touch are one pointer (touch's made-up mouse
// events are dropped, so a drag arrives once), a press and its release land in separate frames,
// a press is seen where it went down, keys count when released, typed text arrives as code points.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "sdl_test_support.h"

namespace Fennick::Platform {
namespace {

using namespace Testing;

// The event starts zeroed, so fields not set here reach the backend as 0. SDL_PushEvent copies it
// into the queue, which is why a local is enough. A `which` of 0 makes it a real mouse;
// SDL_TOUCH_MOUSEID makes it SDL's copy of a touch.
void PushMouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void PushMouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// Finger positions are fractions of the window, not pixels: on the 540 x 1080 frame, (0.25, 0.75)
// becomes pointer (135, 810).
void PushFinger(Uint32 type, float x, float y, SDL_FingerID finger = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

// Only the key code is filled in. The scancode stays 0, so the code has to be enough to find the
// key.
void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

class SdlInputTest : public testing::Test {
protected:
    // One call is one frame of the game: BeginFrame readies the state, then PollInput fills it
    // from the queue. The result refers to the single _state, so the next Poll changes what an
    // earlier reference shows; check a frame before polling the next.
    InputState& Poll() {
        _state.BeginFrame();
        _backend.PollInput(_state);
        return _state;
    }
    static bool Pressed(const InputState& s, PointerButton b) { return s.buttonsPressed[static_cast<std::size_t>(b)]; }
    static bool Released(const InputState& s, PointerButton b) {
        return s.buttonsReleased[static_cast<std::size_t>(b)];
    }
    static bool Down(const InputState& s, PointerButton b) { return s.buttonsDown[static_cast<std::size_t>(b)]; }

    SdlBackend _backend{Offscreen()};
    InputState _state;
};

// All three events are queued before the first Poll. That frame takes the move and the press and
// leaves the release queued, so the pointer reads (100, 200) and not yet (102, 201). A game that
// looks once a frame would otherwise miss a quick click.
TEST_F(SdlInputTest, AClickPressesAndReleasesInSeparateFrames) {
    PushMouseMotion(90, 190);
    PushMouseButton(true, 100, 200);
    PushMouseButton(false, 102, 201);
    const InputState& first = Poll();
    EXPECT_TRUE(Pressed(first, PointerButton::Left));
    EXPECT_TRUE(Down(first, PointerButton::Left));
    EXPECT_FALSE(Released(first, PointerButton::Left));
    EXPECT_EQ(first.pointer, Vec2(100, 200));
    const InputState& second = Poll();
    EXPECT_FALSE(Pressed(second, PointerButton::Left));
    EXPECT_TRUE(Released(second, PointerButton::Left));
    EXPECT_FALSE(Down(second, PointerButton::Left));
    EXPECT_EQ(second.pointer, Vec2(102, 201));
}

TEST_F(SdlInputTest, AFrameSeesAPressWhereTheButtonWentDownAndTheMovesAfterItNext) {
    // A quick drag: press on a card and leave it before the frame is polled.
    PushMouseButton(true, 100, 200);
    PushMouseMotion(160, 230);
    PushMouseMotion(220, 260);
    const InputState& pressed = Poll();
    EXPECT_TRUE(Pressed(pressed, PointerButton::Left));
    EXPECT_EQ(pressed.pointer, Vec2(100, 200));
    // Both moves held back by the press are taken in this one frame, and the last one, (220, 260),
    // wins.
    const InputState& moved = Poll();
    EXPECT_TRUE(Down(moved, PointerButton::Left));
    EXPECT_EQ(moved.pointer, Vec2(220, 260));

    // The same rule for a finger. No mouse release was queued, so the left button is still held
    // from above and only positions are checked: 0.5 of 540 and of 1080 is (270, 540).
    PushFinger(SDL_FINGERDOWN, 0.5f, 0.5f);
    PushFinger(SDL_FINGERMOTION, 0.25f, 0.75f);
    Poll();
    EXPECT_EQ(_state.pointer, Vec2(270, 540));
    Poll();
    EXPECT_EQ(_state.pointer, Vec2(135, 810));
    PushFinger(SDL_FINGERUP, 0.25f, 0.75f);
    Poll();
}

TEST_F(SdlInputTest, ATouchDragArrivesOnceAsThePointer) {
    // SDL reports a touch both as finger events and as mouse events marked as coming from touch.
    PushFinger(SDL_FINGERDOWN, 0.5f, 0.5f);
    PushMouseButton(true, 270, 540, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    const InputState& down = Poll();
    EXPECT_TRUE(Pressed(down, PointerButton::Left));
    EXPECT_EQ(down.pointer, Vec2(270, 540));

    PushFinger(SDL_FINGERMOTION, 0.25f, 0.75f);
    PushMouseMotion(135, 810, SDL_TOUCH_MOUSEID);
    PushMouseMotion(500, 10, SDL_TOUCH_MOUSEID);  // were it taken, the pointer would jump
    const InputState& moved = Poll();
    EXPECT_EQ(moved.pointer, Vec2(135, 810));
    EXPECT_TRUE(Down(moved, PointerButton::Left));
    // A second press here would mean the mouse copy of the touch had been kept for a later frame.
    EXPECT_FALSE(Pressed(moved, PointerButton::Left));

    PushFinger(SDL_FINGERUP, 0.25f, 0.75f);
    PushMouseButton(false, 135, 810, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    const InputState& up = Poll();
    EXPECT_TRUE(Released(up, PointerButton::Left));
    // One more frame with nothing new queued: the copied release must not turn up late as a second
    // one.
    const InputState& after = Poll();
    EXPECT_FALSE(Released(after, PointerButton::Left));
    EXPECT_FALSE(Pressed(after, PointerButton::Left));
}

// The first finger owns the pointer while it is down. If the second were followed, the pointer
// would be at (54, 216) and there might be another press.
TEST_F(SdlInputTest, ASecondFingerDoesNotMoveThePointer) {
    PushFinger(SDL_FINGERDOWN, 0.5f, 0.5f, 1);
    Poll();
    PushFinger(SDL_FINGERDOWN, 0.1f, 0.1f, 2);
    PushFinger(SDL_FINGERMOTION, 0.1f, 0.2f, 2);
    const InputState& s = Poll();
    EXPECT_EQ(s.pointer, Vec2(270, 540));
    EXPECT_FALSE(Pressed(s, PointerButton::Left));
}

TEST_F(SdlInputTest, KeysCountWhenReleased) {
    // Several codes may share one key: Return and the keypad's Enter, or 9 and the keypad's 9.
    const std::pair<SDL_Keycode, Key> keys[] = {
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_s, Key::S},
        {SDLK_z, Key::Z},
        {SDLK_r, Key::R},
        {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},
        {SDLK_1, Key::Num1},
        {SDLK_KP_4, Key::Num4},
        {SDLK_9, Key::Num9},
        {SDLK_KP_9, Key::Num9},
    };
    for (const auto& [code, key] : keys) {
        SCOPED_TRACE(SDL_GetKeyName(code));
        PushKey(SDL_KEYDOWN, code);
        const InputState& pressed = Poll();
        EXPECT_FALSE(pressed.keysReleased[static_cast<std::size_t>(key)]);
        PushKey(SDL_KEYUP, code);
        const InputState& released = Poll();
        EXPECT_TRUE(released.keysReleased[static_cast<std::size_t>(key)]);
        // Exactly one flag is set, so a code releases no other key, and the key of the previous
        // round has been cleared.
        EXPECT_EQ(std::count(released.keysReleased.begin(), released.keysReleased.end(), true), 1);
    }
}

TEST_F(SdlInputTest, TextTheRightButtonTheWheelAndQuit) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text is UTF-8 with characters of one, two and three bytes, so the decoder has to join
    // bytes: C3 B1 becomes 0xF1 and ED 95 9C becomes 0xD55C.
    std::strcpy(text.text.text, "añ한");
    SDL_PushEvent(&text);
    PushMouseButton(true, 10, 20, SDL_BUTTON_RIGHT);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise amount is set; the whole-number wheel field stays 0, so -2 can come from
    // nowhere else.
    wheel.wheel.preciseY = -2.0f;
    SDL_PushEvent(&wheel);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // One frame takes all four events. The wheel and the quit behind the press are not held back
    // as a move or a release would be.
    const InputState& s = Poll();
    EXPECT_EQ(s.text, (std::vector<std::uint32_t>{'a', 0xF1, 0xD55C}));
    EXPECT_TRUE(Pressed(s, PointerButton::Right));
    EXPECT_FALSE(Pressed(s, PointerButton::Left));
    EXPECT_EQ(s.wheel, -2.0f);
    // A quit event alone is the system's (a signal); after the window's close it is the player's.
    EXPECT_TRUE(s.quitForced);
    EXPECT_FALSE(s.quitRequested);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // The close has to be queued ahead of the quit, since it is what marks the quit as the
    // player's.
    SDL_PushEvent(&close);
    SDL_PushEvent(&quit);
    const InputState& closed = Poll();
    EXPECT_TRUE(closed.quitRequested);
    EXPECT_FALSE(closed.quitForced);
}

// A file dropped on the window arrives as its path for one frame; dropped text is not taken.
TEST_F(SdlInputTest, ADroppedFileArrivesAsItsPathForOneFrame) {
    for (const auto& [type, what] : {std::pair{SDL_DROPFILE, "/home/fox/my level.txt"}, {SDL_DROPTEXT, "some text"}}) {
        SDL_Event drop{};
        drop.type = type;
        // SDL hands ownership of the dropped string to whoever takes the event, to be freed with
        // SDL_free, so it must come from SDL's allocator and not be a literal.
        drop.drop.file = SDL_strdup(what);
        SDL_PushEvent(&drop);
    }
    EXPECT_EQ(Poll().droppedFiles, std::vector<std::string>{"/home/fox/my level.txt"});
    EXPECT_TRUE(Poll().droppedFiles.empty());
}

}  // namespace
}  // namespace Fennick::Platform
