// Prints the feel table of every playable character as docs/FEEL.md shows it:
//   build/tests/scenario/feelmeter [character ...]
#include "tests/scenario/FeelMeter.h"
#include "engine/core/Log.h"
#include "tests/scenario/FeelRig.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    feel::RegisterTypes();
    std::vector<int> characters;
    for (int i = 1; i < argc; ++i)
        characters.push_back(std::atoi(argv[i]));
    if (characters.empty())
        characters = {0, 1, 2, 3};
    std::printf("| figure |");
    for (int c : characters)
        std::printf(" Character_%d |", c);
    std::printf("\n|---|");
    for (std::size_t i = 0; i < characters.size(); ++i)
        std::printf("---|");
    std::printf("\n");
    std::vector<feel::Figures> all;
    for (int c : characters)
        all.push_back(feel::MeasureAll(c));
    const auto row = [&](const char* name, auto get, const char* format) {
        std::printf("| %s |", name);
        for (const feel::Figures& f : all) {
            std::printf(" ");
            std::printf(format, get(f));
            std::printf(" |");
        }
        std::printf("\n");
    };
    row(
        "walking speed (units/s)", [](const feel::Figures& f) { return f.walkSpeed; }, "%.2f");
    row(
        "tap jump from standing: height", [](const feel::Figures& f) { return f.standTap.height; }, "%.2f");
    row(
        "tap jump from standing: length", [](const feel::Figures& f) { return f.standTap.length; }, "%.2f");
    row(
        "held jump from standing: height", [](const feel::Figures& f) { return f.standHeld.height; }, "%.2f");
    row(
        "held jump from standing: length", [](const feel::Figures& f) { return f.standHeld.length; }, "%.2f");
    row(
        "tap jump from a run: height", [](const feel::Figures& f) { return f.runTap.height; }, "%.2f");
    row(
        "tap jump from a run: length", [](const feel::Figures& f) { return f.runTap.length; }, "%.2f");
    row(
        "held jump from a run: height", [](const feel::Figures& f) { return f.runHeld.height; }, "%.2f");
    row(
        "held jump from a run: length", [](const feel::Figures& f) { return f.runHeld.length; }, "%.2f");
    row(
        "held jump from a run: time in the air (s)", [](const feel::Figures& f) { return f.runHeld.airTime; },
        "%.2f");
    row(
        "highest ledge landed on (held, running)", [](const feel::Figures& f) { return f.highestLedge; },
        "%.2f");
    row(
        "widest gap crossed (held, running)", [](const feel::Figures& f) { return f.widestGap; }, "%.2f");
    row(
        "largest step walked up", [](const feel::Figures& f) { return f.largestStep; }, "%.2f");
    row(
        "steepest slope walked up (degrees)", [](const feel::Figures& f) { return f.steepestSlope; }, "%.1f");
    return 0;
}
