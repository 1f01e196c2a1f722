#pragma once
// Queries and settings of the current world's physics, as game code calls them. Queries see every
// collider at its current pose, moved ones included.
#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>

namespace eng {

class Physics final {
public:
    Physics() = delete;

    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);

    // Whether a sphere touches any collider on the layers of the mask.
    static bool CheckSphere(Vector3 centre, float radius, std::uint32_t layerMask = DefaultRaycastLayers,
                            bool ignoreTriggers = false);
    // Sweeps a sphere from `origin` along `direction` over at most `maxDistance`; fills `hit` with the
    // first collider on the mask that it meets. Colliders the sphere overlaps at its origin are not hit.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity,
                           std::uint32_t layerMask = DefaultRaycastLayers, bool ignoreTriggers = false);

    // Acceleration of every rigid body that uses gravity; (0, -9.81, 0) by default.
    static Vector3 Gravity();
    static void Gravity(Vector3 gravity);
};

} // namespace eng
