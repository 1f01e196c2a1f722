/*
 * Keeps the enabled virtual cameras and brains of a world and, in the camera phase, picks one best
 * camera and hands it to each enabled brain. Cameras and brains add themselves when enabled and
 * remove themselves when disabled. The lists hold Refs, so an entry whose object is gone is
 * skipped while reading and dropped at the next removal.
 */
#include "engine/camera/CameraRig.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace eng {
namespace {

template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return r == &item || !r; }),
               list.end());
}

} // namespace

CameraRig& CameraRig::Of(World& world) {
    return world.System<CameraRig>();
}

std::uint64_t CameraRig::Add(VirtualCamera& camera) {
    cameras_.emplace_back(camera);
    // The first camera gets 1, so 0 is left for one that was not enabled yet.
    return ++order_;
}

void CameraRig::Remove(VirtualCamera& camera) {
    RemoveFrom(cameras_, camera);
}

void CameraRig::Add(CameraBrain& brain) {
    brains_.emplace_back(brain);
}

void CameraRig::Remove(CameraBrain& brain) {
    RemoveFrom(brains_, brain);
}

VirtualCamera* CameraRig::Best() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& r : cameras_) {
        VirtualCamera* c = r.Get();
        if (!c || !c->IsActiveAndEnabled())
            continue;
        // Of priorities 10, 10 and 5 with orders 3, 5 and 9, the second camera wins: priority
        // decides first, the order only between equals.
        if (!best || c->Priority > best->Priority ||
            (c->Priority == best->Priority && c->ActivationOrder() > best->ActivationOrder()))
            best = c;
    }
    return best;
}

void CameraRig::RunPhase(FramePhase) {
    const float scaled = world_.GetClock().DeltaTime();
    const float real = world_.GetClock().UnscaledDeltaTime();
    VirtualCamera* best = Best();
    for (std::size_t i = 0; i < brains_.size(); ++i)
        if (CameraBrain* b = brains_[i].Get(); b && b->IsActiveAndEnabled())
            b->PlaceCamera(best, scaled, real);
}

void CameraRig::OnWorldClearing() {
    cameras_.clear();
    brains_.clear();
}

} // namespace eng
