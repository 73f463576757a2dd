#pragma once
// The engine's HTTP client (`HttpClient::Of(engine)`): one worker thread runs every transfer of the engine
// through a libcurl multi handle, so a slow or silent server never holds up a frame. Answers are handed back
// in the input phase of the frame after the worker finished them, in finishing order.
//
// Main thread: Get, Cancel, pendingCount. The worker starts with the first request and stops with the client;
// transfers still running then are dropped and their requests stay in progress (the tasks waiting on them
// go with the engine too).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"

namespace varunel {

class HttpClient final : public EngineSystem {
public:
    explicit HttpClient(Engine& engine);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static HttpClient& Of(Engine& engine) { return engine.GetSystem<HttpClient>(); }

    // Starts a GET; an address that is not http or https ends the request at once (a connection error).
    WebRequest Get(std::string url, WebRequestLimits limits);
    // Drops the transfer of a started request; its answer never arrives. Unknown ids are ignored.
    void Cancel(std::uint64_t id);
    // Requests started whose answer has not been put in place yet.
    std::size_t pendingCount() const { return waiting_.size(); }

private:
    struct Job {
        std::uint64_t id = 0;
        std::string url;
        WebRequestLimits limits;
    };
    struct Answer {
        std::uint64_t id = 0;
        WebRequestResult result = WebRequestResult::ConnectionError;
        long responseCode = 0;
        std::string error;
        std::vector<std::byte> body;
    };
    struct Transfer;

    void WorkerLoop();
    // The input-phase step: puts every finished answer in its request.
    void Deliver();

    Engine* engine_;
    Subscription phaseHandler_;
    std::uint64_t lastId_ = 0;
    std::unordered_map<std::uint64_t, std::shared_ptr<detail::WebRequestState>> waiting_;  // main thread only

    std::mutex mutex_;  // guards everything below
    std::deque<Job> jobs_;
    std::vector<std::uint64_t> cancelled_;
    std::vector<Answer> answers_;
    bool stop_ = false;
    void* multi_ = nullptr;  // CURLM*, made with the worker; curl_multi_wakeup may be called under the lock
    std::thread worker_;
};

}  // namespace varunel
