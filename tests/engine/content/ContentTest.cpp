/*
 * Loads scenes, templates and assets from JSON text and checks both the objects that result and
 * the exact error lines for bad content. Three small types are registered for the JSON to name,
 * and a helper turns a failed load into its list of lines so that cases can compare text. Most
 * tests feed text straight to the loader; the ones for the whole-content check write real folders
 * under the temp directory and point the shared content root at them for the length of the call.
 * The error texts are compared word for word, so rewording a message in the loader means changing
 * it here too.
 */
#include "engine/content/ContentChecked.h"
#include "engine/core/ContentCall.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace eng::test {
namespace {

// A component with one field of each kind the loader handles: numbers, an object reference, a
// component reference and a list of calls. The strings in its field and method lists are the names
// that JSON must use.
class Mover : public Behaviour {
public:
    float Speed = 1.0f;
    int Steps = 0;
    Ref<GameObject> Target;
    Ref<Transform> Anchor;
    std::vector<ContentCall> OnDone;
    int Runtime = 0;
    int pinged = 0;
    void Ping() { ++pinged; }
    void Add(int n) { Steps += n; }
    static constexpr auto Fields() {
        // Tunable fields may be set from content, while Runtime is listed as State, so authoring
        // it is an error. The counter pinged is not listed at all.
        return FieldList{Tunable("Speed", &Mover::Speed),   Tunable("Steps", &Mover::Steps),
                         Tunable("Target", &Mover::Target), Tunable("Anchor", &Mover::Anchor),
                         Tunable("OnDone", &Mover::OnDone), State("Runtime", &Mover::Runtime)};
    }
    // Only methods listed here can be named by a call in content; "Pong" below is refused because
    // it is missing from this list.
    static constexpr auto Methods() {
        return MethodList{Method("Ping", &Mover::Ping), Method("Add", &Mover::Add)};
    }
};

class Settings : public Asset {
public:
    int Level = 1;
    std::string Title;
    static constexpr auto Fields() {
        return FieldList{Tunable("Level", &Settings::Level), Tunable("Title", &Settings::Title)};
    }
};

// Wiring that only the content checker asks for.
class Wired : public Behaviour, public ContentChecked {
public:
    Ref<GameObject> Target;
    static constexpr auto Fields() { return FieldList{Tunable("Target", &Wired::Target)}; }
    // Adds only the bare problem text. The checker puts the file, object path and component in
    // front, as in "Scenes/Unwired.json: A/B#Wired: Target is not set".
    void CheckContent(std::vector<std::string>& problems) const override {
        if (!Target.IsSet())
            problems.push_back("Target is not set");
    }
};

class ContentLoading : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::Default().Register<Mover>();
        TypeRegistry::Default().Register<Settings>();
        TypeRegistry::Default().Register<Wired>();
    }
    TestWorld tw;

    // Returns the lines of the ContentError, or an empty list when the scene loads. A successful
    // load leaves its objects in the world, so tests that go on to load another scene unload
    // first. Exceptions of other types pass through and fail the test.
    std::vector<std::string> ErrorsOf(std::string_view scene) {
        try {
            tw.LoadScene(scene);
        } catch (const ContentError& e) {
            return e.Lines();
        }
        return {};
    }
};

TEST_F(ContentLoading, FieldsReferencesAndCallsAreRead) {
    tw.content().LoadFromText("Settings/Game", R"({"asset": "Settings", "Level": 3, "Title": "Climb"})");
    // "@B/Inner" is a path of object names, and "#Mover" picks a component on the object. A refers
    // to B before B appears in the text, so references cannot depend on the order of objects, and
    // they also reach an inactive B.
    tw.LoadScene(R"({"objects": [
        {"name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [{"type": "Mover", "Speed": 2.5, "Target": "@B/Inner", "Anchor": "@B",
                         "OnDone": [{"target": "@B#Mover", "method": "Add", "argument": 4}]}]},
        {"name": "B", "active": false, "tag": "Goal",
         "components": [{"type": "Mover", "enabled": false}],
         "children": [{"name": "Inner"}]}]})");
    Mover& a = tw.Get<Mover>("A");
    Mover& b = tw.Get<Mover>("B");
    EXPECT_EQ(a.Speed, 2.5f);
    EXPECT_EQ(a.Target.Get(), &tw.Object("B/Inner"));
    EXPECT_EQ(a.Anchor.Get(), &tw.Object("B").GetTransform())
        << "an object reference serves a component field";
    EXPECT_EQ(a.GetTransform().Position(), (Vector3{1, 2, 3}));
    // The angle goes through a quaternion and back, so it is compared with a tolerance, unlike the
    // plain numbers.
    EXPECT_NEAR(a.GetTransform().EulerAngles().y, 90.0f, 1e-3);
    EXPECT_FALSE(tw.Object("B").ActiveSelf());
    EXPECT_FALSE(b.Enabled());
    EXPECT_EQ(tw.Object("B").Tag(), "Goal");
    ASSERT_EQ(a.OnDone.size(), 1u);
    // The call reaches Add(4) on B although B is inactive and its Mover disabled, taking Steps
    // from 0 to 4.
    EXPECT_TRUE(a.OnDone[0].Invoke());
    EXPECT_EQ(b.Steps, 4);
    auto* settings = tw.content().Load<Settings>("Settings/Game");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Level, 3);
    EXPECT_EQ(settings->Title, "Climb");
    // Both ways of loading must hand out the same pointer, so the comparison is by address and not
    // by content.
    EXPECT_EQ(settings, Resources::Load<Settings>("Settings/Game")) << "an asset is loaded once";
}

TEST_F(ContentLoading, BadContentNamesFileObjectAndField) {
    struct Case {
        const char* scene;
        const char* line;
    };
    // Each scene holds exactly one mistake, so exactly one line is expected. The line gives the
    // file, the object path, the component after "#" where there is one, and the field or key at
    // fault.
    for (const Case& c : {
             Case{R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                  "test.json: A: unknown component type \"Nope\""},
             Case{R"({"objects": [{"name": "A", "components": [{"type": "Mover", "Sped": 1}]}]})",
                  "test.json: A#Mover: Sped: Mover has no field \"Sped\""},
             Case{R"({"objects": [{"name": "A", "children": [{"name": "B",
                   "components": [{"type": "Mover", "Speed": "fast"}]}]}]})",
                  "test.json: A/B#Mover: Speed: expected a number"},
             Case{R"({"objects": [{"name": "A", "components": [{"type": "Mover", "Target": "@Ghost"}]}]})",
                  "test.json: A#Mover: Target: dangling reference \"@Ghost\": no such object in this file"},
             Case{R"({"objects": [{"name": "A", "components": [{"type": "Mover",
                   "OnDone": [{"target": "@A#Mover", "method": "Pong"}]}]}]})",
                  "test.json: A#Mover: OnDone[0].method: Mover has no method \"Pong\" that content may call"},
             Case{R"({"objects": [{"name": "A", "components": [{"type": "Mover", "Runtime": 2}]}]})",
                  "test.json: A#Mover: Runtime: this field is run-time state and cannot be authored"},
             Case{R"({"objects": [{"name": "A", "colour": 1}]})", "test.json: A: unknown key \"colour\""},
             Case{R"({"objects": [{"name": "A", "layer": "Nowhere"}]})",
                  "test.json: A: unknown layer \"Nowhere\""},
             Case{R"({"objects": [{"name": "A", "instance": "$Prefabs/Missing"}]})",
                  "test.json: A: no template \"Prefabs/Missing\""},
         }) {
        const auto lines = ErrorsOf(c.scene);
        // This has to be an ASSERT: with an empty list, reading lines[0] below would be out of
        // bounds.
        ASSERT_EQ(lines.size(), 1u) << c.scene;
        EXPECT_EQ(lines[0], c.line);
    }
    EXPECT_TRUE(tw.world().LoadedScenes().empty()) << "a failed scene leaves nothing behind";
}

TEST_F(ContentLoading, MalformedJsonAndUnknownScenes) {
    const auto lines = ErrorsOf(R"({"objects": [ {"name": )");
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 can only match at the start, so this is a prefix test. The rest of the
    // JSON parser's message is left open.
    EXPECT_EQ(lines[0].rfind("test.json: malformed JSON: parse error at line 1", 0), 0u) << lines[0];
    try {
        tw.content().LoadScene("NoSuchScene");
        // Reached only when the load did not throw, which is itself the failure.
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("unknown scene \"NoSuchScene\"; the scenes are: ", 0), 0u);
    }
    EXPECT_THROW(tw.content().LoadScene("../ProjectSettings"), ContentError) << "scene names are not paths";
}

TEST_F(ContentLoading, TemplatesCanBePlacedAsInstances) {
    // The template refers to itself by its own root name, "@Bot/Eye". When it is placed under
    // another name the reference must follow the instance: for "One" it leads to One/Eye.
    tw.content().LoadFromText("Prefabs/Bot", R"({"template": {"name": "Bot",
        "components": [{"type": "Mover", "Steps": 2, "Target": "@Bot/Eye"}],
        "children": [{"name": "Eye"}]}})");
    tw.LoadScene(R"({"objects": [
        {"name": "One", "instance": "$Prefabs/Bot", "position": [5, 0, 0]},
        {"instance": "$Prefabs/Bot"},
        {"name": "Ref", "components": [{"type": "Mover", "Target": "@One/Eye"}]}]})");
    Mover& one = tw.Get<Mover>("One");
    EXPECT_EQ(one.Steps, 2);
    EXPECT_EQ(one.Target.Get(), &tw.Object("One/Eye"));
    EXPECT_EQ(one.GetTransform().Position(), (Vector3{5, 0, 0}));
    EXPECT_EQ(tw.Get<Mover>("Bot").Steps, 2) << "an unnamed instance keeps the template's name";
    EXPECT_EQ(tw.Get<Mover>("Ref").Target.Get(), &tw.Object("One/Eye"));
}

// A branch of a template placed on its own: the character models of a stage without their controllers.
TEST_F(ContentLoading, OneBranchOfATemplateCanBePlaced) {
    // The Mover on the root refers down into Body/Model. Placing only that branch must leave out
    // this Mover, its reference and the Body object.
    tw.content().LoadFromText("Prefabs/Hen", R"({"template": {"name": "Hen",
        "components": [{"type": "Mover", "Target": "@Hen/Body/Model"}],
        "children": [{"name": "Body", "children": [{"name": "Model", "position": [0, 2, 0], "scale": [3, 3, 3],
            "components": [{"type": "Mover", "Steps": 4}], "children": [{"name": "Head"}]}]}]}})");
    tw.LoadScene(R"({"objects": [{"name": "Stage", "children": [
        {"instance": "$Prefabs/Hen", "part": "Body/Model"},
        {"name": "Other", "instance": "$Prefabs/Hen", "part": "Body/Model", "position": [1, 0, 0]}]}]})");
    // Without a name of its own, the placed branch takes the last name of its path, "Model", and
    // sits directly under Stage.
    Mover& model = tw.Get<Mover>("Stage/Model");
    EXPECT_EQ(model.Steps, 4);
    EXPECT_EQ(model.GetTransform().LocalPosition(), (Vector3{0, 2, 0})) << "the branch keeps its own pose";
    EXPECT_EQ(model.GetTransform().LocalScale(), (Vector3{3, 3, 3}));
    EXPECT_NO_THROW(tw.Object("Stage/Model/Head"));
    EXPECT_EQ(tw.Get<Mover>("Stage/Other").GetTransform().LocalPosition(), (Vector3{1, 0, 0}));
    // The two are the Movers on Model and on Other; a Mover from the Hen root would make it four.
    EXPECT_EQ(tw.world().FindObjectsOfType<Mover>().size(), 2u) << "nothing above the branch is made";

    struct Case {
        const char* scene;
        const char* line;
    };
    // The mistakes in turn: a path that matches nothing, a value that is not a string, and a part
    // without an instance to take it from.
    for (auto c : {Case{R"({"objects": [{"name": "A", "instance": "$Prefabs/Hen", "part": "Body/Tail"}]})",
                        "test.json: A: no object \"Body/Tail\" in \"$Prefabs/Hen\""},
                   Case{R"({"objects": [{"name": "A", "instance": "$Prefabs/Hen", "part": 3}]})",
                        "test.json: A: \"part\" is a path of names inside the template"},
                   Case{R"({"objects": [{"name": "A", "part": "Body"}]})",
                        "test.json: A: \"part\" names a branch of the template of \"instance\""}}) {
        tw.world().UnloadRegularScenes();
        const auto lines = ErrorsOf(c.scene);
        ASSERT_EQ(lines.size(), 1u) << c.scene;
        EXPECT_EQ(lines[0], c.line);
    }
}

// Builds a chain of objects in which the innermost one counts as a level. With levels = 3 the
// result is A holding A holding the innermost text, so there are levels - 1 wrappers; with 1 it is
// the innermost text alone.
std::string NestedObjects(int levels, std::string_view innermost = "{}") {
    std::string text;
    for (int i = 0; i < levels - 1; ++i)
        text += R"({"name": "A", "children": [)";
    text += innermost;
    for (int i = 0; i < levels - 1; ++i)
        text += "]}";
    return text;
}

// The limits sit far above real content; what lies past them is one line, what lies at them still loads.
TEST_F(ContentLoading, TreesUpToTheDepthLimitLoadAndDeeperOnesAreOneLine) {
    // Sits exactly at the limit and must load. The lookup below only confirms that the chain is
    // nested as intended.
    tw.LoadScene(R"({"objects": [)" + NestedObjects(Content::MaxObjectDepth) + "]}");
    EXPECT_NO_THROW(tw.Object("A/A/A"));
    tw.world().UnloadRegularScenes();

    const auto deeper = ErrorsOf(R"({"objects": [)" + NestedObjects(Content::MaxObjectDepth + 1) + "]}");
    ASSERT_EQ(deeper.size(), 1u);
    EXPECT_NE(deeper[0].find(": objects nest deeper than 100 levels"), std::string::npos) << deeper[0];

    // A template's own depth counts where it is placed.
    tw.content().LoadFromText("Prefabs/Tall", R"({"template": )" + NestedObjects(60) + "}");
    // Forty wrappers plus the template's 60 levels make exactly 100, because the instance object
    // is the template's root and adds no level of its own. With 42 below, it is 41 + 60 = 101, one
    // too many.
    EXPECT_TRUE(
        ErrorsOf(R"({"objects": [)" + NestedObjects(41, R"({"instance": "$Prefabs/Tall"})") + "]}").empty());
    tw.world().UnloadRegularScenes();
    const auto placedDeep =
        ErrorsOf(R"({"objects": [)" + NestedObjects(42, R"({"instance": "$Prefabs/Tall"})") + "]}");
    ASSERT_EQ(placedDeep.size(), 1u);
    EXPECT_NE(placedDeep[0].find("instancing \"$Prefabs/Tall\" nests objects deeper than 100 levels"),
              std::string::npos)
        << placedDeep[0];

    // Gives text such as "[[[]]]" for 3. It is valid JSON but not a scene, so the message shows
    // which check stopped it: at the limit the complaint is about the shape, one level deeper it
    // is about the depth.
    const auto nestedArrays = [](int levels) {
        return std::string(static_cast<std::size_t>(levels), '[') +
               std::string(static_cast<std::size_t>(levels), ']');
    };
    EXPECT_EQ(ErrorsOf(nestedArrays(Content::MaxJsonDepth)),
              (std::vector<std::string>{"test.json: a scene file is {\"objects\": [...]}"}));
    EXPECT_EQ(ErrorsOf(nestedArrays(Content::MaxJsonDepth + 1)),
              (std::vector<std::string>{"test.json: the JSON nests deeper than 512 levels"}));
    EXPECT_TRUE(tw.world().LoadedScenes().empty());
}

TEST_F(ContentLoading, ABadTemplateIsReadOnceAndCanBeReplaced) {
    const char* bad = R"({"template": {"name": "Bot", "components": [{"type": "Nope"}]}})";
    // The load throws, but the failure is remembered under the template's path. The scene below
    // therefore reports the template's own mistake under Prefabs/Bot.json, and not a missing
    // template.
    EXPECT_THROW(tw.content().LoadFromText("Prefabs/Bot", bad), ContentError);
    const char* scene = R"({"objects": [{"instance": "$Prefabs/Bot"}, {"instance": "$Prefabs/Bot"}]})";
    EXPECT_EQ(ErrorsOf(scene),
              (std::vector<std::string>{"Prefabs/Bot.json: Bot: unknown component type \"Nope\""}))
        << "the second instance adds no second line";
    // Loading good text under the same path replaces the remembered failure, and the same scene
    // then loads.
    tw.content().LoadFromText("Prefabs/Bot", R"({"template": {"name": "Bot"}})");
    EXPECT_TRUE(ErrorsOf(scene).empty());
}

TEST_F(ContentLoading, WiringChecksRunInTheCheckerOnly) {
    const char* unwired = R"({"objects": [{"name": "A", "children": [{"name": "B",
        "components": [{"type": "Wired"}]}]}]})";
    EXPECT_TRUE(ErrorsOf(unwired).empty()) << "a load leaves the wiring to the game";

    // The content root is shared by all Content objects, so the old value is kept and put back
    // after the check for the sake of later tests.
    const std::filesystem::path previous = Content::Root();
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "cloudclimb-wiring-check";
    // The directory name is fixed, so leftovers of an interrupted run are cleared first; a stray
    // scene there would add lines to the result.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Scenes");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before CheckAll reads it.
    std::ofstream(root / "Scenes/Unwired.json") << unwired;
    std::ofstream(root / "Scenes/Wired.json")
        << R"({"objects": [{"name": "A", "components": [{"type": "Wired", "Target": "@A"}]}]})";
    Content::SetRoot(root);
    const std::vector<std::string> problems = tw.content().CheckAll();
    Content::SetRoot(previous);
    std::filesystem::remove_all(root);
    // Wired.json sets its Target and so adds nothing; one line in all shows that both scenes were
    // judged separately.
    EXPECT_EQ(problems, (std::vector<std::string>{"Scenes/Unwired.json: A/B#Wired: Target is not set"}));
}

TEST_F(ContentLoading, CheckAllHandsEveryLoadedTemplateToTheTemplateCheck) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / fmt::format("cloudclimb-check-{}", ::getpid());
    // Creates the parent folders as needed, so each call can name a file anywhere below the root.
    const auto write = [&](const std::string& rel, std::string_view text) {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    };
    write("Scenes/Main.json", R"({"objects": [{"instance": "$Prefabs/Bot"}]})");
    write("Prefabs/Bot.json", R"({"template": {"name": "Bot", "tag": "Player"}})");
    write("Prefabs/Torn.json", R"({"template": {"name": "Torn", "components": [{"type": "Nope"}]}})");
    write("Settings/Game.json", R"({"asset": "Settings", "Level": 2})");
    const std::filesystem::path previous = Content::Root();
    Content::SetRoot(root);
    std::vector<std::string> seen;
    // The callback gets the template's path without the .json ending, its root object and the list
    // of problems to add to. Bot is tagged "Player", so it draws a line, which must come back
    // together with the checker's own line for the torn template.
    std::vector<std::string> problems = tw.content().CheckAll(
        [&](std::string_view path, const GameObject& go, std::vector<std::string>& lines) {
            seen.push_back(fmt::format("{} {}", path, go.Name()));
            if (!go.CompareTag("Enemy"))
                lines.push_back(fmt::format("{}.json: {}: not tagged \"Enemy\"", path, go.Name()));
        });
    Content::SetRoot(previous);
    std::filesystem::remove_all(root);
    std::sort(problems.begin(), problems.end()); // the folder walk has no order of its own
    // Bot is also instanced by the scene, and must still be handed over only once.
    EXPECT_EQ(seen, (std::vector<std::string>{"Prefabs/Bot Bot"}))
        << "templates that load, once each; not the torn one, the asset or the scene";
    EXPECT_EQ(problems,
              (std::vector<std::string>{"Prefabs/Bot.json: Bot: not tagged \"Enemy\"",
                                        "Prefabs/Torn.json: Torn: unknown component type \"Nope\""}));
}

} // namespace
} // namespace eng::test
