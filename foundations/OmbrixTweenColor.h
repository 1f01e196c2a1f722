#pragma once
// Tweens the colour of its object's UI image and text from StartColor to EndColor, in scaled game time;
// one tween at a time, under TweenKey. The graphics are taken at creation. With both an image and a text,
// the text's run kills the image's tween under the shared key, so only the text animates.
#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopMode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundations/OmbrixTweenComponent.h"

#include <functional>
#include <string>

class OmbrixTweenColor final : public OmbrixTweenComponent<OmbrixTweenColor> {
public:
    eng::Color StartColor = eng::Color::White();
    eng::Color EndColor = eng::Color::White();
    bool IsAlwaysPlay = false;
    float Delay = 0.0f;
    float Duration = 1.0f;
    int Loop = -1;
    eng::LoopMode LoopType = eng::LoopMode::Yoyo;
    eng::Ease EaseType = eng::Ease::Linear;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("StartColor", &OmbrixTweenColor::StartColor),
            eng::Tunable("EndColor", &OmbrixTweenColor::EndColor),
            eng::Tunable("IsAlwaysPlay", &OmbrixTweenColor::IsAlwaysPlay),
            eng::Tunable("Delay", &OmbrixTweenColor::Delay),
            eng::Tunable("Duration", &OmbrixTweenColor::Duration),
            eng::Tunable("Loop", &OmbrixTweenColor::Loop),
            eng::Tunable("LoopType", &OmbrixTweenColor::LoopType),
            eng::Tunable("EaseType", &OmbrixTweenColor::EaseType),
            eng::State("Img", &OmbrixTweenColor::Img),
            eng::State("Txt", &OmbrixTweenColor::Txt),
        };
    }

    void RunTween(std::function<void()> callback = {});
    void PlaceAtStart();

protected:
    void OnCreated() override;

private:
    void TweenGraphic(eng::Graphic& graphic, const std::function<void()>& callback);

    eng::Ref<eng::Image> Img;
    eng::Ref<eng::Text> Txt;
};
