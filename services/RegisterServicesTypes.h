#pragma once
// The platform services' types, for content.
namespace eng {
class TypeRegistry;
}

void RegisterServicesTypes(eng::TypeRegistry& registry);
