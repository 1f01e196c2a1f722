#pragma once
// Registers the UI data components (RectTransform, Image, Text) for content.
#include "engine/core/TypeRegistry.h"

namespace eng {

void RegisterUiTypes(TypeRegistry& registry);

} // namespace eng
