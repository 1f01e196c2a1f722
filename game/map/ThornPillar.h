#pragma once
// A thorn pillar: an alive player who touches it is thrown along SpinDirTrans's forward direction and
// dies when the push-back ends.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

class ThornPillar final : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> SpinDirTrans;

    static constexpr float PushBackPower = 10.0f;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("SpinDirTrans", &ThornPillar::SpinDirTrans)};
    }

protected:
    void OnTriggerEnter(eng::Collider& other) override;
};
