#pragma once
// The kinds of advertisement. Log texts print a value by its name.
#include <string>

enum class eAdsType : int { None = 0, Interstitial = 1, Rewarded = 2, Banner = 3 };

inline std::string NameOf(eAdsType value) {
    switch (value) {
    case eAdsType::None:
        return "None";
    case eAdsType::Interstitial:
        return "Interstitial";
    case eAdsType::Rewarded:
        return "Rewarded";
    case eAdsType::Banner:
        return "Banner";
    }
    return std::to_string(static_cast<int>(value));
}
