#pragma once
// A UI image: a coloured rectangle of its RectTransform.
#include "engine/ui/Graphic.h"

namespace eng {

class Image final : public Graphic {
public:
    static constexpr auto Fields() { return Graphic::Fields(); }
};

} // namespace eng
