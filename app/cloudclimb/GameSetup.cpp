/*
 * Gathers the set-up steps that GameApp::Run calls at three points: types before content is
 * checked or loaded, services once the save folder is chosen, and the app's objects after the
 * scene. Only the last is given a world; the first two change a registry and settings reached
 * through static calls.
 */
#include "app/cloudclimb/GameSetup.h"

#include "app/cloudclimb/DemoClimber.h"
#include "app/cloudclimb/DemoDragArea.h"
#include "app/cloudclimb/ScreenKeys.h"
#include "app/cloudclimb/ServiceOverlay.h"
#include "app/cloudclimb/UiDemo.h"

#include "datakit/RegisterDatakitTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/storage/SaveStore.h"
#include "game/characters/RegisterGameCharactersTypes.h"
#include "game/cinema/RegisterGameCinemaTypes.h"
#include "sdk/AdNetwork.h"
#include "sdk/GameServices.h"
#include "sdk/ServiceLog.h"
#include "services/RegisterServicesTypes.h"
#include "tools/coursegen/CourseWorld.h"

#include <filesystem>

void GameSetup::RegisterAllTypes(eng::TypeRegistry& registry) {
    coursegen::RegisterCourseTypes(registry);
    RegisterServicesTypes(registry);
    RegisterGameCinemaTypes(registry);
    RegisterGameCharactersTypes(registry);
    RegisterDatakitTypes(registry);
    registry.Register<DemoClimber>();
    registry.Register<ServiceOverlay>();
    registry.Register<ScreenKeys>();
    registry.Register<UiDemo>();
    registry.Register<DemoDragArea>();
}

void GameSetup::UseServicesOnScreen() {
    // The log goes beside the save file, so the folder is asked of the store, which knows it with
    // or without --save-dir. It is read once, here, so the save directory has to be settled before
    // this call.
    const std::filesystem::path folder = eng::SaveStore::Default().File().parent_path();
    sdk::ServiceLog::SetFile(folder / sdk::ServiceLog::FileName);
    sdk::AdNetwork::ShowOnScreen(true);
    sdk::AdNetwork::Scripted().load.afterFrames = 30; // an ad takes a moment to load
    sdk::GameServices::KeepScoresInSaveStore(true);
}

void GameSetup::AddAppObjects(eng::World& world) {
    ServiceOverlay::AddTo(world);
    ScreenKeys::AddTo(world);
}
