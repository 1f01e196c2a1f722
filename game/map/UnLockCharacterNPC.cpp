/*
 * Leads the player from contact to the unlock question. OnTriggerEnter checks that the character
 * can still be unlocked, freezes input, switches the camera on and starts PopupActivateDelayCor,
 * which shows the greeting after 0.6 seconds and opens the question 3 seconds later. The question
 * receives this NPC, through which Unlock can be called.
 */
#include "game/map/UnLockCharacterNPC.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameManager.h"
#include "game/map/ResourceManager.h"
#include "game/save/GameDataManager.h"
#include "game/ui/UIManager.h"

namespace {

bool IsGameOver() {
    return GameManager::IsValid() && GameManager::Instance()->State == eGameState::GameOver;
}

void HideBubble() {
    if (UIManager::IsValid())
        UIManager::Instance()->NPCTalk(false, eng::Vector3::Zero(), "");
}

} // namespace

void UnLockCharacterNPC::OnCreated() {
    SetActiveCamera(false);
}

void UnLockCharacterNPC::Start() {
    // HasCharacter also returns true when there is no ResourceManager, so IsValid has to be tested
    // first, before the list is indexed.
    if (ResourceManager::IsValid() && HasCharacter())
        NPCName = ResourceManager::Instance()
                      ->PlayableCharacter[static_cast<std::size_t>(UnlockCharacterIdx)]
                      .CharacterName;
}

void UnLockCharacterNPC::OnEnable() {
    HideIfUnavailable();
}

bool UnLockCharacterNPC::HasCharacter() const {
    if (!ResourceManager::IsValid())
        return true;
    const std::size_t count = ResourceManager::Instance()->PlayableCharacter.size();
    // With three characters, 0 to 2 pass. The sign is tested before the cast, which would turn -1
    // into a huge number.
    return UnlockCharacterIdx >= 0 && static_cast<std::size_t>(UnlockCharacterIdx) < count;
}

bool UnLockCharacterNPC::HideIfUnavailable() {
    if (!HasCharacter()) {
        eng::Log::Error(
            "UnLockCharacterNPC {}: UnlockCharacterIdx {} names no playable character; the NPC is hidden",
            GetGameObject().Name(), UnlockCharacterIdx);
        GetGameObject().SetActive(false);
        return true;
    }
    // Without a GameDataManager the NPC stays visible, but OnTriggerEnter then ignores the player.
    if (GameDataManager::IsValid() && GameDataManager::Instance()->GetIsUnlock(UnlockCharacterIdx)) {
        GetGameObject().SetActive(false);
        return true;
    }
    return false;
}

void UnLockCharacterNPC::Unlock() {
    if (GameDataManager::IsValid())
        GameDataManager::Instance()->UnlockCharacter(UnlockCharacterIdx);
}

void UnLockCharacterNPC::SetActiveCamera(bool value) {
    if (NPCCamera)
        NPCCamera->SetActive(value);
}

void UnLockCharacterNPC::LookTarget(eng::Vector3 targetPosition) {
    if (!BodyTrans || !LookPlayerTalking)
        return;
    BodyTrans->LookAt(targetPosition);
    // LookAt also tilts the body toward a higher or lower target; angles of (20, 135, 0) become
    // (0, 135, 0), so it stays upright.
    BodyTrans->EulerAngles({0.0f, BodyTrans->EulerAngles().y, 0.0f});
}

std::string UnLockCharacterNPC::TalkText() const {
    if (UseDefaultTalk)
        return DefaultTalk;
    std::string text;
    text.reserve(CustomTalk.size());
    for (std::size_t i = 0; i < CustomTalk.size(); ++i) {
        // Both characters are replaced by one line break, and the extra step skips the n. A
        // backslash at the very end has no successor and is copied as it is.
        if (CustomTalk[i] == '\\' && i + 1 < CustomTalk.size() && CustomTalk[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += CustomTalk[i];
        }
    }
    return text;
}

void UnLockCharacterNPC::OnTriggerEnter(eng::Collider& other) {
    // The managers are tested before they are used, and the index before GetIsUnlock receives it.
    // All of this happens before anything is frozen or switched on.
    if (!GameManager::IsValid() || GameManager::Instance()->IsMapEditorScene || !other.CompareTag("Player") ||
        !UIManager::IsValid() || !GameDataManager::IsValid() || !HasCharacter() ||
        GameDataManager::Instance()->GetIsUnlock(UnlockCharacterIdx))
        return;
    // Input is frozen only for a player in play; one being thrown, dead or at the ending walks on.
    GameManager& game = *GameManager::Instance();
    if (game.GetPlayerState() != ePlayerState::Alive)
        return;
    LookTarget(other.GetTransform().Position());
    game.SetIsWaitPlaying(true);
    SetActiveCamera(true);
    // One question at a time: a new entry restarts the greeting rather than queueing a second one.
    StopRoutine("PopupActivateDelayCor");
    StartRoutine(ENG_ROUTINE(PopupActivateDelayCor));
}

// The game can end during either wait, so the state is checked again after each; a game over stops
// the sequence before its next step and switches the camera off.
eng::Routine UnLockCharacterNPC::PopupActivateDelayCor() {
    co_await wfsGreetDelay_;
    if (IsGameOver()) {
        SetActiveCamera(false);
        co_return;
    }
    if (UIManager::IsValid()) {
        // Without TalkingUITrans the bubble appears at the NPC's own position.
        const eng::Vector3 at = TalkingUITrans ? TalkingUITrans->Position() : GetTransform().Position();
        UIManager::Instance()->NPCTalk(true, at, TalkText());
    }
    co_await wfsTalkDuration_;
    if (IsGameOver()) {
        HideBubble();
        SetActiveCamera(false);
        co_return;
    }
    // The camera is left on here, since the question is still open.
    if (UIManager::IsValid())
        UIManager::Instance()->SetActiveAskUnLockCharacter(true, this);
    HideBubble();
}
