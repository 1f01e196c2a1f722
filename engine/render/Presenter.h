#pragma once
// The engine's window presenter: an SDL2 window with an OpenGL 3.3 core context that runs the world's
// frames and shows them. Each frame it pumps the window's events into the world's input, runs
// World::Tick (the GUI pass included), then draws: the 3D pass of MeshRenderers seen from the main
// camera, the particles, the draw passes later layers add (the UI), and the GUI frame; it reports each
// frame's timings to the frame-timing capture. Game code never sees it; the app makes one for window mode
// and for offscreen screenshots.
//
// One presenter at a time; the world outlives it.
#include "engine/render/FrameBuffer.h"
#include "engine/render/GpuTimer.h"
#include "engine/render/InputPump.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ShapeRenderer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class World;

struct FrameSize {
    int width = 0;
    int height = 0;
};

// A pass drawn after the 3D pass, into the frame (bound, with its viewport set); it sets and leaves
// the GL state it needs. The UI layer draws its canvases in one.
using DrawPass = std::function<void(World& world, FrameSize size)>;

class Presenter {
public:
    struct Settings {
        std::string title = "cloudclimb";
        int width = 1280;
        int height = 720;
        // Draws without showing a window, through SDL's offscreen video driver: screenshots on
        // machines without a display.
        bool offscreen = false;
    };

    // Throws PresenterError (one line for the user) when no window or GL 3.3 context can be made.
    Presenter(World& world, const Settings& settings);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // One frame with the real time since the previous one (the frame rate target's delta for the
    // first), paced to that target; false once the window was closed (no frame is run then).
    bool Frame();
    // One frame of the given delta, unpaced (offscreen runs and tests step a fixed delta).
    bool Frame(double realDelta);
    // One frame of the given delta, paced to the frame rate target: a run of fixed steps (a replayed
    // input timeline) shown at the display's speed.
    bool PacedFrame(double realDelta);

    void AddDrawPass(DrawPass pass);
    // The last frame drawn.
    Screenshot Capture() const;
    FrameSize Size() const;
    bool Closed() const { return closed_; }
    // The GL version and renderer, for a log line.
    const std::string& Description() const { return description_; }

    // A stalled window (dragged, stopped in a debugger) would otherwise hand the game one huge step.
    static constexpr double MaxFrameDelta = 1.0 / 3.0;

private:
    void Open(const Settings& settings);
    void Shutdown();
    void PumpEvents();
    void ApplyCursor();
    void Draw();
    void ReportTiming(std::chrono::steady_clock::time_point started,
                      std::chrono::steady_clock::time_point drawing,
                      std::chrono::steady_clock::time_point presenting,
                      std::chrono::steady_clock::time_point done);

    World& world_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
    bool guiStarted_ = false;
    std::optional<std::string> previousDriver_; // the video driver hint an offscreen presenter replaced
    bool replacedDriver_ = false;
    std::unique_ptr<ShapeRenderer> shapes_;
    std::unique_ptr<ParticleRenderer> particles_;
    std::unique_ptr<FrameBuffer> frame_;
    InputPump pump_;
    std::vector<DrawPass> passes_;
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
    std::optional<std::chrono::steady_clock::time_point> lastStarted_;
    std::unique_ptr<GpuTimer> gpuTimer_;
    std::string description_;
    bool closed_ = false;
    CursorLockMode appliedLock_ = CursorLockMode::None;
    bool appliedCursorVisible_ = true;
};

} // namespace eng
