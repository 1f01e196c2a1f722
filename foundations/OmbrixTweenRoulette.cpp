/*
 * Copies the wheel's settings to the rotator, starts its tween, and while the turn lasts compares
 * the split at the indicator's angle with the last one seen. RunRoulette takes that first split
 * and sets the callback before the turn starts; Update then reports changes through whichever
 * callback is set.
 */
#include "foundations/OmbrixTweenRoulette.h"

#include "engine/scene/GameObject.h"

#include <cmath>
#include <utility>

namespace {

OmbrixTweenRoulette::RouletteSplitInfo EmptySplit() {
    OmbrixTweenRoulette::RouletteSplitInfo split;
    split.MultipleValue = 1;
    return split;
}

} // namespace

bool OmbrixTweenRoulette::RouletteSplitInfo::SameAs(const RouletteSplitInfo& other) const {
    return SplitIndex == other.SplitIndex && AngleStart == other.AngleStart && AngleEnd == other.AngleEnd &&
           MultipleValue == other.MultipleValue && SplitColor.r == other.SplitColor.r &&
           SplitColor.g == other.SplitColor.g && SplitColor.b == other.SplitColor.b &&
           SplitColor.a == other.SplitColor.a;
}

void OmbrixTweenRoulette::RunRoulette(std::function<void(int)> onChangeSplit) {
    LastSplit = GetCurrRouletteSplit(false);
    OnChangeSplit = std::move(onChangeSplit);
    OnChangeSplitWithColor = nullptr;
    TweenRoulette();
}

void OmbrixTweenRoulette::RunRoulette(std::function<void(int, eng::Color)> onChangeSplit) {
    LastSplit = GetCurrRouletteSplit(false);
    OnChangeSplit = nullptr;
    OnChangeSplitWithColor = std::move(onChangeSplit);
    TweenRoulette();
}

// Called directly, it keeps the callbacks and LastSplit of the run before. Delay, looping and
// IsLocal are not copied, so the rotator's own values apply.
void OmbrixTweenRoulette::TweenRoulette() {
    if (!OtwRotator)
        return;
    OtwRotator->KillTween();
    OtwRotator->StartAngle = {0.0f, 180.0f, AngleStart};
    OtwRotator->EndAngle = {0.0f, 180.0f, AngleEnd};
    OtwRotator->EaseType = EaseType;
    OtwRotator->RotMode = RotMode;
    OtwRotator->Duration = Duration;
    OtwRotator->RunTween();
}

// Brings the indicator's angle and the split edges to one signed scale: 315 becomes -45, and 540
// leaves 180, which stays.
float OmbrixTweenRoulette::GetConvertedAngle(float angle) {
    float r = std::fmod(angle, 360.0f);
    if (r > 180.0f)
        r -= 360.0f;
    return r;
}

OmbrixTweenRoulette::RouletteSplitInfo OmbrixTweenRoulette::GetCurrRouletteSplit(bool stop) {
    const bool hasSplits = SplitInfoList && !SplitInfoList->empty();
    if (RectTransIndicator) {
        if (stop && OtwRotator)
            OtwRotator->KillTween();
        const float a = GetConvertedAngle(RectTransIndicator->GetTransform().LocalEulerAngles().z);
        if (SplitInfoList)
            for (const RouletteSplitInfo& split : *SplitInfoList) {
                const float s = GetConvertedAngle(split.AngleStart);
                const float e = GetConvertedAngle(split.AngleEnd);
                // Both edges count, so on a shared edge the earlier split in the list wins. Edges
                // -15 and -45 hold an indicator at 330, which converts to -30.
                if (std::fmin(s, e) <= a && a <= std::fmax(s, e))
                    return split;
            }
    }
    return hasSplits ? SplitInfoList->front() : EmptySplit();
}

void OmbrixTweenRoulette::OnEnable() {
    if (OtwRotator)
        OtwRotator->GetTransform().LocalEulerAngles({0.0f, 180.0f, AngleStart});
}

void OmbrixTweenRoulette::Update() {
    if (!OtwRotator || !OtwRotator->IsTweening())
        return;
    // A plain poll: passing true here would stop the turn.
    const RouletteSplitInfo current = GetCurrRouletteSplit(false);
    if (current.SameAs(LastSplit))
        return;
    // Stored when the split changes, so it is reported once on entry and not on every frame spent
    // in it.
    LastSplit = current;
    if (OnChangeSplit)
        OnChangeSplit(current.MultipleValue);
    else if (OnChangeSplitWithColor)
        OnChangeSplitWithColor(current.MultipleValue, current.SplitColor);
}
