/*
 * Builds a small physics scene around one playable character and lets a test play it frame by
 * frame. The constructor loads ground, camera, stick and course boxes from JSON, instantiates the
 * character's template, ties its controller to the stick and lets it settle. Types must be
 * registered before that, because scenes and templates name them as text. The caller then sets
 * stick and button, steps frames and reads the position back; stepping goes through one method,
 * which keeps the frame count behind the rig's time in line with the world.
 */
#include "tests/scenario/FeelRig.h"

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/RegisterFxTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "foundations/RegisterFoundationsTypes.h"
#include "game/audio/RegisterGameAudioTypes.h"
#include "game/characters/RegisterGameCharactersTypes.h"
#include "game/map/RegisterGameMapTypes.h"
#include "game/player/RegisterGamePlayerTypes.h"
#include "game/save/RegisterGameSaveTypes.h"
#include "game/world/RegisterGameWorldTypes.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace feel {

void RegisterTypes() {
    eng::TypeRegistry& r = eng::TypeRegistry::Default();
    eng::RegisterPhysicsTypes(r);
    eng::RegisterUiTypes(r);
    eng::RegisterRenderTypes(r);
    eng::RegisterAnimTypes(r);
    eng::RegisterAudioTypes(r);
    eng::RegisterFxTypes(r);
    eng::RegisterCameraTypes(r);
    RegisterFoundationsTypes(r);
    RegisterGameSaveTypes(r);
    RegisterGameAudioTypes(r);
    RegisterGamePlayerTypes(r);
    RegisterGameMapTypes(r);
    RegisterGameWorldTypes(r);
    RegisterGameCharactersTypes(r);
}

// The centre's height is half the length times the sine, less half the thickness times the cosine.
// From a base of (0, 0), 30 degrees and length 10 give y = 2.5 - 0.173 - 0.02 = 2.307 and z =
// 8.66.
Box Ramp(float baseZ, float baseY, float degrees, float length) {
    const float a = degrees * 3.14159265f / 180.0f;
    const float thickness = 0.4f;
    // Sunk a little, so that the walk meets no edge where the ramp starts.
    return Box{{0, baseY + length / 2 * std::sin(a) - thickness / 2 * std::cos(a) - 0.02f,
                baseZ + length / 2 * std::cos(a)},
               {4, thickness, length},
               -degrees};
}

// The size goes out as the object's scale. The name is inserted unescaped, so it must hold no
// quote or backslash.
std::string BoxJson(const Box& b, std::string_view name) {
    return fmt::format(R"({{"name": "{}", "layer": "Ground", "position": [{}, {}, {}], "rotation": [{}, 0, 0],
        "scale": [{}, {}, {}], "components": [{{"type": "BoxCollider"}}]}})",
                       name, b.centre.x, b.centre.y, b.centre.z, b.pitch, b.size.x, b.size.y, b.size.z);
}

FeelRig::FeelRig(int index, eng::Vector3 start, std::string_view courseObjects) {
    // The comma before the course objects is added here, and only when there are some, so the
    // caller's list must not start with one.
    tw_.LoadScene(fmt::format(R"({{"objects": [
        {},
        {{"name": "Camera", "position": [0, 4, -10], "components": [{{"type": "Camera"}}]}},
        {{"name": "Stick", "components": [{{"type": "Joystick"}}]}}{}{}]}})",
                              BoxJson({{0, -0.5f, 0}, {400, 1, 400}}, "Ground"),
                              courseObjects.empty() ? "" : ",", courseObjects));
    const std::string path = fmt::format("Characters/Character_{}", index);
    const auto* character = tw_.content().Load<eng::GameObject>(path);
    if (!character)
        throw std::runtime_error("no template " + path);
    eng::GameObject& made = tw_.world().Instantiate(*character);
    made.GetTransform().Position(start);
    player_ = made.GetComponent<ThirdPersonController>();
    stick_ = tw_.Object("Stick").GetComponent<Joystick>();
    player_->MyJoystick = stick_;
    player_->SetPlayerState(ePlayerState::Alive);
    Step(30); // the start steps run and the character settles on the ground
}

eng::Vector3 FeelRig::Position() const {
    return player_->GetTransform().Position();
}

void FeelRig::Stick(float x, float y) {
    stick_->input = eng::Vector2(x, y);
}

void FeelRig::PressJump() {
    // Set before the handler runs, so that OnJump already finds the button held.
    player_->IsJumpBtnTouch = true;
    player_->OnJump();
}

void FeelRig::ReleaseJump() {
    player_->IsJumpBtnTouch = false;
}

void FeelRig::Step(int frames) {
    tw_.StepFrames(frames, Dt);
    frames_ += frames;
}

int FeelRig::StepUntilLanded(int maxFrames) {
    int n = 0;
    bool left = false;
    while (n < maxFrames) {
        Step();
        ++n;
        // Latches the take-off: the character may still count as grounded just after the press,
        // and without the latch that would end the loop at once. Grounded, air, air, grounded
        // returns 4; a character that never leaves the ground uses up maxFrames.
        left = left || !player_->Grounded;
        if (left && player_->Grounded)
            break;
    }
    return n;
}

} // namespace feel
