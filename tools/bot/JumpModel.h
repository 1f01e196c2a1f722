#pragma once
// Where a held jump that starts at a given run speed comes to rest, frame by frame as the player
// controller flies it: the standing delay, the boosts while the button is held, the take-off speed
// carried on through the air and on across the top until the cool time lets the ground check find
// ground again, and the capsule held back by the far ground's side while its feet are below that top.
// The bot picks the run speed of each jump with it.
#include "tools/coursegen/PlayerReach.h"

class ThirdPersonController;

namespace bot {

class JumpModel {
public:
    // `coolFrames`: frames from the press until the ground check may find ground again.
    JumpModel(const coursegen::PlayerFeel& feel, int coolFrames);
    // The figures of a spawned character: its controller's tuning and its capsule, at 60 frames a second.
    static JumpModel Of(const ThirdPersonController& player);

    struct Outcome {
        bool lands = false; // on the far ground, at least LandInset beyond its near edge
        float rest = 0.0f;  // horizontal distance from the take-off to where the capsule stops
    };
    // A jump at run speed `speed` toward a ground whose near edge is `edge` ahead and whose top is
    // `rise` above the feet; the stick adds `steer` along the way (negative: against it) once the feet
    // are above that top.
    Outcome Fly(float speed, float edge, float rise, float steer = 0.0f) const;
    // The run speed, up to `maxSpeed`, that comes to rest `distance` ahead; negative when even
    // `maxSpeed` stops short, or when a jump that stops there does not land.
    float SpeedFor(float distance, float edge, float rise, float maxSpeed) const;

    // Frames after the press (index into the reach's path) until the feet come back down to `rise`
    // after the top of the arc.
    int LandingIndex(float rise) const;
    // The path index of the last frame whose move carries the take-off speed.
    int RestIndex(float rise) const;
    // Whether the feet have been at least `rise` high by path index `index`.
    bool AboveBy(int index, float rise) const;
    const coursegen::PlayerReach& Reach() const { return reach_; }
    float FrameTime() const { return dt_; }

private:
    coursegen::PlayerReach reach_;
    float dt_;
    float radius_;
    int firstMove_ = 0; // path index of the first frame that moves
    int apex_ = 0;
    int coolIndex_;
};

} // namespace bot
