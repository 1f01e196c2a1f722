#pragma once
// The cinema folder's types that content may name.
namespace eng {
class TypeRegistry;
}

void RegisterGameCinemaTypes(eng::TypeRegistry& registry);
