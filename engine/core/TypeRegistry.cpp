/*
 * Indexes types by full and by short name; a short name resolves only while a single registered
 * type has it.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>

namespace eng {

TypeRegistry& TypeRegistry::Default() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(const TypeInfo& type) {
    // The first type under a full name stays, and a repeated Add changes neither index.
    if (!byName_.emplace(type.FullName(), &type).second)
        return;
    auto& same = byShortName_[std::string(type.Name())];
    if (std::find(same.begin(), same.end(), &type) == same.end())
        same.push_back(&type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    if (auto it = byName_.find(name); it != byName_.end())
        return it->second;
    // With A.Door and B.Door registered, "Door" is ambiguous and gives null, while both full names
    // still work.
    if (auto it = byShortName_.find(name); it != byShortName_.end() && it->second.size() == 1)
        return it->second.front();
    return nullptr;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : byName_)
        names.push_back(name);
    return names;
}

} // namespace eng
