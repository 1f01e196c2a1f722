#pragma once
// Directs the intro on the first start: its shots one after another behind the screen fade, then the
// title. On a later start it puts the game in the title state and removes the intro's scenery.
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <vector>

class CinemaCam;
class CinemaPlayerActor;

class CinemaDirector final : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> CinemaSpace; // the scenery, the shots and the actor
    std::vector<eng::Ref<CinemaCam>> CinemaCamList;
    eng::Ref<CinemaPlayerActor> PlayerActor;
    int currCamIdx = -1;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("CinemaSpace", &CinemaDirector::CinemaSpace),
                              eng::Tunable("CinemaCamList", &CinemaDirector::CinemaCamList),
                              eng::Tunable("PlayerActor", &CinemaDirector::PlayerActor),
                              eng::State("currCamIdx", &CinemaDirector::currCamIdx)};
    }
    static constexpr auto Methods() {
        return eng::MethodList{eng::Method("RemoveCinemaSpace", &CinemaDirector::RemoveCinemaSpace)};
    }

    void SettingDirectorToCinemaCam();
    // Ends the current shot and starts the next; after the last one, finishes the intro.
    void ActiveteNextCam();
    void FinishCinema();
    // Ends the intro at once (the skip button): the shots and the actor go with the scenery.
    void RemoveCinemaSpace();

protected:
    void Start() override;
};
