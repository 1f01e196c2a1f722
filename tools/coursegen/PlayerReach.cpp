/*
 * Simulates one held running jump frame by frame, then answers questions about gaps and rises from
 * the recorded path. The constructor fills the path and the apex once; Lands replays that path
 * against a far ground, MaxGap searches with Lands, and Share turns the result into a fraction of
 * the player's limit.
 */
#include "tools/coursegen/PlayerReach.h"

#include <algorithm>
#include <cmath>

namespace coursegen {

PlayerReach::PlayerReach(const PlayerFeel& feel) : feel_(feel) {
    // The frame order of the controller: gravity, then the move, then the jump routine's step, whose
    // boost moves the character from the next frame on.
    const float dt = 1.0f / feel.FrameRate;
    const float speed = feel.MoveSpeed * (1.0f + feel.AirSteerRate);
    float velocity = feel.GroundedVelocity;
    float boost = feel.JumpPower;
    float across = 0.0f;
    float up = 0.0f;
    double time = 0.0;
    bool waiting = true;
    double nextBoost = feel.JumpDelay;
    while (up > -30.0f && path_.size() < 100'000) {
        time += dt;
        velocity += feel.Gravity * dt;
        if (!waiting) {
            up += velocity * dt;
            across += speed * dt;
        }
        path_.push_back({across, up});
        apex_ = std::max(apex_, up);
        // The small tolerance keeps rounding in the summed time from delaying a boost by a frame.
        // With the default figures gravity has brought velocity to -3.5 by the first boost, which
        // lifts it to 5.5.
        if (time + 1e-6 >= nextBoost) {
            waiting = false;
            velocity += boost;
            boost *= feel.BoostRate;
            nextBoost = time + feel.BoostStep;
        }
    }
}

bool PlayerReach::Lands(float gap, float rise) const {
    const float r = feel_.CapsuleRadius;
    const float start = -TakeoffInset;
    const float edge = std::max(gap, 0.0f);
    bool above = false;
    float held = 0.0f; // travel lost against the far side
    for (const Point& p : path_) {
        float x = start + p.across - held;
        if (p.up < rise && !above && x + r > edge) {
            // While still below the top, the capsule's front stops at the far side, and the lost
            // travel is carried into all later points.
            held += x + r - edge;
            x = edge - r;
        }
        if (p.up >= rise) {
            above = true;
        } else if (above) {
            return x >= edge + LandInset;
        }
    }
    return false;
}

float PlayerReach::MaxGap(float rise) const {
    if (!Lands(0.0f, rise))
        return -1.0f;
    // Bisection: lo is always a gap that lands, so the answer errs on the short side and stays
    // below 20.
    float lo = 0.0f;
    float hi = 20.0f;
    for (int i = 0; i < 30; ++i) {
        const float mid = 0.5f * (lo + hi);
        (Lands(mid, rise) ? lo : hi) = mid;
    }
    return lo;
}

float PlayerReach::Share(float gap, float rise) const {
    const float maxGap = MaxGap(rise);
    const float height = rise > 0.0f ? rise / apex_ : 0.0f;
    if (maxGap < 0.0f)
        return std::max(2.0f, height);
    // A share of 1 is the limit: a gap of 3 where 6 is possible gives 0.5.
    const float across = maxGap > 0.0f ? std::max(gap, 0.0f) / maxGap : (gap > 0.0f ? 2.0f : 0.0f);
    return std::max(across, height);
}

} // namespace coursegen
