/*
 * Draws titled areas and text labels through Dear ImGui, multiplying their colours by one shared
 * tint. InstallFonts fills the two font pointers that OpenArea and Label use; while they are null,
 * both fall back to the GUI's own font. Each OpenArea needs a CloseArea in the same pass, with the
 * labels between them.
 */
#include "engine/gui/Gui.h"

#include "engine/core/Log.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <string>

namespace eng {
namespace {

eng::Color guiColor = eng::Color::White();
ImFont* labelFont = nullptr;
ImFont* titleFont = nullptr;

constexpr const char* LabelFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

ImVec4 Tinted(eng::Color c) {
    return ImVec4(c.r * guiColor.r, c.g * guiColor.g, c.b * guiColor.b, c.a * guiColor.a);
}

} // namespace

eng::Color Gui::Color() {
    return guiColor;
}

void Gui::Color(eng::Color color) {
    guiColor = color;
}

const GuiSkin& Gui::Skin() {
    // Areas get a font size of 20 and so the title font; labels keep size 0 and the GUI's own
    // font.
    static const GuiSkin skin{GuiStyle{static_cast<int>(TitleFontPixels), {}}, GuiStyle{}};
    return skin;
}

bool Gui::InFrame() {
    const ImGuiContext* context = ImGui::GetCurrentContext();
    // The flag is ImGui's internal one, set from NewFrame to EndFrame; window calls outside that
    // span are errors.
    return context && context->WithinFrameScope;
}

void Gui::InstallFonts() {
    if (!ImGui::GetCurrentContext())
        return;
    ImGuiIO& io = ImGui::GetIO();
    // Must come first, because ImGui takes the first font added as its default.
    io.Fonts->AddFontDefault(); // stays the GUI's own font
    if (!std::filesystem::exists(LabelFontFile)) {
        Log::Error("The GUI font {} is missing; labels use the GUI's own font", LabelFontFile);
        return;
    }
    labelFont = io.Fonts->AddFontFromFileTTF(LabelFontFile, LabelFontPixels);
    titleFont = io.Fonts->AddFontFromFileTTF(LabelFontFile, TitleFontPixels);
}

void Gui::OpenArea(const Rect& screenRect, std::string_view title, const GuiStyle& style) {
    if (!InFrame())
        return;
    ImGui::SetNextWindowPos(ImVec2(screenRect.x, screenRect.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(screenRect.width, screenRect.height), ImGuiCond_Always);
    ImGui::PushStyleColor(ImGuiCol_Text, Tinted(style.normal.textColor));
    // The area shows what lies behind it.
    ImGui::PushStyleColor(ImGuiCol_WindowBg, Tinted(eng::Color(0.06f, 0.06f, 0.08f, 0.45f)));
    // The title is drawn in the font current at Begin.
    const bool sized = style.fontSize > 0 && titleFont;
    if (sized)
        ImGui::PushFont(titleFont);
    // ImGui needs a terminated string, which a string_view does not promise. The title is also the
    // window's identity, so two areas with the same title share one window.
    const std::string name(title);
    ImGui::Begin(name.c_str(), nullptr,
                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoInputs);
    if (sized)
        ImGui::PopFont();
    // Matches the two pushes above; Begin has already drawn the background and title with them.
    ImGui::PopStyleColor(2);
}

void Gui::CloseArea() {
    if (!InFrame())
        return;
    ImGui::End();
}

void Gui::Label(std::string_view text, const GuiStyle& style) {
    if (!InFrame())
        return;
    const bool sized = style.fontSize > 0 && labelFont;
    if (sized) {
        ImGui::PushFont(labelFont);
        // Scales the 48 pixel font down or up: a style of 24 gives 0.5. The scale belongs to the
        // window, so it is set back to 1 below.
        ImGui::SetWindowFontScale(static_cast<float>(style.fontSize) / LabelFontPixels);
    }
    ImGui::PushStyleColor(ImGuiCol_Text, Tinted(style.normal.textColor));
    // Drawn without formatting, so a percent sign is plain text, and the end pointer makes a
    // terminator unnecessary.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    if (sized) {
        ImGui::SetWindowFontScale(1.0f);
        ImGui::PopFont();
    }
}

} // namespace eng
