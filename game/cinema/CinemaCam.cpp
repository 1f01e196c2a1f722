/*
 * Runs one shot as a routine: it shows the lines, waits, then has the director advance, from the
 * fade's callback or directly. SetCinemaDirector must come first, or no next shot starts.
 */
#include "game/cinema/CinemaCam.h"

#include "engine/routine/Waits.h"
#include "game/cinema/CinemaDirector.h"
#include "game/ui/UIManager.h"

void CinemaCam::OnCreated() {
    GetGameObject().SetActive(false);
}

void CinemaCam::SetCinemaDirector(CinemaDirector& director) {
    Director = eng::Ref<CinemaDirector>(director);
}

void CinemaCam::RunCinemaCam() {
    StartRoutine(ENG_ROUTINE(RunCinemaCamCor));
}

eng::Routine CinemaCam::RunCinemaCamCor() {
    if (UIManager::IsValid() && !CinemaScriptStruct.empty())
        UIManager::Instance()->ShowCinemaScript(CinemaScriptStruct);
    const eng::WaitForSeconds active(ActiveDuration);
    co_await active;
    // The callback keeps its own copy of the reference and resolves it when called, so a director
    // destroyed during the fade is skipped.
    const eng::Ref<CinemaDirector> director = Director;
    if (UseFadeInOut && UIManager::IsValid()) {
        UIManager::Instance()->FadeInOut(
            FadeOutStayDuration,
            [director] {
                if (CinemaDirector* d = director.Get())
                    d->ActiveteNextCam();
            },
            [] {}, FadeInOutSpeed, IsStartFadeOutFuncEarly);
    } else if (CinemaDirector* d = director.Get()) {
        d->ActiveteNextCam();
    }
}
