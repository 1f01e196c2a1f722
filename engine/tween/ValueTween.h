#pragma once
// A tween of a value through a getter and a setter: float, Vector2, Vector3 or Color, from the value
// read when the tween starts playing to an end value.
#include "engine/tween/TweenCore.h"

#include <functional>
#include <utility>

namespace eng {

template <class V>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<V()> getter, std::function<void(V)> setter, V end, float duration)
        : TweenCore(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

private:
    void ReadStart() override {
        start_ = getter_();
        change_ = end_ - start_;
    }
    void Write(float eased, float cycles) override { setter_(start_ + change_ * (cycles + eased)); }

    std::function<V()> getter_;
    std::function<void(V)> setter_;
    V end_;
    V start_{};
    V change_{};
};

} // namespace eng
