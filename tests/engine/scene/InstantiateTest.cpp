/*
 * Checks what a copy made by Instantiate takes from its original and what it gets anew. A template
 * is loaded from text or built in the world and stays without lifecycle calls; the copy comes to
 * life inside Instantiate if it is active. References, field values, active state and pose are
 * then compared between the two, and the journal or a recording component shows what held during
 * creation.
 */
#include "tests/engine/scene/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

// Holds references inside and outside its own template.
class Linker : public Behaviour {
public:
    Ref<GameObject> Part;
    Ref<Probe> PartProbe;
    Ref<GameObject> Outside;
    std::vector<Ref<Transform>> Points;
    int Runtime = 0;
    // How a field is listed decides what happens to it: the Tunable entries are read from the
    // template text and carried into a copy, while the State entry is left at its default in the
    // copy.
    static constexpr auto Fields() {
        return FieldList{Tunable("Part", &Linker::Part), Tunable("PartProbe", &Linker::PartProbe),
                         Tunable("Outside", &Linker::Outside), Tunable("Points", &Linker::Points),
                         State("Runtime", &Linker::Runtime)};
    }
};

class Instantiation : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterProbes();
        // The template text names its components by type, so Linker has to be registered before
        // the text is loaded.
        TypeRegistry::Default().Register<Linker>();
        Journal().clear();
    }
    TestWorld tw;
};

TEST_F(Instantiation, ReferencesInsideTheTemplatePointIntoTheCopy) {
    tw.LoadScene(R"({"objects": [{"name": "Elsewhere"}]})");
    // A path starting with "@" begins at the template's root, and "#Probe" picks a component on
    // the object found. The second entry of Points names the root itself, and as a Ref<Transform>
    // it resolves to the root's transform.
    auto* tmpl = dynamic_cast<GameObject*>(tw.content().LoadFromText("Prefabs/Thing", R"({"template": {
        "name": "Thing", "tag": "Player", "layer": "Water",
        "components": [{"type": "Linker", "Part": "@Thing/Arm", "PartProbe": "@Thing/Arm#Probe",
                        "Points": ["@Thing/Arm", "@Thing"]}],
        "children": [{"name": "Arm", "position": [0, 1, 0],
                      "components": [{"type": "Probe", "Label": "arm"}]}]}})"));
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(tmpl->IsTemplate());
    Linker& tl = *tmpl->GetComponent<Linker>();
    // Outside is set by hand to an object in the loaded scene. It has no counterpart in the copy,
    // so the copy must point at the same object.
    tl.Outside = Ref<GameObject>(tw.Object("Elsewhere"));
    tl.Runtime = 5;
    EXPECT_TRUE(Journal().empty()) << "templates never come to life";

    GameObject& copy = tw.world().Instantiate(*tmpl);
    EXPECT_EQ(Journal(), (Lines{"arm:created", "arm:enable"}));
    Linker& cl = *copy.GetComponent<Linker>();
    GameObject& arm = copy.GetTransform().GetChild(0).GetGameObject();
    EXPECT_EQ(cl.Part.Get(), &arm);
    EXPECT_EQ(cl.PartProbe.Get(), arm.GetComponent<Probe>());
    EXPECT_EQ(cl.Outside.Get(), &tw.Object("Elsewhere")) << "a reference outside the template is kept";
    ASSERT_EQ(cl.Points.size(), 2u);
    EXPECT_EQ(cl.Points[1].Get(), &copy.GetTransform());
    EXPECT_EQ(cl.Runtime, 0) << "run-time state is not copied";
    EXPECT_EQ(copy.Tag(), "Player");
    EXPECT_EQ(copy.Layer(), 4);
    EXPECT_EQ(arm.GetTransform().LocalPosition(), (Vector3{0, 1, 0}));
    EXPECT_EQ(arm.GetComponent<Probe>()->Label, "arm");
    EXPECT_FALSE(copy.IsTemplate());
}

TEST_F(Instantiation, TheTemplatesOwnActiveStateIsKept) {
    GameObject& tmpl = tw.world().CreateTemplateObject("Off");
    tmpl.SetActive(false);
    tmpl.AddComponent<Probe>().Label = "off";
    GameObject& parent = tw.world().CreateObject("parent");
    parent.GetTransform().Position({3, 0, 0});
    // The template stands at the origin, so under a parent at (3, 0, 0) the copy is expected at
    // that same world position.
    GameObject& copy = tw.world().Instantiate(tmpl, &parent.GetTransform());
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(copy.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(copy.GetTransform().Position(), (Vector3{3, 0, 0}));
    copy.SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"off:created", "off:enable"}));
}

class PoseRecorder : public Behaviour {
public:
    // Static, because the test has no handle on the copy's component while its creation step runs.
    // A pose applied after creation would leave the origin here instead of (1, 2, 3).
    static inline Vector3 seen;

protected:
    void OnCreated() override { seen = GetTransform().Position(); }
};

TEST_F(Instantiation, APlacedCopySeesItsPoseInItsCreationStep) {
    GameObject& tmpl = tw.world().CreateTemplateObject("T");
    tmpl.AddComponent<PoseRecorder>();
    tw.world().Instantiate(tmpl, Vector3{1, 2, 3}, Quaternion::Identity());
    EXPECT_EQ(PoseRecorder::seen, (Vector3{1, 2, 3}));
}

// A copy made without a parent stands where the original stands in the world, not at its local pose.
TEST_F(Instantiation, ACopyWithoutAParentKeepsTheOriginalsWorldPose) {
    GameObject& parent = tw.world().CreateObject("parent");
    parent.GetTransform().Position({10, 0, 0});
    parent.GetTransform().Rotation(Quaternion::Euler({0, 90, 0}));
    GameObject& child = tw.world().CreateObject("child");
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    child.GetTransform().LocalPosition({0, 1, 2});
    const Vector3 where = child.GetTransform().Position();
    // The parent's yaw of 90 turns the child's local z of 2 into world x, so x is 10 + 2 = 12. A
    // copy that took the local pose would stand at (0, 1, 2).
    ASSERT_NEAR(where.x, 12, 1e-4);
    GameObject& copy = tw.world().Instantiate(child);
    EXPECT_EQ(copy.GetTransform().Parent(), nullptr);
    EXPECT_NEAR(Vector3::Distance(copy.GetTransform().Position(), where), 0, 1e-4);
    EXPECT_NEAR(Vector3::Distance(copy.GetTransform().Forward(), child.GetTransform().Forward()), 0, 1e-4);
}

} // namespace
} // namespace eng::test
