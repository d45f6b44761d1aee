#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"
#include "base/OrderedMap.h"

namespace grix {

struct ChannelDto {
    std::string name;
    int64_t seq = 0;  ///< Of the last event received; 0 for a new channel.

    void Describe(Archive& archive);
};

/// The body of a long poll.
struct GetChannelEventsRequestDto {
    std::vector<ChannelDto> channels;
    std::string gameConfigVersion;
    std::string multiConfigVersion;

    void Describe(Archive& archive);
};

/// The base of the typed bodies of channel events.
struct ChannelEventDataDto {};

/// A player as others see them in chat and notices.
struct SocialPlayerDto {
    std::string userId;
    std::string displayName;
    std::string avatar;
    int level = 0;

    const std::string& GetDisplayName() const { return displayName; }
    std::string ToString() const;

    void Describe(Archive& archive);
};

/// A chat message, or a notice about a member.
struct BasicGuildEventDto : ChannelEventDataDto {
    std::optional<SocialPlayerDto> sourceUser;
    std::optional<SocialPlayerDto> targetUser;
    std::string content;

    BasicGuildEventDto() = default;
    BasicGuildEventDto(std::optional<SocialPlayerDto> source, std::optional<SocialPlayerDto> target, std::string text);

    /// 0 when the content is not a number.
    int GetContentAsInt() const;

    void Describe(Archive& archive);
};

/// One pushed event. Its body stays text until the receiver knows from `type` what to read it as.
struct ChannelEventDto {
    std::string timestamp;
    std::string eventId;
    int64_t seq = 0;
    std::string type;
    RawJson data;
    /// The old format of guild events has these three here instead of in `data`.
    std::optional<SocialPlayerDto> sourceUser;
    std::optional<SocialPlayerDto> targetUser;
    std::string content;

    /// Nothing when there is no body, or when it does not fit the record (which is logged).
    template <typename T>
    std::optional<T> GetEventData() const {
        if (data.text.empty()) {
            return std::nullopt;
        }
        try {
            return FromJson<T>(data.text);
        } catch (const ArchiveError& error) {
            LogUnreadableData(error.what());
            return std::nullopt;
        }
    }

    BasicGuildEventDto GetBasicGuildEventDtoFromOldFormat() const;

    void Describe(Archive& archive);

private:
    void LogUnreadableData(std::string_view reason) const;
};

/// The answer to a long poll.
struct GetChannelEventsResponseDto {
    OrderedMap<std::string, std::vector<ChannelEventDto>> events;  ///< By channel name.

    bool HasEvents() const { return !events.empty(); }

    void Describe(Archive& archive);
};

}  // namespace grix
