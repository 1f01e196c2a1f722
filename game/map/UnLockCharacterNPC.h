#pragma once
// An NPC standing on the course for a character that can be unlocked. When the player walks into it,
// it turns to the player, freezes the player's input, switches its close-up camera on, greets the player
// in a speech bubble and then has the screens ask whether to give its price in eggs for the character.
// It hides itself whenever it is enabled once its character is unlocked, or when its character index
// names no playable character.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <string>

class UnLockCharacterNPC final : public eng::Behaviour {
public:
    int UnlockPrice = 100; // eggs asked for the character
    bool UseDefaultTalk = true;
    std::string CustomTalk; // a backslash followed by n starts a new line when shown
    bool LookPlayerTalking = true;
    int UnlockCharacterIdx = 0; // index into the playable characters and the unlock table
    eng::Ref<eng::Transform> BodyTrans;
    eng::Ref<eng::Transform> TalkingUITrans; // where the speech bubble is placed
    eng::Ref<eng::GameObject> NPCCamera;
    std::string NPCName; // the character's name, filled at start

    static constexpr const char* DefaultTalk = "Hi!";

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("UnlockPrice", &UnLockCharacterNPC::UnlockPrice),
            eng::Tunable("UseDefaultTalk", &UnLockCharacterNPC::UseDefaultTalk),
            eng::Tunable("CustomTalk", &UnLockCharacterNPC::CustomTalk),
            eng::Tunable("LookPlayerTalking", &UnLockCharacterNPC::LookPlayerTalking),
            eng::Tunable("UnlockCharacterIdx", &UnLockCharacterNPC::UnlockCharacterIdx),
            eng::Tunable("BodyTrans", &UnLockCharacterNPC::BodyTrans),
            eng::Tunable("TalkingUITrans", &UnLockCharacterNPC::TalkingUITrans),
            eng::Tunable("NPCCamera", &UnLockCharacterNPC::NPCCamera),
            eng::Tunable("NPCName", &UnLockCharacterNPC::NPCName),
        };
    }

    // Unlocks the character in the save data; the unlock answer calls it once it has taken the eggs.
    void Unlock();
    void SetActiveCamera(bool value);
    // Turns BodyTrans toward the point, keeping only the yaw.
    void LookTarget(eng::Vector3 targetPosition);
    // The greeting as shown: "Hi!" or CustomTalk with its line breaks.
    std::string TalkText() const;

protected:
    void OnCreated() override;
    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    eng::Routine PopupActivateDelayCor();
    // Whether UnlockCharacterIdx names a playable character; when the pools are missing it cannot be
    // told and counts as known.
    bool HasCharacter() const;
    bool HideIfUnavailable();

    const eng::WaitForSeconds wfsGreetDelay_{0.6f};
    const eng::WaitForSeconds wfsTalkDuration_{3.0f};
};
