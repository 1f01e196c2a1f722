#pragma once
// Releases the first resting egg of its list at its spawn point every EggMakeCoolTime seconds of game
// time, the first one on its first frame.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "game/map/RollingEgg.h"

#include <vector>

class RollingEggMaker final : public eng::Behaviour {
public:
    float EggMakeCoolTime = 10.0f;
    eng::Ref<eng::Transform> EggSpawnPoint;
    std::vector<eng::Ref<RollingEgg>> EggList;
    float curMakeEggCoolTime = 0.0f; // game time since the last release

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("EggMakeCoolTime", &RollingEggMaker::EggMakeCoolTime),
                              eng::Tunable("EggSpawnPoint", &RollingEggMaker::EggSpawnPoint),
                              eng::Tunable("EggList", &RollingEggMaker::EggList),
                              eng::State("curMakeEggCoolTime", &RollingEggMaker::curMakeEggCoolTime)};
    }

    // Releases the first inactive egg of EggList; none when all are rolling.
    void MakeEgg();

protected:
    void OnCreated() override;
    void Update() override;
};
