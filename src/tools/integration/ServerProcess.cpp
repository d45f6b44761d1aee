/*
 * Spawns the back end with its standard output on a pipe, takes the first line printed there as
 * its address and ends the process when the object goes. The constructor returns only with a
 * running process and an accepted address. On each failure it releases what it holds before
 * throwing, since a destructor does not run for an object whose constructor threw.
 */
#include "tools/integration/ServerProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace grix {
namespace {

// Counted in polls of 100 ms that bring nothing, so 300 of them end the wait; time spent reading
// does not count.
constexpr int kStartLimitMs = 30000;
constexpr std::string_view kAddressStart = "http://127.0.0.1:";

/// Reads up to the first line break, or fails once the limit has passed.
std::string ReadFirstLine(int fd) {
    std::string line;
    int waitedMs = 0;
    while (waitedMs < kStartLimitMs) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, 100);
        if (polled < 0 && errno != EINTR) {
            break;
        }
        if (polled <= 0) {
            waitedMs += 100;
            continue;
        }
        char c = 0;
        // One byte at a time, so that nothing after the line break is taken from the pipe.
        const ssize_t got = read(fd, &c, 1);
        // The pipe's end, as when the program exits early, fails at once without using up the
        // limit.
        if (got <= 0) {
            break;
        }
        if (c == '\n') {
            return line;
        }
        line += c;
    }
    throw std::runtime_error(fmt::format("the back end printed no address, only \"{}\"", line));
}

}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& errorFile) {
    int output[2];
    // Close-on-exec keeps both pipe ends out of the started program; the copy that dup2 makes on
    // its standard output stays open.
    if (pipe2(output, O_CLOEXEC) != 0) {
        throw std::runtime_error(fmt::format("no pipe for the back end: {}", std::strerror(errno)));
    }
    std::vector<std::string> words = {program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        // These pointers refer into `words`, which must not change until the spawn is done.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    if (!errorFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go, or the read would never see the pipe's end after the
    // program exits.
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        pid = -1;
        throw std::runtime_error(fmt::format("cannot start {}: {}", program.string(), std::strerror(spawned)));
    }

    // Kept open until the end, so that a later line of the back end's never meets a closed pipe.
    outputFd = output[0];
    try {
        url = ReadFirstLine(outputFd);
    } catch (...) {
        Stop();
        throw;
    }
    if (!url.starts_with(kAddressStart)) {
        Stop();
        throw std::runtime_error(fmt::format("the back end printed \"{}\" in place of its address", url));
    }
}

ServerProcess::~ServerProcess() {
    Stop();
}

void ServerProcess::Stop() {
    if (pid > 0) {
        // Asks the program to end and waits without a limit until it has, which also leaves no
        // zombie; a signal only restarts the wait. Resetting both fields makes a second call do
        // nothing.
        kill(pid, SIGTERM);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
    }
    if (outputFd >= 0) {
        close(outputFd);
        outputFd = -1;
    }
}

}  // namespace grix
