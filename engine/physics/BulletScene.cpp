/*
 * Mirrors colliders and rigid bodies in a Bullet world and answers overlap, sweep and contact
 * queries from it. A registered collider has a BodyEntry in a slot of entries_, and its Bullet
 * object points back to that entry. Setters mark entries dirty and transforms carry pose versions;
 * Sync brings both kinds of change into Bullet and should run before queries. StepBodies runs the
 * solver and writes poses back to the transforms, and CollectActive picks the entries that start a
 * contact scan. The slot lists are read without checks, so a slot has to leave them before its
 * entry is freed.
 */
#include "engine/physics/BulletScene.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

namespace eng {
namespace {

// Half extents and radii at or below this count as no size. A capsule whose half segment is below
// it is built as a sphere.
constexpr float SmallestSize = 1e-6f;
// Bullet's usual box margin; thin boxes get a smaller one, so that the margin never eats their size.
constexpr float BoxMargin = 0.04f;
// Rigid bodies step at most this long at a time; a longer frame is cut into equal parts.
constexpr float LongestStep = 1.0f / 60.0f;
// The cap wins over LongestStep: a frame of 0.2 s would need 12 parts, gets 8, and each then lasts
// 0.025 s.
constexpr int MaxSubSteps = 8;

// The probes made for touch queries have no user pointer, so they give null here.
BodyEntry* EntryOfObject(const btCollisionObject* object) {
    return object ? static_cast<BodyEntry*>(object->getUserPointer()) : nullptr;
}

BodyEntry* EntryOfProxy(const btBroadphaseProxy* proxy) {
    return EntryOfObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Half extents of 0.5 keep the usual 0.04; a plate with a half extent of 0.01 gets 0.005.
float MarginFor(Vector3 halfExtents) {
    return std::min(BoxMargin, 0.5f * std::min({halfExtents.x, halfExtents.y, halfExtents.z}));
}

Vector3 AxisVector(int axis) {
    return axis == 0 ? Vector3::Right() : axis == 2 ? Vector3::Forward() : Vector3::Up();
}

std::string_view TypeNameOf(const Collider& c) {
    return c.Type() ? c.Type()->Name() : std::string_view("Collider");
}

// A shape's size in the world, after the object's scale.
struct Geometry {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    int axis = 1;
    Vector3 halfExtents;
    float radius = 0.0f;
    float halfSegment = 0.0f;
};

// False when the scale leaves the shape without size.
bool MeasureShape(const ColliderShape& shape, Vector3 scale, Geometry& g) {
    // A mirrored object has a negative scale but the same size.
    const Vector3 a(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    g.kind = shape.kind;
    g.axis = shape.upright ? 1 : shape.axis;
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        // A size of (2, 1, 4) under a scale of (1, -3, 1) gives half extents of (1, 1.5, 2). A box
        // flat along one axis is refused.
        g.halfExtents = Vector3::Scale(a, shape.size) * 0.5f;
        return std::min({g.halfExtents.x, g.halfExtents.y, g.halfExtents.z}) > SmallestSize;
    case ColliderShape::Kind::Sphere:
        // A sphere stays a sphere under uneven scale and takes the largest factor: radius 0.5
        // under (1, 2, 1) becomes 1.
        g.radius = shape.radius * std::max({a.x, a.y, a.z});
        return g.radius > SmallestSize;
    case ColliderShape::Kind::Capsule: {
        const float along = a[g.axis];
        // The other two axes, found by wrapping round: for axis 1 they are 2 and 0. The larger
        // factor sets the radius.
        const float radial = std::max(a[(g.axis + 1) % 3], a[(g.axis + 2) % 3]);
        g.radius = shape.radius * radial;
        // The height includes both caps: height 2 and radius 0.5 leave a half segment of 0.5. A
        // height under twice the radius leaves 0, not a negative length.
        g.halfSegment = std::max(0.0f, 0.5f * shape.height * along - g.radius);
        return g.radius > SmallestSize;
    }
    }
    return false;
}

// Builds the Bullet shape of an entry, grown by `inflate` on every side, through `make(std::in_place_type<T>,
// arguments...)`, which returns a pointer-like handle to the new T.
template <class Make>
auto BuildShape(const BodyEntry& e, float inflate, Make&& make) {
    const float r = e.radius + inflate;
    // Bullet's capsules take the distance between the end centres. It is not inflated, as the
    // larger radius already pushes the ends out.
    const float h = 2.0f * e.halfSegment;
    switch (e.kind) {
    case ColliderShape::Kind::Box: {
        const Vector3 he = e.halfExtents + Vector3(inflate, inflate, inflate);
        auto box = make(std::in_place_type<btBoxShape>, ToBullet(he));
        // Bullet's box keeps its outer size when the margin changes; the margin is the rounded
        // part inside it.
        box->setMargin(MarginFor(he));
        return box;
    }
    case ColliderShape::Kind::Sphere:
        break;
    case ColliderShape::Kind::Capsule:
        // Too short to be a capsule, so it goes on to the sphere below.
        if (e.halfSegment < SmallestSize)
            break;
        if (e.axis == 0)
            return make(std::in_place_type<btCapsuleShapeX>, r, h);
        if (e.axis == 2)
            return make(std::in_place_type<btCapsuleShapeZ>, r, h);
        return make(std::in_place_type<btCapsuleShape>, r, h);
    }
    return make(std::in_place_type<btSphereShape>, r);
}

std::unique_ptr<btConvexShape> MakeShape(const BodyEntry& e) {
    return BuildShape(e, 0.0f, []<class T>(std::in_place_type_t<T>, auto... args) {
        return std::unique_ptr<btConvexShape>(new T(args...));
    });
}

// An entry's shape grown by `inflate`, built in place: probes are made for each query.
class ProbeShape {
public:
    ProbeShape(const BodyEntry& e, float inflate)
        : shape_(BuildShape(e, inflate,
                            [this]<class T>(std::in_place_type_t<T>, auto... args) -> btConvexShape* {
                                return &storage_.emplace<T>(args...);
                            })) {}
    btConvexShape* Get() const { return shape_; }

private:
    // Has to be declared before shape_, whose initialiser builds the shape in here. shape_ then
    // points into this object, so a probe stays where it was made.
    std::variant<std::monostate, btBoxShape, btSphereShape, btCapsuleShape, btCapsuleShapeX, btCapsuleShapeZ>
        storage_;
    btConvexShape* shape_;
};

// Exact sphere tests against the three shapes, from the geometry of the last sync.
bool SphereTouches(const BodyEntry& e, Vector3 centre, float radius) {
    switch (e.kind) {
    case ColliderShape::Kind::Sphere: {
        const float reach = radius + e.radius;
        return (centre - e.position).SqrMagnitude() <= reach * reach;
    }
    case ColliderShape::Kind::Box: {
        // Brings the centre into the box's own axes, where the nearest point is a clamp per axis.
        // A centre inside the box is its own nearest point, so the distance is 0 and it touches.
        const Vector3 local = Quaternion::Inverse(e.rotation) * (centre - e.position);
        const Vector3 he = e.halfExtents;
        const Vector3 nearest(std::clamp(local.x, -he.x, he.x), std::clamp(local.y, -he.y, he.y),
                              std::clamp(local.z, -he.z, he.z));
        return (local - nearest).SqrMagnitude() <= radius * radius;
    }
    case ColliderShape::Kind::Capsule: {
        const Vector3 half = e.rotation * AxisVector(e.axis) * e.halfSegment;
        // Where the centre falls along the segment, in half segments: 0 is the middle, -1 and 1
        // are the ends. A capsule without a segment would divide zero by zero.
        const float along =
            e.halfSegment > 0.0f ? Vector3::Dot(centre - e.position, half) / half.SqrMagnitude() : 0.0f;
        const Vector3 nearest = e.position + half * std::clamp(along, -1.0f, 1.0f);
        const float reach = radius + e.radius;
        return (centre - nearest).SqrMagnitude() <= reach * reach;
    }
    }
    return false;
}

// The broadphase offers what overlaps the sphere's bounds; the filter and the exact test decide.
// One hit is enough, and proxies offered after it are turned away untested.
class SphereOverlapCallback final : public btBroadphaseAabbCallback {
public:
    SphereOverlapCallback(Vector3 centre, float radius, const QueryFilter& filter)
        : centre_(centre), radius_(radius), filter_(filter) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (found)
            return false;
        const BodyEntry* e = EntryOfProxy(proxy);
        if (e && filter_.Accepts(*e) && SphereTouches(*e, centre_, radius_))
            found = true;
        return !found;
    }
    bool found = false;

private:
    Vector3 centre_;
    float radius_;
    const QueryFilter& filter_;
};

// Keeps the nearest hit that stands in the way of the movement. The base class does the
// bookkeeping for hits that pass the tests here.
class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                  bool skipStartOverlaps)
        : ClosestConvexResultCallback(from, to), filter_(filter), direction_((to - from).normalized()),
          skipStartOverlaps_(skipStartOverlaps) {}

    // Replaces Bullet's own test of groups and masks, so the groups chosen in Insert have no say
    // in queries.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const BodyEntry* e = EntryOfProxy(proxy);
        return e && filter_.Accepts(*e);
    }

    // The normal points from the surface towards the moving shape, so a blocking hit has a
    // negative dot product with the direction. Returning the current closest fraction leaves a
    // rejected hit without effect on the search.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A surface the shape moves along or away from does not stop it.
        if (normal.dot(direction_) > -1e-6f)
            return m_closestHitFraction;
        // A fraction of 0 means that the shape overlapped the collider where it started.
        if (skipStartOverlaps_ && result.m_hitFraction <= 0.0f)
            return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const QueryFilter& filter_;
    btVector3 direction_;
    bool skipStartOverlaps_;
};

// A run of points that belong to one entry. It holds an index and not a pointer, because the point
// list may move as it grows.
struct TouchGroup {
    BodyEntry* entry;
    std::size_t first;
    std::size_t count;
};

// Collects the contacts of a probe that was grown by `reach`, and groups them by the entry
// touched.
class TouchCallback final : public btCollisionWorld::ContactResultCallback {
public:
    TouchCallback(const btCollisionObject& probe, float reach, const QueryFilter* filter,
                  std::vector<ContactPoint>& points, std::vector<TouchGroup>& groups)
        : probe_(probe), reach_(reach), filter_(filter), points_(points), groups_(groups) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const BodyEntry* e = EntryOfProxy(proxy);
        return e && (!filter_ || filter_->Accepts(*e));
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet may pass the probe as either object. Both cases come out the same: the normal
        // points from the other collider to the probe, and the point lies on the other collider.
        const bool probeIsA = a->getCollisionObject() == &probe_;
        BodyEntry* other = EntryOfObject(probeIsA ? b->getCollisionObject() : a->getCollisionObject());
        if (!other)
            return 0;
        ContactPoint p;
        p.Normal = FromBullet(probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
        p.Point = FromBullet(probeIsA ? cp.m_positionWorldOnB : cp.m_positionWorldOnA);
        // Bullet measures from the grown probe; adding the reach gives the distance from the real
        // surface. With a reach of 0.1, a distance of -0.03 is a gap of 0.07, and a negative sum
        // is real overlap.
        p.Separation = cp.getDistance() + reach_;
        // Points of one object arrive together, so comparing with the last group is enough. Two
        // points on A and one on B give {A, 0, 2} and {B, 2, 1}.
        if (groups_.empty() || groups_.back().entry != other)
            groups_.push_back(TouchGroup{other, points_.size(), 0});
        points_.push_back(p);
        ++groups_.back().count;
        return 0;
    }

private:
    const btCollisionObject& probe_;
    float reach_;
    const QueryFilter* filter_;
    std::vector<ContactPoint>& points_;
    std::vector<TouchGroup>& groups_;
};

// One list reused by Touching and TouchingPair to save allocations. A second touch test would
// clear it while Touching walks it, so a TouchFn must not start one, and touch tests belong on one
// thread.
std::vector<TouchGroup>& TouchGroups() {
    static std::vector<TouchGroup> groups;
    return groups;
}

} // namespace

// The range test comes before the shift, which is undefined for a layer outside 0 to 31; such a
// layer is refused. Layer 5 needs bit 5 of the mask, 0x20.
bool QueryFilter::Accepts(const BodyEntry& e) const {
    if (&e == self || (ignoreTriggers && e.trigger))
        return false;
    const int layer = e.collider->GetGameObject().Layer();
    if (layer < 0 || layer >= 32 || ((layerMask >> static_cast<unsigned>(layer)) & 1u) == 0)
        return false;
    // Without an ownHierarchy there is no family to leave out.
    return !ownHierarchy || !e.transform->IsChildOf(*ownHierarchy);
}

// The world keeps raw pointers to the other four parts, so they have to exist before it and
// outlive it.
BulletScene::BulletScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    world_->setGravity(ToBullet(gravity_));
    // Only bodies that move have their bounds refreshed each step; the rest are refreshed when synced.
    world_->setForceUpdateAllAabbs(false);
}

// Objects leave the world while it still exists; freeing them first would leave it with dangling
// pointers. Freed slots hold null.
BulletScene::~BulletScene() {
    for (auto& e : entries_)
        if (e)
            Extract(*e);
}

// ---- registration ---------------------------------------------------------------------------------

BodyEntry& BulletScene::NewEntry() {
    int slot;
    // Slots are reused, the last one freed first. The fresh seq is what tells the new entry from
    // the one that had the slot before.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(entries_.size());
        entries_.emplace_back();
    }
    auto& made = entries_[static_cast<std::size_t>(slot)];
    // Held by pointer, so an entry keeps its address when entries_ grows; Bullet's user pointers
    // depend on that.
    made = std::make_unique<BodyEntry>();
    made->slot = slot;
    made->seq = nextSeq_++;
    return *made;
}

// Takes the object out of the world and the slot out of the four lists before the entry is freed.
// A slot left behind would lead to null, or to the next entry that takes it.
void BulletScene::FreeEntry(BodyEntry& e) {
    Extract(e);
    const int slot = e.slot;
    std::erase(alwaysActive_, slot);
    std::erase(dynamicList_, slot);
    if (e.moved)
        std::erase(movedList_, slot);
    if (e.dirty)
        std::erase(dirtyList_, slot);
    entries_[static_cast<std::size_t>(slot)].reset();
    freeSlots_.push_back(slot);
}

// Registers a collider, pairs it with a rigid body of its object if one is free, and builds its
// Bullet object at once. A collider that already has a slot is left as it is.
void BulletScene::Add(Collider& collider, PhysicsWorld& owner) {
    if (collider.slot_ >= 0)
        return;
    BodyEntry& e = NewEntry();
    e.collider = &collider;
    e.transform = &collider.GetTransform();
    e.controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
    collider.slot_ = e.slot;
    collider.physics_ = &owner;
    if (!e.controller)
        collider.GetGameObject().VisitComponents<Rigidbody>([&e](Rigidbody& body) {
            // Passes over a body that is not registered, which looks for a collider itself when it
            // is added, and one that already moves another collider. A body moves one collider at
            // a time.
            if (!body.physics_ || body.bodySlot_ >= 0)
                return true;
            e.rigidbody = &body;
            body.bodySlot_ = e.slot;
            return false;
        });
    ListActive(e);
    SyncEntry(e, true);
}

// Remove lets the body look for another collider on the object; Forget leaves it without one.
void BulletScene::Detach(Collider& collider, bool reattach) {
    BodyEntry* e = EntryOf(collider);
    if (!e)
        return;
    // Read before FreeEntry destroys the entry.
    Rigidbody* body = e->rigidbody;
    if (body)
        body->bodySlot_ = -1;
    FreeEntry(*e);
    collider.slot_ = -1;
    collider.physics_ = nullptr;
    if (reattach && body && body->physics_)
        Attach(*body);
}

void BulletScene::Remove(Collider& collider) {
    Detach(collider, true);
}
void BulletScene::Forget(Collider& collider) {
    Detach(collider, false);
}

// Marks the entry and leaves the work to the next Sync, so several setters in a row cost one
// rebuild.
void BulletScene::Changed(Collider& collider) {
    if (BodyEntry* e = EntryOf(collider))
        MarkDirty(*e);
}

void BulletScene::Add(Rigidbody& body, PhysicsWorld& owner) {
    body.physics_ = &owner;
    Attach(body);
}

// Gives the body the first registered collider of its object that is no controller and has no
// body. If there is none, bodySlot_ stays negative and a collider added later picks the body up.
void BulletScene::Attach(Rigidbody& body) {
    if (body.bodySlot_ >= 0)
        return;
    body.GetGameObject().VisitComponents<Collider>([&](Collider& c) {
        BodyEntry* e = EntryOf(c);
        if (!e || e->controller || e->rigidbody)
            return true;
        e->rigidbody = &body;
        body.bodySlot_ = e->slot;
        ListActive(*e);
        SyncEntry(*e, true);
        return false;
    });
}

void BulletScene::Remove(Rigidbody& body) {
    if (body.bodySlot_ >= 0) {
        BodyEntry& e = *entries_[static_cast<std::size_t>(body.bodySlot_)];
        // Cleared before the sync, so that the rebuild makes a plain static object and the
        // collider stays in the world.
        e.rigidbody = nullptr;
        body.bodySlot_ = -1;
        ListActive(e);
        SyncEntry(e, true);
    }
    body.physics_ = nullptr;
}

void BulletScene::Forget(Rigidbody& body) {
    if (body.bodySlot_ >= 0) {
        // The collider may be going as well: leave it out until a sync rebuilds it.
        BodyEntry& e = *entries_[static_cast<std::size_t>(body.bodySlot_)];
        e.rigidbody = nullptr;
        Extract(e);
        ListActive(e);
        MarkDirty(e);
        body.bodySlot_ = -1;
    }
    body.physics_ = nullptr;
}

void BulletScene::Changed(Rigidbody& body) {
    if (body.bodySlot_ >= 0)
        MarkDirty(*entries_[static_cast<std::size_t>(body.bodySlot_)]);
}

// Comparing the pointer rejects a slot number that belongs to another collider's entry.
BodyEntry* BulletScene::EntryOf(const Collider& collider) const {
    if (collider.slot_ < 0 || static_cast<std::size_t>(collider.slot_) >= entries_.size())
        return nullptr;
    BodyEntry* e = entries_[static_cast<std::size_t>(collider.slot_)].get();
    return e && e->collider == &collider ? e : nullptr;
}

// For callers that remember an entry by number: after the slot is reused the seq differs and they
// get null.
BodyEntry* BulletScene::EntryAt(int slot, std::uint64_t seq) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= entries_.size())
        return nullptr;
    BodyEntry* e = entries_[static_cast<std::size_t>(slot)].get();
    return e && e->seq == seq ? e : nullptr;
}

std::size_t BulletScene::BodiesInWorld() const {
    return static_cast<std::size_t>(world_->getNumCollisionObjects());
}

// Controllers and colliders with a body start contacts in every scan; the rest do so after a move.
// Erasing first keeps a slot from being listed twice and drops one that no longer qualifies.
void BulletScene::ListActive(BodyEntry& e) {
    std::erase(alwaysActive_, e.slot);
    if (e.controller || e.rigidbody)
        alwaysActive_.push_back(e.slot);
}

void BulletScene::MarkMoved(BodyEntry& e) {
    if (!e.moved) {
        e.moved = true;
        movedList_.push_back(e.slot);
    }
}

void BulletScene::MarkDirty(BodyEntry& e) {
    if (!e.dirty) {
        e.dirty = true;
        dirtyList_.push_back(e.slot);
    }
}

// ---- keeping bodies in step -------------------------------------------------------------------------

void BulletScene::Sync() {
    // When the shared pose version has not changed, no transform has moved and the walk over the
    // entries is skipped. Otherwise each entry's version is compared with its transform's.
    if (seenPoses_ != Transform::AnyPoseVersion()) {
        for (auto& p : entries_) {
            if (!p)
                continue;
            BodyEntry& e = *p;
            const bool moved = e.transform->PoseVersion() != e.poseVersion;
            if (moved || e.dirty) {
                // An entry that only moved keeps its Bullet object; a dirty one has it rebuilt.
                SyncEntry(e, e.dirty);
                e.dirty = false;
                if (moved)
                    MarkMoved(e);
            }
        }
        // The walk above has already dealt with the dirty entries.
        dirtyList_.clear();
        seenPoses_ = Transform::AnyPoseVersion();
        return;
    }
    // A change of settings is no move: only a moved transform makes a collider seek new contacts.
    for (int slot : dirtyList_) {
        BodyEntry& e = *entries_[static_cast<std::size_t>(slot)];
        e.dirty = false;
        SyncEntry(e, true);
    }
    dirtyList_.clear();
}

// Speaks of poses alone: entries that wait on the dirty list do not count.
bool BulletScene::InSync() const {
    return seenPoses_ == Transform::AnyPoseVersion();
}

// Checks settings, pose and scaled size in that order, then stores the new geometry and brings the
// Bullet object in line with it. The first failure takes the collider out of the world.
void BulletScene::SyncEntry(BodyEntry& e, bool rebuild) {
    Collider& c = *e.collider;
    const Transform& t = *e.transform;
    // Recorded even if the entry is refused below, so the same pose is not tried again on each
    // Sync.
    e.poseVersion = t.PoseVersion();

    // Settings change only through setters (which ask for a rebuild) or before the collider joins.
    std::string refusal;
    // A plain move relies on the settings as last checked. If they were refused they are checked
    // again, or the move would put the collider back into the world.
    if (rebuild || e.settingsRefused) {
        refusal = c.SettingsError();
        // Bullet takes a mass of 0 to mean a body that does not move, so a dynamic body needs a
        // positive one.
        if (refusal.empty() && e.rigidbody && !e.rigidbody->IsKinematic() &&
            !(std::isfinite(e.rigidbody->Mass()) && e.rigidbody->Mass() > 0.0f))
            refusal = fmt::format("the Rigidbody's Mass {} is not positive", e.rigidbody->Mass());
        e.settingsRefused = !refusal.empty();
    }
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    if (refusal.empty()) {
        position = t.Position();
        rotation = t.Rotation();
        scale = t.LossyScale();
        // Bullet expects unit rotations: (0, 0, 0, 2) is scaled to (0, 0, 0, 1). One close to zero
        // has no direction to keep, and the negated comparison catches NaN too.
        const float length = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y +
                                       rotation.z * rotation.z + rotation.w * rotation.w);
        if (!IsFinite(position) || !IsFinite(rotation) || !IsFinite(scale) || !(length > 1e-3f))
            refusal = "its object's pose is not finite";
        else
            rotation = Quaternion(rotation.x / length, rotation.y / length, rotation.z / length,
                                  rotation.w / length);
    }

    const ColliderShape shape = c.Shape();
    Geometry g;
    if (refusal.empty() && !MeasureShape(shape, scale, g))
        refusal = "its object's scale leaves it no size";
    if (!refusal.empty()) {
        Extract(e);
        // Logged when the reason changes, so a collider that stays refused does not fill the log.
        if (refusal != e.refusal)
            Log::Error("{} on '{}': {}; it is left out of the physics world", TypeNameOf(c), c.Name(),
                       refusal);
        e.refusal = std::move(refusal);
        return;
    }
    // Forgotten once the collider is accepted, so that the same fault is reported again if it
    // returns.
    e.refusal.clear();

    // Exact comparisons: a slow scale tween changes the size by less than the engine's vector tolerance.
    const bool reshaped = !e.shape || g.kind != e.kind || g.axis != e.axis ||
                          g.halfExtents.x != e.halfExtents.x || g.halfExtents.y != e.halfExtents.y ||
                          g.halfExtents.z != e.halfExtents.z || g.radius != e.radius ||
                          g.halfSegment != e.halfSegment;
    e.kind = g.kind;
    e.axis = g.axis;
    e.halfExtents = g.halfExtents;
    e.radius = g.radius;
    e.halfSegment = g.halfSegment;
    e.objectRotation = rotation;
    // An upright shape does not turn with its object, but the offset to its centre does.
    e.rotation = shape.upright ? Quaternion::Identity() : rotation;
    // A centre of (0, 1, 0) under a scale of 2 lies 2 along the object's own up axis; the rotation
    // below turns that into the world.
    e.localOffset = Vector3::Scale(scale, shape.center);
    e.position = position + rotation * e.localOffset;

    if (rebuild || !e.object) {
        // BuildObject frees the old object, so the world has to let go of it first.
        Extract(e);
        BuildObject(e);
    } else if (reshaped) {
        // Bullet's cached pairs hold algorithms made for the old shape; they go before it does.
        if (e.inWorld)
            broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(e.object->getBroadphaseHandle(),
                                                                        dispatcher_.get());
        // The old shape stays alive until the object points to the new one.
        auto reshapedShape = MakeShape(e);
        e.object->setCollisionShape(reshapedShape.get());
        e.shape = std::move(reshapedShape);
        // A body's resistance to turning depends on its size, so the inertia is worked out again
        // for the same mass.
        if (auto* body = btRigidBody::upcast(e.object.get()); body && e.dynamic) {
            btVector3 inertia(0, 0, 0);
            const btScalar mass = body->getMass();
            e.shape->calculateLocalInertia(mass, inertia);
            body->setMassProps(mass, inertia);
            body->updateInertiaTensor();
        }
    }
    const btTransform pose = ToBullet(e.position, e.rotation);
    e.object->setWorldTransform(pose);
    if (auto* body = btRigidBody::upcast(e.object.get())) {
        // Both poses are set, so that Bullet does not read the jump between them as motion.
        body->setInterpolationWorldTransform(pose);
        // A sleeping body would stay asleep at its new place, even with nothing under it.
        if (e.dynamic)
            body->activate(true);
    }
    // The constructor turned off the refresh of resting objects' bounds, so a moved object is
    // refreshed here; without it queries would look in the old place.
    if (!e.inWorld)
        Insert(e);
    else
        world_->updateSingleAabb(e.object.get());
}

// Replaces the entry's Bullet object with the kind its owner calls for: controller, dynamic body,
// kinematic body or static object. The old object must already be out of the world.
void BulletScene::BuildObject(BodyEntry& e) {
    btVector3 velocity(0, 0, 0);
    btVector3 spin(0, 0, 0);
    // A body that was dynamic and stays so keeps its speed, so changing its mass in flight does
    // not stop it. e.dynamic still describes the old object here.
    if (auto* old = e.object ? btRigidBody::upcast(e.object.get()) : nullptr; old && e.dynamic) {
        velocity = old->getLinearVelocity();
        spin = old->getAngularVelocity();
    }
    // The object goes before its shape, to which it holds a raw pointer.
    e.object.reset();
    e.shape = MakeShape(e);
    e.trigger = e.collider->IsTrigger();
    const Rigidbody* rb = e.rigidbody;
    int flags = 0;
    if (e.controller) {
        e.object = std::make_unique<btCollisionObject>();
        e.object->setCollisionShape(e.shape.get());
        // Keeps Bullet from putting the controller to sleep when it stands still.
        e.object->forceActivationState(DISABLE_DEACTIVATION);
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        e.dynamic = false;
    } else if (rb && !rb->IsKinematic()) {
        const btScalar mass = rb->Mass();
        btVector3 inertia(0, 0, 0);
        e.shape->calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, e.shape.get(), inertia));
        // Keeps the world from giving this body its gravity, both when it is added and when the
        // gravity changes later.
        if (!rb->UseGravity())
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setLinearVelocity(velocity);
        body->setAngularVelocity(spin);
        // Starts from the flags the body was built with, so that the trigger flag is added to
        // them.
        flags = body->getCollisionFlags();
        e.object = std::move(body);
        e.dynamic = true;
    } else if (rb) {
        // A mass of 0 means that the solver does not push the body, while it can still push
        // dynamic ones.
        e.object = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, e.shape.get(), btVector3(0, 0, 0)));
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        e.dynamic = false;
    } else {
        e.object = std::make_unique<btCollisionObject>();
        e.object->setCollisionShape(e.shape.get());
        // Bullet leaves resting objects out of its per-step work; these are moved only by syncs.
        e.object->forceActivationState(ISLAND_SLEEPING);
        flags = btCollisionObject::CF_STATIC_OBJECT;
        e.dynamic = false;
    }
    // A trigger still yields contacts but pushes nothing.
    if (e.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    // The way back from a Bullet object to its entry, used by the callbacks and the sweep results.
    e.object->setUserPointer(&e);
    std::erase(dynamicList_, e.slot);
    if (e.dynamic)
        dynamicList_.push_back(e.slot);
}

void BulletScene::Insert(BodyEntry& e) {
    // Bullet's own pairs serve only the solver: everything pairs with moving bodies, nothing else.
    int group = btBroadphaseProxy::StaticFilter;
    // Bullet pairs two objects when the group of each is in the mask of the other. Dynamic bodies
    // alone get the DefaultFilter group, so a controller and a static object do not pair.
    int mask = btBroadphaseProxy::DefaultFilter;
    if (e.controller) {
        group = btBroadphaseProxy::CharacterFilter;
    } else if (e.dynamic) {
        group = btBroadphaseProxy::DefaultFilter;
        // Leaves out static triggers, whose own mask of 0 pairs with nothing either.
        mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger;
    } else if (e.rigidbody) {
        group = btBroadphaseProxy::KinematicFilter;
    } else if (e.trigger) {
        group = btBroadphaseProxy::SensorTrigger;
        mask = 0;
    }
    if (auto* body = btRigidBody::upcast(e.object.get())) {
        world_->addRigidBody(body, group, mask);
        // A kinematic body is moved from outside, so Bullet must not put it to sleep.
        if (!e.dynamic)
            body->forceActivationState(DISABLE_DEACTIVATION);
        else if (e.rigidbody && !e.rigidbody->UseGravity())
            body->setGravity(btVector3(0, 0, 0));
    } else {
        world_->addCollisionObject(e.object.get(), group, mask);
    }
    e.inWorld = true;
    // KeepBoundsTree reads this to decide when a rebuild of the trees is worth its cost.
    ++insertsSinceOptimise_;
}

// The object and its shape are kept, so the entry can be put back without a rebuild. An entry that
// is not in the world is left alone, which lets callers use this without asking first.
void BulletScene::Extract(BodyEntry& e) {
    if (!e.inWorld)
        return;
    // In a dynamics world this call also takes rigid bodies out of the solver's lists.
    world_->removeCollisionObject(e.object.get());
    e.inWorld = false;
}

// For an owner that has just written the transform itself: the entry follows at once, without a
// Sync. The rotation and scale of the last sync are kept, so this fits a change of position.
// wasInSync has to be read before the transform is written.
void BulletScene::PlacedByOwner(BodyEntry& e, bool wasInSync) {
    Transform& t = e.collider->GetTransform();
    e.position = t.Position() + e.objectRotation * e.localOffset;
    e.object->setWorldTransform(ToBullet(e.position, e.rotation));
    if (e.inWorld)
        world_->updateSingleAabb(e.object.get());
    // Taken over so that the next Sync does not treat the write as a move from outside.
    e.poseVersion = t.PoseVersion();
    MarkMoved(e);
    // Children follow the written transform: they must be found by the next scan.
    if (wasInSync && t.ChildCount() == 0)
        seenPoses_ = Transform::AnyPoseVersion();
}

void BulletScene::KeepBoundsTree(bool stepped) {
    // Bullet keeps two trees of bounds: one of colliders that moved lately, one of those at rest, to which a
    // collider moves after two steps without a move. A step does that upkeep; without one it is done here.
    if (!stepped)
        broadphase_->calculateOverlappingPairs(dispatcher_.get());
    // Colliders join the trees one by one, which leaves them lopsided (the course is added from the bottom
    // up). Once many have joined, and have had the steps to settle, the trees are rebuilt whole.
    if (optimiseIn_ > 0 && --optimiseIn_ == 0)
        broadphase_->optimize();
    // Due after at least 64 inserts that make up a quarter of the world: with 256 objects 64 are
    // enough, with 1000 it takes 250. The rebuild then comes on the third call after this one.
    if (optimiseIn_ == 0 && insertsSinceOptimise_ >= 64 && insertsSinceOptimise_ * 4 >= BodiesInWorld()) {
        insertsSinceOptimise_ = 0;
        optimiseIn_ = 3;
    }
}

void BulletScene::StepBodies(float dt) {
    // With nothing for the solver to move, the step is skipped and just the upkeep is done.
    if (dynamicList_.empty()) {
        KeepBoundsTree(false);
        return;
    }
    // Read before the step, since writing the poses back changes the shared version.
    const bool wasInSync = InSync();
    // Variable steps of equal length: a frame of the fixed clock is simulated exactly, with no remainder
    // carried into the next. Bullet clears forces after each step, so they are applied to each part.
    const int parts = std::clamp(static_cast<int>(std::ceil(dt / LongestStep - 1e-3f)), 1, MaxSubSteps);
    // A frame of 1/30 s is cut into 2 parts. The small tolerance keeps a frame that is 1/60 s but
    // for rounding in one part, and a frame of 0 still takes one.
    const float part = dt / static_cast<float>(parts);
    for (int i = 0; i < parts; ++i) {
        for (int slot : dynamicList_) {
            BodyEntry& e = *entries_[static_cast<std::size_t>(slot)];
            if (e.inWorld && !(e.force == Vector3::Zero()))
                btRigidBody::upcast(e.object.get())->applyCentralForce(ToBullet(e.force));
        }
        // With 0 as the limit of substeps, Bullet takes the given time as one step and does not
        // divide it itself.
        world_->stepSimulation(part, 0);
    }
    bool childless = true;
    for (int slot : dynamicList_) {
        BodyEntry& e = *entries_[static_cast<std::size_t>(slot)];
        // Cleared for sleeping and left-out entries too, so that no force waits for a later frame.
        e.force = Vector3::Zero();
        auto* body = btRigidBody::upcast(e.object.get());
        // A sleeping body has not moved, so its transform and pose version are left alone.
        if (!e.inWorld || !body || !body->isActive())
            continue;
        const btTransform& pose = body->getWorldTransform();
        const Quaternion rotation = FromBullet(pose.getRotation());
        const Vector3 position = FromBullet(pose.getOrigin());
        Transform& t = e.collider->GetTransform();
        // Undoes the offset that SyncEntry added: an unrotated body with its centre at height 3
        // and an offset of 1 puts the object at 2.
        t.SetPositionAndRotation(position - rotation * e.localOffset, rotation);
        e.position = position;
        e.rotation = rotation;
        e.objectRotation = rotation;
        // The write-back must not look like an outside move. The entry needs no MarkMoved, as a
        // collider with a body is in alwaysActive_.
        e.poseVersion = t.PoseVersion();
        childless = childless && t.ChildCount() == 0;
    }
    // The moved transforms are accounted for, so the next Sync can skip its walk. A child would
    // have moved along unseen, so then the walk has to happen.
    if (wasInSync && childless)
        seenPoses_ = Transform::AnyPoseVersion();
    KeepBoundsTree(true);
}

// The run number has to differ from that of the previous call: it is how an entry in both lists is
// given out once.
void BulletScene::CollectActive(std::uint64_t run, std::vector<BodyEntry*>& out) {
    out.clear();
    for (int slot : alwaysActive_) {
        BodyEntry& e = *entries_[static_cast<std::size_t>(slot)];
        if (e.inWorld) {
            e.activeRun = run;
            out.push_back(&e);
        }
    }
    for (int slot : movedList_) {
        BodyEntry& e = *entries_[static_cast<std::size_t>(slot)];
        // Cleared for entries outside the world as well, because the list is emptied below and a
        // set flag would keep them from being listed again.
        e.moved = false;
        if (e.inWorld && e.activeRun != run) {
            e.activeRun = run;
            out.push_back(&e);
        }
    }
    movedList_.clear();
}

// ---- queries ----------------------------------------------------------------------------------------

bool BulletScene::OverlapSphere(Vector3 centre, float radius, const QueryFilter& filter) const {
    // The bounds test narrows the choice and the callback then tests exactly, so a collider near a
    // corner of the sphere's bounding cube is not reported.
    SphereOverlapCallback callback(centre, radius, filter);
    const btVector3 reach(radius, radius, radius);
    broadphase_->aabbTest(ToBullet(centre) - reach, ToBullet(centre) + reach, callback);
    return callback.found;
}

std::optional<SweepHit> BulletScene::SweepSphere(Vector3 origin, float radius, Vector3 direction,
                                                 float distance, const QueryFilter& filter) const {
    // Passes over colliders it overlaps at the start, unlike SweepEntry. The direction should have
    // length 1, as the distance returned is the hit fraction times `distance`: 0.25 of 8 gives 2.
    const btSphereShape sphere(radius);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction * distance);
    SweepCallback callback(from, to, filter, true);
    world_->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                            btTransform(btQuaternion::getIdentity(), to), callback);
    if (!callback.hasHit())
        return std::nullopt;
    return SweepHit{EntryOfObject(callback.m_hitCollisionObject), FromBullet(callback.m_hitPointWorld),
                    FromBullet(callback.m_hitNormalWorld.normalized()),
                    callback.m_closestHitFraction * distance};
}

// Sweeps the entry's own shape, in its synced rotation, from any starting point. An overlap at the
// start that blocks the movement is reported at distance 0. The filter should name the entry as
// self, or the sweep can hit the entry's own object.
std::optional<SweepHit> BulletScene::SweepEntry(const BodyEntry& entry, Vector3 from, Vector3 direction,
                                                float distance, const QueryFilter& filter) const {
    const btConvexShape* shape = entry.shape.get();
    const btVector3 start = ToBullet(from);
    const btVector3 end = ToBullet(from + direction * distance);
    SweepCallback callback(start, end, filter, false);
    const btQuaternion rotation = ToBullet(entry.rotation);
    world_->convexSweepTest(shape, btTransform(rotation, start), btTransform(rotation, end), callback);
    if (!callback.hasHit())
        return std::nullopt;
    return SweepHit{EntryOfObject(callback.m_hitCollisionObject), FromBullet(callback.m_hitPointWorld),
                    FromBullet(callback.m_hitNormalWorld.normalized()),
                    callback.m_closestHitFraction * distance};
}

// Finds what lies within `reach` of the entry as if it stood at `at`, using a grown probe that is
// not added to the world. Results are gathered first, so `fn` runs after Bullet has finished. Its
// span points into touchPoints_ and lasts until the next call.
void BulletScene::Touching(const BodyEntry& entry, Vector3 at, float reach, const QueryFilter& filter,
                           const TouchFn& fn) {
    const ProbeShape shape(entry, reach);
    btCollisionObject probe;
    probe.setCollisionShape(shape.Get());
    probe.setWorldTransform(ToBullet(at, entry.rotation));
    auto& groups = TouchGroups();
    touchPoints_.clear();
    groups.clear();
    TouchCallback callback(probe, reach, &filter, touchPoints_, groups);
    world_->contactTest(&probe, callback);
    for (const TouchGroup& g : groups)
        fn(*g.entry, std::span<const ContactPoint>(touchPoints_.data() + g.first, g.count));
}

// Tests two entries at their synced poses with no filter. The points replace what the vector held,
// and their normals point from b to a.
bool BulletScene::TouchingPair(const BodyEntry& a, const BodyEntry& b, float reach,
                               std::vector<ContactPoint>& points) {
    const ProbeShape shape(a, reach);
    btCollisionObject probe;
    probe.setCollisionShape(shape.Get());
    probe.setWorldTransform(ToBullet(a.position, a.rotation));
    auto& groups = TouchGroups();
    // The callback fills the groups as well; they are not read here.
    groups.clear();
    points.clear();
    TouchCallback callback(probe, reach, nullptr, points, groups);
    world_->contactPairTest(&probe, b.object.get(), callback);
    return !points.empty();
}

// Finds the faces of a box on which a contact point lies: one on a side, two on an edge, three at
// a corner. Other shapes have no faces and give back the contact's own normal.
FacesAt BulletScene::Faces(const BodyEntry& entry, Vector3 point, Vector3 contactNormal) const {
    FacesAt faces;
    faces.point = point;
    if (entry.kind != ColliderShape::Kind::Box) {
        faces.normals[0] = contactNormal;
        faces.count = 1;
        return faces;
    }
    // A point this near to a face, within the rounding, lies on it.
    const float near = MarginFor(entry.halfExtents) + 1e-3f;
    Vector3 local = Quaternion::Inverse(entry.rotation) * (point - entry.position);
    for (int axis = 0; axis < 3; ++axis) {
        const float extent = entry.halfExtents[axis];
        // With half extents of 0.5, `near` is 0.041 and the limit 0.459. The local point (0.48,
        // 0.1, 0.5) is thus on the +x and +z faces and not on a y face.
        if (std::fabs(local[axis]) < extent - near)
            continue;
        // Moved exactly onto the face; the sign is kept, so the normal below can still be read
        // from it.
        local[axis] = local[axis] < 0.0f ? -extent : extent;
        Vector3 face;
        face[axis] = local[axis] < 0.0f ? -1.0f : 1.0f;
        faces.normals[static_cast<std::size_t>(faces.count++)] = entry.rotation * face;
    }
    // The point is deep inside the box and near no face, so the contact's normal is used and the
    // point is left as given.
    if (faces.count == 0) {
        faces.normals[0] = contactNormal;
        faces.count = 1;
        return faces;
    }
    faces.point = entry.position + entry.rotation * local;
    return faces;
}

// ---- rigid bodies -----------------------------------------------------------------------------------

btRigidBody* BulletScene::RigidOf(const Rigidbody& body) const {
    // Gives null unless the body has a collider in the world that the solver moves. The setters
    // below then do nothing and the getters return zero.
    if (body.bodySlot_ < 0)
        return nullptr;
    const BodyEntry* e = entries_[static_cast<std::size_t>(body.bodySlot_)].get();
    return e && e->inWorld && e->dynamic ? btRigidBody::upcast(e->object.get()) : nullptr;
}

Vector3 BulletScene::Velocity(const Rigidbody& body) const {
    const btRigidBody* rb = RigidOf(body);
    return rb ? FromBullet(rb->getLinearVelocity()) : Vector3::Zero();
}

void BulletScene::Velocity(Rigidbody& body, Vector3 velocity) {
    if (btRigidBody* rb = RigidOf(body)) {
        rb->setLinearVelocity(ToBullet(velocity));
        // Bullet does not move a sleeping body, even one with a velocity.
        rb->activate(true);
    }
}

Vector3 BulletScene::AngularVelocity(const Rigidbody& body) const {
    const btRigidBody* rb = RigidOf(body);
    return rb ? FromBullet(rb->getAngularVelocity()) : Vector3::Zero();
}

void BulletScene::AngularVelocity(Rigidbody& body, Vector3 velocity) {
    if (btRigidBody* rb = RigidOf(body)) {
        rb->setAngularVelocity(ToBullet(velocity));
        rb->activate(true);
    }
}

void BulletScene::AddForce(Rigidbody& body, Vector3 force, ForceMode mode) {
    btRigidBody* rb = RigidOf(body);
    if (!rb)
        return;
    const btVector3 f = ToBullet(force);
    BodyEntry& e = *entries_[static_cast<std::size_t>(body.bodySlot_)];
    switch (mode) {
    case ForceMode::Force:
        // Forces add up in the entry and act through the whole next StepBodies; impulses and
        // velocity changes below act at once.
        e.force += force;
        break;
    case ForceMode::Acceleration:
        // The solver divides by the mass, so multiplying by it here gives the same acceleration to
        // light and heavy bodies.
        e.force += force * rb->getMass();
        break;
    case ForceMode::Impulse:
        rb->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        rb->setLinearVelocity(rb->getLinearVelocity() + f);
        break;
    }
    rb->activate(true);
}

void BulletScene::Gravity(Vector3 gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBullet(gravity));
    // Bodies at rest are woken, or they would stay asleep under the new gravity.
    for (int slot : dynamicList_)
        if (auto* rb = btRigidBody::upcast(entries_[static_cast<std::size_t>(slot)]->object.get()))
            rb->activate(true);
}

} // namespace eng
