/*
 * Evaluates an ease by splitting its number into a curve family and a form. Each family supplies
 * an "in" curve, and OutOf and InOutOf derive the other two forms by mirroring it. The order of
 * the enumeration and of both curve tables must therefore stay in step.
 */
#include "engine/tween/Easing.h"

#include "engine/core/Mathf.h"

#include <cmath>
#include <cstddef>

namespace eng {
namespace {

// Four parabolas, each touching 1 where the next begins. 7.5625 is 2.75 squared, so the first
// reaches 1 at t = 1/2.75; the second dips to 0.75 at 1.5/2.75.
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

// The out and in-out forms of an "in" curve.
template <class F>
float OutOf(F in, float t) {
    return 1.0f - in(1.0f - t);
}
template <class F>
float InOutOf(F in, float t) {
    // Two half-size copies meet at 0.5. For InQuad at 0.75: in(0.5) is 0.25, giving 1 - 0.125 =
    // 0.875.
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
float BackIn(float t, float overshoot) {
    // Negative until t passes overshoot / (overshoot + 1), about 0.63 for 1.70158.
    return t * t * ((overshoot + 1.0f) * t - overshoot);
}
float ElasticIn(float t, float period) {
    // The quarter-period shift puts the sine at -1 when t is 1, so the curve lands on 1.
    return -std::pow(2.0f, 10.0f * t - 10.0f) *
           std::sin((t - 1.0f - period / 4.0f) * (2.0f * Mathf::Pi) / period);
}
float InBack(float t) {
    return BackIn(t, 1.70158f);
}
float InBackInOut(float t) {
    return BackIn(t, 1.70158f * 1.525f);
}
float InElastic(float t) {
    return ElasticIn(t, 0.3f);
}
float InElasticInOut(float t) {
    return ElasticIn(t, 0.45f);
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

using Curve = float (*)(float);

// Each family's "in" curve, in the order of the enumeration, which lists In, Out and InOut for each;
// back and elastic take a softer form for in-out.
constexpr Curve InCurves[] = {InSine, InQuad, InCubic, InQuart,   InQuint,
                              InExpo, InCirc, InBack,  InElastic, InBounce};
constexpr Curve InOutCurves[] = {InSine, InQuad, InCubic,     InQuart,        InQuint,
                                 InExpo, InCirc, InBackInOut, InElasticInOut, InBounce};

} // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    // The ends are exact for every ease, whatever rounding the formulas carry.
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    // Linear, and numbers outside the enumeration, follow time unchanged and stay clear of the
    // tables.
    if (ease < Ease::InSine || ease >= Ease::Count)
        return t;
    // OutCubic is 8, so index 7 gives family 2 (InCubic) and remainder 1, the out form.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<std::size_t>(index / 3);
    switch (index % 3) {
    case 0:
        return InCurves[family](t);
    case 1:
        return OutOf(InCurves[family], t);
    default:
        return InOutOf(InOutCurves[family], t);
    }
}

} // namespace eng
