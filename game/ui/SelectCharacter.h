#pragma once
// The carousel of the character selection screen: the unlocked characters' models on a stage, each with
// its close-up camera; the arrows step over the shown models. The screen controller holds it as
// PlayableCharacters, reads CurrIdx for the name label and saves it when a run starts.
#include "engine/core/Fields.h"
#include "engine/scene/Behaviour.h"
#include "game/ui/SelectCharacterData.h"

#include <vector>

class SelectCharacter final : public eng::Behaviour {
public:
    std::vector<SelectCharacterData> SelectCharacterDataList;
    int CurrIdx = 0;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("SelectCharacterDataList", &SelectCharacter::SelectCharacterDataList),
            eng::State("CurrIdx", &SelectCharacter::CurrIdx)};
    }

    void Init();
    void NextCharacter();
    void BeforeCharacter();

protected:
    void Start() override;
    void OnEnable() override;

private:
    static constexpr int MaxSteps = 1000; // a pass over a list of locked characters ends here
    void Step(int direction);
    // Brings CurrIdx into the list; false when the list is empty.
    bool ClampIndex();
};
