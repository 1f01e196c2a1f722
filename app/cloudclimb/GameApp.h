#pragma once
// Runs the game: registers every type, loads the scene and steps the world until the frames are done,
// the game asks to quit or the window closes.
#include "app/cloudclimb/AppOptions.h"

class GameApp {
public:
    explicit GameApp(AppOptions options) : options_(std::move(options)) {}
    // The process exit status.
    int Run();

    static constexpr const char* DefaultScene = "Demo";

private:
    int RunHeadless();
    AppOptions options_;
};
