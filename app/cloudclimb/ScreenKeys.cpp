#include "app/cloudclimb/ScreenKeys.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Input.h"
#include "engine/scene/World.h"
#include "game/flow/CheckPoint.h"
#include "game/flow/FinishGround.h"
#include "game/flow/GameManager.h"
#include "game/map/GameMapManager.h"
#include "game/map/ResourceManager.h"
#include "game/map/UnLockCharacterNPC.h"
#include "game/player/ThirdPersonController.h"
#include "game/save/GameDataManager.h"
#include "game/ui/UIManager.h"

#include <optional>

namespace {

// A fall that ends the climb; the check-point question comes when a resurrection is in hand.
void Fall(GameManager& game, int lives) {
    if (GameDataManager* data = GameDataManager::Instance())
        data->LifeCount(lives);
    game.IsGameStart = true;
    game.KillPlayer();
}

// Where the lowest unit of the course stands whose template holds a T (a check point, the finish ground).
template <class T>
std::optional<eng::Vector3> LowestUnitWith() {
    const GameMapManager* map = GameMapManager::Instance();
    const ResourceManager* pools = ResourceManager::Instance();
    if (!map || !pools)
        return std::nullopt;
    for (const StepGroundData& record : map->StepGroundDataList) {
        const auto index = static_cast<std::size_t>(record.PrefabIndex);
        if (index >= pools->GO_StepGround.size())
            continue;
        if (const eng::GameObject* unit = pools->GO_StepGround[index].Get();
            unit && unit->GetComponentInChildren<T>(true))
            return record.Position;
    }
    return std::nullopt;
}

// The player is put down on that unit, as if it had climbed there; the streaming brings the unit in at once.
template <class T>
void PutPlayerOn(GameManager& game, eng::Vector3 offset) {
    ThirdPersonController* player = game.PlayerController.Get();
    if (!player || player->State != ePlayerState::Alive)
        return;
    if (const std::optional<eng::Vector3> at = LowestUnitWith<T>())
        player->LoadPosition(*at + offset);
}

} // namespace

void ScreenKeys::AddTo(eng::World& world) {
    eng::GameObject& holder = world.CreateObject("ScreenKeys");
    world.DontDestroyOnLoad(holder);
    holder.AddComponent<ScreenKeys>();
}

void ScreenKeys::Update() {
    using eng::Input;
    using eng::KeyCode;
    GameManager* game = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (!game || !ui || game->State == eGameState::Title)
        return;
    if (Input::GetKeyDown(KeyCode::F1)) {
        game->CurrBestHeight = 25;
        ui->UpdateCurrHeightTxt(25.0f);
    }
    if (Input::GetKeyDown(KeyCode::F2))
        Fall(*game, 1);
    if (Input::GetKeyDown(KeyCode::F3))
        Fall(*game, 0);
    // The player is put in front of the first NPC, inside its greeting circle, as a climber coming over its
    // ground meets it.
    if (Input::GetKeyDown(KeyCode::F4) && game->CurrPlayerObj)
        for (UnLockCharacterNPC* npc : eng::FindObjectsOfType<UnLockCharacterNPC>()) {
            eng::Transform& npcTrans = npc->GetTransform();
            game->CurrPlayerObj->GetTransform().Position(npcTrans.Position() + npcTrans.Forward() * 1.8f);
            break;
        }
    // Inside the first check point's trigger, beside its pole.
    if (Input::GetKeyDown(KeyCode::F6))
        PutPlayerOn<CheckPoint>(*game, {1.4f, 0.2f, 0.0f});
    // Inside the goal's trigger on the finish ground, which plays the ending with its friends.
    if (Input::GetKeyDown(KeyCode::F5))
        PutPlayerOn<FinishGround>(*game, {0.0f, 0.5f, 0.0f});
    // The development buttons sit beside the play screen in the layout.
    if (Input::GetKeyDown(KeyCode::F8) && ui->Panel_GamePlay)
        if (const eng::Transform* canvas = ui->Panel_GamePlay->GetTransform().Parent())
            if (eng::Transform* dev = canvas->Find("DevTools"))
                dev->GetGameObject().SetActive(!dev->GetGameObject().ActiveSelf());
}
