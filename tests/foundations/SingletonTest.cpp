/*
 * Pins down how the singleton bases find, create, keep and give up their instance. Most tests
 * build a TestWorld, from scene text or by adding components, and then compare what Instance()
 * returns with the live objects and the scene they sit in. The bases differ in whether a missing
 * instance is made, whether its object moves to the DontDestroy scene, what happens to a second
 * copy, and what quitting does. Results are often passed out through static members, because
 * creation steps run while the world is still loading; the fixtures reset those before each test.
 */
#include "foundations/OmbrixKit/Singleton.h"
#include "foundations/OmbrixKit/SceneSingleton.h"
#include "foundations/OmbrixKit/SingletonDontDestroy.h"
#include "foundations/SceneSingleton.h"
#include "foundations/SceneSingletonDontDestory.h"
#include "foundations/SceneSingletonWithCreate.h"
#include "foundations/SceneSingletonWithCreateDontDestory.h"
#include "foundations/Singleton.h"
#include "foundations/SingletonDontCreate.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

using eng::Ref;
using eng::test::TestWorld;

// ---- the game managers' base ----------------------------------------------------------------------

class Manager final : public SceneSingletonDontDestory<Manager> {
public:
    // Counts creation steps; static, so that a step run during scene loading can be counted before
    // the test holds any pointer.
    static inline int creations = 0;
    static inline Manager* seenFromOtherCreation = nullptr;

protected:
    void OnCreated() override {
        // The base step must still run, because it is what moves the manager's object to the
        // DontDestroy scene.
        SceneSingletonDontDestory<Manager>::OnCreated();
        ++creations;
    }
};

// Asks for the manager in its own creation step, which may run before the manager's.
class EarlyCaller final : public eng::Behaviour {
protected:
    void OnCreated() override { Manager::seenFromOtherCreation = Manager::Instance(); }
};

class ManagerSingleton : public ::testing::Test {
protected:
    // Types have to be registered before a test builds its world, since the scene text refers to
    // them by name. The statics outlive each world, so leftovers from one test would otherwise
    // count in the next.
    void SetUp() override {
        eng::TypeRegistry::Default().Register<Manager>();
        eng::TypeRegistry::Default().Register<EarlyCaller>();
        Manager::creations = 0;
        Manager::seenFromOtherCreation = nullptr;
    }
};

// A failed search is not remembered: after two reads that find nothing, a manager added later is
// still returned.
TEST_F(ManagerSingleton, MissingManagerIsSearchedForOnEveryCall) {
    TestWorld tw(R"({"objects": [{"name": "Empty"}]})");
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::IsValid());
    Manager& m = tw.world().CreateObject("late").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &m) << "the next call searches again and registers";
}

TEST_F(ManagerSingleton, FirstCopyWinsAndSurvivesScenesSecondCopyIsLeftAlone) {
    TestWorld tw(R"({"objects": [{"name": "A", "components": [{"type": "Manager"}]},
                               {"name": "B", "components": [{"type": "Manager"}]}]})");
    Manager& first = *tw.Object("A").GetComponent<Manager>();
    // Held through a Ref because this copy dies with its scene below; the Ref then tests false,
    // where a plain pointer would dangle.
    Ref<Manager> second(tw.Object("B").GetComponent<Manager>());
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(first.GetGameObject().GetScene(), &tw.world().DontDestroyScene());
    ASSERT_TRUE(second);
    EXPECT_NE(second->GetGameObject().GetScene(), &tw.world().DontDestroyScene())
        << "a second copy is not marked";

    // The second copy goes with its scene, and its destruction empties the slot although the first lives.
    tw.world().UnloadRegularScenes();
    EXPECT_FALSE(second);
    EXPECT_EQ(Manager::Instance(), &first) << "the search registers the live copy again";
}

// The order of objects in the scene text matters. Caller's creation step runs first, and its
// Instance() call finds and registers M before M's own step has run. M's step then meets itself in
// the slot and must still mark its object. The kit base behaves differently in the same situation.
TEST_F(ManagerSingleton, AnEarlierCreationStepFindsTheManagerFirst) {
    TestWorld tw(R"({"objects": [{"name": "Caller", "components": [{"type": "EarlyCaller"}]},
                               {"name": "M", "components": [{"type": "Manager"}]}]})");
    Manager& m = *tw.Object("M").GetComponent<Manager>();
    EXPECT_EQ(Manager::seenFromOtherCreation, &m);
    EXPECT_EQ(m.GetGameObject().GetScene(), &tw.world().DontDestroyScene())
        << "its own creation step finds itself registered and marks its object";
    // Being found early must not make the creation step run a second time.
    EXPECT_EQ(Manager::creations, 1);
}

// The creation step of an inactive object waits for activation, so the copy is invisible until
// then. The count of 1 shows that activation ran the step once.
TEST_F(ManagerSingleton, InactiveCopiesAreNotFoundUntilActivated) {
    TestWorld tw(R"({"objects": [{"name": "M", "active": false, "components": [{"type": "Manager"}]}]})");
    EXPECT_FALSE(Manager::IsValid());
    tw.Object("M").SetActive(true);
    EXPECT_TRUE(Manager::IsValid());
    EXPECT_EQ(Manager::creations, 1);
}

TEST_F(ManagerSingleton, QuitEmptiesTheSlotAndALaterCallSearchesAgain) {
    TestWorld tw(R"({"objects": [{"name": "M", "components": [{"type": "Manager"}]}]})");
    Manager* m = Manager::Instance();
    // Pausing is not quitting and leaves the slot alone.
    tw.world().SendAppPause(true);
    EXPECT_EQ(Manager::Instance(), m);
    // During the quit steps, a manager whose quit step ran reads as empty, then is found again.
    Manager* duringQuit = nullptr;
    struct Watch final : eng::Behaviour {
        Manager** out;
        void OnAppQuit() override { *out = Manager::Instance(); }
    };
    // The output pointer is set after the component is added, so only a step that runs later, here
    // the quit step, may use it.
    tw.world().CreateObject("watch").AddComponent<Watch>().out = &duringQuit;
    tw.world().Quit();
    EXPECT_EQ(duringQuit, m) << "a copy that is still alive is registered again during shutdown";
}

// ---- the kit managers' base -----------------------------------------------------------------------

namespace OmbrixKit {
// Inside this namespace the unqualified base name resolves to the kit's SceneSingleton, not to the
// global template of the same name that Holder derives from. Moving the class out of the namespace
// would silently change which base is tested.
class Service final : public SceneSingleton<Service> {
public:
    static inline int awakes = 0;
    static inline Service* seenInAwake = nullptr;

protected:
    void OnSingletonAwake() override {
        ++awakes;
        // The instance must already be registered when this hook runs; the on-demand test compares
        // this pointer with the one Instance() returns.
        seenInAwake = Instance(); // re-enters the lock on the same thread
    }
};
} // namespace OmbrixKit

class KitCaller final : public eng::Behaviour {
public:
    static inline OmbrixKit::Service* seen = nullptr;

protected:
    void OnCreated() override { seen = OmbrixKit::Service::Instance(); }
};

class KitSingleton : public ::testing::Test {
protected:
    // Scene text names the kit type with its namespace and a dot, OmbrixKit.Service. The counter
    // and both pointers are cleared because they are shared by every test of this fixture.
    void SetUp() override {
        eng::TypeRegistry::Default().Register<OmbrixKit::Service>();
        eng::TypeRegistry::Default().Register<KitCaller>();
        OmbrixKit::Service::awakes = 0;
        OmbrixKit::Service::seenInAwake = nullptr;
        KitCaller::seen = nullptr;
    }
};

// With no copy in the world, the first call makes the object, moves it to the DontDestroy scene
// and runs the awake hook once. The second call returns the same instance.
TEST_F(KitSingleton, MadeOnDemandUnderItsFullTypeName) {
    TestWorld tw;
    OmbrixKit::Service* s = OmbrixKit::Service::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetGameObject().Name(), "OmbrixKit.Service");
    EXPECT_EQ(s->GetGameObject().GetScene(), &tw.world().DontDestroyScene());
    EXPECT_EQ(OmbrixKit::Service::awakes, 1);
    EXPECT_EQ(OmbrixKit::Service::seenInAwake, s);
    EXPECT_EQ(OmbrixKit::Service::Instance(), s);
}

TEST_F(KitSingleton, AnObjectWithTheNameButNoManagerReceivesIt) {
    TestWorld tw(R"({"objects": [{"name": "OmbrixKit.Service", "children": [{"name": "Child"}]}]})");
    OmbrixKit::Service* s = OmbrixKit::Service::Instance();
    ASSERT_NE(s, nullptr);
    // Comparing addresses proves that the component went onto the existing object rather than onto
    // a new one with the same name.
    EXPECT_EQ(&s->GetGameObject(), &tw.Object("OmbrixKit.Service"));
}

TEST_F(KitSingleton, ALaterCopyDestroysItsOwnObjectAtOnce) {
    TestWorld tw(R"({"objects": [{"name": "First", "components": [{"type": "OmbrixKit.Service"}]}]})");
    OmbrixKit::Service* first = OmbrixKit::Service::Instance();
    eng::GameObject& copy = tw.world().CreateObject("Second");
    // The add below destroys the object, which leaves the plain reference dangling; from then on
    // only this Ref may be asked about it.
    Ref<eng::GameObject> copyRef(copy);
    copy.AddComponent<OmbrixKit::Service>();
    EXPECT_FALSE(copyRef) << "destroyed inside the add, not at the end of the frame";
    EXPECT_EQ(OmbrixKit::Service::Instance(), first);
    // The rejected copy must not reach the awake hook, so the count stays at that of the first.
    EXPECT_EQ(OmbrixKit::Service::awakes, 1);
    // Runs a frame to show that the world carries on after an object vanished in the middle of an
    // add.
    tw.StepFrames(1);
}

// Caller's Instance() call registers S before S's own creation step. When that step runs, the slot
// is already filled, so the kit base skips both the move to the DontDestroy scene and the awake
// hook. Code relying on OnSingletonAwake therefore must not be preceded by an early Instance()
// call.
TEST_F(KitSingleton, RegisteredByAnEarlierCreationStepIsNeverMarkedNorAwakened) {
    TestWorld tw(R"({"objects": [{"name": "Caller", "components": [{"type": "KitCaller"}]},
                               {"name": "S", "components": [{"type": "OmbrixKit.Service"}]}]})");
    ASSERT_NE(KitCaller::seen, nullptr);
    EXPECT_EQ(&KitCaller::seen->GetGameObject(), &tw.Object("S"));
    EXPECT_EQ(OmbrixKit::Service::awakes, 0);
    EXPECT_NE(tw.Object("S").GetScene(), &tw.world().DontDestroyScene());
}

TEST_F(KitSingleton, SeveralCopiesAtSearchTimeAreReported) {
    // The caller's creation step runs first and finds both copies, neither created yet.
    TestWorld tw(R"({"objects": [{"name": "Caller", "components": [{"type": "KitCaller"}]},
                               {"name": "A", "components": [{"type": "OmbrixKit.Service"}]},
                               {"name": "B", "components": [{"type": "OmbrixKit.Service"}]}]})");
    // The message uses the short type name, unlike the object name of an instance made on demand,
    // which includes the namespace.
    EXPECT_EQ(TestWorld::ErrorsContaining("There is more than one Service in the scene."), 1u);
    ASSERT_NE(KitCaller::seen, nullptr);
    // The search settles on A. B's creation step then finds another copy in the slot and destroys
    // its own object, so looking B up by name throws.
    EXPECT_EQ(&KitCaller::seen->GetGameObject(), &tw.Object("A"));
    EXPECT_FALSE(Ref<eng::GameObject>(tw.Object("A")).Get() == nullptr);
    EXPECT_THROW(tw.Object("B"), std::logic_error) << "the later copy destroyed its own object at creation";
}

TEST_F(KitSingleton, QuitAndDestructionCloseItForGood) {
    {
        TestWorld tw;
        OmbrixKit::Service* s = OmbrixKit::Service::Instance();
        ASSERT_NE(s, nullptr);
        // Losing focus, like pausing, must not close the type.
        tw.world().SendAppFocus(false);
        EXPECT_EQ(OmbrixKit::Service::Instance(), s);
        eng::GameObject& quitter = tw.world().CreateObject("q");
        quitter.AddComponent<KitCaller>();
        // The quit step sets the closing flag; the manager object still exists.
        struct AfterQuit final : eng::Behaviour {
            OmbrixKit::Service** out;
            // OnDisable is used because it runs later in the shutdown than the quit step that sets
            // the closing flag.
            void OnDisable() override { *out = OmbrixKit::Service::Instance(); }
        };
        // Starts as the live instance, so the null expected below can only come from OnDisable
        // having run and got nothing back.
        OmbrixKit::Service* afterQuit = s;
        tw.world().CreateObject("after").AddComponent<AfterQuit>().out = &afterQuit;
        tw.world().Quit();
        EXPECT_EQ(afterQuit, nullptr);
    }
    {
        // A new world opens the type again: the first Instance() call here succeeds although the
        // previous block left it closed.
        TestWorld tw;
        // The first block already raised the counter. From zero, the instance made on demand
        // counts 1 and the late copy 2.
        OmbrixKit::Service::awakes = 0;
        OmbrixKit::Service* s = OmbrixKit::Service::Instance();
        tw.world().DestroyImmediate(s->GetGameObject());
        EXPECT_EQ(OmbrixKit::Service::Instance(), nullptr)
            << "destroying the registered manager closes the type";
        tw.world().CreateObject("late").AddComponent<OmbrixKit::Service>();
        EXPECT_EQ(OmbrixKit::Service::Instance(), nullptr);
        EXPECT_EQ(OmbrixKit::Service::awakes, 2) << "a copy born closed still registers and awakes";
    }
}

// ---- further kinds --------------------------------------------------------------------------------

class Holder final : public SceneSingleton<Holder> {
public:
    // One member of each kind that the destruction test tells apart: a shared list, a string and a
    // primitive.
    std::shared_ptr<std::vector<int>> Shared = std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3});
    std::string Label = "label";
    int Count = 3;
    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("Shared", &Holder::Shared), eng::Tunable("Label", &Holder::Label),
                              eng::Tunable("Count", &Holder::Count)};
    }
};

class Made final : public SceneSingletonWithCreate<Made> {
public:
    static inline int loads = 0;
    std::vector<int> Items{1};
    static constexpr auto Fields() { return eng::FieldList{eng::Tunable("Items", &Made::Items)}; }

protected:
    // Counts how often the base calls this hook, which should happen once per instance made and
    // not on later Instance() calls.
    void LoadPrefab() override { ++loads; }
};

// The body is empty because creation, keeping and quit handling all come from the base.
class Kept final : public SceneSingletonWithCreateDontDestory<Kept> {};

TEST(FurtherSingletons, SceneSingletonClearsFieldsOfTheDestroyedCopy) {
    TestWorld tw;
    Holder& h = tw.world().CreateObject("h").AddComponent<Holder>();
    EXPECT_EQ(Holder::Instance(), &h);
    EXPECT_NE(h.GetGameObject().GetScene(), &tw.world().DontDestroyScene());
    // A second owner keeps the list alive past the destruction. That separates two effects: the
    // list itself is emptied, and the component's own pointer to it is reset.
    auto other = h.Shared;
    tw.world().DestroyImmediate(h);
    EXPECT_FALSE(Holder::IsValid());
    EXPECT_TRUE(other->empty()) << "the list is emptied for every holder";
    EXPECT_EQ(h.Shared, nullptr);
    EXPECT_TRUE(h.Label.empty());
    EXPECT_EQ(h.Count, 3) << "primitives keep their value";
}

TEST(FurtherSingletons, WithCreateMakesOneObjectAndRunsLoadPrefabOnce) {
    TestWorld tw;
    Made::loads = 0;
    // Has to come before the first Instance() call, which would create the object; the search on
    // the next line confirms that the check left nothing behind.
    EXPECT_FALSE(Made::IsValid()) << "IsValid neither searches nor creates";
    EXPECT_EQ(tw.world().FindObjectsOfType<Made>().size(), 0u);
    Made* m = Made::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetGameObject().Name(), "Singleton of Made");
    EXPECT_EQ(Made::Instance(), m);
    EXPECT_EQ(Made::loads, 1);
    EXPECT_TRUE(Made::IsValid());
    // Destroying the component alone is enough to empty the slot.
    tw.world().DestroyImmediate(*m);
    EXPECT_FALSE(Made::IsValid());
}

TEST(FurtherSingletons, WithCreateDontDestroyAfterQuit) {
    TestWorld tw;
    Kept* k = Kept::Instance();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->GetGameObject().GetScene(), &tw.world().DontDestroyScene());
    EXPECT_TRUE(Kept::IsValid());
    struct Watch final : eng::Behaviour {
        bool* valid;
        Kept** made;
        void OnDestroyed() override {
            *valid = Kept::IsValid();
            *made = Kept::Instance(); // searches again and, finding none alive, makes a new object
        }
    };
    // Both results start at the opposite of what is expected, so the test fails if the destroy
    // step does not run.
    bool validAfterQuit = true;
    Kept* madeAfterQuit = nullptr;
    Watch& w = tw.world().CreateObject("watch").AddComponent<Watch>();
    w.valid = &validAfterQuit;
    w.made = &madeAfterQuit;
    tw.world().Quit();
    EXPECT_FALSE(validAfterQuit);
    // The quit flag stays set even though a new instance was made after it.
    EXPECT_TRUE(Kept::IsQuit());
    EXPECT_NE(madeAfterQuit, nullptr);
}

namespace OmbrixKit {
// In this base Instance is a static reference object rather than a function, which is why the test
// calls Get, IsSet and Reset on it.
class Panel final : public SingletonDontDestroy<Panel> {
public:
    static inline int awakes = 0;

protected:
    void OnSingletonAwake() override { ++awakes; }
};
} // namespace OmbrixKit

TEST(FurtherSingletons, SingletonDontDestroyKeepsTheFirstCopy) {
    TestWorld tw;
    OmbrixKit::Panel::awakes = 0;
    // The static slot could still hold something from before this test, so it is emptied first.
    OmbrixKit::Panel::Instance.Reset();
    eng::GameObject& parent = tw.world().CreateObject("parent");
    eng::GameObject& child = tw.world().CreateObject("child");
    // Kept inactive until it has its parent and the component, so that the creation step runs at
    // activation and already sees the parent.
    child.SetActive(false);
    child.GetTransform().SetParent(&parent.GetTransform());
    OmbrixKit::Panel& first = child.AddComponent<OmbrixKit::Panel>();
    child.SetActive(true);
    EXPECT_EQ(OmbrixKit::Panel::Instance.Get(), &first);
    EXPECT_NE(child.GetScene(), &tw.world().DontDestroyScene()) << "a copy under a parent is not marked";
    // The second copy sits on an object without a parent. It loses because the slot is taken, and
    // its object is gone as soon as the add returns.
    eng::GameObject& second = tw.world().CreateObject("second");
    Ref<eng::GameObject> secondRef(second);
    second.AddComponent<OmbrixKit::Panel>();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(OmbrixKit::Panel::awakes, 1);
    tw.world().DestroyImmediate(child);
    EXPECT_FALSE(OmbrixKit::Panel::Instance.IsSet());
}

struct Plain {
    int value = 0;
};
struct Registered : SingletonDontCreate<Registered> {};

// Covers two kinds that are no components. Singleton makes its object on demand and shares
// ownership of it. SingletonDontCreate registers an object when it is constructed, and only if the
// slot is empty.
TEST(FurtherSingletons, PlainObjectKinds) {
    TestWorld tw; // a fresh process state
    EXPECT_FALSE(Singleton<Plain>::IsValid());
    auto a = Singleton<Plain>::Instance();
    a->value = 5;
    EXPECT_EQ(Singleton<Plain>::Instance(), a);
    // Clear is called on a temporary, yet it empties the slot shared by the whole type.
    Singleton<Plain>().Clear();
    EXPECT_FALSE(Singleton<Plain>::IsValid());
    // Holding the old object in a also keeps its address in use, so the new one cannot compare
    // equal by chance.
    EXPECT_NE(Singleton<Plain>::Instance(), a);
    EXPECT_EQ(a->value, 5) << "a holder keeps the cleared object";

    EXPECT_EQ(SingletonDontCreate<Registered>::Instance(), nullptr);
    Registered first;
    // Constructed while the slot is taken, so it is ignored. Clearing first does not promote it
    // either: the slot stays empty until third is constructed.
    Registered second;
    EXPECT_EQ(Registered::Instance(), &first);
    first.Clear();
    Registered third;
    EXPECT_EQ(Registered::Instance(), &third);
    {
        // Empties the slot held by third so that scoped can take it. When the block ends, scoped's
        // destruction empties it again, and the older objects, though still alive, do not move up.
        Registered::Instance()->Clear();
        Registered scoped;
        EXPECT_EQ(Registered::Instance(), &scoped);
    }
    EXPECT_EQ(Registered::Instance(), nullptr) << "an ended object leaves the slot";
}

namespace kit {
// The private constructor plus the friend declaration let the kit singleton, and no outside code,
// make an instance; the deleted copy operations keep it from being duplicated.
class Locked {
    friend class OmbrixKit::Singleton<Locked>;
    Locked() = default;

public:
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};
// The public constructor is the point: the kit singleton refuses such a type at run time by
// throwing.
class Open {
public:
    Open() = default;
};
} // namespace kit

TEST(FurtherSingletons, KitPlainSingletonMakesExactlyOneAcrossThreads) {
    std::vector<std::thread> threads;
    // Sized before the threads start, so each writes to its own element and nothing reallocates;
    // the elements are read only after the joins.
    std::vector<kit::Locked*> seen(8);
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = OmbrixKit::Singleton<kit::Locked>::Instance(); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(std::set<kit::Locked*>(seen.begin(), seen.end()).size(), 1u);
    // Asks twice to show that a refused attempt leaves no state behind that would let the next
    // call succeed.
    for (int i = 0; i < 2; ++i) {
        try {
            OmbrixKit::Singleton<kit::Open>::Instance();
            ADD_FAILURE();
        } catch (const OmbrixKit::InvalidOperationError& e) {
            EXPECT_STREQ(
                e.what(),
                "Open has at least one accesible ctor making it impossible to enforce singleton behaviour");
        }
    }
}
