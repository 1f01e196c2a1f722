#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::string scene;
    std::string inputFile;
    std::optional<std::uint64_t> seed;
    std::string saveDir;
    std::string contentDir;
    // Every this many frames a picture of the frame goes into screenshotDir.
    std::optional<std::int64_t> screenshotEvery;
    std::string screenshotDir;
    // The window's (or the offscreen frame's) size in pixels.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool checkContent = false;
    bool saveMap = false;
    bool help = false;
    // Seconds of game time between the progress lines of a run without a window; 0 prints none.
    int reportEvery = 1;

    // Throws std::invalid_argument with a message for the user.
    static AppOptions Parse(const std::vector<std::string>& args);
    static std::string HelpText();
};
