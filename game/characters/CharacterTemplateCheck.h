#pragma once
// The pieces a playable character's template must carry for the player controller, checked before the
// game runs (--check-content): a template that lacks one would fail only once that character is chosen,
// as a character that cannot walk, jump, land, be filmed or finish. Each problem is one line naming the
// template's file, its root and the missing piece.
#include "engine/scene/GameObject.h"

#include <string>
#include <string_view>
#include <vector>

class CharacterTemplateCheck final {
public:
    CharacterTemplateCheck() = delete;

    // A template whose tree holds no ThirdPersonController is no character and passes.
    static void Check(std::string_view resourcePath, const eng::GameObject& root,
                      std::vector<std::string>& problems);
};
