#pragma once
// The course's files under a content folder: what the generator writes, and the figures it reports.
#include "tools/coursegen/ClimbCheck.h"
#include "tools/coursegen/Course.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace coursegen {

// (resource path, text) of every file the generator writes: the templates, the fixtures and the scene.
std::vector<std::pair<std::string, std::string>> CourseFileTexts(const Course& course);
bool WriteCourse(const Course& course, const std::filesystem::path& contentRoot, std::string& error);
// Writes one file whole, making its folder; false, with `error` said, when it cannot.
bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string& error);

// The course's figures in a few lines: units, eggs, check points, obstacles, NPCs, the hardest jump.
std::string Figures(const CourseView& view, const ClimbReport& report, const PlayerReach& reach);

} // namespace coursegen
