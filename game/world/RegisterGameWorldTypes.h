#pragma once
// The world folder's types that content may name.
namespace eng {
class TypeRegistry;
}

void RegisterGameWorldTypes(eng::TypeRegistry& registry);
