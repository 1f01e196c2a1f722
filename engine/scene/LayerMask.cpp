/*
 * Maps layer numbers to names and names to bit masks through one table shared by the whole
 * program. An empty string marks a layer without a name.
 */
#include "engine/scene/LayerMask.h"

namespace eng {

std::array<std::string, LayerMask::Count>& LayerMask::Names() {
    static std::array<std::string, Count> names = [] {
        std::array<std::string, Count> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty())
        return -1;
    const auto& n = Names();
    for (int i = 0; i < Count; ++i)
        if (n[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string none;
    if (layer < 0 || layer >= Count)
        return none;
    return Names()[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < Count)
        Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // Unknown names add no bit. With the initial names, "Water" (4) and "UI" (5) give 16 | 32 =
    // 48.
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0)
            mask |= 1u << static_cast<unsigned>(layer);
    return mask;
}

void LayerMask::Reset() {
    auto& n = Names();
    // Clears the slots that start out unnamed: 6 upward here, then 3.
    for (int i = 6; i < Count; ++i)
        n[static_cast<std::size_t>(i)].clear();
    n[3].clear();
}

} // namespace eng
