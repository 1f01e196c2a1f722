#include "app/cloudclimb/ScreenKeys.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Input.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "game/map/UnLockCharacterNPC.h"
#include "game/save/GameDataManager.h"
#include "game/ui/UIManager.h"

namespace {

// A fall that ends the climb; the check-point question comes when a resurrection is in hand.
void Fall(GameManager& game, int lives) {
    if (GameDataManager* data = GameDataManager::Instance())
        data->LifeCount(lives);
    game.IsGameStart = true;
    game.KillPlayer();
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
    // The player is put beside the first NPC, inside its greeting circle.
    if (Input::GetKeyDown(KeyCode::F4) && game->CurrPlayerObj)
        for (UnLockCharacterNPC* npc : eng::FindObjectsOfType<UnLockCharacterNPC>()) {
            eng::Transform& npcTrans = npc->GetTransform();
            game->CurrPlayerObj->GetTransform().Position(npcTrans.Position() + npcTrans.Right() * 1.8f);
            break;
        }
    if (Input::GetKeyDown(KeyCode::F5))
        game->SetGameState(eGameState::Ending);
    // The development buttons sit beside the play screen in the layout.
    if (Input::GetKeyDown(KeyCode::F8) && ui->Panel_GamePlay)
        if (const eng::Transform* canvas = ui->Panel_GamePlay->GetTransform().Parent())
            if (eng::Transform* dev = canvas->Find("DevTools"))
                dev->GetGameObject().SetActive(!dev->GetGameObject().ActiveSelf());
}
