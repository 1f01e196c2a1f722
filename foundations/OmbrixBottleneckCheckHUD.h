#pragma once
// A development overlay: on each GUI pass it captures the engine's latest frame timings, judges whether
// the frame is bound by the processor, the graphics processor or the wait for presentation, and shows
// the timings and the verdict in a window at the top left.
#include "engine/core/EnumValues.h"
#include "engine/core/Fields.h"
#include "engine/gui/FrameTiming.h"
#include "engine/gui/GuiStyle.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <string>

class OmbrixBottleneckCheckHUD final : public eng::Behaviour {
public:
    enum class PerformanceBottleneck : int {
        None = 0,
        Indeterminate = 1,
        PresentLimited = 2,
        CPU = 3,
        GPU = 4,
        Balanced = 5,
    };
    friend constexpr eng::EnumRange<PerformanceBottleneck> EnumValues(PerformanceBottleneck) {
        return {PerformanceBottleneck::None, PerformanceBottleneck::Balanced};
    }

    eng::GuiStyle m_Style;
    PerformanceBottleneck CurrBottleneckState = PerformanceBottleneck::None;
    std::array<eng::FrameTiming, 1> m_FrameTimings{};

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::State("CurrBottleneckState", &OmbrixBottleneckCheckHUD::CurrBottleneckState)};
    }

    void CaptureTimings();
    static PerformanceBottleneck DetermineBottleneck(const eng::FrameTiming& s);
    std::string GetBottleneckStateStr() const;
    // The label's text for the record in the buffer and the current verdict.
    std::string FrameStatsText() const;

protected:
    void OnCreated() override;
    void OnGui() override;
};
