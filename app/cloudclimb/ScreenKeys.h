#pragma once
// Developer keys that open the game's screens by hand, for screenshots and for trying a layout before
// the play reaches a screen by itself: F1 the title, F2 the play screen, F3 the check-point question,
// F4 the game-over screen, F5 the new rank, F6 an NPC's unlock question with its close-up, F7 the
// ending's play screen without the controls, F8 the development buttons.
#include "engine/scene/Behaviour.h"

namespace eng {
class World;
}

class ScreenKeys final : public eng::Behaviour {
public:
    // The object the app adds for the whole run.
    static void AddTo(eng::World& world);

protected:
    void Update() override;
};
