// storecheck SAVE_DIR: reads the game's save store in that folder as a start of the game does and prints
// what the save manager read, one "key value" line each, then the number of stored keys. Problems go to
// stderr and make the status 1.
#include "engine/core/TypeRegistry.h"
#include "game/save/RegisterGameSaveTypes.h"
#include "tests/soak/GameStoreReading.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: storecheck SAVE_DIR\n");
        return 2;
    }
    RegisterGameSaveTypes(eng::TypeRegistry::Default());
    const soak::GameStoreReading r = soak::ReadGameStore(argv[1]);
    std::printf(
        "TierLevel %d\nBestHeight %d\nBestTime %g\nEggCoin %d\nEggLayout %zu\nIsFirstGameStart %d\n"
        "BGMMute %d\nLifeCount %d\nSelectCharacterIdx %d\nUnlocked %zu\nIsLoadData %d\nStoredKeys %zu\n",
        r.tierLevel, r.bestHeight, static_cast<double>(r.bestTime), r.eggCoin, r.eggLayout.size(),
        r.isFirstGameStart ? 1 : 0, r.bgmMute ? 1 : 0, r.lifeCount, r.selectCharacterIdx, r.unlocks.size(),
        r.isLoadData ? 1 : 0, r.stored.size());
    for (const std::string& line : r.problems)
        std::fprintf(stderr, "storecheck: %s\n", line.c_str());
    return r.problems.empty() ? 0 : 1;
}
