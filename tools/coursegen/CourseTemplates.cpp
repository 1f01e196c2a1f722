/*
 * Holds the table of course templates and turns it into JSON template files. Small helpers
 * describe a look as boxes, balls and pills, MakeTemplates collects the entries, and Templates()
 * builds that table once and keeps it. TemplateFiles then runs the generated entries through
 * TemplateText and adds the base camp and the cloud bank, which are outside the table. An entry's
 * position in the table is its identity: placements store it and the files carry it as
 * PrefabIndex. Grounds have their walking surface at y 0 and hang downward from there.
 */
#include "tools/coursegen/CourseTemplates.h"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace coursegen {

namespace {

using eng::Color;
using eng::Vector3;

namespace colors {
// Red, green and blue from 0 to 1; Color3 writes these three channels.
constexpr Color Grass{0.47f, 0.74f, 0.33f};
constexpr Color GrassLight{0.58f, 0.82f, 0.38f};
constexpr Color Soil{0.55f, 0.38f, 0.24f};
constexpr Color SoilDark{0.42f, 0.29f, 0.19f};
constexpr Color Rock{0.45f, 0.42f, 0.40f};
constexpr Color Stone{0.67f, 0.67f, 0.71f};
constexpr Color StoneDark{0.49f, 0.50f, 0.55f};
constexpr Color Moss{0.42f, 0.62f, 0.30f};
constexpr Color Wood{0.76f, 0.55f, 0.32f};
constexpr Color WoodDark{0.50f, 0.33f, 0.19f};
constexpr Color Cloud{0.97f, 0.98f, 1.0f};
constexpr Color CloudShade{0.84f, 0.88f, 0.95f};
constexpr Color Ice{0.74f, 0.89f, 0.97f};
constexpr Color IceDeep{0.50f, 0.72f, 0.92f};
constexpr Color Snow{0.95f, 0.96f, 0.98f};
constexpr Color Gold{0.98f, 0.78f, 0.25f};
constexpr Color Red{0.86f, 0.24f, 0.22f};
constexpr Color Trunk{0.45f, 0.30f, 0.18f};
constexpr Color Leaf{0.30f, 0.62f, 0.28f};
constexpr Color LeafLight{0.44f, 0.74f, 0.33f};
constexpr Color Pine{0.16f, 0.45f, 0.29f};
constexpr Color Pink{0.97f, 0.56f, 0.72f};
constexpr Color Yellow{1.0f, 0.87f, 0.30f};
constexpr Color White{0.98f, 0.98f, 0.95f};
constexpr Color Violet{0.66f, 0.52f, 0.92f};
constexpr Color Canvas{0.93f, 0.86f, 0.66f};
constexpr Color Teal{0.25f, 0.66f, 0.70f};
} // namespace colors

// The position is the centre of the part and the size its full extent, so a box of height h with
// its top at y 0 sits at -h / 2. Without a rotation, PartText leaves that key out.
ShapePart Box(std::string name, Vector3 at, Vector3 size, Color c, Vector3 rot = {}) {
    return {std::move(name), "Box", at, size, c, rot};
}
ShapePart Ball(std::string name, Vector3 at, Vector3 size, Color c) {
    return {std::move(name), "Sphere", at, size, c, {}};
}
// The y scale is half the height, since a capsule of scale 1 is placed here as two units tall: a
// trunk with y scale 0.6 has its centre at 0.6 and so stands on the ground.
ShapePart Pill(std::string name, Vector3 at, Vector3 size, Color c, Vector3 rot = {}) {
    return {std::move(name), "Capsule", at, size, c, rot};
}

// A floating island: a grass cap, a soil body and a rock hanging beneath.
std::vector<ShapePart> Island(float w, float t, Color top, Color body, Color under) {
    // Cap and body together fill exactly the thickness t, as the collider does. For t = 0.6 the
    // cap runs from 0 to -0.24 and the body from there to -0.6. The rock lies mostly below that,
    // outside the collider. BaseCampText replaces the third part by its index, so keep this order.
    return {Box("Top", {0, -t * 0.2f, 0}, {w, t * 0.4f, w}, top),
            Box("Body", {0, -t * 0.7f, 0}, {w * 0.94f, t * 0.6f, w * 0.94f}, body),
            Ball("Under", {0, -t - w * 0.15f, 0}, {w * 0.78f, w * 0.5f, w * 0.78f}, under)};
}

// The moss is 0.04 thick and centred at 0.01, so it shows 0.03 above the stone instead of sharing
// its surface. The finish ground swaps the second part for its carpet by index, so the moss has to
// stay there.
std::vector<ShapePart> Slab(float w, float t, Color top, Color under) {
    return {Box("Slab", {0, -t * 0.5f, 0}, {w, t, w}, top),
            Box("Moss", {w * 0.12f, 0.01f, -w * 0.1f}, {w * 0.5f, 0.04f, w * 0.42f}, colors::Moss),
            Ball("Under", {0, -t - w * 0.12f, 0}, {w * 0.7f, w * 0.4f, w * 0.7f}, under)};
}

// The length comes first among the parameters but runs along z, so the matching template size is
// {w, t, l}. The beams are 0.24 high and centred 0.12 below the deck, which makes them touch its
// underside.
std::vector<ShapePart> Plank(float l, float t, float w) {
    return {Box("Deck", {0, -t * 0.5f, 0}, {w, t, l}, colors::Wood),
            Box("Seam", {0, 0.005f, 0}, {0.05f, 0.02f, l * 0.98f}, colors::WoodDark),
            Box("BeamA", {0, -t - 0.12f, l * 0.32f}, {w * 1.12f, 0.24f, 0.28f}, colors::WoodDark),
            Box("BeamB", {0, -t - 0.12f, -l * 0.32f}, {w * 1.12f, 0.24f, 0.28f}, colors::WoodDark)};
}

// The flat base gives the walking surface at y 0, and the puffs and the underside dress it.
std::vector<ShapePart> CloudPad(float w, float t) {
    std::vector<ShapePart> look{Box("Base", {0, -t * 0.5f, 0}, {w, t, w}, colors::Cloud)};
    const float d = w * 0.42f;
    const char* names[4] = {"PuffN", "PuffE", "PuffS", "PuffW"};
    // Unit steps to the north, east, south and west, in the order of the names. The puffs' centres
    // lie at 0.45 of the width, just inside the base's edge at 0.5.
    const float ox[4] = {0, 1, 0, -1}, oz[4] = {1, 0, -1, 0};
    for (int i = 0; i < 4; ++i)
        look.push_back(Ball(names[i], {ox[i] * w * 0.45f, -t * 0.6f, oz[i] * w * 0.45f}, {d, t * 0.9f, d},
                            i % 2 ? colors::CloudShade : colors::Cloud));
    look.push_back(Ball("Under", {0, -t - 0.1f, 0}, {w * 0.8f, t * 1.2f, w * 0.8f}, colors::CloudShade));
    return look;
}

// The rim's top meets the slab's underside at -t, and the shard hangs from there.
std::vector<ShapePart> IcePad(float w, float t) {
    return {Box("Ice", {0, -t * 0.5f, 0}, {w, t, w}, colors::Ice),
            Box("Rim", {0, -t - 0.06f, 0}, {w * 0.9f, 0.12f, w * 0.9f}, colors::IceDeep),
            Ball("Shard", {0, -t - w * 0.32f, 0}, {w * 0.46f, w * 0.8f, w * 0.46f}, colors::IceDeep)};
}

// The size becomes the collider in TemplateText and the box the generator measures jumps with, so
// it must agree with the dimensions given to the look. Rest and finish grounds are made here too.
CourseTemplate Ground(std::string name, Kind kind, Zone zone, Vector3 size, std::vector<ShapePart> look) {
    return {std::move(name), kind, zone, size, std::move(look), true};
}

// The size stays zero because TemplateText gives decorations no collider. The zone decides at
// which heights the generator may pick it.
CourseTemplate Decoration(std::string name, Zone zone, std::vector<ShapePart> look) {
    return {std::move(name), Kind::Decoration, zone, {}, std::move(look), true};
}

// An entry that needs an index and a path but gets no file from here: with generated false,
// TemplateFiles skips it and ResourcePath points to Map/Units. The zone is a filler, as the
// generator sorts by zone just grounds, rests and decorations.
CourseTemplate Unit(std::string name, Kind kind) {
    return {std::move(name), kind, Zone::Meadow, {}, {}, false};
}

// The order of the entries sets their indices, so inserting one in the middle shifts the
// PrefabIndex of those after it, and templates and scene must be written again together. The
// generator draws from its lists by zone without checking for an empty one, so each zone needs at
// least one ground and one decoration.
std::vector<CourseTemplate> MakeTemplates() {
    namespace c = colors;
    std::vector<CourseTemplate> t;
    // The egg keeps the first place: its template's own PrefabIndex is 0.
    t.push_back(Unit("EggCoin", Kind::Egg));
    t.push_back(Ground("MeadowSmall", Kind::Ground, Zone::Meadow, {2.6f, 0.6f, 2.6f},
                       Island(2.6f, 0.6f, c::Grass, c::Soil, c::Rock)));
    t.push_back(Ground("MeadowWide", Kind::Ground, Zone::Meadow, {3.4f, 0.7f, 3.4f},
                       Island(3.4f, 0.7f, c::GrassLight, c::Soil, c::Rock)));
    // The plank is longer along z, which the generator turns toward the direction of the jump,
    // give or take a small jitter.
    t.push_back(
        Ground("WoodPlank", Kind::Ground, Zone::Meadow, {1.8f, 0.35f, 4.4f}, Plank(4.4f, 0.35f, 1.8f)));
    t.push_back(Ground("StoneSmall", Kind::Ground, Zone::Rock, {2.4f, 0.6f, 2.4f},
                       Slab(2.4f, 0.6f, c::Stone, c::StoneDark)));
    t.push_back(Ground("StoneWide", Kind::Ground, Zone::Rock, {3.2f, 0.7f, 3.2f},
                       Slab(3.2f, 0.7f, c::StoneDark, c::Rock)));
    t.push_back(Ground("RopePlank", Kind::Ground, Zone::Rock, {1.6f, 0.3f, 4.0f}, Plank(4.0f, 0.3f, 1.6f)));
    t.push_back(Ground("CloudPad", Kind::Ground, Zone::Sky, {3.0f, 0.5f, 3.0f}, CloudPad(3.0f, 0.5f)));
    t.push_back(Ground("IcePad", Kind::Ground, Zone::Sky, {2.6f, 0.45f, 2.6f}, IcePad(2.6f, 0.45f)));
    // One rest ground per zone: the generator keeps a single index for each, so a second one would
    // replace the first.
    t.push_back(Ground("RestMeadow", Kind::Rest, Zone::Meadow, {6.4f, 0.9f, 6.4f},
                       Island(6.4f, 0.9f, c::Grass, c::SoilDark, c::Rock)));
    t.push_back(Ground("RestStone", Kind::Rest, Zone::Rock, {6.4f, 0.9f, 6.4f},
                       Slab(6.4f, 0.9f, c::Stone, c::StoneDark)));
    t.push_back(Ground("RestCloud", Kind::Rest, Zone::Sky, {6.4f, 0.8f, 6.4f}, CloudPad(6.4f, 0.8f)));
    {
        // Starts from a slab and replaces its moss, the part at index 1, with the carpet.
        auto look = Slab(14.0f, 1.2f, c::White, c::Gold);
        look[1] = Box("Carpet", {0, 0.01f, 0}, {2.2f, 0.03f, 12.0f}, c::Red);
        for (int i = 0; i < 4; ++i) {
            // The low bit of i picks the side in x and the next one the side in z: 0 is (-6, -6),
            // 1 is (6, -6), 2 is (-6, 6) and 3 is (6, 6).
            const float x = (i % 2 ? 1.0f : -1.0f) * 6.0f, z = (i / 2 ? 1.0f : -1.0f) * 6.0f;
            look.push_back(Pill(fmt::format("Pillar{}", i + 1), {x, 1.6f, z}, {0.7f, 1.6f, 0.7f}, c::White));
            // A pillar of y scale 1.6 ends at 3.2, and the 0.8 high orb centred at 3.6 rests
            // there.
            look.push_back(Ball(fmt::format("Orb{}", i + 1), {x, 3.6f, z}, {0.8f, 0.8f, 0.8f}, c::Gold));
        }
        // The beam spans 4.1 to 4.7 in height, and the posts end at 4.4, inside it, so no gap
        // shows.
        look.push_back(Box("Arch", {0, 4.4f, 5.2f}, {6.0f, 0.6f, 0.6f}, c::Gold));
        look.push_back(Pill("ArchL", {-2.8f, 2.2f, 5.2f}, {0.5f, 2.2f, 0.5f}, c::Gold));
        look.push_back(Pill("ArchR", {2.8f, 2.2f, 5.2f}, {0.5f, 2.2f, 0.5f}, c::Gold));
        look.push_back(Ball("Trophy", {0, 1.1f, 4.0f}, {1.4f, 1.9f, 1.4f}, c::Gold));
        t.push_back(Ground("FinishGround", Kind::Finish, Zone::Sky, {14.0f, 1.2f, 14.0f}, std::move(look)));
    }
    // Written out in full because neither helper fits: it has a look and a file, but no ground
    // size. Its trigger is fixed in TemplateText.
    t.push_back({"CheckPoint",
                 Kind::CheckPoint,
                 Zone::Meadow,
                 {},
                 {Ball("Base", {0, 0.05f, 0}, {0.7f, 0.16f, 0.7f}, c::StoneDark),
                  Pill("Pole", {0, 1.3f, 0}, {0.12f, 1.25f, 0.12f}, c::White),
                  Box("Flag", {0.46f, 2.25f, 0}, {0.84f, 0.52f, 0.05f}, c::Red),
                  Ball("Knob", {0, 2.6f, 0}, {0.2f, 0.2f, 0.2f}, c::Gold)},
                 true});
    t.push_back(Decoration("Tree", Zone::Meadow,
                           {Pill("Trunk", {0, 0.6f, 0}, {0.3f, 0.6f, 0.3f}, c::Trunk),
                            Ball("Crown", {0, 1.8f, 0}, {1.6f, 1.4f, 1.6f}, c::Leaf),
                            Ball("CrownTop", {0.15f, 2.5f, 0.1f}, {1.0f, 0.9f, 1.0f}, c::LeafLight)}));
    t.push_back(Decoration("Pine", Zone::Rock,
                           {Pill("Trunk", {0, 0.45f, 0}, {0.24f, 0.45f, 0.24f}, c::Trunk),
                            Ball("Low", {0, 1.1f, 0}, {1.3f, 0.8f, 1.3f}, c::Pine),
                            Ball("Mid", {0, 1.7f, 0}, {0.95f, 0.7f, 0.95f}, c::Pine),
                            Ball("Tip", {0, 2.2f, 0}, {0.55f, 0.6f, 0.55f}, c::Pine)}));
    t.push_back(Decoration("SnowPine", Zone::Sky,
                           {Pill("Trunk", {0, 0.45f, 0}, {0.24f, 0.45f, 0.24f}, c::Trunk),
                            Ball("Low", {0, 1.1f, 0}, {1.3f, 0.8f, 1.3f}, c::Pine),
                            Ball("Mid", {0, 1.7f, 0}, {0.95f, 0.7f, 0.95f}, c::Pine),
                            Ball("Tip", {0, 2.2f, 0}, {0.55f, 0.6f, 0.55f}, c::Snow),
                            Ball("SnowCap", {0, 1.48f, 0}, {1.0f, 0.22f, 1.0f}, c::Snow)}));
    t.push_back(Decoration("Bush", Zone::Meadow,
                           {Ball("Left", {-0.3f, 0.3f, 0}, {0.7f, 0.6f, 0.7f}, c::Leaf),
                            Ball("Right", {0.3f, 0.28f, 0.1f}, {0.6f, 0.55f, 0.6f}, c::LeafLight),
                            Ball("Back", {0, 0.38f, -0.25f}, {0.65f, 0.7f, 0.65f}, c::Leaf),
                            Ball("Berry", {0.25f, 0.55f, 0.25f}, {0.14f, 0.14f, 0.14f}, c::Red)}));
    {
        std::vector<ShapePart> look;
        // The three arrays run in parallel, one entry per flower, so they and the loop's bound
        // must keep the same length.
        const Color petals[5] = {c::Pink, c::Yellow, c::White, c::Violet, c::Pink};
        const float px[5] = {0.0f, 0.35f, -0.3f, 0.2f, -0.1f}, pz[5] = {0.0f, 0.2f, 0.25f, -0.35f, -0.25f};
        for (int i = 0; i < 5; ++i) {
            look.push_back(
                Pill(fmt::format("Stem{}", i + 1), {px[i], 0.15f, pz[i]}, {0.04f, 0.15f, 0.04f}, c::Leaf));
            look.push_back(
                Ball(fmt::format("Bloom{}", i + 1), {px[i], 0.33f, pz[i]}, {0.2f, 0.14f, 0.2f}, petals[i]));
        }
        t.push_back(Decoration("Flowers", Zone::Meadow, std::move(look)));
    }
    t.push_back(Decoration("Rocks", Zone::Rock,
                           {Ball("Big", {0, 0.25f, 0}, {0.8f, 0.55f, 0.7f}, c::StoneDark),
                            Ball("Small", {0.5f, 0.15f, 0.2f}, {0.4f, 0.3f, 0.35f}, c::Stone)}));
    t.push_back(Decoration("Mushroom", Zone::Meadow,
                           {Pill("Stem", {0, 0.3f, 0}, {0.22f, 0.3f, 0.22f}, c::White),
                            Ball("Cap", {0, 0.62f, 0}, {0.75f, 0.38f, 0.75f}, c::Red),
                            Ball("Dot1", {0.18f, 0.77f, 0.1f}, {0.1f, 0.06f, 0.1f}, c::White),
                            Ball("Dot2", {-0.15f, 0.76f, -0.12f}, {0.1f, 0.06f, 0.1f}, c::White)}));
    // The tilts are in degrees, in the order x, y, z, and give the crystals their leaning look.
    t.push_back(
        Decoration("Crystals", Zone::Sky,
                   {Box("Tall", {0, 0.55f, 0}, {0.28f, 1.1f, 0.28f}, c::IceDeep, {8, 0, 12}),
                    Box("Lean", {0.3f, 0.35f, 0.1f}, {0.2f, 0.7f, 0.2f}, c::Ice, {-10, 0, -25}),
                    Box("Low", {-0.25f, 0.22f, -0.1f}, {0.18f, 0.45f, 0.18f}, c::Teal, {15, 0, 20})}));
    t.push_back(Decoration("Lantern", Zone::Sky,
                           {Pill("Post", {0, 0.7f, 0}, {0.1f, 0.7f, 0.1f}, c::WoodDark),
                            Box("Lamp", {0, 1.5f, 0}, {0.3f, 0.36f, 0.3f}, c::Yellow),
                            Box("Roof", {0, 1.72f, 0}, {0.42f, 0.08f, 0.42f}, c::WoodDark)}));
    return t;
}

std::string Color3(Color c) {
    return fmt::format("[{}, {}, {}]", Number(c.r), Number(c.g), Number(c.b));
}

// The rotation is written when at least one angle is not zero, which keeps the many upright parts
// short.
std::string PartText(const ShapePart& p) {
    std::string rot;
    if (p.rotation.x != 0 || p.rotation.y != 0 || p.rotation.z != 0)
        rot = fmt::format(", \"rotation\": {}", Vec(p.rotation));
    return fmt::format("{{\"name\": \"{}\", \"position\": {}{}, \"scale\": {}, \"components\": [{{\"type\": "
                       "\"MeshRenderer\", \"Shape\": \"{}\", \"Color\": {}}}]}}",
                       p.name, Vec(p.position), rot, Vec(p.scale), p.shape, Color3(p.color));
}

// The parts come first, then the extra entries, which must already be JSON objects. Testing the
// text itself for emptiness puts the commas right even when there are no parts, and with nothing
// at all the array is just empty.
std::string Children(const std::vector<ShapePart>& look, const std::vector<std::string>& extra = {}) {
    std::string text;
    for (const ShapePart& p : look)
        text += (text.empty() ? "\n    " : ",\n    ") + PartText(p);
    for (const std::string& e : extra)
        text += (text.empty() ? "\n    " : ",\n    ") + e;
    return text + "\n  ";
}

// Moved down by half the height so that its top lies at y 0, the same box the generator assumes: a
// height of 0.6 gives a centre at -0.3.
std::string GroundCollider(Vector3 size) {
    return fmt::format("{{\"type\": \"BoxCollider\", \"Center\": {}, \"Size\": {}}}",
                       Vec({0, -size.y * 0.5f, 0}), Vec(size));
}

// The index must be the entry's place in Templates(), not a count of the files written.
std::string TemplateText(const CourseTemplate& t, int index) {
    // Goes into every template made here, whatever its kind; decorations also get the flag that
    // lets them be switched.
    const std::string unit = fmt::format("{{\"type\": \"StepGround\", \"PrefabIndex\": {}{}}}", index,
                                         t.kind == Kind::Decoration ? ", \"CanOnOffDecoration\": true" : "");
    std::string tag, components = unit, extra;
    std::vector<std::string> more;
    // The kind decides the tag, the collider and the extra children. Decorations fall through to
    // the default and get neither tag nor collider.
    switch (t.kind) {
    case Kind::Ground:
    case Kind::Rest:
        tag = ", \"tag\": \"Ground\"";
        components += ", " + GroundCollider(t.size);
        break;
    case Kind::Finish: {
        tag = ", \"tag\": \"Ground\"";
        components += ", " + GroundCollider(t.size);
        // The four playable characters wait on both sides of the carpet's end, where the player's walk
        // stops, turned toward the camera behind it, and spin when the ending reaches them.
        constexpr float friends[4][3] = {
            {-1.9f, 2.2f, 160.0f}, {1.9f, 2.2f, 200.0f}, {-3.4f, 1.0f, 160.0f}, {3.4f, 1.0f, 200.0f}};
        // Filled along with the friends, because the goal further down lists their animators.
        std::string friendRefs;
        for (int i = 0; i < 4; ++i) {
            // The arguments are numbered because the index appears twice, in the name and in the
            // character's path; fmt does not allow numbered and plain braces in one format. The
            // three figures of a row are x, z and yaw.
            more.push_back(fmt::format(
                "{{\"name\": \"Friend{0}\", \"position\": [{1}, 0, {2}], \"rotation\": [0, {3}, 0], "
                "\"components\": [{{\"type\": \"Animator\", \"Controller\": "
                "\"$Characters/Anim/ModelAnimator\"}}], "
                "\"children\": [{{\"name\": \"Body\", \"children\": [{{\"instance\": "
                "\"$Characters/Character_{0}\", "
                "\"part\": \"Body/Model\"}}]}}]}}",
                i, Number(friends[i][0]), Number(friends[i][1]), Number(friends[i][2])));
            // The reference starts with the template's name, so renaming FinishGround in the table
            // means changing it here and in the goal too.
            friendRefs += fmt::format("{}\"@FinishGround/Friend{}#Animator\"", i ? ", " : "", i);
        }
        // The goal's trigger, which plays the ending, and the ending's two points.
        more.push_back(fmt::format(
            "{{\"name\": \"Goal\", \"position\": [0, 1.5, 0], \"components\": [{{\"type\": "
            "\"BoxCollider\", \"IsTrigger\": true, \"Size\": [8, 3, 8]}}, {{\"type\": \"FinishGround\", "
            "\"SetPlayerPoint\": \"@FinishGround/SetPlayerPoint#Transform\", \"PlayerMoveToPoint\": "
            "\"@FinishGround/PlayerMoveToPoint#Transform\", \"EndingActorAnim_Friends\": [{}]}}]}}",
            friendRefs));
        // The player is set at z -3.5 and walks to z 2.8, which is 6.3 units along the carpet.
        // That ends just past the nearer pair of friends at z 2.2 and short of the trophy at z 4.
        more.push_back("{\"name\": \"SetPlayerPoint\", \"position\": [0, 0.02, -3.5]}");
        more.push_back("{\"name\": \"PlayerMoveToPoint\", \"position\": [0, 0.02, 2.8]}");
        break;
    }
    case Kind::CheckPoint:
        tag = ", \"tag\": \"CheckPoint\"";
        // The trigger is 3 high and centred at 1.5, so it starts at the ground. It reaches 2.2 to
        // each side.
        components +=
            ", {\"type\": \"CheckPoint\", \"RespawnPoint\": \"@CheckPoint/RespawnPoint#Transform\"}, "
            "{\"type\": \"BoxCollider\", \"IsTrigger\": true, \"Center\": [0, 1.5, 0], \"Size\": "
            "[4.4, 3, 4.4]}";
        // Set to the side of the pole away from the flag, and still inside the trigger.
        more.push_back("{\"name\": \"RespawnPoint\", \"position\": [-1.4, 0.05, 0]}");
        break;
    default:
        break;
    }
    return fmt::format("{{\"template\": {{\"name\": \"{}\"{}, \"components\": [{}], \"children\": [{}]}}}}\n",
                       t.name, tag, components, Children(t.look, more));
}

// The camp is not in the table, so it has no index and no StepGround component, but it gets the
// Ground tag and a collider like the grounds.
std::string BaseCampText() {
    namespace c = colors;
    const Vector3 s = BaseCampSize;
    std::vector<ShapePart> look = Island(s.x, s.y, c::Grass, c::Soil, c::Rock);
    // Index 2 is the island's hanging rock. Its own depth grows with the width, so the camp uses a
    // fixed one of 14 instead, with a smaller tip below.
    look[2] = Ball("Under", {0, -s.y - 5.0f, 0}, {s.x * 0.8f, 14.0f, s.x * 0.8f}, c::Rock);
    look.push_back(Ball("UnderTip", {2.0f, -s.y - 12.0f, -1.0f}, {9.0f, 10.0f, 9.0f}, c::SoilDark));
    // Tents, a camp fire, a sign toward the first step and trees around the edge.
    const float tents[3][3] = {{-9.0f, -8.0f, 20.0f}, {-4.0f, -11.0f, -15.0f}, {-11.0f, -2.0f, 60.0f}};
    // The rows hold x, z and yaw in degrees.
    for (int i = 0; i < 3; ++i) {
        const float x = tents[i][0], z = tents[i][1], yaw = tents[i][2];
        // A box turned on its long edge, half sunk: a ridge tent.
        look.push_back(Box(fmt::format("Tent{}", i + 1), {x, 0.0f, z}, {2.2f, 2.2f, 2.8f},
                           i == 1 ? c::Teal : c::Canvas, {0, yaw, 45}));
        // The door sits 1.41 from the tent's middle along its yaw, just in front of the end wall
        // at 1.4. For the first tent, at (-9, -8) with a yaw of 20, that is about (-8.52, -6.68).
        // The factor 0.01745 turns degrees into radians.
        look.push_back(
            Box(fmt::format("Tent{}Door", i + 1),
                {x + std::sin(yaw * 0.01745f) * 1.41f, 0.45f, z + std::cos(yaw * 0.01745f) * 1.41f},
                {0.6f, 0.9f, 0.04f}, c::WoodDark, {0, yaw, 0}));
    }
    look.push_back(Ball("FireStones", {-3.0f, 0.08f, -3.0f}, {1.4f, 0.2f, 1.4f}, c::StoneDark));
    look.push_back(Ball("Fire", {-3.0f, 0.4f, -3.0f}, {0.6f, 0.8f, 0.6f}, c::Yellow));
    look.push_back(Pill("SignPost", {6.0f, 0.8f, 6.0f}, {0.15f, 0.8f, 0.15f}, c::WoodDark));
    look.push_back(Box("SignBoard", {6.0f, 1.5f, 6.0f}, {1.4f, 0.6f, 0.1f}, c::Wood, {0, 45, 0}));
    const float trees[6][2] = {{-14, 12}, {-13, -13}, {13, -14}, {-15, 2}, {2, -15}, {14, 13}};
    for (int i = 0; i < 6; ++i) {
        const float x = trees[i][0], z = trees[i][1];
        look.push_back(Pill(fmt::format("Trunk{}", i + 1), {x, 0.9f, z}, {0.45f, 0.9f, 0.45f}, c::Trunk));
        look.push_back(Ball(fmt::format("Crown{}", i + 1), {x, 2.8f, z}, {2.6f, 2.3f, 2.6f},
                            i % 2 ? c::Leaf : c::LeafLight));
    }
    // The tufts share one parent, so they can be reached as a single object. It is built as text
    // and handed to Children as an extra, because a ShapePart cannot have children.
    std::string grass = "{\"name\": \"CanOnOffGrass\", \"children\": [";
    const float tufts[10][2] = {{-6, 4},  {-2, 9}, {3, 3},    {8, -4},   {11, 6},
                                {-10, 9}, {4, -9}, {-7, -13}, {10, -10}, {0, 13}};
    for (int i = 0; i < 10; ++i) {
        // Every third tuft from the first on is moss: numbers 1, 4, 7 and 10.
        grass +=
            (i ? ", " : "") + PartText(Ball(fmt::format("Tuft{}", i + 1), {tufts[i][0], 0.12f, tufts[i][1]},
                                            {0.9f, 0.35f, 0.9f}, i % 3 ? c::GrassLight : c::Moss));
    }
    grass += "]}";
    return fmt::format("{{\"template\": {{\"name\": \"BaseCamp\", \"tag\": \"Ground\", \"components\": [{}], "
                       "\"children\": [{}]}}}}\n",
                       GroundCollider(s), Children(look, {grass}));
}

// Pure scenery without collider or tag. Its origin is in the middle of the puffs, not at a surface
// as with the grounds.
std::string CloudBankText() {
    namespace c = colors;
    const std::vector<ShapePart> look{Ball("Puff1", {0, 0, 0}, {14, 6, 10}, c::Cloud),
                                      Ball("Puff2", {6, 1.2f, 1}, {10, 6, 8}, c::Cloud),
                                      Ball("Puff3", {-6, 0.6f, -1}, {9, 5, 7}, c::CloudShade),
                                      Ball("Puff4", {2, -1.4f, -2}, {12, 3.5f, 9}, c::CloudShade),
                                      Ball("Puff5", {-2, 2.2f, 2}, {7, 5, 6}, c::Cloud)};
    return fmt::format("{{\"template\": {{\"name\": \"CloudBank\", \"children\": [{}]}}}}\n", Children(look));
}

} // namespace

// Serves both as the file's path and, after a "$", as the reference in the scene, so the two
// cannot drift apart.
std::string CourseTemplate::ResourcePath() const {
    return (generated ? "Map/StepGrounds/" : "Map/Units/") + name;
}

// Built on the first call and never changed after, so indices and references into it hold for the
// whole run.
const std::vector<CourseTemplate>& Templates() {
    static const std::vector<CourseTemplate> all = MakeTemplates();
    return all;
}

// Names are compared exactly and the first match wins, so they should be unique. An unknown name
// throws instead of giving an index that would point at a wrong template.
int TemplateIndex(std::string_view name) {
    const auto& all = Templates();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name)
            return static_cast<int>(i);
    throw std::out_of_range(fmt::format("no course template \"{}\"", name));
}

std::vector<std::pair<std::string, std::string>> TemplateFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    const auto& all = Templates();
    // i counts the skipped entries too, which keeps it equal to the place in the table:
    // MeadowSmall is the first file written, yet its index is 1.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].generated)
            files.emplace_back(all[i].ResourcePath(), TemplateText(all[i], static_cast<int>(i)));
    files.emplace_back(BaseCampPath, BaseCampText());
    files.emplace_back(CloudBankPath, CloudBankText());
    return files;
}

// Rounds to three decimals and trims, which keeps the files short. 2.6 comes out as "2.6", and 14
// goes from "14.000" over "14." to "14". The value has to be finite, as JSON has no way to write
// infinity.
std::string Number(float value) {
    std::string s = fmt::format("{:.3f}", static_cast<double>(value));
    // The point stops this loop, so zeros before it are kept: "100.000" becomes "100.", not "1".
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    // A tiny negative value such as -0.0004 rounds to "-0.000" and is trimmed to "-0".
    if (s == "-0")
        s = "0";
    return s;
}

// Used for positions, scales and rotations alike, in the order x, y, z.
std::string Vec(eng::Vector3 v) {
    return fmt::format("[{}, {}, {}]", Number(v.x), Number(v.y), Number(v.z));
}

} // namespace coursegen
