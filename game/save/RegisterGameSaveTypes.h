#pragma once
// The save folder's types that content may name.
namespace eng {
class TypeRegistry;
}

void RegisterGameSaveTypes(eng::TypeRegistry& registry);
