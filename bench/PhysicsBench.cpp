// The physics layer's costs: a capsule move and a sphere check among the boxes of a tall course (2,000 and
// 20,000 boxes at the same density, the larger course ten times as tall), capsule moves into walls, a corner
// and steps, and the physics phase of a frame with 200 triggers.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace eng;

// A spiral of step boxes, 0.65 units apart in height, as the course climbs.
struct Course {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<Vector3> tops;

    explicit Course(int boxes) {
        world->MakeCurrent();
        for (int i = 0; i < boxes; ++i) {
            const float angle = 0.9f * static_cast<float>(i);
            const Vector3 centre(6.0f * std::cos(angle), 0.65f * static_cast<float>(i),
                                 6.0f * std::sin(angle));
            GameObject& go = world->CreateObject("Step");
            go.GetTransform().SetPositionAndRotation(centre, Quaternion::Euler(0, angle * Mathf::Rad2Deg, 0));
            go.AddComponent<BoxCollider>().Size({3, 0.5f, 3});
            tops.push_back(centre + Vector3(0, 0.25f, 0));
        }
        // A few frames for the physics layer to settle its trees, as after a scene load.
        for (int i = 0; i < 5; ++i)
            world->Tick(1.0 / 60.0);
    }
};

CharacterController& StandOn(Course& course, Vector3 top) {
    GameObject& go = course.world->CreateObject("Player");
    go.GetTransform().Position(top + Vector3(0, 0.08f, 0));
    auto& cc = go.AddComponent<CharacterController>();
    cc.Radius(0.3f);
    cc.Height(1.6f);
    cc.Center({0, 0.8f, 0});
    cc.Move({0, -0.05f, 0});
    return cc;
}

// Walking in small circles on one step of the course, pushed down as a grounded character is.
void BM_Move(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    CharacterController& cc = StandOn(course, course.tops[course.tops.size() / 2]);
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.06f;
        benchmark::DoNotOptimize(cc.Move({0.03f * std::cos(t), -2.0f / 60.0f, 0.03f * std::sin(t)}));
    }
    if (!cc.IsGrounded())
        state.SkipWithError("the character fell off its step");
}
BENCHMARK(BM_Move)->Arg(2000)->Arg(20000);

// Moves that meet things, on a floor with one obstacle ahead of the character, walking at 6 units per second
// into it: a tall wall, a knee-high wall, a corner of 120 degrees, and a flight of 0.25-high steps (climbed,
// then the character is put back at its foot).
void BM_MoveInto(benchmark::State& state) {
    const int obstacle = static_cast<int>(state.range(0));
    World world;
    world.MakeCurrent();
    const auto box = [&](Vector3 centre, Vector3 size, float yaw) {
        GameObject& go = world.CreateObject("Box");
        go.GetTransform().SetPositionAndRotation(centre, Quaternion::Euler(0, yaw, 0));
        go.AddComponent<BoxCollider>().Size(size);
    };
    box({0, -0.5f, 0}, {200, 1, 200}, 0);
    switch (obstacle) {
    case 0:
        box({3, 2, 0}, {2, 4, 20}, 0);
        break;
    case 1:
        box({3, 0.25f, 0}, {2, 0.5f, 20}, 0);
        break;
    case 2:
        // The walls' inner faces meet at (3, 0, 0), each turned 60 degrees from the walk.
        for (const float side : {-1.0f, 1.0f}) {
            const Quaternion turn = Quaternion::Euler(0, 60.0f * side, 0);
            box(Vector3(3, 2, 0) + turn * Vector3(-5, 0, 0.5f * side), {10, 4, 1}, 60.0f * side);
        }
        break;
    default:
        for (int i = 0; i < 40; ++i) {
            const float top = 0.25f * static_cast<float>(i + 1);
            box({22.0f + 0.6f * static_cast<float>(i), 0.5f * top, 0}, {40, top, 20}, 0);
        }
        break;
    }
    for (int i = 0; i < 5; ++i)
        world.Tick(1.0 / 60.0);
    GameObject& go = world.CreateObject("Player");
    go.GetTransform().Position({0, 0.08f, 0});
    auto& cc = go.AddComponent<CharacterController>();
    cc.Center({0, 1, 0});
    cc.Move({0, -0.05f, 0});
    int sides = 0;
    for (auto _ : state) {
        sides += HasFlag(cc.Move({0.1f, -2.0f / 60.0f, 0}), CollisionFlags::Sides) ? 1 : 0;
        if (go.GetTransform().Position().x > 20.0f) {
            state.PauseTiming();
            go.GetTransform().Position({0, 0.08f, 0});
            cc.Move({0, -0.05f, 0});
            state.ResumeTiming();
        }
    }
    // How many of the moves touched something at the side.
    state.counters["sides%"] = 100.0 * sides / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MoveInto)->DenseRange(0, 3);

// Ground-check spheres around steps of the course; about two in five touch a box. The first argument is
// the number of boxes; the second is how many steps the spheres are spread over: a few (the checks of a
// player, always near it) or all of them (a worst case for the memory caches).
void BM_CheckSphere(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    const int spread = std::min(static_cast<int>(state.range(1)), static_cast<int>(course.tops.size()));
    const int first = (static_cast<int>(course.tops.size()) - spread) / 2;
    Random random(7);
    std::vector<Vector3> centres;
    for (int i = 0; i < 1024; ++i) {
        const Vector3 top = course.tops[static_cast<std::size_t>(first + random.Range(0, spread))];
        centres.push_back(
            top + Vector3(random.Range(-2.5f, 2.5f), random.Range(-0.2f, 0.4f), random.Range(-2.5f, 2.5f)));
    }
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        hits += Physics::CheckSphere(centres[i++ & 1023], 0.28f) ? 1 : 0;
        benchmark::ClobberMemory();
    }
    state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CheckSphere)->Args({2000, 8})->Args({20000, 8})->Args({2000, 20000})->Args({20000, 20000});

// One frame with a walking player among 200 egg triggers on a 2,000-box course: the player's move and
// the frame (whose physics phase finds the player's trigger contacts). With a second argument of 1 every
// egg is also moved by its transform each frame, as tweens move them.
void BM_PhysicsFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Course course(2000);
    std::vector<Transform*> eggs;
    for (int i = 0; i < 200; ++i) {
        const Vector3 top = course.tops[static_cast<std::size_t>(900 + i / 2)];
        GameObject& go = course.world->CreateObject("Egg");
        go.GetTransform().Position(top + Vector3(i % 2 ? 0.9f : -0.9f, 0.6f, 0));
        auto& sphere = go.AddComponent<SphereCollider>();
        sphere.Radius(0.4f);
        sphere.IsTrigger(true);
        eggs.push_back(&go.GetTransform());
    }
    CharacterController& cc = StandOn(course, course.tops[950]);
    const bool moving = state.range(0) != 0;
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.06f;
        cc.Move({0.03f * std::cos(t), -2.0f / 60.0f, 0.03f * std::sin(t)});
        if (moving)
            for (Transform* egg : eggs)
                egg->Translate({0.002f * std::cos(t), 0, 0}, Space::World);
        course.world->Tick(1.0 / 60.0);
    }
    state.counters["bodies"] = static_cast<double>(PhysicsWorld::Of(*course.world).BodyCount());
}
BENCHMARK(BM_PhysicsFrame)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
