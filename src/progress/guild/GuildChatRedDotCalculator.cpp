/*
 * Compares each event fed to it with the last seen id of its own channel and adds the newer ones
 * to one shared total. Events are not remembered, so feeding the same one twice counts it twice
 * until Reset.
 */
#include "progress/guild/GuildChatRedDotCalculator.h"

#include "progress/UserProgressionData.h"
#include "progress/channels/ChannelEvent.h"
#include "progress/guild/GuildProgressionData.h"

namespace grix {

namespace {

// The comparison is strict: with 40 last seen, 40 is not counted and 41 is. Without user data the
// store is null and nothing is counted.
void Count(int& numNewEvents, const ChannelEvent& channelEvent, const ChannelEventsProgressionData* store) {
    if (store != nullptr && channelEvent.channelEventId > store->lastSeenEventId) {
        numNewEvents += 1;
    }
}

}  // namespace

void GuildChatRedDotCalculator::CountGuildEvent(const ChannelEvent& channelEvent) {
    Count(numNewEvents, channelEvent, userProgressionData ? &userProgressionData->guild.guildEvents : nullptr);
}

void GuildChatRedDotCalculator::CountGuildChatEvent(const ChannelEvent& channelEvent) {
    Count(numNewEvents, channelEvent, userProgressionData ? &userProgressionData->guild.guildChatEvents : nullptr);
}

void GuildChatRedDotCalculator::CountGuildBossEvent(const ChannelEvent& channelEvent) {
    Count(numNewEvents, channelEvent, userProgressionData ? &userProgressionData->guild.guildBossEvents : nullptr);
}

void GuildChatRedDotCalculator::CountGuildChallengeChatEvent(const ChannelEvent& channelEvent) {
    Count(numNewEvents, channelEvent,
          userProgressionData ? &userProgressionData->guild.guildChallengeChatEvents : nullptr);
}

void GuildChatRedDotCalculator::Describe(Archive& /*archive*/) {}

}  // namespace grix
