/*
 * Opens an SDL window with an OpenGL context and runs the world in it. A frame feeds SDL events to
 * the world's input, ticks the world, draws shapes, particles, added passes and the GUI into one
 * frame buffer, then copies that to the window and swaps. Frame() measures the time step,
 * PacedFrame adds the wait up to the target length, and Frame(double) does the work. Open and
 * Shutdown share pointers and flags that record how far opening got, so one routine undoes both a
 * failed and a complete opening.
 */
#include "engine/render/Presenter.h"

#include "engine/gui/FrameTimingCapture.h"
#include "engine/gui/Gui.h"
#include "engine/render/GlApi.h"
#include "engine/render/GuiPass.h"
#include "engine/render/PresenterError.h"
#include "engine/scene/World.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstdlib>
#include <thread>

namespace eng {
namespace {

// Allows one presenter at a time in the process; set only once Open has succeeded.
bool presenterOpen = false;

std::string SdlFailure(const std::string& what) {
    return what + ": " + SDL_GetError();
}

} // namespace

Presenter::Presenter(World& world, const Settings& settings) : world_(world) {
    // Stands outside the try: Shutdown switches off the world's GUI pass, and a refused second
    // presenter must not do that to one already running on the same world.
    if (presenterOpen)
        throw PresenterError("a window presenter is open already");
    try {
        Open(settings);
    } catch (...) {
        // A constructor that throws gets no destructor call, so whatever Open had made is released
        // here.
        Shutdown();
        throw;
    }
    presenterOpen = true;
}

Presenter::~Presenter() {
    Shutdown();
    presenterOpen = false;
}

void Presenter::Open(const Settings& settings) {
    if (settings.offscreen) {
        // The earlier hint is copied before it is overwritten, so that Shutdown can put it back.
        if (const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER))
            previousDriver_ = hint;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        replacedDriver_ = true;
    }
    // EGL on X11 as well: without a GL driver, GLX context creation ends the process with an X error,
    // where EGL fails with an error the app can fall back from.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw PresenterError(SdlFailure("no video device"));
    // Set right after the start, so the checks below can throw and Shutdown still stops the video
    // subsystem.
    videoStarted_ = true;
    // When no display answers, SDL falls back to a driver without a screen: a window nobody sees.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A driver named in the environment is a deliberate choice, so a screenless one is then
    // accepted.
    if (!settings.offscreen && !std::getenv("SDL_VIDEODRIVER") &&
        (driver == "offscreen" || driver == "dummy"))
        throw PresenterError("no display answers (SDL fell back to its " + driver + " driver)");

    // SDL reads these when it creates the window and context, so they have to come before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The frame buffer has its own depth; the window's needs none.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | (settings.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    if (!window_)
        throw PresenterError(SdlFailure("no window"));
    context_ = SDL_GL_CreateContext(window_);
    if (!context_)
        throw PresenterError(SdlFailure("no OpenGL 3.3 core context"));
    // Asks the context what it really is: 3.2 is refused, while 3.3 and 4.1 pass.
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3))
        throw PresenterError("no OpenGL 3.3 core context (the driver gives " + std::to_string(major) + "." +
                             std::to_string(minor) + ")");
    const auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    description_ = "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
    // Offscreen frames run as fast as they can; a window waits for the display where it may.
    SDL_GL_SetSwapInterval(settings.offscreen ? 0 : 1);

    // From here on the current context is needed, as these constructors make GL objects.
    shapes_ = std::make_unique<ShapeRenderer>();
    particles_ = std::make_unique<ParticleRenderer>();
    frame_ = std::make_unique<FrameBuffer>();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    frame_->Resize(width, height);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Set before the backends start, so that a failure in either still gets the ImGui context
    // destroyed.
    guiStarted_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no layout file in the working folder
    // The cursor is the game's: its visibility follows the input state's.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    if (!ImGui_ImplSDL2_InitForOpenGL(window_, context_) || !ImGui_ImplOpenGL3_Init("#version 330 core"))
        throw PresenterError("the GUI cannot start on this GL context");
    Gui::InstallFonts();
    gpuTimer_ = std::make_unique<GpuTimer>();
    // Comes last because the pass starts ImGui frames as soon as it is enabled, and those need
    // both backends ready.
    world_.System<GuiPass>().Enabled(true);
}

// Takes things down in dependency order and checks each one, since Open may have stopped at any
// step.
void Presenter::Shutdown() {
    // Passes may hold GL objects: they go while the context is still current.
    passes_.clear();
    gpuTimer_.reset();
    if (GuiPass* gui = world_.FindSystem<GuiPass>())
        gui->Enabled(false);
    if (guiStarted_) {
        ImGuiIO& io = ImGui::GetIO();
        // A backend that never started has no user data, and its shutdown must not be called then.
        if (io.BackendRendererUserData)
            ImGui_ImplOpenGL3_Shutdown();
        if (io.BackendPlatformUserData)
            ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        guiStarted_ = false;
    }
    // These own GL objects, so they go before the context does.
    particles_.reset();
    shapes_.reset();
    frame_.reset();
    if (context_)
        SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_)
        SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    // Hints are process-wide; without this, a later window would open offscreen as well.
    if (replacedDriver_) {
        if (previousDriver_)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, previousDriver_->c_str());
        else
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        replacedDriver_ = false;
    }
}

bool Presenter::Frame() {
    if (closed_)
        return false;
    const double target = world_.GetClock().TargetDelta();
    const auto now = std::chrono::steady_clock::now();
    // The first frame has no earlier one to measure from and takes the target step.
    const double delta = lastFrame_ ? std::chrono::duration<double>(now - *lastFrame_).count() : target;
    // After a long stall the world moves on by MaxFrameDelta at most, not by the whole gap.
    return PacedFrame(delta < MaxFrameDelta ? delta : MaxFrameDelta);
}

bool Presenter::PacedFrame(double realDelta) {
    if (closed_)
        return false;
    const auto start = std::chrono::steady_clock::now();
    // Taken at the start, so the next measured step covers both this frame's work and its sleep.
    lastFrame_ = start;
    const bool open = Frame(realDelta);
    // With a target of 20 ms, a 12 ms frame sleeps for 8 ms and a 25 ms frame does not sleep.
    // Waiting for a point in time, not for a duration, leaves the work already counted.
    std::this_thread::sleep_until(start + std::chrono::duration<double>(world_.GetClock().TargetDelta()));
    return open;
}

bool Presenter::Frame(double realDelta) {
    using Steady = std::chrono::steady_clock;
    const auto started = Steady::now();
    if (!closed_)
        PumpEvents();
    // Tested again because the events just read may have closed the window; the world is then not
    // ticked.
    if (closed_)
        return false;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // Follows the window's size before the tick, so game code and drawing see the same dimensions
    // through Size().
    frame_->Resize(width, height);
    // Both backends must prepare before ImGui::NewFrame, which the GUI pass calls inside the tick.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    world_.Tick(realDelta);
    // After the tick, so a cursor change made by game code takes effect in the same frame.
    ApplyCursor();
    const auto drawing = Steady::now();
    gpuTimer_->Begin();
    Draw();
    gpuTimer_->End();
    const auto presenting = Steady::now();
    SDL_GL_SwapWindow(window_);
    const auto done = Steady::now();
    ReportTiming(started, drawing, presenting, done);
    return true;
}

void Presenter::ReportTiming(std::chrono::steady_clock::time_point started,
                             std::chrono::steady_clock::time_point drawing,
                             std::chrono::steady_clock::time_point presenting,
                             std::chrono::steady_clock::time_point done) {
    const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    FrameTiming t;
    // The whole frame runs from this frame's start to the next one's, pacing included.
    t.frameMs = lastStarted_ ? ms(started - *lastStarted_) : ms(done - started);
    lastStarted_ = started;
    t.presentWaitMs = ms(done - presenting);
    // Includes the drawing that renderThreadMs reports separately. With marks at 0, 5, 8 and 16
    // ms, main is 8, render 3 and the present wait 8.
    t.mainThreadMs = ms(presenting - started);
    t.renderThreadMs = ms(presenting - drawing);
    // Belongs to an earlier frame than the other figures, as GPU results arrive late.
    t.gpuMs = gpuTimer_->LatestMilliseconds();
    FrameTimingCapture::Of(world_).Report(t);
}

void Presenter::PumpEvents() {
    int width = 0, height = 0;
    // Uses the window size, not the drawable size, because SDL reports mouse positions in window
    // coordinates.
    SDL_GetWindowSize(window_, &width, &height);
    pump_.ScreenSize(width, height);
    world_.GetInput().ScreenSize(Vector2(static_cast<float>(width), static_cast<float>(height)));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // ImGui and the game both get every event; neither takes one away from the other.
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (pump_.Handle(e, world_.GetInput()))
            closed_ = true;
    }
}

// Calls SDL only when the wanted state differs from the one last applied. Locked uses relative
// mouse mode and Confined grabs the window; another lock state releases both.
void Presenter::ApplyCursor() {
    const InputState& input = world_.GetInput();
    if (input.LockState() != appliedLock_) {
        appliedLock_ = input.LockState();
        SDL_SetRelativeMouseMode(appliedLock_ == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowGrab(window_, appliedLock_ == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    }
    if (input.CursorVisible() != appliedCursorVisible_) {
        appliedCursorVisible_ = input.CursorVisible();
        SDL_ShowCursor(appliedCursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
    }
}

void Presenter::Draw() {
    const FrameSize size = Size();
    frame_->Bind();
    shapes_->Draw(world_, size.width, size.height);
    particles_->Draw(world_, size.width, size.height);
    for (const DrawPass& pass : passes_) {
        // Bound again for each pass, since the one before may have left its own framebuffer bound.
        frame_->Bind();
        pass(world_, size);
    }
    // Taking the frame clears its mark, so a tick that made no GUI does not draw old data again.
    if (world_.System<GuiPass>().TakeFrame()) {
        frame_->Bind();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
    frame_->CopyToWindow();
}

// Passes run in the order added, over the particles and under the GUI. They are dropped in
// Shutdown while the context still exists.
void Presenter::AddDrawPass(DrawPass pass) {
    passes_.push_back(std::move(pass));
}

// Reads the presenter's own buffer, so the picture has the GUI in it and does not depend on what
// the window shows.
Screenshot Presenter::Capture() const {
    return frame_->Read();
}

FrameSize Presenter::Size() const {
    return FrameSize{frame_->Width(), frame_->Height()};
}

} // namespace eng
