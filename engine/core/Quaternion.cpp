/*
 * Builds rotations from angles, axes and directions, takes them apart again and blends between
 * them. Directions are normalised on entry, and a direction or quaternion too short to normalise
 * leads to the identity. A quaternion and its negative are the same rotation, so Angle and the
 * blends choose the sign that gives the shorter way. RotateTowards combines Angle with
 * SlerpUnclamped.
 */
#include "engine/core/Quaternion.h"

#include <fmt/format.h>

#include <cmath>

namespace eng {
namespace {

// Below this cos(pitch) the yaw and roll axes coincide and only their sum or difference is defined.
constexpr double GimbalLockCosine = 1e-6;
// Below this 1 + dot the two directions are taken as opposite.
constexpr float OppositeDirections = 1e-6f;
// Above this |dot| Slerp blends linearly, where sin(angle) is too small to divide by.
constexpr float NearlyParallel = 0.9995f;

// The result lies in [0, 360): fmod keeps the sign of its input, so -90 degrees becomes 270.
float WrapDegrees(double radians) {
    double degrees = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
    if (degrees < 0.0)
        degrees += 360.0;
    auto result = static_cast<float>(degrees);
    // A value just under 360 may round up to it in float; -0 reads as 0.
    if (result >= 360.0f || result == 0.0f)
        result = 0.0f;
    return result;
}

// Rotation whose matrix has the columns right, up and forward (an orthonormal, left-handed basis).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // Each branch first finds one component that is safely away from zero and divides by s, four
    // times that component. Identity has trace 3, so s = 4 and w = 1; half a turn about up has
    // trace -1 and takes the third branch with s = 4 and y = 1.
    const float trace = right.x + up.y + forward.z;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(up.z - forward.y) / s, (forward.x - right.z) / s, (right.y - up.x) / s, 0.25f * s};
    } else if (right.x > up.y && right.x > forward.z) {
        const float s = std::sqrt(1.0f + right.x - up.y - forward.z) * 2.0f;
        q = {0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s};
    } else if (up.y > forward.z) {
        const float s = std::sqrt(1.0f + up.y - right.x - forward.z) * 2.0f;
        q = {(up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s, (forward.x - right.z) / s};
    } else {
        const float s = std::sqrt(1.0f + forward.z - right.x - up.y) * 2.0f;
        q = {(forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s, (right.y - up.x) / s};
    }
    return q.Normalized();
}

// The weights need not add up to 1, as the sum is normalised; a sum of nearly no length becomes
// the identity.
Quaternion Blend(Quaternion a, Quaternion b, float wa, float wb) {
    return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w)
        .Normalized();
}

} // namespace

Quaternion Quaternion::Euler(float pitch, float yaw, float roll) {
    // The same order as the Ry * Rx * Rz that EulerAngles takes apart; change both together or
    // angles no longer survive the round trip.
    return AngleAxis(yaw, Vector3::Up()) * AngleAxis(pitch, Vector3::Right()) *
           AngleAxis(roll, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    // Read from the rotation matrix R = Ry * Rx * Rz, in double so that angles near the poles keep their
    // precision. The row 1 / column 2 entry is -sin(pitch).
    const double qx = x, qy = y, qz = z, qw = w;
    const double sqrLength = qx * qx + qy * qy + qz * qz + qw * qw;
    if (sqrLength == 0.0)
        return Vector3::Zero();
    // Dividing by the squared length gives the right matrix for a quaternion that is not of unit
    // length.
    const double s = 2.0 / sqrLength;
    const double m00 = 1.0 - s * (qy * qy + qz * qz);
    const double m02 = s * (qx * qz + qw * qy);
    const double m10 = s * (qx * qy + qw * qz);
    const double m11 = 1.0 - s * (qx * qx + qz * qz);
    const double m12 = s * (qy * qz - qw * qx);
    const double m20 = s * (qx * qz - qw * qy);
    const double m22 = 1.0 - s * (qx * qx + qy * qy);

    // Never negative, so pitch lies between -90 and 90 before wrapping; -30 is returned as 330.
    const double cosPitch = std::sqrt(m02 * m02 + m22 * m22);
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosPitch > GimbalLockCosine) {
        // Both entries in each pair carry the factor cos(pitch), which cancels in atan2 as long as
        // it is not close to zero.
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Roll stays 0 and yaw takes the whole turn: pitch 90, yaw 50, roll 20 comes back as pitch
        // 90, yaw 30, roll 0, the same rotation.
        yaw = std::atan2(-m20, m00);
    }
    return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero())
        return Identity();
    // A quaternion holds half the angle: 90 degrees about up gives y = w = 0.7071.
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalized();
    const Vector3 v(q.x, q.y, q.z);
    const float s = v.Magnitude();
    // As s is not negative, the angle runs from 0 to 360: a negative w gives more than 180.
    // Without rotation the axis is undefined and Right stands in.
    degrees = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
    axis = s > 0.0f ? v / s : Vector3::Right();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero())
        return Identity();
    Vector3 right = Vector3::Cross(up.Normalized(), f);
    // With up parallel to forward, or zero, no right axis exists, so the shortest turn from
    // Forward is used.
    if (right.SqrMagnitude() < Mathf::ZeroSqrLength)
        return FromToRotation(Vector3::Forward(), f);
    right.Normalize();
    // Up is rebuilt from the other two axes, since the given one need not be at right angles to
    // forward.
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero())
        return Identity();
    const float dot = Vector3::Dot(a, b);
    // Here the cross product and 1 + dot both approach zero, leaving nothing to normalise in the
    // formula below.
    if (dot < -1.0f + OppositeDirections) {
        // Half a turn about any axis at right angles to from.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // The first axis vanishes when from lies along Right, and Up is then at right angles to
        // it.
        if (axis.SqrMagnitude() < Mathf::ZeroSqrLength)
            axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    // The quaternion halfway between identity and the full rotation, normalised.
    const Vector3 c = Vector3::Cross(a, b);
    // Forward to Right has dot 0 and cross product (0, 1, 0), giving (0, 0.7071, 0, 0.7071), a
    // quarter turn about up.
    return Quaternion(c.x, c.y, c.z, 1.0f + dot).Normalized();
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < Mathf::ZeroLength)
        return Identity();
    return {x / length, y / length, z / length, w / length};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const Quaternion delta = Inverse(a.Normalized()) * b.Normalized();
    const float s = Vector3(delta.x, delta.y, delta.z).Magnitude();
    // The absolute w keeps the result within 0 to 180, so a difference of 270 reads as 90. Unlike
    // acos of a dot product, atan2 stays precise for tiny angles.
    return 2.0f * std::atan2(s, Mathf::Abs(delta.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Negating b when the dot product is negative keeps the blend from going the long way round.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float dot = Dot(a, b) * sign;
    float wa = 1.0f - t;
    float wb = t;
    // This test also keeps acos away from a dot product that rounding has pushed above 1.
    if (dot < NearlyParallel) {
        const float angle = std::acos(dot);
        const float sinAngle = std::sin(angle);
        // On the right wa and wb still hold 1 - t and t. A t beyond 1 continues the turn past b.
        wa = std::sin(wa * angle) / sinAngle;
        wb = std::sin(wb * angle) / sinAngle;
    }
    return Blend(a, b, wa, wb * sign);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    // Cheaper than Slerp and equal to it at both ends, but the turning speed varies in between.
    return Blend(a, b, 1.0f - t, t * sign);
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero below.
    if (angle == 0.0f)
        return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 prevents overshoot; a
    // negative limit turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << fmt::format("({:.4f}, {:.4f}, {:.4f}, {:.4f})", q.x, q.y, q.z, q.w);
}

} // namespace eng
