/*
 * Matches an egg to its entry in the run's egg layout and pays it out when the player touches it.
 * OnEnable and GameMapManager::UpdateEggCoinActivate both lead to SettingEgg, which reads the
 * entry under the unit's UniqueID. The pickup handler writes the same entry back as collected, so
 * a unit that is streamed out and in again stays hidden.
 */
#include "game/map/EggCoin.h"

#include "engine/physics/Collider.h"
#include "game/flow/GameManager.h"
#include "game/map/ResourceManager.h"
#include "game/save/GameDataManager.h"

void EggCoin::OnEnable() {
    if (GameManager::IsValid() && GameManager::Instance()->State == eGameState::Title) {
        GetGameObject().SetActive(false);
        return;
    }
    SettingEgg();
}

void EggCoin::SettingEgg() {
    if (!GameDataManager::IsValid() || !Unit)
        return;
    // The entry holds two flags, present and golden. A number without an entry got no egg in this
    // roll, so the object is hidden.
    const GameDataManager::EggCoinDict& layout = GameDataManager::Instance()->GetInGameEggCoin();
    const auto entry = layout.find(Unit->UniqueID);
    if (entry == layout.end()) {
        GetGameObject().SetActive(false);
        return;
    }
    const auto [isActivate, isGolden] = entry->second;
    const std::size_t look = isGolden ? 1 : 0;
    if (MyRenderer && look < EggMatList.size())
        MyRenderer->Color = EggMatList[look];
    GiveEggCount = isGolden ? GoldenEggCount : 1;
    GetGameObject().SetActive(isActivate);
}

void EggCoin::OnTriggerEnter(eng::Collider& other) {
    if (!other.CompareTag("Player") || !GameManager::IsValid() || !GameDataManager::IsValid() || !Unit)
        return;
    GameDataManager& data = *GameDataManager::Instance();
    // The layout is the truth of whether this egg is still there: a second contact, or one that arrives
    // after something else hid the egg in the same dispatch, finds it collected.
    const GameDataManager::EggCoinDict& layout = data.GetInGameEggCoin();
    const auto entry = layout.find(Unit->UniqueID);
    if (entry == layout.end() || !entry->second.first || !GetGameObject().ActiveInHierarchy())
        return;
    // Worth and position are read before the layout, the score and the object change. Clearing the
    // entry before GetEgg makes a contact raised inside that call find the egg collected.
    const int eggs = GiveEggCount;
    const eng::Vector3 where = GetTransform().Position();
    data.SetInGameEggCoin(Unit->UniqueID, false, false);
    GameManager::Instance()->GetEgg(eggs);
    GetGameObject().SetActive(false);
    if (!ResourceManager::IsValid())
        return;
    if (GameUnit* effect = ResourceManager::Instance()->GetFX_GetItem()) {
        effect->GetTransform().Position(where);
        effect->GetGameObject().SetActive(true);
    }
}
