#include "engine/physics/ContactTracker.h"

#include "engine/physics/CallbackSender.h"
#include "engine/physics/Collision.h"

#include <algorithm>

namespace eng {
namespace {

// Solid pairs closer than this touch; the margin keeps a body resting on the ground from flickering
// between contact and none.
constexpr float ContactOffset = 0.01f;

// The same contact seen from the other collider.
ContactPoint Flipped(const ContactPoint& p) {
    return ContactPoint{p.Point + p.Normal * p.Separation, -p.Normal, p.Separation};
}

bool KeyLess(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

} // namespace

void ContactTracker::Run() {
    ++run_;
    scene_.CollectActive(run_, active_);
    current_.clear();
    points_.clear();
    for (BodyEntry* e : active_) {
        QueryFilter filter;
        filter.self = e;
        scene_.Touching(
            *e, e->position, ContactOffset, filter,
            [&](BodyEntry& other, std::span<const ContactPoint> points) { Consider(*e, other, points); });
    }
    // Pairs that touched, where neither side was scanned from this time (a mover that came to rest inside a
    // trigger stays inside it).
    for (const Pair& p : previous_) {
        BodyEntry* a = scene_.EntryAt(p.a.slot, p.a.seq);
        BodyEntry* b = scene_.EntryAt(p.b.slot, p.b.seq);
        if (!a || !b || !a->inWorld || !b->inWorld || a->activeRun == run_ || b->activeRun == run_)
            continue;
        if (scene_.TouchingPair(*a, *b, ContactOffset, pairPoints_))
            Consider(*a, *b, pairPoints_);
    }
    // Both sides of a pair may have been scanned from; the first finding stands. Findings of one pair
    // differ in where their points start (a trigger pair has none and its findings are alike), so
    // ordering by that too keeps the first without the buffer a stable sort would allocate each frame.
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) {
        if (x.a.seq != y.a.seq || x.b.seq != y.b.seq)
            return KeyLess(x.a.seq, x.b.seq, y.a.seq, y.b.seq);
        return x.first < y.first;
    });
    current_.erase(
        std::unique(current_.begin(), current_.end(),
                    [](const Pair& x, const Pair& y) { return x.a.seq == y.a.seq && x.b.seq == y.b.seq; }),
        current_.end());

    events_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < previous_.size() || j < current_.size()) {
        const bool takePrevious =
            j == current_.size() || (i < previous_.size() && KeyLess(previous_[i].a.seq, previous_[i].b.seq,
                                                                     current_[j].a.seq, current_[j].b.seq));
        const bool sameKey = i < previous_.size() && j < current_.size() &&
                             previous_[i].a.seq == current_[j].a.seq &&
                             previous_[i].b.seq == current_[j].b.seq;
        if (sameKey && previous_[i].trigger != current_[j].trigger) {
            // A collider became (or stopped being) a trigger while touching: the old contact ends, a new one
            // begins.
            Event exit{Phase::Exit, previous_[i++]};
            exit.pair.count = 0;
            events_.push_back(exit);
            events_.push_back(Event{Phase::Enter, current_[j++]});
        } else if (sameKey) {
            events_.push_back(Event{Phase::Stay, current_[j]});
            ++i;
            ++j;
        } else if (takePrevious) {
            // A pair whose collider left the world ends without a report.
            const Pair& p = previous_[i++];
            const BodyEntry* a = scene_.EntryAt(p.a.slot, p.a.seq);
            const BodyEntry* b = scene_.EntryAt(p.b.slot, p.b.seq);
            if (a && b && a->inWorld && b->inWorld) {
                Event exit{Phase::Exit, p};
                exit.pair.count = 0;
                events_.push_back(exit);
            }
        } else {
            events_.push_back(Event{Phase::Enter, current_[j++]});
        }
    }
    previous_ = current_;

    for (const Event& event : events_) {
        Deliver(event, event.pair.a, event.pair.b, false);
        Deliver(event, event.pair.b, event.pair.a, true);
    }
    events_.clear();
}

void ContactTracker::Clear() {
    previous_.clear();
    current_.clear();
    events_.clear();
}

void ContactTracker::Consider(BodyEntry& from, BodyEntry& other, std::span<const ContactPoint> points) {
    float nearest = ContactOffset * 2.0f;
    for (const ContactPoint& p : points)
        nearest = std::min(nearest, p.Separation);
    const bool trigger = from.trigger || other.trigger;
    if (trigger) {
        if (nearest > 0.0f)
            return;
    } else if (from.controller || other.controller || nearest > ContactOffset) {
        // A controller's solid contacts are the hits of its moves.
        return;
    }
    const bool fromFirst = from.seq < other.seq;
    BodyEntry& a = fromFirst ? from : other;
    BodyEntry& b = fromFirst ? other : from;
    Pair pair{Side{a.slot, a.seq, Ref<Collider>(a.collider)}, Side{b.slot, b.seq, Ref<Collider>(b.collider)},
              trigger, points_.size(), 0};
    if (!trigger)
        for (const ContactPoint& p : points)
            if (p.Separation <= ContactOffset) {
                points_.push_back(fromFirst ? p : Flipped(p));
                ++pair.count;
            }
    current_.push_back(pair);
}

void ContactTracker::Deliver(const Event& event, const Side& self, const Side& other, bool flip) {
    // A collider that left the world during this dispatch (its object went inactive) gets nothing more.
    if (!scene_.EntryAt(self.slot, self.seq))
        return;
    Collider* me = self.collider.Get();
    Collider* them = other.collider.Get();
    if (!me || !them || !me->GetGameObject().ActiveInHierarchy())
        return;
    GameObject& object = me->GetGameObject();
    if (event.pair.trigger) {
        switch (event.phase) {
        case Phase::Enter:
            CallbackSender::Send(object, "OnTriggerEnter", [&](Behaviour& b) { b.OnTriggerEnter(*them); });
            break;
        case Phase::Stay:
            CallbackSender::Send(object, "OnTriggerStay", [&](Behaviour& b) { b.OnTriggerStay(*them); });
            break;
        case Phase::Exit:
            CallbackSender::Send(object, "OnTriggerExit", [&](Behaviour& b) { b.OnTriggerExit(*them); });
            break;
        }
        return;
    }
    // A body resting on the ground has a collision every frame: its points go through one kept list.
    delivered_.clear();
    for (std::size_t k = 0; k < event.pair.count; ++k) {
        const ContactPoint& p = points_[event.pair.first + k];
        delivered_.push_back(flip ? Flipped(p) : p);
    }
    Collision collision(*them, std::move(delivered_));
    switch (event.phase) {
    case Phase::Enter:
        CallbackSender::Send(object, "OnCollisionEnter",
                             [&](Behaviour& b) { b.OnCollisionEnter(collision); });
        break;
    case Phase::Stay:
        CallbackSender::Send(object, "OnCollisionStay", [&](Behaviour& b) { b.OnCollisionStay(collision); });
        break;
    case Phase::Exit:
        CallbackSender::Send(object, "OnCollisionExit", [&](Behaviour& b) { b.OnCollisionExit(collision); });
        break;
    }
    delivered_ = std::move(collision.contacts_);
}

} // namespace eng
