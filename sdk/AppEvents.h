#pragma once
// The social network's app-events SDK (stand-in): initialised with a completion callback (answered on
// a later frame), then an activate-app event per activation. Its app id is its own configuration.
#include <functional>

namespace sdk {

class AppEvents {
public:
    static void Init(std::function<void()> onInitialized);
    static bool IsInitialized();
    static void ActivateApp();
    static int ActivateCount();
};

} // namespace sdk
