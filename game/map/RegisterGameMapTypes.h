#pragma once
// The map folder's types that content may name.
namespace eng {
class TypeRegistry;
}

void RegisterGameMapTypes(eng::TypeRegistry& registry);
