#pragma once
// The foundations' types that content may name.
namespace eng {
class TypeRegistry;
}

void RegisterFoundationsTypes(eng::TypeRegistry& registry);
