/*
 * OnGui drives everything: CaptureTimings refreshes the single-record buffer and the verdict, and
 * FrameStatsText then reads both. The capture must therefore come first, or the window shows the
 * previous pass.
 */
#include "foundations/OmbrixBottleneckCheckHUD.h"

#include "engine/gui/FrameTimingCapture.h"
#include "engine/gui/Gui.h"
#include "engine/text/NumberText.h"

namespace {

std::string Number(double value) {
    return eng::NumberText::FormatFixed(value, 2, 2);
}

} // namespace

void OmbrixBottleneckCheckHUD::OnCreated() {
    m_Style.fontSize = 45;
    m_Style.normal.textColor = eng::Color(1, 1, 1, 1);
}

void OmbrixBottleneckCheckHUD::CaptureTimings() {
    eng::FrameTimingCapture::CaptureCurrent();
    if (eng::FrameTimingCapture::LatestCurrent(m_FrameTimings) > 0)
        CurrBottleneckState = DetermineBottleneck(m_FrameTimings[0]);
    else
        CurrBottleneckState = PerformanceBottleneck::None;
}

OmbrixBottleneckCheckHUD::PerformanceBottleneck
OmbrixBottleneckCheckHUD::DetermineBottleneck(const eng::FrameTiming& s) {
    // A part counts as limiting above 80% of the frame time: 16 ms in a frame of 20.
    const double thr = static_cast<double>(static_cast<float>(s.frameMs) * 0.8f);
    // Tested first, since a zero would otherwise pass for a fast GPU.
    if (s.gpuMs == 0)
        return PerformanceBottleneck::Indeterminate;
    if (s.gpuMs > thr && s.mainThreadMs < thr && s.renderThreadMs < thr)
        return PerformanceBottleneck::GPU;
    // The GPU is at or over the threshold, but not alone: 18 ms with a main thread of 17 in a 20
    // ms frame is balanced.
    if (!(s.gpuMs < thr))
        return PerformanceBottleneck::Balanced;
    if (s.mainThreadMs > thr)
        return PerformanceBottleneck::CPU;
    if (s.renderThreadMs > thr)
        return PerformanceBottleneck::CPU;
    // Nothing reaches the threshold, yet the frame waited more than 0.5 ms to present.
    if (s.presentWaitMs > 0.5 && s.mainThreadMs < thr && s.renderThreadMs < thr)
        return PerformanceBottleneck::PresentLimited;
    return PerformanceBottleneck::Balanced;
}

std::string OmbrixBottleneckCheckHUD::GetBottleneckStateStr() const {
    switch (CurrBottleneckState) {
    case PerformanceBottleneck::CPU:
        return "CPU";
    case PerformanceBottleneck::GPU:
        return "         GPU";
    case PerformanceBottleneck::Balanced:
        return "CPU  GPU";
    // None, Indeterminate and PresentLimited all show as an empty verdict.
    default:
        return "";
    }
}

std::string OmbrixBottleneckCheckHUD::FrameStatsText() const {
    const eng::FrameTiming& t = m_FrameTimings[0];
    return "\nCPU: " + Number(t.frameMs) + "\nMain Thread: " + Number(t.mainThreadMs) +
           "\nRender Thread: " + Number(t.renderThreadMs) + "\nGPU: " + Number(t.gpuMs) +
           "\nBN: " + GetBottleneckStateStr();
}

void OmbrixBottleneckCheckHUD::OnGui() {
    CaptureTimings();
    const std::string text = FrameStatsText();
    // The GUI colour is shared state, so it is put back after drawing.
    const eng::Color before = eng::Gui::Color();
    eng::Gui::Color(eng::Color(1, 1, 1, 1));
    eng::Gui::OpenArea(eng::Rect(32, 50, 900, 630), "Frame Stats", eng::Gui::Skin().window);
    eng::Gui::Label(text, m_Style);
    eng::Gui::CloseArea();
    eng::Gui::Color(before);
}
