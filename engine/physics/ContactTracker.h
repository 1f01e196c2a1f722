#pragma once
// Finds, at each physics phase, which pairs of colliders touch, and reports trigger and collision enter,
// stay and exit to both objects. The scan starts from what can bring new contacts (controllers, rigid
// bodies, colliders moved since the last phase) and re-tests the pairs that touched before.
#include "engine/core/Ref.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"

#include <cstdint>
#include <span>
#include <vector>

namespace eng {

class ContactTracker {
public:
    explicit ContactTracker(BulletScene& scene) : scene_(scene) {}

    void Run();
    // Forgets every pair without reports (the world is ending).
    void Clear();

private:
    struct Side {
        int slot;
        std::uint64_t seq;
        Ref<Collider> collider;
    };
    // `a` is the side registered first; points are seen from `a`.
    struct Pair {
        Side a;
        Side b;
        bool trigger;
        std::size_t first;
        std::size_t count;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        Pair pair;
    };

    // Records the pair if it touches; `points` are seen from `from`.
    void Consider(BodyEntry& from, BodyEntry& other, std::span<const ContactPoint> points);
    void Deliver(const Event& event, const Side& self, const Side& other, bool flip);

    BulletScene& scene_;
    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<ContactPoint> points_;
    std::vector<ContactPoint> pairPoints_;
    std::vector<ContactPoint> delivered_; // the points of the collision being delivered, kept for reuse
    std::vector<BodyEntry*> active_;
    std::vector<Event> events_;
    std::uint64_t run_ = 0;
};

} // namespace eng
