#pragma once
// The controller of the player's character. Every playable character's template carries one at its
// root; the game manager copies the chosen template under its spawn point and drives the player
// through the operations below.
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerEvent.h"
#include "foundations/OmbrixTweenPosition.h"
#include "game/player/ePlayerState.h"

class ThirdPersonController final : public eng::Behaviour {
public:
    int EggSpawnPercent_Default = 30;
    int EggSpawnPercent_AddValue = 10;
    int EggSpawnIntervalCount = 3;
    int GoldenEggPercent = 5;
    eng::Ref<eng::Transform> BodyTrans;
    eng::Ref<OmbrixTweenPosition> MyTween;
    eng::Ref<eng::Animator> anim;
    ePlayerState State = ePlayerState::Waiting;
    bool IsWaitPlaying = false;
    bool IsJumpBtnTouch = false;
    int CharacterIndex = 0;
    float LastSavePointHeight = 0.0f;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("EggSpawnPercent_Default", &ThirdPersonController::EggSpawnPercent_Default),
            eng::Tunable("EggSpawnPercent_AddValue", &ThirdPersonController::EggSpawnPercent_AddValue),
            eng::Tunable("EggSpawnIntervalCount", &ThirdPersonController::EggSpawnIntervalCount),
            eng::Tunable("GoldenEggPercent", &ThirdPersonController::GoldenEggPercent),
            eng::Tunable("BodyTrans", &ThirdPersonController::BodyTrans),
            eng::Tunable("MyTween", &ThirdPersonController::MyTween),
            eng::Tunable("anim", &ThirdPersonController::anim),
            eng::State("State", &ThirdPersonController::State),
            eng::State("IsWaitPlaying", &ThirdPersonController::IsWaitPlaying),
            eng::State("IsJumpBtnTouch", &ThirdPersonController::IsJumpBtnTouch),
            eng::State("CharacterIndex", &ThirdPersonController::CharacterIndex),
            eng::State("LastSavePointHeight", &ThirdPersonController::LastSavePointHeight),
        };
    }

    void SetPlayerState(ePlayerState state);
    ePlayerState GetPlayerState() const { return State; }
    void Init();
    void LoadPosition(eng::Vector3 position);
    void SetTweenPosition(eng::Vector3 startPosition, eng::Vector3 endPosition);
    void SetBodyEulerAngle(eng::Vector3 euler);
    void InitCamera();
    void GetHurt(eng::Vector3 pushBackHorizontalDir, float pushbackPower, bool isDead);
    void OnJump();
    void CameraRotation();
    void CameraRotation(const eng::PointerEvent& eventData);
    void SetCamDistance(float camDistance);
    static float ClampAngle(float lfAngle, float lfMin, float lfMax);
};
