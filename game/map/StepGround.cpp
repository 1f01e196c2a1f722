/*
 * Carries a unit between the scene and its record: SaveData hands a filled StepGroundData to the
 * SaveMapManager, and InitPoolObj applies such a record to a unit.
 */
#include "game/map/StepGround.h"

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "game/flow/GameManager.h"
#include "game/map/SaveMapManager.h"

void StepGround::SaveData() {
    SaveMapManager* manager = SaveMapManager::Instance();
    if (!manager) {
        eng::Log::Error("StepGround {}: no SaveMapManager in the scene; its record is not saved", UniqueID);
        return;
    }
    const eng::Transform& t = GetTransform();
    StepGroundData record;
    record.SaveDataType = eObjType::StepGround;
    record.UniqueID = UniqueID;
    record.PrefabIndex = PrefabIndex;
    record.Position = t.Position();
    record.Euler = t.EulerAngles();
    record.Scale = t.LocalScale();
    // The world height is passed along as the sort key.
    manager->AddSaveUnitDataList(record.Position.y, record);
}

void StepGround::InitPoolObj(const StepGroundData& data) {
    // PushPool files the unit under this index, so it has to match the template the unit was
    // copied from.
    PrefabIndex = data.PrefabIndex;
    UniqueID = data.UniqueID;
    eng::Transform& t = GetTransform();
    t.SetPositionAndRotation(data.Position, eng::Quaternion::Euler(data.Euler));
    // Scale is local while position and rotation are world values, so a parent's scale still
    // applies on top.
    t.LocalScale(data.Scale);
}

void StepGround::SetPlayerPosition() {
    if (!GameManager::IsValid() || !SetPlayerTrans)
        return;
    ThirdPersonController* player = GameManager::Instance()->PlayerController.Get();
    if (!player)
        return;
    player->GetTransform().Position(SetPlayerTrans->Position());
}
