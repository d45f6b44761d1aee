#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "support/TestHook.h"

namespace {

/// The results reach the console even while a client under test has silenced it, as the screens' client silences the
/// engine's own output: each line of the printer goes to the console that the program started with, so that a test
/// that fails while a client runs says where and why.
class ToTheConsole final : public testing::TestEventListener {
public:
    explicit ToTheConsole(testing::TestEventListener* printer) : printer(printer), console(dup(STDOUT_FILENO)) {}
    ~ToTheConsole() override { close(console); }
    ToTheConsole(const ToTheConsole&) = delete;
    ToTheConsole& operator=(const ToTheConsole&) = delete;

    void OnTestProgramStart(const testing::UnitTest& test) override {
        Print([&] { printer->OnTestProgramStart(test); });
    }
    void OnTestIterationStart(const testing::UnitTest& test, int iteration) override {
        Print([&] { printer->OnTestIterationStart(test, iteration); });
    }
    void OnEnvironmentsSetUpStart(const testing::UnitTest& test) override {
        Print([&] { printer->OnEnvironmentsSetUpStart(test); });
    }
    void OnEnvironmentsSetUpEnd(const testing::UnitTest& test) override {
        Print([&] { printer->OnEnvironmentsSetUpEnd(test); });
    }
    void OnTestSuiteStart(const testing::TestSuite& suite) override {
        Print([&] { printer->OnTestSuiteStart(suite); });
    }
#ifndef GTEST_REMOVE_LEGACY_TEST_CASEAPI_
    // The printer of this version of the framework names a suite's start and end by the older name.
    void OnTestCaseStart(const testing::TestCase& suite) override {
        Print([&] { printer->OnTestCaseStart(suite); });
    }
    void OnTestCaseEnd(const testing::TestCase& suite) override {
        Print([&] { printer->OnTestCaseEnd(suite); });
    }
#endif
    void OnTestStart(const testing::TestInfo& info) override {
        Print([&] { printer->OnTestStart(info); });
    }
    void OnTestDisabled(const testing::TestInfo& info) override {
        Print([&] { printer->OnTestDisabled(info); });
    }
    void OnTestPartResult(const testing::TestPartResult& result) override {
        Print([&] { printer->OnTestPartResult(result); });
    }
    void OnTestEnd(const testing::TestInfo& info) override {
        Print([&] { printer->OnTestEnd(info); });
    }
    void OnTestSuiteEnd(const testing::TestSuite& suite) override {
        Print([&] { printer->OnTestSuiteEnd(suite); });
    }
    void OnEnvironmentsTearDownStart(const testing::UnitTest& test) override {
        Print([&] { printer->OnEnvironmentsTearDownStart(test); });
    }
    void OnEnvironmentsTearDownEnd(const testing::UnitTest& test) override {
        Print([&] { printer->OnEnvironmentsTearDownEnd(test); });
    }
    void OnTestIterationEnd(const testing::UnitTest& test, int iteration) override {
        Print([&] { printer->OnTestIterationEnd(test, iteration); });
    }
    void OnTestProgramEnd(const testing::UnitTest& test) override {
        Print([&] { printer->OnTestProgramEnd(test); });
    }

private:
    template <typename Event>
    void Print(const Event& event) {
        std::fflush(stdout);
        const int current = dup(STDOUT_FILENO);
        dup2(console, STDOUT_FILENO);
        event();
        std::fflush(stdout);
        dup2(current, STDOUT_FILENO);
        close(current);
    }

    std::unique_ptr<testing::TestEventListener> printer;
    int console;
};

/// The package that the program's clients and back ends load their assets from is the one it started with. A build of
/// another program of the checkout packs it again, from assets that may be newer than this program's code, whose
/// clients would then read templates and content that it cannot make sense of, and fail or crash on them test after
/// test. The first test to start after that ends the program, saying why.
class PackageKeptAsStarted final : public testing::EmptyTestEventListener {
public:
    PackageKeptAsStarted() : catalogue(grix::ProjectFolders::Build() / "package" / "catalogue.json") {
        packedAt = PackedAt();
    }

    void OnTestStart(const testing::TestInfo& info) override {
        if (packedAt && PackedAt() != packedAt) {
            std::fprintf(stderr,
                         "%s.%s: %s was packed again after this program started, by a build that may hold newer "
                         "assets than its code knows: build the program again and run it again\n",
                         info.test_suite_name(), info.name(), catalogue.parent_path().c_str());
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
    }

private:
    /// When the catalogue, which names each bundle by its content and which a packing writes only when it changed,
    /// was written; none without a package.
    std::optional<std::filesystem::file_time_type> PackedAt() const {
        std::error_code error;
        const std::filesystem::file_time_type time = std::filesystem::last_write_time(catalogue, error);
        return error ? std::nullopt : std::optional(time);
    }

    std::filesystem::path catalogue;
    std::optional<std::filesystem::file_time_type> packedAt;
};

}  // namespace

int main(int argc, char** argv) {
    // No test needs a display or a sound device, or may see the player's own files.
    const grix::TempFolder home;
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);

    // Nor may a result depend on where the machine stands.
    setenv("TZ", "UTC", 1);
    setenv("LC_ALL", "en_US", 1);
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");

    // A test that writes to a peer which has hung up, as the hostile-input suite does on purpose, sees the write fail
    // rather than the whole program end.
    std::signal(SIGPIPE, SIG_IGN);

    testing::InitGoogleMock(&argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    if (testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer())) {
        listeners.Append(new ToTheConsole(printer));
    }
    listeners.Append(new PackageKeptAsStarted());
    grix::TestHook::InstallAll();
    return RUN_ALL_TESTS();
}
