/*
 * Passes the fields of the poll request, its answer and the pushed events to an Archive, and gives
 * access to guild event bodies in both of their forms. An event's body stays text until
 * GetEventData is called with a record type; if reading it throws an ArchiveError, the failure
 * ends up in LogUnreadableData.
 */
#include "messages/channels/ChannelEventDto.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Numbers.h"
#include "core/logging/ZTLogger.h"

namespace grix {

void ChannelDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, seq);
}

void GetChannelEventsRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, channels, gameConfigVersion, multiConfigVersion);
}

std::string SocialPlayerDto::ToString() const {
    return fmt::format("SocialPlayerDto(userId: {}, displayName: {}, avatar: {}, level: {})", userId, displayName,
                       avatar, level);
}

void SocialPlayerDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, displayName, avatar, level);
}

BasicGuildEventDto::BasicGuildEventDto(std::optional<SocialPlayerDto> source, std::optional<SocialPlayerDto> target,
                                       std::string text)
    : sourceUser(std::move(source)), targetUser(std::move(target)), content(std::move(text)) {}

// A content of "0" and one that is no number both give 0, so a caller that must tell them apart
// has to look at content.
int BasicGuildEventDto::GetContentAsInt() const {
    return TryParse<int>(content).value_or(0);
}

void BasicGuildEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sourceUser, targetUser, content);
}

// Copies the event's own three fields without looking at type or data, so the caller must already
// know that the event is in the old format.
BasicGuildEventDto ChannelEventDto::GetBasicGuildEventDtoFromOldFormat() const {
    return {sourceUser, targetUser, content};
}

// Defined here, so the GetEventData template can log without the header including the logger.
void ChannelEventDto::LogUnreadableData(std::string_view reason) const {
    ZTLogger::LogError("Failed to deserialize object event {} because: {}", type, reason);
}

void ChannelEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, timestamp, eventId, seq, type, data, sourceUser, targetUser, content);
}

void GetChannelEventsResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, events);
}

}  // namespace grix
