#pragma once
// The course as the generator lays it out: every unit with its template, pose and role, from the base
// camp to the finish ground, and the map-editor scene written from it.
#include "engine/core/Vector3.h"
#include "game/player/ThirdPersonController.h"
#include "tools/coursegen/Solid.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace coursegen {

struct Placement {
    int templ = 0; // index into Templates()
    eng::Vector3 position;
    float yaw = 0.0f;
    // Grounds only: the collider as placed.
    Solid Box() const;
};

// A scene object that is not a pooled unit, by its template.
struct Fixture {
    std::string templ;
    eng::Vector3 position;
    float yaw = 0.0f;
};

struct Course {
    eng::Vector3 baseCamp; // the top's centre
    // The grounds in the order they are climbed, ending with the finish ground.
    std::vector<Placement> path;
    std::vector<Placement> eggs;
    std::vector<Placement> decorations;
    std::vector<Placement> checkPoints;
    std::vector<Fixture> thornPillars;
    std::vector<Fixture> eggMakers;
    std::vector<Fixture> npcs;
    std::vector<Fixture> scenery;
};

// The points the development keys 1 to 9 put the player at; each lands on a ground of the course.
inline constexpr const auto& DevelopmentPoints = ThirdPersonController::DevelopmentPoints;
// The climb starts above this height, and heights above the top count as the highest.
inline constexpr float GameStartHeight = 17.0f;
inline constexpr float MaxHeight = 1294.5f;
inline constexpr std::uint64_t DefaultSeed = 20261227;

// The characters the NPCs offer, with their prices in eggs (characters 0 and 1 are open from the start).
struct Offer {
    int characterIndex;
    int price;
    int nearPoint;     // the development point whose rest ground the NPC stands on
    const char* templ; // the NPC's template, which carries the character and the price
};
inline constexpr std::array<Offer, 2> Offers{
    {{2, 100, 1, "Map/Units/UnLockCharacterNPC"}, {3, 300, 5, "Map/Units/UnLockCharacterNPC3"}}};

// The playable characters' names, by character index (their templates are content/Characters/Character_N).
inline constexpr std::array<const char*, 4> PlayableCharacters{{"Hen", "Rooster", "Silkie", "Chick"}};

Course Generate(std::uint64_t seed = DefaultSeed);

// The map-editor scene: the managers, the base camp, the course's units grouped by role, and the
// viewpoints of the course viewer.
std::string SceneText(const Course& course);
// The obstacles and NPCs, as the template the scene instances.
std::string FixturesText(const Course& course);

} // namespace coursegen
