/*
 * Keeps the lines logged during one test in a single record behind a mutex, along with the errors
 * that the test expects or allows. A hook empties the record before each test, and after it takes
 * the record out, judges it and prints its tail if the test failed. Judging waits for the end, so
 * an error may be announced before or after it is logged.
 */
#include "support/TestLog.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Strings.h"
#include "support/TestHook.h"

namespace grix::TestLog {
namespace {

constexpr size_t kLinesShownOnFailure = 20;

struct Line {
    Level level;
    std::string text;

    bool IsErrorWith(std::string_view part) const { return level == Level::Error && ContainsText(text, part); }
};

struct Log {
    std::vector<Line> lines;
    std::vector<std::string> expected;
    std::vector<std::string> allowed;
};

std::mutex mutex;
Log current;

// Serves both ends of a test: as the first step its result is dropped, which just clears the
// record.
Log TakeLog() {
    const std::lock_guard lock(mutex);
    return std::exchange(current, {});
}

void Judge(const Log& log) {
    for (const Line& line : log.lines) {
        const auto allows = [&](const std::string& text) { return line.IsErrorWith(text); };
        if (line.level == Level::Error && std::ranges::none_of(log.allowed, allows)) {
            ADD_FAILURE() << "Unexpected error logged (see TestLog::ExpectError): " << line.text;
        }
    }

    for (const std::string& text : log.expected) {
        if (std::ranges::none_of(log.lines, [&](const Line& line) { return line.IsErrorWith(text); })) {
            ADD_FAILURE() << "No error was logged that contains: " << text;
        }
    }
}

void FinishTest() {
    const Log log = TakeLog();
    // Judging comes first, so that a failure it adds also gets the log printed.
    Judge(log);

    if (testing::Test::HasFailure()) {
        // With 25 lines this starts at index 5, and with 3 at index 0; the min keeps the unsigned
        // subtraction from wrapping.
        for (size_t i = log.lines.size() - std::min(log.lines.size(), kLinesShownOnFailure); i < log.lines.size();
             ++i) {
            fmt::print("  log: {:.300}\n", log.lines[i].text);
        }
    }
}

// Outermost, so that it also judges what the other hooks log while they clean up.
const TestHook judgeLog({.before = TakeLog, .after = FinishTest, .order = TestHook::kOutermost});

}  // namespace

void ExpectError(std::string_view text) {
    const std::lock_guard lock(mutex);
    current.expected.emplace_back(text);
    // Without this second entry, the expected error would itself fail the test as unexpected.
    current.allowed.emplace_back(text);
}

void AllowErrors(std::string_view text) {
    const std::lock_guard lock(mutex);
    current.allowed.emplace_back(text);
}

bool Contains(std::string_view text) {
    const std::lock_guard lock(mutex);
    return std::ranges::any_of(current.lines, [&](const Line& line) { return ContainsText(line.text, text); });
}

std::vector<std::string> Lines(Level level) {
    const std::lock_guard lock(mutex);
    std::vector<std::string> texts;
    for (const Line& line : current.lines) {
        if (line.level == level) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

void Record(Level level, std::string_view text) {
    // Read once, at the first line recorded; any value switches the echo on, even 0.
    static const bool echo = std::getenv("GRIX_TEST_LOG") != nullptr;

    const std::lock_guard lock(mutex);
    current.lines.push_back({level, std::string(text)});
    if (echo) {
        fmt::print("  log: {}\n", text);
    }
}

}  // namespace grix::TestLog
