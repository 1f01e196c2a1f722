#pragma once
// The game's persistence manager: every persistent value is an entry of the save store under a fixed
// key. The often-read entries are loaded once at creation into the Cached fields and written through on
// every change; the others are read from the store at each access. Reached through Instance() behind
// IsValid() by the flow, the player, the map, the sound and the screens.
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "foundations/SceneSingletonDontDestory.h"
#include "game/save/TierDataTable.h"

#include <map>
#include <string_view>
#include <utility>

namespace eng {
class SaveStore;
}

class GameDataManager final : public SceneSingletonDontDestory<GameDataManager> {
public:
    // The run at its last check point, saved under "SaveData"; a value, copied on every read and write.
    struct SaveGameData {
        eng::Vector3 CurrPosition;
        eng::Vector3 CurrRotation; // Euler degrees of the respawn point
        float CurrPlayTime = 0.0f;
        float CurrBestTime = 0.0f; // play time at which the run reached its best height
        int CurrBestHeight = 0;    // meters
        float CurrCloudHeight = 0.0f;
        bool IsFalling = false;
        int CurrCollectEggCount = 0;

        SaveGameData() = default;
        // Height comes before time here, unlike the fields.
        SaveGameData(eng::Vector3 currPosition, eng::Vector3 currRotation, float currPlayTime,
                     int currBestHeight, float currBestTime, float currCloudHeight, bool isFalling,
                     int currCollectEggCount);

        static constexpr auto Fields() {
            return eng::FieldList{
                eng::Tunable("CurrPosition", &SaveGameData::CurrPosition),
                eng::Tunable("CurrRotation", &SaveGameData::CurrRotation),
                eng::Tunable("CurrPlayTime", &SaveGameData::CurrPlayTime),
                eng::Tunable("CurrBestTime", &SaveGameData::CurrBestTime),
                eng::Tunable("CurrBestHeight", &SaveGameData::CurrBestHeight),
                eng::Tunable("CurrCloudHeight", &SaveGameData::CurrCloudHeight),
                eng::Tunable("IsFalling", &SaveGameData::IsFalling),
                eng::Tunable("CurrCollectEggCount", &SaveGameData::CurrCollectEggCount),
            };
        }
    };

    // Egg unique id to (isActivate, isGolden).
    using EggCoinDict = std::map<int, std::pair<bool, bool>>;
    // Character index to unlocked.
    using UnlockDict = std::map<int, bool>;

    // The record of a fresh run: everything zero, the cloud at -50.
    static SaveGameData DefaultSaveGameData();

private:
    template <class T>
    struct Entry {
        std::string_view Key;
        T Default;
    };
    // Every entry of the save store: its key and the value it reads as while missing. The cached fields
    // start at these defaults too.
    struct Entries {
        static constexpr Entry<int> TierLevel{"TierLevel", 0};
        static constexpr Entry<int> BestHeight{"BestHeight", 0};
        static constexpr Entry<float> BestTime{"BestTime", 0.0f};
        static constexpr Entry<bool> BGMMute{"BGMMute", false};
        static constexpr Entry<bool> SFXMute{"SFXMute", false};
        static constexpr Entry<float> CameraSensitivity{"CameraSensitivity", 0.5f};
        static constexpr Entry<bool> DecorationActivity{"DecorationActivity", true};
        static constexpr Entry<float> CameraDistance{"CameraDistance", 0.5f};
        static inline const Entry<EggCoinDict> InGameEggCoinDict{"InGameEggCoinDict", {}};
        static constexpr Entry<int> EggCoin{"EggCoin", 0};
        static constexpr Entry<bool> IsFirstGameStart{"IsFirstGameStart", true};
        static constexpr Entry<int> LifeCount{"LifeCount", 0};
        static constexpr Entry<int> SelectCharacterIdx{"SelectCharacterIdx", 0};
        static inline const Entry<UnlockDict> CharacterUnlockDataDict{"CharacterUnlockDataDict", {}};
        static inline const Entry<SaveGameData> SaveData{"SaveData", DefaultSaveGameData()};
        static constexpr Entry<bool> IsLoadData{"IsLoadData", false};
    };

public:
    eng::Ref<TierDataTable> TierData; // set in the scene
    int CachedTierLevel = Entries::TierLevel.Default;
    int CachedBestHeight = Entries::BestHeight.Default;
    float CachedBestTime = Entries::BestTime.Default;
    bool CachedBGMMute = Entries::BGMMute.Default;
    bool CachedSFXMute = Entries::SFXMute.Default;
    float CachedCameraSensitivity = Entries::CameraSensitivity.Default;
    bool CachedDecorationActivity = Entries::DecorationActivity.Default;
    float CachedCameraDistance = Entries::CameraDistance.Default;
    EggCoinDict CachedInGameEggCoinDict = Entries::InGameEggCoinDict.Default;
    int CachedEggCoin = Entries::EggCoin.Default;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("TierData", &GameDataManager::TierData),
            eng::State("CachedTierLevel", &GameDataManager::CachedTierLevel),
            eng::State("CachedBestHeight", &GameDataManager::CachedBestHeight),
            eng::State("CachedBestTime", &GameDataManager::CachedBestTime),
            eng::State("CachedBGMMute", &GameDataManager::CachedBGMMute),
            eng::State("CachedSFXMute", &GameDataManager::CachedSFXMute),
            eng::State("CachedCameraSensitivity", &GameDataManager::CachedCameraSensitivity),
            eng::State("CachedDecorationActivity", &GameDataManager::CachedDecorationActivity),
            eng::State("CachedCameraDistance", &GameDataManager::CachedCameraDistance),
            eng::State("CachedInGameEggCoinDict", &GameDataManager::CachedInGameEggCoinDict),
            eng::State("CachedEggCoin", &GameDataManager::CachedEggCoin),
        };
    }

    // Cached entries: the getter returns the cached field, the setter sets it and writes the entry.
    int TierLevel() const { return CachedTierLevel; }
    void TierLevel(int value);
    int BestHeight() const { return CachedBestHeight; }
    void BestHeight(int value);
    float BestTime() const { return CachedBestTime; }
    void BestTime(float value);
    bool BGMMute() const { return CachedBGMMute; }
    void BGMMute(bool value);
    bool SFXMute() const { return CachedSFXMute; }
    void SFXMute(bool value);
    float CameraSensitivity() const { return CachedCameraSensitivity; }
    void CameraSensitivity(float value);
    bool DecorationActivity() const { return CachedDecorationActivity; }
    void DecorationActivity(bool value);
    float CameraDistance() const { return CachedCameraDistance; }
    void CameraDistance(float value);
    int EggCoin() const { return CachedEggCoin; }
    void EggCoin(int value);

    // Per-access entries: read from the store at every call.
    bool IsFirstGameStart() const;
    void IsFirstGameStart(bool value);
    int LifeCount() const;
    void LifeCount(int value);
    int SelectCharacterIdx() const;
    void SelectCharacterIdx(int value);
    UnlockDict CharacterUnlockDataDict() const;
    void CharacterUnlockDataDict(const UnlockDict& value);
    SaveGameData SaveData() const;
    void SaveData(const SaveGameData& value);
    bool IsLoadData() const;
    void IsLoadData(bool value);

    // The character unlock table.
    void LockAllCharacter();
    void UnlockCharacter(int idx);
    bool GetIsUnlock(int value) const;
    int GetUnlockCount() const;
    void UnlockAllCharacter();

    // The in-run egg layout, keyed by the eggs' unique ids in the map data.
    void AddInGameEggCoin(int uniqueID, bool isActivate, bool isGolden);
    void SetInGameEggCoin(int uniqueID, bool isActivate, bool isGolden);
    const EggCoinDict& GetInGameEggCoin() const { return CachedInGameEggCoinDict; }
    bool EggCoinDictContainKey(int uniqueID) const;
    void InitEggCoinSetting();
    void PrintEggCount() const;

    // The run record.
    void SaveRecordOnly(float currPlayTime, int currBestHeight, float currBestTime);
    void InitSaveData();

protected:
    void OnCreated() override;

private:
    const EggCoinDict& InGameEggCoinDict() const { return CachedInGameEggCoinDict; }
    void InGameEggCoinDict(const EggCoinDict& value);
    void WriteInGameEggCoinDict();

    template <class T>
    static T Read(const Entry<T>& entry);
    template <class T>
    static void Write(const Entry<T>& entry, const T& value);
    template <class T>
    void WriteCached(T& field, const Entry<T>& entry, const T& value);
    static eng::SaveStore& Store();
};
