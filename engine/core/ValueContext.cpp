/*
 * Builds error texts prefixed with the current path, and gives the default answer to references:
 * reading one is an error, writing one yields null.
 */
#include "engine/core/ValueContext.h"

namespace eng {

void JsonReadContext::Error(std::string_view message) {
    std::string p = Path();
    errors_.push_back(p.empty() ? std::string(message) : p + ": " + std::string(message));
}

std::string JsonReadContext::Path() const {
    std::string out;
    for (const std::string& part : path_) {
        // Index parts get no dot, so "items", "[2]" and "price" join as items[2].price.
        if (!out.empty() && part[0] != '[')
            out += '.';
        out += part;
    }
    return out;
}

Object* JsonReadContext::ResolveReference(std::string_view, Accept) {
    Error("references to engine objects are not allowed here");
    return nullptr;
}

Json JsonWriteContext::WriteReference(const Object*) {
    return nullptr;
}

} // namespace eng
