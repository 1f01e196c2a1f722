#pragma once
// The player controller behind a "Player"-tagged collider, for the contact handlers of the course's
// units (obstacles, NPCs).
#include <string_view>

namespace eng {
class Collider;
}
class ThirdPersonController;

struct PlayerContact {
    PlayerContact() = delete;

    // The controller on the collider's object or a parent; null, with one error line naming `who`, when a
    // "Player"-tagged object carries none. Null without a line when the collider is not the player's.
    static ThirdPersonController* ControllerOf(eng::Collider& other, std::string_view who);
    // The same, and only while the player is Alive: a hurt, dead or ending player is left alone.
    static ThirdPersonController* AliveControllerOf(eng::Collider& other, std::string_view who);
};
