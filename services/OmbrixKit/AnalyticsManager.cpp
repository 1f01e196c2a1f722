/*
 * Collects the components that implement AnalyticsInterface when the singleton awakes, then passes
 * the settings and later events to them through one helper. The awake step must run before Start,
 * which walks the list it fills.
 */
#include "services/OmbrixKit/AnalyticsManager.h"

#include "engine/core/Log.h"

namespace OmbrixKit {

void AnalyticsManager::OnSingletonAwake() {
    // Clearing first keeps a repeated awake from listing a back end twice.
    AnalyticsInterfaces.clear();
    for (const auto& component : GetGameObject().Components())
        if (dynamic_cast<AnalyticsInterface*>(component.get()))
            AnalyticsInterfaces.emplace_back(component.get());
}

template <class F>
void AnalyticsManager::ForEach(F&& f) {
    // The cast yields null for an empty reference, so that entry is skipped.
    for (const eng::Ref<eng::Component>& ref : AnalyticsInterfaces)
        if (auto* backEnd = dynamic_cast<AnalyticsInterface*>(ref.Get()))
            f(*backEnd);
}

void AnalyticsManager::Start() {
    const GameSetting* setting = kGameSetting.Get();
    // Without a settings asset no back end receives Initialize.
    if (!setting) {
        eng::Log::Error("AnalyticsManager에 GameSetting.asset이 등록되어 있지 않습니다.");
        return;
    }
    ForEach([setting](AnalyticsInterface& a) { a.Initialize(*setting); });
}

void AnalyticsManager::LevelEvent(int level, int userScore) {
    ForEach([&](AnalyticsInterface& a) { a.LevelEvent(level, userScore); });
}
void AnalyticsManager::AdStartTimerEvent(const std::string& placementId) {
    ForEach([&](AnalyticsInterface& a) { a.AdStartTimerEvent(placementId); });
}
void AnalyticsManager::AdPauseTimerEvent(const std::string& placementId) {
    ForEach([&](AnalyticsInterface& a) { a.AdPauseTimerEvent(placementId); });
}
void AnalyticsManager::AdResumeTimerEvent(const std::string& placementId) {
    ForEach([&](AnalyticsInterface& a) { a.AdResumeTimerEvent(placementId); });
}

} // namespace OmbrixKit
