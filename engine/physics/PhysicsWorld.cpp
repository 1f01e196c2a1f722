/*
 * Fronts the Bullet scene for one world: components register and report changes here, queries and
 * body access go through here, and the frame's physics phase is driven from here. The contact
 * tracker and the character motor work on the same BulletScene as the queries. Changes to
 * components are taken in by the scene's Sync, so the sphere queries and the velocity and force
 * calls run it before they touch the scene. Arguments of queries and gravity are checked first,
 * and a refused call leaves the scene as it was.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/ContactTracker.h"

#include <fmt/ostream.h>

#include <cmath>

namespace eng {
namespace {

// Casts further than this are cut here: Bullet's sweeps want finite ends.
constexpr float LongestCast = 1.0e6f;

} // namespace

// The tracker and the motor are built from *scene_, which works because scene_ is declared before
// them in the class; reverse destruction then also ends them before the scene they refer to.
PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), scene_(std::make_unique<BulletScene>()),
      contacts_(std::make_unique<ContactTracker>(*scene_)),
      motor_(std::make_unique<CharacterMotor>(*scene_)) {}

// Defaulted here and not in the header, where the types held by the unique_ptrs are only forward
// declared and could not be deleted.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Physics)
        return;
    // Comes before the time check, so component changes are taken in even on a frame where the
    // clock stands still.
    scene_->Sync();
    // Physics stands still with the game clock (time scale 0): no step and no contact reports.
    const float dt = world_.GetClock().DeltaTime();
    // Written as a negation so that a NaN step returns too; dt <= 0.0f would let it through.
    if (!(dt > 0.0f))
        return;
    scene_->StepBodies(dt);
    contacts_->Run();
}

void PhysicsWorld::OnWorldClearing() {
    contacts_->Clear();
}

void PhysicsWorld::Add(Collider& collider) {
    scene_->Add(collider, *this);
}
void PhysicsWorld::Remove(Collider& collider) {
    scene_->Remove(collider);
}
void PhysicsWorld::Changed(Collider& collider) {
    scene_->Changed(collider);
}
void PhysicsWorld::Add(Rigidbody& body) {
    scene_->Add(body, *this);
}
void PhysicsWorld::Remove(Rigidbody& body) {
    scene_->Remove(body);
}
void PhysicsWorld::Changed(Rigidbody& body) {
    scene_->Changed(body);
}
void PhysicsWorld::Forget(Collider& collider) {
    scene_->Forget(collider);
}
void PhysicsWorld::Forget(Rigidbody& body) {
    scene_->Forget(body);
}

// Null both when the scene has no entry for the collider and when its entry has no rigid body.
Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) {
    const BodyEntry* entry = scene_->EntryOf(collider);
    return entry ? entry->rigidbody : nullptr;
}

bool PhysicsWorld::CheckSphere(Vector3 centre, float radius, std::uint32_t layerMask, bool ignoreTriggers) {
    // A radius of 0 is accepted here, unlike in SphereCast.
    if (!IsFinite(centre) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error("Physics.CheckSphere: centre {} and radius {} are not a sphere; the query is refused",
                   fmt::streamed(centre), radius);
        return false;
    }
    scene_->Sync();
    QueryFilter filter;
    filter.layerMask = layerMask;
    filter.ignoreTriggers = ignoreTriggers;
    return scene_->OverlapSphere(centre, radius, filter);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask, bool ignoreTriggers) {
    // Only NaN is refused for the distance, since infinity is the default that game code passes
    // through Physics.
    if (!IsFinite(origin) || !std::isfinite(radius) || radius <= 0.0f || !IsFinite(direction) ||
        std::isnan(maxDistance)) {
        Log::Error("Physics.SphereCast: origin {}, radius {}, direction {} and distance {} are not a cast; "
                   "the query is refused",
                   fmt::streamed(origin), radius, fmt::streamed(direction), maxDistance);
        return false;
    }
    const Vector3 dir = direction.Normalized();
    // A direction without length or a distance of zero or less is a plain miss, without an error
    // line; `hit` is left untouched, as on every other false return.
    if (dir == Vector3::Zero() || maxDistance <= 0.0f)
        return false;
    scene_->Sync();
    QueryFilter filter;
    filter.layerMask = layerMask;
    filter.ignoreTriggers = ignoreTriggers;
    // The direction has unit length by now, so the limit is in world units: an infinite distance
    // becomes 1.0e6, while 50 stays 50.
    const auto found = scene_->SweepSphere(origin, radius, dir, std::min(maxDistance, LongestCast), filter);
    if (!found)
        return false;
    hit = RaycastHit(*found->entry->collider, found->point, found->normal, found->distance);
    return true;
}

CollisionFlags PhysicsWorld::Move(CharacterController& controller, Vector3 motion,
                                  std::vector<ControllerColliderHit>& hits) {
    return motor_->Move(controller, motion, hits);
}

// The body is brought up to its settings first: a mass set just before a push counts.
Vector3 PhysicsWorld::Velocity(const Rigidbody& body) {
    scene_->Sync();
    return scene_->Velocity(body);
}

void PhysicsWorld::Velocity(Rigidbody& body, Vector3 velocity) {
    scene_->Sync();
    scene_->Velocity(body, velocity);
}

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& body) {
    scene_->Sync();
    return scene_->AngularVelocity(body);
}

void PhysicsWorld::AngularVelocity(Rigidbody& body, Vector3 velocity) {
    scene_->Sync();
    scene_->AngularVelocity(body, velocity);
}

void PhysicsWorld::AddForce(Rigidbody& body, Vector3 force, ForceMode mode) {
    scene_->Sync();
    scene_->AddForce(body, force, mode);
}
Vector3 PhysicsWorld::Gravity() const {
    return scene_->Gravity();
}
void PhysicsWorld::Gravity(Vector3 gravity) {
    // Checked before it reaches the scene, so a refused value leaves the previous gravity in
    // force.
    if (!IsFinite(gravity)) {
        Log::Error("Physics.Gravity: {} is not finite; it is refused", fmt::streamed(gravity));
        return;
    }
    scene_->Gravity(gravity);
}
std::size_t PhysicsWorld::BodyCount() const {
    return scene_->BodiesInWorld();
}

} // namespace eng
