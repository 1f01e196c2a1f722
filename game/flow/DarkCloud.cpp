/*
 * Keeps the cloud's position at creation, so that a reset can put it back. While the cloud rises,
 * each update adds to its height and copies x and z from the player.
 */
#include "game/flow/DarkCloud.h"

#include "engine/scene/Time.h"
#include "game/flow/GameManager.h"

void DarkCloud::OnCreated() {
    IsMovingUp = IsPlayAwake;
    InitPos = GetTransform().Position();
}

void DarkCloud::Init() {
    GetTransform().Position(InitPos);
    IsMovingUp = IsPlayAwake;
}

void DarkCloud::Update() {
    if (!IsMovingUp)
        return;
    const GameManager* gm = GameManager::Instance();
    const eng::Transform* player = gm ? gm->PlayerTrans.Get() : nullptr;
    if (!player)
        return;
    eng::Transform& t = GetTransform();
    t.Translate({0.0f, UpSpeed * eng::Time::DeltaTime(), 0.0f});
    const eng::Vector3 at = player->Position();
    t.Position({at.x, t.Position().y, at.z});
}
