/*
 * Checks form encoding and the life of an HTTP POST against a local server on its own thread. A
 * request is started without blocking and then polled until it is done, after which it holds
 * either an answer, meaning a status and a body, or an error text with neither. A status such as
 * 500 still counts as an answer, though not as a success. Answers held back by the server stand in
 * for a slow network, and its Release lets them go.
 */
#include "engine/net/HttpRequest.h"
#include "tests/engine/net/LoopbackServer.h"

#include <gtest/gtest.h>

#include <thread>

namespace eng {
namespace {

using test::LoopbackServer;

// Polls as a routine would, once per (short) frame; gives up after a bound so a hang fails the test.
void PollUntilDone(HttpRequest& request, int frames = 2000) {
    // Poll returns true once the request is done, which ends the loop without another sleep. With
    // 2000 rounds of 5 ms the bound is about 10 s. Running out is not reported here, so callers
    // check IsDone or the result.
    for (int i = 0; i < frames && !request.Poll(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

TEST(HttpRequest, EncodesFormFieldsInOrder) {
    struct Case {
        HttpRequest::FormFields fields;
        const char* encoded;
    };
    // Fields keep the order given, z before a. A space becomes +, reserved characters become %XX,
    // and UTF-8 text is escaped byte by byte, so the two bytes of one letter give %C3%A9. An empty
    // pair still writes its =, while an empty list writes nothing.
    for (const Case& c : {
             Case{{{"id", "cloudclimb"}, {"platform", "android"}}, "id=cloudclimb&platform=android"},
             Case{{{"z", "1"}, {"a", "2"}}, "z=1&a=2"},
             Case{{{"q", "a b&c=d"}}, "q=a+b%26c%3Dd"},
             Case{{{"k", "\xC3\xA9/~._-*"}}, "k=%C3%A9%2F~._-*"},
             Case{{{"", ""}}, "="},
             Case{{}, ""},
         })
        EXPECT_EQ(HttpRequest::EncodeForm(c.fields), c.encoded);
}

TEST(HttpRequest, PostsTheFormAndReadsTheAnswerOnLaterPolls) {
    LoopbackServer server;
    server.Set("/version", {200, R"({"currVer": 12})"});
    auto request =
        HttpRequest::PostForm(server.Url("/version"), {{"id", "game one"}, {"platform", "android"}});
    EXPECT_FALSE(request->IsDone()) << "starting a request never waits for the answer";
    PollUntilDone(*request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Body(), R"({"currVer": 12})");
    EXPECT_EQ(request->Error(), "");
    // A copy of what the server saw, which shows the body and the content type as they went over
    // the wire.
    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].body, "id=game+one&platform=android");
    EXPECT_EQ(received[0].contentType, "application/x-www-form-urlencoded");
}

TEST(HttpRequest, AnErrorStatusIsAnAnswerButNotASuccess) {
    LoopbackServer server;
    server.Set("/broken", {500, R"({"currVer": 99, "minVer": 99})"});
    auto request = HttpRequest::PostForm(server.Url("/broken"), {});
    PollUntilDone(*request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Status(), 500);
    // Error is kept for requests that got no answer, so a 500 leaves it empty and its body stays
    // readable.
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Body(), R"({"currVer": 99, "minVer": 99})");
}

TEST(HttpRequest, FailuresEndDoneWithAnErrorAndNoAnswer) {
    LoopbackServer server;
    server.Set("/slow", {200, "late", true});
    server.Set("/big", {200, std::string(5000, 'x')});
    LoopbackServer::ClosedPort closed;
    HttpRequest::Options small;
    // Short enough to run out while /slow is held, since that answer is not released before the
    // loop is over.
    small.timeout = std::chrono::milliseconds(300);
    // Below the 5000 bytes of /big, so the limit is what ends that request.
    small.maxBodyBytes = 4096;
    struct Case {
        const char* name;
        std::string url;
        const char* errorPart;
    };
    // The parts leave out their first letter to match either capital or small spelling. An empty
    // part is found in any string, so for the last two cases only a non-empty Error is asked for.
    for (const Case& c : {
             Case{"timeout", server.Url("/slow"), "imeout"},
             Case{"refused", closed.Url(), "onnect"},
             Case{"oversized body", server.Url("/big"), "larger than 4096 bytes"},
             Case{"not http", "file:///etc/passwd", ""},
             Case{"no address", "", ""},
         }) {
        auto request = HttpRequest::PostForm(c.url, {{"a", "b"}}, small);
        PollUntilDone(*request);
        ASSERT_TRUE(request->IsDone()) << c.name;
        EXPECT_FALSE(request->Succeeded()) << c.name;
        EXPECT_NE(request->Error(), "") << c.name;
        EXPECT_NE(request->Error().find(c.errorPart), std::string::npos)
            << c.name << ": " << request->Error();
        // No status and no partial body may remain, or a caller could take a failed request for an
        // answer.
        EXPECT_EQ(request->Status(), 0) << c.name;
        EXPECT_EQ(request->Body(), "") << c.name;
    }
    server.Release();
}

TEST(HttpRequest, ABodyAtTheLimitIsKept) {
    LoopbackServer server;
    server.Set("/exact", {200, std::string(4096, 'y')});
    HttpRequest::Options options;
    // The limit is inclusive: exactly 4096 bytes pass.
    options.maxBodyBytes = 4096;
    auto request = HttpRequest::PostForm(server.Url("/exact"), {}, options);
    PollUntilDone(*request);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body().size(), 4096u);
}

TEST(HttpRequest, DroppingAnUnfinishedRequestIsSafe) {
    LoopbackServer server;
    server.Set("/slow", {200, "late", true});
    auto request = HttpRequest::PostForm(server.Url("/slow"), {});
    request->Poll();
    // The answer is still held at this point and is released only afterwards, so a destructor that
    // waited for it would stall here.
    request.reset();
    server.Release();
}

} // namespace
} // namespace eng
