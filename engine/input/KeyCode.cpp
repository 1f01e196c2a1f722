/*
 * Converts keys to their text names and back through one table indexed by the enum's value, so
 * both directions agree.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace eng {
namespace {

// Entries must stand in the order of KeyCode, since position is the value: "A" is at 16, as
// KeyCode::A is. A surplus name fails to compile, but a missing one only leaves an empty entry at
// the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> Names = {
    "None",       "Space",     "Return",     "Escape",      "Backspace",
    "Tab",        "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",  "UpArrow",    "DownArrow",   "LeftArrow",
    "RightArrow", "A",         "B",          "C",           "D",
    "E",          "F",         "G",          "H",           "I",
    "J",          "K",         "L",          "M",           "N",
    "O",          "P",         "Q",          "R",           "S",
    "T",          "U",         "V",          "W",           "X",
    "Y",          "Z",         "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",     "Alpha9",    "F1",         "F2",          "F3",
    "F4",         "F5",        "F6",         "F7",          "F8",
    "F9",         "F10",       "F11",        "F12",         "Mouse0",
    "Mouse1",     "Mouse2"};

} // namespace

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    // Starts at 1, so the text "None" gives nullopt, like an unknown name; matching is exact,
    // including case.
    for (std::size_t i = 1; i < Names.size(); ++i)
        if (Names[i] == name)
            return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view KeyName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    // A negative value wraps to a huge index, so it gives "None" too, as Count does.
    return i < Names.size() ? Names[i] : "None";
}

} // namespace eng
