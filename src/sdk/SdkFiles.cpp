/*
 * Decides whether a text may name a file, and uses that rule while searching the persistent folder
 * for the newest saved queue.
 */
#include "sdk/SdkFiles.h"

#include <filesystem>

#include "core/files/PathHelper.h"

namespace grix::SdkFiles {

namespace {
constexpr size_t kMaxNameLength = 200;
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name == "." || name == "..") {
        return false;
    }
    for (const char character : name) {
        // Where char is signed, bytes of 0x80 and above would be negative and count as control
        // characters; the cast lets UTF-8 names pass.
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x20 || byte == 0x7F || character == '/' || character == '\\' || character == ':') {
            return false;
        }
    }
    return true;
}

std::optional<std::string> UserIdOfLatestGameEventQueue() {
    namespace fs = std::filesystem;
    std::optional<std::string> userId;
    fs::file_time_type latest = fs::file_time_type::min();
    std::error_code error;
    // The error code replaces exceptions: an unreadable folder ends the loop, and the best id so
    // far is returned.
    for (fs::directory_iterator entry(PathHelper::GetPersistentDataPath(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.ends_with(kGameEventQueueSuffix)) {
            continue;
        }
        // "42_game_event_queue.json" gives "42"; the bare suffix gives an empty id, which
        // IsPlainFileName rejects.
        const std::string id = name.substr(0, name.size() - kGameEventQueueSuffix.size());
        std::error_code unknown;
        const fs::file_time_type written = entry->last_write_time(unknown);
        if (IsPlainFileName(id) && !unknown && (!userId || written > latest)) {
            userId = id;
            latest = written;
        }
    }
    return userId;
}

}  // namespace grix::SdkFiles
