#pragma once
// The early rigid-body player, kept beside the controller: the joystick pushes its body relative to a
// camera rig, a sphere cast under the feet tells ground from air, and a jump is a run of shrinking
// impulses. Nothing in the game creates or calls it; a scene may place it.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/player/Joystick.h"

class Player final : public eng::Behaviour {
public:
    float MoveSpeed = 1.0f;
    float MoveSpeedRate_InSky = 0.2f;
    float JumpPower = 1.0f;
    float MaxJumpChargingTime = 2.0f;
    eng::Ref<eng::CharacterController> MyController;
    eng::Ref<Joystick> MyJoystick;
    eng::Ref<eng::Rigidbody> Rigid;
    eng::Ref<eng::Transform> CamParentTrans;
    eng::Ref<eng::Transform> BodyTrans;
    eng::Ref<eng::Transform> FootTrans;
    eng::Ref<eng::GameObject> obj1;
    eng::Ref<eng::GameObject> obj2;
    bool IsChargingJump = false;
    bool IsJump = false;
    float CurrChargingJumpPower = 0.0f;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("MoveSpeed", &Player::MoveSpeed),
            eng::Tunable("MoveSpeedRate_InSky", &Player::MoveSpeedRate_InSky),
            eng::Tunable("JumpPower", &Player::JumpPower),
            eng::Tunable("MaxJumpChargingTime", &Player::MaxJumpChargingTime),
            eng::Tunable("MyController", &Player::MyController),
            eng::Tunable("MyJoystick", &Player::MyJoystick),
            eng::Tunable("Rigid", &Player::Rigid),
            eng::Tunable("CamParentTrans", &Player::CamParentTrans),
            eng::Tunable("BodyTrans", &Player::BodyTrans),
            eng::Tunable("FootTrans", &Player::FootTrans),
            eng::Tunable("obj1", &Player::obj1),
            eng::Tunable("obj2", &Player::obj2),
            eng::State("IsChargingJump", &Player::IsChargingJump),
            eng::State("IsJump", &Player::IsJump),
            eng::State("CurrChargingJumpPower", &Player::CurrChargingJumpPower),
        };
    }

    void Move();
    // Starts a jump unless airborne.
    void Jump();

    void OnCollisionStay(eng::Collision& collision) override;

    // A jump ends once its next impulse would be below this share of JumpPower.
    static constexpr float JumpImpulseCutoff = 0.01f;

protected:
    void Start() override;
    void Update() override;

private:
    eng::Routine CheckOnGround();
    eng::Routine JumpCor();

    int runningJumps_ = 0;
};
