/*
 * Measures how a character moves by playing short scenes and reading the root's position. Each
 * function builds a fresh FeelRig, drives stick and jump for a fixed time, and returns a number or
 * whether an obstacle was passed. MeasureAll combines them: it takes speed and jumps directly, and
 * finds the limits by raising an obstacle until the character fails.
 */
#include "tests/scenario/FeelMeter.h"

#include "tests/scenario/FeelRig.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace feel {
namespace {

// Frames in a second; it has to agree with the rig's time step, as all durations here are counted
// in frames.
constexpr int Second = 60;

float Horizontal(eng::Vector3 a, eng::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A missing controller counts as being in the air.
bool OnGround(FeelRig& rig) {
    const eng::CharacterController* c = rig.Player()._controller.Get();
    return c && c->IsGrounded();
}

// Runs at full stick from z = startZ, presses jump once the root passes pressZ and holds it to the end;
// returns the root after `seconds`.
eng::Vector3 RunJumpAndWait(FeelRig& rig, float pressZ, float seconds) {
    rig.Stick(0, 1);
    bool pressed = false;
    for (int f = 0; f < static_cast<int>(seconds * Second); ++f) {
        // Checked before the step, so the jump starts in the first frame after the line is passed.
        // If the character never gets that far, it never jumps.
        if (!pressed && rig.Position().z >= pressZ) {
            rig.PressJump();
            pressed = true;
        }
        rig.Step();
    }
    return rig.Position();
}

} // namespace

float MeasureWalkSpeed(int character) {
    FeelRig rig(character, {0, 0.05f, 0});
    rig.Stick(0, 1);
    // One second is left out of the measurement, so starting up and turning do not lower the
    // average.
    rig.Step(Second); // up to speed and turned
    const eng::Vector3 from = rig.Position();
    rig.Step(2 * Second);
    return Horizontal(rig.Position(), from) / 2.0f;
}

Jump MeasureJump(int character, bool run, float holdSeconds) {
    FeelRig rig(character, {0, 0.05f, 0});
    if (run) {
        rig.Stick(0, 1);
        rig.Step(Second);
    }
    const eng::Vector3 from = rig.Position();
    rig.PressJump();
    // Pushed even for a standing jump, which is why that one has a length too.
    rig.Stick(0, 1);
    Jump jump;
    // Stays false until the character is first seen off the ground. Without it, a frame still
    // grounded after the press would count as the landing.
    bool left = false;
    // Gives up after 10 s; length and air time then keep their initial values.
    for (int f = 1; f <= 10 * Second; ++f) {
        // 0.25 s rounds to 15 frames, so the release comes before frame 16. With 0 it comes before
        // frame 1, and a negative value holds the jump throughout.
        if (holdSeconds >= 0 && f > static_cast<int>(std::lround(holdSeconds * Second)))
            rig.ReleaseJump();
        rig.Step();
        const eng::Vector3 p = rig.Position();
        jump.height = std::max(jump.height, p.y - from.y);
        left = left || !OnGround(rig);
        if (left && OnGround(rig)) {
            jump.length = Horizontal(p, from);
            // Counted from the press, so it includes any frames before the feet leave the ground.
            jump.airTime = static_cast<float>(f) / Second;
            break;
        }
    }
    return jump;
}

bool ClimbsStep(int character, float height) {
    FeelRig rig(character, {0, 0.05f, 0}, BoxJson({{0, height / 2, 22}, {4, height, 40}}, "Step"));
    rig.Stick(0, 1);
    rig.Step(Second);
    // The step begins at z = 2. For a height of 0.05 the first condition already holds on the
    // ground, so the second must show that the character got past the edge.
    return rig.Position().y > height - 0.05f && rig.Position().z > 2.2f;
}

bool WalksUpSlope(int character, float degrees) {
    FeelRig rig(character, {0, 0.05f, 0}, BoxJson(Ramp(1, 0, degrees, 40), "Ramp"));
    rig.Stick(0, 1);
    rig.Step(2 * Second);
    return rig.Position().y > 1.5f;
}

bool LandsOnLedge(int character, float height, float takeOff) {
    const float face = 6.0f;
    // The box is centred 20 beyond the face and is 40 deep, so its front is exactly at the face.
    FeelRig rig(character, {0, 0.05f, 0}, BoxJson({{0, height / 2, face + 20}, {4, height, 40}}, "Ledge"));
    const eng::Vector3 end = RunJumpAndWait(rig, face - takeOff, 4.0f);
    // Height alone could be met in mid-air, so the character must also stand.
    return end.y > height - 0.05f && OnGround(rig);
}

bool CrossesGap(int character, float gap, float takeOff) {
    const float top = 1.0f;
    // The near platform ends at z = 6 and the far one begins at 6 + gap, at 12.9 for a gap of 6.9.
    // The character starts on top of the near one.
    FeelRig rig(character, {0, top + 0.05f, 0},
                BoxJson({{0, top / 2, 0}, {4, top, 12}}, "Near") + "," +
                    BoxJson({{0, top / 2, 6 + gap + 20}, {4, top, 40}}, "Far"));
    const eng::Vector3 end = RunJumpAndWait(rig, 6 - takeOff, 4.0f);
    return end.y > top - 0.05f && end.z > 6 + gap;
}

Figures MeasureAll(int character) {
    Figures f;
    f.walkSpeed = MeasureWalkSpeed(character);
    f.standTap = MeasureJump(character, false, 0);
    f.standHeld = MeasureJump(character, false, -1);
    f.runTap = MeasureJump(character, true, 0);
    f.runHeld = MeasureJump(character, true, -1);
    // Counts in whole centimetres, so no rounding error builds up. The last height climbed is kept
    // and the first failure ends the search.
    for (int cm = 5; cm <= 150 && ClimbsStep(character, static_cast<float>(cm) / 100.0f); ++cm)
        f.largestStep = static_cast<float>(cm) / 100.0f;
    for (float deg = 20; deg <= 80 && WalksUpSlope(character, deg); deg += 0.5f)
        f.steepestSlope = deg;
    // Tries take-off points from 0.1 to about 3 before the edge and stops at the first that works,
    // so a limit does not depend on one well-chosen point.
    const auto anyTakeOff = [](auto&& tries) {
        for (float d = 0.1f; d <= 3.0f; d += 0.1f)
            if (tries(d))
                return true;
        return false;
    };
    for (float h = 0.5f; h <= 5.0f; h += 0.05f) {
        // A height counts as out of reach only after every take-off point has failed. Each attempt
        // plays 4 s in a new rig, which makes these two searches the slow part.
        if (!anyTakeOff([&](float d) { return LandsOnLedge(character, h, d); }))
            break;
        f.highestLedge = h;
    }
    for (float g = 0.5f; g <= 8.0f; g += 0.05f) {
        if (!anyTakeOff([&](float d) { return CrossesGap(character, g, d); }))
            break;
        f.widestGap = g;
    }
    return f;
}

} // namespace feel
