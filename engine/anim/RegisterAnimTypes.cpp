/*
 * Hands the animation layer's three types, one call each, to the registry the caller passes in,
 * and keeps no state.
 */
#include "engine/anim/RegisterAnimTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

void RegisterAnimTypes(TypeRegistry& registry) {
    registry.Register<Animator>();
    registry.Register<AnimatorController>();
    registry.Register<AnimationClip>();
}

} // namespace eng
