#pragma once
// A Dear ImGui context for GUI tests without a window: a display size and a built font atlas are all
// that a GUI frame needs. Made and destroyed with the object.
#include <imgui.h>

namespace eng::test {

class GuiTestContext {
public:
    GuiTestContext(float width, float height) {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(width, height);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~GuiTestContext() { ImGui::DestroyContext(); }
    GuiTestContext(const GuiTestContext&) = delete;
    GuiTestContext& operator=(const GuiTestContext&) = delete;
};

} // namespace eng::test
