#pragma once
// The player folder's types that content may name.
namespace eng {
class TypeRegistry;
}

void RegisterGamePlayerTypes(eng::TypeRegistry& registry);
