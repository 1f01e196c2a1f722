#pragma once
// The dark cloud under the player: once the climb starts it rises at UpSpeed in game time and follows
// the player sideways; a player below it dies (the game manager's test). While no character exists it
// waits where it is.
#include "engine/core/Fields.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"

class DarkCloud final : public eng::Behaviour {
public:
    float UpSpeed = 5.0f;
    bool IsPlayAwake = false;
    bool IsMovingUp = false;
    eng::Vector3 InitPos;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("UpSpeed", &DarkCloud::UpSpeed),
                              eng::Tunable("IsPlayAwake", &DarkCloud::IsPlayAwake),
                              eng::State("IsMovingUp", &DarkCloud::IsMovingUp),
                              eng::State("InitPos", &DarkCloud::InitPos)};
    }

    // Back to the start position; rising again only when IsPlayAwake.
    void Init();

protected:
    void OnCreated() override;
    void Update() override;
};
