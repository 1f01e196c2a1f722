/*
 * Converts vectors, rotations and poses component by component, with no change of axes or units,
 * and tests them for finite values.
 */
#pragma once
// Conversions between the engine's maths and Bullet's. Both use the same quaternion algebra.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace eng {

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
// Both sides take x, y, z and then w.
inline btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// One NaN or infinite component is enough to fail, which lets callers stop a bad pose before
// Bullet gets it.
inline bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace eng
