#pragma once
// Reads a game's save store as a start of the game does: every key of both tables must hold JSON, then
// the save manager's creation step loads its cached entries and its getters read the others, each with
// its own type. A value of the wrong type, text that is not JSON or a damaged file is a problem line.
#include "game/save/GameDataManager.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace soak {

struct GameStoreReading {
    // Key to the stored JSON text, as found before the save manager ran; preferences as "pref:<key>".
    std::map<std::string, std::string> stored;
    std::vector<std::string> problems;
    // What the save manager read.
    int tierLevel = 0, bestHeight = 0, eggCoin = 0, lifeCount = 0, selectCharacterIdx = 0;
    float bestTime = 0.0f;
    bool bgmMute = false, isFirstGameStart = true, isLoadData = false;
    GameDataManager::UnlockDict unlocks;
    GameDataManager::EggCoinDict eggLayout;
    GameDataManager::SaveGameData saveData;
};

// In a fresh world of its own: a world of the caller's must be gone first. The types of game/save must
// be registered.
GameStoreReading ReadGameStore(const std::filesystem::path& folder);

} // namespace soak
