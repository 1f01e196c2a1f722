#pragma once
// An engine module that takes part in the frame (physics, tweens, animators, camera brain, UI).
// The world makes each kind once, on first use, and runs it at the phases it names.
namespace eng {

enum class FramePhase { Input, Physics, Tweens, Animation, Camera, Ui, Gui, EndOfFrame, Count };

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void RunPhase(FramePhase phase) = 0;
    // The world is about to destroy every object (quit or teardown).
    virtual void OnWorldClearing() {}
};

} // namespace eng
