// coursegen [--check] [--seed N] [CONTENT_DIR]: writes the course (the step-ground templates, the course's
// fixtures and the map-editor scene) under CONTENT_DIR (default: content), runs the map-editor save on it
// into Prefabs/MapData/SaveMapData, and checks that the course can be climbed. --check only loads the
// committed course and checks it. Exit status 1 when the check or a write fails, 2 for bad options.
#include "engine/content/Content.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/World.h"
#include "tools/coursegen/Course.h"
#include "tools/coursegen/CourseFiles.h"
#include "tools/coursegen/CourseWorld.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    bool checkOnly = false;
    std::uint64_t seed = coursegen::DefaultSeed;
    std::string root = "content";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") {
            checkOnly = true;
        } else if (a == "--seed" && i + 1 < argc) {
            const char* s = argv[++i];
            const auto [p, ec] = std::from_chars(s, s + std::strlen(s), seed);
            if (ec != std::errc() || *p != '\0') {
                std::fprintf(stderr, "coursegen: --seed takes a whole number\n");
                return 2;
            }
        } else if (!a.empty() && a[0] != '-') {
            root = a;
        } else {
            std::fprintf(stderr, "usage: coursegen [--check] [--seed N] [CONTENT_DIR]\n");
            return 2;
        }
    }
    if (!checkOnly) {
        std::string error;
        if (!coursegen::WriteCourse(coursegen::Generate(seed), root, error)) {
            std::fprintf(stderr, "coursegen: %s\n", error.c_str());
            return 1;
        }
    }
    coursegen::RegisterCourseTypes(eng::TypeRegistry::Default());
    eng::Content::SetRoot(root);
    eng::World world;
    world.MakeCurrent();
    try {
        eng::Content::Of(world).LoadScene(coursegen::MapEditorScene);
    } catch (const eng::ContentError& e) {
        for (const std::string& line : e.Lines())
            std::fprintf(stderr, "coursegen: %s\n", line.c_str());
        return 1;
    }
    const coursegen::CourseView view = coursegen::ViewOf(world);
    if (!checkOnly) {
        std::string error;
        if (!coursegen::WriteSaveMap(world, root, error)) {
            std::fprintf(stderr, "coursegen: %s\n", error.c_str());
            return 1;
        }
    }
    const coursegen::PlayerReach reach;
    const coursegen::ClimbReport report = coursegen::CheckClimb(view, reach);
    for (const std::string& p : report.problems)
        std::fprintf(stderr, "coursegen: %s\n", p.c_str());
    std::printf("%s", coursegen::Figures(view, report, reach).c_str());
    return report.Passed() ? 0 : 1;
}
