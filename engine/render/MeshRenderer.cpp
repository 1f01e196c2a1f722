/*
 * Converts a mesh shape between its enum value and JSON, reading a name or a number and writing
 * the name.
 */
#include "engine/render/MeshRenderer.h"

#include <array>

namespace eng {
namespace {

// Indexed by the enum's value, so the order must match MeshShape.
constexpr std::array<std::string_view, 4> ShapeNames = {"Box", "Sphere", "Capsule", "Plane"};

} // namespace

void ValueTraits<MeshShape>::Read(const Json& j, MeshShape& shape, JsonReadContext& ctx) {
    if (j.is_string()) {
        for (std::size_t i = 0; i < ShapeNames.size(); ++i)
            if (j.get_ref<const std::string&>() == ShapeNames[i]) {
                shape = static_cast<MeshShape>(i);
                return;
            }
    } else if (j.is_number_integer()) {
        // Range-checked at 64 bits before the cast: 4294967296 would otherwise narrow to 0 and
        // pass as Box.
        const auto n = j.get<std::int64_t>();
        if (n >= 0 && n < static_cast<std::int64_t>(ShapeNames.size())) {
            shape = static_cast<MeshShape>(n);
            return;
        }
    }
    // Reached for an unknown name, a number out of range or another JSON type; shape keeps its
    // earlier value.
    ctx.Error("expected a shape: \"Box\", \"Sphere\", \"Capsule\" or \"Plane\" (or 0 to 3)");
}

Json ValueTraits<MeshShape>::Write(MeshShape shape, JsonWriteContext&) {
    const auto i = static_cast<std::size_t>(shape);
    if (i < ShapeNames.size())
        return std::string(ShapeNames[i]);
    return static_cast<int>(shape);
}

} // namespace eng
