/*
 * Arithmetic runs channel by channel, alpha included, and interpolation is built on it. Results
 * are not clamped, so a sum, difference or scaled colour may leave [0, 1] until its user brings it
 * back. Apart from the stream output, everything here can be evaluated at compile time.
 */
#pragma once
// An RGBA colour with float channels in [0, 1] (UI graphics, tints, fades). Equality is approximate.
#include "engine/core/Mathf.h"

#include <fmt/format.h>

#include <ostream>

namespace eng {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float rs, float gs, float bs, float as = 1.0f) : r(rs), g(gs), b(bs), a(as) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f}; }

    // A t outside [0, 1] extrapolates: from 0.2 to 0.6 at t = 1.5 gives 0.8.
    static constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
    static constexpr Color Lerp(Color from, Color to, float t) {
        return LerpUnclamped(from, to, Mathf::Clamp01(t));
    }

    // Alpha adds up too, so two opaque colours give an alpha of 2.
    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    // Two opaque colours leave an alpha of 0; LerpUnclamped and operator== rely on such signed
    // differences.
    friend constexpr Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a * f}; }
    friend constexpr Color operator*(float f, Color c) { return c * f; }
    // Approximate: squared distance over the four channels below Mathf::ZeroSqrLength.
    friend constexpr bool operator==(Color x, Color y) {
        // The limit is a distance of about 1e-5, so a single 8-bit step (1/255, about 0.004)
        // already counts as different.
        const Color d = x - y;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < Mathf::ZeroSqrLength;
    }

    friend std::ostream& operator<<(std::ostream& os, Color c) {
        return os << fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", c.r, c.g, c.b, c.a);
    }
};

} // namespace eng
