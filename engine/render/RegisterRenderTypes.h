#pragma once
// The render layer's types that content may name: MeshRenderer and Camera.
namespace eng {
class TypeRegistry;
}

void RegisterRenderTypes(eng::TypeRegistry& registry);
