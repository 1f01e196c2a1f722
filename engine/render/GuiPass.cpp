#include "engine/render/GuiPass.h"

#include "engine/core/Log.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdarg>
#include <cstdio>

namespace eng {
namespace {

void LogRecovery(void*, const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    Log::Error("OnGui left the GUI unbalanced: {}", line);
}

} // namespace

void GuiPass::RunPhase(FramePhase) {
    if (!enabled_ || !ImGui::GetCurrentContext())
        return;
    ImGui::NewFrame();
    world_.SendGui();
    // An OnGui that threw (or forgot an End) leaves windows open; ImGui would abort on them.
    ImGui::ErrorCheckEndFrameRecover(LogRecovery);
    ImGui::Render();
    framed_ = true;
}

bool GuiPass::TakeFrame() {
    const bool made = framed_;
    framed_ = false;
    return made;
}

} // namespace eng
