#pragma once
// Marks a check point: an object tagged "CheckPoint" with a trigger volume. The player controller hands
// it to the game manager's save; its own world height is the height compared and stored.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

class CheckPoint final : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> RespawnPoint; // where a resumed run puts the player, and its facing

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("RespawnPoint", &CheckPoint::RespawnPoint)};
    }
};
