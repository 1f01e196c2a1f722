/*
 * Keeps one playable character in the scene and swaps it on request. Start and NextCharacter both
 * go through Spawn, which wraps the index, replaces the old object and sets up the controller kept
 * in Player. The input handlers act on that reference and test it first, since a failed spawn can
 * leave it empty.
 */
#include "game/characters/CharacterPlayground.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Input.h"
#include "engine/scene/World.h"
#include "game/map/ResourceManager.h"

#include <fmt/format.h>

void CharacterPlayground::Start() {
    Spawn(CharacterIndex);
}

void CharacterPlayground::Spawn(int index) {
    ResourceManager* resources = ResourceManager::Instance();
    if (!resources || resources->PlayableCharacter.empty()) {
        eng::Log::Error("CharacterPlayground: no ResourceManager with playable characters");
        return;
    }
    const int count = static_cast<int>(resources->PlayableCharacter.size());
    // The second remainder brings negative indexes into range, as % keeps the sign in C++: with a
    // count of 4, -1 becomes 3 and 4 becomes 0. The index is stored before the template is tested,
    // so NextCharacter can step past an entry without one.
    CharacterIndex = ((index % count) + count) % count;
    const CharacterData& data = resources->PlayableCharacter[static_cast<std::size_t>(CharacterIndex)];
    if (!data.CharacterObj) {
        eng::Log::Error(fmt::format("CharacterPlayground: character {} has no template", CharacterIndex));
        return;
    }
    // The old character goes only once a new template is certain, so an entry without one leaves
    // it in play.
    if (Player)
        GetWorld().Destroy(Player->GetGameObject());
    eng::GameObject& made = GetWorld().Instantiate(*data.CharacterObj);
    Player = made.GetComponent<ThirdPersonController>();
    if (!Player) {
        eng::Log::Error(
            fmt::format("CharacterPlayground: {} has no ThirdPersonController at its root", made.Name()));
        return;
    }
    // The controller's start takes none of these without the game's managers, so they are given here.
    Player->CharacterIndex = CharacterIndex;
    Player->MyJoystick = Stick;
    Player->useKeyboard = UseKeyboard;
    if (SpawnPoint) {
        made.GetTransform().Position(SpawnPoint->Position());
        Player->SetBodyEulerAngle(SpawnPoint->EulerAngles());
    }
    Player->SetPlayerState(ePlayerState::Alive);
    Player->InitCamera();
    if (NameLabel)
        NameLabel->Value(fmt::format("<b>{}</b>  {} of {}", data.CharacterName, CharacterIndex + 1, count));
}

void CharacterPlayground::OnJumpDown() {
    if (!Player)
        return;
    // Stays set until OnJumpUp clears it, so the flag lasts as long as the press.
    Player->IsJumpBtnTouch = true;
    Player->OnJump();
}

void CharacterPlayground::OnJumpUp() {
    if (Player)
        Player->IsJumpBtnTouch = false;
}

void CharacterPlayground::NextCharacter() {
    Spawn(CharacterIndex + 1);
}

void CharacterPlayground::ToggleKeyboard() {
    UseKeyboard = !UseKeyboard;
    // Spawn copies UseKeyboard too, so the choice carries over to the next character.
    if (Player)
        Player->useKeyboard = UseKeyboard;
    eng::Input::LockState(UseKeyboard ? eng::CursorLockMode::Locked : eng::CursorLockMode::None);
}

void CharacterPlayground::PointerDragged(eng::PointerEvent& data) {
    if (Player && !Player->IsWaitPlaying)
        Player->CameraRotation(data);
}

void CharacterPlayground::Update() {
    using eng::KeyCode;
    if (eng::Input::GetKeyDown(KeyCode::Space))
        OnJumpDown();
    else if (eng::Input::GetKeyUp(KeyCode::Space))
        OnJumpUp();
    if (eng::Input::GetKeyDown(KeyCode::Tab))
        NextCharacter();
    if (eng::Input::GetKeyDown(KeyCode::M))
        ToggleKeyboard();
    if (eng::Input::GetKeyDown(KeyCode::B) && Player && SpawnPoint)
        Player->LoadPosition(SpawnPoint->Position());
}
