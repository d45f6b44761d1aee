/*
 * Appends one fixed-size binary record per frame to a log file while both switches are on. The
 * functions share a single state object: the setters change its flags and path, and RecordFrame
 * opens the file through OpenLog when it first has something to write. Switching off the binary
 * log or changing the path closes the file, while switching off only the profiler leaves it open
 * for later records.
 */
#include "core/engine/Profiler.h"

#include <bit>
#include <cstdint>
#include <fstream>

#include "core/logging/GrixLogger.h"
#include "engine/device/Memory.h"
#include "engine/render/Display.h"
#include "engine/scene/Time.h"

namespace grix::Profiler {
namespace {

constexpr char kMagic[] = {'G', 'R', 'I', 'X', 'P', 'R', 'O', 'F'};

struct ProfilerState {
    bool enabled = false;
    bool binaryLog = false;
    std::filesystem::path logFile;
    std::ofstream stream;
};

ProfilerState& State() {
    static ProfilerState state;
    return state;
}

// Writes the value's bytes without padding, so the type named at each call fixes the file's
// layout. The header takes 12 bytes and a record 28, which puts the third record at byte 68.
template <class T>
void Put(std::ofstream& stream, T value) {
    static_assert(std::endian::native == std::endian::little, "the log is written as the machine holds it");
    stream.write(reinterpret_cast<const char*>(&value), sizeof(value));
}

/// Opens the file at its first record, so that switching files without recording leaves none behind.
bool OpenLog(ProfilerState& state) {
    if (state.stream.is_open()) {
        return true;
    }
    if (state.logFile.empty()) {
        return false;
    }
    std::error_code failure;
    // The error code keeps a failure from throwing; the stream check after the open decides.
    std::filesystem::create_directories(state.logFile.parent_path(), failure);
    state.stream.open(state.logFile, std::ios::binary | std::ios::trunc);
    if (!state.stream) {
        GrixLogger::LogWarning("Cannot write the profiler log {}", state.logFile.string());
        // With the path forgotten, later frames stop at the empty check instead of warning again.
        state.logFile.clear();
        return false;
    }
    state.stream.write(kMagic, sizeof(kMagic));
    Put<int32_t>(state.stream, kLogVersion);
    return true;
}

}  // namespace

void SetEnabled(bool enabled) {
    State().enabled = enabled;
}

bool IsEnabled() {
    return State().enabled;
}

void SetEnableBinaryLog(bool enabled) {
    ProfilerState& state = State();
    state.binaryLog = enabled;
    if (!enabled && state.stream.is_open()) {
        state.stream.close();
    }
}

bool IsBinaryLogEnabled() {
    return State().binaryLog;
}

void SetLogFile(const std::filesystem::path& file) {
    ProfilerState& state = State();
    // Setting the same path again must not close the stream, since reopening truncates the file.
    if (file == state.logFile) {
        return;
    }
    if (state.stream.is_open()) {
        state.stream.close();
    }
    state.logFile = file;
}

const std::filesystem::path& LogFile() {
    return State().logFile;
}

void RecordFrame() {
    ProfilerState& state = State();
    if (!state.enabled || !state.binaryLog || !OpenLog(state)) {
        return;
    }
    // Without a display the counts come from a default value, so the record keeps its size.
    const engine::FrameStats stats = engine::Display::IsOpen() ? engine::Display::LastFrame() : engine::FrameStats();
    Put<int64_t>(state.stream, engine::Time::FrameCount());
    Put<float>(state.stream, engine::Time::UnscaledDelta());
    Put<int32_t>(state.stream, stats.drawCalls);
    Put<int32_t>(state.stream, stats.vertices);
    Put<int64_t>(state.stream, engine::Memory::UsedBytes());
    state.stream.flush();
}

}  // namespace grix::Profiler
