#pragma once
// The effect kinds; the value is the template's index in ResourceManager::GO_FXUnit.
#include "engine/core/EnumValues.h"

enum class eFXType : int {
    ActiveSavePoint = 0, // shown at a check point when the run is saved there
    GetItem = 1,         // shown where an egg was picked up
};

constexpr eng::EnumRange<eFXType> EnumValues(eFXType) {
    return {eFXType::ActiveSavePoint, eFXType::GetItem};
}
