#pragma once
// One live tween inside the library: its settings, its clock and its cycle arithmetic. The kinds of
// tween (values, rotations, punches, shakes, typing) say how a start value is read and how an eased
// progress is written. Only Tweens and Tween touch it.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopMode.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace eng {

class TweenCore {
public:
    explicit TweenCore(float duration) : duration_(duration) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    std::string id;
    Ref<Object> target; // when set, the tween ends silently once the target is gone
    Ease ease = Ease::Linear;
    std::optional<AnimationCurve> curve; // eases instead of `ease` when present
    int loops = 1;                       // negative: endless
    LoopMode loopMode = LoopMode::Restart;
    float delay = 0.0f;
    bool unscaled = false;
    std::function<void()> onStart;
    std::function<void()> onComplete;

    bool alive = true;
    bool started = false; // the start value has been read
    bool delayDone = false;

    // Waits out the delay; false while it lasts. On the frame it ends, `dt` becomes what is left of it.
    bool ConsumeDelay(double& dt);
    // Reads the start value, once.
    void Begin();
    // Advances the clock by dt and writes the value; true once every cycle has played.
    bool Advance(double dt);
    // Back to the beginning, delay included; a started tween writes its start value again.
    void Restart();
    bool Endless() const { return loops < 0; }
    float Duration() const { return duration_; }

protected:
    virtual void ReadStart() = 0;
    // Writes the value at an eased progress of a cycle; `cycles` is the number of whole changes to add
    // before it (non-zero only in incremental loops).
    virtual void Write(float eased, float cycles) = 0;

private:
    float Eased(float t) const;
    void WriteCycle(std::int64_t cycle, float t);

    float duration_;
    double elapsed_ = 0.0;
    double delayElapsed_ = 0.0;
    std::int64_t zeroCycles_ = 0; // cycles played by a zero-length endless tween, one per frame
};

} // namespace eng
