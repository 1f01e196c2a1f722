/*
 * Splits its work between two passes over state that sdk::AdNetwork and sdk::GameServices hold:
 * Update advances the ad and turns keys into requests, and OnGui draws what those services report
 * as open. A showing ad takes both passes for itself, so keys, leaderboard and status line wait
 * until it is gone. The overlay's own state is little more than one status text with its expiry
 * time. Results known at once go straight to Status, while ad answers arrive through the callbacks
 * StatusLater makes; DrawStatus shows the latest text until it expires.
 */
#include "app/cloudclimb/ServiceOverlay.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "foundations/OmbrixVibration.h"
#include "game/flow/GameConfig.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"
#include "sdk/AdNetwork.h"
#include "sdk/GameServices.h"
#include "services/GameAdsHelper.h"
#include "services/OmbrixKit/AnalyticsManager.h"
#include "services/OmbrixKit/NotificationManager.h"
#include "services/OmbrixKit/SocialManager.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double StatusSeconds = 4.0;

// Applies to the next ImGui::Begin, so it has to be called just before the window it should
// stretch over the display.
void FullWindow() {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
}

// NoSavedSettings keeps the window out of ImGui's settings file, and NoBringToFrontOnFocus stops a
// click from raising it above other windows.
constexpr ImGuiWindowFlags ScreenFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoBringToFrontOnFocus;

// Measures with the font scale in force, so SetWindowFontScale must come before this call. In a
// window 800 wide, a text of 200 starts at x = 300.
void Centered(const char* text) {
    const float width = ImGui::CalcTextSize(text).x;
    ImGui::SetCursorPosX((ImGui::GetWindowSize().x - width) * 0.5f);
    ImGui::TextUnformatted(text);
}

} // namespace

// The holder outlives scene loads, so one call serves the whole run and a status text survives a
// change of scene.
void ServiceOverlay::AddTo(eng::World& world) {
    eng::GameObject& holder = world.CreateObject("ServiceOverlay");
    world.DontDestroyOnLoad(holder);
    holder.AddComponent<ServiceOverlay>();
}

void ServiceOverlay::Start() {
    // The game manager starts these where it exists; a second start would be an error line.
    if (GameManager::IsValid())
        return;
    if (GameAdsHelper::IsValid())
        GameAdsHelper::Instance()->Init();
    if (OmbrixKit::SocialManager* social = OmbrixKit::SocialManager::Instance())
        social->Initialize();
}

// A new text replaces the one on show and restarts its time. The log line comes first because the
// text is moved away after it.
void ServiceOverlay::Status(std::string text) {
    eng::Log::Info("Services: {}", text);
    status_ = std::move(text);
    statusUntil_ = eng::Time::UnscaledTime() + StatusSeconds;
}

std::function<void()> ServiceOverlay::StatusLater(std::string text) {
    // The callback holds a Ref, not the bare this pointer, because an ad can answer after the
    // overlay is destroyed; Get then gives null and the answer is dropped. The captured text is
    // copied into Status, so the callback can run more than once.
    const eng::Ref<ServiceOverlay> self(this);
    return [self, text = std::move(text)] {
        if (ServiceOverlay* overlay = self.Get())
            overlay->Status(text);
    };
}

void ServiceOverlay::Update() {
    using eng::Input;
    using eng::KeyCode;
    // Unscaled time keeps the countdown independent of the game's time scale.
    sdk::AdNetwork::AdvanceShowing(eng::Time::UnscaledDeltaTime());
    if (sdk::AdNetwork::Showing()) {
        // The return below also keeps this key press from reaching the CloseScreen call, so one
        // Escape closes the ad and leaves a leaderboard under it open.
        if (Input::GetKeyDown(KeyCode::Escape))
            sdk::AdNetwork::CloseShowing();
        return; // the ad covers the game: no developer keys meanwhile
    }
    // Stands before the UIManager test, so Escape closes the leaderboard in scenes with the game's
    // own screens too.
    if (Input::GetKeyDown(KeyCode::Escape))
        sdk::GameServices::CloseScreen();
    if (UIManager::IsValid())
        return; // the game's screens ask the services themselves, and its own keys share these letters
    if (Input::GetKeyDown(KeyCode::R) && GameAdsHelper::IsValid())
        GameAdsHelper::Instance()->OnRewardedAd(false,
                                                StatusLater("Rewarded ad watched: the eggs would be doubled"),
                                                StatusLater("Rewarded ad not watched: no reward"));
    if (Input::GetKeyDown(KeyCode::I) && GameAdsHelper::IsValid())
        GameAdsHelper::Instance()->OnInterstitialAd(StatusLater("Interstitial ad seen"),
                                                    StatusLater("Interstitial ad not shown"));
    if (Input::GetKeyDown(KeyCode::L))
        if (OmbrixKit::SocialManager* social = OmbrixKit::SocialManager::Instance())
            social->ShowLeaderboardUI();
    if (Input::GetKeyDown(KeyCode::K))
        if (OmbrixKit::SocialManager* social = OmbrixKit::SocialManager::Instance()) {
            // Kept in a member so that the report and the status text name the same random height.
            reportedScore_ = eng::Random::Default().Range(1, 639);
            social->LeaderboardReportScore(reportedScore_, std::string(GameConfig::LeaderBoardTopCoreKey));
            Status("Reported " + std::to_string(reportedScore_) + " m to the leaderboard");
        }
    if (Input::GetKeyDown(KeyCode::N))
        if (OmbrixKit::NotificationManager* notes = OmbrixKit::NotificationManager::Instance()) {
            notes->AddNotification("The cloud is rising. Come back and climb!", std::chrono::hours(24),
                                   "icon_small", "icon_large", "reminder");
            Status("Reminder queued: scheduled when the window loses focus");
        }
    if (Input::GetKeyDown(KeyCode::V)) {
        OmbrixVibration::Vibrate(200);
        Status("Vibrated for 200 ms");
    }
    if (Input::GetKeyDown(KeyCode::E))
        if (OmbrixKit::AnalyticsManager* analytics = OmbrixKit::AnalyticsManager::Instance()) {
            analytics->LevelEvent(1, 100);
            Status("Analytics level event sent");
        }
}

void ServiceOverlay::OnGui() {
    if (sdk::AdNetwork::Showing()) {
        DrawAd();
        return;
    }
    if (sdk::GameServices::OpenScreen() == sdk::GameServices::Screen::Leaderboard)
        DrawLeaderboard();
    DrawStatus();
}

// Needs a showing ad: the pointer is dereferenced unchecked, and OnGui tests it first.
void ServiceOverlay::DrawAd() {
    const auto& ad = *sdk::AdNetwork::Showing();
    FullWindow();
    // Pushed before Begin, which paints the background, and popped after End to leave other
    // windows their colour. Alpha 1 hides the game completely.
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.10f, 0.12f, 0.22f, 1.0f));
    ImGui::Begin("##TestAdvertisement", nullptr, ScreenFlags);
    const ImVec2 size = ImGui::GetWindowSize();
    ImGui::SetWindowFontScale(2.0f);
    ImGui::SetCursorPosY(size.y * 0.30f);
    Centered("TEST ADVERTISEMENT");
    ImGui::SetWindowFontScale(1.4f);
    Centered(ad.placementId.c_str());
    ImGui::Spacing();
    // Rounded up, so 4.2 s left reads "5 s" and 0 appears only once no time remains.
    const int seconds = static_cast<int>(std::ceil(ad.remainingSeconds));
    const std::string countdown = "Ends in " + std::to_string(seconds) + " s";
    Centered(countdown.c_str());
    // Grows from 0 to 1 as the remaining time falls from AdSeconds to 0.
    const float fraction = static_cast<float>(1.0 - ad.remainingSeconds / sdk::AdNetwork::AdSeconds);
    // Starting at a quarter of the width and spanning half of it centres the bar; a height of 0
    // takes ImGui's default.
    ImGui::SetCursorPosX(size.x * 0.25f);
    ImGui::ProgressBar(fraction, ImVec2(size.x * 0.5f, 0.0f), "");
    ImGui::SetWindowFontScale(1.2f);
    Centered("Watch to the end for the reward; closing it now skips it.");
    ImGui::SetWindowFontScale(1.4f);
    // A button 130 wide placed 150 from the right edge leaves a margin of 20, the same as at the
    // top. It comes after the last read of ad, since closing may end the object that reference
    // names.
    ImGui::SetCursorPos(ImVec2(size.x - 150.0f, 20.0f));
    if (ImGui::Button("Close  X", ImVec2(130.0f, 44.0f)))
        sdk::AdNetwork::CloseShowing();
    ImGui::End();
    ImGui::PopStyleColor();
}

void ServiceOverlay::DrawLeaderboard() {
    const ImGuiIO& io = ImGui::GetIO();
    // At least 640 wide: a display of 1000 gives 640 rather than 600, one of 1920 gives 1152.
    const ImVec2 size(std::max(640.0f, io.DisplaySize.x * 0.6f), io.DisplaySize.y * 0.7f);
    ImGui::SetNextWindowPos(ImVec2((io.DisplaySize.x - size.x) * 0.5f, (io.DisplaySize.y - size.y) * 0.5f));
    ImGui::SetNextWindowSize(size);
    ImGui::Begin("Leaderboard", nullptr,
                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings);
    ImGui::SetWindowFontScale(1.3f);
    // The same key the K report uses, so reported heights turn up in this list.
    const std::string board(GameConfig::LeaderBoardTopCoreKey);
    ImGui::Text("Best height (%s)", board.c_str());
    ImGui::Separator();
    // Fetched anew on each draw, so a score reported while the screen is open appears without
    // reopening it.
    const std::vector<sdk::GameServices::Score> scores = sdk::GameServices::Scores(board);
    if (scores.empty())
        ImGui::TextUnformatted("No scores yet. Press K to report one.");
    // EndTable may be called only when BeginTable returned true, unlike End, which must follow
    // every Begin. The height leaves 130 for the heading and the Close button: a display 720 high
    // gives a window of 504 and a table of 374.
    if (ImGui::BeginTable("scores", 4, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH,
                          ImVec2(0.0f, size.y - 130.0f))) {
        ImGui::TableSetupColumn("Rank", ImGuiTableColumnFlags_WidthFixed, ImGui::CalcTextSize("Rank  ").x);
        ImGui::TableSetupColumn("Player", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableSetupColumn("Height", ImGuiTableColumnFlags_WidthStretch);
        // The sample text has the shape of a full timestamp plus a space, which sizes the column
        // at the current font scale.
        ImGui::TableSetupColumn("Date (UTC)", ImGuiTableColumnFlags_WidthFixed,
                                ImGui::CalcTextSize("0000-00-00T00:00:00Z ").x);
        ImGui::TableHeadersRow();
        for (std::size_t i = 0; i < scores.size(); ++i) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            // The rank is just the position in the list: nothing is sorted here, and equal scores
            // get different ranks.
            ImGui::Text("%zu", i + 1);
            ImGui::TableNextColumn();
            // Drawn unformatted, so a percent sign in a player id is not read as a format code.
            ImGui::TextUnformatted(scores[i].playerId.c_str());
            ImGui::TableNextColumn();
            ImGui::Text("%lld m", static_cast<long long>(scores[i].value));
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(scores[i].date.c_str());
        }
        ImGui::EndTable();
    }
    if (ImGui::Button("Close", ImVec2(120.0f, 36.0f)))
        sdk::GameServices::CloseScreen();
    ImGui::End();
}

void ServiceOverlay::DrawStatus() {
    if (status_.empty() || eng::Time::UnscaledTime() > statusUntil_)
        return;
    const ImGuiIO& io = ImGui::GetIO();
    // The pivot pins the bottom centre of the window 30 above the display's lower edge, so it
    // stays centred as auto-resize follows the text.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y - 30.0f), ImGuiCond_Always,
                            ImVec2(0.5f, 1.0f));
    // NoInputs lets clicks pass through to whatever lies beneath.
    ImGui::Begin("##ServiceStatus", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs);
    ImGui::TextUnformatted(status_.c_str());
    ImGui::End();
}
