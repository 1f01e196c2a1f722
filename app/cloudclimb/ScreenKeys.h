#pragma once
// Developer keys that bring the game to its later screens by hand, for screenshots and for trying the
// layout before a climb reaches them: F1 sets the run's height to 25 m (a new tier when it ends), F2 and
// F3 end the run as a fall with and without a resurrection in hand (the check-point question, or the new
// rank and game-over screens), F4 puts the player beside an unlock NPC (its greeting, then its question), F6
// on the first check point, F5 on the finish ground (the ending plays), F8 shows or hides the development
// buttons.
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
