#pragma once
// The early follow camera: trails a transform at a fixed offset, a fixed share of the remaining distance
// each frame, and shakes on a failure. Nothing in the game creates or calls it; a scene may place it.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

#include <functional>

class PlayerCamera final : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> PlayerTrans;
    float SmoothSpeed = 0.02f;
    eng::Vector3 Offset = eng::Vector3(0.0f, 15.0f, -3.5f);

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("PlayerTrans", &PlayerCamera::PlayerTrans),
                              eng::Tunable("SmoothSpeed", &PlayerCamera::SmoothSpeed),
                              eng::Tunable("Offset", &PlayerCamera::Offset)};
    }

    void FollowPlayer();
    // A 0.8 s shake in real time; onEnd, when given, runs when it completes.
    void ShakeOnFail(std::function<void()> onEnd = {});

protected:
    void Start() override;
    void LateUpdate() override;
};
