#pragma once
// The flow folder's types that content may name.
namespace eng {
class TypeRegistry;
}

void RegisterGameFlowTypes(eng::TypeRegistry& registry);
