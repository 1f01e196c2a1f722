/*
 * Does 2D arithmetic on plain values: operands are passed by copy, and only Normalize, the
 * compound operators, the non-const index and the velocity of SmoothDamp change something in
 * place. Lengths build on SqrMagnitude and angles on Cross and Dot, while movement, clamping,
 * projection and damping are handed to Mathf. The operators don't check their operands.
 */
#pragma once
// A 2D vector (screen positions, input axes, UI sizes). Equality is approximate, as everywhere in the engine.
#include "engine/core/Mathf.h"

#include <fmt/format.h>

#include <ostream>
#include <stdexcept>

namespace eng {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xs, float ys) : x(xs), y(ys) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Enough for comparing lengths without a square root. Components around 1e20 already overflow
    // to infinity when squared.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero when the length is below Mathf::ZeroLength.
    Vector2 Normalized() const {
        const float length = Magnitude();
        // The test prevents a division by zero, and a NaN length also fails it and gives Zero. (3,
        // 4) has length 5 and becomes (0.6, 0.8).
        return length > Mathf::ZeroLength ? Vector2(x / length, y / length) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // The z of the 3D cross product: positive when b lies counter-clockwise of a.
    static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // With t outside 0 to 1 the result runs past the ends: from (0, 0) to (10, 0), t = 1.5 gives
    // (15, 0).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        return Mathf::MoveTowardsVector(current, target, maxDistanceDelta);
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        return Mathf::ClampMagnitudeVector(v, maxLength);
    }
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is zero.
    static float Angle(Vector2 from, Vector2 to) {
        // Both arguments scale with the two lengths, so neither vector has to be normalised. For
        // (1, 0) and (0, 2) the cross is 2 and the dot 0, giving 90.
        return std::atan2(Mathf::Abs(Cross(from, to)), Dot(from, to)) * Mathf::Rad2Deg;
    }
    // Angle in degrees, positive counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to) {
        return Angle(from, to) * Mathf::Sign(Cross(from, to));
    }
    static constexpr Vector2 Project(Vector2 v, Vector2 onNormal) {
        return Mathf::ProjectVector(v, onNormal);
    }
    static constexpr Vector2 ProjectOnPlane(Vector2 v, Vector2 planeNormal) {
        // What is left of v once its part along the normal is removed.
        return v - Project(v, planeNormal);
    }
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        // The normal must have length 1. (1, -1) against (0, 1) has dot -1 and gives (1, 1); with
        // (0, 2) the result would be (1, 7).
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Mathf::SmoothDamp for vectors; the change is limited to maxSpeed * smoothTime in length.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime) {
        // The velocity carries over from call to call, so each smoothed value needs its own
        // variable.
        return Mathf::SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    }
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float deltaTime) {
        return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
    }

    // Reuses the range check of the overload below; nothing is written through the cast, and the
    // caller gets a copy.
    constexpr float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }
    constexpr float& operator[](int index) {
        switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            throw std::out_of_range("Vector2 index");
        }
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // A zero component in b gives infinity or NaN in that component.
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator*(Vector2 v, float f) { return {v.x * f, v.y * f}; }
    friend constexpr Vector2 operator*(float f, Vector2 v) { return {v.x * f, v.y * f}; }
    friend constexpr Vector2 operator/(Vector2 v, float f) { return {v.x / f, v.y / f}; }
    constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
    constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
    constexpr Vector2& operator*=(Vector2 v) { return *this = *this * v; }
    constexpr Vector2& operator/=(Vector2 v) { return *this = *this / v; }
    constexpr Vector2& operator*=(float f) { return *this = *this * f; }
    constexpr Vector2& operator/=(float f) { return *this = *this / f; }
    // Approximate: squared distance below Mathf::ZeroSqrLength.
    friend constexpr bool operator==(Vector2 a, Vector2 b) {
        // Not transitive: a chain of near-equal vectors can end far from its start, so this can't
        // serve as a key comparison. A vector with a NaN component isn't equal even to itself.
        return (a - b).SqrMagnitude() < Mathf::ZeroSqrLength;
    }

    friend std::ostream& operator<<(std::ostream& os, Vector2 v) {
        // Two decimals are for display only; (0.001, 0) prints as (0.00, 0.00).
        return os << fmt::format("({:.2f}, {:.2f})", v.x, v.y);
    }
};

} // namespace eng
