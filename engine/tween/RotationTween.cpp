/*
 * Turns a transform from the rotation it has when playing starts. ReadStart has to come first: it
 * stores that rotation and the change to apply, and Write builds each rotation from these rather
 * than from the current one, so steps do not accumulate error. Reads and writes go to the same
 * space, local or world.
 */
#include "engine/tween/RotationTween.h"

namespace eng {

RotationTween::RotationTween(Transform& transform, Vector3 endAngles, float duration, RotationMode mode,
                             bool local)
    : TweenCore(duration), transform_(transform), end_(endAngles), mode_(mode), local_(local) {}

Quaternion RotationTween::Current() const {
    return local_ ? transform_->LocalRotation() : transform_->Rotation();
}

void RotationTween::Set(const Quaternion& rotation) {
    if (local_)
        transform_->LocalRotation(rotation);
    else
        transform_->Rotation(rotation);
}

void RotationTween::ReadStart() {
    startRotation_ = Current();
    startAngles_ = startRotation_.EulerAngles();
    switch (mode_) {
    case RotationMode::Fast:
        // From 350 to 10 degrees this gives a change of 20, where the plain difference below gives
        // -340.
        change_ = {Mathf::DeltaAngle(startAngles_.x, end_.x), Mathf::DeltaAngle(startAngles_.y, end_.y),
                   Mathf::DeltaAngle(startAngles_.z, end_.z)};
        break;
    case RotationMode::FastBeyond360:
        change_ = end_ - startAngles_;
        break;
    case RotationMode::WorldAxisAdd:
    case RotationMode::LocalAxisAdd:
        change_ = end_;
        break;
    }
}

void RotationTween::Write(float eased, float cycles) {
    // Halfway through the third incremental cycle, cycles is 2 and eased 0.5, so 2.5 changes are
    // applied.
    const Vector3 angles = change_ * (cycles + eased);
    switch (mode_) {
    case RotationMode::Fast:
    case RotationMode::FastBeyond360:
        Set(Quaternion::Euler(startAngles_ + angles));
        break;
    case RotationMode::WorldAxisAdd:
        if (local_) {
            // The world axes seen from the parent's frame.
            const Transform* parent = transform_->Parent();
            const Quaternion p = parent ? parent->Rotation() : Quaternion::Identity();
            // The parent's rotation multiplies this from the left, which cancels the inverse and
            // leaves Euler * p * start in world space.
            Set(Quaternion::Inverse(p) * Quaternion::Euler(angles) * p * startRotation_);
        } else {
            Set(Quaternion::Euler(angles) * startRotation_);
        }
        break;
    case RotationMode::LocalAxisAdd:
        Set(startRotation_ * Quaternion::Euler(angles));
        break;
    }
}

} // namespace eng
