#pragma once
// A curve of keyed values over time, authored in content (tween easing, speeds over time) and evaluated
// each frame by its users.
#include <vector>

namespace eng {

// Tangents are slopes (value per unit of time) on either side of the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; of several keys at one time only the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Inserts the key in time order and returns its index; -1 (and no change) when a key already has that
    // time or the time is not finite.
    int AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys_; }

    // Cubic Hermite between neighbouring keys; the first or last value outside the keyed range.
    // An empty curve evaluates to 0 everywhere.
    float Evaluate(float time) const;

    // Straight line from (t0, v0) to (t1, v1); a single key when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // S-shaped ease from (t0, v0) to (t1, v1), flat at both ends; a single key when t0 == t1.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The value v from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);

private:
    std::vector<Keyframe> keys_;
};

} // namespace eng
