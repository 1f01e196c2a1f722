#pragma once
// A scripted player for whole runs of the game scene. Each frame, before the world's tick, it looks at
// the world as a player looks at the screen (the character and the camera, the course's grounds, the
// game state, the panel that is up) and queues that frame's touches on the stick and the jump button and
// its clicks of the screens' buttons into the world's input, recording each as a line of the scripted
// input timeline (engine/input/ScriptedInput.h): replaying the text plays the same run. botgen runs it;
// the benchmarks time a frame of its climb.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace eng {
class World;
}

namespace bot {

// What the player does where the run lets it choose.
struct Plan {
    // Stand still after saving this check point (counted from 1 in the run) until the cloud catches the
    // player, then take the resurrection; 0 never waits for the cloud.
    int dieAtCheckPoint = 1;
    // The answer to the title's question whether to continue a saved run.
    bool continueSavedRun = true;
    // After the ending, play the next run up to its first check point, so that a later start can
    // continue it; otherwise the run is over once the eggs are banked.
    bool saveAfterEnding = true;
};

// Of the climb up to the finish ground (the deaths and the highest point of the whole run).
struct ClimbStats {
    double climbSeconds = 0.0; // game time from the start of the climb to the finish ground
    int jumps = 0;
    int deaths = 0;
    int checkPoints = 0; // saved by the player
    int eggs = 0;        // of the run that reached the finish, before any doubling
    int bestMeters = 0;  // the run's best height in meters
    float highestY = 0.0f;
    int recoveries = 0; // falls back onto a lower ground, and pushes by obstacles
    bool reachedFinish = false;
};

class Climber {
public:
    explicit Climber(eng::World& world, Plan plan = {});
    ~Climber();
    Climber(const Climber&) = delete;
    Climber& operator=(const Climber&) = delete;

    // Queues the input of the frame about to be ticked.
    void Step();

    // The run is over (done or given up).
    bool Finished() const;
    // Why the bot gave up; empty while it goes on or when it is done.
    const std::string& Problem() const;
    const ClimbStats& Stats() const;
    // One line on where the bot stands, for progress reports.
    std::string Status() const;
    // Every event queued so far, one line each, in the scripted input's format.
    const std::string& Timeline() const;
    // A line for each jump planned and landed and each change of the game state, for looking into a run.
    void TraceTo(std::FILE* out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace bot
