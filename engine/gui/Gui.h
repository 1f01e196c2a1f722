#pragma once
// The immediate-mode GUI that OnGui draws with, on Dear ImGui. Calls outside a GUI pass (a run without
// a window) do nothing. Positions are screen pixels from the top-left corner.
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/gui/GuiStyle.h"

#include <string_view>

namespace eng {

class Gui {
public:
    // The tint of everything drawn after it is set; white by default.
    static eng::Color Color();
    static void Color(eng::Color color);
    static const GuiSkin& Skin();

    // An area at a fixed rectangle, titled, in the given style; labels go inside until CloseArea.
    static void OpenArea(const Rect& screenRect, std::string_view title, const GuiStyle& style);
    static void CloseArea();
    static void Label(std::string_view text, const GuiStyle& style);

    // The presenter, once its GUI context exists and before its first frame: the fonts labels of any
    // size are drawn from.
    static void InstallFonts();
    // The pixel size the installed label font was rasterised at.
    static constexpr float LabelFontPixels = 48.0f;
    // Areas of a style with a font size are titled in this size.
    static constexpr float TitleFontPixels = 20.0f;

private:
    static bool InFrame();
};

} // namespace eng
