#pragma once
// The game-analytics SDK (stand-in): a tracking-consent request (answered on a later frame), its
// initialisation, progression events and named ad timers. Events are kept as lines for tests and
// written to the service log.
#include "sdk/ListenerRef.h"

#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class GameMetrics {
public:
    enum class ProgressionStatus { Start, Complete, Fail };
    enum class Consent { NotDetermined, Restricted, Denied, Authorized };

    class ConsentListener {
    public:
        virtual ~ConsentListener() = default;
        virtual void GameMetricsATTListenerNotDetermined() = 0;
        virtual void GameMetricsATTListenerRestricted() = 0;
        virtual void GameMetricsATTListenerDenied() = 0;
        virtual void GameMetricsATTListenerAuthorized() = 0;
    };

    static void RequestTrackingConsent(ConsentListener& listener);
    static void Initialize();
    static int InitializeCount();

    static void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02);
    static void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02, int score);
    static void StartTimer(const std::string& name);
    static void PauseTimer(const std::string& name);
    static void ResumeTimer(const std::string& name);

    // The answer the consent request gets.
    static Consent& ScriptedConsent();
    // "progression Start Level_003 Level_Progress", "... Complete ... 120", "timer start X".
    static const std::vector<std::string>& Events();
};

} // namespace sdk
