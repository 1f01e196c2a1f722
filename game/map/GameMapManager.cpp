/*
 * Keeps pooled map units placed around the player's height and rolls the egg layout of a run.
 * Loading filters the saved records into a list that never goes down in height, which lets two
 * indices describe the placed stretch. A routine then calls UpdateStepGround, which moves those
 * indices and keeps CurrUsingGround in step by adding and removing units at its two ends. Egg
 * rolls write to the save data first and then refresh the eggs already placed; units placed later
 * read the layout when they are enabled.
 */
#include "game/map/GameMapManager.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "game/flow/GameConfig.h"
#include "game/flow/GameManager.h"
#include "game/map/EggCoin.h"
#include "game/map/ResourceManager.h"
#include "game/map/SaveMapData.h"
#include "game/save/GameDataManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

// Infinities and NaN have to go before the height sort-out, because a NaN breaks the ordering that
// the binary search relies on.
bool IsFinite(const eng::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Positions (into `heights`) of a longest run that never goes down, the earliest such run where there
// are several, so that one stray record costs only itself, however high or low it lies.
std::vector<std::size_t> LongestRisingRun(const std::vector<float>& heights) {
    const std::size_t n = heights.size();
    // fromHere[i]: the length of the longest run starting at i; found from the right, where a run read
    // leftward never rises.
    std::vector<std::size_t> fromHere(n);
    std::vector<float> tails; // tails[k]: the least negated height that ends such a run of length k + 1
    // For heights 0, 50, 1, 2 the walk from the right gives 2 a length of 1, 1 a length of 2, 50 a
    // length of 1 and 0 a length of 3. The tails then hold three entries, so the longest run has
    // three heights.
    for (std::size_t i = n; i-- > 0;) {
        const float v = -heights[i];
        // The upper bound lets equal heights follow one another in a run, so records at the same
        // height are all kept.
        const auto at = std::upper_bound(tails.begin(), tails.end(), v);
        fromHere[i] = static_cast<std::size_t>(at - tails.begin()) + 1;
        if (at == tails.end())
            tails.push_back(v);
        else
            *at = v;
    }
    // Reads the run off from the left: an index is taken when exactly the needed length starts
    // there and it is no lower than the last one taken. In the example above, 50 starts a run of 1
    // while 2 is needed, so positions 0, 2 and 3 come out.
    std::vector<std::size_t> run;
    std::size_t need = tails.size();
    float floor = -std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < n && need > 0; ++i)
        if (heights[i] >= floor && fromHere[i] == need) {
            run.push_back(i);
            floor = heights[i];
            --need;
        }
    return run;
}

} // namespace

void GameMapManager::OnCreated() {
    SceneSingletonDontDestory::OnCreated();
    LoadMapData();
}

// The start height lies far below the course, so the first update counts as a climb and searches
// upward from record 0.
void GameMapManager::Start() {
    LastPlayerPos_Y = -1000.0f;
    StartRoutine(ENG_ROUTINE(UpdateStepGroundCor));
}

void GameMapManager::Update() {
    // Development key: one more copy of the streaming routine.
    if (GetWorld().GetInput().GetKeyDown(eng::KeyCode::K))
        StartRoutine(ENG_ROUTINE(UpdateStepGroundCor));
}

eng::Routine GameMapManager::UpdateStepGroundCor() {
    for (;;) {
        // The update comes before the wait, so the first window does not have to sit out an
        // interval.
        UpdateStepGround();
        co_await GameConfig::WFS_UpdateStepGroundTime;
    }
}

void GameMapManager::LoadMapData() {
    const SaveMapData* data = nullptr;
    try {
        if (const eng::GameObject* root = eng::Content::Of(GetWorld()).Load<eng::GameObject>(MapDataPath))
            data = root->GetComponent<SaveMapData>();
    } catch (const std::exception& e) {
        eng::Log::Error("GameMapManager: the map data {} cannot be read: {}", MapDataPath, e.what());
    }
    if (!data) {
        eng::Log::Info("저장된 맵이 없습니다.");
        return;
    }
    // Without the pools the template indices cannot be checked here; a bad one then fails at its take.
    const std::size_t templateCount = ResourceManager::IsValid()
                                          ? ResourceManager::Instance()->GO_StepGround.size()
                                          : std::numeric_limits<std::size_t>::max();
    if (templateCount == 0) {
        // A scene whose pools have no map-unit templates cannot place any record: one line for the scene
        // rather than one for each record.
        eng::Log::Error(
            "GameMapManager: the ResourceManager has no GO_StepGround templates; the course of {} "
            "records is not placed",
            data->StepGroundDataList.size());
        // The egg numbers do not depend on templates, so a layout can still be rolled without a
        // course.
        EggCoinUniqueNumberList = data->EggCoinUniqueNumberList;
        return;
    }
    TakeMapData(*data, templateCount);
}

// Works in two passes: records with a bad template or pose go first, so that they cannot influence
// which heights form the longest run. The survivors are copied, and the loaded data stays
// unchanged.
void GameMapManager::TakeMapData(const SaveMapData& data, std::size_t templateCount) {
    const std::vector<StepGroundData>& records = data.StepGroundDataList;
    std::vector<std::size_t> usable;
    std::vector<float> heights;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const StepGroundData& r = records[i];
        // The sign is tested before the cast, which would turn a negative index into a huge one.
        if (r.PrefabIndex < 0 || static_cast<std::size_t>(r.PrefabIndex) >= templateCount)
            eng::Log::Error(
                "GameMapManager: map record {} (UniqueID {}) names template {}, which does not exist; "
                "the record is left out",
                i, r.UniqueID, r.PrefabIndex);
        else if (!IsFinite(r.Position) || !IsFinite(r.Euler) || !IsFinite(r.Scale))
            eng::Log::Error(
                "GameMapManager: map record {} (UniqueID {}) has a pose that is not a number; the record "
                "is left out",
                i, r.UniqueID);
        else {
            usable.push_back(i);
            heights.push_back(r.Position.y);
        }
    }
    // The result holds positions in usable, not record numbers. With usable 0, 2, 3 and kept 0, 2,
    // records 0 and 3 stay and record 2 is reported.
    const std::vector<std::size_t> kept = LongestRisingRun(heights);
    StepGroundDataList.clear();
    StepGroundDataList.reserve(kept.size());
    std::size_t next = 0;
    for (std::size_t k = 0; k < usable.size(); ++k) {
        const StepGroundData& r = records[usable[k]];
        if (next < kept.size() && kept[next] == k) {
            StepGroundDataList.push_back(r);
            ++next;
        } else {
            eng::Log::Error(
                "GameMapManager: map record {} (UniqueID {}) at height {} is out of height order; the "
                "record is left out",
                usable[k], r.UniqueID, r.Position.y);
        }
    }
    EggCoinUniqueNumberList = data.EggCoinUniqueNumberList;
}

bool GameMapManager::GetIsFarFromPlayer(float PosY) const {
    // Measured from the stored height, not the live transform. A record exactly at the limit still
    // counts as near.
    return std::abs(LastPlayerPos_Y - PosY) > GameConfig::ProcessingStepGroundDistance_Y;
}

void GameMapManager::AddCurrStepGroundList(int dataIdx, int InsertIdx) {
    const StepGroundData& record = StepGroundDataList[static_cast<std::size_t>(dataIdx)];
    MapUnit* unit = nullptr;
    if (!ResourceManager::IsValid()) {
        if (!reportedNoPools_)
            eng::Log::Error("GameMapManager: no ResourceManager in the scene; the course is not placed");
        reportedNoPools_ = true;
    } else if (GameUnit* taken =
                   ResourceManager::Instance()->GetPool(eObjType::StepGround, record.PrefabIndex)) {
        // A pooled unit that is no MapUnit goes straight back to its pool, and the record gets an
        // empty entry.
        unit = dynamic_cast<MapUnit*>(taken);
        if (!unit)
            ResourceManager::Instance()->PushPool(*taken);
    }
    // A record without a unit keeps its place in the window as an empty entry, so that the window's
    // entries stay those of records BottomGroundIndex to TopGroundIndex.
    eng::Ref<MapUnit> entry;
    if (unit) {
        // The record is applied before the unit is switched on, so code that runs on enabling
        // comes after it. A decoration that stays off still enters the window, where
        // SetActiveDecoration can reach it.
        unit->InitPoolObj(record);
        const bool decorationsShown =
            !GameDataManager::IsValid() || GameDataManager::Instance()->CachedDecorationActivity;
        if (!unit->CanOnOffDecoration || decorationsShown)
            unit->GetGameObject().SetActive(true);
        entry = eng::Ref<MapUnit>(*unit);
    }
    CurrUsingGround.insert(CurrUsingGround.begin() + InsertIdx, entry);
}

// An empty window is allowed: the callers' loops keep walking the indices after the last unit is
// gone, and then pass -1 or 0 here.
void GameMapManager::RemoveCurrUsingGround(int idx) {
    if (CurrUsingGround.empty())
        return;
    // A copy, because the erase destroys the entry in the list.
    const eng::Ref<MapUnit> unit = CurrUsingGround[static_cast<std::size_t>(idx)];
    CurrUsingGround.erase(CurrUsingGround.begin() + idx);
    if (!unit)
        return;
    if (ResourceManager::IsValid())
        ResourceManager::Instance()->PushPool(*unit);
    else
        unit->GetGameObject().SetActive(false);
}

// Trims the end the player moves away from, then extends the other one. With heights 0, 10, 20,
// 30, 40, a distance of 15 and a climb from 0 to 30, records 0 and 1 are dropped, record 2 is
// placed in the empty window, and records 3 and 4 follow.
void GameMapManager::UpdateStepGround() {
    if (!PlayerTrans)
        return;
    const int count = RecordCount();
    if (count == 0)
        return;
    const float y = PlayerTrans->Position().y;
    // A height that is not a number would count every record as near and place the whole course.
    if (!std::isfinite(y))
        return;
    const float previous = LastPlayerPos_Y;
    // Must be stored before the first call of far, which compares with this member.
    LastPlayerPos_Y = y;
    auto height = [&](int i) { return StepGroundDataList[static_cast<std::size_t>(i)].Position.y; };
    auto far = [&](int i) { return GetIsFarFromPlayer(height(i)); };
    auto last = [&] { return static_cast<int>(CurrUsingGround.size()) - 1; };

    if (previous - y > 0.0f) {
        for (;;) {
            if (!far(TopGroundIndex)) {
                if (CurrUsingGround.empty())
                    AddCurrStepGroundList(TopGroundIndex, 0);
                break;
            }
            // The player is in a gap between two records, both out of reach. The unit goes but the
            // index stays, since a fall only lowers it: running on to record 0 would pass over
            // records the player has yet to reach. With a distance of 30 and heights 10 and 100, a
            // fall from 80 to 60 stops here.
            if (TopGroundIndex - 1 >= 0 && height(TopGroundIndex - 1) < y && far(TopGroundIndex - 1)) {
                RemoveCurrUsingGround(last());
                break;
            }
            RemoveCurrUsingGround(last());
            if (TopGroundIndex - 1 < 0)
                break;
            --TopGroundIndex;
        }
        // After a long fall the top index may have passed the bottom one. The window then holds at
        // most the record just placed, so both indices meet there.
        if (BottomGroundIndex > TopGroundIndex)
            BottomGroundIndex = TopGroundIndex;
        while (BottomGroundIndex - 1 >= 0 && !far(BottomGroundIndex - 1)) {
            AddCurrStepGroundList(BottomGroundIndex - 1, 0);
            --BottomGroundIndex;
        }
    } else {
        // Mirror of the fall, also used when the height has not changed. The gap test looks at the
        // next higher record.
        for (;;) {
            if (!far(BottomGroundIndex)) {
                if (CurrUsingGround.empty())
                    AddCurrStepGroundList(BottomGroundIndex, 0);
                break;
            }
            if (BottomGroundIndex + 1 < count && height(BottomGroundIndex + 1) > y &&
                far(BottomGroundIndex + 1)) {
                RemoveCurrUsingGround(0);
                break;
            }
            RemoveCurrUsingGround(0);
            if (BottomGroundIndex + 1 >= count)
                break;
            ++BottomGroundIndex;
        }
        if (TopGroundIndex < BottomGroundIndex)
            TopGroundIndex = BottomGroundIndex;
        while (TopGroundIndex + 1 < count && !far(TopGroundIndex + 1)) {
            AddCurrStepGroundList(TopGroundIndex + 1, static_cast<int>(CurrUsingGround.size()));
            ++TopGroundIndex;
        }
    }
}

void GameMapManager::SetActiveDecoration(bool value) {
    if (GameManager::IsValid() && GameManager::Instance()->IsMapEditorScene)
        return;
    if (BaseCampCanOnOffGrass)
        BaseCampCanOnOffGrass->SetActive(value);
    // Covers the units placed now; units placed later consult CachedDecorationActivity in
    // AddCurrStepGroundList.
    for (const eng::Ref<MapUnit>& unit : CurrUsingGround)
        if (unit && unit->CanOnOffDecoration)
            unit->GetGameObject().SetActive(value);
}

void GameMapManager::SetActiveBaseCamp(bool value) {
    if (BaseCamp)
        BaseCamp->SetActive(value);
}

// Height, indices and window have to be reset together, as the indices describe the window's
// entries. The next update then searches upward from record 0 again.
void GameMapManager::Init() {
    LastPlayerPos_Y = -1000.0f;
    TopGroundIndex = 0;
    BottomGroundIndex = 0;
    while (!CurrUsingGround.empty()) {
        const eng::Ref<MapUnit> unit = CurrUsingGround.back();
        CurrUsingGround.pop_back();
        if (!unit)
            continue;
        unit->GetGameObject().SetActive(false);
        if (ResourceManager::IsValid())
            ResourceManager::Instance()->PushPool(*unit);
    }
    SetActiveBaseCamp(true);
}

void GameMapManager::SetPlayerTransform(eng::Transform& playerTrans) {
    PlayerTrans = &playerTrans;
}

void GameMapManager::SettingEggCoin() {
    SettingEggCoin([] { return eng::Random::Default().Range(0, 100); });
}

// Each miss raises the chance and each hit resets it and skips some positions. With a default of
// 20, a step of 10 and an interval of 2, a draw of 45 misses at position 0, a draw of 25 hits at
// position 1 against 30, and position 4 comes next at 20 again.
void GameMapManager::SettingEggCoin(const std::function<int()>& draw) {
    if (!GameDataManager::IsValid()) {
        eng::Log::Error("GameMapManager: no GameDataManager in the scene; no egg layout is rolled");
        return;
    }
    GameDataManager& data = *GameDataManager::Instance();
    data.InitEggCoinSetting();

    int spawnDefault = GameConfig::EggSpawnPercent_Default;
    int spawnAdd = GameConfig::EggSpawnPercent_AddValue;
    int interval = GameConfig::EggSpawnIntervalCount;
    int golden = GameConfig::GoldenEggPercent;
    if (GameManager::IsValid())
        if (const ThirdPersonController* player = GameManager::Instance()->PlayerController.Get()) {
            // The player's own values replace all four configured ones, so a roll depends on which
            // controller is set at this moment.
            spawnDefault = player->EggSpawnPercent_Default;
            spawnAdd = player->EggSpawnPercent_AddValue;
            interval = player->EggSpawnIntervalCount;
            golden = player->GoldenEggPercent;
        }

    const std::size_t count = EggCoinUniqueNumberList.size();
    int chance = spawnDefault;
    for (std::size_t i = 0; i < count;) {
        const int r1 = draw();
        // Drawn even when no egg is placed, so each visited position uses up two numbers of the
        // sequence.
        const int r2 = draw();
        std::size_t skip = 0;
        if (r1 < chance) {
            const int number = EggCoinUniqueNumberList[i];
            if (data.EggCoinDictContainKey(number))
                eng::Log::Error(
                    "GameMapManager: egg number {} is listed twice in the map data; its second place "
                    "gets no egg",
                    number);
            else
                data.AddInGameEggCoin(number, true, r2 < golden);
            // A negative interval counts as none; cast unchecked it would become a huge skip. A
            // duplicate number still skips and resets like a placed egg.
            skip = static_cast<std::size_t>(std::max(interval, 0));
            chance = spawnDefault;
        } else {
            chance += spawnAdd;
        }
        i += skip + 1;
    }
    // Has to follow the roll, because each egg reads its new entry here.
    UpdateEggCoinActivate();
    data.PrintEggCount();
}

void GameMapManager::UpdateEggCoinActivate() {
    // A refresh may switch eggs on and off; walk a copy so that nothing the eggs do moves the walk.
    const std::vector<eng::Ref<MapUnit>> window = CurrUsingGround;
    for (const eng::Ref<MapUnit>& unit : window)
        if (unit && unit->CompareTag("EggCoin"))
            if (EggCoin* egg = unit->GetComponent<EggCoin>())
                egg->SettingEgg();
}
