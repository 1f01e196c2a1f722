/*
 * A cooldown timer over a fixed list of eggs: one that has switched itself off is ready for
 * release again.
 */
#include "game/map/RollingEggMaker.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void RollingEggMaker::OnCreated() {
    // A full timer makes the first Update release an egg.
    curMakeEggCoolTime = EggMakeCoolTime;
}

void RollingEggMaker::Update() {
    if (curMakeEggCoolTime >= EggMakeCoolTime) {
        MakeEgg();
        // Reset even when no egg was free; that release is skipped, not retried next frame.
        curMakeEggCoolTime = 0.0f;
    }
    curMakeEggCoolTime += GetWorld().GetClock().DeltaTime();
}

void RollingEggMaker::MakeEgg() {
    for (const eng::Ref<RollingEgg>& egg : EggList) {
        if (!egg || egg->GetGameObject().ActiveSelf())
            continue;
        if (EggSpawnPoint)
            egg->GetTransform().Position(EggSpawnPoint->Position());
        egg->GetGameObject().SetActive(true);
        egg->Init();
        return;
    }
}
