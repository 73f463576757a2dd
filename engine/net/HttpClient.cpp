/*
 * Runs HTTP GET requests on one worker thread and hands the answers back in the frame's Input
 * phase. Get queues a job and starts or wakes the worker, which drives its transfers through one
 * libcurl multi handle and queues an Answer for each that ends. Deliver then moves the answers
 * into the state shared with the caller's WebRequest. The mutex guards the queues between the
 * threads; waiting_ is used without it, so Get, Cancel and Deliver must run on the same thread.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/base/Log.h"

namespace varunel {

namespace {

// Global set-up has to precede the use of other libcurl functions, and call_once keeps it to one
// run however many clients are created.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Rounds to the nearest millisecond: 2.5 seconds gives 2500. Zero or negative input becomes 1,
// because libcurl does not read 0 as an immediate timeout but as no limit or its own default.
long Milliseconds(double seconds) { return seconds <= 0 ? 1 : static_cast<long>(seconds * 1000.0 + 0.5); }

}  // namespace

// One running transfer, owned by the worker.
struct HttpClient::Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    std::vector<std::byte> body;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        // A body of exactly maxBody bytes is accepted: with a limit of 1000 and 900 received, a
        // block of 100 fits and one of 101 ends the transfer. The flag lets WorkerLoop tell this
        // from other write errors.
        if (t->body.size() + n > t->maxBody) {
            t->tooLarge = true;
            return 0;  // ends the transfer with CURLE_WRITE_ERROR
        }
        const auto* bytes = reinterpret_cast<const std::byte*>(data);
        t->body.insert(t->body.end(), bytes, bytes + n);
        return n;
    }
};

HttpClient::HttpClient(Engine& engine) : engine_(&engine) {
    InitCurlOnce();
    phaseHandler_ = engine.AddPhaseHandler(FramePhase::Input, "HttpClient.Deliver", [this] { Deliver(); });
}

// The wake-up cuts short the worker's poll, and the join keeps the members alive until the worker
// has stopped using them. Transfers still running are dropped without an answer.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        if (multi_ != nullptr) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
    if (worker_.joinable()) worker_.join();
}

WebRequest HttpClient::Get(std::string url, WebRequestLimits limits) {
    auto state = std::make_shared<detail::WebRequestState>();
    state->url = url;
    state->limits = limits;
    // A refused address gets a request that is already done. It has no entry in waiting_ and does
    // not start the worker.
    if (!WebRequest::IsFetchable(url)) {
        state->result = WebRequestResult::ConnectionError;
        state->error = "refused address (only http and https are fetched): " + url.substr(0, 200);
        state->done = true;
        return WebRequest(std::move(state));
    }
    state->id = ++lastId_;
    // This entry is what makes an answer deliverable: Cancel removes it, and Deliver discards
    // answers whose id is no longer here.
    waiting_.emplace(state->id, state);
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({state->id, std::move(url), limits});
        if (!worker_.joinable()) {
            // The multi handle must exist before the thread starts, since WorkerLoop reads multi_
            // on entry without the lock.
            multi_ = curl_multi_init();
            worker_ = std::thread([this] { WorkerLoop(); });
        } else {
            curl_multi_wakeup(static_cast<CURLM*>(multi_));
        }
    }
    return WebRequest(std::move(state));
}

void HttpClient::Cancel(std::uint64_t id) {
    // An unknown, already delivered or already cancelled id ends here, so the worker is told about
    // a cancellation once at most.
    if (waiting_.erase(id) == 0) return;
    std::lock_guard lock(mutex_);
    cancelled_.push_back(id);
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::WorkerLoop() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;
    // The easy handle is cleaned up before its Transfer is erased, because libcurl holds pointers
    // to the Transfer and its error buffer.
    auto drop = [&](CURL* easy) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        running.erase(easy);
    };
    for (;;) {
        std::deque<Job> jobs;
        std::vector<std::uint64_t> cancelled;
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
            // Swapping empties the shared queues in a moment, so Get and Cancel do not wait while
            // transfers are set up.
            jobs.swap(jobs_);
            cancelled.swap(cancelled_);
        }
        for (Job& job : jobs) {
            auto t = std::make_unique<Transfer>();
            t->id = job.id;
            t->maxBody = job.limits.maxBodyBytes;
            CURL* easy = curl_easy_init();
            t->easy = easy;
            curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            // Get checks only the first address, so redirect targets are limited to the same
            // protocols here.
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(job.limits.connectSeconds));
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(job.limits.totalSeconds));
            // Refuses a body whose announced length is too large before it is downloaded;
            // Transfer::Write covers lengths that were not announced.
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limits.maxBodyBytes));
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
            curl_easy_setopt(easy, CURLOPT_USERAGENT, "Varunel");
            curl_multi_add_handle(multi, easy);
            // The map owns the Transfer through a pointer, so the addresses given to libcurl above
            // stay valid when the map grows.
            running.emplace(easy, std::move(t));
        }
        // Runs after the new jobs are added, so a request made and cancelled between two passes is
        // found and dropped. An id that has already finished is not found, and Deliver discards
        // its answer.
        for (const std::uint64_t id : cancelled) {
            auto found = std::find_if(running.begin(), running.end(), [id](const auto& r) { return r.second->id == id; });
            if (found != running.end()) drop(found->first);
        }

        int active = 0;
        curl_multi_perform(multi, &active);
        std::vector<Answer> finished;
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto found = running.find(msg->easy_handle);
            if (found == running.end()) continue;
            Transfer& t = *found->second;
            Answer a;
            a.id = t.id;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &a.responseCode);
            // Copied out now, because the message is no longer valid once drop has removed the
            // handle.
            const CURLcode code = msg->data.result;
            // For libcurl an HTTP error status is still a completed transfer, so it is sorted out
            // here. The body is not passed on: a 404 gives only the code and "HTTP 404".
            if (code == CURLE_OK && a.responseCode >= 400) {
                a.result = WebRequestResult::ProtocolError;
                a.error = "HTTP " + std::to_string(a.responseCode);
            } else if (code == CURLE_OK) {
                a.result = WebRequestResult::Success;
                a.body = std::move(t.body);
            } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                a.result = WebRequestResult::DataProcessingError;
                a.error = "the answer is larger than " + std::to_string(t.maxBody) + " bytes";
            } else if (code == CURLE_BAD_CONTENT_ENCODING) {
                a.result = WebRequestResult::DataProcessingError;
                a.error = t.errorText[0] != '\0' ? t.errorText : curl_easy_strerror(code);
            } else {
                a.result = WebRequestResult::ConnectionError;
                a.error = t.errorText[0] != '\0' ? t.errorText : curl_easy_strerror(code);
            }
            finished.push_back(std::move(a));
            drop(found->first);
        }
        if (!finished.empty()) {
            std::lock_guard lock(mutex_);
            for (Answer& a : finished) answers_.push_back(std::move(a));
        }
        // Sleeps until a socket is ready, a timer of libcurl is due, or Get, Cancel or the destructor wakes it.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Easy handles must leave the multi handle before it is cleaned up.
    for (auto& [easy, t] : running) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    running.clear();
    std::lock_guard lock(mutex_);
    curl_multi_cleanup(multi);
    multi_ = nullptr;
}

void HttpClient::Deliver() {
    std::vector<Answer> answers;
    {
        std::lock_guard lock(mutex_);
        answers.swap(answers_);
    }
    // Works on the swapped-out list without the lock, so the worker can queue further answers
    // meanwhile; those wait for the next call.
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
