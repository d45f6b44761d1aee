/*
 * Turns the type name of a pushed event into a ChannelEventType, and its body into a typed object
 * that listeners can share. The two steps are separate calls: the caller gets the type first, may
 * change it, and then passes it in to choose how the body is read. The one shared state is a
 * constant table of names.
 */
#include "features/channels/logic/ChannelEventParser.h"

#include "base/OrderedMap.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/channels/GuildChannelEvents.h"

namespace grix {
namespace {

/// The server's event type names, filled once.
const OrderedMap<std::string, ChannelEventType>& ChannelEventTypes() {
    // The keys are the names on the wire and follow more than one style, so they must stay exactly
    // as written. Challenge encounters and boss encounters are different types:
    // GUILD_CHALLENGE_ENCOUNTER_STARTED_EVENT gives ChallengeEncounterStarted, while
    // GuildBossEncounterStarted gives EncounterStarted.
    static const OrderedMap<std::string, ChannelEventType> channelEventTypes = {
        {"GUILD_CHALLENGE_ENCOUNTER_STARTED_EVENT", ChannelEventType::ChallengeEncounterStarted},
        {"GUILD_CHALLENGE_ENCOUNTER_ENDED_EVENT", ChannelEventType::ChallengeEncounterCompleted},
        {"GUILD_CHALLENGE_DEFENSIVE_LINEUP_UPDATED", ChannelEventType::ChallengeDefensiveLineupUpdated},
        {"GuildChallengeStarted", ChannelEventType::ChallengeStarted},
        {"GuildChallengeEnded", ChannelEventType::ChallengeEnded},
        {"GuildChatEvent", ChannelEventType::Chat},
        {"CreatedGuildEvent", ChannelEventType::Create},
        {"GuildMemberJoinedEvent", ChannelEventType::Join},
        {"GuildMemberLeftEvent", ChannelEventType::Leave},
        {"GuildMemberKickedEvent", ChannelEventType::Kick},
        {"GuildMemberDonatedEvent", ChannelEventType::Donation},
        {"GuildMemberPromotedEvent", ChannelEventType::Promoted},
        {"GuildMemberDemotedEvent", ChannelEventType::Demoted},
        {"GuildMemberDamagedBossEvent", ChannelEventType::BossDamaged},
        {"GuildBossKilledEvent", ChannelEventType::BossKilled},
        {"GuildGeneralEvent", ChannelEventType::General},
        {"GuildRefreshState", ChannelEventType::RefreshGuildState},
        {"GuildLeaderInactiveDemotedEvent", ChannelEventType::InactiveLeader},
        {"GuildBuffAddedEvent", ChannelEventType::BuffAdded},
        {"GuildBulletinChangedEvent", ChannelEventType::BulletinChanged},
        {"GuildMemberOptedGuildChallengeEvent", ChannelEventType::GuildMemberOptedGuildChallenge},
        {"GuildBossEncounterStarted", ChannelEventType::EncounterStarted},
        {"GuildBossEncounterCompleted", ChannelEventType::EncounterCompleted},
        {"GuildBossEncounterKilled", ChannelEventType::EncounterKilled},
    };
    return channelEventTypes;
}

// Reads the body as T and moves it into a shared, constant object. T must derive from
// ChannelEventDataDto for the pointer to convert. A body that yields no value becomes null, not an
// exception or an empty object.
template <class T>
std::shared_ptr<const ChannelEventDataDto> Read(const ChannelEventDto& eventDto) {
    std::optional<T> data = eventDto.GetEventData<T>();
    return data ? std::make_shared<const T>(std::move(*data)) : nullptr;
}

}  // namespace

ChannelEventType ChannelEventParser::ParseChannelEventType(std::string_view name) {
    const ChannelEventType* type = ChannelEventTypes().Find(name);
    // Find gives null for a name outside the table, which becomes Unknown: GuildChatEvent gives
    // Chat, and a name added on the server alone gives Unknown.
    return type != nullptr ? *type : ChannelEventType::Unknown;
}

std::shared_ptr<const ChannelEventDataDto> ChannelEventParser::ParseChannelEventData(const ChannelEventDto& eventDto,
                                                                                     ChannelEventType type) {
    // The type passed in decides the reading, not the name inside the event. A new type with a
    // body of its own needs a case here as well as a row in the table; with the row alone it falls
    // to the default.
    switch (type) {
        case ChannelEventType::EncounterStarted:
            return Read<BossEncounterStartedGuildEventDto>(eventDto);
        case ChannelEventType::EncounterCompleted:
            return Read<BossEncounterCompletedGuildEventDto>(eventDto);
        case ChannelEventType::EncounterKilled:
            return Read<BossEncounterKilledGuildEventDto>(eventDto);
        case ChannelEventType::BuffAdded:
            return Read<BuffAddedGuildEventDto>(eventDto);
        case ChannelEventType::GuildMemberOptedGuildChallenge:
            return Read<GuildMemberOptedGuildChallengeEventDto>(eventDto);
        case ChannelEventType::ChallengeEncounterStarted:
            return Read<ChallengeEncounterStartedGuildEventDto>(eventDto);
        case ChannelEventType::ChallengeEncounterCompleted:
            return Read<ChallengeEncounterEndedGuildEventDto>(eventDto);
        case ChannelEventType::ChallengeDefensiveLineupUpdated:
            return Read<ChallengeDefensiveLineupUpdatedGuildEventDto>(eventDto);
        case ChannelEventType::Unknown:
            return nullptr;
        // Types without a case of their own, such as Chat, Join or ChallengeStarted, need just the
        // two users and the content. These come from the event's own fields and not from
        // GetEventData, so this branch does not give null.
        default:
            return std::make_shared<const BasicGuildEventDto>(eventDto.sourceUser, eventDto.targetUser,
                                                              eventDto.content);
    }
}

}  // namespace grix
