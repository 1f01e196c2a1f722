#pragma once
// The Bullet side of a world's physics: one Bullet world holding a body per registered collider, kept in
// step with the colliders' settings and their objects' poses, and the queries the rest of the layer is
// built from (sphere overlap, sweeps, contact tests). Only engine/physics includes it.
#include "engine/physics/BodyEntry.h"
#include "engine/physics/ContactPoint.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace eng {

class Collider;
class PhysicsWorld;
class Transform;

// Which colliders a query takes into account.
struct QueryFilter {
    std::uint32_t layerMask = 0xFFFFFFFFu;
    bool ignoreTriggers = false;
    const BodyEntry* self = nullptr;
    const Transform* ownHierarchy = nullptr; // colliders on this object or below it are skipped

    bool Accepts(const BodyEntry& entry) const;
};

struct SweepHit {
    BodyEntry* entry = nullptr;
    Vector3 point;
    Vector3 normal; // from the hit surface towards the swept shape
    float distance = 0.0f;
};

struct FacesAt {
    std::array<Vector3, 3> normals;
    int count = 0;
    // The point moved onto the faces it lies on: Bullet rounds a box's edges by its margin, and this is where
    // the sharp edge or corner is.
    Vector3 point;
};

class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void Add(Collider& collider, PhysicsWorld& owner);
    void Remove(Collider& collider);
    void Changed(Collider& collider);
    void Add(Rigidbody& body, PhysicsWorld& owner);
    void Remove(Rigidbody& body);
    void Changed(Rigidbody& body);
    // Leaves without looking at the component's object, which is being freed.
    void Forget(Collider& collider);
    void Forget(Rigidbody& body);

    BodyEntry* EntryOf(const Collider& collider) const;
    // The entry in `slot` while it is still the registration numbered `seq`.
    BodyEntry* EntryAt(int slot, std::uint64_t seq) const;
    std::size_t BodiesInWorld() const;

    // Brings the bodies up to their colliders' settings and poses. Cheap while nothing has moved.
    void Sync();
    // True while no transform has moved since the last sync.
    bool InSync() const;
    // The transform that `entry` follows has just been moved by the physics layer itself (a move of a
    // character controller); `wasInSync` is InSync() from before that write.
    void PlacedByOwner(BodyEntry& entry, bool wasInSync);

    // Steps the rigid bodies by `dt` seconds and writes their poses back to their transforms.
    void StepBodies(float dt);
    // Bodies the contact scan starts from this frame: controllers, rigid bodies and colliders moved since
    // the last call (the moved list starts afresh). Each is stamped with `run`.
    void CollectActive(std::uint64_t run, std::vector<BodyEntry*>& out);

    bool OverlapSphere(Vector3 centre, float radius, const QueryFilter& filter) const;
    // Colliders the sphere overlaps at its origin are not hit.
    std::optional<SweepHit> SweepSphere(Vector3 origin, float radius, Vector3 direction, float distance,
                                        const QueryFilter& filter) const;
    // Sweeps the entry's own shape with its centre starting at `from`.
    std::optional<SweepHit> SweepEntry(const BodyEntry& entry, Vector3 from, Vector3 direction,
                                       float distance, const QueryFilter& filter) const;

    // Every collider within `reach` of the entry's shape placed with its centre at `at`: the callback gets
    // the other entry and its points, whose normals point from the other collider towards the entry and
    // whose separations are negative while the two overlap.
    using TouchFn = std::function<void(BodyEntry& other, std::span<const ContactPoint> points)>;
    void Touching(const BodyEntry& entry, Vector3 at, float reach, const QueryFilter& filter,
                  const TouchFn& fn);
    // The points of one pair, seen from `a`, when the two are within `reach`.
    bool TouchingPair(const BodyEntry& a, const BodyEntry& b, float reach, std::vector<ContactPoint>& points);

    // The entry's faces that meet at `point` of its surface: one inside a box's face, two on its edge, three
    // at its corner. Round shapes have one face, given by `contactNormal`.
    FacesAt Faces(const BodyEntry& entry, Vector3 point, Vector3 contactNormal) const;

    Vector3 Velocity(const Rigidbody& body) const;
    void Velocity(Rigidbody& body, Vector3 velocity);
    Vector3 AngularVelocity(const Rigidbody& body) const;
    void AngularVelocity(Rigidbody& body, Vector3 velocity);
    void AddForce(Rigidbody& body, Vector3 force, ForceMode mode);

    Vector3 Gravity() const { return gravity_; }
    void Gravity(Vector3 gravity);

private:
    BodyEntry& NewEntry();
    void FreeEntry(BodyEntry& entry);
    void Detach(Collider& collider, bool reattach);
    // Reads the collider and its transform; a rebuild makes a new Bullet object as well.
    void SyncEntry(BodyEntry& entry, bool rebuild);
    void BuildObject(BodyEntry& entry);
    void Insert(BodyEntry& entry);
    void Extract(BodyEntry& entry);
    void MarkMoved(BodyEntry& entry);
    void MarkDirty(BodyEntry& entry);
    void ListActive(BodyEntry& entry);
    // Gives the rigid body the first free collider of its object.
    void Attach(Rigidbody& body);
    btRigidBody* RigidOf(const Rigidbody& body) const;
    void KeepBoundsTree(bool stepped);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<BodyEntry>> entries_; // by slot
    std::vector<int> freeSlots_;
    std::vector<int> alwaysActive_; // controllers and rigid bodies
    std::vector<int> dynamicList_;  // moved by the solver
    std::vector<int> movedList_;
    std::vector<int> dirtyList_;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t seenPoses_ = 0;
    std::size_t insertsSinceOptimise_ = 0;
    int optimiseIn_ = 0; // phases until the trees are rebuilt, when one is due
    std::vector<ContactPoint> touchPoints_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
};

} // namespace eng
