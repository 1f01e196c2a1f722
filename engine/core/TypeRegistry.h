#pragma once
// Types that content may name, by their design name. Each folder registers its types in one explicit
// function (RegisterGameMapTypes(eng::TypeRegistry&)); the app calls them all.
#include "engine/core/TypeInfo.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class TypeRegistry {
public:
    // The registry the app fills and content reads.
    static TypeRegistry& Default();

    template <class T>
    void Register() {
        Add(TypeInfo::Of<T>());
    }
    void Add(const TypeInfo& type);

    // By full name ("OmbrixKit.SocialManager"), or by class name alone when only one type has it.
    const TypeInfo* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, const TypeInfo*, std::less<>> byName_;
    std::map<std::string, std::vector<const TypeInfo*>, std::less<>> byShortName_;
};

} // namespace eng
