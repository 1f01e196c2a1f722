#pragma once
// Starts the social network's app-events SDK at creation and sends its activate-app event once it is
// initialised and again each time the application resumes.
#include "engine/scene/Behaviour.h"

class SocialNetworkAnalyticsController final : public eng::Behaviour {
public:
    void SocialNetworkInitCallback();

protected:
    void OnCreated() override;
    void OnAppPause(bool paused) override;
};
