#pragma once
// The data kit's types that content may name.
namespace eng {
class TypeRegistry;
}

void RegisterDatakitTypes(eng::TypeRegistry& registry);
