/*
 * Draws the tier pictures into a temporary folder and compares their bytes with those in the
 * content folder, which is only read. The emblems are then checked in memory for an opaque middle,
 * a clear corner and a look that no other tier shares.
 */
#include "tests/engine/storage/TempFolder.h"
#include "tools/tiergen/Art.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::filesystem::path Content = CLOUDCLIMB_CONTENT_DIR;

TEST(TierArt, RedrawingThePicturesChangesNothingInContent) {
    eng::test::TempFolder folder;
    ASSERT_TRUE(tiergen::WriteAll(folder.Path()));
    std::set<std::string> paths;
    for (const tiergen::Sprite& s : tiergen::BuildAll()) {
        EXPECT_TRUE(paths.insert(s.path).second) << "two pictures at " << s.path;
        const std::string drawn = ReadAll(folder.Path() / s.path);
        // Two missing files would both read as empty and compare equal, so the drawn one must have
        // content first.
        ASSERT_FALSE(drawn.empty()) << s.path;
        EXPECT_EQ(ReadAll(Content / s.path), drawn) << s.path << ": run tiergen and commit content/";
    }
    for (int t = 0; t < tiergen::TierCount; ++t)
        EXPECT_EQ(paths.count("Sprites/Tiers/Tier" + std::to_string(t) + ".png"), 1u) << t;
}

TEST(TierArt, EveryTierHasAPictureOfItsOwn) {
    std::set<std::vector<std::uint8_t>> seen;
    for (int t = 0; t < tiergen::TierCount; ++t) {
        const eng::Screenshot shot = tiergen::TierEmblem(t).ToScreenshot();
        EXPECT_GT(shot.Pixel(128, 134).a, 0.99f) << "the badge's centre is opaque";
        EXPECT_LT(shot.Pixel(2, 2).a, 0.01f) << "the corners are clear";
        // The set holds whole pixel arrays, so a single differing byte is enough to count as
        // another picture.
        EXPECT_TRUE(seen.insert(shot.Rgba()).second) << "tier " << t << " looks like another";
    }
}

} // namespace
