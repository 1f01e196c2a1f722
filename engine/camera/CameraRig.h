#pragma once
// The world's virtual cameras and brains; in the camera phase (after LateUpdate) each brain places its
// camera from the best virtual camera.
#include "engine/core/Ref.h"
#include "engine/scene/WorldSystem.h"

#include <cstdint>
#include <vector>

namespace eng {

class CameraBrain;
class VirtualCamera;
class World;

class CameraRig final : public WorldSystem {
public:
    static constexpr FramePhase Phases[] = {FramePhase::Camera};
    explicit CameraRig(World& world) : world_(world) {}
    void RunPhase(FramePhase phase) override;
    void OnWorldClearing() override;

    static CameraRig& Of(World& world);
    // Returns the activation order given to the camera.
    std::uint64_t Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

    // Highest priority, then the most recently enabled; null without an enabled one.
    VirtualCamera* Best() const;

private:
    World& world_;
    std::vector<Ref<VirtualCamera>> cameras_;
    std::vector<Ref<CameraBrain>> brains_;
    std::uint64_t order_ = 0;
};

} // namespace eng
