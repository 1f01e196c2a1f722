// Prints the feel table of every playable character as docs/FEEL.md shows it:
//   build/tests/scenario/feelmeter [character ...]
#include "tests/scenario/FeelMeter.h"
#include "engine/core/Log.h"
#include "tests/scenario/FeelRig.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

// Measures all characters before printing any figure, because a character is a column while the
// output goes out row by row. The order of `characters` fixes both the headings and the values
// under them.
int main(int argc, char** argv) {
    feel::RegisterTypes();
    std::vector<int> characters;
    // std::atoi gives 0 for text that is not a number, so such an argument selects Character_0.
    for (int i = 1; i < argc; ++i)
        characters.push_back(std::atoi(argv[i]));
    if (characters.empty())
        characters = {0, 1, 2, 3};
    std::printf("| figure |");
    for (int c : characters)
        std::printf(" Character_%d |", c);
    // The Markdown separator needs one cell for the figure names and one per character: four
    // characters give five cells.
    std::printf("\n|---|");
    for (std::size_t i = 0; i < characters.size(); ++i)
        std::printf("---|");
    std::printf("\n");
    std::vector<feel::Figures> all;
    for (int c : characters)
        all.push_back(feel::MeasureAll(c));
    using feel::Figures;
    using feel::Jump;
    // A row names its value by member pointers, either `figure` alone or `jump` together with
    // `part`. The print loop tests only `figure`, so a row that leaves it null must set both
    // others.
    struct Row {
        const char* name;
        float Figures::*figure = nullptr; // or a jump's part:
        Jump Figures::*jump = nullptr;
        float Jump::*part = nullptr;
    };
    const Row rows[] = {
        {"walking speed (units/s)", &Figures::walkSpeed},
        {"tap jump from standing: height", nullptr, &Figures::standTap, &Jump::height},
        {"tap jump from standing: length", nullptr, &Figures::standTap, &Jump::length},
        {"held jump from standing: height", nullptr, &Figures::standHeld, &Jump::height},
        {"held jump from standing: length", nullptr, &Figures::standHeld, &Jump::length},
        {"tap jump from a run: height", nullptr, &Figures::runTap, &Jump::height},
        {"tap jump from a run: length", nullptr, &Figures::runTap, &Jump::length},
        {"held jump from a run: height", nullptr, &Figures::runHeld, &Jump::height},
        {"held jump from a run: length", nullptr, &Figures::runHeld, &Jump::length},
        {"held jump from a run: time in the air (s)", nullptr, &Figures::runHeld, &Jump::airTime},
        {"highest ledge landed on (held, running)", &Figures::highestLedge},
        {"widest gap crossed (held, running)", &Figures::widestGap},
        {"largest step walked up", &Figures::largestStep},
        {"steepest slope walked up (degrees)", &Figures::steepestSlope},
    };
    for (const Row& row : rows) {
        std::printf("| %s |", row.name);
        // The jump expression reads from left to right: for the running held jump's length it
        // picks f.runHeld, then that jump's length.
        for (const Figures& f : all)
            std::printf(" %.2f |", row.figure ? f.*row.figure : f.*row.jump.*row.part);
        std::printf("\n");
    }
    return 0;
}
