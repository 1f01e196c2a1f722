/*
 * Flies a held jump along the height path of PlayerReach and adds the horizontal travel for a
 * given run speed. The constructor finds the first moving frame and the apex once; LandingIndex
 * searches from that apex, RestIndex stretches the result to the cool time, and Fly sums the moves
 * up to there. SpeedFor turns this round by bisecting over Fly.
 */
#include "tools/bot/JumpModel.h"

#include "engine/physics/CharacterController.h"
#include "game/flow/GameConfig.h"
#include "game/player/ThirdPersonController.h"

#include <algorithm>
#include <cmath>

namespace bot {

JumpModel::JumpModel(const coursegen::PlayerFeel& feel, int coolFrames)
    : reach_(feel), dt_(1.0f / feel.FrameRate), radius_(feel.CapsuleRadius), coolIndex_(coolFrames - 1) {
    const auto& path = reach_.Path();
    while (firstMove_ < static_cast<int>(path.size()) &&
           path[static_cast<std::size_t>(firstMove_)].across <= 0.0f)
        ++firstMove_;
    for (int i = 0; i < static_cast<int>(path.size()); ++i)
        if (path[static_cast<std::size_t>(i)].up > path[static_cast<std::size_t>(apex_)].up)
            apex_ = i;
}

JumpModel JumpModel::Of(const ThirdPersonController& player) {
    coursegen::PlayerFeel feel;
    feel.MoveSpeed = player.MoveSpeed;
    feel.AirSteerRate = player.ReduceMoveSpeedRate_InSky;
    feel.JumpPower = player.JumpPower;
    feel.BoostRate = player.ReduceJumpPowerRateInSky;
    feel.JumpDelay = player.JumpDelay;
    feel.BoostStep = GameConfig::WFS_AdditionalJumpForceDelay.seconds;
    feel.Gravity = player.Gravity;
    // Without a capsule, its radius and height stay at PlayerFeel's defaults.
    if (const eng::CharacterController* capsule = player._controller.Get()) {
        feel.CapsuleRadius = capsule->Radius();
        feel.CapsuleHeight = capsule->Height();
    }
    // The cool time of a jump lasts a second from the press; the ground check finds ground the frame
    // after it ends.
    const auto cool = static_cast<int>(std::lround(player.WFS_JumpCoolTime.seconds * feel.FrameRate));
    // A cool time of 1 second at 60 frames a second gives cool 60, so coolFrames is 61 and
    // coolIndex_ is 60.
    return JumpModel(feel, cool + 1);
}

int JumpModel::LandingIndex(float rise) const {
    const auto& path = reach_.Path();
    // The search starts at the apex because the feet also pass `rise` on the way up. A rise at or
    // above the apex gives the apex index itself.
    for (int i = apex_; i < static_cast<int>(path.size()); ++i)
        if (path[static_cast<std::size_t>(i)].up <= rise)
            return i;
    return static_cast<int>(path.size()) - 1;
}

int JumpModel::RestIndex(float rise) const {
    return std::max(LandingIndex(rise), coolIndex_);
}

bool JumpModel::AboveBy(int index, float rise) const {
    const auto& path = reach_.Path();
    const int last = std::min(index, static_cast<int>(path.size()) - 1);
    for (int i = 0; i <= last; ++i)
        if (path[static_cast<std::size_t>(i)].up >= rise)
            return true;
    return false;
}

JumpModel::Outcome JumpModel::Fly(float speed, float edge, float rise, float steer) const {
    const auto& path = reach_.Path();
    const int landing = LandingIndex(rise);
    const int rest = RestIndex(rise);
    Outcome out;
    float x = 0.0f;
    bool above = false;
    for (int i = firstMove_; i <= rest && i < static_cast<int>(path.size()); ++i) {
        // Toward a higher ground the steer starts one frame after the feet reach its top, since
        // `above` is set further down; toward a level or lower one it counts from the first move.
        x += (above || rise <= 0.0f ? speed + steer : speed) * dt_;
        const float up = path[static_cast<std::size_t>(i)].up;
        // The far side stops the capsule's front, not its centre: with edge 2 and radius 0.3, x is
        // held at 1.7.
        if (i <= landing && up < rise && !above && x + radius_ > edge)
            x = edge - radius_;
        if (up >= rise)
            above = true;
        // Landing is judged here, but x keeps growing until the rest index.
        if (i == landing)
            out.lands = x >= edge + coursegen::PlayerReach::LandInset;
    }
    out.rest = x;
    return out;
}

float JumpModel::SpeedFor(float distance, float edge, float rise, float maxSpeed) const {
    if (Fly(maxSpeed, edge, rise).rest < distance)
        return -1.0f;
    float lo = 0.0f;
    float hi = maxSpeed;
    // Rest at `hi` reaches `distance` throughout, so `hi` is the end to return. After 24 halvings
    // a range of 8 is narrower than 0.000001.
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (lo + hi);
        (Fly(mid, edge, rise).rest < distance ? lo : hi) = mid;
    }
    return Fly(hi, edge, rise).lands ? hi : -1.0f;
}

} // namespace bot
