/*
 * Waits out the delay in a routine, then fires the trigger if the animator is there by then.
 */
#include "game/cinema/CinemaPlayerActor.h"

#include "engine/routine/Waits.h"

void CinemaPlayerActor::DoNextAction(float startDelay) {
    StartRoutine(ENG_ROUTINE(DoActionCor, startDelay));
}

eng::Routine CinemaPlayerActor::DoActionCor(float startDelay) {
    const eng::WaitForSeconds delay(startDelay);
    co_await delay;
    if (eng::Animator* a = anim.Get())
        a->SetTrigger("Trigger");
}
