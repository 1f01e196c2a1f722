#pragma once
// Registers the UI components (canvas, rect transform, image, text, button, slider) for content.
#include "engine/core/TypeRegistry.h"

namespace eng {

void RegisterUiTypes(TypeRegistry& registry);

} // namespace eng
