#pragma once
// The immediate-mode GUI pass, in the world's Gui phase: one Dear ImGui frame in which every active and
// enabled behaviour's OnGui runs. It does nothing until the presenter switches it on with its ImGui
// context ready (headless runs have no GUI pass); the presenter draws the frame it made.
#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"

#include <array>

namespace eng {

class GuiPass final : public WorldSystem {
public:
    static constexpr std::array<FramePhase, 1> Phases{FramePhase::Gui};
    explicit GuiPass(World& world) : world_(world) {}
    void RunPhase(FramePhase phase) override;

    bool Enabled() const { return enabled_; }
    void Enabled(bool enabled) { enabled_ = enabled; }
    // Whether a GUI frame was made since the last call (its draw data is ImGui::GetDrawData()).
    bool TakeFrame();

private:
    World& world_;
    bool enabled_ = false;
    bool framed_ = false;
};

} // namespace eng
