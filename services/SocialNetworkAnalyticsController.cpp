/*
 * Routes both the SDK's init callback and each resume to ActivateApp, guarded by IsInitialized, so
 * an early resume sends nothing.
 */
#include "services/SocialNetworkAnalyticsController.h"

#include "engine/scene/Time.h"
#include "sdk/AppEvents.h"
#include "sdk/Application.h"

void SocialNetworkAnalyticsController::OnCreated() {
    if (sdk::Application::IsIPhone())
        eng::Time::TargetFrameRate(60);
    // The callback may arrive after this component is gone; the reference then yields null and it
    // does nothing.
    const eng::Ref<SocialNetworkAnalyticsController> self(this);
    sdk::AppEvents::Init([self] {
        if (SocialNetworkAnalyticsController* c = self.Get())
            c->SocialNetworkInitCallback();
    });
}

void SocialNetworkAnalyticsController::SocialNetworkInitCallback() {
    if (sdk::AppEvents::IsInitialized())
        sdk::AppEvents::ActivateApp();
}

void SocialNetworkAnalyticsController::OnAppPause(bool paused) {
    if (!paused && sdk::AppEvents::IsInitialized())
        sdk::AppEvents::ActivateApp();
}
