#pragma once
// A small HTTP/1.1 server of our own for the online-configuration tests and for trying the recommendation
// panels by hand. It listens on 127.0.0.1 only, answers GET requests one connection each (then closes),
// and serves:
//   - routes set by a test: a fixed reply, a reply of many bytes streamed out, or no reply at all (the
//     connection is accepted, read and left hanging until the server stops);
//   - otherwise the files under its site folder, where "${BASE_URL}" in .json files becomes the server's own
//     address, so a document can name icons on whatever port the server got.
// Paths that would leave the site folder get 404. Nothing is reachable from another machine.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace varunel {

struct ServerReply {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
    // When non-zero, the body is this many bytes of 'x' sent in pieces (Content-Length says so up front).
    std::uint64_t streamBytes = 0;
    // Accept and read the request, then never answer.
    bool stall = false;
    // Wait this long before answering (tests use it to make answers finish in a chosen order).
    int delayMs = 0;

    static ServerReply Body(int status, std::string body, std::string contentType = "application/json; charset=utf-8") {
        ServerReply r;
        r.status = status;
        r.body = std::move(body);
        r.contentType = std::move(contentType);
        return r;
    }
    static ServerReply Stream(std::uint64_t bytes) {
        ServerReply r;
        r.contentType = "application/octet-stream";
        r.streamBytes = bytes;
        return r;
    }
    static ServerReply Silent() {
        ServerReply r;
        r.stall = true;
        return r;
    }
};

class LoopbackServer {
public:
    // `site` may be empty: only routes are served.
    explicit LoopbackServer(std::filesystem::path site = {});
    // Stops the server.
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Listens on 127.0.0.1:`port` (0: a free port the system picks). False, with the reason, when it cannot.
    bool Start(std::uint16_t port = 0, std::string* error = nullptr);
    // Closes every connection (hanging ones included) and joins the threads.
    void Stop();

    // Replaces what `path` (without the query) answers.
    void Route(const std::string& path, ServerReply reply);

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string baseUrl() const;
    // The paths asked for so far, in arrival order.
    std::vector<std::string> requests() const;

private:
    void AcceptLoop();
    void Serve(int fd);
    // The reply for a path: a route, a file of the site, or 404.
    ServerReply Answer(const std::string& path) const;
    // Waits until the socket is readable or the server stops; false when it stopped or timed out.
    bool WaitReadable(int fd, int timeoutMs) const;

    std::filesystem::path site_;
    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};  // written once by Stop, so every poll wakes
    std::uint16_t port_ = 0;
    std::thread acceptor_;

    mutable std::mutex mutex_;  // guards everything below
    std::map<std::string, ServerReply> routes_;
    std::vector<std::string> requests_;
    std::vector<std::thread> connections_;
    std::vector<int> openFds_;
};

}  // namespace varunel
