#pragma once
// The outcome of one show request. Log texts print a value by its name.
#include <string>

enum class eAdsResult : int { None = 0, Complete = 1, Skipped = 2, Failed = 3 };

inline std::string NameOf(eAdsResult value) {
    switch (value) {
    case eAdsResult::None:
        return "None";
    case eAdsResult::Complete:
        return "Complete";
    case eAdsResult::Skipped:
        return "Skipped";
    case eAdsResult::Failed:
        return "Failed";
    }
    return std::to_string(static_cast<int>(value));
}
