/*
 * Declares the registration function; a forward declaration suffices for the reference.
 */
#pragma once
namespace eng {
class TypeRegistry;
}

void RegisterGameCharactersTypes(eng::TypeRegistry& registry);
