/*
 * Plays the game from the title to the ending by touches, which go out through an input recorder
 * that also keeps their timeline. A step first notes what changed since the last one, then answers
 * whatever panel is shown, and climbs when play is clear. Climbing goes round in a circle: walk on
 * a ground until a jump can be planned, hold the run for one frame, press, steer through the air,
 * land and walk again. Anything that takes control from the player lets go of the touches and
 * returns to walking. Step has to be called once for each frame, as waits and flight times are
 * counted in frames.
 */
#include "tools/bot/Climber.h"

#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSpace.h"
#include "game/flow/DarkCloud.h"
#include "game/flow/GameConfig.h"
#include "game/flow/GameManager.h"
#include "game/map/GameMapManager.h"
#include "game/save/GameDataManager.h"
#include "game/ui/UIManager.h"
#include "sdk/AdNetwork.h"
#include "tools/bot/CourseRoute.h"
#include "tools/bot/Hazards.h"
#include "tools/bot/InputRecorder.h"
#include "tools/bot/JumpModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <optional>

namespace bot {

namespace {

// The ids differ so that the stick can stay held while the jump button is pressed.
constexpr int StickPointer = 1;
constexpr int JumpPointer = 2;
// A player takes a moment to read a panel before answering it.
constexpr std::int64_t ReadFrames = 30;
// Without a new ground reached in this much game time the bot gives up.
constexpr double StuckSeconds = 240.0;
// How far inside a ground's edge the capsule's centre may walk before it takes off.
constexpr float EdgeInset = 0.3f;

struct Flat {
    float x = 0.0f;
    float z = 0.0f;

    float Length() const { return std::sqrt(x * x + z * z); }
    Flat Unit() const {
        const float l = Length();
        // A length near zero gives the zero vector instead of a division by almost nothing; Stick
        // takes that as no direction and lets go.
        return l > 1e-5f ? Flat{x / l, z / l} : Flat{};
    }
};

// The horizontal step from `from` to `to`.
Flat Toward(eng::Vector3 from, eng::Vector3 to) {
    return {to.x - from.x, to.z - from.z};
}

eng::Vector3 Along(eng::Vector3 from, Flat dir, float distance) {
    return {from.x + dir.x * distance, from.y, from.z + dir.z * distance};
}

// Where a horizontal ray from `from` along the unit `dir` enters and leaves a box's footprint grown by
// `grow`; false when it misses.
bool Crossing(const coursegen::Solid& box, eng::Vector3 from, Flat dir, float grow, float& enter,
              float& leave) {
    const float a = box.yaw * 3.14159265f / 180.0f;
    // The box's own axes in world terms (positive yaw turns +z toward +x).
    const Flat ux{std::cos(a), -std::sin(a)};
    const Flat uz{std::sin(a), std::cos(a)};
    const Flat rel{from.x - box.centre.x, from.z - box.centre.z};
    const std::array<Flat, 2> axes{ux, uz};
    const std::array<float, 2> half{box.half.x + grow, box.half.z + grow};
    // Along each of the box's axes the ray is inside between two distances, and the overlap of
    // both spans is the crossing. With a half width of 2 and the centre 10 straight ahead, that
    // axis gives 8 to 12. Both results can be negative when the box lies behind the start, and
    // `enter` is negative when the start is inside.
    enter = -1e9f;
    leave = 1e9f;
    for (std::size_t k = 0; k < 2; ++k) {
        const float o = rel.x * axes[k].x + rel.z * axes[k].z;
        const float d = dir.x * axes[k].x + dir.z * axes[k].z;
        // A ray that runs along this pair of faces never crosses them: it either stays between
        // them, and the other axis decides, or misses the box. Dividing by `d` would give no
        // usable distance.
        if (std::abs(d) < 1e-6f) {
            if (std::abs(o) > half[k])
                return false;
            continue;
        }
        float t0 = (-half[k] - o) / d;
        float t1 = (half[k] - o) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return enter <= leave;
}

std::string PathOf(const eng::GameObject& go) {
    std::string path(go.Name());
    for (const eng::Transform* t = go.GetTransform().Parent(); t; t = t->Parent())
        path = std::string(t->GetGameObject().Name()) + "/" + path;
    return path;
}

bool Shown(const eng::Ref<eng::GameObject>& panel) {
    const eng::GameObject* go = panel.Get();
    return go && go->ActiveInHierarchy();
}

// Goes down one name at a time through direct children. Among children of the same name the last
// one wins. Inactive objects are found as well, so Answer checks for itself whether a button is
// active. A missing name on the way ends in null.
eng::GameObject* Child(const eng::Ref<eng::GameObject>& panel, std::string_view path) {
    eng::GameObject* go = panel.Get();
    if (!go)
        return nullptr;
    eng::Transform* t = &go->GetTransform();
    std::size_t start = 0;
    while (t && start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, slash - start);
        eng::Transform* found = nullptr;
        for (eng::Transform* c : t->Children())
            if (c->GetGameObject().Name() == name)
                found = c;
        t = found;
        start = slash + 1;
    }
    return t ? &t->GetGameObject() : nullptr;
}

// The camera stays null unless the canvas is drawn through one. The middle is the mean of the four
// corners, each weighted by a quarter, so it does not depend on the rectangle's pivot.
eng::Vector2 ScreenCentre(const eng::RectTransform& rect) {
    const eng::Canvas* canvas = eng::Canvas::Nearest(rect.GetGameObject());
    const eng::Camera* camera =
        canvas && canvas->Mode == eng::CanvasMode::ThroughCamera ? canvas->ViewCamera.Get() : nullptr;
    const auto corners = rect.ResolvedWorldCorners();
    eng::Vector3 mid = eng::Vector3::Zero();
    for (const eng::Vector3& c : corners)
        mid = mid + c * 0.25f;
    return eng::UiSpace::WorldToScreen(camera, mid);
}

} // namespace

struct Climber::Impl {
    // Walk covers all time on the ground, Aim is the single frame between the plan and the press,
    // Pressed waits for the jump to begin, and Flying lasts until the player is grounded again.
    enum class Move { Walk, Aim, Pressed, Flying };

    Impl(eng::World& w, Plan p) : world(w), plan(p), hands(w.GetInput()) {}

    eng::World& world;
    Plan plan;
    std::FILE* trace = nullptr;
    InputRecorder hands;
    CourseRoute route;
    Hazards hazards;
    // A member rather than a local, so that its storage is kept from one planned jump to the next.
    std::vector<eng::Vector3> candidates;
    std::optional<JumpModel> model;
    ClimbStats stats;
    std::string problem;
    bool finished = false;
    std::int64_t frame = 0;

    // The touches held now.
    bool stickDown = false;
    eng::Vector2 stickAt;
    bool jumpDown = false;

    // Answering the screens.
    std::string shownPanel;
    std::int64_t shownSince = 0;
    std::int64_t nextClick = 0;
    bool adAsked = false;

    // What the run has seen.
    eGameState lastState = eGameState::Title;
    ePlayerState lastPlayerState = ePlayerState::Waiting;
    // -1000 means that no save height has been read in this run yet; the first reading is then
    // taken as the start and not counted as a check point.
    float lastSaveHeight = -1000.0f;
    int runCheckPoints = 0;
    bool diedOnPurpose = false;
    bool afterEnding = false;
    bool continued = false;
    std::int64_t aliveSince = -1;

    // The climb.
    Move move = Move::Walk;
    // Index into route.path of the ground last stood on. It keeps its value in the air and over
    // unknown ground, so it can be used as an index at those times too.
    int ground = 0;
    std::int64_t progressFrame = 0;
    std::int64_t pressFrame = 0;
    int jumpTarget = 0;
    eng::Vector3 aim;
    // The target's height is kept apart from `aim`, because a jump from the edge sets an aim point
    // that carries the height of the feet.
    float aimTop = 0.0f;
    float takeoffY = 0.0f;
    std::int64_t detourUntil = 0;
    int detourGround = -1;

    void Step();
    void Observe(GameManager& gm, ThirdPersonController* player);
    bool Screens(GameManager& gm, UIManager& ui);
    void Answer(const std::string& key, const eng::GameObject* button);
    void Climb(ThirdPersonController& player, UIManager& ui);
    void Walk(ThirdPersonController& player, UIManager& ui);
    void Fly(ThirdPersonController& player, UIManager& ui);
    bool PlanJump(ThirdPersonController& player, UIManager& ui, eng::Vector3 feet, int target);
    std::optional<eng::Vector3> Errand(ThirdPersonController& player, eng::Vector3 feet);
    bool Dodge(ThirdPersonController& player, UIManager& ui, eng::Vector3 feet);

    // Touches.
    void Stick(UIManager& ui, ThirdPersonController& player, Flat world, float magnitude);
    void ReleaseStick();
    void PressJump(UIManager& ui);
    void ReleaseJump();
    void ReleaseAll() {
        ReleaseStick();
        ReleaseJump();
    }
    void GiveUp(std::string why) {
        problem = std::move(why);
        finished = true;
        ReleaseAll();
    }
};

void Climber::Impl::Step() {
    if (finished)
        return;
    // Touches are meant for the frame about to run, one past the clock's count.
    frame = world.GetClock().FrameCount() + 1;
    GameManager* gm = GameManager::IsValid() ? GameManager::Instance() : nullptr;
    UIManager* ui = UIManager::IsValid() ? UIManager::Instance() : nullptr;
    if (!gm || !ui) {
        ReleaseAll();
        return;
    }
    ThirdPersonController* player = gm->PlayerController.Get();
    hazards.Update(world.GetClock().DeltaTime());
    // This has to come before the early returns below, since deaths, the ending and new runs show
    // as changes of state while a panel is up or the player has no control.
    Observe(*gm, player);
    if (finished || Screens(*gm, *ui))
        return;
    // A plan made before the player was hurt or made to wait no longer fits where he stands, so
    // the next free frame starts again from walking.
    if (!player || player->State != ePlayerState::Alive || player->IsWaitPlaying || !ui->MyJoystick ||
        !ui->MyJoystick->GetGameObject().ActiveInHierarchy()) {
        ReleaseAll();
        move = Move::Walk;
        return;
    }
    Climb(*player, *ui);
}

void Climber::Impl::Observe(GameManager& gm, ThirdPersonController* player) {
    const eGameState state = gm.State;
    if (state != lastState) {
        if (trace)
            std::fprintf(trace, "state f%lld %d -> %d player y %.2f cloud y %.2f\n", (long long)frame,
                         (int)lastState, (int)state, player ? player->GetTransform().Position().y : -999.f,
                         gm.Cloud ? gm.Cloud->GetTransform().Position().y : -999.f);
        // A death is counted on the change from play to game over, so the frames that the game
        // over lasts do not add to it.
        if (state == eGameState::GameOver && lastState == eGameState::Playing && !gm.IsEnding)
            ++stats.deaths;
        // The figures are taken at the first ending. `afterEnding` stays set, so a run played
        // after it leaves the time, eggs and best height of the climb alone.
        if (state == eGameState::Ending && !afterEnding) {
            afterEnding = true;
            stats.reachedFinish = true;
            stats.climbSeconds = gm.CurrPlayTime;
            stats.eggs = gm.CurrCollectEggCount;
            stats.bestMeters = gm.CurrBestHeight;
        }
        // Any entry into play starts the bookkeeping afresh, also after a resurrection higher up.
        // Ground 0 is then just a starting value: Walk finds the real ground and moves the index
        // there.
        if (state == eGameState::Playing && lastState != eGameState::Playing) {
            runCheckPoints = 0;
            lastSaveHeight = -1000.0f;
            ground = 0;
            progressFrame = frame;
            move = Move::Walk;
        }
        lastState = state;
    }
    if (!player)
        return;
    if (player->State != lastPlayerState) {
        if (player->State == ePlayerState::Hurt) {
            ++stats.recoveries;
            if (trace) {
                const eng::Vector3 at = player->GetTransform().Position();
                std::fprintf(trace, "hurt f%lld on ground %d at (%.2f %.2f %.2f)\n",
                             static_cast<long long>(frame), ground, at.x, at.y, at.z);
            }
        }
        if (player->State == ePlayerState::Alive)
            aliveSince = frame;
        lastPlayerState = player->State;
    }
    // A save counts when its height rises by more than a unit: from 14 to 30 it does, from 14 to
    // 14.5 it does not. Saves after the ending add to the current run's count but not to the
    // statistics.
    if (player->State == ePlayerState::Alive && player->LastSavePointHeight > lastSaveHeight + 1.0f &&
        lastSaveHeight > -1000.0f) {
        if (!afterEnding)
            ++stats.checkPoints;
        ++runCheckPoints;
    }
    lastSaveHeight = player->LastSavePointHeight;
    if (state == eGameState::Playing)
        stats.highestY = std::max(stats.highestY, player->GetTransform().Position().y);
    // A continued run is done once the player has been alive for 180 frames without a break, which
    // shows that it really resumed.
    if (continued && aliveSince >= 0 && player->State == ePlayerState::Alive && frame - aliveSince >= 180)
        finished = true;
    // After the ending the bot stops as soon as a new run is in play or, when the plan asks for a
    // save, at that run's first check point.
    if (afterEnding && state == eGameState::Playing && (!plan.saveAfterEnding || runCheckPoints >= 1))
        finished = true;
    if (finished)
        ReleaseAll();
}

// Clicks a panel's button after a time for reading and leaves 60 frames between clicks, so that a
// panel slow to close is not clicked again at once. A panel first seen at frame 100 is clicked at
// 130, and again at 190 if it is still there. Callers compare `nextClick` before and after to
// learn whether a click went out.
void Climber::Impl::Answer(const std::string& key, const eng::GameObject* button) {
    if (key != shownPanel) {
        shownPanel = key;
        shownSince = frame;
    }
    if (!button || !button->ActiveInHierarchy() || frame - shownSince < ReadFrames || frame < nextClick)
        return;
    hands.Click(frame, PathOf(*button));
    nextClick = frame + 60;
}

// Returns true when the frame belongs to a screen and the climb must wait. The first panel found
// shown takes the frame, so the order of the checks decides which one is answered when two are
// shown together.
bool Climber::Impl::Screens(GameManager& gm, UIManager& ui) {
    const auto busy = [&] {
        ReleaseAll();
        move = Move::Walk;
        return true;
    };
    // A test advertisement is watched to its end.
    if (sdk::AdNetwork::Showing())
        return busy();
    const eng::Image* cover = ui.FadeInOutImage.Get();
    // The fade's cover takes the touches until it is switched off.
    if (cover && cover->GetGameObject().ActiveInHierarchy()) {
        // Forgetting the panel restarts the reading time, so one that comes out from under the
        // cover is not clicked in its first frame.
        shownPanel.clear();
        return busy();
    }
    if (Shown(ui.Panel_AskResurrectionAtCheckPoint)) {
        Answer("resurrection", Child(ui.Panel_AskResurrectionAtCheckPoint, "Dialog/Btn_Yes"));
        return busy();
    }
    if (Shown(ui.Panel_AskUnlockCharacter)) {
        const UnLockCharacterNPC* npc = ui.CurrTalkingNPC.Get();
        // Without a character to talk to, or without the save data, the answer is no.
        const bool affordable = npc && GameDataManager::IsValid() &&
                                GameDataManager::Instance()->CachedEggCoin >= npc->UnlockPrice;
        Answer("unlock", Child(ui.Panel_AskUnlockCharacter, affordable ? "Dialog/Btn_Yes" : "Dialog/Btn_No"));
        return busy();
    }
    if (Shown(ui.Panel_GameOver)) {
        // The eggs are doubled through the test advertisement when there are any.
        const bool doubled = Shown(ui.Btn_DoubleEggAds) && !adAsked;
        const eng::GameObject* button =
            doubled ? ui.Btn_DoubleEggAds.Get() : Child(ui.Panel_GameOver, "Dialog/Btn_Collect");
        const std::int64_t before = nextClick;
        Answer("gameover", button);
        // The flag waits for the click itself. Set any earlier, it would turn the choice to the
        // collect button while the panel is still being read. It is not cleared again, so the
        // advertisement is asked for once in the bot's life.
        if (doubled && nextClick != before)
            adAsked = true;
        return busy();
    }
    // This panel gets no answer; the bot waits until it is gone.
    if (Shown(ui.Panel_NewRank))
        return busy();
    if (Shown(ui.AskContinueGamePage)) {
        const std::int64_t before = nextClick;
        Answer("continue",
               Child(ui.AskContinueGamePage, plan.continueSavedRun ? "Dialog/Btn_Yes" : "Dialog/Btn_No"));
        if (nextClick != before && plan.continueSavedRun)
            continued = true;
        return busy();
    }
    if (Shown(ui.Panel_SelectCharacter)) {
        Answer("select", Child(ui.Panel_SelectCharacter, "Btn_Start"));
        return busy();
    }
    if (Shown(ui.Panel_Title)) {
        Answer("title", Child(ui.Panel_Title, "Btn_Start"));
        return busy();
    }
    shownPanel.clear();
    if (!Shown(ui.Panel_GamePlay) || gm.State != eGameState::Playing || Shown(ui.Panel_Setting))
        return busy();
    return false;
}

// The route, the hazards and the jump model are read on the first frame of play, when the course
// and the player are there, and kept from then on. Two grounds are the least that a jump needs.
void Climber::Impl::Climb(ThirdPersonController& player, UIManager& ui) {
    if (route.path.empty()) {
        route = CourseRoute::Of(world);
        if (route.path.size() < 2)
            return GiveUp("the scene holds no course to climb");
        hazards.Read(world);
    }
    if (!model)
        model.emplace(JumpModel::Of(player));
    if (move == Move::Walk)
        Walk(player, ui);
    else
        Fly(player, ui);
}

// Names a place on the current ground worth walking to before the next jump, or nothing. Check
// points go before eggs, and a goal behind a pillar is passed over, as the walk goes in a straight
// line.
std::optional<eng::Vector3> Climber::Impl::Errand(ThirdPersonController& player, eng::Vector3 feet) {
    const coursegen::Solid& here = route.path[static_cast<std::size_t>(ground)];
    // A check point on this ground not yet saved in this run.
    const float radius = player._controller ? player._controller->Radius() : 0.4f;
    // The unit of height keeps the bot from going back to a saved mark: with a save at 30, a mark
    // at 30.5 is ignored and one at 45 is sought.
    for (const CourseRoute::CheckPointMark& cp : route.checkPoints)
        if (cp.ground == ground && cp.at.y > player.LastSavePointHeight + 1.0f &&
            !hazards.PillarOnWay(feet, cp.at, feet.y, feet.y + 2.0f, radius))
            return cp.at;
    // An egg of the window standing over this ground, while the detour does not take too long.
    if (detourGround != ground) {
        detourGround = ground;
        // The time for eggs starts when the bot comes to a ground and runs for 240 frames, so an
        // egg that cannot be picked up does not hold it there. Check points have no such limit.
        detourUntil = frame + 240;
    }
    if (frame > detourUntil || !GameMapManager::IsValid())
        return std::nullopt;
    std::optional<eng::Vector3> best;
    float bestDistance = 1e9f;
    for (const eng::Ref<MapUnit>& unit : GameMapManager::Instance()->CurrUsingGround) {
        const MapUnit* u = unit.Get();
        if (!u || u->PrefabIndex != 0 || !u->GetGameObject().ActiveInHierarchy())
            continue;
        const eng::Vector3 at = u->GetTransform().Position();
        // An egg qualifies when it is over this ground and near enough to be touched from it: for
        // a top at 14.5 that means heights from 14.3 to 17.
        if (at.y < here.Top() - 0.2f || at.y > here.Top() + 2.5f || !here.Covers(at.x, at.z, 0.4f) ||
            hazards.PillarOnWay(feet, at, feet.y, feet.y + 2.0f, radius))
            continue;
        const float d = Toward(feet, at).Length();
        if (d < bestDistance) {
            bestDistance = d;
            best = at;
        }
    }
    return best;
}

// An egg rolls at the player: a step out of its line, to the side the player already stands on when this
// ground allows it. False when nothing comes.
bool Climber::Impl::Dodge(ThirdPersonController& player, UIManager& ui, eng::Vector3 feet) {
    const float radius = player._controller ? player._controller->Radius() : 0.4f;
    const Hazards::Coming egg = hazards.EggComing(feet, 1.5f, radius);
    if (!egg.found)
        return false;
    // `side` is square to the egg's path, and `lateral` says how far the player is from that path
    // and on which side of it.
    const Flat along = Flat{egg.velocity.x, egg.velocity.z}.Unit();
    const Flat side{-along.z, along.x};
    const Flat rel = Toward(egg.at, feet);
    const float lateral = rel.x * side.x + rel.z * side.z;
    const float clear = Hazards::EggClearance(radius) + 0.3f;
    const coursegen::Solid& here = route.path[static_cast<std::size_t>(ground)];
    const float first = lateral >= 0.0f ? 1.0f : -1.0f;
    for (const float sign : {first, -first}) {
        // The distance to step so as to end up `clear` of the egg's line. With a clearance of 1.0
        // and the player 0.3 to one side, 0.7 is enough on that side and 1.3 is needed on the
        // other. The minimum of 0.3 keeps the step outward when he is already far enough out.
        const float by = clear - lateral * sign;
        const eng::Vector3 away = Along(feet, {side.x * sign, side.z * sign}, std::max(by, 0.3f));
        if (here.Covers(away.x, away.z, EdgeInset) &&
            !hazards.PillarOnWay(feet, away, feet.y, feet.y + 2.0f, radius)) {
            if (trace)
                std::fprintf(trace, "egg f%lld: a step aside on ground %d\n", static_cast<long long>(frame),
                             ground);
            Stick(ui, player, Toward(feet, away), 1.0f);
            return true;
        }
    }
    return false;
}

// Decides one frame on the ground. The checks run by urgency: footing first, then progress, a
// planned death, rolling eggs, errands, and last the next jump. Each one that acts ends the frame,
// because the stick can follow a single wish at a time.
void Climber::Impl::Walk(ThirdPersonController& player, UIManager& ui) {
    // The release gets a frame of its own, so that the next press is a new touch and not the old
    // one held on.
    if (jumpDown) {
        ReleaseJump();
        return;
    }
    const eng::Vector3 feet = player.GetTransform().Position();
    if (!player.Grounded) {
        // Walked off or pushed: steer back over the ground last stood on.
        ground = std::clamp(ground, 0, static_cast<int>(route.path.size()) - 1);
        Stick(ui, player, Toward(feet, route.path[static_cast<std::size_t>(ground)].centre), 1.0f);
        return;
    }
    const int under = route.GroundUnder(feet);
    // Falling back from ground 7 to 5 counts as a recovery and leaves the progress clock running;
    // coming up to 6 restarts it. A result below 0, no known ground, changes nothing.
    if (under >= 0 && under != ground) {
        if (under < ground)
            ++stats.recoveries;
        else
            progressFrame = frame;
        ground = under;
    }
    // The limit is turned into frames at 60 a second: 240 seconds are 14400 frames.
    if (frame - progressFrame > static_cast<std::int64_t>(StuckSeconds * 60.0))
        return GiveUp(fmt::format("no progress for {:.0f} s at ground {} of {}", StuckSeconds, ground,
                                  route.path.size() - 1));
    // The one death of the plan: stand still after the check point until the cloud comes.
    if (plan.dieAtCheckPoint > 0 && !diedOnPurpose && runCheckPoints >= plan.dieAtCheckPoint &&
        stats.deaths == 0 && !afterEnding) {
        diedOnPurpose = true;
    }
    // Standing still ends when Observe counts the death. This comes before Dodge and the errands,
    // so nothing moves the player away meanwhile. `diedOnPurpose` stays set, which keeps the plan
    // from asking for a second death.
    if (diedOnPurpose && stats.deaths == 0) {
        ReleaseStick();
        return;
    }
    if (Dodge(player, ui, feet))
        return;
    const float radius = player._controller ? player._controller->Radius() : 0.4f;
    if (const auto errand = Errand(player, feet)) {
        const Flat to = Toward(feet, *errand);
        const float d = to.Length();
        // Closer than 0.15 the goal counts as reached and the frame goes on to the jump. Within
        // four frames' walk the stick eases off in proportion, half way at two frames' walk, so
        // that the player does not run past the goal.
        if (d > 0.15f) {
            // Across a rolling egg's way only once it has passed.
            if (hazards.EggOnWay(feet, *errand, d / player.MoveSpeed + 0.3f, radius))
                ReleaseStick();
            else
                Stick(ui, player, to, std::min(1.0f, d / (player.MoveSpeed * model->FrameTime() * 4.0f)));
            return;
        }
    }
    const int last = static_cast<int>(route.path.size()) - 1;
    if (ground >= last) {
        // The finish ground's trigger plays the ending; walk on toward its middle meanwhile.
        const Flat to = Toward(feet, route.path[static_cast<std::size_t>(last)].centre);
        if (to.Length() > 0.5f)
            Stick(ui, player, to, 1.0f);
        else
            ReleaseStick();
        return;
    }
    if (!PlanJump(player, ui, feet, ground + 1))
        return;
    // PlanJump has set the stick for this frame; Fly presses in the next one.
    move = Move::Aim;
}

// Picks where on the next ground to come to rest and the run speed that gets there, clear of the
// pillars and the rolling eggs; sets the stick for that run this frame (the frame before the press) and
// returns true, or walks toward a better take-off, or waits, and returns false.
bool Climber::Impl::PlanJump(ThirdPersonController& player, UIManager& ui, eng::Vector3 feet, int target) {
    const coursegen::Solid& next = route.path[static_cast<std::size_t>(target)];
    const coursegen::Solid& here = route.path[static_cast<std::size_t>(ground)];
    const float radius = player._controller ? player._controller->Radius() : 0.4f;
    const float rise = next.Top() - feet.y;
    const float dt = model->FrameTime();
    // Ordinary jumps are planned at no more than 92% of the walking speed, which leaves some in
    // hand for errors.
    const float maxSpeed = player.MoveSpeed * 0.92f;
    const float low = std::min(feet.y, next.Top());
    const float high = std::max(feet.y, next.Top()) + 2.6f;
    // Points of the next ground's top, well inside its edges, the middle first.
    const float a = next.yaw * 3.14159265f / 180.0f;
    const Flat ux{std::cos(a), -std::sin(a)};
    const Flat uz{std::sin(a), std::cos(a)};
    // The points keep 0.6 from the edges. A half width of 1.5 leaves 0.9, which gives offsets of
    // -0.9, 0 and 0.9 and so nine points on a square ground. At a half width of 0.6 or less the
    // middle line alone is left, and the count is capped at 6 to either side on large grounds.
    const float hu = std::max(0.0f, next.half.x - 0.6f);
    const float hv = std::max(0.0f, next.half.z - 0.6f);
    const int nu = std::min(6, static_cast<int>(hu / 0.6f));
    const int nv = std::min(6, static_cast<int>(hv / 0.6f));
    candidates.clear();
    for (int i = -nu; i <= nu; ++i)
        for (int j = -nv; j <= nv; ++j) {
            const float u = nu ? hu * static_cast<float>(i) / static_cast<float>(nu) : 0.0f;
            const float v = nv ? hv * static_cast<float>(j) / static_cast<float>(nv) : 0.0f;
            candidates.push_back(
                {next.centre.x + ux.x * u + uz.x * v, next.Top(), next.centre.z + ux.z * u + uz.z * v});
        }
    // The sort is stable, so points equally far from the middle keep their grid order and the same
    // situation gives the same choice.
    std::stable_sort(candidates.begin(), candidates.end(), [&](eng::Vector3 p, eng::Vector3 q) {
        return Toward(next.centre, p).Length() < Toward(next.centre, q).Length();
    });
    bool waitForEgg = false;
    bool tooFar = false;
    // The stick steers at a share of the walking speed in the air; a jump may count on most of it.
    const float steer = player.MoveSpeed * player.ReduceMoveSpeedRate_InSky * 0.8f;
    const auto reach = [&](float distance, float edge) {
        // The slowest way is tried first: a speed that comes to rest at the distance without
        // steering. When there is none, full speed will do if steering can make up the difference:
        // a flight that rests at 5.0 held back and at 6.2 pushed on covers a distance of 5.5. -1
        // stands for out of reach.
        const float slow = model->SpeedFor(distance, edge, rise, maxSpeed);
        if (slow >= 0.0f)
            return slow;
        // At full speed, the stick adding to the run or holding it back.
        const JumpModel::Outcome far = model->Fly(player.MoveSpeed, edge, rise, steer);
        const JumpModel::Outcome near = model->Fly(player.MoveSpeed, edge, rise, -steer);
        return far.lands && far.rest >= distance && near.rest <= distance ? player.MoveSpeed : -1.0f;
    };
    for (const eng::Vector3& point : candidates) {
        const Flat to = Toward(feet, point);
        const Flat dir = to.Unit();
        const float distance = to.Length();
        float enter = 0.0f, leave = 0.0f;
        if (!Crossing(next, feet, dir, 0.0f, enter, leave) || leave <= 0.0f)
            continue;
        // When the feet are already over the next ground's footprint the entry lies behind them,
        // and there is no edge left to clear.
        enter = std::max(enter, 0.0f);
        if (hazards.PillarOnWay(feet, point, low, high, radius))
            continue;
        // The capsule moves one frame at the run speed before the press.
        const float first = reach(distance, enter);
        if (first < 0.0f) {
            tooFar = true;
            continue;
        }
        // The speed is worked out twice because the frame before the press already uses up some of
        // the way. At 6 units a second and a frame of 1/60 s that is 0.1, so a jump of 5 is solved
        // again for 4.9.
        const float moved = first * dt;
        const float speed = reach(distance - moved, std::max(enter - moved, 0.0f));
        if (speed < 0.0f)
            continue;
        // Eggs are checked last, so that waiting is chosen for a point that could be jumped to and
        // not for one that is out of reach anyway.
        if (hazards.EggOnWay(feet, point, 1.4f, radius)) {
            waitForEgg = true;
            continue;
        }
        aim = point;
        aimTop = next.Top();
        takeoffY = feet.y;
        jumpTarget = target;
        if (trace)
            std::fprintf(trace,
                         "plan f%lld %d->%d: feet (%.2f %.2f %.2f) aim (%.2f %.2f) D %.2f edge %.2f rise "
                         "%.2f speed %.2f\n",
                         static_cast<long long>(frame), ground, target, feet.x, feet.y, feet.z, point.x,
                         point.z, distance, enter, rise, speed);
        Stick(ui, player, dir, speed / player.MoveSpeed);
        return true;
    }
    if (Dodge(player, ui, feet))
        return false;
    // Standing still is right when an egg will pass, and also when no point was refused for its
    // distance, since walking closer would not help then. The next frame plans again.
    if (waitForEgg || !tooFar) {
        ReleaseStick();
        return false;
    }
    // Too far for any jump from here: walk toward the next ground while this one goes on under the feet.
    const Flat dir = Toward(feet, next.centre).Unit();
    // The point tested is one frame's walk beyond the edge inset, so the bot stops before the step
    // that would carry it too far out.
    const eng::Vector3 ahead = Along(feet, dir, EdgeInset + player.MoveSpeed * dt);
    if (here.Covers(ahead.x, ahead.z, EdgeInset) &&
        !hazards.PillarOnWay(feet, ahead, feet.y, feet.y + 2.0f, radius)) {
        Stick(ui, player, dir, 1.0f);
        return false;
    }
    // At the edge with nothing in reach: the longest jump there is.
    aim = Along(feet, dir, Toward(feet, next.centre).Length());
    aimTop = next.Top();
    takeoffY = feet.y;
    jumpTarget = target;
    if (trace)
        std::fprintf(trace, "plan f%lld %d->%d: feet (%.2f %.2f %.2f) at the edge, full speed\n",
                     static_cast<long long>(frame), ground, target, feet.x, feet.y, feet.z);
    Stick(ui, player, dir, 1.0f);
    return true;
}

// Runs the three stages of a jump that follow the plan. Each stage checks that the player is in
// the state it expects and falls back to walking when he is not, so a lost jump costs a few frames
// and is planned anew.
void Climber::Impl::Fly(ThirdPersonController& player, UIManager& ui) {
    switch (move) {
    case Move::Aim:
        // The plan counted on a take-off from the ground in this frame. If the player has slipped
        // off or the cool time still runs, a press would be wasted.
        if (!player.Grounded || player.IsJumpCoolTime) {
            move = Move::Walk;
            return;
        }
        PressJump(ui);
        pressFrame = frame;
        move = Move::Pressed;
        return;
    case Move::Pressed:
        if (player.IsWaitJump)
            return; // the character stands still until the first boost
        // A jump that has begun shows as a running cool time. This is asked after IsWaitJump, as
        // the wait for the first boost is no sign of a failed press.
        if (!player.IsJumpCoolTime) {
            // The press came when no jump could start.
            ReleaseJump();
            move = Move::Walk;
            return;
        }
        if (!afterEnding)
            ++stats.jumps;
        move = Move::Flying;
        // The run has given the jump its speed, and the stick is free again for corrections. The
        // same call goes on into the flight, so no frame is lost.
        ReleaseStick();
        [[fallthrough]];
    case Move::Flying: {
        // Any ground ends the jump, whether or not it is the target; Walk then looks up which one
        // it is and counts a fall back.
        if (player.Grounded) {
            if (trace) {
                const eng::Vector3 at = player.GetTransform().Position();
                std::fprintf(trace,
                             "land f%lld from %d to %d: aim (%.2f %.2f %.2f) at (%.2f %.2f %.2f) under %d "
                             "frames %lld\n",
                             (long long)frame, ground, jumpTarget, aim.x, aimTop, aim.z, at.x, at.y, at.z,
                             route.GroundUnder(at), (long long)(frame - pressFrame));
            }
            ReleaseJump();
            ReleaseStick();
            move = Move::Walk;
            return;
        }
        // Path index of this frame: the press frame's next frame is index 0.
        const int index = static_cast<int>(frame - pressFrame - 1);
        const float rise = aimTop - takeoffY;
        const eng::Vector3 at = player.GetTransform().Position();
        // The stick stays free until the feet are above the target's top, so that steering does
        // not press the player against its side. A target level with the take-off or lower is
        // clear from the start. The height really reached counts too, in case the model lags
        // behind.
        const bool clear = rise <= 0.0f || model->AboveBy(index, rise) || at.y >= aimTop;
        if (!clear) {
            ReleaseStick();
            return;
        }
        // Steer so that the carried speed comes to rest on the aim point.
        const int left = std::max(0, model->RestIndex(rise) - index);
        // Looks ahead to where the present speed ends up. At 2 units a second with 30 frames of
        // 1/60 s left, the player comes to rest 1 unit further on. Past the expected landing
        // `left` is 0 and the present position is used.
        const float t = static_cast<float>(left) * model->FrameTime();
        const eng::Vector3 carried = player.LastMoveDir * player.LastMoveSpeed;
        const eng::Vector3 rest{at.x + carried.x * t, at.y, at.z + carried.z * t};
        const Flat error = Toward(rest, aim);
        // One frame of air steering moves the player this far. Smaller errors are left alone, as
        // correcting them would overshoot and swing the stick to and fro.
        const float step = player.MoveSpeed * player.ReduceMoveSpeedRate_InSky * model->FrameTime();
        if (error.Length() > step)
            Stick(ui, player, error, 1.0f);
        else
            ReleaseStick();
        return;
    }
    case Move::Walk:
        return;
    }
}

void Climber::Impl::Stick(UIManager& ui, ThirdPersonController& player, Flat worldDir, float magnitude) {
    const Joystick* stick = ui.MyJoystick.Get();
    const eng::GameObject* camera = player.MainCamera.Get();
    const eng::RectTransform* base = stick ? stick->background.Get() : nullptr;
    const eng::Canvas* canvas = stick ? stick->canvas.Get() : nullptr;
    const Flat dir = worldDir.Unit();
    // With the joystick, its canvas or the camera gone there is no way to place the touch, so a
    // stick still held is let go rather than left at its old direction.
    if (!base || !canvas || !camera || dir.Length() == 0.0f || magnitude <= 0.0f) {
        ReleaseStick();
        return;
    }
    // The stick walks relative to the camera: forward and right flattened onto the ground.
    const eng::Vector3 f3 = camera->GetTransform().Forward();
    const eng::Vector3 r3 = camera->GetTransform().Right();
    const Flat f = Flat{f3.x, f3.z}.Unit();
    const Flat r = Flat{r3.x, r3.z}.Unit();
    // The direction is measured against the camera's right and forward. Straight along the
    // camera's forward gives x 0 and y 1, which puts the touch a full radius from the centre along
    // y at a magnitude of 1.
    const float x = dir.x * r.x + dir.z * r.z;
    const float y = dir.x * f.x + dir.z * f.z;
    const eng::Vector2 centre = eng::UiSpace::WorldToScreen(stick->cam.Get(), base->Position());
    // The size is in canvas units and the scale turns it into pixels: 200 at a scale of 1.5 gives
    // a radius of 150.
    const eng::Vector2 radius = base->Size() * (0.5f * canvas->ScaleFactor());
    const float m = std::clamp(magnitude, 0.0f, 1.0f);
    const eng::Vector2 at = InputRecorder::Pixel({centre.x + x * m * radius.x, centre.y + y * m * radius.y});
    // A touch that stays on the same pixel is not sent again, which keeps repeats out of the
    // timeline.
    if (!stickDown) {
        hands.PointerDown(frame, StickPointer, at);
        stickDown = true;
    } else if (at.x != stickAt.x || at.y != stickAt.y) {
        hands.PointerMove(frame, StickPointer, at);
    }
    stickAt = at;
}

// Can be called in every frame: without a held touch it does nothing, so no lift is recorded that
// has no press before it.
void Climber::Impl::ReleaseStick() {
    if (!stickDown)
        return;
    hands.PointerUp(frame, StickPointer);
    stickDown = false;
}

void Climber::Impl::PressJump(UIManager& ui) {
    const eng::Button* button = ui.Btn_Jump.Get();
    const eng::RectTransform* rect =
        button ? button->GetGameObject().GetComponent<eng::RectTransform>() : nullptr;
    // Without a button nothing is pressed. Fly then sees no jump begin and goes back to walking.
    if (!rect || jumpDown)
        return;
    hands.PointerDown(frame, JumpPointer, ScreenCentre(*rect));
    jumpDown = true;
}

void Climber::Impl::ReleaseJump() {
    if (!jumpDown)
        return;
    hands.PointerUp(frame, JumpPointer);
    jumpDown = false;
}

Climber::Climber(eng::World& world, Plan plan) : impl_(std::make_unique<Impl>(world, plan)) {}

// Defined here, where Impl is complete, because the unique_ptr has to be able to delete it.
Climber::~Climber() = default;

void Climber::TraceTo(std::FILE* out) {
    // The file is borrowed and not closed here; null turns the trace off.
    impl_->trace = out;
}

void Climber::Step() {
    impl_->Step();
}

bool Climber::Finished() const {
    return impl_->finished;
}

const std::string& Climber::Problem() const {
    // Empty unless GiveUp ended the run, so a finished climber without a problem has done what its
    // plan asked.
    return impl_->problem;
}

const ClimbStats& Climber::Stats() const {
    return impl_->stats;
}

const std::string& Climber::Timeline() const {
    return impl_->hands.Text();
}

// Usable at any time: before the course is read it says ground 0 of 0, and the position is filled
// in once there is a player. The second number is the index of the last ground, so a route of 60
// grounds shows 59.
std::string Climber::Status() const {
    const Impl& i = *impl_;
    eng::Vector3 at;
    if (GameManager::IsValid())
        if (const ThirdPersonController* player = GameManager::Instance()->PlayerController.Get())
            at = player->GetTransform().Position();
    return fmt::format("ground {} of {}, {} jumps, {} check points, {} deaths, at ({:.1f}, {:.1f}, {:.1f})",
                       i.ground, i.route.path.empty() ? 0 : i.route.path.size() - 1, i.stats.jumps,
                       i.stats.checkPoints, i.stats.deaths, at.x, at.y, at.z);
}

} // namespace bot
