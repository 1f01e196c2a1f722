#pragma once
// A roulette for a UI screen: an OmbrixTweenRotation turns it, the indicator's local z angle is read each
// frame, and the split (sector) under it is reported whenever it changes, with its multiplier and, in the
// second form, its colour. The content provides the indicator, the rotator and the splits.
#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RotationMode.h"
#include "engine/ui/RectTransform.h"
#include "foundations/OmbrixTweenRotation.h"

#include <functional>
#include <optional>
#include <vector>

class OmbrixTweenRoulette final : public eng::Behaviour {
public:
    struct RouletteSplitInfo {
        int SplitIndex = 0;
        float AngleStart = 0.0f; // the edges may come in either order
        float AngleEnd = 0.0f;
        int MultipleValue = 0;
        eng::Color SplitColor = eng::Color::Clear();

        static constexpr auto Fields() {
            return eng::FieldList{
                eng::State("SplitIndex", &RouletteSplitInfo::SplitIndex),
                eng::Tunable("AngleStart", &RouletteSplitInfo::AngleStart),
                eng::Tunable("AngleEnd", &RouletteSplitInfo::AngleEnd),
                eng::Tunable("MultipleValue", &RouletteSplitInfo::MultipleValue),
                eng::Tunable("SplitColor", &RouletteSplitInfo::SplitColor),
            };
        }
        // Every field alike, exactly.
        bool SameAs(const RouletteSplitInfo& other) const;
    };

    eng::Ref<eng::RectTransform> RectTransIndicator;
    eng::Ref<OmbrixTweenRotation> OtwRotator;
    float Duration = 0.8f;
    float AngleStart = -45.0f;
    float AngleEnd = 45.0f;
    eng::RotationMode RotMode = eng::RotationMode::Fast;
    eng::Ease EaseType = eng::Ease::InOutSine;
    std::optional<std::vector<RouletteSplitInfo>> SplitInfoList;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("RectTransIndicator", &OmbrixTweenRoulette::RectTransIndicator),
            eng::Tunable("OtwRotator", &OmbrixTweenRoulette::OtwRotator),
            eng::Tunable("Duration", &OmbrixTweenRoulette::Duration),
            eng::Tunable("AngleStart", &OmbrixTweenRoulette::AngleStart),
            eng::Tunable("AngleEnd", &OmbrixTweenRoulette::AngleEnd),
            eng::Tunable("RotMode", &OmbrixTweenRoulette::RotMode),
            eng::Tunable("EaseType", &OmbrixTweenRoulette::EaseType),
            eng::Tunable("SplitInfoList", &OmbrixTweenRoulette::SplitInfoList),
            eng::State("LastSplit", &OmbrixTweenRoulette::LastSplit),
        };
    }

    // Takes the split under the indicator now as the last one (not reported), keeps the one callback
    // form given and clears the other, then starts the turn.
    void RunRoulette(std::function<void(int)> onChangeSplit);
    void RunRoulette(std::function<void(int, eng::Color)> onChangeSplit);
    void TweenRoulette();
    // The split under the indicator: the first whose edges hold the angle, else the first of the list;
    // the empty split (MultipleValue 1) without splits. With stop, ends the turn first (only when there
    // is an indicator).
    RouletteSplitInfo GetCurrRouletteSplit(bool stop);
    // The remainder by 360 with the angle's sign, less 360 when above 180: (-360, 180].
    static float GetConvertedAngle(float angle);

protected:
    void OnEnable() override;
    void Update() override;

private:
    RouletteSplitInfo LastSplit;
    std::function<void(int)> OnChangeSplit;
    std::function<void(int, eng::Color)> OnChangeSplitWithColor;
};
