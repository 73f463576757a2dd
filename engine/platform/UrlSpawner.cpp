/*
 * Starts a program without waiting for it and leaves a detached thread to collect its exit status.
 */
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/UrlLauncher.h"

extern char** environ;

namespace varunel {

bool UrlLauncher::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow argv's strings, which outlive the spawn call; the array must end in
    // null.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        Log::Error("Cannot start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        // Waiting keeps the finished child from staying a zombie; a wait interrupted by a signal
        // is repeated.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace varunel
