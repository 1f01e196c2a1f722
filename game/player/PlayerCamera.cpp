/*
 * Places the camera at its offset from the player at once, then closes part of the gap after the
 * frame's updates. With SmoothSpeed 0.02 a gap of 10 becomes 9.8 after one frame.
 */
#include "game/player/PlayerCamera.h"

#include "engine/core/Mathf.h"
#include "engine/tween/Tweens.h"

#include <string>

void PlayerCamera::Start() {
    if (PlayerTrans)
        GetTransform().Position(PlayerTrans->Position() + Offset);
}

void PlayerCamera::LateUpdate() {
    FollowPlayer();
}

void PlayerCamera::FollowPlayer() {
    if (!PlayerTrans)
        return;
    // A share of the distance per frame, whatever the frame's length.
    eng::Transform& own = GetTransform();
    own.Position(eng::Vector3::Lerp(own.Position(), PlayerTrans->Position() + Offset,
                                    eng::Mathf::Clamp01(SmoothSpeed)));
}

void PlayerCamera::ShakeOnFail(std::function<void()> onEnd) {
    eng::Tweens& tweens = eng::Tweens::Of(GetWorld());
    const std::string id = std::to_string(GetInstanceID());
    // The instance id names this camera's shake, so a repeated failure ends the running shake
    // before another moves the same transform.
    tweens.Kill(id);
    tweens.ShakeLocalPosition(GetTransform(), 0.8f, 1.0f, 20, 90.0f, true)
        .WithEase(eng::Ease::OutQuad)
        .InRealTime()
        .WithId(id)
        .WhenComplete([onEnd = std::move(onEnd)] {
            if (onEnd)
                onEnd();
        });
}
