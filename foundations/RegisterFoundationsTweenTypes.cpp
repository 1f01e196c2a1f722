/*
 * Makes seven component types known to the registry passed in, one call for each.
 * RegisterFoundationsTypes runs it as its last step; a new tween component needs its own line here
 * before content can name it.
 */
#include "foundations/RegisterFoundationsTweenTypes.h"

#include "foundations/OmbrixTweenColor.h"
#include "foundations/OmbrixTweenPosition.h"
#include "foundations/OmbrixTweenPunchPosition.h"
#include "foundations/OmbrixTweenPunchScale.h"
#include "foundations/OmbrixTweenRotation.h"
#include "foundations/OmbrixTweenRoulette.h"
#include "foundations/OmbrixTweenScale.h"

void RegisterFoundationsTweenTypes(eng::TypeRegistry& registry) {
    registry.Register<OmbrixTweenPosition>();
    registry.Register<OmbrixTweenScale>();
    registry.Register<OmbrixTweenRotation>();
    registry.Register<OmbrixTweenColor>();
    registry.Register<OmbrixTweenPunchPosition>();
    registry.Register<OmbrixTweenPunchScale>();
    registry.Register<OmbrixTweenRoulette>();
}
