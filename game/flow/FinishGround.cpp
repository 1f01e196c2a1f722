#include "game/flow/FinishGround.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "foundations/OmbrixTweenPosition.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"

namespace {

const eng::WaitForSeconds WFS_EndingStep{2.0f};
const eng::WaitForSeconds WFS_FriendsSpin{5.0f};

ThirdPersonController* Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerController.Get() : nullptr;
}

void SetPlayerTrigger(std::string_view name) {
    if (ThirdPersonController* player = Player())
        if (eng::Animator* anim = player->anim.Get())
            anim->SetTrigger(name);
}

} // namespace

void FinishGround::OnTriggerEnter(eng::Collider& other) {
    if (!other.CompareTag("Player") || IsAlreadyStartEnding)
        return;
    // A contact while dead, hurt or already past the run (the fade of a new run) is not an arrival.
    if (const GameManager* gm = GameManager::Instance();
        gm && (gm->State != eGameState::Playing || gm->GetPlayerState() != ePlayerState::Alive))
        return;
    IsAlreadyStartEnding = true;
    if (!UIManager::IsValid() || !GameManager::IsValid())
        return;
    const eng::Ref<FinishGround> self(this);
    UIManager::Instance()->FadeInOut(
        0.5f,
        [self] {
            FinishGround* ground = self.Get();
            GameManager* gm = GameManager::Instance();
            if (!ground || !gm)
                return;
            if (gm->State != eGameState::Playing) {
                // The run ended while the screen went dark (the cloud is still deadly until now): no
                // arrival, and the ground stays armed.
                ground->IsAlreadyStartEnding = false;
                return;
            }
            gm->SetGameState(eGameState::Ending);
            gm->IsArriveFinishGround = true;
            ground->StartRoutine("EndingCinema", ground->EndingCinema());
        },
        {}, 1.0f, true);
}

eng::Routine FinishGround::EndingCinema() {
    if (ThirdPersonController* player = Player()) {
        const eng::Vector3 start =
            SetPlayerPoint ? SetPlayerPoint->Position() : player->GetTransform().Position();
        const eng::Vector3 end = PlayerMoveToPoint ? PlayerMoveToPoint->Position() : start;
        player->GetTransform().Position(start);
        player->SetTweenPosition(start, end);
        if (SetPlayerPoint)
            player->SetBodyEulerAngle(SetPlayerPoint->EulerAngles());
        player->InitCamera();
        SetPlayerTrigger("Ending_Walk");
        if (OmbrixTweenPosition* tween = player->GetComponent<OmbrixTweenPosition>()) {
            // The walk plays once: an endless loop, the tween's default, would hold the ending forever.
            const int authored = tween->Loop;
            if (authored < 0)
                tween->Loop = 1;
            tween->RunTween();
            tween->Loop = authored;
        }
    }
    co_await eng::nextFrame;
    for (;;) {
        const ThirdPersonController* player = Player();
        const OmbrixTweenPosition* tween = player ? player->GetComponent<OmbrixTweenPosition>() : nullptr;
        if (!tween || !tween->IsTweening())
            break;
        co_await eng::nextFrame;
    }
    SetPlayerTrigger("Ending_Idle");
    co_await WFS_EndingStep;
    SetPlayerTrigger("Ending_Spin");
    co_await WFS_EndingStep;
    for (const eng::Ref<eng::Animator>& friendRef : EndingActorAnim_Friends)
        if (eng::Animator* actor = friendRef.Get()) {
            actor->SetTrigger("Spin");
            actor->Speed = eng::Random::Default().Range(minSpinSpeed, maxSpinSpeed);
        }
    co_await WFS_FriendsSpin;
    if (!GameManager::IsValid())
        co_return;
    GameManager::Instance()->SetGameState(eGameState::GameOver);
    for (;;) {
        // The next run's reset puts the player in Resurrection and clears IsEnding; a reset that passes
        // within one frame is seen by the flag.
        const GameManager* gm = GameManager::Instance();
        if (gm && (gm->GetPlayerState() == ePlayerState::Resurrection || !gm->IsEnding)) {
            // Switching off re-arms the ground (OnDisable); it comes back on at once so that the next
            // run can finish too.
            eng::GameObject& self = GetGameObject();
            self.SetActive(false);
            self.SetActive(true);
            co_return;
        }
        co_await eng::nextFrame;
    }
}

void FinishGround::OnDisable() {
    IsAlreadyStartEnding = false;
    for (const eng::Ref<eng::Animator>& friendRef : EndingActorAnim_Friends)
        if (eng::Animator* actor = friendRef.Get())
            actor->Speed = 1.0f;
}
