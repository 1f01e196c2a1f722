/*
 * Turns a touch by an alive player into a deadly push whose direction depends on the pillar, not
 * on the side touched.
 */
#include "game/map/ThornPillar.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/map/PlayerContact.h"
#include "game/player/ThirdPersonController.h"

void ThornPillar::OnTriggerEnter(eng::Collider& other) {
    ThirdPersonController* player = PlayerContact::AliveControllerOf(other, "ThornPillar");
    if (!player)
        return;
    if (!SpinDirTrans) {
        eng::Log::Error("ThornPillar {}: SpinDirTrans is not set; the player is not thrown",
                        GetGameObject().Name());
        return;
    }
    // The true makes the push deadly; RollingEgg passes false.
    player->GetHurt(SpinDirTrans->Forward(), PushBackPower, true);
}
