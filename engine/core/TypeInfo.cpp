/*
 * Finds accessors by exact name in a linear scan and gives null without a match; the TypeInfo
 * keeps ownership of the result.
 */
#include "engine/core/TypeInfo.h"

namespace eng {

const FieldAccessor* TypeInfo::FindField(std::string_view name) const {
    for (const auto& f : fields_)
        if (f->Name() == name)
            return f.get();
    return nullptr;
}

const MethodAccessor* TypeInfo::FindMethod(std::string_view name) const {
    for (const auto& m : methods_)
        if (m->Name() == name)
            return m.get();
    return nullptr;
}

} // namespace eng
