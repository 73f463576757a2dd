#include "engine/net/HttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>

#include "engine/base/Log.h"

// The header's worker fields (the libcurl handle, the stop mark) serve the desktop build only.
#pragma clang diagnostic ignored "-Wunused-private-field"

// In the browser the transfers are the browser's own (Emscripten's fetch over XMLHttpRequest): they run
// while the page waits for the next frame and report on the main thread between frames, so no worker is
// needed. The browser's rules apply on top of ours: another origin's server must allow the page (CORS), and
// an https page cannot fetch http addresses; either ends the request as a connection error.

namespace varunel {

namespace {

struct Pending {
    HttpClient* client;
    std::uint64_t id;
    std::size_t maxBody;
    bool dropped = false;  // closed by Cancel or the client going; the browser still calls back once
};

// The transfers each live client has running, so the client can close them when cancelled or gone.
std::unordered_map<std::uint64_t, emscripten_fetch_t*>& Running(HttpClient* client) {
    static std::unordered_map<HttpClient*, std::unordered_map<std::uint64_t, emscripten_fetch_t*>> running;
    return running[client];
}

void Forget(HttpClient* client, std::uint64_t id) { Running(client).erase(id); }

// Aborts a transfer still in flight; the browser's error callback it makes from inside the close frees it.
void Drop(emscripten_fetch_t* fetch) {
    static_cast<Pending*>(fetch->userData)->dropped = true;
    emscripten_fetch_close(fetch);
}

}  // namespace

// The browser's callbacks land here; the answer waits for the next input phase like a worker's would.
struct HttpClient::Transfer {
    static void Finished(emscripten_fetch_t* fetch, bool ok) {
        auto* pending = static_cast<Pending*>(fetch->userData);
        if (pending->dropped) {  // called from inside the close that dropped it
            delete pending;
            return;
        }
        Answer a;
        a.id = pending->id;
        a.responseCode = fetch->status;
        if (ok && fetch->numBytes > pending->maxBody) {
            a.result = WebRequestResult::DataProcessingError;
            a.error = "the answer is larger than " + std::to_string(pending->maxBody) + " bytes";
        } else if (ok) {
            a.result = WebRequestResult::Success;
            const auto* bytes = reinterpret_cast<const std::byte*>(fetch->data);
            a.body.assign(bytes, bytes + fetch->numBytes);
        } else if (fetch->status >= 400) {
            a.result = WebRequestResult::ProtocolError;
            a.error = "HTTP " + std::to_string(fetch->status);
        } else {
            a.result = WebRequestResult::ConnectionError;
            a.error = fetch->statusText[0] != '\0' ? std::string(fetch->statusText)
                                                   : "the browser could not fetch it (offline, refused or not allowed)";
        }
        HttpClient* client = pending->client;
        Forget(client, pending->id);
        client->answers_.push_back(std::move(a));
        delete pending;
        emscripten_fetch_close(fetch);
    }
    static void Succeeded(emscripten_fetch_t* fetch) { Finished(fetch, true); }
    static void Failed(emscripten_fetch_t* fetch) { Finished(fetch, false); }
};

HttpClient::HttpClient(Engine& engine) : engine_(&engine) {
    phaseHandler_ = engine.AddPhaseHandler(FramePhase::Input, "HttpClient.Deliver", [this] { Deliver(); });
}

HttpClient::~HttpClient() {
    auto running = std::move(Running(this));
    for (auto& [id, fetch] : running) Drop(fetch);
}

WebRequest HttpClient::Get(std::string url, WebRequestLimits limits) {
    auto state = std::make_shared<detail::WebRequestState>();
    state->url = url;
    state->limits = limits;
    if (!WebRequest::IsFetchable(url)) {
        state->result = WebRequestResult::ConnectionError;
        state->error = "refused address (only http and https are fetched): " + url.substr(0, 200);
        state->done = true;
        return WebRequest(std::move(state));
    }
    state->id = ++lastId_;
    waiting_.emplace(state->id, state);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>((limits.totalSeconds > 0 ? limits.totalSeconds : 1) * 1000.0);
    attr.onsuccess = &Transfer::Succeeded;
    attr.onerror = &Transfer::Failed;
    attr.userData = new Pending{this, state->id, limits.maxBodyBytes};
    if (emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str())) Running(this)[state->id] = fetch;
    return WebRequest(std::move(state));
}

void HttpClient::Cancel(std::uint64_t id) {
    if (waiting_.erase(id) == 0) return;
    auto& running = Running(this);
    if (auto found = running.find(id); found != running.end()) {
        emscripten_fetch_t* fetch = found->second;
        running.erase(found);
        Drop(fetch);
    }
}

void HttpClient::WorkerLoop() {}

void HttpClient::Deliver() {
    std::vector<Answer> answers;
    answers.swap(answers_);
    for (Answer& a : answers) {
        auto found = waiting_.find(a.id);
        if (found == waiting_.end()) continue;  // cancelled meanwhile
        detail::WebRequestState& state = *found->second;
        state.result = a.result;
        state.responseCode = a.responseCode;
        state.error = std::move(a.error);
        state.body = std::move(a.body);
        state.done = true;
        waiting_.erase(found);
    }
}

}  // namespace varunel
