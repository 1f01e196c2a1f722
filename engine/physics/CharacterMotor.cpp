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
constexpr float CreaseTolerance = -1e-6f;

// The part of `v` that does not push into the plane of `normal`.
Vector3 Clip(Vector3 v, Vector3 normal) {
    const float into = Vector3::Dot(v, normal);
    return into < 0.0f ? v - normal * into : v;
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

    const Vector3 before = e->position;
    // A sweep that starts touching a surface does not see it; the capsule is first put a skin away from
    // whatever moved into it (or it was placed into).
    const Vector3 start = Depenetrate(before);
    const Vector3 across(motion.x, 0.0f, motion.z);
    const float up = std::max(motion.y, 0.0f);
    const float down = std::max(-motion.y, 0.0f);
    const bool walking = across.SqrMagnitude() > ShortestMove * ShortestMove;
    const float lift =
        controller.IsGrounded() && walking && motion.y <= 0.0f ? controller.StepOffset() : 0.0f;
    Outcome outcome = Run(start, across, up, down, lift);
    // A step that lands on a face too steep to stand on is no step: walk into it instead.
    if (lift > 0.0f && outcome.endedOnSteep)
        outcome = Run(start, across, up, down, 0.0f);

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
        float worst = 0.5f * skin_;
        Vector3 push;
        bool found = false;
        scene_.Touching(*entry_, position, skin_, filter_,
                        [&](BodyEntry&, std::span<const ContactPoint> points) {
                            for (const ContactPoint& p : points)
                                if (p.Separation < worst) {
                                    worst = p.Separation;
                                    push = p.Normal;
                                    found = true;
                                }
                        });
        if (!found)
            break;
        position += push.Normalized() * (skin_ - worst);
    }
    return position;
}

CharacterMotor::Outcome CharacterMotor::Run(Vector3 start, Vector3 across, float up, float down, float lift) {
    contacts_.clear();
    Outcome outcome;
    Vector3 p = start;
    if (up > 0.0f)
        p = Slide(p, Vector3(0.0f, up, 0.0f), Pass::Up, outcome);
    // The step offset: rise before walking and come down by as much after; a ceiling limits the rise.
    float lifted = 0.0f;
    if (lift > 0.0f) {
        const auto hit = scene_.SweepEntry(*entry_, p, Vector3::Up(), lift + skin_, filter_);
        lifted = hit ? std::clamp(hit->distance - skin_, 0.0f, lift) : lift;
        p.y += lifted;
    }
    if (across.SqrMagnitude() > ShortestMove * ShortestMove)
        p = Slide(p, across, Pass::Across, outcome);
    if (const float fall = down + lifted; fall > 0.0f)
        p = Slide(p, Vector3(0.0f, -fall, 0.0f), Pass::Down, outcome);
    outcome.position = p;
    return outcome;
}

Vector3 CharacterMotor::Slide(Vector3 p, Vector3 motion, Pass pass, Outcome& outcome) {
    Vector3 planes[MaxSlides];
    int planeCount = 0;
    for (int i = 0; i < MaxSlides; ++i) {
        const float distance = motion.Magnitude();
        if (distance < ShortestMove)
            break;
        const Vector3 direction = motion / distance;
        const auto hit = scene_.SweepEntry(*entry_, p, direction, distance + skin_, filter_);
        if (!hit) {
            p += motion;
            break;
        }
        const Vector3 n = hit->normal;
        const float incidence = std::max(-Vector3::Dot(direction, n), LeastIncidence);
        const float travel = std::clamp(hit->distance - skin_ / incidence, 0.0f, distance);
        p += direction * travel;
        // Standing on the rim of a face that can be stood on is standing: the capsule's round bottom meets a
        // box's edge at a slant, but the ground there, as walking and the hit report see it, is the face's.
        const Vector3 surface = pass == Pass::Down ? scene_.UpmostFaceNormal(*hit->entry, hit->point, n) : n;
        contacts_.push_back(Contact{hit->entry, hit->point, surface, direction, travel});
        const Vector3 rest = direction * (distance - travel);
        const bool steep = !Walkable(surface);
        Vector3 plane = n;
        switch (pass) {
        case Pass::Up:
            if (n.y < 0.0f)
                outcome.flags = outcome.flags | CollisionFlags::Above;
            break;
        case Pass::Across:
            // A face too steep to walk up is a wall: it stops the walk, it does not lift it.
            if (steep) {
                outcome.flags = outcome.flags | CollisionFlags::Sides;
                plane = Vector3(n.x, 0.0f, n.z).Normalized();
                if (plane == Vector3::Zero())
                    return p;
            }
            break;
        case Pass::Down:
            outcome.flags = outcome.flags | CollisionFlags::Below;
            outcome.endedOnSteep = steep;
            if (!steep)
                return p;
            break;
        }
        motion = Clip(rest, plane);
        for (int k = 0; k < planeCount; ++k) {
            if (Vector3::Dot(motion, planes[k]) >= CreaseTolerance)
                continue;
            // Caught between two faces: only the line where they meet is left.
            const Vector3 crease = Vector3::Cross(planes[k], plane).Normalized();
            motion = crease * Vector3::Dot(rest, crease);
            for (int j = 0; j < planeCount; ++j)
                if (j != k && Vector3::Dot(motion, planes[j]) < CreaseTolerance)
                    motion = Vector3::Zero();
            break;
        }
        planes[planeCount++] = plane;
    }
    return p;
}

bool CharacterMotor::Walkable(Vector3 normal) const {
    return Vector3::Angle(normal, Vector3::Up()) < slopeLimit_;
}

} // namespace eng
