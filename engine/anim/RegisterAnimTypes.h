#pragma once
// The animation layer's types that content may name: Animator, AnimatorController and AnimationClip.
namespace eng {

class TypeRegistry;
void RegisterAnimTypes(TypeRegistry& registry);

} // namespace eng
