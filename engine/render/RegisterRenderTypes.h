#pragma once
// The render layer's types that content may name: MeshRenderer and Camera.
namespace eng {

class TypeRegistry;
void RegisterRenderTypes(TypeRegistry& registry);

} // namespace eng
