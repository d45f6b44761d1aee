#pragma once

#include <filesystem>

namespace grix {

/// The frame profiler that developers switch on to capture how frames go on a device. While it and its binary log
/// are on, each frame adds one record to the log file: the frame's number, its real length, its draw calls and
/// vertices, and the heap in use. Main thread only.
///
/// A log file starts with the eight bytes "GRIXPROF" and a 32-bit version; each record is then, little-endian, the
/// frame number (64 bits), the frame's length in seconds (32-bit float), draw calls and vertices (32 bits each) and
/// the heap in use in bytes (64 bits).
namespace Profiler {

inline constexpr int kLogVersion = 1;

void SetEnabled(bool enabled);
bool IsEnabled();
void SetEnableBinaryLog(bool enabled);
bool IsBinaryLogEnabled();
/// An empty path writes nothing. A new path starts a new file; the old one is closed whole.
void SetLogFile(const std::filesystem::path& file);
const std::filesystem::path& LogFile();

/// Once at the end of each frame; records it when the profiler and its log are on.
void RecordFrame();

}  // namespace Profiler
}  // namespace grix
