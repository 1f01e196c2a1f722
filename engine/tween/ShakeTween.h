#pragma once
// A shake of a 3-vector: the value jumps between random points around its rest value and ends at rest.
// Vibrato is the number of points a second, strength their distance, randomness (degrees, 0 to 180) how
// far each direction may stray from the opposite of the last one; with fade-out the points close in on
// rest as the shake goes on. Values are not snapped.
#include "engine/core/Vector3.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <vector>

namespace eng {

class ShakeTween final : public TweenCore {
public:
    ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
               float strength, int vibrato, float randomness, bool fadeOut);

private:
    void ReadStart() override;
    void Write(float eased, float cycles) override;

    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    float strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    Vector3 rest_;
    std::vector<Vector3> points_; // offsets from rest; the first and the last are zero
};

} // namespace eng
