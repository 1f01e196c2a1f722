#pragma once
// The playground scene's host, where the playable characters are tried before the game scene holds
// them: it spawns the character of CharacterIndex from the resource manager's list at the spawn point,
// gives its controller the scene's stick and stands in for the screens: the jump button (on screen or
// Space, pressed and released as the screens' jump button does), the camera drag (it sits on the drag
// area), Tab or the on-screen button for the next character, M for keyboard mode (the controller's own
// key for it), B back to the spawn. (The stand-in services take K, R and the other developer keys.)
#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"
#include "game/player/Joystick.h"
#include "game/player/ThirdPersonController.h"

class CharacterPlayground final : public eng::Behaviour, public eng::PointerHandler {
public:
    int CharacterIndex = 0;
    bool UseKeyboard = false;
    eng::Ref<eng::Transform> SpawnPoint;
    eng::Ref<Joystick> Stick;
    eng::Ref<eng::Text> NameLabel;
    eng::Ref<ThirdPersonController> Player;

    static constexpr auto Fields() {
        using T = CharacterPlayground;
        return eng::FieldList{
            eng::Tunable("CharacterIndex", &T::CharacterIndex), eng::Tunable("UseKeyboard", &T::UseKeyboard),
            eng::Tunable("SpawnPoint", &T::SpawnPoint),         eng::Tunable("Stick", &T::Stick),
            eng::Tunable("NameLabel", &T::NameLabel),           eng::State("Player", &T::Player)};
    }
    static constexpr auto Methods() {
        using T = CharacterPlayground;
        return eng::MethodList{eng::Method("OnJumpDown", &T::OnJumpDown),
                               eng::Method("OnJumpUp", &T::OnJumpUp),
                               eng::Method("NextCharacter", &T::NextCharacter),
                               eng::Method("ToggleKeyboard", &T::ToggleKeyboard)};
    }

    // Replaces the character on the ground by the one at `index` of the list (wrapped into it).
    void Spawn(int index);
    void OnJumpDown();
    void OnJumpUp();
    void NextCharacter();
    void ToggleKeyboard();

    unsigned PointerEventsTaken() const override { return eng::PointerDrag; }
    void PointerDragged(eng::PointerEvent& data) override;

protected:
    void Start() override;
    void Update() override;
};
