/*
 * Serves fixed replies and site files over HTTP from background threads. Start opens the listening
 * socket and one accepting thread, which hands each connection to a thread of its own; that thread
 * reads the request head, looks up a reply and sends it. Waits for incoming data also watch a wake
 * pipe, and Stop writes one byte there that nobody reads, so it stays readable and reaches all the
 * waiting threads. The mutex covers the routes, the request log and the thread list, and is not
 * held during network traffic.
 */
#include "tools/doc_server/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace varunel {

namespace {

// Tested before each read, so the head can pass it by almost one 4096-byte buffer. Reaching it
// ends the reading, and the request line is parsed from what has arrived.
constexpr std::size_t kMaxRequestHead = 16 * 1024;

const char* StatusText(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// send may take only part of the data, so the loop moves on by what was accepted. MSG_NOSIGNAL
// turns a client that hung up into a false return; otherwise SIGPIPE could end the whole process.
bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The match is case-sensitive: "a.PNG" falls through to the generic binary type.
std::string ContentTypeOf(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".json") return "application/json; charset=utf-8";
    if (ext == ".svg") return "image/svg+xml";
    if (ext == ".png") return "image/png";
    if (ext == ".html") return "text/html; charset=utf-8";
    return "application/octet-stream";
}

// The search resumes after the inserted text, so a replacement that contains `what` is not
// expanded again. `what` must not be empty, as an empty string matches everywhere and the loop
// would not end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

LoopbackServer::LoopbackServer(std::filesystem::path site) : site_(std::move(site)) {}

// A std::thread destroyed while still joinable terminates the process, so the threads must be
// joined before the members go.
LoopbackServer::~LoopbackServer() { Stop(); }

bool LoopbackServer::Start(std::uint16_t port, std::string* error) {
    auto fail = [&](const std::string& what) {
        // The message is built before close, which could overwrite errno.
        if (error != nullptr) *error = what + ": " + std::strerror(errno);
        if (listenFd_ >= 0) ::close(listenFd_);
        listenFd_ = -1;
        return false;
    };
    // Already listening: the running server keeps its port and the `port` argument is ignored.
    if (listenFd_ >= 0) return true;
    if (::pipe(wakePipe_) != 0) return fail("pipe");
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return fail("socket");
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return fail("bind 127.0.0.1");
    if (::listen(listenFd_, 32) != 0) return fail("listen");
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    // Read back from the socket, because with port 0 the system chooses the number only at bind.
    port_ = ntohs(address.sin_port);
    // Started last: the threads read listenFd_, wakePipe_ and port_ without the lock, so these
    // must be set by now.
    acceptor_ = std::thread([this] { AcceptLoop(); });
    return true;
}

void LoopbackServer::Stop() {
    // Makes a second call harmless, such as the destructor after an explicit Stop.
    if (listenFd_ < 0) return;
    const char byte = 1;
    (void)!::write(wakePipe_[1], &byte, 1);
    // The acceptor is joined first, so no connection can be added once the list is taken.
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock but joined outside it: a connection thread may still need the
        // mutex to log its request or find a route, and would deadlock with a Stop that held it.
        connections.swap(connections_);
    }
    for (std::thread& t : connections) t.join();
    ::close(listenFd_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
    // Reset only after the joins, since the threads poll these descriptors until they end.
    listenFd_ = -1;
    wakePipe_[0] = wakePipe_[1] = -1;
}

void LoopbackServer::Route(const std::string& path, ServerReply reply) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
}

std::string LoopbackServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool LoopbackServer::WaitReadable(int fd, int timeoutMs) const {
    // A negative timeout waits without limit.
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    for (;;) {
        const int n = ::poll(fds, 2, timeoutMs);
        if (n < 0 && errno == EINTR) continue;
        // The wake pipe wins even when `fd` is ready too. A hang-up or error counts as readable,
        // so that the following recv reports it.
        return n > 0 && (fds[1].revents & POLLIN) == 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    }
}

void LoopbackServer::AcceptLoop() {
    for (;;) {
        if (!WaitReadable(listenFd_, -1)) return;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        // Finished threads stay in the list until Stop joins them.
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

void LoopbackServer::Serve(int fd) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestHead) {
        if (!WaitReadable(fd, 10000)) {
            ::close(fd);
            return;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            ::close(fd);
            return;
        }
        head.append(buffer, static_cast<std::size_t>(n));
    }
    std::istringstream line(head.substr(0, head.find("\r\n")));
    std::string method, target;
    line >> method >> target;
    ServerReply reply;
    if (method != "GET") {
        reply.status = 405;
        reply.body = "only GET";
    } else {
        // "/a.json?v=2" becomes "/a.json"; without a '?' find gives npos and the target stays
        // whole. Only GET requests reach the log.
        target = target.substr(0, target.find('?'));
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(target);
        }
        reply = Answer(target);
    }
    if (reply.stall) {
        // Hold the connection without a word until the server stops.
        while (WaitReadable(fd, -1)) {
            if (::recv(fd, buffer, sizeof buffer, 0) <= 0) break;
        }
        ::close(fd);
        return;
    }
    if (reply.delayMs > 0) {
        pollfd wake{wakePipe_[0], POLLIN, 0};
        // A sleep that Stop can cut short: 0 means the delay ran out, anything else drops the
        // connection unanswered.
        if (::poll(&wake, 1, reply.delayMs) != 0) {
            ::close(fd);
            return;
        }
    }
    // A non-zero streamBytes takes precedence over the body.
    const std::uint64_t length = reply.streamBytes > 0 ? reply.streamBytes : reply.body.size();
    std::string header = "HTTP/1.1 " + std::to_string(reply.status) + " " + StatusText(reply.status) + "\r\n" +
                         "Content-Type: " + reply.contentType + "\r\n" + "Content-Length: " + std::to_string(length) +
                         "\r\nConnection: close\r\n\r\n";
    bool ok = SendAll(fd, header.data(), header.size());
    if (ok && reply.streamBytes == 0) ok = SendAll(fd, reply.body.data(), reply.body.size());
    if (ok && reply.streamBytes > 0) {
        const std::string piece(64 * 1024, 'x');
        for (std::uint64_t sent = 0; ok && sent < reply.streamBytes;) {
            // 100000 bytes go out as 65536 and then 34464, so a huge reply needs only one 64 KiB
            // piece in memory.
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), reply.streamBytes - sent));
            ok = SendAll(fd, piece.data(), n);
            sent += n;
        }
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

ServerReply LoopbackServer::Answer(const std::string& path) const {
    {
        std::lock_guard lock(mutex_);
        // Routes come first, so one hides a site file of the same path. The reply is copied out,
        // and the lock is released before the disk is read.
        if (auto found = routes_.find(path); found != routes_.end()) return found->second;
    }
    ServerReply notFound{404, "text/plain", "not found"};
    if (site_.empty() || path.empty() || path[0] != '/' || path.find("..") != std::string::npos ||
        path.find('\\') != std::string::npos)
        return notFound;
    const std::filesystem::path file = site_ / path.substr(1);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return notFound;
    std::ifstream in(file, std::ios::binary);
    ServerReply reply;
    reply.contentType = ContentTypeOf(file);
    reply.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Done per request, as the port is known only after Start.
    if (file.extension() == ".json") ReplaceAll(reply.body, "${BASE_URL}", baseUrl());
    return reply;
}

}  // namespace varunel
