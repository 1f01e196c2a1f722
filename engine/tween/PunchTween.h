#pragma once
// A punch of a 3-vector: the value leaves its rest value by the punch vector and oscillates back to
// rest within the duration. Vibrato is the number of oscillations (at least one), elasticity (0 to 1)
// how far each swing goes back beyond rest. Values are not snapped.
#include "engine/core/Vector3.h"
#include "engine/tween/TweenCore.h"

#include <functional>

namespace eng {

class PunchTween final : public TweenCore {
public:
    PunchTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
               float duration, int vibrato, float elasticity);

    // The punch's share at normalised time t: 0 at both ends, 1 at the first swing.
    static float Shape(float t, int vibrato, float elasticity);

private:
    void ReadStart() override { rest_ = getter_(); }
    void Write(float eased, float cycles) override;

    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
    Vector3 rest_;
};

} // namespace eng
