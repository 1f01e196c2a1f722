/*
 * Turns a course into JSON files under a content folder and puts the figures of its check into
 * text. CourseFileTexts pairs each path, without its extension, with its content; WriteCourse adds
 * the extension and passes each pair to WriteTextFile, which describes a failure in `error`.
 * Figures writes nothing itself and only returns its lines.
 */
#include "tools/coursegen/CourseFiles.h"

#include "tools/coursegen/CourseTemplates.h"

#include <fmt/format.h>
#include <fstream>

namespace coursegen {

std::vector<std::pair<std::string, std::string>> CourseFileTexts(const Course& course) {
    auto files = TemplateFiles();
    files.emplace_back(FixturesPath, FixturesText(course));
    files.emplace_back("Scenes/MapEditor", SceneText(course));
    return files;
}

bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::error_code failed;
    std::filesystem::create_directories(file.parent_path(), failed);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test so that a failure while flushing the last bytes counts too.
    out.close();
    if (failed || !out) {
        error = fmt::format("cannot write {}", file.string());
        return false;
    }
    return true;
}

bool WriteCourse(const Course& course, const std::filesystem::path& contentRoot, std::string& error) {
    // Stops at the first file that fails; those written before it stay on disk with their new
    // content.
    for (const auto& [path, text] : CourseFileTexts(course))
        if (!WriteTextFile(contentRoot / (path + ".json"), text, error))
            return false;
    return true;
}

std::string Figures(const CourseView& view, const ClimbReport& report, const PlayerReach& reach) {
    const PlayerFeel& f = reach.Figures();
    std::string text;
    text += fmt::format(
        "course: {} grounds on the path (the base camp and the finish ground among them), top at {:.1f}\n",
        view.path.size(), report.highestGround);
    text += fmt::format("course: {} eggs, {} check points, {} obstacles, {} NPCs, {} solid boxes\n",
                        view.eggs.size(), view.checkPoints.size(), view.obstacles.size(), view.npcs.size(),
                        view.solids.size());
    text += fmt::format("player: walk {} u/s, jump {} (held: apex {:.2f}, widest gap on the level {:.2f})\n",
                        f.MoveSpeed, f.JumpPower, reach.Apex(), reach.MaxGap(0.0f));
    // The share is a fraction, so 0.8 prints as 80%.
    text += fmt::format("jumps: {}, the hardest takes {:.0f}% of the player's reach ({})\n", report.jumps,
                        report.hardestShare * 100, report.hardestJump);
    text += fmt::format("check: {}\n",
                        report.Passed() ? "climbable" : fmt::format("{} problems", report.problems.size()));
    return text;
}

} // namespace coursegen
