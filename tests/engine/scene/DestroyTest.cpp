/*
 * Checks when a destroyed object or component really goes, and which calls it gets on the way.
 * Destroy marks its target and leaves the work to the end of the frame, while DestroyImmediate,
 * UnloadScene and the end of a world finish before they return. Ref handles read as empty once
 * their target is gone, so the tests use them to ask about life without touching freed memory, and
 * the journal gives the order of the calls.
 */
#include "tests/engine/scene/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

class Destruction : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterProbes();
        Journal().clear();
    }
    TestWorld tw;
};

TEST_F(Destruction, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject& go = tw.world().CreateObject("go");
    Ticker& t = go.AddComponent<Ticker>();
    t.Label = "t";
    GameObject& child = tw.world().CreateObject("child");
    child.GetTransform().SetParent(&go.GetTransform());
    child.AddComponent<Probe>().Label = "c";
    Ref<GameObject> ref(go);
    Ref<Probe> childProbe(child.GetComponent<Probe>());
    bool aliveDuringOwnDestruction = false;
    // The request is made in the middle of the frame. The object still gets its late step, and the
    // disable and destroyed steps follow when the frame closes.
    t.Hook = [&](Probe& self, std::string_view step) {
        if (step == "update")
            tw.world().Destroy(self.GetGameObject());
        if (step == "destroyed")
            aliveDuringOwnDestruction = static_cast<bool>(Ref<Probe>(self));
    };
    Journal().clear();
    tw.StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childProbe) << "children go with their parent";
    EXPECT_TRUE(aliveDuringOwnDestruction) << "a component is still live in its own destruction step";
    // The tree is taken down in two passes, parent first in both: every disable comes before the
    // first destroyed step, so a component being disabled can still reach the others.
    EXPECT_EQ(Journal(), (Lines{"t:start", "c:start", "t:update", "t:late", "t:disable", "c:disable",
                                "t:destroyed", "c:destroyed"}));
}

// A component that destroys its own object in its creation step (a second copy of a singleton) must not
// free memory under the running call.
TEST_F(Destruction, DestroyImmediateInsideTheObjectsOwnCreationStep) {
    GameObject& go = tw.world().CreateObject("copy");
    go.SetActive(false);
    Probe& p = go.AddComponent<Probe>();
    p.Hook = [&](Probe& self, std::string_view step) {
        if (step == "created")
            tw.world().DestroyImmediate(self.GetGameObject());
    };
    Ref<GameObject> ref(go);
    // SetActive starts the creation step, whose hook destroys the object that SetActive is working
    // on. The probe was not enabled yet, so no disable is sent, and the Ref is empty by the time
    // the call returns.
    go.SetActive(true);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Journal(), (Lines{"probe:created", "probe:destroyed"}));
    // One more frame shows that nothing queued for the destroyed object is left to trip over.
    tw.StepFrames(1);
}

TEST_F(Destruction, UnloadingAScenekeepsObjectsMarkedToSurvive) {
    Scene& scene = tw.LoadScene(R"({"objects": [
        {"name": "Keep", "components": [{"type": "Probe", "Label": "keep"}],
         "children": [{"name": "KeepChild", "components": [{"type": "Probe", "Label": "keepChild"}]}]},
        {"name": "Drop", "components": [{"type": "Probe", "Label": "drop"}]}]})");
    GameObject& keepChild = tw.Object("Keep/KeepChild");
    tw.world().DontDestroyOnLoad(keepChild); // marks the whole tree it belongs to
    Ref<GameObject> keep(tw.Object("Keep"));
    Ref<GameObject> drop(tw.Object("Drop"));
    Journal().clear();
    tw.world().UnloadScene(scene);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(drop);
    EXPECT_EQ(keep->GetScene(), &tw.world().DontDestroyScene());
    // The journal was emptied after the marking, so this shows that the unload itself sends
    // nothing to keep or keepChild.
    EXPECT_EQ(Journal(), (Lines{"drop:disable", "drop:destroyed"}));
}

TEST_F(Destruction, DestroyingAComponentLeavesTheObject) {
    GameObject& go = tw.world().CreateObject("go");
    Probe& p = go.AddComponent<Probe>();
    Ref<Probe> ref(p);
    tw.world().DestroyImmediate(p);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr);
    // The transform is refused with a logged error, and the frame that follows must leave the
    // object alive.
    tw.world().Destroy(go.GetTransform());
    EXPECT_EQ(TestWorld::ErrorsContaining("Transform cannot be destroyed"), 1u);
    tw.StepFrames(1);
    EXPECT_TRUE(Ref<GameObject>(go));
}

TEST_F(Destruction, WorldTeardownDestroysEverythingOnce) {
    {
        // This world ends at the closing brace, while the fixture's world is still alive. Its
        // object sits in the scene that survives unloading, which teardown has to empty too.
        TestWorld inner;
        GameObject& go = inner.world().CreateObject("go");
        go.AddComponent<Probe>().Label = "x";
        inner.world().DontDestroyOnLoad(go);
    }
    EXPECT_EQ(Journal(), (Lines{"probe:created", "probe:enable", "x:disable", "x:destroyed"}));
}

// Components destroyed at once inside OnDisable shrink the object's list during the walk: every other
// component still gets its OnDisable, once.
TEST_F(Destruction, EveryComponentIsDisabledOnceWhenOthersDestroyThemselvesEarly) {
    struct Case {
        const char* name;
        bool unloadScene;
        int victim; // index of the probe that the middle probe destroys in its OnDisable
    };
    // In the second case b's disable removes a, so c moves from index 2 to index 1 while the walk
    // stands at 1. A walk that simply went on to index 2 would skip c. Removing b itself shifts c
    // in the same way.
    const Case cases[] = {{"itself", false, 1}, {"an earlier one", false, 0}, {"itself, unload", true, 1}};
    for (const Case& c : cases) {
        Journal().clear();
        Scene& scene = tw.world().CreateScene(c.name);
        tw.world().SetActiveScene(scene);
        GameObject& go = tw.world().CreateObject("go", &scene);
        std::vector<Probe*> probes;
        for (const char* label : {"a", "b", "c"}) {
            probes.push_back(&go.AddComponent<Probe>());
            probes.back()->Label = label;
        }
        // Held as a Ref so that the hook can test it: if the step came a second time, the
        // destroyed probe would not be handed to DestroyImmediate again.
        Ref<Probe> victim(probes[static_cast<std::size_t>(c.victim)]);
        probes[1]->Hook = [&](Probe&, std::string_view step) {
            if (step == "disable" && victim)
                tw.world().DestroyImmediate(*victim);
        };
        Journal().clear();
        if (c.unloadScene)
            tw.world().UnloadScene(scene);
        else
            tw.world().DestroyImmediate(go);
        const Lines& j = Journal();
        for (const char* label : {"a", "b", "c"})
            EXPECT_EQ(std::count(j.begin(), j.end(), std::string(label) + ":disable"), 1)
                << c.name << " " << label;
        // c is not the victim in any case, so its destruction must come from the object's own
        // teardown, once.
        EXPECT_EQ(std::count(j.begin(), j.end(), "c:destroyed"), 1) << c.name;
    }
}

// A destroy asked for during the frame is visible at once, though the object lives until the frame ends.
TEST_F(Destruction, ARequestedDestroyCanBeAskedFor) {
    GameObject& parent = tw.world().CreateObject("parent");
    GameObject& child = tw.world().CreateObject("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    Probe& onChild = child.AddComponent<Probe>();
    Probe& onParent = parent.AddComponent<Probe>();
    Probe& spare = parent.AddComponent<Probe>();
    EXPECT_FALSE(parent.IsDestroyRequested());
    EXPECT_FALSE(onChild.IsDestroyRequested());

    tw.world().Destroy(spare);
    EXPECT_TRUE(spare.IsDestroyRequested()) << "a component's own destroy";
    EXPECT_FALSE(onParent.IsDestroyRequested()) << "its neighbours are not affected";
    EXPECT_FALSE(parent.IsDestroyRequested());

    // The request is made on the parent alone, yet the child and the child's component report it
    // too.
    tw.world().Destroy(parent);
    EXPECT_TRUE(parent.IsDestroyRequested());
    EXPECT_TRUE(child.IsDestroyRequested()) << "children go with their parent";
    EXPECT_TRUE(onChild.IsDestroyRequested());
    EXPECT_TRUE(Ref<GameObject>(parent)) << "the object itself lives until the end of the frame";
    Ref<GameObject> ref(parent);
    tw.StepFrames(1);
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace eng::test
