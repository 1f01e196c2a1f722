/*
 * Translates SDL events one at a time into key, pointer and mouse movement calls on the input
 * state. Handle picks the case, KeyFor and MouseKey map the codes, and FromWindow flips y with the
 * size last given to ScreenSize, so that size must be set before positions are handled. The finger
 * map is the one piece of state carried between events: an entry is made at touch-down and erased
 * at lift.
 */
#include "engine/render/InputPump.h"

#include <algorithm>

namespace eng {
namespace {

// SDL numbers the middle button 2 and the right one 3, so the mapping is spelled out. Side buttons
// give none and are dropped by Handle.
std::optional<KeyCode> MouseKey(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return KeyCode::Mouse0;
    case SDL_BUTTON_RIGHT:
        return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE:
        return KeyCode::Mouse2;
    default:
        return std::nullopt;
    }
}

// Works only while both enums list the run in the same unbroken order: SDLK_c is 2 past SDLK_a, so
// it becomes the key 2 past KeyCode::A.
KeyCode Offset(KeyCode first, SDL_Keycode key, SDL_Keycode firstKey) {
    return static_cast<KeyCode>(static_cast<int>(first) + (key - firstKey));
}

} // namespace

std::optional<KeyCode> InputPump::KeyFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return Offset(KeyCode::A, key, SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return Offset(KeyCode::Alpha0, key, SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return Offset(KeyCode::F1, key, SDLK_F1);
    switch (key) {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    default:
        return std::nullopt;
    }
}

// At least 1 each way, so that the size minus one used for positions cannot go negative, even for
// an empty window.
void InputPump::ScreenSize(int width, int height) {
    width_ = width > 1 ? width : 1;
    height_ = height > 1 ? height : 1;
}

// The top row is 0 in SDL and height - 1 here: with a height of 600, y 0 becomes 599 and y 599
// becomes 0.
Vector2 InputPump::FromWindow(float x, float y) const {
    return Vector2(x, static_cast<float>(height_ - 1) - y);
}

int InputPump::FingerPointer(SDL_FingerID finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end())
        return it->second;
    // Counting starts at 1 because the mouse is pointer 0. With fingers 1, 2 and 3 down, lifting 2
    // makes the next new finger 2 again.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[finger] = id;
    return id;
}

bool InputPump::Handle(const SDL_Event& e, InputState& input) {
    switch (e.type) {
    case SDL_QUIT:
        return true;
    case SDL_WINDOWEVENT:
        return e.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key repeats its down event; skipping those gives one KeyDown per press.
        if (e.key.repeat)
            break;
        if (const auto key = KeyFor(e.key.keysym.sym))
            e.type == SDL_KEYDOWN ? input.KeyDown(*key) : input.KeyUp(*key);
        break;
    case SDL_MOUSEMOTION:
        // A touch also arrives as a made-up mouse; the finger events carry it.
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            break;
        input.PointerMove(0, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        // SDL's yrel grows downwards, so it is negated to match y up.
        input.MouseDelta(Vector2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID)
            break;
        const auto key = MouseKey(e.button.button);
        if (!key)
            break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        down ? input.KeyDown(*key) : input.KeyUp(*key);
        // The left button is reported twice, as a key and as pointer 0; the other two are keys
        // alone.
        if (*key == KeyCode::Mouse0) {
            const Vector2 at = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            down ? input.PointerDown(0, at) : input.PointerUp(0, at);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const bool known = fingers_.count(e.tfinger.fingerId) != 0;
        if (e.type != SDL_FINGERDOWN && !known)
            break; // its touch-down went to another window
        const int id = FingerPointer(e.tfinger.fingerId);
        // SDL gives touch positions as fractions from 0 to 1. In a window 801 wide, x 0.5 becomes
        // 400.
        const Vector2 at = FromWindow(e.tfinger.x * static_cast<float>(width_ - 1),
                                      e.tfinger.y * static_cast<float>(height_ - 1));
        if (e.type == SDL_FINGERDOWN) {
            input.PointerDown(id, at);
        } else if (e.type == SDL_FINGERMOTION) {
            input.PointerMove(id, at);
        } else {
            input.PointerUp(id, at);
            // Erased after the lift is reported, which frees the number for the next finger.
            fingers_.erase(e.tfinger.fingerId);
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace eng
