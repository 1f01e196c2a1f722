/*
 * Gives game code static access to the input state of whichever world is current. Each call
 * fetches that state anew through State(), so nothing is cached here and a change of current world
 * takes effect on the next call. A current world is therefore needed before any use.
 */
#pragma once
// The current world's input, as game code reads it.
#include "engine/scene/World.h"

namespace eng {

class Input {
public:
    static bool GetKey(KeyCode key) { return State().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
    static float GetAxis(std::string_view name) { return State().GetAxis(name); }
    static float GetAxisRaw(std::string_view name) { return State().GetAxisRaw(name); }
    static const std::vector<Pointer>& Pointers() { return State().Pointers(); }
    static Vector2 MousePosition() { return State().MousePosition(); }
    static CursorLockMode LockState() { return State().LockState(); }
    static void LockState(CursorLockMode mode) { State().LockState(mode); }
    static bool CursorVisible() { return State().CursorVisible(); }
    static void CursorVisible(bool visible) { State().CursorVisible(visible); }

private:
    static InputState& State() { return World::Current().GetInput(); }
};

} // namespace eng
