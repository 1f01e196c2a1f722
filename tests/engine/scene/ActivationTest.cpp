/*
 * Checks what switching objects on and off does to their components, and which components a world
 * search returns. Tests arrange objects in a fresh world, switch them or add to them, and compare
 * the journal, to which probes append one line per engine call, with an exact list, so an extra,
 * lost or reordered call fails. Hooks change the object from inside a call, which makes the engine
 * re-enter its own walk.
 */
#include "tests/engine/scene/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

class Activation : public ::testing::Test {
protected:
    // The journal is a static shared by the whole process, so lines left by an earlier test would
    // break the exact comparisons.
    void SetUp() override { Journal().clear(); }
    TestWorld tw;

    // The label is set after AddComponent returns. On an inactive object no step has run by then,
    // so later lines carry the label; on an active one, creation and enable are already written as
    // "probe".
    Probe& AddProbe(GameObject& go, std::string label) {
        Probe& p = go.AddComponent<Probe>();
        p.Label = std::move(label);
        return p;
    }
};

TEST_F(Activation, SwitchingATreeCallsComponentsInOrderParentsFirst) {
    GameObject& parent = tw.world().CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = tw.world().CreateObject("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    AddProbe(parent, "p1");
    AddProbe(parent, "p2");
    AddProbe(child, "c1");
    EXPECT_TRUE(Journal().empty()) << "an inactive tree runs no creation step";

    parent.SetActive(true);
    EXPECT_EQ(Journal(),
              (Lines{"p1:created", "p1:enable", "p2:created", "p2:enable", "c1:created", "c1:enable"}));

    Journal().clear();
    parent.SetActive(false);
    EXPECT_EQ(Journal(), (Lines{"p1:disable", "p2:disable", "c1:disable"}));

    Journal().clear();
    parent.SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"p1:enable", "p2:enable", "c1:enable"})) << "creation runs once";
}

TEST_F(Activation, AnObjectSwitchedOffInsideItsOwnEnableGetsNoFurtherCalls) {
    GameObject& go = tw.world().CreateObject("go");
    go.SetActive(false);
    GameObject& child = tw.world().CreateObject("child");
    child.GetTransform().SetParent(&go.GetTransform());
    Probe& first = AddProbe(go, "a");
    AddProbe(go, "b");
    AddProbe(child, "c");
    // The hook runs once "a:enable" is written, while the outer SetActive(true) is still walking
    // the tree. The nested switch-off writes "a:disable" before it returns, and the outer walk
    // must then stop, so b and c are not even created.
    first.Hook = [&](Probe& self, std::string_view step) {
        if (step == "enable")
            self.GetGameObject().SetActive(false);
    };
    go.SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"a:created", "a:enable", "a:disable"}));
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST_F(Activation, SwitchingOffInsideDisableAndBackOnInsideEnableSettles) {
    GameObject& go = tw.world().CreateObject("go");
    Probe& a = AddProbe(go, "a");
    AddProbe(go, "b");
    a.Hook = [&](Probe& self, std::string_view step) {
        if (step == "disable")
            self.GetGameObject().SetActive(true); // flips back while the switch-off is being sent
    };
    Journal().clear();
    go.SetActive(false);
    EXPECT_TRUE(go.ActiveInHierarchy());
    // a's disable turns the object back on, so b, still enabled, is never switched off and a is on again.
    EXPECT_EQ(Journal(), (Lines{"a:disable", "a:enable"}));
    EXPECT_TRUE(a.IsActiveAndEnabled());
}

TEST_F(Activation, DisabledBehaviourIsCreatedButNotEnabled) {
    GameObject& go = tw.world().CreateObject("go");
    go.SetActive(false);
    Probe& p = AddProbe(go, "p");
    // Creation depends on the object being active, enabling on this flag as well. Setting the flag
    // later, on the active object, sends the missing enable from inside the setter.
    p.Enabled(false);
    go.SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"p:created"}));
    p.Enabled(true);
    EXPECT_EQ(Journal(), (Lines{"p:created", "p:enable"}));
    EXPECT_TRUE(p.IsActiveAndEnabled());
}

// A creation step may add further components; each runs its own steps inside its add call.
TEST_F(Activation, AddComponentRunsCreationInsideTheCallReentrantly) {
    GameObject& go = tw.world().CreateObject("go");
    go.AddComponent<Probe>();
    EXPECT_EQ(Journal(), (Lines{"probe:created", "probe:enable"})) << "steps ran inside AddComponent";

    Journal().clear();
    GameObject& other = tw.world().CreateObject("other");
    other.SetActive(false);
    Probe* inner = nullptr;
    Probe& maker = AddProbe(other, "maker");
    // The object is already active when maker's created step adds the second probe, so that
    // probe's created and enable both run before AddComponent returns. maker's own enable has to
    // wait until its created step is over.
    maker.Hook = [&](Probe& self, std::string_view step) {
        if (step == "created")
            inner = &self.GetGameObject().AddComponent<Probe>();
    };
    other.SetActive(true);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(Journal(), (Lines{"maker:created", "probe:created", "probe:enable", "maker:enable"}));
}

TEST_F(Activation, ASearchIntoAKeptListAndAVisitInPlaceFindWhatTheListSearchFinds) {
    GameObject& go = tw.world().CreateObject("go");
    Probe& first = AddProbe(go, "first");
    AddProbe(go, "second");
    AddProbe(tw.world().CreateObject("other"), "other");
    // Four old entries against three matches: a search that appended, or overwrote without
    // shrinking, would give a size other than 3.
    std::vector<Probe*> kept{&first, &first, &first, &first}; // what it held before is cleared
    tw.world().FindObjectsOfType(kept);
    EXPECT_EQ(kept, tw.world().FindObjectsOfType<Probe>());
    EXPECT_EQ(kept.size(), 3u);

    std::vector<std::string> visited;
    // The result tells whether the visit ran to its end: false when the visitor stopped it, true
    // otherwise. visited is not cleared in between, hence "first" twice in the last list.
    EXPECT_FALSE(go.VisitComponents<Probe>([&](Probe& p) {
        visited.push_back(p.Label);
        return false;
    }));
    EXPECT_EQ(visited, Lines{"first"}) << "a visit stops when told";
    EXPECT_TRUE(go.VisitComponents<Probe>([&](Probe& p) {
        visited.push_back(p.Label);
        return true;
    }));
    EXPECT_EQ(visited, (Lines{"first", "first", "second"}));
}

TEST_F(Activation, SearchesSkipInactiveObjectsAndTemplates) {
    GameObject& on = tw.world().CreateObject("Kit.Manager.Name");
    AddProbe(on, "on");
    GameObject& off = tw.world().CreateObject("off");
    AddProbe(off, "off");
    // The probe was added while the object was active, so it is already created; being inactive is
    // what hides it from the searches.
    off.SetActive(false);
    GameObject& tmpl = tw.world().CreateTemplateObject("template");
    AddProbe(tmpl, "template");
    EXPECT_EQ(tw.world().FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(tw.world().FindFirstObjectOfType<Probe>()->Label, "on");
    EXPECT_EQ(tw.world().FindObjectByName("Kit.Manager.Name"), &on) << "names with dots are matched whole";
    EXPECT_EQ(tw.world().FindObjectByName("off"), nullptr);
    EXPECT_EQ(tw.world().FindObjectByName("template"), nullptr);
    EXPECT_FALSE(tmpl.GetComponent<Probe>()->IsCreated()) << "templates run no lifecycle step";
}

} // namespace
} // namespace eng::test
