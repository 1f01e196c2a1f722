#pragma once
// Scalar maths for engine and game code: clamping, interpolation, angles in degrees and damping.
#include <cmath>
#include <limits>

namespace eng {

struct Mathf final {
    Mathf() = delete;

    static constexpr float Pi = 3.14159265358979323846f;
    static constexpr float Deg2Rad = Pi / 180.0f;
    static constexpr float Rad2Deg = 180.0f / Pi;
    // The smallest positive float (a denormal), as Approximately uses it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The engine's "not zero" thresholds: a length below ZeroLength (squared: ZeroSqrLength) counts as zero.
    static constexpr float ZeroLength = 1e-5f;
    static constexpr float ZeroSqrLength = 1e-10f;

    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int Abs(int i) { return i < 0 ? -i : i; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
    // Where value lies between a and b, in [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta)
            return target;
        return current + Sign(target - current) * maxDelta;
    }
    // Relative comparison with a floor near zero, for values that went through arithmetic.
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Pow(float f, float p) { return std::pow(f, p); }

    // Conversions saturate at the int range; NaN gives 0.
    static int FloorToInt(float f) { return ToInt(std::floor(static_cast<double>(f))); }
    static int CeilToInt(float f) { return ToInt(std::ceil(static_cast<double>(f))); }
    // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), whatever the FPU rounding mode.
    static int RoundToInt(float f) {
        const double value = f;
        const double floor = std::floor(value);
        const double fraction = value - floor;
        if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0))
            return ToInt(floor + 1.0);
        return ToInt(floor);
    }

    // t wrapped into [0, length).
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // t bounced between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }

    // Shortest signed difference from current to target in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f)
            delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta)
            return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    // Critically damped approach to target that reaches it in about smoothTime; velocity carries over
    // between calls. Never overshoots the target.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
        smoothTime = Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float maxChange = maxSpeed * smoothTime;
        const float change = Clamp(current - target, -maxChange, maxChange);
        const float temp = (velocity + omega * change) * deltaTime;
        const float decay = SpringDecay(omega * deltaTime);
        velocity = (velocity - omega * temp) * decay;
        const float output = current - change + (change + temp) * decay;
        if ((target - current > 0.0f) == (output > target)) {
            // Zero rather than (output - target) / deltaTime, which is 0/0 for a zero step.
            velocity = 0.0f;
            return target;
        }
        return output;
    }
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
        return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
    }
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime) {
        return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed,
                          deltaTime);
    }
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float deltaTime) {
        return SmoothDampAngle(current, target, velocity, smoothTime, Infinity, deltaTime);
    }

    // The vector algorithms below serve Vector2 and Vector3 alike; call them through those types.
    template <class V>
    static V MoveTowardsVector(V current, V target, float maxDistanceDelta) {
        const V toTarget = target - current;
        const float sqrDistance = toTarget.SqrMagnitude();
        if (sqrDistance == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
    }
    template <class V>
    static V ClampMagnitudeVector(V v, float maxLength) {
        const float sqrLength = v.SqrMagnitude();
        if (sqrLength <= maxLength * maxLength)
            return v;
        return v / std::sqrt(sqrLength) * maxLength;
    }
    template <class V>
    static constexpr V ProjectVector(V v, V onNormal) {
        const float sqrLength = V::Dot(onNormal, onNormal);
        return sqrLength < ZeroSqrLength ? V::Zero() : onNormal * (V::Dot(v, onNormal) / sqrLength);
    }
    // SmoothDamp for vectors: the change is limited in length rather than per axis.
    template <class V>
    static V SmoothDampVector(V current, V target, V& velocity, float smoothTime, float maxSpeed,
                              float deltaTime) {
        smoothTime = Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
        const V temp = (velocity + change * omega) * deltaTime;
        const float decay = SpringDecay(omega * deltaTime);
        velocity = (velocity - temp * omega) * decay;
        const V output = current - change + (change + temp) * decay;
        if (V::Dot(target - current, output - target) > 0.0f) {
            velocity = V::Zero();
            return target;
        }
        return output;
    }

private:
    // A cheap fit of exp(-x) that stays stable for large steps.
    static constexpr float SpringDecay(float x) {
        return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    }

    static int ToInt(double value) {
        if (std::isnan(value))
            return 0;
        if (value <= static_cast<double>(std::numeric_limits<int>::min()))
            return std::numeric_limits<int>::min();
        if (value >= static_cast<double>(std::numeric_limits<int>::max()))
            return std::numeric_limits<int>::max();
        return static_cast<int>(value);
    }
};

} // namespace eng
