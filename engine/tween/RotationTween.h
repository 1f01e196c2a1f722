#pragma once
// A tween of a transform's rotation (world or local) to Euler angles, in one of the rotation modes.
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/RotationMode.h"
#include "engine/tween/TweenCore.h"

namespace eng {

class RotationTween final : public TweenCore {
public:
    RotationTween(Transform& transform, Vector3 endAngles, float duration, RotationMode mode, bool local);

private:
    void ReadStart() override;
    void Write(float eased, float cycles) override;
    Quaternion Current() const;
    void Set(const Quaternion& rotation);

    Ref<Transform> transform_;
    Vector3 end_;
    RotationMode mode_;
    bool local_;
    Quaternion startRotation_;
    Vector3 startAngles_;
    Vector3 change_;
};

} // namespace eng
