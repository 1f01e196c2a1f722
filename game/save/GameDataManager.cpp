/*
 * Moves the game's persistent values between memory and the save store through three small
 * templates, Read, Write and WriteCached, which pair each key with its type and default. OnCreated
 * fills the cached fields, so their getters are meaningful only after it has run; the setters then
 * keep field and store in step. The unlock table and the run record have no cache, so changing
 * them means reading a copy, editing it and writing it back whole.
 */
#include "game/save/GameDataManager.h"

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"

// The initialisers follow the order of the fields, not of the parameters. Height and time convert
// into each other silently, so swapped arguments compile: a time of 35.5 passed as height becomes
// 35.
GameDataManager::SaveGameData::SaveGameData(eng::Vector3 currPosition, eng::Vector3 currRotation,
                                            float currPlayTime, int currBestHeight, float currBestTime,
                                            float currCloudHeight, bool isFalling, int currCollectEggCount)
    : CurrPosition(currPosition), CurrRotation(currRotation), CurrPlayTime(currPlayTime),
      CurrBestTime(currBestTime), CurrBestHeight(currBestHeight), CurrCloudHeight(currCloudHeight),
      IsFalling(isFalling), CurrCollectEggCount(currCollectEggCount) {}

// Also the default of the SaveData entry, which is built during static initialisation, so this
// must not depend on other global objects.
GameDataManager::SaveGameData GameDataManager::DefaultSaveGameData() {
    return SaveGameData(eng::Vector3{}, eng::Vector3{}, 0.0f, 0, 0.0f, -50.0f, false, 0);
}

eng::SaveStore& GameDataManager::Store() {
    return eng::SaveStore::Default();
}

// Defined here and not in the header, which works because the templates are private and used in
// this file alone.
template <class T>
T GameDataManager::Read(const Entry<T>& entry) {
    return Store().Read(entry.Key, entry.Default);
}

// T is deduced from both arguments and must agree, so writing 0.0f to an int entry such as
// LifeCount does not compile.
template <class T>
void GameDataManager::Write(const Entry<T>& entry, const T& value) {
    Store().Write(entry.Key, value);
}

template <class T>
void GameDataManager::WriteCached(T& field, const Entry<T>& entry, const T& value) {
    field = value;
    Write(entry, value);
}

// The unlock table is reset at every creation while IsFirstGameStart reads true, which it also
// does when the entry is missing. Nothing here clears that flag; unlocks last only once
// IsFirstGameStart(false) has been called.
void GameDataManager::OnCreated() {
    SceneSingletonDontDestory<GameDataManager>::OnCreated();
    CachedTierLevel = Read(Entries::TierLevel);
    CachedBestHeight = Read(Entries::BestHeight);
    CachedBestTime = Read(Entries::BestTime);
    CachedBGMMute = Read(Entries::BGMMute);
    CachedSFXMute = Read(Entries::SFXMute);
    CachedCameraSensitivity = Read(Entries::CameraSensitivity);
    CachedDecorationActivity = Read(Entries::DecorationActivity);
    CachedCameraDistance = Read(Entries::CameraDistance);
    CachedInGameEggCoinDict = Read(Entries::InGameEggCoinDict);
    CachedEggCoin = Read(Entries::EggCoin);
    if (IsFirstGameStart())
        LockAllCharacter();
}

// Like the other cached setters, it does not compare with the old value, so setting the same value
// writes again.
void GameDataManager::TierLevel(int value) {
    WriteCached(CachedTierLevel, Entries::TierLevel, value);
}
void GameDataManager::BestHeight(int value) {
    WriteCached(CachedBestHeight, Entries::BestHeight, value);
}
void GameDataManager::BestTime(float value) {
    WriteCached(CachedBestTime, Entries::BestTime, value);
}
void GameDataManager::BGMMute(bool value) {
    WriteCached(CachedBGMMute, Entries::BGMMute, value);
}
void GameDataManager::SFXMute(bool value) {
    WriteCached(CachedSFXMute, Entries::SFXMute, value);
}
void GameDataManager::CameraSensitivity(float value) {
    WriteCached(CachedCameraSensitivity, Entries::CameraSensitivity, value);
}
void GameDataManager::DecorationActivity(bool value) {
    WriteCached(CachedDecorationActivity, Entries::DecorationActivity, value);
}
void GameDataManager::CameraDistance(float value) {
    WriteCached(CachedCameraDistance, Entries::CameraDistance, value);
}
void GameDataManager::EggCoin(int value) {
    WriteCached(CachedEggCoin, Entries::EggCoin, value);
}
void GameDataManager::InGameEggCoinDict(const EggCoinDict& value) {
    CachedInGameEggCoinDict = value;
    WriteInGameEggCoinDict();
}
// The layout is one entry, so a change to a single egg writes all of them, and adding ten eggs one
// by one makes ten writes.
void GameDataManager::WriteInGameEggCoinDict() {
    Write(Entries::InGameEggCoinDict, CachedInGameEggCoinDict);
}

bool GameDataManager::IsFirstGameStart() const {
    return Read(Entries::IsFirstGameStart);
}
void GameDataManager::IsFirstGameStart(bool value) {
    Write(Entries::IsFirstGameStart, value);
}
int GameDataManager::LifeCount() const {
    return Read(Entries::LifeCount);
}
void GameDataManager::LifeCount(int value) {
    Write(Entries::LifeCount, value);
}
int GameDataManager::SelectCharacterIdx() const {
    return Read(Entries::SelectCharacterIdx);
}
void GameDataManager::SelectCharacterIdx(int value) {
    Write(Entries::SelectCharacterIdx, value);
}
// Returns a copy; edits to it are lost unless it is passed to the setter.
GameDataManager::UnlockDict GameDataManager::CharacterUnlockDataDict() const {
    return Read(Entries::CharacterUnlockDataDict);
}
void GameDataManager::CharacterUnlockDataDict(const UnlockDict& value) {
    Write(Entries::CharacterUnlockDataDict, value);
}
GameDataManager::SaveGameData GameDataManager::SaveData() const {
    return Read(Entries::SaveData);
}
void GameDataManager::SaveData(const SaveGameData& value) {
    Write(Entries::SaveData, value);
}
bool GameDataManager::IsLoadData() const {
    return Read(Entries::IsLoadData);
}
void GameDataManager::IsLoadData(bool value) {
    Write(Entries::IsLoadData, value);
}

// Leaves exactly the characters 0 and 1 unlocked, whatever the table held before.
void GameDataManager::LockAllCharacter() {
    UnlockDict table = CharacterUnlockDataDict();
    table.clear();
    table.emplace(0, true);
    table.emplace(1, true);
    CharacterUnlockDataDict(table);
}

// The index is not checked: an unknown one is inserted as a new unlocked character.
void GameDataManager::UnlockCharacter(int idx) {
    UnlockDict table = CharacterUnlockDataDict();
    table[idx] = true;
    CharacterUnlockDataDict(table);
}

// An index missing from the table counts as locked, and find avoids adding it.
bool GameDataManager::GetIsUnlock(int value) const {
    const UnlockDict table = CharacterUnlockDataDict();
    const auto it = table.find(value);
    return it != table.end() && it->second;
}

// Entries holding false are skipped; right after LockAllCharacter the result is 2.
int GameDataManager::GetUnlockCount() const {
    int count = 0;
    for (const auto& [idx, unlocked] : CharacterUnlockDataDict())
        count += unlocked ? 1 : 0;
    return count;
}

// Each step reads and writes the whole table. Index 0 is not touched, so it stays unlocked only if
// the table already says so; after LockAllCharacter the count becomes 7.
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

// An unknown id is ignored without a log or a write, unlike in AddInGameEggCoin.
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

// Empties both the cached layout and its entry; the EggCoin total is separate and stays.
void GameDataManager::InitEggCoinSetting() {
    InGameEggCoinDict(EggCoinDict{});
}

void GameDataManager::PrintEggCount() const {
    eng::Log::Info("{}", CachedInGameEggCoinDict.size());
}

// Starts from the stored record so that position, rotation, cloud height, falling flag and egg
// count keep their last saved values.
void GameDataManager::SaveRecordOnly(float currPlayTime, int currBestHeight, float currBestTime) {
    SaveGameData record = SaveData();
    record.CurrPlayTime = currPlayTime;
    record.CurrBestHeight = currBestHeight;
    record.CurrBestTime = currBestTime;
    SaveData(record);
}

// Resets the run only: best records, egg coins, settings and unlocked characters survive. These
// are separate writes, so a new per-run entry must be added here or it carries over into the next
// run.
void GameDataManager::InitSaveData() {
    SaveData(DefaultSaveGameData());
    IsLoadData(false);
    LifeCount(0);
    InitEggCoinSetting();
}
