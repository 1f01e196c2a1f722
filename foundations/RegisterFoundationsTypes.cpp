/*
 * Registers two component types itself, then passes the same registry on for the tween types, so
 * one call covers both groups.
 */
#include "foundations/RegisterFoundationsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "foundations/BaseComponent.h"
#include "foundations/OmbrixBottleneckCheckHUD.h"
#include "foundations/RegisterFoundationsTweenTypes.h"

void RegisterFoundationsTypes(eng::TypeRegistry& registry) {
    registry.Register<BaseComponent>();
    registry.Register<OmbrixBottleneckCheckHUD>();
    RegisterFoundationsTweenTypes(registry);
}
