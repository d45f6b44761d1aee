/*
 * Converts guild records from the server into the client's bulletin and activity types, and moves
 * members' last activity on. Input that cannot be used is dropped, with a log entry where it
 * points to bad data, so callers get either a usable value or nothing. The functions keep no
 * state; the two that update a member change the GuildState they are given.
 */
#include "progress/guild/GuildProgressionDataParser.h"

#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/state/GuildStateDto.h"
#include "progress/guild/GuildState.h"

namespace grix::GuildProgressionDataParser {

// Only unwraps the record; the overload below holds the rules, so both sources of bulletins are
// judged alike.
std::optional<GuildBulletin> ParseGuildBulletin(const std::optional<GuildBulletinDto>& guildBulletinDto) {
    if (!guildBulletinDto.has_value()) {
        return std::nullopt;
    }
    return ParseGuildBulletin(guildBulletinDto->userId, guildBulletinDto->displayName, guildBulletinDto->avatarUnitId,
                              guildBulletinDto->message);
}

std::optional<GuildBulletin> ParseGuildBulletin(const std::string& userId, const std::string& displayName,
                                                const std::string& avatarId, const std::string& message) {
    // Tested first and without logging, since a guild with no message pinned is an ordinary case.
    // A message with no author, below, is an error.
    if (message.empty()) {
        return std::nullopt;
    }
    if (userId.empty()) {
        GrixLogger::LogError("Guild bulletin has empty userId");
        return std::nullopt;
    }
    std::string shownName = displayName;
    if (shownName.empty()) {
        GrixLogger::LogError("Guild bulletin has empty displayName");
        // A missing name does not cost the guild its message: a placeholder is shown instead. An
        // empty avatar id is passed on unchanged.
        shownName = "PlayerXXXX";
    }
    return GuildBulletin{.userId = userId, .displayName = shownName, .avatarUnitId = avatarId, .message = message};
}

// A null list and an empty one give the same empty result.
std::vector<GuildMemberActivity> ParseGuildActivity(const std::vector<GuildActivityDto>* guildActivities) {
    std::vector<GuildMemberActivity> activities;
    if (guildActivities == nullptr) {
        return activities;
    }
    for (const GuildActivityDto& record : *guildActivities) {
        // The time arrives as Unix milliseconds, so 86,400,000 is exactly one day after the epoch.
        // Without a time the activity could not be assigned to a day, so it is skipped.
        const std::optional<DateTime> createdOn = StringExtension::ToDateTimeUtcFromUnixMs(record.createdOn);
        if (!createdOn.has_value()) {
            GrixLogger::LogWarning("Guild activity for userId: " + record.userId + "has empty createdOnField");
            continue;
        }
        // Letter case does not matter: guild_boss_bomb is read as GUILD_BOSS_BOMB.
        const GuildMemberActivityType type = ParseEnum<GuildMemberActivityType>(record.type, LetterCase::Ignore)
                                                 .value_or(GuildMemberActivityType::OTHER);
        activities.push_back({.userId = record.userId, .createdOn = *createdOn, .activityType = type});
        // Logged after the entry has been stored: the error reports the kind but does not remove
        // the activity.
        if (type == GuildMemberActivityType::OTHER) {
            GrixLogger::LogError("Unexpected guild activity type for userId: " + record.userId);
        }
    }
    return activities;
}

// Lets callers pass on an event's user without checking it; a null user gives the same answer as a
// user who is no member.
GuildMember* UpdateMemberActivity(const SocialPlayerDto* user, GuildState& guildState, DateTime activityOn) {
    if (user == nullptr) {
        return nullptr;
    }
    return UpdateMemberActivity(user->userId, guildState, activityOn);
}

// Never adds a member. The returned pointer belongs to guildState, and null means that nothing was
// changed.
GuildMember* UpdateMemberActivity(const std::string& userId, GuildState& guildState, DateTime activityOn) {
    GuildMember* member = guildState.GetGuildMember(userId);
    if (member != nullptr) {
        member->UpdateActivity(activityOn);
    }
    return member;
}

}  // namespace grix::GuildProgressionDataParser
