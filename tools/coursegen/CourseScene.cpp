/*
 * Turns a finished Course into two JSON texts, the scene and the fixtures template, and writes
 * nothing to disk itself. Units carry an index into Templates(), which Instance resolves to a
 * resource path, while fixtures carry their path directly. Group then joins such entries into
 * named parents. SceneText puts the managers, the camera with its viewpoints, the base camp and
 * the course together, and brings in the fixtures through one reference to FixturesPath. The
 * pieces are joined as plain strings, so commas and the order of keys matter.
 */
#include "tools/coursegen/Course.h"
#include "tools/coursegen/CourseTemplates.h"

#include <cmath>
#include <fmt/format.h>

namespace coursegen {

namespace {

// p.templ has to be a valid index into Templates(), since it is used unchecked. Doubled braces are
// fmt's way to print a single one.
std::string Instance(const std::string& name, const Placement& p) {
    const CourseTemplate& t = Templates()[static_cast<std::size_t>(p.templ)];
    return fmt::format(
        "{{\"name\": \"{}\", \"instance\": \"${}\", \"position\": {}, \"rotation\": [0, {}, 0]}}", name,
        t.ResourcePath(), Vec(p.position), Number(p.yaw));
}

// The comma goes before an item and is left out for the first, so an empty list still gives a
// valid empty array. The text ends without a comma; the caller adds one unless the group is the
// last child.
std::string Group(const std::string& name, const std::vector<std::string>& items) {
    std::string text = fmt::format("    {{\"name\": \"{}\", \"children\": [", name);
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i ? ",\n      " : "\n      ") + items[i];
    return text + "\n    ]}";
}

// Names count from 1 and are padded to four digits, as in Egg0001, in the order of the list.
std::vector<std::string> Instances(const std::string& prefix, const std::vector<Placement>& list) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < list.size(); ++i)
        items.push_back(Instance(fmt::format("{}{:04}", prefix, i + 1), list[i]));
    return items;
}

// Where the course viewer looks from: the way on as the player sees it, low and high, the base camp,
// the climb's lower, middle and upper parts, the finish ground and the whole course from afar.
std::vector<std::string> Viewpoints(const Course& course) {
    // Both points are in course space; the rotation is worked out from them below.
    struct View {
        const char* name;
        eng::Vector3 eye;
        eng::Vector3 target;
    };
    const eng::Vector3 camp = course.baseCamp;
    const eng::Vector3 finish = course.path.back().position;
    const eng::Vector3 p1 = DevelopmentPoints[0], p4 = DevelopmentPoints[3], p5 = DevelopmentPoints[4];
    const eng::Vector3 p7 = DevelopmentPoints[6], p8 = DevelopmentPoints[7];
    const eng::Vector3 climb = (camp + p1) * 0.5f, middle = (p4 + p5) * 0.5f, ridge = (p7 + p8) * 0.5f;
    // As the player sees the way on: behind a ground, looking at the grounds a few jumps ahead.
    auto onTheWay = [&](std::size_t i) {
        // Reads four grounds ahead, so i + 4 must be inside the path. With the index at 8/9 of the
        // path used below, that takes at least 37 grounds: 37 * 8 / 9 is 32, and 32 + 4 is the
        // last index.
        const eng::Vector3 here = course.path[i].position, ahead = course.path[i + 4].position;
        eng::Vector3 back = here - ahead;
        // Flattened before normalizing, so the eye goes 7 units back on the level. On a climb the
        // way back also points down, which would pull the eye below its intended height.
        back.y = 0;
        back = back.Normalized() * 7.0f;
        return std::pair{here + back + eng::Vector3(0, 3.5f, 0),
                         (here + ahead) * 0.5f + eng::Vector3(0, 0.5f, 0)};
    };
    // For a path of 900 grounds these are the indices 100 and 800.
    const auto meadow = onTheWay(course.path.size() / 9), sky = onTheWay(course.path.size() * 8 / 9);
    const View views[] = {
        {"OnTheWayLow", meadow.first, meadow.second},
        {"OnTheWayHigh", sky.first, sky.second},
        {"BaseCamp", camp + eng::Vector3(28, 16, -32), camp + eng::Vector3(0, 2, 0)},
        {"FirstClimb", climb + eng::Vector3(95, 25, -80), climb},
        {"MiddleClimb", middle + eng::Vector3(80, 30, -90), middle},
        {"HighRidge", ridge + eng::Vector3(-20, 45, -130), ridge},
        {"Finish", finish + eng::Vector3(22, 14, -22), finish},
        {"WholeCourse", {-320, 650, -1500}, {-320, 650, 0}},
    };
    std::vector<std::string> items;
    for (const View& v : views) {
        const eng::Vector3 d = v.target - v.eye;
        // Yaw 0 looks along +z and pitch is positive downward, hence the negated y. For Finish the
        // direction is (-22, -14, 22), which gives a yaw of -45 and a pitch of about 24 degrees.
        const float yaw = std::atan2(d.x, d.z) * 57.2957795f;
        const float pitch = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.2957795f;
        // The name has to stay the first key, spelled just so: SceneText cuts it out again by its
        // position.
        items.push_back(fmt::format("{{\"name\": \"{}\", \"position\": {}, \"rotation\": {}}}", v.name,
                                    Vec(v.eye), Vec({pitch, yaw, 0})));
    }
    return items;
}

// Unlike Instance, this takes f.templ as the resource path itself, so no template is looked up.
std::string FixtureInstance(const std::string& name, const Fixture& f) {
    return fmt::format(
        "{{\"name\": \"{}\", \"instance\": \"${}\", \"position\": {}, \"rotation\": [0, {}, 0]}}", name,
        f.templ, Vec(f.position), Number(f.yaw));
}

std::vector<std::string> Fixtures(const std::string& prefix, const std::vector<Fixture>& list) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < list.size(); ++i)
        items.push_back(FixtureInstance(fmt::format("{}{:02}", prefix, i + 1), list[i]));
    return items;
}

} // namespace

// The root of this template is what the scene's Fixtures object instances, so the fixtures'
// positions stay in course space as long as that object has no offset.
std::string FixturesText(const Course& course) {
    std::string text = "{\"template\": {\"name\": \"CourseFixtures\", \"children\": [\n";
    text += Group("ThornPillars", Fixtures("ThornPillar", course.thornPillars)) + ",\n";
    text += Group("RollingEggMakers", Fixtures("RollingEggMaker", course.eggMakers)) + ",\n";
    text += Group("NPCs", Fixtures("UnlockNPC", course.npcs)) + ",\n";
    text += Group("Scenery", Fixtures("CloudBank", course.scenery)) + "\n";
    return text + "]}}\n";
}

// The path must be long enough for Viewpoints, which runs before any text is put together.
std::string SceneText(const Course& course) {
    std::string templates;
    // Keeps the order of Templates(), so a template's place in this list equals the PrefabIndex
    // written into its own file.
    for (const CourseTemplate& t : Templates())
        templates += (templates.empty() ? "\"$" : ", \"$") + t.ResourcePath() + "\"";
    std::string views;
    const std::vector<std::string> viewList = Viewpoints(course);
    std::string viewRefs;
    // The ten characters skipped are the opening brace, the key and the quote before the value;
    // the cut ends at the next quote. OnTheWayLow thus becomes @Viewpoints/OnTheWayLow#Transform.
    for (std::size_t i = 0; i < viewList.size(); ++i)
        viewRefs += fmt::format("{}\"@Viewpoints/{}#Transform\"", i ? ", " : "",
                                viewList[i].substr(10, viewList[i].find('"', 10) - 10));

    std::vector<std::string> path;
    for (std::size_t i = 0; i < course.path.size(); ++i)
        path.push_back(Instance(fmt::format("Ground{:04}", i + 1), course.path[i]));

    std::string text = "{\"objects\": [\n";
    text += "  {\"name\": \"Managers\", \"children\": [\n";
    text += "    {\"name\": \"SaveMapManager\", \"components\": [{\"type\": \"SaveMapManager\"}]},\n";
    // The characters, so that the NPCs know whom they offer.
    std::string characters;
    // The index picks both the character's resource and its name, so reordering PlayableCharacters
    // pairs names with other models.
    for (std::size_t i = 0; i < PlayableCharacters.size(); ++i)
        characters +=
            fmt::format("{}{{\"CharacterObj\": \"$Characters/Character_{}\", \"CharacterName\": \"{}\"}}",
                        i ? ", " : "", i, PlayableCharacters[i]);
    text += "    {\"name\": \"ResourceManager\", \"components\": [{\"type\": \"ResourceManager\", "
            "\"GO_StepGround\": [" +
            templates + "],\n      \"PlayableCharacter\": [" + characters + "]}]}\n  ]},\n";
    text += "  {\"name\": \"CourseCamera\", \"tag\": \"MainCamera\", \"components\": [{\"type\": \"Camera\", "
            "\"FieldOfView\": 55, \"NearClipPlane\": 0.5, \"FarClipPlane\": 4000, \"BackgroundColor\": "
            "[0.56, 0.76, "
            "0.96]}, {\"type\": \"CourseViewer\", \"SecondsPerView\": 1, \"Viewpoints\": [" +
            viewRefs + "]}]},\n";
    // The name of this parent is part of the references in viewRefs, so the two have to change
    // together.
    text += "  {\"name\": \"Viewpoints\", \"children\": [\n    " + [&] {
        std::string s;
        for (std::size_t i = 0; i < viewList.size(); ++i)
            s += (i ? ",\n    " : "") + viewList[i];
        return s;
    }() + "\n  ]},\n";
    text += fmt::format("  {{\"name\": \"BaseCamp\", \"instance\": \"${}\", \"position\": {}}},\n",
                        BaseCampPath, Vec(course.baseCamp));
    text += "  {\"name\": \"Course\", \"children\": [\n";
    text += Group("Path", path) + ",\n";
    text += Group("Eggs", Instances("Egg", course.eggs)) + ",\n";
    text += Group("CheckPoints", Instances("CheckPoint", course.checkPoints)) + ",\n";
    // One instance stands for the whole fixtures template, so its thorn pillars, egg makers, NPCs
    // and clouds are not listed here.
    text += fmt::format("    {{\"name\": \"Fixtures\", \"instance\": \"${}\"}},\n", FixturesPath);
    text += Group("Decorations", Instances("Decoration", course.decorations)) + "\n";
    text += "  ]}\n]}\n";
    return text;
}

} // namespace coursegen
