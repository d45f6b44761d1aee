#pragma once

namespace grix {

class Archive;
class UserProgressionData;
struct ChannelEvent;

/// Counts the guild events that arrived after the player last looked, for the guild's red dot. The chat screens
/// feed it every event that they show.
struct GuildChatRedDotCalculator {
    const UserProgressionData* userProgressionData = nullptr;
    int numNewEvents = 0;

    void Reset() { numNewEvents = 0; }
    int GetNumNewChatEvents() const { return numNewEvents; }
    // Each counts the event when it is newer than the last one seen on its channel.
    void CountGuildEvent(const ChannelEvent& channelEvent);
    void CountGuildChatEvent(const ChannelEvent& channelEvent);
    void CountGuildBossEvent(const ChannelEvent& channelEvent);
    void CountGuildChallengeChatEvent(const ChannelEvent& channelEvent);

    /// Saved as an empty record: the counter starts anew with every run.
    void Describe(Archive& archive);
};

}  // namespace grix
