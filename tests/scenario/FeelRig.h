#pragma once
// One playable character on a course of boxes, played by hand from a test: the real template, the real
// controller and physics, a fixed step of 1/60 s. The stick is set directly and the jump button is pressed
// and released as the screens' button does. The measuring runs of the feel figures are built on it.
#include "engine/core/Vector3.h"
#include "game/player/Joystick.h"
#include "game/player/ThirdPersonController.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <string_view>

namespace feel {

// Every type the character templates and the courses name.
void RegisterTypes();

// A box of the course: centre, size and pitch (degrees about x; negative rises toward +z).
struct Box {
    eng::Vector3 centre;
    eng::Vector3 size;
    float pitch = 0.0f;
};
// A ramp 4 wide and 0.4 thick whose top face rises at `degrees` toward +z from the line (baseZ, baseY).
Box Ramp(float baseZ, float baseY, float degrees, float length);
// The JSON object of a box on the ground layer.
std::string BoxJson(const Box& box, std::string_view name);

class FeelRig {
public:
    static constexpr double Dt = 1.0 / 60.0;

    // The character of `index` standing at `start` on a wide flat ground whose top is y = 0, the camera
    // behind it looking along +z, with the course's extra objects (JSON objects, comma-separated).
    FeelRig(int index, eng::Vector3 start, std::string_view courseObjects = "");

    ThirdPersonController& Player() { return *player_; }
    eng::Vector3 Position() const;
    void Stick(float x, float y);
    void PressJump();
    void ReleaseJump();
    void Step(int frames = 1);
    // Steps until the character stands on something again after it left the ground (or `maxFrames`).
    // Returns the frames stepped.
    int StepUntilLanded(int maxFrames = 600);
    double Time() const { return static_cast<double>(frames_) * Dt; }

private:
    eng::test::TestWorld tw_;
    eng::Ref<ThirdPersonController> player_;
    eng::Ref<Joystick> stick_;
    int frames_ = 0;
};

} // namespace feel
