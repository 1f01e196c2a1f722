#pragma once
// The world's animators, stepped once per frame in the animation phase, in the order they were enabled.
#include "engine/core/Ref.h"
#include "engine/scene/WorldSystem.h"

#include <vector>

namespace eng {

class Animator;
class World;

class Animators final : public WorldSystem {
public:
    static constexpr FramePhase Phases[] = {FramePhase::Animation};
    explicit Animators(World& world) : world_(world) {}
    void RunPhase(FramePhase phase) override;
    void OnWorldClearing() override { list_.clear(); }

    static Animators& Of(World& world);
    void Add(Animator& animator);
    void Remove(Animator& animator);
    std::size_t Count() const { return list_.size(); }

private:
    World& world_;
    std::vector<Ref<Animator>> list_;
    bool holes_ = false;
};

} // namespace eng
