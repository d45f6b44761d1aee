#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <SDL.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/render/gl/GlContext.h"

extern char** environ;

namespace grix::engine {
namespace {

// The child's side: set in its environment only, by the test below.
constexpr const char* kChildSwitch = "GRIX_LOST_DISPLAY_CHILD";
constexpr auto kOpenLimit = std::chrono::seconds(30);
constexpr auto kEndLimit = std::chrono::seconds(10);

std::optional<std::filesystem::path> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    for (size_t start = 0; start <= folders.size();) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

/// The next line read from `fd` within the limit, without its end; none when the writer closed it or took too long.
std::optional<std::string> ReadLine(int fd, std::chrono::steady_clock::time_point until) {
    std::string line;
    while (std::chrono::steady_clock::now() < until) {
        pollfd waiting{.fd = fd, .events = POLLIN, .revents = 0};
        if (poll(&waiting, 1, 100) <= 0) {
            continue;
        }
        char letter = 0;
        if (read(fd, &letter, 1) != 1) {
            return std::nullopt;
        }
        if (letter == '\n') {
            return line;
        }
        line += letter;
    }
    return std::nullopt;
}

/// Whether `fd` gives the line `expected` within the limit, among the other lines written before it.
bool WaitForLine(int fd, const std::string& expected, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (const std::optional<std::string> line = ReadLine(fd, until)) {
        if (*line == expected) {
            return true;
        }
    }
    return false;
}

/// A process started with its standard output in a pipe, killed at the end if it is still running.
struct Child {
    pid_t pid = -1;
    int output = -1;

    Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
        int ends[2];
        if (pipe(ends) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<std::string> variables = environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            // A shard's settings would leave the child's one test out of the child's run whenever the test that
            // starts it runs in a shard of its own.
            if (std::string_view(*variable).starts_with("GTEST_")) {
                continue;
            }
            variables.emplace_back(*variable);
        }
        std::vector<char*> envp;
        for (std::string& variable : variables) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        output = ends[0];
    }

    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (output >= 0) {
            close(output);
        }
    }

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    /// Whether it ended within the limit.
    bool EndsWithin(std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
};

// The window's side, run only as the child of the test below: a window on the display that it is given, drawn and
// polled as the game's frames do, until the display goes away.
TEST(LostDisplay, WindowOfTheChild) {
    if (std::getenv(kChildSwitch) == nullptr) {
        GTEST_SKIP() << "runs only as the child of LostDisplay.TheGameEndsAtOnceWhenItsDisplayGoesAway";
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    GlContext::Create("lost display", 64, 64, true);
    fmt::print("open\n");
    std::fflush(stdout);
    while (true) {
        SDL_PumpEvents();
        SDL_GL_SwapWindow(GlContext::Window());
    }
}

TEST(LostDisplay, TheGameEndsAtOnceWhenItsDisplayGoesAway) {
    if (std::getenv(kChildSwitch) != nullptr) {
        GTEST_SKIP();
    }
    const std::optional<std::filesystem::path> server = FindProgram("Xvfb");
    if (!server) {
        GTEST_SKIP() << "no Xvfb to show a window on";
    }
    Child display({server->string(), "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "320x240x24"}, {});
    ASSERT_GT(display.pid, 0);
    const std::optional<std::string> number = ReadLine(display.output, std::chrono::steady_clock::now() + kOpenLimit);
    ASSERT_TRUE(number) << "the virtual display did not start";

    Child game(
        {std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=LostDisplay.WindowOfTheChild"},
        {fmt::format("{}=1", kChildSwitch), "DISPLAY=:" + *number});
    ASSERT_GT(game.pid, 0);
    ASSERT_TRUE(WaitForLine(game.output, "open", kOpenLimit)) << "the window did not open on the virtual display";

    kill(display.pid, SIGKILL);
    waitpid(display.pid, nullptr, 0);
    display.pid = -1;
    EXPECT_TRUE(game.EndsWithin(kEndLimit)) << "the game went on without its display";
}

}  // namespace
}  // namespace grix::engine
