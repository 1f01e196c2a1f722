#pragma once
// The 32 object layers by name, and masks built from names. The first layers are the engine's own;
// content names the others (content/ProjectSettings.json).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class LayerMask {
public:
    static constexpr int Count = 32;
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    // Unknown names add nothing to the mask.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Returns the built-in names only (tests).
    static void Reset();

private:
    static std::array<std::string, Count>& Names();
};

} // namespace eng
