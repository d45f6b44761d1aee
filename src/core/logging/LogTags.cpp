/*
 * Turns tag enums into their names; a single tag fills its own field and leaves the other empty.
 */
#include "core/logging/LogTags.h"

namespace grix {

LogTags::LogTags(LogCategory category) : category(EnumName(category)) {}

LogTags::LogTags(CommonLogCategory category) : category(EnumName(category)) {}

LogTags::LogTags(LogTopic topic) : topic(EnumName(topic)) {}

LogTags::LogTags(CommonLogTopic topic) : topic(EnumName(topic)) {}

}  // namespace grix
