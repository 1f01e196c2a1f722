/*
 * Keeps keyframes sorted by time and blends between neighbours with cubic Hermite interpolation.
 * The constructor and the factory functions all add keys through AddKey, which keeps times finite,
 * unique and ascending. Evaluate relies on that order for its binary search and for a nonzero
 * span.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

AnimationCurve TwoKeys(float t0, float v0, float t1, float v1, float slope) {
    // Equal times would make the second key a rejected duplicate, so v0 alone remains and v1 is
    // dropped.
    if (t0 == t1)
        return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}});
    return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    keys_.reserve(keys.size());
    for (const Keyframe& key : keys)
        AddKey(key);
}

// Returns the new key's index, or -1 when the time is not finite or already taken; the earlier key
// wins.
int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time))
        return -1;
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    if (at != keys_.end() && at->time == key.time)
        return -1;
    // Taken before the insert, which invalidates the iterator.
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty())
        return 0.0f;
    // Written so that a NaN time reads as the first value.
    if (!(time > keys_.front().time))
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;

    // The end checks above leave time strictly inside the range, so both neighbours exist.
    const auto right =
        std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0.0f, 0.0f, 0.0f}, EarlierKey);
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    // An infinite tangent marks a step: the left value holds until the next key.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent))
        return k0.value;

    const float span = k1.time - k0.time;
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = 3.0f * s2 - 2.0f * s3;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, hence the span factor. EaseInOut(0, 0, 2, 10) at 0.5
    // has s = 0.25, h01 = 0.15625 and gives 1.5625.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return TwoKeys(t0, v0, t1, v1, t0 == t1 ? 0.0f : (v1 - v0) / (t1 - t0));
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return TwoKeys(t0, v0, t1, v1, 0.0f);
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return TwoKeys(t0, v, t1, v, 0.0f);
}

} // namespace eng
