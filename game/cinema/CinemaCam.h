#pragma once
// One shot of the intro: its object carries the shot's camera set-up and is active while the shot runs.
// The shot types its lines, runs for a while and then hands over to the next shot, behind a screen fade
// or at once.
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "game/ui/ScriptData.h"

#include <vector>

class CinemaDirector;

class CinemaCam final : public eng::Behaviour {
public:
    float ActiveDuration = 3.0f; // seconds before the closing fade (or the switch)
    bool UseFadeInOut = true;
    float FadeOutStayDuration = 1.0f;
    float FadeInOutSpeed = 1.0f;
    bool IsStartFadeOutFuncEarly = true;
    std::vector<ScriptData> CinemaScriptStruct;
    bool IsActorDoAction = false;
    float ActorDoActionDelay = 0.0f;
    eng::Ref<eng::Transform> ActorSettingPoint;
    eng::Ref<CinemaDirector> Director;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("ActiveDuration", &CinemaCam::ActiveDuration),
                              eng::Tunable("UseFadeInOut", &CinemaCam::UseFadeInOut),
                              eng::Tunable("FadeOutStayDuration", &CinemaCam::FadeOutStayDuration),
                              eng::Tunable("FadeInOutSpeed", &CinemaCam::FadeInOutSpeed),
                              eng::Tunable("IsStartFadeOutFuncEarly", &CinemaCam::IsStartFadeOutFuncEarly),
                              eng::Tunable("CinemaScriptStruct", &CinemaCam::CinemaScriptStruct),
                              eng::Tunable("IsActorDoAction", &CinemaCam::IsActorDoAction),
                              eng::Tunable("ActorDoActionDelay", &CinemaCam::ActorDoActionDelay),
                              eng::Tunable("ActorSettingPoint", &CinemaCam::ActorSettingPoint),
                              eng::State("Director", &CinemaCam::Director)};
    }

    void SetCinemaDirector(CinemaDirector& director);
    void RunCinemaCam();

protected:
    // Every shot starts hidden; its object is active in the scene only so that this runs at load.
    void OnCreated() override;

private:
    eng::Routine RunCinemaCamCor();
};
