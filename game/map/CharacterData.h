#pragma once
// One playable character. Its position in ResourceManager::PlayableCharacter is the character index
// used by the save data, the player, the sounds, the unlock NPCs and the selection screen.
#include "engine/core/Fields.h"
#include "engine/scene/GameObject.h"

#include <string>

struct CharacterData {
    eng::Ref<eng::GameObject> CharacterObj; // template carrying the player controller and its camera
    std::string CharacterName;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("CharacterObj", &CharacterData::CharacterObj),
                              eng::Tunable("CharacterName", &CharacterData::CharacterName)};
    }
};
