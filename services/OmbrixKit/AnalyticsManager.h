#pragma once
// Starts the analytics back ends found on its own object (in component order) with the settings asset,
// and fans events out to them in that order.
#include "foundations/OmbrixKit/SceneSingleton.h"
#include "services/OmbrixKit/AnalyticsInterface.h"
#include "services/OmbrixKit/GameSetting.h"

#include <string>
#include <vector>

namespace OmbrixKit {

class AnalyticsManager final : public SceneSingleton<AnalyticsManager> {
public:
    eng::Ref<GameSetting> kGameSetting;

    static constexpr auto Fields() {
        return eng::Concat(SceneSingleton<AnalyticsManager>::Fields(),
                           eng::FieldList{eng::Tunable("kGameSetting", &AnalyticsManager::kGameSetting)});
    }

    void LevelEvent(int level, int userScore);
    void AdStartTimerEvent(const std::string& placementId);
    void AdPauseTimerEvent(const std::string& placementId);
    void AdResumeTimerEvent(const std::string& placementId);

protected:
    void OnSingletonAwake() override;
    void Start() override;

private:
    template <class F>
    void ForEach(F&& f);

    // The back ends are components of this object; kept as references, cast at each use.
    std::vector<eng::Ref<eng::Component>> AnalyticsInterfaces;
};

} // namespace OmbrixKit
