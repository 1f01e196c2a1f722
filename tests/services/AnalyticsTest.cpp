/*
 * Tests how one event given to AnalyticsManager reaches the back ends that sit as components on
 * the same object, and what the metrics, attribution and app-event controllers then hand to their
 * SDKs. Start loads the settings first, then a scene whose JSON names the components, and steps
 * one frame so that start-up is done before a test sends events. Results are read from the shared
 * calls list, which RecordingBackEnd fills, and from the static records of the sdk classes.
 */
#include "sdk/AppEvents.h"
#include "sdk/Application.h"
#include "sdk/Attribution.h"
#include "sdk/GameMetrics.h"
#include "services/OmbrixKit/AnalyticsManager.h"
#include "services/OmbrixKit/AttributionController.h"
#include "tests/services/ServicesWorld.h"

#include <gtest/gtest.h>

#include <locale>

namespace {

using OmbrixKit::AnalyticsManager;
using sdk::Attribution;
using sdk::GameMetrics;
using services_test::LoadSettings;
using services_test::ServicesWorld;

// A back end that writes down which calls reached it, to see the manager's order.
std::vector<std::string> calls;

// Being both a Behaviour and an AnalyticsInterface lets a scene create it by name and the manager
// find it among its components. Login and purchase events are dropped, so a test of those would
// see nothing in calls.
class RecordingBackEnd final : public eng::Behaviour, public OmbrixKit::AnalyticsInterface {
public:
    // Comes from the scene JSON through Fields and prefixes each entry, so two instances of this
    // one type can be told apart.
    std::string Tag;
    static constexpr auto Fields() { return eng::FieldList{eng::Tunable("Tag", &RecordingBackEnd::Tag)}; }
    void Initialize(const OmbrixKit::GameSetting&) override { calls.push_back(Tag + " init"); }
    void LoginEvent() override {}
    void LevelEvent(int level, int score) override {
        calls.push_back(Tag + " level " + std::to_string(level) + " " + std::to_string(score));
    }
    void PurchaseEvent(float, float, const std::string&, const std::string&, int, const std::string&,
                       const std::string&, const std::string&) override {}
    void AdStartTimerEvent(const std::string& id) override { calls.push_back(Tag + " start " + id); }
    void AdPauseTimerEvent(const std::string& id) override { calls.push_back(Tag + " pause " + id); }
    void AdResumeTimerEvent(const std::string& id) override { calls.push_back(Tag + " resume " + id); }
};

class AnalyticsTest : public ::testing::Test {
protected:
    // The type must be registered before a scene names it. The calls list is a global that
    // outlives the fixture, so without the clear a test would also see the entries of the one
    // before.
    AnalyticsTest() {
        eng::TypeRegistry::Default().Register<RecordingBackEnd>();
        calls.clear();
    }
    // The components text is pasted right behind the manager's closing brace, so it must be empty
    // or begin with a comma. With withSetting false the asset is still loaded; just the manager's
    // reference to it is left out.
    AnalyticsManager& Start(const std::string& components, bool withSetting = true) {
        LoadSettings(w.World(), R"(, "attributionDevKey": "dev-key-123", "itunesAppID": "id42")");
        w.World().LoadScene(
            R"({"objects": [{"name": "Analytics", "components": [{"type": "OmbrixKit.AnalyticsManager")" +
            std::string(withSetting ? R"(, "kGameSetting": "$Settings/Game")" : "") + "}" + components +
            "]}]}");
        // Start-up runs in this frame: the "init" entries are in the list once Start returns.
        w.Step();
        return *AnalyticsManager::Instance();
    }

    ServicesWorld w;
};

TEST_F(AnalyticsTest, StartsAndFansOutToTheBackEndsInComponentOrder) {
    // The tags stand as b before a so that an order by name would show up as a failure.
    AnalyticsManager& m =
        Start(R"(, {"type": "RecordingBackEnd", "Tag": "b"}, {"type": "RecordingBackEnd", "Tag": "a"},
                                   {"type": "OmbrixKit.GameMetricsController"})");
    m.LevelEvent(4, 9);
    m.AdStartTimerEvent("x");
    m.AdPauseTimerEvent("x");
    m.AdResumeTimerEvent("x");
    // One event reaches both recorders before the next event begins, which is why the tags
    // alternate instead of forming two blocks.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"b init", "a init", "b level 4 9", "a level 4 9", "b start x",
                                        "a start x", "b pause x", "a pause x", "b resume x", "a resume x"}));
    // The metrics controller is third in the component list and receives the same four calls;
    // level 4 with score 9 becomes Level_004 and 9.
    EXPECT_EQ(GameMetrics::InitializeCount(), 1);
    EXPECT_EQ(GameMetrics::Events(),
              (std::vector<std::string>{"progression Complete Level_004 Level_Progress 9", "timer start x",
                                        "timer pause x", "timer resume x"}));
}

TEST_F(AnalyticsTest, WithoutTheSettingsAssetNothingStarts) {
    AnalyticsManager& m = Start(R"(, {"type": "RecordingBackEnd", "Tag": "a"})", false);
    EXPECT_EQ(eng::test::TestWorld::ErrorsContaining(
                  "AnalyticsManager에 GameSetting.asset이 등록되어 있지 않습니다."),
              1u);
    // Without the setting the back ends get no Initialize call at all, rather than one with an
    // empty setting.
    EXPECT_TRUE(calls.empty());
    m.LevelEvent(1, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"a level 1 1"}) << "events still fan out";
}

// The empty string leaves the manager as the object's sole component. Having nobody to send to is
// a valid setup, so no error may be logged either.
TEST_F(AnalyticsTest, AnObjectWithoutBackEndsSendsNothing) {
    Start("").LevelEvent(1, 1);
    EXPECT_TRUE(GameMetrics::Events().empty());
    EXPECT_TRUE(Attribution::Sent().empty());
    EXPECT_EQ(eng::test::TestWorld::Errors().size(), 0u);
}

TEST_F(AnalyticsTest, LevelEventsNameTheLevelWithThreeDigits) {
    AnalyticsManager& m = Start(
        R"(, {"type": "OmbrixKit.GameMetricsController"}, {"type": "OmbrixKit.AttributionController"})");
    // The score picks the kind of event: above zero it is Complete and carries the score, while 0
    // and -5 both give Start without one. Padding is a minimum width, so 3 becomes 003 but 1000
    // keeps its four digits.
    for (const auto& [level, score] : std::vector<std::pair<int, int>>{{3, 0}, {3, 120}, {1000, -5}, {7, 1}})
        m.LevelEvent(level, score);
    EXPECT_EQ(GameMetrics::Events(), (std::vector<std::string>{
                                         "progression Start Level_003 Level_Progress",
                                         "progression Complete Level_003 Level_Progress 120",
                                         "progression Start Level_1000 Level_Progress",
                                         "progression Complete Level_007 Level_Progress 1",
                                     }));
    // Attribution makes no such split: four calls give four events. Index 1 is the pair {3, 120},
    // and its level is sent unpadded.
    ASSERT_EQ(Attribution::Sent().size(), 4u);
    EXPECT_EQ(Attribution::Sent()[1].name, "af_level_achieved");
    EXPECT_EQ(Attribution::Sent()[1].values, (Attribution::Values{{"af_level", "3"}, {"af_score", "120"}}));
}

// A region whose numbers use a decimal comma.
struct CommaPunct : std::numpunct<char> {
    // Text made through a stream with this locale would read "1,5" instead of "1.5".
    char do_decimal_point() const override { return ','; }
};

TEST_F(AnalyticsTest, AttributionStartsWithTheKeysAndSendsInvariantNumbers) {
    Start(R"(, {"type": "OmbrixKit.AttributionController", "IsDebug": true, "GetConversionData": true})");
    EXPECT_TRUE(Attribution::IsStarted());
    EXPECT_TRUE(Attribution::IsDebug());
    // Both values come from the extra fields that Start writes into the shared settings asset.
    EXPECT_EQ(Attribution::DevKey(), "dev-key-123");
    EXPECT_EQ(Attribution::AppId(), "id42");
    EXPECT_TRUE(Attribution::HasListener());
    for (const eng::LogEntry& e : eng::Log::Entries())
        EXPECT_EQ(e.text.find("dev-key-123"), std::string::npos) << "the key is never logged: " << e.text;
}

TEST_F(AnalyticsTest, PurchasesSendFiveValuesAndTheOptionalOnesWhenGiven) {
    Start(R"(, {"type": "OmbrixKit.AttributionController"})");
    auto& attribution = *w.World().Object("Analytics").GetComponent<OmbrixKit::AttributionController>();
    // The locale owns the facet by reference count, so the bare new needs no delete. The old
    // global locale has to be back before the ASSERT, because a failing ASSERT leaves the function
    // and later tests would inherit the comma.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    // The three empty strings at the end are optional values. They are left out of the map rather
    // than sent empty, giving five entries here and eight for the next call.
    attribution.PurchaseEvent(1.5f, 0.1f, "EUR", "egg_pack", 2, "", "", "");
    attribution.PurchaseEvent(3.0f, 1e20f, "USD", "x", 1, "consumable", "o-1", "r-1");
    std::locale::global(before);
    ASSERT_EQ(Attribution::Sent().size(), 2u);
    EXPECT_EQ(Attribution::Sent()[0].name, "af_purchase");
    EXPECT_EQ(Attribution::Sent()[0].values, (Attribution::Values{{"af_revenue", "1.5"},
                                                                  {"af_price", "0.1"},
                                                                  {"af_currency", "EUR"},
                                                                  {"af_content_id", "egg_pack"},
                                                                  {"af_quantity", "2"}}));
    const Attribution::Values& full = *Attribution::Sent()[1].values;
    EXPECT_EQ(full.size(), 8u);
    EXPECT_EQ(full.at("af_revenue"), "3");
    EXPECT_EQ(full.at("af_price"), "1e+20");
    EXPECT_EQ(full.at("af_order_id"), "o-1");
    // A login has no values at all: the optional is unset, not an empty map.
    attribution.LoginEvent();
    EXPECT_EQ(Attribution::Sent()[2].name, "af_login");
    EXPECT_FALSE(Attribution::Sent()[2].values.has_value());
}

TEST_F(AnalyticsTest, OnAnIPhoneTheGameMetricsStartOnceConsentIsAnswered) {
    // Both the platform and the consent answer are set before Start, which already runs a frame.
    sdk::Application::IsIPhone(true);
    GameMetrics::ScriptedConsent() = GameMetrics::Consent::Denied;
    Start(R"(, {"type": "OmbrixKit.GameMetricsController"})");
    // The first frame still waits for the answer; the second one has it. A denial also counts as
    // an answer, so the metrics start anyway.
    EXPECT_EQ(GameMetrics::InitializeCount(), 0);
    w.Step();
    EXPECT_EQ(GameMetrics::InitializeCount(), 1);
}

TEST_F(AnalyticsTest, AppEventsActivateOnceInitialisedAndOnEveryResume) {
    // The scene is loaded without a step, so the resume sent next arrives ahead of initialisation
    // and must not count.
    w.World().LoadScene(
        R"({"objects": [{"name": "Social", "components": [{"type": "SocialNetworkAnalyticsController"}]}]})");
    EXPECT_EQ(sdk::AppEvents::ActivateCount(), 0);
    w.World().world().SendAppPause(false);
    EXPECT_EQ(sdk::AppEvents::ActivateCount(), 0) << "not initialised yet";
    w.Step();
    EXPECT_EQ(sdk::AppEvents::ActivateCount(), 1);
    // Going into pause adds nothing. The resume after it raises the count from 1 to 2.
    w.World().world().SendAppPause(true);
    w.World().world().SendAppPause(false);
    EXPECT_EQ(sdk::AppEvents::ActivateCount(), 2);
}

} // namespace
