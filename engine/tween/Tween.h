#pragma once
// A handle to one tween of the library, returned by the Tweens operations: configure the new tween
// through it at once (each call returns the handle), ask whether it still runs, or end it. A handle to a
// tween that has completed or was killed does nothing. It refers to its world's library, so it must not
// outlive that world.
//
// Settings and their defaults: no id; linear ease; one cycle (a count, or -1 for endless, 0 counts as
// one) with LoopMode::Restart; no delay; scaled game time (stands still at time scale 0); no callbacks.
// An authored curve eases by its value over normalised time; an empty curve eases linearly.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopMode.h"

#include <cstdint>
#include <functional>
#include <string>

namespace eng {

class TweenCore;
class Tweens;

class Tween {
public:
    Tween() = default;

    // The id that Tweens::Kill and Tweens::IsTweening look for.
    Tween& WithId(std::string id);
    // Kill and restart by target find the tween through it; once the target is gone the tween ends
    // without its callbacks. Operations on a transform or a label set it themselves.
    Tween& WithTarget(const Object& target);
    Tween& WithEase(Ease ease);
    Tween& WithCurve(const AnimationCurve& curve);
    Tween& WithLoops(int loops, LoopMode mode = LoopMode::Restart);
    // Seconds before the tween starts playing (and reads its start value), in the tween's own time.
    Tween& WithDelay(float seconds);
    // Real time, whatever the time scale.
    Tween& InRealTime(bool realTime = true);
    // Runs once, when the tween first starts playing (after its delay).
    Tween& WhenStarted(std::function<void()> callback);
    // Runs when the tween has played all its cycles (never for an endless tween), after the tween has
    // left the library: it may start a replacement under the same id.
    Tween& WhenComplete(std::function<void()> callback);

    // The tween is in the library (waiting out its delay or playing).
    bool IsActive() const;
    // Ends it without its callbacks; the value stays where it is.
    void Kill();

private:
    friend class Tweens;
    Tween(Tweens* library, std::uint32_t slot, std::uint32_t generation)
        : library_(library), slot_(slot), generation_(generation) {}
    TweenCore* Core() const;

    Tweens* library_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace eng
