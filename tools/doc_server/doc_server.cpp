// varunel_doc_server: serves the example online-configuration documents and icons on 127.0.0.1, for trying
// the recommendation panels by hand:
//
//     varunel_doc_server [--port 8765] [--site DIR]
//     varunel --online-config http://127.0.0.1:8765
//
// Runs until interrupted (Ctrl+C).

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "tools/doc_server/LoopbackServer.h"

namespace {

// Of this type because a signal handler may write it while main is reading it.
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
    int port = 8765;
    std::string site = VARUNEL_DOC_SITE;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // A flag without its value falls through to the usage text and exit code 2.
        if (flag == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (flag == "--site" && i + 1 < argc) {
            site = argv[++i];
        } else {
            std::fprintf(stderr, "usage: varunel_doc_server [--port N] [--site DIR]\n");
            return flag == "--help" ? 0 : 2;
        }
    }
    // Checked before the cast to 16 bits, where 65536 would wrap to 0 and silently mean any free
    // port.
    if (port < 0 || port > 65535) {
        std::fprintf(stderr, "varunel_doc_server: --port needs 0 to 65535\n");
        return 2;
    }
    varunel::LoopbackServer server(site);
    std::string error;
    if (!server.Start(static_cast<std::uint16_t>(port), &error)) {
        std::fprintf(stderr, "varunel_doc_server: %s\n", error.c_str());
        return 1;
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    // Prints the server's own address, so `--port 0` shows the port really in use.
    std::printf("serving %s at %s (version.json, recommend.json); Ctrl+C stops\n", site.c_str(), server.baseUrl().c_str());
    // Shows the line at once even when stdout is a pipe or file, which is normally buffered.
    std::fflush(stdout);
    while (stopRequested == 0) ::pause();
    // Runs on the main thread, since joining threads is not allowed in a signal handler.
    server.Stop();
    return 0;
}
