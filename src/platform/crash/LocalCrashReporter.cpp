/*
 * Collects log lines, keys and a user id in memory and writes them into text reports for
 * exceptions and fatal signals, which SavedReports later reads back. Exceptions go through
 * WriteReport with ordinary streams. For signals, the reporter that owns the handlers renders each
 * change of the context ahead into the process-wide FatalState, and OnFatalSignal copies it out
 * with raw writes. The collection switch gates writing and reading, while the context is gathered
 * either way. Both writers must keep to the file names and marks that the reader looks for.
 */
#include "platform/crash/LocalCrashReporter.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include <execinfo.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include "base/StackTrace.h"
#include "core/files/PathHelper.h"
#include "engine/device/DeviceClock.h"

namespace grix {
namespace {

constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr size_t kFatalContextSize = 64 * 1024;
constexpr int kMaxFatalFrames = 64;

// What the signal handler writes. It may not lock or allocate, so the context is rendered ahead into one of two
// buffers, and the handler reads whichever was finished last.
struct FatalState {
    std::array<std::array<char, kFatalContextSize>, 2> contexts{};
    std::array<size_t, 2> lengths{};
    std::atomic<int> current = 0;
    std::array<char, 4096> folder{};
    std::atomic<LocalCrashReporter*> owner = nullptr;
    std::array<struct sigaction, kFatalSignals.size()> previous{};
};

FatalState& GetFatalState() {
    static FatalState* const state = new FatalState();  // Never destroyed: a signal may come during exit.
    return *state;
}

void WriteAll(int file, const char* text, size_t length) {
    while (length > 0) {
        // write may take only part of the text, so the loop goes on from where it stopped; an
        // error leaves the file with what it has.
        const ssize_t written = write(file, text, length);
        if (written <= 0) {
            return;
        }
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void WriteText(int file, const char* text) {
    WriteAll(file, text, std::strlen(text));
}

// Decimal digits without the locale or the heap.
void WriteNumber(int file, long long number) {
    std::array<char, 24> digits{};
    size_t position = digits.size();
    const bool negative = number < 0;
    // Negated as unsigned, since the lowest long long has no positive counterpart. The digits fill
    // the array from its end: -42 stores '2', then '4' before it, then '-'.
    unsigned long long value = negative ? 0ULL - static_cast<unsigned long long>(number) : number;
    do {
        digits[--position] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && position > 1);
    if (negative) {
        digits[--position] = '-';
    }
    WriteAll(file, digits.data() + position, digits.size() - position);
}

std::string FileStamp() {
    return fmt::format("{}", (engine::DeviceClock::UtcNow() - DateTime::UnixEpoch()).Ticks() / 10);
}

// LogException, WriteReport and OnFatalSignal spell these marks out as literals, so a change here
// must be made there too.
constexpr std::string_view kReportMark = "-- Report --\n";
constexpr std::string_view kStackMark = "-- Stack --\n";

bool IsReportFile(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return file.extension() == ".txt" && (name.starts_with("fatal-") || name.starts_with("nonfatal-"));
}

/// The parts of a report as `WriteReport` and the signal handler write it; a file cut short keeps what it has.
SavedCrashReport ReadReport(const std::filesystem::path& file, const std::string& text) {
    SavedCrashReport report{.file = file};
    const size_t body = text.find(kReportMark);
    // A fatal report cut off before its mark still shows up, under its file name.
    if (body == std::string::npos) {
        report.summary = "Crash report " + file.filename().string();
        return report;
    }
    const size_t start = body + kReportMark.size();
    // Only the first line after the mark becomes the summary, such as "Fatal signal 11" from a
    // report that goes on with the stack mark.
    const size_t lineEnd = text.find('\n', start);
    report.summary = text.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
    if (const size_t stack = text.find(kStackMark, start); stack != std::string::npos) {
        report.stack = text.substr(stack + kStackMark.size());
    }
    return report;
}

}  // namespace

LocalCrashReporter::LocalCrashReporter(std::filesystem::path folder) : folder(std::move(folder)) {
    RefreshFatalContext();
}

LocalCrashReporter::~LocalCrashReporter() {
    UninstallFatalSignalHandlers();
}

std::filesystem::path LocalCrashReporter::DefaultFolder() {
    return PathHelper::GetCacheDataPath() / "crashreports";
}

void LocalCrashReporter::Log(std::string_view message) {
    const std::scoped_lock lock(mutex);
    if (breadcrumbs.size() == maxBreadcrumbs) {
        breadcrumbs.pop_front();
    }
    breadcrumbs.emplace_back(message);
    RefreshFatalContext();
}

void LocalCrashReporter::SetCustomKey(std::string_view key, std::string_view value) {
    const std::scoped_lock lock(mutex);
    customKeys[std::string(key)] = value;
    RefreshFatalContext();
}

void LocalCrashReporter::SetUserId(std::string_view newUserId) {
    const std::scoped_lock lock(mutex);
    userId = newUserId;
    RefreshFatalContext();
}

void LocalCrashReporter::LogException(const std::exception& exception) {
    WriteReport("nonfatal", fmt::format("{}\n-- Stack --\n{}", DescribeException(exception), CaptureStackTrace(1)));
}

// Takes effect for later reports, also fatal ones, as the handlers stay installed and read the
// switch themselves. Files already on disk are kept, but not listed while it is off.
void LocalCrashReporter::SetCollectionEnabled(bool enabled) {
    collectionEnabled = enabled;
}

std::vector<SavedCrashReport> LocalCrashReporter::SavedReports() const {
    std::vector<SavedCrashReport> reports;
    std::error_code error;
    if (!collectionEnabled || !std::filesystem::is_directory(folder, error)) {
        return reports;
    }
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && IsReportFile(entry.path())) {
            files.emplace_back(entry.last_write_time(error), entry.path());
        }
    }
    // Oldest first by write time, with the path deciding a tie. The names alone would not give
    // this order, as fatal stamps count seconds and the others are taken from clock ticks.
    std::ranges::sort(files);
    for (const auto& [written, file] : files) {
        std::ifstream stream(file, std::ios::binary);
        if (!stream.is_open()) {
            continue;
        }
        std::stringstream text;
        text << stream.rdbuf();
        reports.push_back(ReadReport(file, text.str()));
    }
    return reports;
}

// Creates the folder if needed; WriteReport asks before each file, so a folder removed during the
// run comes back.
bool LocalCrashReporter::CheckDependencies() const {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error && PathHelper::IsDirectoryWritable(folder);
}

std::string LocalCrashReporter::ContextText() const {
    const std::scoped_lock lock(mutex);
    std::string text = fmt::format("User: {}\n-- Keys --\n", userId);
    for (const auto& [key, value] : customKeys) {
        text += fmt::format("{}={}\n", key, value);
    }
    text += "-- Log --\n";
    for (const std::string& line : breadcrumbs) {
        text += line;
        text += '\n';
    }
    return text;
}

// Only the owner renders, so a reporter without handlers cannot overwrite the context. Log,
// SetCustomKey and SetUserId call this with the mutex held and ContextText locks it again, so the
// mutex must be recursive.
void LocalCrashReporter::RefreshFatalContext() {
    FatalState& state = GetFatalState();
    if (state.owner.load() != this) {
        return;
    }
    const std::string text = ContextText();
    const int next = 1 - state.current.load();
    // Keeps the end, which holds the latest lines.
    const size_t length = std::min(text.size(), kFatalContextSize);
    std::memcpy(state.contexts[next].data(), text.data() + (text.size() - length), length);
    state.lengths[next] = length;
    // Switched last: a signal during the copy still finds the other buffer whole, with its own
    // length.
    state.current.store(next);
}

void LocalCrashReporter::WriteReport(std::string_view kind, std::string_view body) const {
    if (!collectionEnabled || !CheckDependencies()) {
        return;
    }
    const std::filesystem::path path = folder / fmt::format("{}-{}.txt", kind, FileStamp());
    std::ofstream file(path, std::ios::binary);
    file << ContextText() << "-- Report --\n" << body << '\n';
}

// Prepares what the handler reads, the folder, the owner and the context, before the first
// sigaction, because a signal may come right after it. Without a writable folder, or with a path
// too long for the buffer, the signals keep their former handling.
void LocalCrashReporter::InstallFatalSignalHandlers() {
    FatalState& state = GetFatalState();
    if (handlersInstalled || !CheckDependencies()) {
        return;
    }

    const std::string folderText = folder.string();
    if (folderText.size() >= state.folder.size()) {
        return;
    }
    std::memcpy(state.folder.data(), folderText.c_str(), folderText.size() + 1);
    state.owner.store(this);
    RefreshFatalContext();

    // The first call may load the unwinder, which a signal handler must not have to do.
    std::array<void*, 1> warmUp{};
    backtrace(warmUp.data(), static_cast<int>(warmUp.size()));

    struct sigaction action{};
    action.sa_handler = &LocalCrashReporter::OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (size_t index = 0; index < kFatalSignals.size(); ++index) {
        sigaction(kFatalSignals[index], &action, &state.previous[index]);
    }
    handlersInstalled = true;
}

// Does nothing for a reporter that has not installed handlers, so it cannot undo those of another.
// The former actions go back before the owner is cleared.
void LocalCrashReporter::UninstallFatalSignalHandlers() {
    FatalState& state = GetFatalState();
    if (!handlersInstalled) {
        return;
    }
    for (size_t index = 0; index < kFatalSignals.size(); ++index) {
        sigaction(kFatalSignals[index], &state.previous[index], nullptr);
    }
    state.owner.store(nullptr);
    handlersInstalled = false;
}

// Uses stack arrays and a bare file descriptor, since the crash may have struck while the heap or
// the reporter's mutex was in use.
void LocalCrashReporter::OnFatalSignal(int signal) {
    FatalState& state = GetFatalState();
    LocalCrashReporter* owner = state.owner.load();
    if (owner != nullptr && owner->collectionEnabled.load()) {
        // Room for the longest case: 4,095 characters of folder, 7 of "/fatal-", at most 24
        // digits, and 5 for ".txt" with its closing zero make 4,131.
        std::array<char, 4200> path{};
        const size_t folderLength = std::strlen(state.folder.data());
        std::memcpy(path.data(), state.folder.data(), folderLength);
        const char* name = "/fatal-";
        std::memcpy(path.data() + folderLength, name, std::strlen(name));
        size_t position = folderLength + std::strlen(name);
        long long stamp = static_cast<long long>(std::time(nullptr));
        std::array<char, 24> digits{};
        size_t count = 0;
        do {
            // The digits come out last first, 1234 as 4321, and the loop below copies them in
            // reverse.
            digits[count++] = static_cast<char>('0' + stamp % 10);
            stamp /= 10;
        } while (stamp > 0 && count < digits.size());
        while (count > 0) {
            path[position++] = digits[--count];
        }
        std::memcpy(path.data() + position, ".txt", 5);

        const int file = open(path.data(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
        if (file >= 0) {
            const int current = state.current.load();
            WriteAll(file, state.contexts[current].data(), state.lengths[current]);
            WriteText(file, "-- Report --\nFatal signal ");
            WriteNumber(file, signal);
            WriteText(file, "\n-- Stack --\n");
            std::array<void*, kMaxFatalFrames> frames{};
            const int frameCount = backtrace(frames.data(), kMaxFatalFrames);
            // Writes straight to the descriptor; backtrace_symbols would allocate its result.
            backtrace_symbols_fd(frames.data(), frameCount, file);
            close(file);
        }
    }
    // SA_RESETHAND has put the default action back: end the process as the signal would have.
    raise(signal);
}

}  // namespace grix
