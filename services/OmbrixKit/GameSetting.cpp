/*
 * Reads the store link through a reference that may be unset.
 */
#include "services/OmbrixKit/GameSetting.h"

namespace OmbrixKit {

std::string GameSetting::StoreURL() const {
    const GameSettingSharedInfo* info = SharedInfo.Get();
    return info ? info->playStoreURL : std::string();
}

} // namespace OmbrixKit
