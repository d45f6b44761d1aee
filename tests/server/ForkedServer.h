#pragma once

#include <stdexcept>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "server/ServerTestClient.h"

namespace grix::servertest {

/// A server in a child process, which can be killed without warning at a moment of the test's choosing. Forked
/// before the test starts threads of its own.
class ForkedServer {
public:
    explicit ForkedServer(const TempFolder& folder) {
        int ends[2];
        if (pipe(ends) != 0) {
            throw std::runtime_error("No pipe");
        }
        child = fork();
        if (child == 0) {
            close(ends[0]);
            LocalServer server(TestOptions(folder));
            const int listening = server.Start();
            [[maybe_unused]] const ssize_t written = write(ends[1], &listening, sizeof listening);
            for (;;) {
                pause();
            }
        }
        close(ends[1]);
        if (read(ends[0], &port, sizeof port) != static_cast<ssize_t>(sizeof port)) {
            port = -1;
        }
        close(ends[0]);
    }

    ForkedServer(const ForkedServer&) = delete;
    ForkedServer& operator=(const ForkedServer&) = delete;

    void Kill() {
        if (child > 0) {
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            child = -1;
        }
    }

    ~ForkedServer() { Kill(); }

    std::string Url() const { return fmt::format("http://127.0.0.1:{}", port); }

    pid_t child = -1;
    int port = -1;
};

}  // namespace grix::servertest
