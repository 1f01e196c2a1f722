#include "engine/physics/CharacterMotor.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace eng {
namespace {

constexpr int MaxSlides = 4;
constexpr int MaxDepenetrations = 4;
constexpr float ShortestMove = 1e-5f;
// The skin is kept along the surface normal; at grazing incidence the back-off along the motion would grow
// without bound, so it is capped at 1 / LeastIncidence skins.
constexpr float LeastIncidence = 0.05f;
// A sweep looks this many skins further than the motion: a face met at a slant is within a skin of the
// capsule before the capsule would touch it, and is seen so down to incidences of 1 / LookAhead.
constexpr float LookAhead = 4.0f;
// How far a motion may point into a plane, per unit of its length, and still count as along it.
constexpr float CreaseTolerance = 1e-5f;
// A box's edge this little above the step reach is still within it.
constexpr float ReachTolerance = 1e-3f;
// A step that ends less than this above the walk gained no height.
constexpr float LeastRise = 1e-3f;

// The motion nearest to `wish` that pushes into none of the planes: `wish` itself, its projection onto one
// of them or onto the line where two meet, or none. Nearest, so that the result does not depend on the order
// the planes were met in.
Vector3 Constrain(Vector3 wish, const Vector3* planes, int count) {
    const float tolerance = -CreaseTolerance * wish.Magnitude();
    const auto allowed = [&](Vector3 v) {
        for (int k = 0; k < count; ++k)
            if (Vector3::Dot(v, planes[k]) < tolerance)
                return false;
        return true;
    };
    if (allowed(wish))
        return wish;
    Vector3 best;
    float bestLength = 0.0f;
    const auto consider = [&](Vector3 v) {
        if (const float length = v.SqrMagnitude(); length > bestLength && allowed(v)) {
            best = v;
            bestLength = length;
        }
    };
    for (int i = 0; i < count; ++i) {
        consider(wish - planes[i] * Vector3::Dot(wish, planes[i]));
        for (int j = i + 1; j < count; ++j) {
            const Vector3 crease = Vector3::Cross(planes[i], planes[j]).Normalized();
            consider(crease * Vector3::Dot(wish, crease));
        }
    }
    return best;
}

} // namespace

CollisionFlags CharacterMotor::Move(CharacterController& controller, Vector3 motion,
                                    std::vector<ControllerColliderHit>& hits) {
    hits.clear();
    scene_.Sync();
    BodyEntry* e = scene_.EntryOf(controller);
    if (!e || !e->inWorld)
        return CollisionFlags::None;
    entry_ = e;
    filter_ = QueryFilter{};
    filter_.ignoreTriggers = true;
    filter_.self = e;
    filter_.ownHierarchy = &controller.GetTransform();
    skin_ = controller.SkinWidth();
    slopeLimit_ = controller.SlopeLimit();
    stepOffset_ = controller.StepOffset();

    const Vector3 before = e->position;
    // A sweep that starts touching a surface does not see it; the capsule is first put a skin away from
    // whatever moved into it (or it was placed into).
    const Vector3 start = Depenetrate(before);
    const Vector3 across(motion.x, 0.0f, motion.z);
    const float up = std::max(motion.y, 0.0f);
    const float down = std::max(-motion.y, 0.0f);
    Outcome outcome = Run(start, across, up, down, 0.0f, contacts_);
    // Where the walk was stopped by something low enough to step onto, it is tried again lifted until the
    // feet are at the step reach, and brought down as far after. The step is taken when it gets where the
    // walk could not: onto higher ground, or clean over what stopped the walk.
    const float lift = std::max(stepOffset_ - skin_, 0.0f);
    if (outcome.stoppedLow && lift > 0.0f && controller.IsGrounded() && motion.y <= 0.0f) {
        const Outcome step = Run(start, across, up, down, lift, stepContacts_);
        if (step.onGround && (step.position.y > outcome.position.y + LeastRise ||
                              !HasFlag(step.flags, CollisionFlags::Sides))) {
            outcome = step;
            contacts_.swap(stepContacts_);
        }
    }

    const Vector3 delta = outcome.position - before;
    if (delta.x != 0.0f || delta.y != 0.0f || delta.z != 0.0f) {
        Transform& t = controller.GetTransform();
        const bool wasInSync = scene_.InSync();
        t.Position(t.Position() + delta);
        scene_.PlacedByOwner(*e, wasInSync);
    }
    for (const Contact& c : contacts_)
        hits.emplace_back(controller, *c.entry->collider, c.point, c.normal, c.direction, c.length);
    contacts_.clear();
    entry_ = nullptr;
    return outcome.flags;
}

Vector3 CharacterMotor::Depenetrate(Vector3 position) {
    for (int i = 0; i < MaxDepenetrations; ++i) {
        // One captured reference keeps the callback inside std::function's own buffer: no allocation
        // in a move.
        struct Deepest {
            float worst;
            Vector3 push;
            bool found;
        } d{0.5f * skin_, {}, false};
        scene_.Touching(*entry_, position, skin_, filter_,
                        [&d](BodyEntry&, std::span<const ContactPoint> points) {
                            for (const ContactPoint& p : points)
                                if (p.Separation < d.worst) {
                                    d.worst = p.Separation;
                                    d.push = p.Normal;
                                    d.found = true;
                                }
                        });
        if (!d.found)
            break;
        position += d.push.Normalized() * (skin_ - d.worst);
    }
    return position;
}

CharacterMotor::Outcome CharacterMotor::Run(Vector3 start, Vector3 across, float up, float down, float lift,
                                            std::vector<Contact>& contacts) {
    contacts.clear();
    Outcome outcome;
    Vector3 p = start;
    if (up > 0.0f)
        p = Slide(p, Vector3(0.0f, up, 0.0f), Pass::Up, outcome, contacts);
    // The feet stand a skin above the ground; a step is measured from the ground.
    reach_ = p.y - entry_->halfSegment - entry_->radius - skin_ + stepOffset_;
    // A ceiling limits the lift.
    float lifted = 0.0f;
    if (lift > 0.0f) {
        const auto hit = scene_.SweepEntry(*entry_, p, Vector3::Up(), lift + skin_, filter_);
        lifted = hit ? std::clamp(hit->distance - skin_, 0.0f, lift) : lift;
        p.y += lifted;
    }
    if (across.SqrMagnitude() > ShortestMove * ShortestMove)
        p = Slide(p, across, Pass::Across, outcome, contacts);
    if (const float fall = down + lifted; fall > 0.0f)
        p = Slide(p, Vector3(0.0f, -fall, 0.0f), Pass::Down, outcome, contacts);
    outcome.position = p;
    return outcome;
}

Vector3 CharacterMotor::Slide(Vector3 p, Vector3 wish, Pass pass, Outcome& outcome,
                              std::vector<Contact>& contacts) {
    // What was met so far: planes the motion may not push into, and faces that can be walked on, which lift
    // the walk over them rather than hold it back.
    Vector3 planes[MaxSlides];
    int planeCount = 0;
    Vector3 slopes[MaxSlides];
    int slopeCount = 0;
    float left = 1.0f; // of the wish
    for (int i = 0; i < MaxSlides; ++i) {
        Vector3 motion = Constrain(wish * left, planes, planeCount);
        float rise = 0.0f;
        for (int k = 0; k < slopeCount; ++k)
            rise = std::max(rise, -Vector3::Dot(motion, slopes[k]) / slopes[k].y);
        motion.y += rise;
        const float distance = motion.Magnitude();
        if (distance < ShortestMove)
            break;
        const Vector3 direction = motion / distance;
        const auto hit = scene_.SweepEntry(*entry_, p, direction, distance + LookAhead * skin_, filter_);
        const float incidence = hit ? std::max(-Vector3::Dot(direction, hit->normal), LeastIncidence) : 1.0f;
        const float free = hit ? hit->distance - skin_ / incidence : distance;
        if (free >= distance) {
            p += motion;
            break;
        }
        const Vector3 n = hit->normal;
        const Surface surface = SurfaceOf(*hit, pass);
        // Landing may also back up: the ground may be nearer than a skin, having come near from the side
        // (a rim stood on, then walked past), where no sweep looks.
        const bool landing = pass == Pass::Down && !surface.steep;
        const float travel = std::max(free, landing ? -skin_ : 0.0f);
        p += direction * travel;
        left *= 1.0f - travel / distance;
        contacts.push_back(Contact{hit->entry, hit->point, surface.normal, direction, travel});
        Vector3 plane = n;
        switch (pass) {
        case Pass::Up:
            if (n.y < 0.0f)
                outcome.flags = outcome.flags | CollisionFlags::Above;
            break;
        case Pass::Across:
            // A face too steep to walk up is a wall: it stops the walk, it does not lift it.
            if (!surface.steep) {
                slopes[slopeCount++] = n;
                continue;
            }
            outcome.flags = outcome.flags | CollisionFlags::Sides;
            outcome.stoppedLow = outcome.stoppedLow || surface.low;
            plane = Vector3(n.x, 0.0f, n.z).Normalized();
            if (plane == Vector3::Zero())
                return p;
            break;
        case Pass::Down:
            outcome.flags = outcome.flags | CollisionFlags::Below;
            outcome.onGround = !surface.steep;
            if (!surface.steep)
                return p;
            break;
        }
        planes[planeCount++] = plane;
    }
    return p;
}

CharacterMotor::Surface CharacterMotor::SurfaceOf(const SweepHit& hit, Pass pass) const {
    const FacesAt faces = scene_.Faces(*hit.entry, hit.point, hit.normal);
    const bool low = faces.point.y <= reach_ + ReachTolerance;
    if (faces.count == 1)
        return {hit.normal, !Walkable(hit.normal), low};
    // On a box's edge or corner the capsule's round part meets the box at a slant that belongs to no face.
    Vector3 upmost = faces.normals[0];
    Vector3 wall;
    float wallFacing = -2.0f;
    for (int k = 0; k < faces.count; ++k) {
        const Vector3 face = faces.normals[static_cast<std::size_t>(k)];
        if (face.y > upmost.y)
            upmost = face;
        if (!Walkable(face) && Vector3::Dot(face, hit.normal) > wallFacing) {
            wall = face;
            wallFacing = Vector3::Dot(face, hit.normal);
        }
    }
    // Between faces that can both be walked on, the edge is a ridge of the ground.
    if (wallFacing < -1.0f) {
        const Vector3 ground = pass == Pass::Down ? upmost : hit.normal;
        return {ground, !Walkable(ground), low};
    }
    // Otherwise it tops a wall. Walking into it, it is met as the wall, however flat the slant: only a step
    // gets onto it. Coming down on it within the step reach is standing on its upper face.
    if (pass == Pass::Down && low)
        return {upmost, !Walkable(upmost), true};
    return {wall, true, low};
}

bool CharacterMotor::Walkable(Vector3 normal) const {
    return Vector3::Angle(normal, Vector3::Up()) < slopeLimit_;
}

} // namespace eng
