/*
 * Loads the sample records from the packaged store once, at creation, while each gold access goes
 * straight to the default save store.
 */
#include "datakit/GameDataManager_Sample.h"

#include "engine/content/Content.h"
#include "engine/core/TypeName.h"
#include "engine/storage/SaveStore.h"

namespace {

constexpr std::string_view KeyCurrGold = "CurrGold";

} // namespace

std::filesystem::path GameDataManager_Sample::PackagedStoreFile() {
    return eng::Content::Root() / PackagedStorePath;
}

void GameDataManager_Sample::OnCreated() {
    // The base class's creation step runs first, so it has already happened if the read below
    // throws; SampleDataDict then stays without a value.
    SceneSingletonDontDestory<GameDataManager_Sample>::OnCreated();
    // Keyed by the record type's full name, namespace included: "Ombrix0.TableSample".
    SampleDataDict = eng::SaveStore::OpenPackaged(PackagedStoreFile())
                         .ReadOrThrow<SampleDict>(eng::TypeNameOf<Ombrix0::TableSample>());
}

std::int32_t GameDataManager_Sample::Gold() const {
    // Reads as 0 while no gold has been saved.
    return eng::SaveStore::Default().Read<std::int32_t>(KeyCurrGold, 0);
}

void GameDataManager_Sample::Gold(std::int32_t value) {
    eng::SaveStore::Default().Write(KeyCurrGold, value);
}
