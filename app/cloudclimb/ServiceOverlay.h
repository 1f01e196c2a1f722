#pragma once
// What the stand-in services show a player, drawn in the immediate-mode GUI pass: the test
// advertisement (covering the window, with its countdown and a close button) and the local leaderboard
// screen. In scenes without the game's screens it also takes the developer keys that ask the services
// for something: R a rewarded ad, I an interstitial, L the leaderboard, K a score report, N a reminder
// notification (scheduled when the window loses focus), V a vibration, E an analytics level event.
#include "engine/scene/Behaviour.h"

#include <functional>
#include <string>

class ServiceOverlay final : public eng::Behaviour {
public:
    // The object the app adds for the whole run.
    static void AddTo(eng::World& world);

protected:
    void Start() override;
    void Update() override;
    void OnGui() override;

private:
    void Status(std::string text);
    // Status(text) when an answer comes later, if the overlay still exists then.
    std::function<void()> StatusLater(std::string text);
    void DrawAd();
    void DrawLeaderboard();
    void DrawStatus();

    std::string status_;
    double statusUntil_ = 0.0;
    int reportedScore_ = 0;
};
