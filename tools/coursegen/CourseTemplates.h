#pragma once
// The course's templates, in the order of the pools' step-ground list (a template's position there is
// its PrefabIndex): the grounds, rest grounds, decorations, check point and finish ground written by the
// generator under content/Map/StepGrounds/, then the eggs, obstacles and NPCs of content/Map/Units/.
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace coursegen {

enum class Kind { Ground, Rest, Finish, CheckPoint, Decoration, Egg };

// Heights at which the look of the grounds changes.
enum class Zone { Meadow, Rock, Sky };

struct ShapePart {
    std::string name;
    const char* shape; // "Box", "Sphere", "Capsule"
    eng::Vector3 position;
    eng::Vector3 scale;
    eng::Color color;
    eng::Vector3 rotation{};
};

struct CourseTemplate {
    std::string name;
    Kind kind;
    Zone zone = Zone::Meadow;
    eng::Vector3 size; // a ground's collider, its top at the template's origin; zero for none
    std::vector<ShapePart> look;
    bool generated = true; // false: a template of content/Map/Units/, not written here

    std::string ResourcePath() const;
};

// Every template, in PrefabIndex order.
const std::vector<CourseTemplate>& Templates();
// The index of a template by name; throws std::out_of_range for an unknown one.
int TemplateIndex(std::string_view name);

// Scene objects of the course that are not pooled units (they carry no StepGround).
inline constexpr const char* ThornPillarPath = "Map/Units/ThornPillar";
inline constexpr const char* RollingEggMakerPath = "Map/Units/RollingEggMaker";
// The obstacles and NPCs as one template, for every scene that holds the course.
inline constexpr const char* FixturesPath = "Map/CourseFixtures";

// The base camp: a scene object of its own (the map manager's BaseCamp), not a pooled unit.
inline constexpr const char* BaseCampPath = "Map/StepGrounds/BaseCamp";
inline constexpr eng::Vector3 BaseCampSize{34.0f, 2.0f, 34.0f};

// Clouds drifting around the course: scenery, not pooled units.
inline constexpr const char* CloudBankPath = "Map/StepGrounds/CloudBank";

// (resource path, file text) of every template the generator writes.
std::vector<std::pair<std::string, std::string>> TemplateFiles();

// Numbers as every course file writes them: at most three decimals, no trailing zeros, no "-0".
std::string Number(float value);
std::string Vec(eng::Vector3 v);

} // namespace coursegen
