#pragma once
// Turns the window's SDL events into the world's input events; the presenter feeds it every event of
// a frame before the frame runs.
//
// Positions are window pixels from the bottom-left corner, y up, and "Mouse X/Y" is the mouse's
// movement with y up. The mouse moves the mouse position all the time and is pointer 0 while its left
// button is down; the buttons are the keys Mouse0 (left), Mouse1 (right) and Mouse2 (middle). Each
// finger on a touch screen is a pointer of its own, numbered from 1 up: the lowest number free when
// it touched down, kept until it lifts.
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"

#include <SDL.h>

#include <map>
#include <optional>

namespace eng {

class InputPump {
public:
    // True when the event asks the app to end (the window was closed).
    bool Handle(const SDL_Event& event, InputState& input);
    // The window's size in pixels, for turning y and the touch positions around.
    void ScreenSize(int width, int height);

    // The engine's key for an SDL key; none for keys the engine does not name.
    static std::optional<KeyCode> KeyFor(SDL_Keycode key);

private:
    Vector2 FromWindow(float x, float y) const;
    int FingerPointer(SDL_FingerID finger);

    int width_ = 1;
    int height_ = 1;
    std::map<SDL_FingerID, int> fingers_;
};

} // namespace eng
