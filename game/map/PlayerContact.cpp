/*
 * Finds the player's controller from a touching collider, first by tag and then by searching the
 * object and its parents. The second lookup builds on the first and also turns away a player who
 * is not alive.
 */
#include "game/map/PlayerContact.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/player/ThirdPersonController.h"

ThirdPersonController* PlayerContact::ControllerOf(eng::Collider& other, std::string_view who) {
    if (!other.CompareTag("Player"))
        return nullptr;
    ThirdPersonController* player = other.GetGameObject().GetComponentInParent<ThirdPersonController>();
    if (!player)
        eng::Log::Error(
            "{}: the \"Player\"-tagged object {} has no player controller; the contact is ignored", who,
            other.GetGameObject().Name());
    return player;
}

// Null therefore has several causes, and just the missing controller is logged.
ThirdPersonController* PlayerContact::AliveControllerOf(eng::Collider& other, std::string_view who) {
    ThirdPersonController* player = ControllerOf(other, who);
    return player && player->State == ePlayerState::Alive ? player : nullptr;
}
