#pragma once
// Draws its object as a plain shaded shape in the window presenter's 3D pass, placed by the object's
// world position, rotation and scale. Every shape is unit sized around the object's origin: a box of
// side 1, a sphere of diameter 1, a capsule of diameter 1 and height 2 along y, and a 1 by 1 plane in
// x and z that faces up (it is seen from above only).
#include "engine/core/Color.h"
#include "engine/core/ValueTraits.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace eng {

// Content names the shape ("Box") or gives its number (0).
enum class MeshShape : int { Box = 0, Sphere = 1, Capsule = 2, Plane = 3 };

class MeshRenderer final : public Behaviour {
public:
    MeshShape Shape = MeshShape::Box;
    eng::Color Color = eng::Color::White(); // drawn opaque; alpha is not used

    static constexpr auto Fields() {
        return FieldList{Tunable("Shape", &MeshRenderer::Shape), Tunable("Color", &MeshRenderer::Color)};
    }
};

template <>
struct ValueTraits<MeshShape> {
    static constexpr bool HoldsRefs = false;
    static void Read(const Json& j, MeshShape& shape, JsonReadContext& ctx);
    static Json Write(MeshShape shape, JsonWriteContext& ctx);
    static void Clone(MeshShape src, MeshShape& dst, CloneContext&) { dst = src; }
};

} // namespace eng
