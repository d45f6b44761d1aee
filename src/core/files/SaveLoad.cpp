/*
 * Saves and loads texts by file name: the shared resolver makes the full path, and one FileBacking
 * does most of the disk work. Loading a missing file is a normal case that gives nullopt, a
 * default or no lines. The two functions in detail load a text and hand it to a reader; they
 * differ in what follows when that reader throws.
 */
#include "core/files/SaveLoad.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "core/files/SaveBacking.h"
#include "core/logging/ZTLogger.h"
#include "engine/device/DeviceClock.h"

namespace grix::SaveLoad {
namespace {

namespace fs = std::filesystem;

constinit FileBacking saveBacking;

fs::path PathOf(std::string_view filename) {
    return fullFilenameResolver.GetFullFilename(filename);
}

bool ExistsOrLog(std::string_view filename) {
    if (!Exists(filename)) {
        ZTLogger::LogDebug("File not found: {}", filename);
        return false;
    }
    return true;
}

}  // namespace

void SaveString(std::string_view filename, std::string_view data) {
    saveBacking.SaveTo(PathOf(filename), data);
}

std::optional<std::string> Load(std::string_view filename) {
    return ExistsOrLog(filename) ? std::optional(saveBacking.GetFrom(PathOf(filename))) : std::nullopt;
}

std::string LoadOrGetDefaultString(std::string_view filename, std::string_view defaultValue) {
    // The default stands in only for a missing file; an empty file gives an empty text.
    return Load(filename).value_or(std::string(defaultValue));
}

void SaveCacheString(std::string_view filename, std::string_view data) {
    saveBacking.SaveTo(fullFilenameResolver.GetFullFilenameCacheFolder(filename), data);
}

std::optional<std::string> LoadCache(std::string_view filename) {
    // Load sends this full path through PathOf again. Being absolute, it replaces the persistent
    // folder there, so the file is still read from the cache folder.
    return Load(fullFilenameResolver.GetFullFilenameCacheFolder(filename).string());
}

bool Exists(std::string_view filename) {
    return saveBacking.ExistsAt(PathOf(filename));
}

bool Delete(std::string_view filename) {
    if (!ExistsOrLog(filename)) {
        return false;
    }
    saveBacking.Delete(PathOf(filename));
    return true;
}

void SetAside(std::string_view filename) {
    // A folder in the file's place is set aside too: nothing could be saved there.
    std::error_code missing;
    if (!Exists(filename) && !fs::exists(PathOf(filename), missing)) {
        return;
    }

    std::string newName = fmt::format("{}.corrupt", filename);
    // A rename would replace a file that already has the new name, so a free one is sought:
    // "a.json.corrupt", then "a.json.2.corrupt", then "a.json.3.corrupt".
    for (int number = 2; Exists(newName); ++number) {
        newName = fmt::format("{}.{}.corrupt", filename, number);
    }

    std::error_code error;
    // Parse calls this while it handles an exception, so a failed rename is logged and not thrown.
    fs::rename(PathOf(filename), PathOf(newName), error);
    if (error) {
        ZTLogger::LogError("Failed to set the corrupt file {} aside: {}", filename, error.message());
    } else {
        ZTLogger::LogWarning("The corrupt file {} is kept as {}", filename, newName);
    }
}

void AppendLine(std::string_view filename, std::string_view line) {
    saveBacking.AppendLineTo(PathOf(filename), line);
}

void WriteAllLines(std::string_view filename, const std::vector<std::string>& lines) {
    saveBacking.WriteAllLines(PathOf(filename), lines);
}

std::vector<std::string> ReadAllLines(std::string_view filename) {
    return saveBacking.ReadAllLines(PathOf(filename));
}

DateTime GetFileCreationTime(std::string_view fileName) {
    struct statx status{};
    // A file that is missing or cannot be examined gives MinValue.
    if (statx(AT_FDCWD, PathOf(fileName).c_str(), 0, STATX_BTIME | STATX_MTIME, &status) != 0) {
        return DateTime::MinValue();
    }

    // Not every file system records when a file was made.
    const statx_timestamp& time = (status.stx_mask & STATX_BTIME) != 0 ? status.stx_btime : status.stx_mtime;
    constexpr int kNanosecondsPerTick = 100;
    // Half a second is 500,000,000 nanoseconds, which makes 5,000,000 ticks. What is left below
    // one tick is dropped.
    return engine::DeviceClock::ToLocalTime(
        DateTime::FromUnixSeconds(time.tv_sec).AddTicks(time.tv_nsec / kNanosecondsPerTick));
}

std::vector<std::string> List(std::string_view directory, std::string_view endsWith) {
    std::vector<std::string> names;
    for (const fs::path& file : saveBacking.List(PathOf(directory))) {
        if (file.native().ends_with(endsWith)) {
            // The directory goes back in front, so a result can be passed straight to Load: "logs"
            // and "a.txt" give "logs/a.txt".
            names.push_back((directory / file.filename()).string());
        }
    }
    return names;
}

void detail::Parse(std::string_view filename, const TextReader& read) {
    // Loaded outside the try, so an error while reading the disk reaches the caller and does not
    // set the file aside; only a reader that throws does. For a missing file the reader is not
    // called.
    const std::optional<std::string> text = Load(filename);
    if (!text) {
        return;
    }

    try {
        read(*text);
    } catch (const std::exception& error) {
        // Never the text itself: saves hold secrets, and logs are uploaded.
        ZTLogger::LogError("Exception: {}. Failed to parse json object: {}", error.what(), filename);
        // So that the next save of whatever takes its place cannot destroy what it still holds.
        SetAside(filename);
    }
}

// Unlike Parse, this leaves the file in its place and passes the reader's exception on, so the
// caller must handle an object that may be half filled.
void detail::Populate(std::string_view filename, const TextReader& read) {
    const std::optional<std::string> text = Load(filename);
    if (!text) {
        return;
    }

    try {
        read(*text);
    } catch (const std::exception&) {
        ZTLogger::LogError("Failed to populate object from file: {}", filename);
        throw;
    }
}

}  // namespace grix::SaveLoad
