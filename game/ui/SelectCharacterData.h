#pragma once
// One entry of the character carousel: the model on the selection stage, its close-up camera and the
// character's index in the unlock table (equal to the entry's position in the list).
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

struct SelectCharacterData {
    eng::Ref<eng::GameObject> CharacterObj;
    eng::Ref<eng::VirtualCamera> CharacterCamera;
    int CharacterIndex = 0;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("CharacterObj", &SelectCharacterData::CharacterObj),
                              eng::Tunable("CharacterCamera", &SelectCharacterData::CharacterCamera),
                              eng::Tunable("CharacterIndex", &SelectCharacterData::CharacterIndex)};
    }
};
