#include <csignal>
#include <cstdio>

#include <fmt/format.h>
#include <pthread.h>

#include "common/Command.h"
#include "server/LocalServer.h"

namespace grix {
namespace {

class ServeCommand : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("--port", port, "The loopback port to listen on; 0 takes a free one")
            ->check(CLI::Range(0, 65535))
            ->capture_default_str();
        line.add_option("--poll-seconds", pollSeconds, "How long a long poll with nothing to say is held")
            ->check(CLI::Range(1, 39))
            ->capture_default_str();
        line.add_flag("--allow-cheats", allowCheats,
                      "Honour the cheat events of developer builds; without it every cheat is refused");
    }

    int Run() override {
        // The signals are taken by this thread alone, so the server's threads never see them.
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);

        LocalServer::Options options = LocalServer::DefaultOptions();
        options.port = port;
        options.pollLimit = std::chrono::seconds(pollSeconds);
        options.allowCheats = allowCheats;
        LocalServer server(options);
        server.Start();
        // The one line that a starter reads.
        fmt::print("{}\n", server.Url());
        std::fflush(stdout);

        int received = 0;
        sigwait(&signals, &received);
        server.Stop();
        return 0;
    }

private:
    int port = 0;
    int pollSeconds = 25;
    bool allowCheats = false;
};

}  // namespace
}  // namespace grix

int main(int argc, char** argv) {
    grix::ServeCommand command;
    return grix::RunProgram({.name = "grix-server",
                             .description = "The local back end: serves one machine's clients on loopback. Not for "
                                            "production."},
                            command, argc, argv);
}
