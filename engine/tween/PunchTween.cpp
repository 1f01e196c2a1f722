/*
 * Adds a fading sine wave along the punch vector to the rest value. Each write starts from
 * `rest_`, so offsets do not pile up, but ReadStart has to run before the first Write.
 */
#include "engine/tween/PunchTween.h"

#include <cmath>
#include <utility>

namespace eng {

PunchTween::PunchTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                       float duration, int vibrato, float elasticity)
    : TweenCore(duration), getter_(std::move(getter)), setter_(std::move(setter)), punch_(punch),
      vibrato_(vibrato), elasticity_(Mathf::Clamp01(elasticity)) {}

float PunchTween::Shape(float t, int vibrato, float elasticity) {
    const float oscillations = static_cast<float>(Mathf::Max(1, vibrato));
    // With vibrato 1 and elasticity 0.5, t = 0.75 gives swing -1 and fade 1/3, so about -0.17.
    const float swing = std::sin(2.0f * Mathf::Pi * oscillations * t);
    // Full strength up to the first swing, then a straight fade to rest at the end.
    const float firstSwing = 0.25f / oscillations;
    const float fade = t <= firstSwing ? 1.0f : Mathf::Max(0.0f, (1.0f - t) / (1.0f - firstSwing));
    return (swing >= 0.0f ? swing : swing * elasticity) * fade;
}

void PunchTween::Write(float eased, float) {
    setter_(rest_ + punch_ * Shape(eased, vibrato_, elasticity_));
}

} // namespace eng
