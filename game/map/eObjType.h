#pragma once
// The pool kinds. A kind's name (NameOf) is the key its units are taken under and the suffix of the
// manager's template-list field ("GO_StepGround"); units are given back under their class name, which is
// the same name.
#include "engine/core/EnumValues.h"

#include <string_view>

enum class eObjType : int {
    StepGround = 0,
    FXUnit = 1,
};

constexpr eng::EnumRange<eObjType> EnumValues(eObjType) {
    return {eObjType::StepGround, eObjType::FXUnit};
}

constexpr std::string_view NameOf(eObjType type) {
    switch (type) {
    case eObjType::StepGround:
        return "StepGround";
    case eObjType::FXUnit:
        return "FXUnit";
    }
    return "";
}
