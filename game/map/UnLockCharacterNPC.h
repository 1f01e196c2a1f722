#pragma once
// An NPC standing on the course for a character that can be unlocked: it greets the player and asks
// whether to give its price in eggs.
#include "engine/core/Fields.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <string>

class UnLockCharacterNPC final : public eng::Behaviour {
public:
    int UnlockCharacterIdx = 0;
    int UnlockPrice = 0;
    std::string NPCName;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("UnlockCharacterIdx", &UnLockCharacterNPC::UnlockCharacterIdx),
                              eng::Tunable("UnlockPrice", &UnLockCharacterNPC::UnlockPrice),
                              eng::Tunable("NPCName", &UnLockCharacterNPC::NPCName)};
    }

    void Unlock();
    void SetActiveCamera(bool value);
    void LookTarget(eng::Vector3 targetPosition);
};
