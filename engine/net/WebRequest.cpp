/*
 * Gives callers a shared handle on an HTTP GET and builds no network code of its own. Get passes
 * the address to the engine's client, which fills the shared state and sets done last; the getters
 * read that state, so copies of a handle agree. A request that cannot be sent is born finished, so
 * waiting on it needs no special case.
 */
#include "engine/net/WebRequest.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"

namespace varunel {

const char* ToString(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress: return "InProgress";
        case WebRequestResult::Success: return "Success";
        case WebRequestResult::ConnectionError: return "ConnectionError";
        case WebRequestResult::ProtocolError: return "ProtocolError";
        case WebRequestResult::DataProcessingError: return "DataProcessingError";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

WebRequest WebRequest::Get(std::string url, WebRequestLimits limits) {
    if (Engine* engine = Engine::Current()) return Get(*engine, std::move(url), limits);
    auto state = std::make_shared<detail::WebRequestState>();
    state->url = std::move(url);
    state->limits = limits;
    state->result = WebRequestResult::ConnectionError;
    state->error = "no engine is running to send the request";
    state->done = true;
    return WebRequest(std::move(state));
}

WebRequest WebRequest::Get(Engine& engine, std::string url, WebRequestLimits limits) {
    return HttpClient::Of(engine).Get(std::move(url), limits);
}

bool WebRequest::IsFetchable(std::string_view url) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        // Only the address is lowered, so a prefix passed in must already be lower case.
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    std::size_t hostStart = 0;
    if (startsWithNoCase("https://")) hostStart = 8;
    else if (startsWithNoCase("http://")) hostStart = 7;
    else return false;
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == ':') return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

const std::string& WebRequest::url() const { return state_->url; }
bool WebRequest::isDone() const { return state_->done; }
WebRequestResult WebRequest::result() const { return state_->result; }
long WebRequest::responseCode() const { return state_->responseCode; }
const std::string& WebRequest::error() const { return state_->error; }
// A view into the shared body, not a copy: it must not outlive the last handle on the state.
std::span<const std::byte> WebRequest::data() const { return state_->body; }

std::string WebRequest::text() const {
    return std::string(reinterpret_cast<const char*>(state_->body.data()), state_->body.size());
}

void WebRequest::Abort() {
    // A finished request keeps its real answer.
    if (state_->done) return;
    if (Engine* engine = Engine::Current()) {
        if (HttpClient* client = engine->FindSystem<HttpClient>()) client->Cancel(state_->id);
    }
    state_->result = WebRequestResult::ConnectionError;
    state_->error = "aborted";
    state_->done = true;
}

detail::Wait WebRequest::AsWait() const {
    // The wait holds its own share of the state, so it stays valid when the handle it came from is
    // gone.
    return WaitUntil([state = state_] { return state->done; });
}

}  // namespace varunel
