#pragma once
// The length tier of an advertisement placement. Log texts print a value by its name.
#include <string>

enum class eAdsTier : int { Normal = 0, Short = 1, Long = 2 };

inline std::string NameOf(eAdsTier value) {
    switch (value) {
    case eAdsTier::Normal:
        return "Normal";
    case eAdsTier::Short:
        return "Short";
    case eAdsTier::Long:
        return "Long";
    }
    return std::to_string(static_cast<int>(value));
}
