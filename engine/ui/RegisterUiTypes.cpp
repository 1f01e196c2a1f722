/*
 * Hands six concrete component classes to the registry as template arguments; the bases Selectable
 * and Graphic get no entry of their own here.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng {

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Register<RectTransform>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Canvas>();
    registry.Register<Button>();
    registry.Register<Slider>();
}

} // namespace eng
