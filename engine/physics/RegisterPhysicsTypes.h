#pragma once
// Registers the physics components, so that content can add and author them.
namespace eng {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

} // namespace eng
