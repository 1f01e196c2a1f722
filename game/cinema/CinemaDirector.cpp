#include "game/cinema/CinemaDirector.h"

#include "engine/scene/World.h"
#include "game/cinema/CinemaCam.h"
#include "game/cinema/CinemaPlayerActor.h"
#include "game/flow/GameManager.h"
#include "game/save/GameDataManager.h"
#include "game/ui/UIManager.h"

void CinemaDirector::Start() {
    if (GameDataManager::IsValid() && !GameDataManager::Instance()->IsFirstGameStart()) {
        if (GameManager::IsValid())
            GameManager::Instance()->SetGameState(eGameState::Title);
        RemoveCinemaSpace();
        // The intro has been seen: wiring and starting shots that go with the scenery at the end of
        // this frame would only type their lines into the hidden intro label.
        return;
    }
    if (UIManager::IsValid())
        UIManager::Instance()->FadeInOut(1.0f, nullptr, nullptr, 1.0f, true);
    SettingDirectorToCinemaCam();
    ActiveteNextCam();
}

void CinemaDirector::SettingDirectorToCinemaCam() {
    for (const eng::Ref<CinemaCam>& cam : CinemaCamList)
        if (CinemaCam* c = cam.Get())
            c->SetCinemaDirector(*this);
}

void CinemaDirector::ActiveteNextCam() {
    const int count = static_cast<int>(CinemaCamList.size());
    const auto shotAt = [&](int idx) -> const eng::Ref<CinemaCam>& {
        return CinemaCamList[static_cast<std::size_t>(idx)];
    };
    if (currCamIdx >= 0 && currCamIdx < count)
        if (CinemaCam* current = shotAt(currCamIdx).Get())
            current->GetGameObject().SetActive(false);
    if (currCamIdx < count)
        ++currCamIdx;
    if (currCamIdx >= count) {
        FinishCinema();
        return;
    }
    CinemaCam* shot = shotAt(currCamIdx).Get();
    if (!shot) {
        // A place the content left empty is passed over; a shot that is gone went with the scenery
        // (the skip), and the intro ends there without finishing.
        if (!shotAt(currCamIdx).IsSet())
            ActiveteNextCam();
        return;
    }
    shot->GetGameObject().SetActive(true);
    shot->RunCinemaCam();
    if (shot->IsActorDoAction)
        if (CinemaPlayerActor* actor = PlayerActor.Get()) {
            actor->DoNextAction(shot->ActorDoActionDelay);
            if (const eng::Transform* point = shot->ActorSettingPoint.Get()) {
                actor->GetTransform().Position(point->Position());
                actor->GetTransform().Rotation(point->Rotation());
            }
        }
}

void CinemaDirector::FinishCinema() {
    if (!GameManager::IsValid() || !GameDataManager::IsValid())
        return;
    GameDataManager& data = *GameDataManager::Instance();
    if (data.IsFirstGameStart())
        GameManager::Instance()->SetGameState(eGameState::Title);
    data.IsFirstGameStart(false);
}

void CinemaDirector::RemoveCinemaSpace() {
    if (eng::GameObject* space = CinemaSpace.Get())
        eng::Destroy(*space);
}
