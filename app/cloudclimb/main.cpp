/*
 * Parses the command line, runs the game and turns the outcome into an exit code: 2 for bad
 * arguments, 1 for an exception during the run, otherwise what Run returns.
 */
#include "app/cloudclimb/AppOptions.h"
#include "app/cloudclimb/GameApp.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    AppOptions options;
    try {
        // Starts at argv + 1 to leave out the program name.
        options = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "cloudclimb: %s\n", e.what());
        return 2;
    }
    if (options.help) {
        std::fputs(AppOptions::HelpText().c_str(), stdout);
        return 0;
    }
    try {
        return GameApp(options).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cloudclimb: %s\n", e.what());
        return 1;
    }
}
