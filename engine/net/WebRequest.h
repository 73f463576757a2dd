#pragma once
// HTTP GET requests, answered without ever holding up a frame. `WebRequest::Get` hands the request to the
// engine's HTTP client (HttpClient.h), whose worker thread does the network work; the answer is put in
// place on the main thread in the input phase of a later frame, so a task waiting on it resumes in the
// frame it arrives:
//
//     WebRequest request = WebRequest::Get(url);
//     co_await request;                                   // a task step ends here
//     if (request.result() == WebRequestResult::Success) Use(request.text());
//
// Every request is bounded: the time to connect, the whole time, and the size of the body (WebRequestLimits).
// Only http and https addresses are fetched, redirects included; anything else ends at once as a connection
// error without touching the network. A WebRequest is a cheap shared handle: copies see the same answer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Waits.h"

namespace varunel {

class Engine;

enum class WebRequestResult {
    InProgress,
    Success,
    // No answer: refused address, unreachable or silent server, a time bound passed, the request aborted.
    ConnectionError,
    // The server answered with an HTTP error status (400 and above).
    ProtocolError,
    // An answer came but could not be taken: a body larger than the bound, a bad content encoding.
    DataProcessingError,
};
const char* ToString(WebRequestResult result);

struct WebRequestLimits {
    double connectSeconds = 10;
    double totalSeconds = 30;
    std::size_t maxBodyBytes = 8u << 20;
};

namespace detail {
struct WebRequestState;
}

class WebRequest {
public:
    // Starts a GET on the current engine's client (the first step of a task may call it). Without an engine
    // the request ends at once as a connection error.
    static WebRequest Get(std::string url, WebRequestLimits limits = {});
    static WebRequest Get(Engine& engine, std::string url, WebRequestLimits limits = {});

    // True for "http://host..." and "https://host..." (scheme in any case) with a host and no whitespace or
    // control characters.
    static bool IsFetchable(std::string_view url);

    const std::string& url() const;
    bool isDone() const;
    WebRequestResult result() const;
    // The HTTP status of the answer; 0 when none came.
    long responseCode() const;
    // The reason of a failure, for log lines ("HTTP 404", "Timeout was reached", ...); empty on success.
    const std::string& error() const;
    // The body as received (complete on success).
    std::span<const std::byte> data() const;
    // The body as text (its bytes unchanged; the documents this fetches are UTF-8).
    std::string text() const;

    // Ends the request now as a connection error ("aborted"); its transfer is dropped. No effect once done.
    void Abort();

    // `co_await request` inside a task: resumes once the answer is in place.
    detail::Wait AsWait() const;

private:
    friend class HttpClient;
    explicit WebRequest(std::shared_ptr<detail::WebRequestState> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::WebRequestState> state_;
};

namespace detail {
// Shared by the handle (main thread) and the client; the answer fields are written on the main thread only.
struct WebRequestState {
    std::string url;
    WebRequestLimits limits;
    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;
    std::string error;
    std::vector<std::byte> body;
    bool done = false;
    std::uint64_t id = 0;  // the client's name for the transfer; 0 when none was started
};
}  // namespace detail

}  // namespace varunel
