#pragma once
// The value a content text names, from a fixed table of names and values.
#include <string_view>
#include <utility>

namespace eng {

template <class E, std::size_t N>
bool FromName(const std::pair<std::string_view, E> (&table)[N], std::string_view name, E& out) {
    for (const auto& [text, value] : table)
        if (text == name) {
            out = value;
            return true;
        }
    return false;
}

} // namespace eng
