/*
 * Checks how SDL events become engine input. Static key lookups are tested on their own; the rest
 * goes through a fixture that builds SDL events by hand, hands them to the pump and then samples
 * the input state once per frame. Events sent between two samples belong to the same frame, so the
 * order of sends and Frame calls is what each test is about.
 */
#include "engine/render/InputPump.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace eng::test {
namespace {

TEST(InputPumpKeys, SdlKeysMapOntoEveryEngineKeyOnce) {
    std::map<KeyCode, int> hits;
    const auto tally = [&](SDL_Keycode key) {
        if (const auto k = InputPump::KeyFor(key))
            ++hits[*k];
    };
    // SDL gives character keys their ASCII value and other keys their scancode with a high bit
    // set. The two loops cover both groups without counting any key twice.
    for (SDL_Keycode c = 0; c < 128; ++c)
        tally(c);
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s)
        tally(SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(s)));
    // Indexing the map adds a zero for a key nobody hit, so a missing mapping fails as 0 and a
    // doubled one as 2 or more.
    for (int k = static_cast<int>(KeyCode::Space); k <= static_cast<int>(KeyCode::F12); ++k)
        EXPECT_EQ(hits[static_cast<KeyCode>(k)], 1) << KeyName(static_cast<KeyCode>(k));
    EXPECT_EQ(hits.count(KeyCode::Mouse0), 0u) << "mouse buttons come from button events";
}

TEST(InputPumpKeys, KeysKeepTheirNames) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    };
    for (const Case& c :
         {Case{SDLK_a, "A"}, Case{SDLK_w, "W"}, Case{SDLK_z, "Z"}, Case{SDLK_0, "Alpha0"},
          Case{SDLK_7, "Alpha7"}, Case{SDLK_F1, "F1"}, Case{SDLK_F12, "F12"}, Case{SDLK_SPACE, "Space"},
          Case{SDLK_RETURN, "Return"}, Case{SDLK_ESCAPE, "Escape"}, Case{SDLK_LSHIFT, "LeftShift"},
          Case{SDLK_RCTRL, "RightControl"}, Case{SDLK_UP, "UpArrow"}, Case{SDLK_LEFT, "LeftArrow"}}) {
        const auto k = InputPump::KeyFor(c.key);
        // Must stop the test here, since the next line dereferences the optional.
        ASSERT_TRUE(k) << c.name;
        EXPECT_EQ(KeyName(*k), c.name);
    }
    // Keys without an engine counterpart give an empty result; the keypad's 5 is not taken for the
    // 5 of the top row.
    for (SDL_Keycode other : {SDLK_CAPSLOCK, SDLK_KP_5, SDLK_F13, SDLK_PRINTSCREEN, SDLK_UNKNOWN})
        EXPECT_FALSE(InputPump::KeyFor(other)) << other;
}

class InputPumpEvents : public ::testing::Test {
protected:
    // The height is needed to turn y over: with 100 rows, window row y becomes 99 - y.
    void SetUp() override { pump.ScreenSize(200, 100); }
    InputPump pump;
    InputState input;

    // True means the event asks the app to end.
    bool Send(SDL_Event e) { return pump.Handle(e, input); }
    void Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        Send(e);
    }
    // SDL also makes up mouse events from touches and marks them with SDL_TOUCH_MOUSEID in which;
    // zero stands for an ordinary mouse here.
    void Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        Send(e);
    }
    void Motion(int x, int y, int dx, int dy, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        e.motion.which = which;
        Send(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not in pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    // Began, Ended and the key down and up edges are read after a sample and describe that one
    // frame.
    void Frame() { input.Sample(1.0f / 60.0f); }
};

TEST_F(InputPumpEvents, KeysGoDownAndUpAndRepeatsAreNoNewPress) {
    Key(SDL_KEYDOWN, SDLK_SPACE);
    Key(SDL_KEYDOWN, SDLK_CAPSLOCK);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    Key(SDL_KEYUP, SDLK_SPACE, 0);
    // The repeat arrives after the release in the same frame; if it counted as a press, Space
    // would read as held below.
    Key(SDL_KEYDOWN, SDLK_SPACE, 1);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(KeyCode::Space)) << "a held key's repeats are not presses";
}

TEST_F(InputPumpEvents, TheLeftButtonMakesPointerZeroWithYUp) {
    // Row 30 from the top becomes 99 - 30 = 69.
    Motion(20, 30, 0, 0);
    Frame();
    EXPECT_EQ(input.MousePosition(), (Vector2{20, 69})) << "window y runs down, the engine's up";
    EXPECT_TRUE(input.Pointers().empty()) << "a mouse without a button down is no pointer";

    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 30);
    Frame();
    ASSERT_NE(input.FindPointer(0), nullptr);
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Began);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Mouse0));

    // Row 20 becomes 79, and the relative y of -10 turns into a delta of +10.
    Motion(30, 20, 10, -10);
    Frame();
    EXPECT_EQ(input.FindPointer(0)->position, (Vector2{30, 79}));
    EXPECT_EQ(input.FindPointer(0)->delta, (Vector2{10, 10}));
    EXPECT_GT(input.GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_GT(input.GetAxisRaw("Mouse Y"), 0.0f) << "moving up the window is a positive Mouse Y";

    // Right goes down as left goes up within one frame. The pointer follows the left button alone,
    // while each button still has its own key.
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 20);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 20);
    Frame();
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Ended);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Mouse0));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Mouse1));
    // An ended pointer is visible for one frame and gone at the next sample.
    Frame();
    EXPECT_TRUE(input.Pointers().empty()) << "the right button makes no pointer";
}

TEST_F(InputPumpEvents, FingersArePointersFromOneAndTheirMadeUpMouseIsIgnored) {
    // The first id does not fit in 32 bits, so ids must be kept at SDL's full 64-bit width.
    const SDL_FingerID first = 7000000001, second = 42;
    Finger(SDL_FINGERDOWN, first, 0.0f, 0.0f);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0, SDL_TOUCH_MOUSEID);
    Motion(5, 5, 5, 5, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, second, 1.0f, 1.0f);
    Frame();
    ASSERT_EQ(input.Pointers().size(), 2u);
    // Fractions span the pixel centres: 0 maps to 0 and 1 to 199 across or 99 down, before y is
    // turned over. The top-left touch is thus (0, 99) and the bottom-right one (199, 0).
    EXPECT_EQ(input.FindPointer(1)->position, (Vector2{0, 99}));
    EXPECT_EQ(input.FindPointer(2)->position, (Vector2{199, 0}));
    EXPECT_FALSE(input.GetKey(KeyCode::Mouse0));
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0.0f);

    Finger(SDL_FINGERUP, first, 0.5f, 0.0f);
    Finger(SDL_FINGERMOTION, 99, 0.5f, 0.5f); // its touch-down went elsewhere
    Frame();
    EXPECT_EQ(input.FindPointer(1)->phase, PointerPhase::Ended);
    EXPECT_EQ(input.FindPointer(99), nullptr);
    // Number 1 was still shown as ended in the last frame; it is free for a new finger now, while
    // the second finger keeps number 2.
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    Finger(SDL_FINGERMOTION, second, 0.5f, 0.0f);
    Frame();
    ASSERT_NE(input.FindPointer(1), nullptr) << "a new finger takes the lowest free number";
    EXPECT_EQ(input.FindPointer(1)->phase, PointerPhase::Began);
    // Half of 199 is 99.5: finger positions are not rounded to whole pixels.
    EXPECT_EQ(input.FindPointer(2)->position, (Vector2{99.5f, 99}));
    EXPECT_EQ(input.FindPointer(2)->phase, PointerPhase::Moved);
}

TEST_F(InputPumpEvents, ClosingTheWindowEndsTheApp) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(Send(quit));
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_TRUE(Send(close));
    // A copy of the close event that differs only in its window event code, so the code and not
    // the event type decides.
    SDL_Event focus = close;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(Send(focus));
}

} // namespace
} // namespace eng::test
