// A thousand short runs of the game scene back to back in one process, played as a player plays them:
// the screens' buttons by click, the stick and the jump button by pointer. Each run walks from the base
// camp to the course's first ground, jumps onto it, starts the climb with a jump in place, steps off and
// falls to its death, and banks its eggs on the game-over screen, which starts the next run. No error
// line may appear, the world must stay the same size, and the save store must be whole afterwards.
#include "app/cloudclimb/GameSetup.h"

#include "engine/content/Content.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"
#include "game/flow/GameManager.h"
#include "game/map/GameMapManager.h"
#include "game/map/ResourceManager.h"
#include "game/player/ThirdPersonController.h"
#include "game/save/GameDataManager.h"
#include "game/ui/UIManager.h"
#include "tests/soak/GameStoreReading.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

constexpr double Step = 1.0 / 60.0; // the app's headless step
constexpr int RunFrameLimit = 60 * 60;

// CLOUDCLIMB_SOAK_RUNS lets the sanitizer pass play fewer.
int RunCount() {
    const char* text = std::getenv("CLOUDCLIMB_SOAK_RUNS");
    const int runs = text ? std::atoi(text) : 0;
    return runs > 0 ? runs : 1000;
}

// AddressSanitizer holds freed memory in quarantine (256 MB by default), so there the resident size tells
// nothing of leaks; LeakSanitizer looks for those itself.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ResidentSizeTellsLeaks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool ResidentSizeTellsLeaks = false;
#else
constexpr bool ResidentSizeTellsLeaks = true;
#endif
#else
constexpr bool ResidentSizeTellsLeaks = true;
#endif

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What must not grow from run to run.
struct WorldSize {
    std::size_t objects = 0;
    std::size_t routines = 0;
    std::size_t unitsMade = 0; // every pooled copy is a child of the pools' manager
    std::size_t unitsIdle = 0;
    bool operator==(const WorldSize&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WorldSize& s) {
    return out << s.objects << " objects, " << s.routines << " routines, " << s.unitsMade << " units made, "
               << s.unitsIdle << " idle";
}

WorldSize SizeOf(eng::World& world) {
    WorldSize size{world.ObjectCount(), world.Routines().Count(), 0, 0};
    if (ResourceManager* pools = ResourceManager::Instance()) {
        size.unitsMade = pools->GetTransform().ChildCount();
        for (const auto& [kind, byIndex] : pools->ObjectPoolDict)
            for (const auto& [index, queue] : byIndex)
                size.unitsIdle += queue.size();
    }
    return size;
}

// Reads the screen and the world as a player sees them and answers through the input state: clicks on
// the screens' buttons, finger 1 on the stick and finger 2 on the jump button.
class ScreenPlayer {
public:
    explicit ScreenPlayer(eng::World& world) : world_(world) {}

    void Frame() {
        world_.Tick(Step);
        for (const std::string& line : eng::test::TestWorld::Errors())
            errors_.push_back(line);
        eng::Log::ClearEntries();
    }
    // Steps until done() holds; false when it did not within the frames.
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    void Click(const std::string& path) { world_.GetInput().ClickButton("GameScreens/Canvas/" + path); }
    static bool Shown(const eng::Ref<eng::GameObject>& panel) { return panel && panel->ActiveInHierarchy(); }

    static GameManager& Game() { return *GameManager::Instance(); }
    static UIManager& Screens() { return *UIManager::Instance(); }
    static ThirdPersonController& Hero() { return *Game().PlayerController; }
    static eng::Vector3 HeroAt() { return Game().PlayerTrans->Position(); }
    // In play, alive, and the fade's set-up over.
    static bool InPlay() {
        return GameManager::Instance() && Game().State == eGameState::Playing && Game().PlayerController &&
               Hero().State == ePlayerState::Alive && !Game().IsGameSettingTime;
    }

    // The stick held towards a point of the world (camera-relative, as the controller reads it).
    void StickTowards(eng::Vector3 target) {
        const eng::Vector3 to = target - HeroAt();
        eng::Vector2 flat(to.x, to.z);
        if (flat.Magnitude() < 1e-3f) {
            StickAt({0.0f, 0.0f});
            return;
        }
        flat = flat.Normalized();
        const float yaw = Game().MainCamera->GetTransform().EulerAngles().y * eng::Mathf::Deg2Rad;
        const eng::Vector2 forward(std::sin(yaw), std::cos(yaw));
        const eng::Vector2 right(std::cos(yaw), -std::sin(yaw));
        StickAt({flat.x * right.x + flat.y * right.y, flat.x * forward.x + flat.y * forward.y});
    }
    void StickAt(eng::Vector2 direction) {
        const Joystick& stick = *Screens().MyJoystick;
        const eng::Vector2 centre =
            eng::UiSpace::WorldToScreen(stick.cam.Get(), stick.background->Position());
        const eng::Vector2 radius = stick.background->Size() * (0.5f * stick.canvas->ScaleFactor());
        // Whole pixels, as a finger on a screen gives them.
        const eng::Vector2 at(std::round(centre.x + direction.x * radius.x * 0.95f),
                              std::round(centre.y + direction.y * radius.y * 0.95f));
        if (stickDown_) {
            world_.GetInput().PointerMove(1, at);
        } else {
            world_.GetInput().PointerDown(1, at);
            stickDown_ = true;
        }
    }
    void StickUp() {
        if (stickDown_)
            world_.GetInput().PointerUp(1);
        stickDown_ = false;
    }
    void JumpDown() {
        const eng::RectTransform& button = *Screens().Btn_Jump->GetComponent<eng::RectTransform>();
        const eng::Vector2 at =
            eng::UiSpace::WorldToScreen(Screens().MyJoystick->cam.Get(), button.Position());
        world_.GetInput().PointerDown(2, {std::round(at.x), std::round(at.y)});
        jumpDown_ = true;
    }
    void JumpUp() {
        if (jumpDown_)
            world_.GetInput().PointerUp(2);
        jumpDown_ = false;
    }

    const std::vector<std::string>& ErrorLines() const { return errors_; }

private:
    eng::World& world_;
    bool stickDown_ = false;
    bool jumpDown_ = false;
    std::vector<std::string> errors_;
};

class RunsSoak : public ::testing::Test {
protected:
    void SetUp() override {
        save_ = std::filesystem::temp_directory_path() / ("cloudclimb-soak-" + std::to_string(::getpid()));
        std::filesystem::remove_all(save_);
        world_.emplace();
        eng::SaveStore::SetDirectory(save_);
        GameSetup::RegisterAllTypes(eng::TypeRegistry::Default());
        GameSetup::UseServicesOnScreen();
        world_->content().LoadScene("Game");
        GameSetup::AddAppObjects(world_->world());
        player_.emplace(world_->world());
    }
    void TearDown() override {
        player_.reset();
        world_.reset();
        std::filesystem::remove_all(save_);
    }

    std::filesystem::path save_;
    std::optional<eng::test::TestWorld> world_;
    std::optional<ScreenPlayer> player_;
};

TEST_F(RunsSoak, AThousandShortRunsLeaveTheWorldAndTheStoreAsTheyWere) {
    ScreenPlayer& p = *player_;
    const double rssStart = ResidentMiB();

    // A first start: the intro (which a first start cannot skip), the title, the character selection, the
    // first run.
    ASSERT_TRUE(
        p.StepUntil([] { return ScreenPlayer::Shown(ScreenPlayer::Screens().Panel_Title); }, 60 * 120));
    std::printf("soak: the intro ended at frame %lld\n",
                static_cast<long long>(world_->world().GetClock().FrameCount()));
    p.Click("Panel_Title/Btn_Start");
    ASSERT_TRUE(
        p.StepUntil([] { return ScreenPlayer::Shown(ScreenPlayer::Screens().Panel_SelectCharacter); }, 600));
    p.StepUntil([] { return false; }, 90);
    p.Click("Panel_SelectCharacter/Btn_Start");

    const int runs = RunCount();
    WorldSize afterTen;
    double rssAfterTen = 0.0;
    int bankedEggs = 0;
    int highest = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int run = 1; run <= runs; ++run) {
        ASSERT_TRUE(p.StepUntil(ScreenPlayer::InPlay, RunFrameLimit)) << "run " << run << " never began";
        if (run == 11) {
            afterTen = SizeOf(world_->world());
            rssAfterTen = ResidentMiB();
        }
        // Off the camp towards the course's first ground (the lowest unit of the map) with the held jump,
        // onto it, and still.
        const eng::Vector3 plank = GameMapManager::Instance()->StepGroundDataList.front().Position;
        const eng::Vector3 along = eng::Vector3(plank.x, 0.0f, plank.z) -
                                   eng::Vector3(ScreenPlayer::HeroAt().x, 0.0f, ScreenPlayer::HeroAt().z);
        const auto flatDistance = [&] {
            const eng::Vector3 d = plank - ScreenPlayer::HeroAt();
            return std::sqrt(d.x * d.x + d.z * d.z);
        };
        ASSERT_TRUE(p.StepUntil(
            [&] {
                p.StickTowards(plank);
                return flatDistance() <= 6.8f;
            },
            RunFrameLimit))
            << "run " << run;
        p.JumpDown();
        p.StepUntil(
            [&] {
                p.StickTowards(plank);
                return false;
            },
            12);
        ASSERT_TRUE(p.StepUntil(
            [&] {
                p.StickTowards(plank);
                return ScreenPlayer::Hero().Grounded || !ScreenPlayer::InPlay();
            },
            RunFrameLimit))
            << "run " << run;
        p.JumpUp();
        p.StickUp();
        ASSERT_TRUE(ScreenPlayer::InPlay())
            << "run " << run << " missed the plank at " << ScreenPlayer::HeroAt();
        p.StepUntil([] { return false; }, 15);
        // A jump in place rises above the climb's start height.
        p.JumpDown();
        p.StepUntil([] { return false; }, 40);
        p.JumpUp();
        ASSERT_TRUE(p.StepUntil([] { return ScreenPlayer::Hero().Grounded; }, RunFrameLimit))
            << "run " << run;
        EXPECT_TRUE(ScreenPlayer::Game().IsGameStart) << "run " << run;
        // Off the side of the plank, a fall to the death.
        const eng::Vector3 side = eng::Vector3(-along.z, 0.0f, along.x).Normalized();
        const eng::Vector3 off = ScreenPlayer::HeroAt() + side * 10.0f;
        ASSERT_TRUE(p.StepUntil(
            [&] {
                p.StickTowards(off);
                return ScreenPlayer::Game().State != eGameState::Playing;
            },
            RunFrameLimit))
            << "run " << run << " did not die; at " << ScreenPlayer::HeroAt();
        p.StickUp();
        // The game-over screen; no eggs to double, so they are banked.
        ASSERT_TRUE(p.StepUntil([] { return ScreenPlayer::Shown(ScreenPlayer::Screens().Panel_GameOver); },
                                RunFrameLimit))
            << "run " << run;
        bankedEggs += ScreenPlayer::Game().CurrCollectEggCount;
        highest = std::max(highest, ScreenPlayer::Game().CurrBestHeight);
        p.Click("Panel_GameOver/Dialog/Btn_Collect");
        ASSERT_TRUE(p.ErrorLines().empty()) << "run " << run << ": " << p.ErrorLines().front();
    }
    ASSERT_TRUE(p.StepUntil(ScreenPlayer::InPlay, RunFrameLimit));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double rssEnd = ResidentMiB();
    std::printf(
        "soak: %d runs in %.1f s (%.1f runs/s, %lld frames); resident %.1f MiB at the start, %.1f after "
        "run 10, %.1f at the end\n",
        runs, seconds, runs / seconds, static_cast<long long>(world_->world().GetClock().FrameCount()),
        rssStart, rssAfterTen, rssEnd);
    if (runs > 10) {
        EXPECT_EQ(SizeOf(world_->world()), afterTen);
        if (ResidentSizeTellsLeaks) {
            EXPECT_LT(rssEnd - rssAfterTen, 100.0) << "MiB grown since run 10";
        }
    }

    // The store as the next start reads it holds what the runs left.
    const GameDataManager& data = *GameDataManager::Instance();
    const GameDataManager::EggCoinDict layout = data.GetInGameEggCoin();
    const int bestHeight = data.BestHeight();
    const float bestTime = data.BestTime();
    EXPECT_EQ(data.EggCoin(), bankedEggs);
    EXPECT_EQ(bestHeight, highest);
    player_.reset();
    world_.reset();
    const soak::GameStoreReading back = soak::ReadGameStore(save_);
    for (const std::string& problem : back.problems)
        ADD_FAILURE() << problem;
    EXPECT_EQ(back.eggCoin, bankedEggs);
    EXPECT_EQ(back.bestHeight, bestHeight);
    EXPECT_EQ(back.bestTime, bestTime);
    EXPECT_EQ(back.tierLevel, 0);
    EXPECT_FALSE(back.isFirstGameStart) << "the intro was watched";
    EXPECT_EQ(back.eggLayout, layout);
    EXPECT_FALSE(layout.empty()) << "the last run rolled the eggs";
    EXPECT_EQ(back.unlocks, (GameDataManager::UnlockDict{{0, true}, {1, true}}));
    EXPECT_EQ(back.selectCharacterIdx, 0);
    EXPECT_EQ(back.lifeCount, 0);
    EXPECT_FALSE(back.isLoadData);
    EXPECT_EQ(back.saveData.CurrCloudHeight, -50.0f) << "the new run's record";
    EXPECT_EQ(back.saveData.CurrPlayTime, 0.0f);
    for (const char* key :
         {"IsFirstGameStart", "SelectCharacterIdx", "SaveData", "InGameEggCoinDict", "EggCoin"})
        EXPECT_EQ(back.stored.count(key), 1u) << key;
}

} // namespace
