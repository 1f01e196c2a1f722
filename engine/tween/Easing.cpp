#include "engine/tween/Easing.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace eng {
namespace {

constexpr float Back = 1.70158f;
constexpr float BackInOut = Back * 1.525f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In, out and in-out forms from one "in" curve.
template <class F>
float InOf(F in, float t) {
    return in(t);
}
template <class F>
float OutOf(F in, float t) {
    return 1.0f - in(1.0f - t);
}
template <class F>
float InOutOf(F in, float t) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InSine(float t) {
    return 1.0f - std::cos(t * Mathf::Pi * 0.5f);
}
float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuart(float t) {
    return t * t * t * t;
}
float InQuint(float t) {
    return t * t * t * t * t;
}
float InExpo(float t) {
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float InCirc(float t) {
    return 1.0f - std::sqrt(Mathf::Max(0.0f, 1.0f - t * t));
}
float InBack(float t) {
    return t * t * ((Back + 1.0f) * t - Back);
}
float InBackInOut(float t) {
    return t * t * ((BackInOut + 1.0f) * t - BackInOut);
}
float InElastic(float t) {
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    constexpr float period = 0.3f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) *
           std::sin((t - 1.0f - period / 4.0f) * (2.0f * Mathf::Pi) / period);
}
float InElasticInOut(float t) {
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    constexpr float period = 0.45f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) *
           std::sin((t - 1.0f - period / 4.0f) * (2.0f * Mathf::Pi) / period);
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

} // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    // The ends are exact for every ease, whatever rounding the formulas carry.
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    switch (ease) {
    case Ease::Linear:
    case Ease::Count:
        return t;
    case Ease::InSine:
        return InOf(InSine, t);
    case Ease::OutSine:
        return OutOf(InSine, t);
    case Ease::InOutSine:
        return InOutOf(InSine, t);
    case Ease::InQuad:
        return InOf(InQuad, t);
    case Ease::OutQuad:
        return OutOf(InQuad, t);
    case Ease::InOutQuad:
        return InOutOf(InQuad, t);
    case Ease::InCubic:
        return InOf(InCubic, t);
    case Ease::OutCubic:
        return OutOf(InCubic, t);
    case Ease::InOutCubic:
        return InOutOf(InCubic, t);
    case Ease::InQuart:
        return InOf(InQuart, t);
    case Ease::OutQuart:
        return OutOf(InQuart, t);
    case Ease::InOutQuart:
        return InOutOf(InQuart, t);
    case Ease::InQuint:
        return InOf(InQuint, t);
    case Ease::OutQuint:
        return OutOf(InQuint, t);
    case Ease::InOutQuint:
        return InOutOf(InQuint, t);
    case Ease::InExpo:
        return InOf(InExpo, t);
    case Ease::OutExpo:
        return OutOf(InExpo, t);
    case Ease::InOutExpo:
        return InOutOf(InExpo, t);
    case Ease::InCirc:
        return InOf(InCirc, t);
    case Ease::OutCirc:
        return OutOf(InCirc, t);
    case Ease::InOutCirc:
        return InOutOf(InCirc, t);
    case Ease::InBack:
        return InOf(InBack, t);
    case Ease::OutBack:
        return OutOf(InBack, t);
    case Ease::InOutBack:
        return InOutOf(InBackInOut, t);
    case Ease::InElastic:
        return InOf(InElastic, t);
    case Ease::OutElastic:
        return OutOf(InElastic, t);
    case Ease::InOutElastic:
        return InOutOf(InElasticInOut, t);
    case Ease::InBounce:
        return InOf(InBounce, t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOutOf(InBounce, t);
    }
    return t;
}

} // namespace eng
