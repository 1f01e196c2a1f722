#pragma once
// The ui folder's types that content may name.
namespace eng {
class TypeRegistry;
}

void RegisterGameUiTypes(eng::TypeRegistry& registry);
