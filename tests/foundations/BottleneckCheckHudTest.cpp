/*
 * Checks the bottleneck HUD from its pure verdict rule up to its drawn window. The verdict
 * function and the text lookup are driven directly with made-up values. The capture test then
 * reports a timing record to the world's FrameTimingCapture, has the HUD pull it in, and reads the
 * verdict and the formatted text back. The last test runs a real frame inside a GUI context and
 * inspects the window ImGui recorded.
 */
#include "engine/gui/FrameTimingCapture.h"
#include "engine/gui/Gui.h"
#include "engine/render/GuiPass.h"
#include "foundations/OmbrixBottleneckCheckHUD.h"
#include "tests/support/GuiTestContext.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

namespace {

using Verdict = OmbrixBottleneckCheckHUD::PerformanceBottleneck;
using eng::FrameTiming;

// Values are milliseconds, passed by position: whole frame, main thread, present wait, render
// thread, GPU.
FrameTiming Timing(double cpu, double main, double wait, double render, double gpu) {
    return FrameTiming{cpu, main, wait, render, gpu};
}

// The threshold is 0.8 of the frame time, and the comparison is strict: a GPU time of 8 in a 10 ms
// frame is not above it. The first row has both CPU threads at 9 yet expects Indeterminate, so a
// missing GPU time must be tested before the thread times.
TEST(BottleneckCheckHud, TheVerdictFollowsTheRulesInOrder) {
    struct Case {
        FrameTiming t;
        Verdict verdict;
        const char* why;
    };
    // A frame of 10 ms makes the threshold 8 ms.
    for (const Case& c : {
             Case{Timing(10, 9, 0, 9, 0), Verdict::Indeterminate, "no GPU timing"},
             Case{Timing(10, 3, 0, 2, 9), Verdict::GPU, "the GPU alone above"},
             Case{Timing(10, 9, 0, 2, 9), Verdict::Balanced, "GPU and main thread both above"},
             Case{Timing(10, 3, 0, 2, 8), Verdict::Balanced, "GPU exactly at the threshold"},
             Case{Timing(10, 9, 0, 2, 5), Verdict::CPU, "main thread above"},
             Case{Timing(10, 3, 0, 9, 5), Verdict::CPU, "render thread above"},
             Case{Timing(10, 3, 0.6, 2, 5), Verdict::PresentLimited, "waiting for presentation"},
             Case{Timing(10, 3, 0.5, 2, 5), Verdict::Balanced, "a wait of 0.5 ms is not above it"},
             Case{Timing(10, 8, 0.6, 8, 5), Verdict::Balanced, "main thread exactly at the threshold"},
         }) {
        EXPECT_EQ(OmbrixBottleneckCheckHUD::DetermineBottleneck(c.t), c.verdict) << c.why;
    }
}

TEST(BottleneckCheckHud, VerdictTexts) {
    OmbrixBottleneckCheckHUD hud;
    struct Case {
        Verdict verdict;
        const char* text;
    };
    for (const Case& c : {Case{Verdict::None, ""}, Case{Verdict::Indeterminate, ""},
                          Case{Verdict::PresentLimited, ""}, Case{Verdict::CPU, "CPU"},
                          Case{Verdict::GPU, "         GPU"}, Case{Verdict::Balanced, "CPU  GPU"}}) {
        // The state field is written directly, so no capture is needed; the leading spaces of the
        // GPU text are part of the comparison.
        hud.CurrBottleneckState = c.verdict;
        EXPECT_EQ(hud.GetBottleneckStateStr(), c.text);
    }
}

TEST(BottleneckCheckHud, CapturesTheLatestRecordAndShowsItsNumbers) {
    eng::test::TestWorld tw;
    OmbrixBottleneckCheckHUD& hud = tw.world().CreateObject("Stats").AddComponent<OmbrixBottleneckCheckHUD>();
    EXPECT_EQ(hud.m_Style.fontSize, 45);
    EXPECT_EQ(hud.m_Style.normal.textColor, eng::Color::White());

    // Nothing presented (a run without a window): no record, the verdict is None and the numbers zeros.
    hud.CurrBottleneckState = Verdict::CPU;
    hud.CaptureTimings();
    EXPECT_EQ(hud.CurrBottleneckState, Verdict::None);
    EXPECT_EQ(hud.FrameStatsText(),
              "\nCPU: 00.00\nMain Thread: 00.00\nRender Thread: 00.00\nGPU: 00.00\nBN: ");

    // The threshold is about 13.33 ms here: the GPU's 3 is below and the render thread's 123.456
    // above, hence CPU. The text rounds to two decimals and pads to two integer digits, so 9.5
    // reads 09.50 while 123.456 keeps all three.
    eng::FrameTimingCapture::Of(tw.world()).Report(Timing(16.666, 9.5, 0, 123.456, 3));
    hud.CaptureTimings();
    EXPECT_EQ(hud.CurrBottleneckState, Verdict::CPU);
    EXPECT_EQ(hud.FrameStatsText(),
              "\nCPU: 16.67\nMain Thread: 09.50\nRender Thread: 123.46\nGPU: 03.00\nBN: CPU");
}

TEST(BottleneckCheckHud, DrawsItsAreaAtTheTopLeftAndRestoresTheGuiColour) {
    // Declared outside the inner block so that the GUI context outlives the world that draws into
    // it.
    eng::test::GuiTestContext gui(1280, 720);
    {
        eng::test::TestWorld tw;
        tw.world().CreateObject("Stats").AddComponent<OmbrixBottleneckCheckHUD>();
        tw.world().System<eng::GuiPass>().Enabled(true);
        // A colour other than white makes a missing restore after drawing visible.
        eng::Gui::Color(eng::Color(0.2f, 0.4f, 0.6f, 1));
        tw.StepFrames(1);
        const ImGuiWindow* area = ImGui::FindWindowByName("Frame Stats");
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->Pos.x, 32);
        EXPECT_EQ(area->Pos.y, 50);
        EXPECT_EQ(area->Size.x, 900);
        EXPECT_EQ(area->Size.y, 630);
        EXPECT_EQ(eng::Gui::Color(), eng::Color(0.2f, 0.4f, 0.6f, 1));
        eng::Gui::Color(eng::Color::White());
    }
}

} // namespace
