#pragma once
// Runs the game: registers every type, loads the scene and steps the world until the frames are done,
// the game asks to quit or the window closes. A window when a display is available (real time),
// headless otherwise (a fixed step); screenshots draw offscreen when there is no window. With an input
// timeline the window steps the same fixed step, paced to the display, so that the timeline plays as it
// was recorded.
#include "app/cloudclimb/AppOptions.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace eng {
class Presenter;
class ScriptedInput;
class World;
} // namespace eng

class GameApp {
public:
    explicit GameApp(AppOptions options) : options_(std::move(options)) {}
    // The process exit status.
    int Run();

    // Called before each frame's tick, after that frame's timeline events were queued; false ends the
    // run before that frame.
    using FrameHook = std::function<bool(eng::World&)>;
    void BeforeEachFrame(FrameHook hook) { beforeFrame_ = std::move(hook); }

    static constexpr const char* DefaultScene = "Game";

private:
    int CheckContent();
    int RunFrames(eng::World& world, std::optional<eng::ScriptedInput>& script, eng::Presenter* presenter,
                  bool window);
    // False (with a line to the user) when the picture cannot be written.
    bool SaveScreenshot(const eng::Presenter& presenter, std::int64_t frame) const;

    AppOptions options_;
    std::string scene_;
    FrameHook beforeFrame_;
};
