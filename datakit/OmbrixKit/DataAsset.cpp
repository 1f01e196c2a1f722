#include "datakit/OmbrixKit/DataAsset.h"

#include "engine/core/TypeInfo.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace OmbrixKit {

std::string DataAsset<>::ClassName() const {
    // Assets made by content carry their registered type; one made in code is named by its C++ type.
    if (const eng::TypeInfo* type = Type())
        return std::string(type->Name());
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), &std::free);
    const std::string full =
        eng::detail::DesignTypeName(status == 0 ? demangled.get() : typeid(*this).name());
    return std::string(eng::ShortTypeName(full));
}

} // namespace OmbrixKit
