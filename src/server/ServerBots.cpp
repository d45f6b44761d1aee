/*
 * Plays a population of bots forward through time slots and writes the lines of guild chats.
 * CatchUp compares the stored clock with the current slot, draws bots for the slots still due and
 * hands each to Act, which chats, donates or shifts a rating before the callers' extra actions
 * run. Say puts a chat line in the shared rows and then tells it, for a bot's turn and for Answer
 * alike.
 */
#include "server/ServerBots.h"

#include <algorithm>
#include <mutex>

#include <fmt/format.h>

#include "base/Json.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/state/PlayerStateDto.h"
#include "server/ServerChannels.h"
#include "server/ServerPlayers.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

using namespace ServerPopulation;

// How far the population has been played; -1 stands for no slot yet.
struct Clock {
    int64_t lastSlot = -1;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, lastSlot); }
};

/// The next number of the guild's chat.
int64_t NextLine(SharedRows& rows, const std::string& guildId) {
    const std::vector<SharedRow> last = rows.Ranked(Kinds::kChatLine, guildId, 0, 1);
    return last.empty() ? 1 : last.front().score + 1;
}

int64_t TellGuild(SharedRows& rows, const std::string& guildId, std::string_view channel, const std::string& type,
                  const BasicGuildEventDto& event) {
    return rows.Tell(ServerBots::GuildChannel(channel, guildId), type, ToJson(event));
}

/// A gift of gold to the bot's guild: the guild's total, the member's, and a notice.
void Donate(SharedRows& rows, const std::string& guildId, const std::string& botId, const PlayerStateDto& bot,
            int64_t atMs, Draw& draw) {
    // Drawn once, so that both totals and the notice carry the same sum: a 7 gives 700. A missing
    // guild or member row is passed over, and the notice still goes out.
    const int amount = draw.Between(1, 10) * 100;
    if (std::optional<SharedRow> row = rows.Find(Kinds::kGuild, guildId)) {
        auto guild = FromJson<GuildStateDto>(row->value);
        if (!guild.donations) {
            guild.donations.emplace();
        }
        guild.donations->totalDonated += amount;
        row->value = ToJson(guild);
        rows.Put(std::move(*row));
    }
    if (std::optional<SharedRow> row = rows.Find(Kinds::kGuildMember, botId)) {
        auto member = FromJson<GuildMemberDto>(row->value);
        member.totalDonated = member.totalDonated.value_or(0) + amount;
        member.lastActivityOn = fmt::format("{}", atMs);
        row->value = ToJson(member);
        rows.Put(std::move(*row));
    }
    const BasicGuildEventDto notice(ServerPlayers::Social(botId, bot), std::nullopt, fmt::format("{}", amount));
    TellGuild(rows, guildId, "guild", GuildEventTypes::kDonated, notice);
}

/// A step of the bot's arena rating, up or down, kept on the rating board.
void DriftRating(SharedRows& rows, const std::string& botId, PlayerStateDto& bot, Draw& draw) {
    auto& modes = bot.hero->progress->gameModes;
    if (!modes) {
        return;
    }
    PvpStateDto& pvp = modes->pvp ? *modes->pvp : modes->pvp.emplace();
    // Held at 0 from below: a rating of 10 with a step of -15 becomes 0.
    pvp.rating = std::max(0, pvp.rating + draw.Between(-15, 20));
    ServerPlayers::Touch(rows, botId, bot);
}

// One draw decides the deed: for a bot in a guild 0 to 3 chat, 4 and 5 donate, 6 to 9 shift the
// rating. A bot without a guild shifts its rating whatever was drawn.
void Act(SharedRows& rows, const ServerBots::Turn& turn, const std::vector<ServerBots::BotAction>& actions) {
    PlayerStateDto* bot = rows.Player(turn.botId);
    if (bot == nullptr) {
        return;
    }
    Draw draw(turn.seed);
    const std::string guildId = bot->hero->guildId;
    const int what = draw.Below(10);
    if (!guildId.empty() && what < 4) {
        if (const std::vector<std::string>& lines = ServerBots::Lines().chatLines; !lines.empty()) {
            ServerBots::Say(rows, guildId, ServerPlayers::Social(turn.botId, *bot), GuildEventTypes::kChat,
                            draw.Pick(lines), turn.slotStartMs + draw.Below(static_cast<int>(ServerBots::kSlotMs)));
        }
    } else if (!guildId.empty() && what < 6) {
        Donate(rows, guildId, turn.botId, *bot, turn.slotStartMs, draw);
    } else {
        DriftRating(rows, turn.botId, *bot, draw);
    }
    // The features' actions run after the deed, whichever it was.
    for (const ServerBots::BotAction& action : actions) {
        action(rows, turn);
    }
}

}  // namespace

const ServerPopulation::Material& ServerBots::Lines() {
    // Threads arriving together wait for a single load. A load that throws leaves the flag unset,
    // and the next call tries again.
    static std::once_flag once;
    static Material material;
    std::call_once(once, [] { material = Material::FromPackage(); });
    return material;
}

std::string ServerBots::GuildChannel(std::string_view channel, const std::string& guildId) {
    return ServerChannels::GuildChannel(channel, guildId);
}

int64_t ServerBots::Say(SharedRows& rows, const std::string& guildId, const SocialPlayerDto& speaker,
                        const std::string& type, const std::string& content, int64_t atMs) {
    const int64_t number = NextLine(rows, guildId);
    const BasicGuildEventDto said(speaker, std::nullopt, content);
    const ChannelEventDto line{.timestamp = fmt::format("{}", atMs > 0 ? atMs : rows.NowMs()),
                               .eventId = fmt::format("{}-chat-{}", guildId, number),
                               .seq = number,
                               .type = type,
                               .data = RawJson{ToJson(said)}};
    // The zero-padded key sorts as text in the order of the numbers: 0000000009 stands before
    // 0000000010.
    rows.Put(SharedRow{.kind = Kinds::kChatLine,
                       .key = fmt::format("{}/{:010d}", guildId, number),
                       .group = guildId,
                       .userId = speaker.userId,
                       .score = number,
                       .value = ToJson(line)});
    return TellGuild(rows, guildId, "guildchat", type, said);
}

void ServerBots::Answer(SharedRows& rows, const std::string& guildId, const std::string& writerId) {
    std::vector<std::string> bots;
    for (const SharedRow& member : rows.Group(Kinds::kGuildMember, guildId)) {
        if (member.userId != writerId && rows.IsBot(member.userId)) {
            bots.push_back(member.userId);
        }
    }
    if (bots.empty()) {
        return;
    }
    // The next line number is mixed in so that two messages in the same millisecond can still draw
    // different answers.
    Draw draw(static_cast<uint64_t>(rows.NowMs()) ^ NextLine(rows, guildId) * 0x9e3779b97f4a7c15ULL);
    const std::string& botId = draw.Pick(bots);
    const PlayerStateDto* bot = rows.View(botId);
    const Material& material = Lines();
    const std::vector<std::string>& lines = draw.Chance(50) ? material.greetings : material.chatLines;
    if (bot != nullptr && !lines.empty()) {
        Say(rows, guildId, ServerPlayers::Social(botId, *bot), GuildEventTypes::kChat, draw.Pick(lines));
    }
}

void ServerBots::CatchUp(SharedRows& rows, const std::vector<BotAction>& actions) {
    const int64_t slot = rows.NowMs() / kSlotMs;
    Clock clock = rows.Read<Clock>(kClock, "population").value_or(Clock{});
    // Holds too when time was set back: nothing is applied until it passes the last slot played.
    if (clock.lastSlot >= slot) {
        return;
    }
    const std::vector<std::string> bots = rows.Bots();
    // The clock row is left as it was, so no slot is used up while there is nobody to act.
    if (bots.empty()) {
        return;
    }
    // Whole hundreds count: 250 bots give 2 + 3 = 5 turns, and from 4,700 bots on the cap of 50
    // holds.
    const int turnsPerSlot = std::min<int>(50, static_cast<int>(bots.size()) / 100 + 3);
    // With the last slot at 100 and now at 110, the loop starts at max(101, 105) and plays 105 to
    // 110; slots 101 to 104 are dropped for good, as the clock then moves to 110.
    for (int64_t next = std::max(clock.lastSlot + 1, slot - kMostSlots + 1); next <= slot; ++next) {
        Draw draw(0x626f74736c6f7473ULL ^ static_cast<uint64_t>(next) * 0x9e3779b97f4a7c15ULL);
        for (int turn = 0; turn < turnsPerSlot; ++turn) {
            const std::string& botId = bots[static_cast<size_t>(draw.Below(static_cast<int>(bots.size())))];
            const std::optional<BotProfile> profile = rows.Read<BotProfile>(Kinds::kBot, botId);
            // The busier a bot, the likelier it takes its turn.
            if (!profile || !draw.Chance(profile->activity)) {
                continue;
            }
            Act(rows,
                Turn{.botId = botId,
                     .profile = *profile,
                     .slotStartMs = next * kSlotMs,
                     .seed = profile->seed ^ static_cast<uint64_t>(next) * 0xbf58476d1ce4e5b9ULL},
                actions);
        }
    }
    clock.lastSlot = slot;
    rows.Put(SharedRow{.kind = kClock, .key = "population", .value = ToJson(clock)});
    ProgressGuildSeason(rows);
}

}  // namespace grix
