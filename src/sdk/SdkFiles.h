#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Names of the SDK's files that hold a value from the server.
namespace grix::SdkFiles {

/// Whether the text can stand as a file name on its own: not empty, no folder separator, not "." or "..", and no
/// control character. A user id or a config version from the server must pass before it names a file.
bool IsPlainFileName(std::string_view name);

/// The end of the name of each user's saved game-event queue, which starts with the user id.
inline constexpr std::string_view kGameEventQueueSuffix = "_game_event_queue.json";

/// The user id in the name of the game-event queue in the persistent folder that was written last; none when there is
/// no queue of a user. The queue is written whenever the user's events change, so it names the user who played last.
std::optional<std::string> UserIdOfLatestGameEventQueue();

}  // namespace grix::SdkFiles
