#pragma once
// The physics of one world, on Bullet: the bodies of its colliders, character controllers and rigid
// bodies, the queries, and the frame's physics phase (rigid bodies step, then the contacts of the frame
// are found and reported to both objects). Components reach it through PhysicsWorld::Of(world), game
// code through Physics and the components.
#include "engine/physics/CharacterController.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class BulletScene;
class CharacterMotor;
class ContactTracker;

class PhysicsWorld final : public WorldSystem {
public:
    static constexpr FramePhase Phases[] = {FramePhase::Physics};
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    static PhysicsWorld& Of(World& world) { return world.System<PhysicsWorld>(); }

    void RunPhase(FramePhase phase) override;
    void OnWorldClearing() override;

    // Components join while they are enabled in an active object.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Changed(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Changed(Rigidbody& body);
    // A component that is being freed without having been switched off first.
    void Forget(Collider& collider);
    void Forget(Rigidbody& body);
    Rigidbody* BodyOf(const Collider& collider);

    bool CheckSphere(Vector3 centre, float radius, std::uint32_t layerMask, bool ignoreTriggers);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                    std::uint32_t layerMask, bool ignoreTriggers);
    // Moves the controller's capsule and lists the contacts of the move in `hits`, which it reports itself.
    CollisionFlags Move(CharacterController& controller, Vector3 motion,
                        std::vector<ControllerColliderHit>& hits);

    Vector3 Velocity(const Rigidbody& body);
    void Velocity(Rigidbody& body, Vector3 velocity);
    Vector3 AngularVelocity(const Rigidbody& body);
    void AngularVelocity(Rigidbody& body, Vector3 velocity);
    void AddForce(Rigidbody& body, Vector3 force, ForceMode mode);
    Vector3 Gravity() const;
    void Gravity(Vector3 gravity);

    // Colliders that are in the Bullet world now (refused ones are not).
    std::size_t BodyCount() const;

private:
    World& world_;
    std::unique_ptr<BulletScene> scene_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<CharacterMotor> motor_;
};

} // namespace eng
