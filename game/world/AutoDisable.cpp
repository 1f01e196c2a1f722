/*
 * Each enable starts a real-time wait that ends by switching the object off, while a disable can
 * be made the object's own.
 */
#include "game/world/AutoDisable.h"

#include "engine/scene/GameObject.h"

void AutoDisable::OnCreated() {
    WFS_Delay = eng::WaitForSecondsRealtime(Delay);
}

void AutoDisable::OnEnable() {
    StartRoutine(ENG_ROUTINE(DisableCor));
}

void AutoDisable::OnDisable() {
    eng::GameObject& object = GetGameObject();
    // ActiveSelf() still being true here means a parent caused the disable.
    if (DisableFollowParent && object.ActiveSelf() && !object.IsDestroying())
        object.SetActive(false);
}

eng::Routine AutoDisable::DisableCor() {
    co_await WFS_Delay;
    GetGameObject().SetActive(false);
}
