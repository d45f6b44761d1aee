/*
 * Builds the text that heads an uploaded log, with the lines in the order of the calls below.
 */
#include "sdk/LogMetadata.h"

#include <fmt/format.h>

namespace grix {

std::string LogMetadata::ToLogHeaderFormat() const {
    std::string header;
    const auto addLine = [&header](std::string_view name, const auto& value) {
        // Takes any type that fmt can format, so strings, enums and the date share it. An empty
        // eventId still gives the line "eventId=".
        header += fmt::format("{}={}\n", name, value);
    };

    addLine("deviceName", deviceName);
    addLine("deviceType", deviceType);
    addLine("userId", userId);
    addLine("universeVersion", universeVersion);
    addLine("gameConfigVersion", gameConfigVersion);
    addLine("logCategory", logCategory);
    addLine("uploadType", uploadType);
    addLine("inputSource", inputSource);
    addLine("errorType", errorType);
    addLine("os", os);
    addLine("clientVersion", clientVersion);
    addLine("contentHash", contentHash);
    addLine("logDate", logDate);
    addLine("eventId", eventId);
    addLine("logId", logId);
    addLine("filename", filename);
    // The debug data comes after the rule, so it may span several lines without mixing with the
    // fields.
    return header + "----------\n" + additionalDebugData + "\n";
}

}  // namespace grix
