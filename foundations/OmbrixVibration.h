#pragma once
// Makes the phone vibrate, through the platform bridge to the vibrator service. A static class: no
// instances, no scene object. The service is looked up once, at the first use. A platform failure (no
// activity, no vibrator, a call the service lacks) is logged once per kind and never escapes.
#include <cstdint>
#include <vector>

class OmbrixVibration {
public:
    OmbrixVibration() = delete;

    // The service has no vibrate without arguments: this logs that once and does nothing.
    static void Vibrate();
    static void Vibrate(std::int64_t milliseconds);
    // Alternating off and on durations in milliseconds; the pattern repeats from `repeat` (-1: once).
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    static void Cancel();
    // Always true; makes sure the service was looked up.
    static bool HasVibrator();
    static bool IsAndroid() { return true; }
};
