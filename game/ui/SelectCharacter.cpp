/*
 * Shows the unlocked characters' models and moves one enabled close-up camera among them. Init
 * rebuilds models and cameras from the unlock state around CurrIdx, while the arrow handlers go
 * through Step, which moves only the index and the camera. Both clamp CurrIdx first, so an empty
 * list does nothing.
 */
#include "game/ui/SelectCharacter.h"

#include "game/save/GameDataManager.h"
#include "game/ui/UIManager.h"

#include <algorithm>

namespace {

void EnableCamera(const SelectCharacterData& entry, bool enabled) {
    if (eng::VirtualCamera* camera = entry.CharacterCamera.Get())
        camera->Enabled(enabled);
}

bool IsShown(const SelectCharacterData& entry) {
    const eng::GameObject* model = entry.CharacterObj.Get();
    return model && model->ActiveSelf();
}

} // namespace

void SelectCharacter::Start() {
    CurrIdx = GameDataManager::IsValid() ? GameDataManager::Instance()->SelectCharacterIdx() : 0;
    // A saved index from another list (or a damaged save) selects the nearest entry.
    ClampIndex();
    // The name label reads CurrIdx, so it is refreshed only after the clamp.
    if (UIManager::IsValid())
        UIManager::Instance()->UpdateCurrCharacterName();
    Init();
}

void SelectCharacter::OnEnable() {
    Init();
}

void SelectCharacter::Init() {
    const GameDataManager* data = GameDataManager::Instance();
    for (const SelectCharacterData& entry : SelectCharacterDataList) {
        if (eng::GameObject* model = entry.CharacterObj.Get())
            model->SetActive(data && data->GetIsUnlock(entry.CharacterIndex));
        EnableCamera(entry, false);
    }
    if (!ClampIndex())
        return;
    const SelectCharacterData& current = SelectCharacterDataList[static_cast<std::size_t>(CurrIdx)];
    // The current character shows even when it is locked (a saved choice after a development reset).
    if (eng::GameObject* model = current.CharacterObj.Get())
        model->SetActive(true);
    EnableCamera(current, true);
}

void SelectCharacter::NextCharacter() {
    Step(1);
}

void SelectCharacter::BeforeCharacter() {
    Step(-1);
}

void SelectCharacter::Step(int direction) {
    if (!ClampIndex())
        return;
    const int count = static_cast<int>(SelectCharacterDataList.size());
    EnableCamera(SelectCharacterDataList[static_cast<std::size_t>(CurrIdx)], false);
    // When no other model is shown, the search comes round to the current one again and its camera
    // is switched back on.
    for (int steps = 0; steps < MaxSteps; ++steps) {
        // Adding count keeps the remainder from turning negative: with 4 entries, -1 from 0 gives
        // (0 - 1 + 4) % 4 = 3.
        CurrIdx = (CurrIdx + direction + count) % count;
        if (IsShown(SelectCharacterDataList[static_cast<std::size_t>(CurrIdx)]))
            break;
    }
    EnableCamera(SelectCharacterDataList[static_cast<std::size_t>(CurrIdx)], true);
}

bool SelectCharacter::ClampIndex() {
    if (SelectCharacterDataList.empty()) {
        CurrIdx = 0;
        return false;
    }
    CurrIdx = std::clamp(CurrIdx, 0, static_cast<int>(SelectCharacterDataList.size()) - 1);
    return true;
}
