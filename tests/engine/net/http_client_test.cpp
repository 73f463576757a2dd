#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebRequest.h"
#include "engine/tasks/Task.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tools/doc_server/LoopbackServer.h"

namespace varunel {
namespace {

using net_testing::StepUntil;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        server.Route("/hello", ServerReply::Body(200, "你好, loopback", "text/plain"));
        server.Route("/missing", ServerReply::Body(404, "no such document", "text/plain"));
        server.Route("/huge", ServerReply::Stream(100ull << 20));
        server.Route("/stall", ServerReply::Silent());
    }

    WebRequest Fetch(const std::string& url, WebRequestLimits limits = {}) {
        WebRequest request = WebRequest::Get(engine, url, limits);
        EXPECT_TRUE(StepUntil(engine, [&] { return request.isDone(); })) << url;
        return request;
    }

    Engine engine;
    LoopbackServer server;
};

TEST(WebRequestAddress, OnlyHttpAndHttpsWithAHostAreFetchable) {
    struct Case {
        const char* url;
        bool fetchable;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8765/version.json", true}, {"HTTPS://example.org/a", true},
        {"file:///etc/passwd", false},                  {"javascript:alert(1)", false},
        {"ftp://example.org/a", false},                 {"http://", false},
        {"http:///etc/passwd", false},                  {"http://exa mple.org/", false},
        {"http://example.org/\nHost: x", false},       {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(WebRequest::IsFetchable(c.url), c.fetchable) << c.url;
}

// Every kind of ending, each with what it leaves in the request.
TEST_F(HttpClientTest, EachKindOfAnswerEndsWithItsResult) {
    struct Case {
        std::string url;
        WebRequestResult result;
        long code;
        std::string bodyOrError;  // the body on success, part of the error text otherwise
    };
    const std::string base = server.baseUrl();
    const std::vector<Case> cases = {
        {base + "/hello", WebRequestResult::Success, 200, "你好, loopback"},
        {base + "/missing", WebRequestResult::ProtocolError, 404, "HTTP 404"},
        {base + "/huge", WebRequestResult::DataProcessingError, 200, "larger than"},
        {"http://127.0.0.1:1/nothing-listens-here", WebRequestResult::ConnectionError, 0, ""},
        {"file:///etc/passwd", WebRequestResult::ConnectionError, 0, "refused address"},
        {"javascript:alert(1)", WebRequestResult::ConnectionError, 0, "refused address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const WebRequest r = Fetch(c.url, {5, 20, 64u << 10});
        EXPECT_EQ(r.result(), c.result) << ToString(r.result()) << " " << r.error();
        EXPECT_EQ(r.responseCode(), c.code);
        if (c.result == WebRequestResult::Success) {
            EXPECT_EQ(r.text(), c.bodyOrError);
            EXPECT_TRUE(r.error().empty());
        } else {
            EXPECT_NE(r.error().find(c.bodyOrError), std::string::npos) << r.error();
            EXPECT_FALSE(r.error().empty());
            EXPECT_TRUE(r.data().empty());
        }
    }
    // Refused addresses never reached the network.
    for (const std::string& path : server.requests()) EXPECT_EQ(path.find("passwd"), std::string::npos);
}

// A server that accepts and never answers holds up neither the frames nor the other requests, and the
// request ends when its time bound passes.
TEST_F(HttpClientTest, ASilentServerIsBoundedAndDelaysNothingElse) {
    WebRequest silent = WebRequest::Get(engine, server.baseUrl() + "/stall", {2, 1.5, 1024});
    WebRequest other = WebRequest::Get(engine, server.baseUrl() + "/hello");
    ASSERT_TRUE(StepUntil(engine, [&] { return other.isDone(); }));
    EXPECT_EQ(other.result(), WebRequestResult::Success);
    EXPECT_FALSE(silent.isDone()) << "the silent request ended before its bound";
    // Frames run while it waits: a frame that blocked on the transfer would have seen it end inside it.
    for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60);
    EXPECT_FALSE(silent.isDone());

    ASSERT_TRUE(StepUntil(engine, [&] { return silent.isDone(); }));
    EXPECT_EQ(silent.result(), WebRequestResult::ConnectionError);
    EXPECT_NE(silent.error().find("timed out"), std::string::npos) << silent.error();
}

// A task awaiting a request resumes in the frame the answer is put in place; an aborted request ends at
// once and its late answer changes nothing.
TEST_F(HttpClientTest, TasksAwaitRequestsAndAbortEndsThemAtOnce) {
    std::vector<std::string> seen;
    auto fetchTwo = [&]() -> Task<> {
        WebRequest first = WebRequest::Get(server.baseUrl() + "/hello");
        co_await first;
        seen.push_back(first.text());
        WebRequest second = WebRequest::Get(server.baseUrl() + "/missing");
        co_await second;
        seen.push_back(ToString(second.result()));
    };
    TaskHandle task = engine.StartTask(fetchTwo());
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(StepUntil(engine, [&] { return !task.IsRunning(); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"你好, loopback", "ProtocolError"}));

    WebRequest aborted = WebRequest::Get(engine, server.baseUrl() + "/hello");
    aborted.Abort();
    EXPECT_TRUE(aborted.isDone());
    EXPECT_EQ(aborted.result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(aborted.error(), "aborted");
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60);
    EXPECT_EQ(aborted.error(), "aborted");
    EXPECT_EQ(HttpClient::Of(engine).pendingCount(), 0u);
}

// Going away with transfers still running (a silent server, a huge body) neither hangs nor crashes.
TEST(HttpClientShutdown, AnEngineGoesWhileTransfersRun) {
    LoopbackServer server;
    ASSERT_TRUE(server.Start());
    server.Route("/stall", ServerReply::Silent());
    server.Route("/huge", ServerReply::Stream(100ull << 20));
    {
        Engine engine;
        WebRequest a = WebRequest::Get(engine, server.baseUrl() + "/stall");
        WebRequest b = WebRequest::Get(engine, server.baseUrl() + "/huge", {5, 30, 200u << 20});
        for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60);
        EXPECT_FALSE(a.isDone());
    }
    SUCCEED();
}

TEST(WebRequestWithoutEngine, EndsAtOnceAsAConnectionError) {
    const WebRequest r = WebRequest::Get("http://127.0.0.1:1/");
    EXPECT_TRUE(r.isDone());
    EXPECT_EQ(r.result(), WebRequestResult::ConnectionError);
}

}  // namespace
}  // namespace varunel
