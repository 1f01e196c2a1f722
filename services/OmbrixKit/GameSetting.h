#pragma once
// The settings asset ("GameSetting.asset", content Settings/GameSetting): the build target and the
// shared identifiers. The ad manager and the analytics manager hold the same one.
#include "engine/content/Asset.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "services/OmbrixKit/GameSettingSharedInfo.h"

#include <string>

namespace OmbrixKit {

class GameSetting final : public eng::Asset {
public:
    // A field never authored holds 0, which counts as a target other than PRODUCTION.
    enum class Target : int { DEV = 1, PRODUCTION = 10 };
    enum class OSType : int { AOS = 0, IOS = 1 };

    struct TOS {
        std::string language;
        std::string url;
        static constexpr auto Fields() {
            return eng::FieldList{eng::Tunable("language", &TOS::language), eng::Tunable("url", &TOS::url)};
        }
    };
    struct CS {
        std::string language;
        std::string email;
        static constexpr auto Fields() {
            return eng::FieldList{eng::Tunable("language", &CS::language), eng::Tunable("email", &CS::email)};
        }
    };
    struct PageURL {
        std::string language;
        std::string url;
        bool isUse = true;
        static constexpr auto Fields() {
            return eng::FieldList{eng::Tunable("language", &PageURL::language),
                                  eng::Tunable("url", &PageURL::url), eng::Tunable("isUse", &PageURL::isUse)};
        }
    };

    Target BuildTarget = static_cast<Target>(0);
    eng::Ref<GameSettingSharedInfo> SharedInfo;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("BuildTarget", &GameSetting::BuildTarget),
            eng::Tunable("SharedInfo", &GameSetting::SharedInfo),
        };
    }

    // The Android store page; empty without shared identifiers.
    std::string StoreURL() const;
};

// The targets content may name: DEV and PRODUCTION, and 0, the value of a field never authored.
struct GameSettingTargetValues {
    constexpr bool Contains(int raw) const { return raw == 0 || raw == 1 || raw == 10; }
};
constexpr GameSettingTargetValues EnumValues(GameSetting::Target) {
    return {};
}

} // namespace OmbrixKit
