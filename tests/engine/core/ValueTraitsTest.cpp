/*
 * Checks the machinery that works on types through their declared fields and methods: JSON writing
 * and reading, clearing of values, type names and calls by method name. Sample structures list
 * their members in a static Fields or Methods function, and the generic code walks those lists.
 * Reading collects errors in a context instead of throwing, so tests look at both the context and
 * the target. Clearing depends on the declared type of what is passed, and on whether the value
 * stands alone or sits inside a structure.
 */
#include "engine/core/ValueTraits.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeName.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>

namespace demo {
// Serves as the nested element of Record::Items and, being in a namespace of its own, as the
// subject of the type name test.
struct Inner {
    int Count = 0;
    std::string Label;
    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("Count", &Inner::Count), eng::Tunable("Label", &Inner::Label)};
    }
};
} // namespace demo

namespace eng {
namespace {

enum class eMode : int { A = 0, B = 1, C = 2 };
// The parameter only selects the overload for this enumeration. Both ends are inclusive, so 0 to 2
// are accepted when read, while -1 and 3 are rejected.
constexpr EnumRange<eMode> EnumValues(eMode) {
    return {eMode::A, eMode::C};
}

// Holds one field of each supported shape, including maps keyed by text and by number. Hidden is
// listed as State rather than Tunable, which keeps it out of the JSON in both directions.
struct Record {
    int Id = 0;
    float Speed = 1.5f;
    bool On = false;
    std::string Name = "x";
    eMode Mode = eMode::A;
    Vector3 Where;
    std::vector<int> Numbers;
    std::map<std::string, int> ByName;
    std::map<int, std::string> ById;
    std::pair<int, float> Pair;
    std::vector<demo::Inner> Items;
    int Hidden = 7;
    static constexpr auto Fields() {
        return FieldList{Tunable("Id", &Record::Id),           Tunable("Speed", &Record::Speed),
                         Tunable("On", &Record::On),           Tunable("Name", &Record::Name),
                         Tunable("Mode", &Record::Mode),       Tunable("Where", &Record::Where),
                         Tunable("Numbers", &Record::Numbers), Tunable("ByName", &Record::ByName),
                         Tunable("ById", &Record::ById),       Tunable("Pair", &Record::Pair),
                         Tunable("Items", &Record::Items),     State("Hidden", &Record::Hidden)};
    }
};

TEST(ValueTraits, RecordRoundTripKeepsEveryTunableField) {
    Record r;
    r.Id = 4;
    // Has no exact binary form. Widened to double it would print as 0.10000000149011612, so the
    // "0.1" expected below requires formatting at float precision.
    r.Speed = 0.1f;
    r.On = true;
    r.Name = "café";
    r.Mode = eMode::C;
    r.Where = {1, 2, 3};
    r.Numbers = {3, 1, 2};
    r.ByName = {{"a", 1}};
    r.ById = {{5, "five"}};
    r.Pair = {2, 0.5f};
    r.Items = {demo::Inner{1, "one"}};
    r.Hidden = 99;
    JsonWriteContext w;
    const Json j = WriteValue(r, w);
    EXPECT_EQ(j["Speed"].dump(), "0.1") << "floats are written at their own precision";
    EXPECT_FALSE(j.contains("Hidden")) << "state is not written";

    // Starts from the member defaults, so a field skipped by reading keeps its initial value:
    // Hidden ends as 7, not the 99 set in the source record.
    Record back;
    JsonReadContext ctx;
    ReadValue(j, back, ctx);
    EXPECT_FALSE(ctx.HasErrors());
    EXPECT_EQ(back.Id, 4);
    EXPECT_EQ(back.Speed, 0.1f);
    EXPECT_TRUE(back.On);
    EXPECT_EQ(back.Name, "café");
    EXPECT_EQ(back.Mode, eMode::C);
    EXPECT_EQ(back.Where, (Vector3{1, 2, 3}));
    EXPECT_EQ(back.Numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(back.ByName, r.ByName);
    EXPECT_EQ(back.ById, r.ById);
    EXPECT_EQ(back.Pair, r.Pair);
    ASSERT_EQ(back.Items.size(), 1u);
    EXPECT_EQ(back.Items[0].Label, "one");
    EXPECT_EQ(back.Hidden, 7);
}

TEST(ValueTraits, ReadErrorsNameThePathAndLeaveTheValue) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each input has one fault and must yield one message, prefixed with the path to the value;
    // indices count from zero, so the "x" in [1, "x"] is Numbers[1]. The last case, 4294967296, is
    // 2 to the power 32: cut to 32 bits it would become 0, a valid Mode, so the range has to be
    // checked before narrowing.
    for (const Case& c :
         {Case{R"({"Id": "four"})", "Id: expected a whole number"},
          Case{R"({"Id": 1.5})", "Id: expected a whole number"},
          Case{R"({"On": 1})", "On: expected true or false"},
          Case{R"({"Where": [1, 2]})", "Where: expected an array of 3 numbers"},
          Case{R"({"Numbers": [1, "x"]})", "Numbers[1]: expected a whole number"},
          Case{R"({"Items": [{"Count": true}]})", "Items[0].Count: expected a whole number"},
          Case{R"({"Id": 99999999999})", "Id: the number is out of range"},
          Case{R"({"Mode": 3})", "Mode: 3 is not one of the enumeration's values"},
          Case{R"({"Mode": -1})", "Mode: -1 is not one of the enumeration's values"},
          Case{R"({"Mode": -2147483648})", "Mode: -2147483648 is not one of the enumeration's values"},
          Case{R"({"Mode": 4294967296})", "Mode: the number is out of range"}}) {
        Record r;
        JsonReadContext ctx;
        ReadValue(Json::parse(c.json), r, ctx);
        // Stops here on a wrong count, because the next line reads the first error and would be
        // out of bounds on an empty list.
        ASSERT_EQ(ctx.Errors().size(), 1u) << c.json;
        EXPECT_EQ(ctx.Errors()[0], c.message) << c.json;
        EXPECT_EQ(r.Id, 0);
        EXPECT_EQ(r.Mode, eMode::A);
    }
}

TEST(ValueTraits, UnknownKeysAreIgnoredUnlessStrict) {
    Record r;
    JsonReadContext loose;
    ReadValue(Json::parse(R"({"Id": 2, "Nope": 1})"), r, loose);
    EXPECT_FALSE(loose.HasErrors());
    EXPECT_EQ(r.Id, 2);
    JsonReadContext strict;
    // Off by default. Once set, both keys below are reported: Nope matches no field, and Hidden
    // matches one that is not tunable.
    strict.strictKeys = true;
    ReadValue(Json::parse(R"({"Nope": 1, "Hidden": 3})"), r, strict);
    EXPECT_EQ(strict.Errors().size(), 2u) << "state fields are not authored either";
}

// Every member except Empty starts away from its cleared state, so a value that was kept can be
// told from one that was cleared. Empty stays null to cover clearing a shared pointer that holds
// nothing.
struct Clearable {
    int Count = 5;
    float Speed = 2.0f;
    bool Flag = true;
    char Letter = 'q';
    std::string Text = "text";
    eMode Mode = eMode::B;
    Vector3 Pos{1, 2, 3};
    std::vector<int> List{1, 2, 3};
    std::shared_ptr<std::vector<int>> Shared = std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3});
    std::shared_ptr<std::array<int, 4>> SharedArray =
        std::make_shared<std::array<int, 4>>(std::array<int, 4>{1, 2, 3, 4});
    std::shared_ptr<std::set<int>> SharedSet = std::make_shared<std::set<int>>(std::set<int>{1, 2});
    std::shared_ptr<std::vector<int>> Empty;
    std::map<std::string, int> Map{{"a", 1}};
};

// Destroyed components let go of what their fields held: primitives stay, everything else returns to
// its default, and a collection shared with another holder is emptied for that holder too.
TEST(ValueTraits, ClearingFollowsTheDeclaredType) {
    Clearable c;
    // These copies must be taken before clearing. They keep the collections alive once the members
    // of c are null, so that their contents can still be inspected.
    auto listHolder = c.Shared;
    auto arrayHolder = c.SharedArray;
    auto setHolder = c.SharedSet;
    ClearValue(c.Count);
    ClearValue(c.Speed);
    ClearValue(c.Flag);
    ClearValue(c.Letter);
    ClearValue(c.Text);
    ClearValue(c.Mode);
    ClearValue(c.Pos);
    ClearValue(c.List);
    ClearValue(c.Shared);
    ClearValue(c.SharedArray);
    ClearValue(c.SharedSet);
    ClearValue(c.Empty);
    ClearValue(c.Map);
    EXPECT_EQ(c.Count, 5);
    EXPECT_EQ(c.Speed, 2.0f);
    EXPECT_TRUE(c.Flag);
    EXPECT_EQ(c.Letter, 'q');
    EXPECT_TRUE(c.Text.empty());
    // An enumeration does not count as a primitive here: it goes from B back to its zero value,
    // while the int, float, bool and char above are untouched.
    EXPECT_EQ(c.Mode, eMode::A);
    EXPECT_EQ(c.Pos, Vector3::Zero());
    EXPECT_TRUE(c.List.empty());
    EXPECT_EQ(c.Shared, nullptr);
    EXPECT_TRUE(listHolder->empty()) << "the other holder sees the list emptied";
    EXPECT_EQ(arrayHolder->size(), 4u) << "an array keeps its length";
    // The elements are ints, yet they become zero, whereas a lone int such as Count keeps its
    // value. Keeping primitives applies to the value passed in, not to what a collection contains.
    EXPECT_EQ(*arrayHolder, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(setHolder->empty());
    EXPECT_EQ(c.Empty, nullptr);
    EXPECT_TRUE(c.Map.empty());
}

// Nonzero initialisers make the two possible outcomes differ: a cleared Count must be 0, while a
// freshly constructed one would be 3.
struct Tally {
    int Count = 3;
    float Rate = 0.5f;
    Color Tint{0.2f, 0.3f, 0.4f, 0.5f};
    std::string Label = "tally";
    static constexpr auto Fields() {
        return FieldList{Tunable("Count", &Tally::Count), Tunable("Rate", &Tally::Rate),
                         Tunable("Tint", &Tally::Tint), Tunable("Label", &Tally::Label)};
    }
};

// A structure clears to all zeros, not to what its member initialisers say.
TEST(ValueTraits, StructuresClearToAllZeros) {
    struct Case {
        const char* kind;
        std::function<bool()> clearsToZero;
    };
    // Wraps a starting value and its check into a function without arguments, so that cases of
    // unrelated types fit in one table. The lambda must be mutable because ClearValue changes the
    // captured copy. That copy stays cleared afterwards, so only the first call tests the original
    // value; the loop below calls each case once.
    auto clears = [](auto start, auto isZero) {
        return [start, isZero]() mutable {
            ClearValue(start);
            return isZero(start);
        };
    };
    // The rotation case expects w to be 0 as well, so a cleared quaternion is not the identity
    // rotation. In the pair, the int is zeroed along with the colour, since it is part of a larger
    // value. An optional becomes empty rather than holding 0.
    const std::vector<Case> cases = {
        {"colour", clears(Color(1, 1, 1, 1), [](const Color& c) { return c == Color(0, 0, 0, 0); })},
        {"rotation",
         clears(Quaternion::Euler({10, 20, 30}),
                [](const Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0; })},
        {"position", clears(Vector3(1, 2, 3), [](const Vector3& v) { return v == Vector3::Zero(); })},
        {"2d position", clears(Vector2(1, 2), [](const Vector2& v) { return v == Vector2::Zero(); })},
        {"enumeration", clears(eMode::C, [](eMode m) { return static_cast<int>(m) == 0; })},
        {"record", clears(Tally{},
                          [](const Tally& t) {
                              return t.Count == 0 && t.Rate == 0 && t.Tint == Color(0, 0, 0, 0) &&
                                     t.Label.empty();
                          })},
        {"pair", clears(std::pair<int, Color>{4, Color(1, 1, 1, 1)},
                        [](const std::pair<int, Color>& p) {
                            return p.first == 0 && p.second == Color(0, 0, 0, 0);
                        })},
        {"array of colours", clears(std::array<Color, 2>{},
                                    [](const std::array<Color, 2>& a) {
                                        return a[0] == Color(0, 0, 0, 0) && a[1] == Color(0, 0, 0, 0);
                                    })},
        {"optional", clears(std::optional<int>(5), [](const std::optional<int>& o) { return !o; })},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.clearsToZero()) << c.kind;

    auto shared = std::make_shared<std::array<Color, 2>>();
    // Clearing sets shared to null, so the array can be examined only through this second owner.
    auto holder = shared;
    ClearValue(shared);
    EXPECT_EQ((*holder)[1], Color(0, 0, 0, 0)) << "a shared array's elements are zeroed for every holder";
}

TEST(TypeName, DesignNamesUseDotsAndDropTheNamespaceForTheShortForm) {
    EXPECT_EQ(TypeNameOf<demo::Inner>(), "demo.Inner");
    EXPECT_EQ(ShortTypeNameOf<demo::Inner>(), "Inner");
    // Only the qualifier in front of the type's own name is dropped; dots inside the angle
    // brackets stay. Cutting at the last dot of the whole text would leave just "D>".
    EXPECT_EQ(ShortTypeName("OmbrixKit.AbstractDataManager<a.B, c.D>"), "AbstractDataManager<a.B, c.D>");
}

// Records what each call delivered, so the test can tell a method that ran from one that did not.
// Methods pairs each name with a member pointer, covering no argument, int, float and string.
class Target : public Object {
public:
    int Calls = 0;
    int LastInt = 0;
    float LastFloat = 0;
    std::string LastText;
    void Ping() { ++Calls; }
    void SetInt(int v) { LastInt = v; }
    void SetFloat(float v) { LastFloat = v; }
    void SetText(const std::string& v) { LastText = v; }
    static constexpr auto Methods() {
        return MethodList{Method("Ping", &Target::Ping), Method("SetInt", &Target::SetInt),
                          Method("SetFloat", &Target::SetFloat), Method("SetText", &Target::SetText)};
    }
};

TEST(TypeInfo, MethodsAreCalledByNameWithTheirArgumentKind) {
    Target t;
    const TypeInfo& type = TypeInfo::Of<Target>();
    // Invoke takes an untyped object pointer, so the object is passed as the pointer Self returns
    // for this type.
    void* self = type.Self(t);
    // Looking up an unknown name gives null rather than an error, so a result needs checking
    // before use; the ASSERT guards the calls through Ping below.
    ASSERT_NE(type.FindMethod("Ping"), nullptr);
    EXPECT_EQ(type.FindMethod("Nope"), nullptr);
    EXPECT_EQ(type.FindMethod("SetFloat")->Argument(), ArgumentKind::Float);
    type.FindMethod("Ping")->Invoke(self, {});
    type.FindMethod("SetInt")->Invoke(self, CallArgument{3});
    type.FindMethod("SetFloat")->Invoke(self, CallArgument{2}); // a whole number serves a float
    type.FindMethod("SetText")->Invoke(self, CallArgument{std::string("hi")});
    // Must follow the call that stored 3. The mismatched argument does not cancel the call: SetInt
    // still runs with 0 and overwrites the 3, which is how the check on LastInt tells a defaulted
    // call from a skipped one.
    type.FindMethod("SetInt")->Invoke(self, CallArgument{std::string("wrong kind")});
    EXPECT_EQ(t.Calls, 1);
    EXPECT_EQ(t.LastInt, 0) << "a mismatched argument passes the kind's default";
    EXPECT_EQ(t.LastFloat, 2.0f);
    EXPECT_EQ(t.LastText, "hi");
}

} // namespace
} // namespace eng
