// Runs under a display (`xvfb-run -a`) or, without one, through SDL's offscreen driver; skips where no
// OpenGL 3.3 context can be made.
#include "engine/render/Presenter.h"
#include "engine/render/GlApi.h"
#include "engine/render/PresenterError.h"
#include "engine/render/RegisterRenderTypes.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/TestPresenter.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <thread>

namespace eng::test {
namespace {

// Within one step of the 8-bit channels.
bool Near(Color a, Color b) {
    const float step = 1.0f / 255.0f;
    // Alpha is left out of the comparison.
    return std::fabs(a.r - b.r) <= step && std::fabs(a.g - b.g) <= step && std::fabs(a.b - b.b) <= step;
}

class GuiCounter : public Behaviour {
public:
    int calls = 0;

protected:
    void OnGui() override { ++calls; }
};

// Each test loads a scene, opens a small presenter on its world, runs frames and reads pixels,
// clock or input afterwards. The world must have its scene and the presenter must be open before
// Frames is called.
class PresenterTest : public ::testing::Test {
protected:
    void SetUp() override { eng::RegisterRenderTypes(TypeRegistry::Default()); }

    // A small window of the scene; false (the test skips) where the machine has no GL 3.3.
    bool Open(std::string_view scene) {
        tw.LoadScene(scene);
        // A returned value is the reason for failing, kept for the skip message; an empty one
        // means the presenter is open.
        if (const auto failed = OpenTestPresenter(presenter, tw.world(), 160, 120)) {
            skipReason = *failed;
            return false;
        }
        return true;
    }
    // Captures only the last frame. Each one steps a fixed sixtieth of a second, so results do not
    // depend on the machine's speed.
    Screenshot Frames(int count) {
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(presenter->Frame(1.0 / 60.0));
        return presenter->Capture();
    }

    TestWorld tw;
    // Declared after the world, so it is destroyed first and never outlives the world it was
    // opened on.
    std::optional<Presenter> presenter;
    std::string skipReason;
};

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test would run on without a presenter. The scene's commas are
// harmless, being inside one string literal.
#define OPEN_OR_SKIP(scene)                                                                                  \
    if (!Open(scene))                                                                                        \
    GTEST_SKIP() << "no GL context: " << skipReason

// The camera sits at the origin looking along +z, so the box 3 units ahead covers the middle and
// leaves the corners blue.
constexpr const char* RedBox = R"({"objects": [
    {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "BackgroundColor": [0, 0, 1]}]},
    {"name": "Box", "position": [0, 0, 3], "components": [{"type": "MeshRenderer", "Color": [1, 0, 0]}]}]})";

TEST_F(PresenterTest, ARedBoxInFrontOfTheCameraShowsRedInTheMiddle) {
    OPEN_OR_SKIP(RedBox);
    const Screenshot shot = Frames(3);
    ASSERT_EQ(shot.Width(), 160);
    ASSERT_EQ(shot.Height(), 120);
    const Color middle = shot.Pixel(80, 60);
    // Bounds rather than exact red, since lighting changes the shade; the unlit background below
    // is compared exactly.
    EXPECT_GT(middle.r, 0.5f) << middle;
    EXPECT_LT(middle.g, 0.05f) << middle;
    EXPECT_LT(middle.b, 0.05f) << middle;
    EXPECT_EQ(shot.Pixel(2, 2), Color::Blue()) << "the camera's background around it";
    EXPECT_EQ(tw.world().GetClock().FrameCount(), 3);

    const auto file = std::filesystem::temp_directory_path() / "cloudclimb-presenter-test.png";
    ASSERT_TRUE(shot.SavePng(file));
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so offsets match the
    // screenshot's RGBA bytes.
    unsigned char* png = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 120);
    // Row 60, column 80: (60 * 160 + 80) * 4 = 38720.
    const std::size_t at = (60 * 160 + 80) * 4;
    EXPECT_EQ(png[at], shot.Rgba()[at]);
    EXPECT_EQ(png[at + 1], shot.Rgba()[at + 1]);
    stbi_image_free(png);
    std::filesystem::remove(file);
}

TEST_F(PresenterTest, APlaneIsSeenFromAboveOnlyAndTheLightComesFromAbove) {
    OPEN_OR_SKIP(R"({"objects": [
        {"name": "Eye", "position": [0, 5, 0], "rotation": [90, 0, 0],
         "components": [{"type": "Camera", "BackgroundColor": [0, 0, 0]}]},
        {"name": "Floor", "scale": [20, 1, 20], "components": [{"type": "MeshRenderer", "Shape": "Plane"}]},
        {"name": "Ball", "position": [0, 0, 10], "components": [{"type": "MeshRenderer", "Shape": "Sphere"}]}]})");
    const Color above = Frames(1).Pixel(80, 60);
    EXPECT_GT(above.g, 0.5f) << "a white plane, lit from above: " << above;

    Transform& eye = tw.Object("Eye").GetTransform();
    // Moved under the floor and turned to look up. Plane triangles face one way only, so the black
    // background shows through.
    eye.Position(Vector3(0, -5, 0));
    eye.EulerAngles(Vector3(-90, 0, 0));
    EXPECT_EQ(Frames(1).Pixel(80, 60), Color::Black()) << "from below the plane is not drawn";

    // Level with the ball, which fills the frame's middle: its top is lit, its bottom in shadow.
    eye.Position(Vector3(0, 0, 8.5f));
    eye.EulerAngles(Vector3::Zero());
    const Screenshot ball = Frames(1);
    // Pixel rows count from the top, so row 30 is the upper half of the picture and row 90 the
    // lower.
    const Color top = ball.Pixel(80, 30), bottom = ball.Pixel(80, 90);
    EXPECT_GT(top.r, bottom.r + 0.2f) << top << " over " << bottom;
    EXPECT_GT(bottom.r, 0.3f) << "ambient light reaches the shadow side";
}

TEST_F(PresenterTest, DrawPassesRunAfterThe3DPassAndOnGuiRunsEveryFrame) {
    OPEN_OR_SKIP(RedBox);
    GuiCounter& gui = tw.Object("Box").AddComponent<GuiCounter>();
    FrameSize seen;
    presenter->AddDrawPass([&](World& world, FrameSize size) {
        EXPECT_EQ(&world, &tw.world());
        seen = size;
        glEnable(GL_SCISSOR_TEST);
        // OpenGL counts from the bottom-left corner, so this square covers the picture's last ten
        // rows. Of 120 rows, row 117 lies inside it.
        glScissor(0, 0, 10, 10);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The scissor is context state and limits glClear too; left on, it would stay in force for
        // drawing after this pass.
        glDisable(GL_SCISSOR_TEST);
    });
    const Screenshot shot = Frames(2);
    EXPECT_EQ(seen.width, 160);
    EXPECT_EQ(seen.height, 120);
    EXPECT_EQ(shot.Pixel(2, 117), Color::Green()) << "the pass drew over the bottom-left corner";
    // The pixel still has the camera's background, so the pass drew over the 3D picture and its
    // clear stayed inside the square.
    EXPECT_EQ(shot.Pixel(150, 2), Color::Blue());
    EXPECT_GT(shot.Pixel(80, 60).r, 0.5f);
    EXPECT_EQ(gui.calls, 2);
}

TEST_F(PresenterTest, WindowEventsReachTheInputAndClosingEndsTheFrames) {
    OPEN_OR_SKIP(RedBox);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    // Goes through SDL's real queue, which the presenter empties as part of its frame.
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    Frames(1);
    EXPECT_TRUE(tw.world().GetInput().GetKeyDown(KeyCode::W));

    // Setting the lock only records a wish; the next presenter frame passes it on to SDL, hence a
    // frame after each change.
    tw.world().GetInput().LockState(CursorLockMode::Locked);
    Frames(1);
    // Relative mode is only expected with a real display; the offscreen driver may not offer it.
    if (DisplayAvailable()) {
        EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE) << "a locked cursor is relative mouse mode";
    }
    tw.world().GetInput().LockState(CursorLockMode::None);
    Frames(1);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // Taken before the frame that meets the quit event, as that frame must already leave the clock
    // alone. Later calls stay refused with no further event.
    const auto frames = tw.world().GetClock().FrameCount();
    EXPECT_FALSE(presenter->Frame(1.0 / 60.0));
    EXPECT_TRUE(presenter->Closed());
    EXPECT_FALSE(presenter->Frame());
    EXPECT_EQ(tw.world().GetClock().FrameCount(), frames) << "a closed window runs no more frames";
}

TEST_F(PresenterTest, FramesRunOnTheMeasuredRealDelta) {
    OPEN_OR_SKIP(RedBox);
    const Clock& clock = tw.world().GetClock();
    ASSERT_TRUE(presenter->Frame());
    // The cast gives the target the same float rounding as the delta; the double value would
    // differ by more than this comparison allows.
    EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), static_cast<float>(clock.TargetDelta()))
        << "the first frame has no previous one to measure from";
    // sleep_for waits at least this long and maybe longer, so only a lower bound can be checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    ASSERT_TRUE(presenter->Frame());
    EXPECT_GE(clock.UnscaledDeltaTime(), 0.06f);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(presenter->Frame());
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), static_cast<float>(Presenter::MaxFrameDelta))
        << "a stalled frame is cut to the longest step";
}

TEST_F(PresenterTest, PacedFramesStepTheGivenDeltaWhateverTheRealTime) {
    OPEN_OR_SKIP(RedBox);
    const Clock& clock = tw.world().GetClock();
    ASSERT_TRUE(presenter->PacedFrame(1.0 / 60.0));
    std::this_thread::sleep_for(std::chrono::milliseconds(60)); // a stall does not reach the game
    ASSERT_TRUE(presenter->PacedFrame(1.0 / 60.0));
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 1.0f / 60.0f);
    // Two paced steps of 1/60 add up to 2/60, with nothing of the 60 ms pause in it.
    EXPECT_NEAR(clock.Time(), 2.0 / 60.0, 1e-9);
}

TEST_F(PresenterTest, AFrameWithoutACameraIsClearedAndSaysSoOnce) {
    OPEN_OR_SKIP(R"({"objects": [{"name": "Box", "components": [{"type": "MeshRenderer"}]}]})");
    const Screenshot shot = Frames(3);
    // Compared with one step of slack, because the colour passes through 8-bit channels.
    EXPECT_TRUE(Near(shot.Pixel(80, 60), ShapeRenderer::NoCameraColor)) << shot.Pixel(80, 60);
    // Three frames ran but the log has a single line.
    EXPECT_EQ(Log::CountContaining("No enabled camera", LogLevel::Info), 1u);
}

} // namespace
} // namespace eng::test

#if defined(__SANITIZE_ADDRESS__)
// The X11 video driver's session bus connection is never freed by libdbus itself.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its unmangled name, hence extern "C", and ignores
    // leaks whose call stack matches the pattern.
    return "leak:libdbus-1.so\n";
}
#endif
