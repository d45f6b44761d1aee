#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "messages/channels/ChannelEventDto.h"
#include "server/ServerPopulation.h"

namespace grix {

class GameConfig;
class SharedRows;

/// The population at work on the back end's clock. Time is cut into slots of ten minutes; in each, a few bots drawn
/// from the slot's number and the population act, each as its own seed and activity say: a line in its guild's chat, a
/// donation, a step of its arena rating, and what the features add (`BotAction`). The slots are applied lazily, when a
/// request or the back end's own tick reaches them, at most the last six of them, so that a long absence or a time
/// travel does not flood the chat; what they change is told on the channels, so that open long polls wake.
namespace ServerBots {

inline constexpr int64_t kSlotMs = 10LL * 60 * 1000;
/// The most slots that one catch-up applies: the hour before now.
inline constexpr int64_t kMostSlots = 6;
/// The record of the slots applied, kind "bot_clock", key "population".
inline constexpr const char* kClock = "bot_clock";

/// One bot's turn in a slot, for what a feature's bots do on the clock.
struct Turn {
    std::string botId;
    ServerPopulation::BotProfile profile;
    int64_t slotStartMs = 0;
    /// What the bot draws from in this turn: the same for the same bot and slot.
    uint64_t seed = 0;
};
using BotAction = std::function<void(SharedRows& rows, const Turn& turn)>;

/// The channel of a guild's events of that kind ("guild", "guildchat"), under which the guild's members are told.
std::string GuildChannel(std::string_view channel, const std::string& guildId);

/// Applies the slots up to now that have not been applied, and with a new slot the population's guilds' climb of
/// their season. Within a slot already applied it costs one read.
void CatchUp(SharedRows& rows, const std::vector<BotAction>& actions);

/// A line in a guild's chat, said at that moment (the back end's time of now for none): kept as a "chat_line" row
/// and told on the guild's chat channel. Gives its number on the channel.
int64_t Say(SharedRows& rows, const std::string& guildId, const SocialPlayerDto& speaker, const std::string& type,
            const std::string& content, int64_t atMs = 0);

/// A bot of the guild answers what a player wrote there, at once: a greeting or a line of the population's. Nothing
/// in a guild without bots.
void Answer(SharedRows& rows, const std::string& guildId, const std::string& writerId);

/// The population's lines, read from the package once.
const ServerPopulation::Material& Lines();

}  // namespace ServerBots

}  // namespace grix
