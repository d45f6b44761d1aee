#pragma once

#include <concepts>
#include <string>
#include <type_traits>

#include "base/Enum.h"

namespace grix {

/// `Log` is the debug level.
GRIX_ENUM(ZTLogType, Error, Assert, Warning, Log, Exception);

// Categories and topics travel by name: renaming one changes the filters and the switches that players have saved.
GRIX_ENUM(LogCategory, Memory, Loading, Saving);
GRIX_ENUM(CommonLogCategory, Network, Tracking, Performance, Breadcrumbs, TrackingEvent, General);
GRIX_ENUM(LogTopic, General, GuildChallenge, GuildChallenge_Overview, GuildChallenge_BoutMenu, GuildChallenge_Activity,
          GuildChallenge_ClaimChestPopup, GuildChallenge_SeasonResetPopup, Guild, Store, InGame, Ads, Notifications);
GRIX_ENUM(CommonLogTopic, AssetBundles);

/// What a log line is filed under: a category, a topic, both or neither. Made implicitly at the call:
/// `LogCategory::Saving`, `LogTopic::Store` or `{CommonLogCategory::Network, LogTopic::Guild}`.
struct LogTags {
    LogTags() = default;
    LogTags(LogCategory category);
    LogTags(CommonLogCategory category);
    LogTags(LogTopic topic);
    LogTags(CommonLogTopic topic);

    template <NamedEnum Category, NamedEnum Topic>
    LogTags(Category category, Topic topic) : category(EnumName(category)), topic(EnumName(topic)) {}

    std::string category;
    std::string topic;
};

/// Anything but a tag. A tag after the message would be taken for an unused format argument and silently lost.
template <typename T>
concept LogArgument = !(std::is_enum_v<std::remove_cvref_t<T>> && std::convertible_to<T, LogTags>);

}  // namespace grix
