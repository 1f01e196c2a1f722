#include "game/save/GameDataManager.h"

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"

namespace {

constexpr std::string_view KeyTierLevel = "TierLevel";
constexpr std::string_view KeyBestHeight = "BestHeight";
constexpr std::string_view KeyBestTime = "BestTime";
constexpr std::string_view KeyBGMMute = "BGMMute";
constexpr std::string_view KeySFXMute = "SFXMute";
constexpr std::string_view KeyCameraSensitivity = "CameraSensitivity";
constexpr std::string_view KeyDecorationActivity = "DecorationActivity";
constexpr std::string_view KeyCameraDistance = "CameraDistance";
constexpr std::string_view KeyInGameEggCoinDict = "InGameEggCoinDict";
constexpr std::string_view KeyEggCoin = "EggCoin";
constexpr std::string_view KeyIsFirstGameStart = "IsFirstGameStart";
constexpr std::string_view KeyLifeCount = "LifeCount";
constexpr std::string_view KeySelectCharacterIdx = "SelectCharacterIdx";
constexpr std::string_view KeyCharacterUnlockDataDict = "CharacterUnlockDataDict";
constexpr std::string_view KeySaveData = "SaveData";
constexpr std::string_view KeyIsLoadData = "IsLoadData";

} // namespace

GameDataManager::SaveGameData::SaveGameData(eng::Vector3 currPosition, eng::Vector3 currRotation,
                                            float currPlayTime, int currBestHeight, float currBestTime,
                                            float currCloudHeight, bool isFalling, int currCollectEggCount)
    : CurrPosition(currPosition), CurrRotation(currRotation), CurrPlayTime(currPlayTime),
      CurrBestTime(currBestTime), CurrBestHeight(currBestHeight), CurrCloudHeight(currCloudHeight),
      IsFalling(isFalling), CurrCollectEggCount(currCollectEggCount) {}

GameDataManager::SaveGameData GameDataManager::DefaultSaveGameData() {
    return SaveGameData(eng::Vector3{}, eng::Vector3{}, 0.0f, 0, 0.0f, -50.0f, false, 0);
}

eng::SaveStore& GameDataManager::Store() {
    return eng::SaveStore::Default();
}

template <class T>
void GameDataManager::WriteCached(T& field, std::string_view key, const T& value) {
    field = value;
    Store().Write(key, value);
}

void GameDataManager::OnCreated() {
    SceneSingletonDontDestory<GameDataManager>::OnCreated();
    const eng::SaveStore& store = Store();
    CachedTierLevel = store.Read(KeyTierLevel, 0);
    CachedBestHeight = store.Read(KeyBestHeight, 0);
    CachedBestTime = store.Read(KeyBestTime, 0.0f);
    CachedBGMMute = store.Read(KeyBGMMute, false);
    CachedSFXMute = store.Read(KeySFXMute, false);
    CachedCameraSensitivity = store.Read(KeyCameraSensitivity, 0.5f);
    CachedDecorationActivity = store.Read(KeyDecorationActivity, true);
    CachedCameraDistance = store.Read(KeyCameraDistance, 0.5f);
    CachedInGameEggCoinDict = store.Read(KeyInGameEggCoinDict, EggCoinDict{});
    CachedEggCoin = store.Read(KeyEggCoin, 0);
    if (IsFirstGameStart())
        LockAllCharacter();
}

void GameDataManager::TierLevel(int value) {
    WriteCached(CachedTierLevel, KeyTierLevel, value);
}
void GameDataManager::BestHeight(int value) {
    WriteCached(CachedBestHeight, KeyBestHeight, value);
}
void GameDataManager::BestTime(float value) {
    WriteCached(CachedBestTime, KeyBestTime, value);
}
void GameDataManager::BGMMute(bool value) {
    WriteCached(CachedBGMMute, KeyBGMMute, value);
}
void GameDataManager::SFXMute(bool value) {
    WriteCached(CachedSFXMute, KeySFXMute, value);
}
void GameDataManager::CameraSensitivity(float value) {
    WriteCached(CachedCameraSensitivity, KeyCameraSensitivity, value);
}
void GameDataManager::DecorationActivity(bool value) {
    WriteCached(CachedDecorationActivity, KeyDecorationActivity, value);
}
void GameDataManager::CameraDistance(float value) {
    WriteCached(CachedCameraDistance, KeyCameraDistance, value);
}
void GameDataManager::EggCoin(int value) {
    WriteCached(CachedEggCoin, KeyEggCoin, value);
}
void GameDataManager::InGameEggCoinDict(const EggCoinDict& value) {
    CachedInGameEggCoinDict = value;
    WriteInGameEggCoinDict();
}
void GameDataManager::WriteInGameEggCoinDict() {
    Store().Write(KeyInGameEggCoinDict, CachedInGameEggCoinDict);
}

bool GameDataManager::IsFirstGameStart() const {
    return Store().Read(KeyIsFirstGameStart, true);
}
void GameDataManager::IsFirstGameStart(bool value) {
    Store().Write(KeyIsFirstGameStart, value);
}
int GameDataManager::LifeCount() const {
    return Store().Read(KeyLifeCount, 0);
}
void GameDataManager::LifeCount(int value) {
    Store().Write(KeyLifeCount, value);
}
int GameDataManager::SelectCharacterIdx() const {
    return Store().Read(KeySelectCharacterIdx, 0);
}
void GameDataManager::SelectCharacterIdx(int value) {
    Store().Write(KeySelectCharacterIdx, value);
}
GameDataManager::UnlockDict GameDataManager::CharacterUnlockDataDict() const {
    return Store().Read(KeyCharacterUnlockDataDict, UnlockDict{});
}
void GameDataManager::CharacterUnlockDataDict(const UnlockDict& value) {
    Store().Write(KeyCharacterUnlockDataDict, value);
}
GameDataManager::SaveGameData GameDataManager::SaveData() const {
    return Store().Read(KeySaveData, DefaultSaveGameData());
}
void GameDataManager::SaveData(const SaveGameData& value) {
    Store().Write(KeySaveData, value);
}
bool GameDataManager::IsLoadData() const {
    return Store().Read(KeyIsLoadData, false);
}
void GameDataManager::IsLoadData(bool value) {
    Store().Write(KeyIsLoadData, value);
}

void GameDataManager::LockAllCharacter() {
    UnlockDict table = CharacterUnlockDataDict();
    table.clear();
    table.emplace(0, true);
    table.emplace(1, true);
    CharacterUnlockDataDict(table);
}

void GameDataManager::UnlockCharacter(int idx) {
    UnlockDict table = CharacterUnlockDataDict();
    table[idx] = true;
    CharacterUnlockDataDict(table);
}

bool GameDataManager::GetIsUnlock(int value) const {
    const UnlockDict table = CharacterUnlockDataDict();
    const auto it = table.find(value);
    return it != table.end() && it->second;
}

int GameDataManager::GetUnlockCount() const {
    int count = 0;
    for (const auto& [idx, unlocked] : CharacterUnlockDataDict())
        count += unlocked ? 1 : 0;
    return count;
}

void GameDataManager::UnlockAllCharacter() {
    for (int idx = 1; idx <= 6; ++idx)
        UnlockCharacter(idx);
}

// The egg roll empties the layout and adds each id once, so a repeated id is a caller's fault: the layout
// as rolled stays, and nothing is written.
void GameDataManager::AddInGameEggCoin(int uniqueID, bool isActivate, bool isGolden) {
    if (CachedInGameEggCoinDict.contains(uniqueID)) {
        eng::Log::Error("GameDataManager: the egg layout already holds the id {}; it is left as it was",
                        uniqueID);
        return;
    }
    CachedInGameEggCoinDict.emplace(uniqueID, std::pair{isActivate, isGolden});
    WriteInGameEggCoinDict();
}

void GameDataManager::SetInGameEggCoin(int uniqueID, bool isActivate, bool isGolden) {
    const auto it = CachedInGameEggCoinDict.find(uniqueID);
    if (it == CachedInGameEggCoinDict.end())
        return;
    it->second = {isActivate, isGolden};
    WriteInGameEggCoinDict();
}

bool GameDataManager::EggCoinDictContainKey(int uniqueID) const {
    return CachedInGameEggCoinDict.contains(uniqueID);
}

void GameDataManager::InitEggCoinSetting() {
    InGameEggCoinDict(EggCoinDict{});
}

void GameDataManager::PrintEggCount() const {
    eng::Log::Info("{}", CachedInGameEggCoinDict.size());
}

void GameDataManager::SaveRecordOnly(float currPlayTime, int currBestHeight, float currBestTime) {
    SaveGameData record = SaveData();
    record.CurrPlayTime = currPlayTime;
    record.CurrBestHeight = currBestHeight;
    record.CurrBestTime = currBestTime;
    SaveData(record);
}

void GameDataManager::InitSaveData() {
    SaveData(DefaultSaveGameData());
    IsLoadData(false);
    LifeCount(0);
    InitEggCoinSetting();
}
