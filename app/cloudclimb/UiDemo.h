#pragma once
// The UI demo scene's own behaviour: the stick walks a shape, the button counts its clicks, the slider
// sets the walking speed and its label, F fades a full-screen cover in and out and H shows or hides
// the frame statistics.
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/Joystick.h"

class UiDemo final : public eng::Behaviour {
public:
    eng::Ref<Joystick> Stick;
    eng::Ref<eng::GameObject> Walker;
    eng::Ref<eng::Text> ClickLabel;
    eng::Ref<eng::Text> SpeedLabel;
    eng::Ref<eng::Image> Cover;
    eng::Ref<eng::GameObject> Stats;
    float Speed = 4.0f; // world units per second at full stick
    float FadeSpeed = 1.5f;
    int Clicks = 0;
    bool CoverShown = false;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("Stick", &UiDemo::Stick),           eng::Tunable("Walker", &UiDemo::Walker),
            eng::Tunable("ClickLabel", &UiDemo::ClickLabel), eng::Tunable("SpeedLabel", &UiDemo::SpeedLabel),
            eng::Tunable("Cover", &UiDemo::Cover),           eng::Tunable("Stats", &UiDemo::Stats),
            eng::Tunable("Speed", &UiDemo::Speed),           eng::Tunable("FadeSpeed", &UiDemo::FadeSpeed),
            eng::State("Clicks", &UiDemo::Clicks),           eng::State("CoverShown", &UiDemo::CoverShown),
        };
    }
    static constexpr auto Methods() {
        return eng::MethodList{eng::Method("OnClick_Count", &UiDemo::OnClick_Count),
                               eng::Method("OnSpeedChanged", &UiDemo::OnSpeedChanged)};
    }

    void OnClick_Count();
    void OnSpeedChanged(float value);

protected:
    void Update() override;
};
