#pragma once
// Streams the course: the window of map records near the player's height is taken from the pools and
// given back as the player climbs or falls. Also rolls the egg layout and holds the base camp.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundations/SceneSingletonDontDestory.h"

class GameMapManager final : public SceneSingletonDontDestory<GameMapManager> {
public:
    eng::Ref<eng::Transform> PlayerTrans;
    eng::Ref<eng::GameObject> BaseCamp;

    static constexpr auto Fields() {
        return eng::FieldList{eng::State("PlayerTrans", &GameMapManager::PlayerTrans),
                              eng::Tunable("BaseCamp", &GameMapManager::BaseCamp)};
    }

    void UpdateStepGround();
    void SetActiveDecoration(bool value);
    void SetActiveBaseCamp(bool value);
    void Init();
    void SetPlayerTransform(eng::Transform& playerTrans);
    void SettingEggCoin();
    void UpdateEggCoinActivate();
};
