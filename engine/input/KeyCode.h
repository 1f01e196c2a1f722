#pragma once
// Keys of the keyboard and the mouse buttons, by the names that scripted input and content use.
#include <optional>
#include <string_view>

namespace eng {

enum class KeyCode : int {
    None = 0,
    Space, Return, Escape, Backspace, Tab, LeftShift, RightShift, LeftControl, RightControl, LeftAlt,
    RightAlt, UpArrow, DownArrow, LeftArrow, RightArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,
    Count
};

std::optional<KeyCode> ParseKeyCode(std::string_view name);
std::string_view KeyName(KeyCode key);

} // namespace eng
