#pragma once
// A rotation in the world frame (x right, y up, z forward, left-handed). Angles are in degrees; Euler angles
// apply roll (z) first, then pitch (x), then yaw (y), and positive yaw turns +z towards +x.
#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"

#include <ostream>

namespace eng {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xs, float ys, float zs, float ws) : x(xs), y(ys), z(zs), w(ws) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float pitch, float yaw, float roll);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Each angle in [0, 360); Euler(q.EulerAngles()) == q, and Euler(e).EulerAngles() gives e back (mod 360)
    // for pitch in (-90, 90). At pitch +-90 the roll reads as 0 and the yaw carries the whole turn.
    Vector3 EulerAngles() const;

    // A zero axis gives the identity.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Angle in [0, 360]; for a rotation without an axis (the identity) the axis is Right.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // The rotation that maps +z to forward and keeps its y as close to up as possible. A zero forward gives
    // the identity; an up along forward gives FromToRotation(Forward, forward).
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // The shortest rotation taking the direction from to the direction to; a zero vector gives the identity.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Quaternion Inverse(Quaternion q) {
        const float sqrLength = Dot(q, q);
        const float s = sqrLength > 0.0f ? 1.0f / sqrLength : 0.0f;
        return {-q.x * s, -q.y * s, -q.z * s, q.w * s};
    }
    // Unit length; the identity when the length is below Mathf::ZeroLength.
    Quaternion Normalized() const;
    // Degrees of the smallest rotation from a to b, [0, 180].
    static float Angle(Quaternion a, Quaternion b);

    // The shorter way round; t is clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised component blend, the shorter way round; cheaper than Slerp, uneven in speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta, without overshooting.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // a * b applies b first, then a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        // v + 2w (q x v) + 2 q x (q x v), for a unit q.
        const Vector3 axis(q.x, q.y, q.z);
        const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(axis, t);
    }
    constexpr Quaternion& operator*=(Quaternion q) { return *this = *this * q; }
    // Approximate, and true for q and -q, which are the same rotation.
    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        return Mathf::Abs(Dot(a, b)) > 1.0f - 1e-6f;
    }

    friend std::ostream& operator<<(std::ostream& os, Quaternion q);
};

} // namespace eng
