#pragma once
// The game's drawn pictures: the tier emblems and the screens' sprites (buttons, panels, icons). Every
// picture is drawn from code alone, the same pixels on every run.
#include "tools/tiergen/Picture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tiergen {

struct Sprite {
    std::string path; // under the content folder, "Sprites/Tiers/Tier0.png"
    Picture picture;
};

// One emblem per tier of the tier table.
constexpr int TierCount = 8;
Picture TierEmblem(int tier);

std::vector<Sprite> BuildAll();
// Writes every picture under `contentRoot`; false (with a line on stderr) when a file cannot be written.
bool WriteAll(const std::filesystem::path& contentRoot);

} // namespace tiergen
