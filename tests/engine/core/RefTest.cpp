/*
 * Checks how Ref behaves across the lifetime of the object it points to. A unique_ptr owns each
 * object in most tests, and resetting it plays the part of destruction while the Ref stays behind.
 * The central distinction is between a reference that was never set, one whose object is alive and
 * one whose object is gone: IsSet separates the first from the last, while the boolean test and
 * null comparisons treat both as absent.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <memory>

namespace eng {
namespace {

class Thing : public Object {};
// A sibling of Thing under the same base, so that a cast from one to the other has to fail.
class Other : public Object {};

// Objects release their slot when the engine destroys them; here the destructor stands in for that.
TEST(Ref, PlainTestAndLivenessDifferOnceTheObjectIsGone) {
    auto thing = std::make_unique<Thing>();
    Ref<Thing> ref(*thing);
    EXPECT_TRUE(ref.IsSet());
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref.Get(), thing.get());
    EXPECT_TRUE(ref == thing.get());

    thing.reset();
    EXPECT_TRUE(ref.IsSet()) << "the plain test still sees a reference";
    EXPECT_FALSE(ref) << "the liveness test sees nothing";
    EXPECT_EQ(ref.Get(), nullptr);
    // Access through a dead reference throws instead of touching freed memory.
    EXPECT_THROW((void)ref->GetInstanceID(), MissingReferenceError);
}

TEST(Ref, AReusedSlotDoesNotReviveAnOldReference) {
    auto first = std::make_unique<Thing>();
    Ref<Thing> old(*first);
    const auto slot = old.Slot();
    first.reset();
    // Must be created after the reset, so that it can take the slot just released. Both references
    // then hold the same slot number, yet only fresh is alive, so a slot number alone does not
    // identify an object.
    auto second = std::make_unique<Thing>();
    Ref<Thing> fresh(*second);
    EXPECT_EQ(fresh.Slot(), slot) << "slots are reused";
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(old == fresh);
}

TEST(Ref, NullConversionsAndChecks) {
    Ref<Thing> none;
    EXPECT_FALSE(none.IsSet());
    EXPECT_FALSE(none);
    EXPECT_THROW((void)*none, MissingReferenceError);

    auto thing = std::make_unique<Thing>();
    // Widening to the base is implicit; As goes back down by checking the actual object, so Thing
    // succeeds and Other gives an unset reference.
    Ref<Object> base = Ref<Thing>(*thing);
    EXPECT_TRUE(base.As<Thing>());
    EXPECT_FALSE(base.As<Other>());
    EXPECT_FALSE(base.As<Other>().IsSet()) << "a failed cast holds nothing";
}

// Game code tests references the natural way, `if (ref != nullptr)`: that must mean "alive".
TEST(Ref, ComparingWithNullptrIsTheLivenessTest) {
    auto live = std::make_unique<Thing>();
    auto gone = std::make_unique<Thing>();
    Ref<Thing> destroyed(*gone);
    gone.reset();
    // A typed null pointer, unlike the nullptr literal, goes through the comparison with object
    // pointers.
    const Thing* noObject = nullptr;
    struct Case {
        const char* name;
        Ref<Thing> ref;
        bool absent;
    };
    // The destroyed reference is copied into the table after its object has gone, so the copy must
    // remain dead too.
    const Case cases[] = {
        {"unset", Ref<Thing>(), true}, {"live", Ref<Thing>(*live), false}, {"destroyed", destroyed, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.ref == nullptr, c.absent) << c.name;
        EXPECT_EQ(nullptr == c.ref, c.absent) << c.name;
        EXPECT_EQ(c.ref != nullptr, !c.absent) << c.name;
        EXPECT_EQ(nullptr != c.ref, !c.absent) << c.name;
        EXPECT_EQ(c.ref == noObject, c.absent) << c.name << ": a null pointer compares the same way";
        EXPECT_EQ(c.ref == live.get(), !c.absent) << c.name;
    }
}

TEST(Ref, InstanceIdsAreDistinct) {
    Thing a, b;
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
}

} // namespace
} // namespace eng
