/*
 * Shakes a 3-vector along a path of random offsets that is fixed when playing starts. ReadStart
 * takes the rest value and fills the points; Write only interpolates between neighbouring points,
 * so the same progress gives the same value and a restart replays the same shake.
 */
#include "engine/tween/ShakeTween.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"

#include <cmath>
#include <utility>

namespace eng {

ShakeTween::ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                       float strength, int vibrato, float randomness, bool fadeOut)
    : TweenCore(duration), getter_(std::move(getter)), setter_(std::move(setter)), strength_(strength),
      vibrato_(vibrato), randomness_(Mathf::Clamp(randomness, 0.0f, 180.0f)), fadeOut_(fadeOut) {}

void ShakeTween::ReadStart() {
    rest_ = getter_();
    // Ten points a second over 0.5 seconds make 5 segments; at least 2 are needed to have a point
    // between the two zero ends.
    const int segments = Mathf::Max(2, Mathf::RoundToInt(static_cast<float>(vibrato_) * Duration()));
    Random& random = Random::Default();
    points_.assign(static_cast<std::size_t>(segments) + 1, Vector3::Zero());
    Vector3 direction = random.OnUnitSphere();
    for (int i = 1; i < segments; ++i) {
        // Each point lies roughly opposite the last, turned by up to `randomness` about a random axis.
        const Vector3 axis = Vector3::Cross(direction, random.OnUnitSphere()).Normalized();
        const float turn = random.Range(-randomness_, randomness_);
        direction = (Quaternion::AngleAxis(turn, axis) * -direction).Normalized();
        // With 5 segments the shares fall 0.8, 0.6, 0.4, 0.2.
        const float share = fadeOut_ ? static_cast<float>(segments - i) / static_cast<float>(segments) : 1.0f;
        points_[static_cast<std::size_t>(i)] = direction * (strength_ * share);
    }
}

void ShakeTween::Write(float eased, float) {
    const auto segments = static_cast<float>(points_.size() - 1);
    const float at = Mathf::Clamp(eased, 0.0f, 1.0f) * segments;
    // At progress 1 the floor would be the last point and index + 1 past the end; the cap keeps
    // the last segment, with t = 1.
    const auto index = static_cast<std::size_t>(Mathf::Min(std::floor(at), segments - 1.0f));
    const float t = at - static_cast<float>(index);
    setter_(rest_ + Vector3::LerpUnclamped(points_[index], points_[index + 1], t));
}

} // namespace eng
