/*
 * Forwards each static call to the PhysicsWorld of World::Current(). The world is looked up anew
 * on every call, so nothing is cached here when the current world changes, and argument checks are
 * left to PhysicsWorld.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng {

bool Physics::CheckSphere(Vector3 centre, float radius, std::uint32_t layerMask, bool ignoreTriggers) {
    return PhysicsWorld::Of(World::Current()).CheckSphere(centre, radius, layerMask, ignoreTriggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         std::uint32_t layerMask, bool ignoreTriggers) {
    return PhysicsWorld::Of(World::Current())
        .SphereCast(origin, radius, direction, hit, maxDistance, layerMask, ignoreTriggers);
}

Vector3 Physics::Gravity() {
    return PhysicsWorld::Of(World::Current()).Gravity();
}

void Physics::Gravity(Vector3 gravity) {
    PhysicsWorld::Of(World::Current()).Gravity(gravity);
}

} // namespace eng
