/*
 * Feeds character templates to the template check and compares the problem lines it appends to a
 * list. The shipped characters must give none; copies of one of them, broken in a single place as
 * JSON, must give exactly one line about that place. The broken copy travels as text: the file is
 * read and parsed, edited through the two lookup helpers, written out again and loaded under a
 * made-up path, which then appears in the problem lines. Two more cases cover a thin animator
 * controller and templates whose controller is absent or misplaced.
 */
#include "game/characters/CharacterTemplateCheck.h"

#include "engine/core/Json.h"
#include "tests/scenario/FeelRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using eng::test::TestWorld;

namespace {

// A file that cannot be opened gives an empty string here, not an error.
std::string ReadContent(const std::string& rel) {
    std::ifstream in(eng::Content::Root() / rel);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Text that does not load as a GameObject leaves the list empty. The callers expect at least one
// problem, so a failed load still fails their checks.
std::vector<std::string> CheckText(TestWorld& tw, const std::string& text) {
    const auto* root =
        dynamic_cast<const eng::GameObject*>(tw.content().LoadFromText("Characters/Broken", text));
    std::vector<std::string> problems;
    if (root)
        CharacterTemplateCheck::Check("Characters/Broken", *root, problems);
    return problems;
}

// Returns a reference into the document, so a change or erase by the caller edits the template
// itself. The first component of the type wins, and a missing one throws, so a case cannot pass by
// breaking nothing.
eng::Json& Component(eng::Json& object, std::string_view type) {
    for (eng::Json& c : object["components"])
        if (c["type"] == type)
            return c;
    throw std::logic_error(std::string("no ") + std::string(type));
}

// Looks among the direct children only; deeper objects are reached by nesting the calls.
eng::Json& Child(eng::Json& object, std::string_view name) {
    for (eng::Json& c : object["children"])
        if (c["name"] == name)
            return c;
    throw std::logic_error(std::string("no child ") + std::string(name));
}

class CharacterTemplateCheckTest : public ::testing::Test {
protected:
    void SetUp() override { feel::RegisterTypes(); }
};

TEST_F(CharacterTemplateCheckTest, TheShippedCharactersCarryEveryPiece) {
    TestWorld tw;
    for (int i = 0; i < 4; ++i) {
        const std::string path = fmt::format("Characters/Character_{}", i);
        const auto* root = tw.content().Load<eng::GameObject>(path);
        ASSERT_NE(root, nullptr) << path;
        std::vector<std::string> problems;
        // Check appends to the list, so a fresh one is used for each character and its failure
        // shows just its own lines.
        CharacterTemplateCheck::Check(path, *root, problems);
        EXPECT_EQ(problems, std::vector<std::string>{}) << path;
    }
}

TEST_F(CharacterTemplateCheckTest, EachMissingPieceIsOneLineNamingTheFileAndThePiece) {
    // The edit is applied to the template's root object, and the line is a fragment that the
    // single reported problem must contain.
    struct Case {
        const char* what;
        std::function<void(eng::Json& root)> breakIt;
        const char* line;
    };
    // The edits are chosen so that one piece fails without dragging others along. For the head
    // offset, a centre 0.14 above the root plus the radius 0.28 reaches 0.42, far below the
    // capsule top at 1.40. For the layers, 513 has bits 0 and 9 set, and 256 adds bit 8, which the
    // expected line names as the character's own layer.
    const Case cases[] = {
        {"untagged", [](eng::Json& r) { r["tag"] = "Untagged"; },
         "the root is tagged \"Untagged\", not \"Player\""},
        {"no body", [](eng::Json& r) { Component(r, "ThirdPersonController").erase("BodyTrans"); },
         "BodyTrans is not set: the character cannot turn"},
        {"no capsule", [](eng::Json& r) { Component(r, "ThirdPersonController").erase("_controller"); },
         "_controller is not set"},
        {"default head offset",
         [](eng::Json& r) { Component(r, "ThirdPersonController")["HeadOffset"] = -0.14; },
         "HeadOffset -0.14 puts the head sphere (centre 0.14 above the root, radius 0.28) below the top of "
         "the "
         "capsule at 1.40"},
        {"no ground layers", [](eng::Json& r) { Component(r, "ThirdPersonController")["GroundLayers"] = 0; },
         "GroundLayers is empty"},
        {"own layer", [](eng::Json& r) { Component(r, "ThirdPersonController")["GroundLayers"] = 513 | 256; },
         "GroundLayers holds the character's own layer \"Player\""},
        {"endless tween", [](eng::Json& r) { Component(r, "OmbrixTweenPosition")["Loop"] = -1; },
         "MyTween loops endlessly (Loop -1): the ending walk would never end"},
        {"smoke without self-disable",
         [](eng::Json& r) {
             eng::Json& smoke = Child(Child(r, "Effect_LandingSmoke"), "LandingSmoke1");
             // Index 1 is the second component, the AutoDisable. The expected line counts the
             // smoke list from zero too, so LandingSmoke1 is entry [1].
             smoke["components"].erase(1);
         },
         "Effect_LandingSmoke[1] (LandingSmoke1) has no AutoDisable"},
        {"no landing smoke",
         [](eng::Json& r) {
             // The list is still there but has no entries, which must be reported just like a
             // piece that is not set.
             Component(r, "ThirdPersonController")["Effect_LandingSmoke"] = eng::Json::array();
         },
         "Effect_LandingSmoke is empty"},
        {"camera without a follow body",
         [](eng::Json& r) { Child(r, "PlayerCamera")["components"].erase(1); },
         "VirtualCam has no ThirdPersonFollow body"},
        {"camera following the root",
         [](eng::Json& r) {
             // The reference resolves, but to the root's own transform, so this tests where the
             // camera follows and not whether the field is set.
             Component(Child(r, "PlayerCamera"), "VirtualCamera")["Follow"] = "@Character_0#Transform";
         },
         "VirtualCam does not follow VirtualCameraTarget"},
        {"animator without a controller", [](eng::Json& r) { Component(r, "Animator").erase("Controller"); },
         "anim has no AnimatorController"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld tw;
        // Parsed anew for each case, so that one edit does not carry over into the next.
        eng::Json doc = eng::Json::parse(ReadContent("Characters/Character_0.json"));
        c.breakIt(doc["template"]);
        const std::vector<std::string> problems = CheckText(tw, doc.dump());
        // Must be an ASSERT: the lines below read problems[0].
        ASSERT_EQ(problems.size(), 1u) << fmt::format("{}", fmt::join(problems, "\n"));
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix. It holds the load path, the name of the template's root and the
        // component.
        EXPECT_EQ(problems[0].rfind("Characters/Broken.json: Character_0: ThirdPersonController: ", 0), 0u)
            << problems[0];
        EXPECT_NE(problems[0].find(c.line), std::string::npos) << problems[0];
    }
}

// The animator controller is checked for what the controller writes, not for its state names.
TEST_F(CharacterTemplateCheckTest, AnAnimatorControllerWithoutTheControllersParametersIsReported) {
    TestWorld tw;
    // Loaded under its path before the character, whose Animator then refers to it as $Anim/Thin.
    // Velocity exists with the wrong type, and Jump has the right type but no state change that
    // uses it.
    tw.content().LoadFromText("Anim/Thin", R"({"asset": "AnimatorController", "DefaultState": "Idle",
        "Parameters": [{"Name": "Velocity", "Type": "Bool"}, {"Name": "Jump", "Type": "Trigger"}],
        "States": [{"Name": "Idle"}]})");
    eng::Json doc = eng::Json::parse(ReadContent("Characters/Character_0.json"));
    Component(doc["template"], "Animator")["Controller"] = "$Anim/Thin";
    const std::vector<std::string> problems = CheckText(tw, doc.dump());
    const auto has = [&](const std::string& text) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("the animator controller Anim/Thin has no Float parameter \"Velocity\""));
    EXPECT_TRUE(has("the animator controller Anim/Thin has no Trigger parameter \"Ending_Spin\""));
    EXPECT_TRUE(has("the trigger \"Jump\" of the animator controller Anim/Thin leads nowhere"));
    EXPECT_TRUE(has("no state of the animator controller Anim/Thin runs PlayerIdleBehaviour"));
    EXPECT_FALSE(has("\"OnGround\"") && has("\"Jump\" (")) << "each parameter is one line";
    // The exact count catches doubled or surplus lines, which the searches above would let
    // through.
    EXPECT_EQ(problems.size(), 16u) << "14 missing or mistyped, the untested Jump and the idle behaviour";
}

TEST_F(CharacterTemplateCheckTest, TemplatesWithoutAControllerPassAndOneOffTheRootIsReported) {
    TestWorld tw;
    std::vector<std::string> problems;
    const auto* plain = dynamic_cast<const eng::GameObject*>(tw.content().LoadFromText(
        "Prefabs/Plain", R"({"template": {"name": "Plain", "children": [{"name": "A"}]}})"));
    ASSERT_NE(plain, nullptr);
    CharacterTemplateCheck::Check("Prefabs/Plain", *plain, problems);
    EXPECT_TRUE(problems.empty());
    const auto* nested = dynamic_cast<const eng::GameObject*>(tw.content().LoadFromText(
        "Prefabs/Nested", R"({"template": {"name": "Nested", "children": [{"name": "Hero",
            "components": [{"type": "ThirdPersonController"}]}]}})"));
    ASSERT_NE(nested, nullptr);
    CharacterTemplateCheck::Check("Prefabs/Nested", *nested, problems);
    // The nested controller has no fields set, yet its place is the one thing reported: the
    // missing pieces add no further lines. The list was still empty before this check, so the
    // comparison covers this template alone.
    EXPECT_EQ(problems, (std::vector<std::string>{"Prefabs/Nested.json: Nested: the ThirdPersonController is "
                                                  "on Hero, not at the template's root"}));
}

} // namespace
