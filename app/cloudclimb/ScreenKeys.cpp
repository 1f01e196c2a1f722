#include "app/cloudclimb/ScreenKeys.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Input.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "game/map/UnLockCharacterNPC.h"
#include "game/ui/UIManager.h"

void ScreenKeys::AddTo(eng::World& world) {
    eng::GameObject& holder = world.CreateObject("ScreenKeys");
    world.DontDestroyOnLoad(holder);
    holder.AddComponent<ScreenKeys>();
}

void ScreenKeys::Update() {
    using eng::Input;
    using eng::KeyCode;
    UIManager* ui = UIManager::Instance();
    if (!ui)
        return;
    if (Input::GetKeyDown(KeyCode::F1))
        ui->ActiveTitleUI();
    if (Input::GetKeyDown(KeyCode::F2))
        ui->ActiveInGameUI();
    if (Input::GetKeyDown(KeyCode::F3))
        ui->ActiveAskResurrectionAtCheckPointUI();
    if (Input::GetKeyDown(KeyCode::F4) && GameManager::IsValid()) {
        ui->ActiveGameOverUI();
        ui->UpdateThisGameCollectEggCount(GameManager::Instance()->CurrCollectEggCount);
    }
    if (Input::GetKeyDown(KeyCode::F5)) {
        ui->SetActiveNewRankPanel(true);
        ui->UpdateGameOverUI_NewTier();
    }
    if (Input::GetKeyDown(KeyCode::F6))
        for (UnLockCharacterNPC* npc : eng::FindObjectsOfType<UnLockCharacterNPC>()) {
            npc->SetActiveCamera(true);
            ui->SetActiveAskUnLockCharacter(true, npc);
            break;
        }
    if (Input::GetKeyDown(KeyCode::F7))
        ui->SetActiveControllerUI(false);
    // The development buttons sit beside the play screen in the layout.
    if (Input::GetKeyDown(KeyCode::F8) && ui->Panel_GamePlay)
        if (const eng::Transform* canvas = ui->Panel_GamePlay->GetTransform().Parent())
            if (eng::Transform* dev = canvas->Find("DevTools"))
                dev->GetGameObject().SetActive(!dev->GetGameObject().ActiveSelf());
}
