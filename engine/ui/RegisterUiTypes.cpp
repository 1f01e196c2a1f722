#include "engine/ui/RegisterUiTypes.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Register<RectTransform>();
    registry.Register<Image>();
    registry.Register<Text>();
}

} // namespace eng
