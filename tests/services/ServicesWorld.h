#pragma once
// A world for the services' tests: a fresh process state, the save store in a folder of its own, the
// services' types registered, settings assets made from text, and frames stepped one by one.
#include "engine/core/ProcessStatics.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/RegisterUiTypes.h"
#include "services/RegisterServicesTypes.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <optional>
#include <string>
#include <string_view>

namespace services_test {

// Settings assets under "Settings/Shared" and "Settings/Game"; `sharedFields` adds fields to the
// shared identifiers (",\"adNetwork_PlacementID_AOS_Reward_S\": \"\"").
inline void LoadSettings(eng::test::TestWorld& world, std::string_view sharedFields = "",
                         int buildTarget = 1) {
    world.content().LoadFromText("Settings/Shared", R"({"asset": "OmbrixKit.GameSettingSharedInfo")" +
                                                        std::string(sharedFields) + "}");
    world.content().LoadFromText("Settings/Game", R"({"asset": "OmbrixKit.GameSetting", "BuildTarget": )" +
                                                      std::to_string(buildTarget) +
                                                      R"(, "SharedInfo": "$Settings/Shared"})");
}

class ServicesWorld {
public:
    ServicesWorld() {
        eng::RegisterUiTypes(eng::TypeRegistry::Default());
        RegisterServicesTypes(eng::TypeRegistry::Default());
        eng::SaveStore::SetDirectory(folder_.Path());
        Restart();
    }
    ~ServicesWorld() {
        world_.reset();
        eng::ProcessStatics::ResetAll(); // closes the store before its folder goes
    }

    // A new start of the program: fresh process state and an empty world (the store's file stays).
    eng::test::TestWorld& Restart() {
        world_.reset();
        world_.emplace();
        return *world_;
    }
    eng::test::TestWorld& World() { return *world_; }
    void Step(int frames = 1) { world_->StepFrames(frames); }

private:
    eng::test::TempFolder folder_;
    std::optional<eng::test::TestWorld> world_;
};

} // namespace services_test
