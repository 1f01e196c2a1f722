#pragma once
// An egg of the course, on an egg map unit: shown or hidden by the run's egg layout, normal or golden,
// and picked up once when the player touches it (1 egg, 5 when golden), with the pickup effect.
#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "game/map/StepGround.h"

#include <vector>

class EggCoin final : public eng::Behaviour {
public:
    eng::Ref<StepGround> Unit;          // the egg's own map unit; its UniqueID is the egg number
    std::vector<eng::Color> EggMatList; // [0] the normal egg, [1] the golden egg
    eng::Ref<eng::MeshRenderer> MyRenderer;
    int GiveEggCount = 1;

    static constexpr int GoldenEggCount = 5;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("Unit", &EggCoin::Unit),
                              eng::Tunable("EggMatList", &EggCoin::EggMatList),
                              eng::Tunable("MyRenderer", &EggCoin::MyRenderer),
                              eng::Tunable("GiveEggCount", &EggCoin::GiveEggCount)};
    }

    // Shows or hides the egg by its layout entry and sets its look and worth.
    void SettingEgg();

protected:
    void OnEnable() override;
    void OnTriggerEnter(eng::Collider& other) override;
};
