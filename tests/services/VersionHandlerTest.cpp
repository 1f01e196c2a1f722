/*
 * Drives the version check against a loopback HTTP server and reads the outcome from the handler's
 * state, its popup and the request that was sent. A test sets the server's answer, calls Start to
 * load a scene with one handler, and steps frames with AwaitAnswer until the state leaves
 * CheckYet. The answer has to be set before those frames run, because the first one sends the
 * request. The parsing and package name tests call the handler's static functions, mostly without
 * a scene.
 */
#include "engine/ui/Text.h"
#include "sdk/Application.h"
#include "services/OmbrixVersionHandler.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/services/ServicesWorld.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using eng::test::LoopbackServer;
using services_test::ServicesWorld;

class VersionHandlerTest : public ::testing::Test {
protected:
    // Restarts the world, so a reference returned by an earlier call must not be used after the
    // next one. The address is static on the handler and is set before the scene creates the
    // component that reads it.
    OmbrixVersionHandler& Start(const std::string& url, int buildVersion, bool runOnAwake = false) {
        w.Restart();
        OmbrixVersionHandler::URL(url);
        w.World().LoadScene(
            R"({"objects": [{"name": "Version", "components": [{"type": "OmbrixVersionHandler",
            "BuildVersion": )" +
            std::to_string(buildVersion) + R"(, "IsRunOnAwake": )" + (runOnAwake ? "true" : "false") + R"(,
            "GoPopup": "@Version/Popup", "GoSkipBtn": "@Version/Popup/Skip", "TxtUpdate": "@Version/Popup#Text"}],
            "children": [{"name": "Popup", "components": [{"type": "Text"}], "children": [{"name": "Skip"}]}]}]})");
        return *OmbrixVersionHandler::Instance();
    }
    // Frames until the check is no longer waiting (a bound keeps a hang from stalling the suite).
    void AwaitAnswer(OmbrixVersionHandler& v) {
        // The sleep gives the answer real time to arrive between frames. After 2000 rounds, at
        // least 4 seconds, the state is still CheckYet and the caller's expectation fails.
        for (int i = 0; i < 2000 && v.GetVersionState() == eVersionState::CheckYet; ++i) {
            w.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    eng::GameObject& Popup() { return w.World().Object("Version/Popup"); }

    ServicesWorld w;
    LoopbackServer server;
};

TEST_F(VersionHandlerTest, ComparesTheBuildWithTheAnswer) {
    struct Case {
        int status;
        const char* body;
        int build;
        eVersionState state;
    };
    for (const Case& c : {
             // The current version is compared first: build 12 is Lastest even when minVer is 20.
             // Below currVer 12, build 10 still meets minVer 10 and gets Recommended, while 9 gets
             // Mandatory. Zero or negative numbers, a build of 0, broken or incomplete JSON and a
             // status of 404 or 500 all end in CheckFail, even where the body itself is good.
             Case{200, R"({"currVer": 12, "minVer": 10})", 12, eVersionState::Lastest},
             Case{200, R"({"currVer": 12, "minVer": 10})", 13, eVersionState::Lastest},
             Case{200, R"({"currVer": 12, "minVer": 10})", 10, eVersionState::Recommended},
             Case{200, R"({"currVer": 12, "minVer": 10})", 9, eVersionState::Mandatory},
             Case{200, R"({"currVer": 12, "minVer": 20, "note": "x"})", 12, eVersionState::Lastest},
             Case{200, R"({"currVer": 0, "minVer": 10})", 5, eVersionState::CheckFail},
             Case{200, R"({"currVer": 12, "minVer": -1})", 5, eVersionState::CheckFail},
             Case{200, R"({"currVer": 12, "minVer": 10})", 0, eVersionState::CheckFail},
             Case{200, R"({"currVer": 12)", 5, eVersionState::CheckFail},
             Case{200, R"({"currVer": 12})", 5, eVersionState::CheckFail},
             Case{500, R"({"currVer": 12, "minVer": 10})", 5, eVersionState::CheckFail},
             Case{404, R"({"currVer": 12, "minVer": 10})", 12, eVersionState::CheckFail},
         }) {
        server.Set("/version", {c.status, c.body});
        OmbrixVersionHandler& v = Start(server.Url("/version"), c.build);
        // No frame has run since the scene was loaded, so the check cannot have been decided yet.
        EXPECT_EQ(v.GetVersionState(), eVersionState::CheckYet);
        AwaitAnswer(v);
        EXPECT_EQ(v.GetVersionState(), c.state) << c.status << " " << c.body << " build " << c.build;
        EXPECT_FALSE(Popup().ActiveSelf()) << "hidden until asked";
    }
    ASSERT_FALSE(server.Requests().empty());
    EXPECT_EQ(server.Requests()[0].body, "id=cloudclimb&platform=android");
}

TEST_F(VersionHandlerTest, FailedRequestsAndAnEmptyEndpointFailTheCheck) {
    LoopbackServer::ClosedPort closed;
    OmbrixVersionHandler& refused = Start(closed.Url(), 5);
    AwaitAnswer(refused);
    EXPECT_EQ(refused.GetVersionState(), eVersionState::CheckFail);
    // A connection that fails without any HTTP status ends in CheckFail too, and logs exactly one
    // error line.
    EXPECT_EQ(eng::test::TestWorld::ErrorsContaining("Version check failed"), 1u);

    const std::size_t before = server.Requests().size();
    OmbrixVersionHandler& skipped = Start("", 5, true);
    w.Step();
    EXPECT_EQ(skipped.GetVersionState(), eVersionState::CheckFail)
        << "no endpoint: decided at the first frame";
    w.Step(3);
    // Running on awake does not bring up the popup when the check has failed.
    EXPECT_FALSE(Popup().ActiveSelf());
    EXPECT_EQ(server.Requests().size(), before);
}

TEST_F(VersionHandlerTest, ThePublisherPrefixIsRemovedFromTheIdentifier) {
    server.Set("/version", {200, R"({"currVer": 3, "minVer": 1})"});
    struct Case {
        const char* identifier;
        const char* sent;
    };
    // A foreign identifier is sent whole. The prefix goes at each occurrence, so the doubled one
    // leaves just "x".
    for (const Case& c : {Case{"org.other.game", "id=org.other.game&platform=android"},
                          Case{"com.vaeltrix.com.vaeltrix.x", "id=x&platform=android"}}) {
        OmbrixVersionHandler& v = Start(server.Url("/version"), 3);
        sdk::Application::Identifier(c.identifier); // read when the request starts, at the first frame
        AwaitAnswer(v);
        ASSERT_FALSE(server.Requests().empty());
        // The server keeps the requests of both cases, so the last one belongs to this start.
        EXPECT_EQ(server.Requests().back().body, c.sent);
    }
}

TEST_F(VersionHandlerTest, ThePopupWaitsForTheAnswerAndShowsOnce) {
    struct Case {
        int build;
        bool shown, skip;
        const char* text;
    };
    // With currVer 12 and minVer 10, build 10 may skip the update, build 9 may not, and build 12
    // has nothing to show.
    for (const Case& c : {
             Case{10, true, true,
                  "There is a new version is available.\nWould you like to proceed with the update?"},
             Case{9, true, false, "There is a new version is available.\nUpdating now."},
             Case{12, false, true, ""}, // hidden; the skip button is left as it was
         }) {
        LoopbackServer slow;
        // The last argument holds the answer back until Release, so the popup is asked for while
        // the check is still waiting.
        slow.Set("/version", {200, R"({"currVer": 12, "minVer": 10})", true});
        OmbrixVersionHandler& v = Start(slow.Url("/version"), c.build);
        v.OpenUpdatePopup();
        w.Step(5);
        EXPECT_FALSE(Popup().ActiveSelf()) << "nothing before the answer";
        slow.Release();
        AwaitAnswer(v);
        w.Step(2);
        EXPECT_EQ(Popup().ActiveSelf(), c.shown) << c.build;
        // ActiveSelf is the button's own flag, so it stays true for build 12 although the popup
        // above it is hidden.
        EXPECT_EQ(w.World().Object("Version/Popup/Skip").ActiveSelf(), c.skip) << c.build;
        EXPECT_EQ(Popup().GetComponent<eng::Text>()->Value(), c.text) << c.build;
    }
}

TEST_F(VersionHandlerTest, RunOnAwakeOpensThePopupByItself) {
    server.Set("/version", {200, R"({"currVer": 12, "minVer": 10})"});
    // Build 11 lies between minVer and currVer, so the update is recommended and can be skipped.
    OmbrixVersionHandler& v = Start(server.Url("/version"), 11, true);
    AwaitAnswer(v);
    w.Step();
    EXPECT_TRUE(Popup().ActiveSelf());
    v.OnClickSkip();
    EXPECT_FALSE(w.World().Object("Version").ActiveSelf());
}

TEST_F(VersionHandlerTest, ReadsVersionsAsWholeNumbersOnly) {
    struct Case {
        const char* json;
        int curr, min;
    };
    // Anything but a top-level whole number that fits an int reads as -1: 2147483647 passes,
    // 2147483648 does not. Negative numbers come back as they are; the check itself rejects them.
    for (const Case& c : {
             Case{R"({"currVer": 12, "minVer": 3})", 12, 3},
             Case{R"({"currVer": -4, "minVer": 2147483647})", -4, 2147483647},
             Case{R"({"currVer": 2147483648, "minVer": -2147483649})", -1, -1},
             Case{R"({"currVer": "12", "minVer": 12.5})", -1, -1},
             Case{R"({"currVer": null, "minVer": true})", -1, -1},
             Case{R"({"inner": {"currVer": 5}})", -1, -1},
             Case{R"([12, 3])", -1, -1},
             Case{"", -1, -1},
             Case{"not json", -1, -1},
         }) {
        EXPECT_EQ(OmbrixVersionHandler::GetParsingVersion(c.json, true), c.curr) << c.json;
        EXPECT_EQ(OmbrixVersionHandler::GetParsingVersion(c.json, false), c.min) << c.json;
    }
}

TEST_F(VersionHandlerTest, TheStoreLinkIsBuiltFromAValidIdentifierOnly) {
    for (const char* id : {"com.vaeltrix.cloudclimb", "a.b", "Com.Game_2.x9"})
        EXPECT_TRUE(OmbrixVersionHandler::IsValidPackageName(id)) << id;
    // A name needs at least two non-empty parts joined by dots and must not start with a digit.
    // Slashes, query characters, spaces and non-ASCII bytes are refused, as they could change the
    // link.
    for (const char* id : {"", "single", "com..x", ".com.x", "com.x.", "1com.x", "com.x/../y", "com.x?y=1",
                           "com.x&id=2", "com.x y", "com.\xC3\xA9"})
        EXPECT_FALSE(OmbrixVersionHandler::IsValidPackageName(id)) << id;

    OmbrixVersionHandler& v = Start("", 1);
    const std::string url = OmbrixVersionHandler::StoreURL();
    EXPECT_NE(url.find("com.vaeltrix.cloudclimb"), std::string::npos) << url;
    v.OnClickUpdate();
    EXPECT_EQ(sdk::Application::OpenedURLs(), std::vector<std::string>{url});
    EXPECT_TRUE(w.World().world().QuitRequested());

    // The restart also clears the opened links and the quit request, so the expectations below see
    // only this handler's click.
    OmbrixVersionHandler& bad = Start("", 1);
    sdk::Application::Identifier("com.x&redirect=https://elsewhere");
    // The "&" fails the package name check, which leaves no link to open.
    EXPECT_EQ(OmbrixVersionHandler::StoreURL(), "");
    bad.OnClickUpdate();
    EXPECT_TRUE(sdk::Application::OpenedURLs().empty());
    EXPECT_TRUE(w.World().world().QuitRequested()) << "the game still quits";
}

} // namespace
