/*
 * Does float vector arithmetic by value: the binary operators and static functions return a new
 * result, while Normalize and the compound assignments overwrite the object and SmoothDamp also
 * writes to its velocity argument. Length and equality both rest on SqrMagnitude, and the angle
 * functions on Cross and Dot. Stepping, length clamping, projection and damping are passed on to
 * Mathf, so their rules are changed there.
 */
#pragma once
// A 3D vector in the world frame: x right, y up, z forward (left-handed). Positions, directions, scales and
// Euler angles in degrees. Equality is approximate, as everywhere in the engine.
#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"

#include <fmt/format.h>

#include <ostream>
#include <stdexcept>

namespace eng {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xs, float ys, float zs) : x(xs), y(ys), z(zs) {}
    constexpr Vector3(float xs, float ys) : x(xs), y(ys) {}
    // Implicit in both directions: a Vector2 gains z = 0, and a Vector3 used as a Vector2 loses
    // its z, so (1, 2, 3) becomes (1, 2).
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero when the length is below Mathf::ZeroLength.
    Vector3 Normalized() const {
        const float length = Magnitude();
        // (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). A NaN length fails the comparison as
        // well, so it also gives zero.
        return length > Mathf::ZeroLength ? Vector3(x / length, y / length, z / length) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(Right, Up) == Forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // Swapping a and b negates the result. Parallel vectors give zero, which Angle and
        // SignedAngle have to cope with.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // A t outside 0 to 1 extrapolates: from 2 to 6 at t = 1.5 gives 8.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        return Mathf::MoveTowardsVector(current, target, maxDistanceDelta);
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        return Mathf::ClampMagnitudeVector(v, maxLength);
    }
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is zero. The arctangent form keeps small
    // angles exact, where an arccosine of the dot product loses them.
    static float Angle(Vector3 from, Vector3 to) {
        // Both arguments carry the product of the two lengths, which cancels, so the inputs need
        // not be normalized. For (1, 0, 0) and (1, 1, 0) both are 1, giving 45 degrees.
        return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
    }
    // Angle in degrees, signed as the rotation about axis that turns from towards to (see
    // Quaternion::AngleAxis).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // Only the sign of the dot product counts, so axis may have any length. Right to Up is +90
        // about Forward and -90 about Back. For opposite vectors the cross product is zero, and
        // the sign is whatever Mathf::Sign gives for 0.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
        return Mathf::ProjectVector(v, onNormal);
    }
    static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        // Taking away the part along the normal leaves the part lying in the plane.
        return v - Project(v, planeNormal);
    }
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        // The normal must have unit length, because it enters the product twice. (1, -1, 0)
        // against (0, 1, 0) has dot -1 and gives (1, 1, 0); a negated normal gives the same.
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        // Taken per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give
        // (1, 2, 0).
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Mathf::SmoothDamp for vectors; the change is limited to maxSpeed * smoothTime in length.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime) {
        return Mathf::SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    }
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime) {
        // An infinite maxSpeed lifts the limit on the change.
        return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
    }

    // The cast lets the const overload share the switch below; the component is only read and
    // returned as a copy.
    constexpr float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }
    constexpr float& operator[](int index) {
        switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            // Negative indices end here too. In a constant expression a bad index fails to compile
            // instead of throwing.
            throw std::out_of_range("Vector3 index");
        }
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
    // Component by component, the same as Scale; for the scalar product use Dot.
    friend constexpr Vector3 operator*(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr Vector3 operator/(Vector3 a, Vector3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
    friend constexpr Vector3 operator*(Vector3 v, float f) { return {v.x * f, v.y * f, v.z * f}; }
    friend constexpr Vector3 operator*(float f, Vector3 v) { return {v.x * f, v.y * f, v.z * f}; }
    friend constexpr Vector3 operator/(Vector3 v, float f) { return {v.x / f, v.y / f, v.z / f}; }
    // The argument is a copy, so v += v and v -= v read the old value throughout.
    constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
    constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
    constexpr Vector3& operator*=(Vector3 v) { return *this = *this * v; }
    constexpr Vector3& operator/=(Vector3 v) { return *this = *this / v; }
    constexpr Vector3& operator*=(float f) { return *this = *this * f; }
    constexpr Vector3& operator/=(float f) { return *this = *this / f; }
    // Approximate: squared distance below Mathf::ZeroSqrLength.
    friend constexpr bool operator==(Vector3 a, Vector3 b) {
        // Not transitive: a may equal b and b equal c while a differs from c, so it is unfit for
        // hashing or sorted keys. A vector with a NaN or infinite component does not even equal
        // itself.
        return (a - b).SqrMagnitude() < Mathf::ZeroSqrLength;
    }

    friend std::ostream& operator<<(std::ostream& os, Vector3 v) {
        return os << fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
    }
};

} // namespace eng
