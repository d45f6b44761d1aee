// The guild boss raid: the battles of the guild-boss place on the battle road against the encounters of the guild's
// current set, the bombs, the claims of a beaten set's reward and of a season's, the developers' cheats, and the bots
// of the guilds that fight on the clock. The raid itself is `ServerGuildBoss`.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "base/DateTime.h"
#include "base/Json.h"
#include "base/Numbers.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/loot/Reward.h"
#include "content/parser/RewardReaders.h"
#include "content/world/LocationConfig.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "sdk/events/GameEvent.h"
#include "server/BattleGate.h"
#include "server/BattleRoad.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/PlayerChanges.h"
#include "server/ServerBots.h"
#include "server/ServerGuildBoss.h"
#include "server/ServerPlayers.h"
#include "server/ServerPopulation.h"
#include "server/ServerQuests.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

namespace Kinds = ServerPopulation::Kinds;
using ServerGuildBoss::Raid;

/// The failures that the client reads by name.
constexpr const char* kNotGuildMember = "NOT_GUILD_MEMBER";
// Answers both a set that is no longer the guild's current one and an encounter of the current set
// with no health left.
constexpr const char* kAlreadyCompleted = "ENCOUNTER_ALREADY_COMPLETED";

// Hands the raid code the state of the player whose event is handled. It holds pointers into the
// context, so the result must not outlive it.
ServerGuildBoss::Players PlayersOf(GameEventContext& context) {
    return ServerGuildBoss::Players{.ownUserId = &context.userId, .own = &context.player};
}

/// The player's guild, when the player is one of its members; else the refusal.
std::optional<GameEventOutcome> GuildOf(GameEventContext& context, std::string& guildId) {
    // A player without a hero counts as one without a guild. The player's own state and the shared
    // member row have to name the same guild: with A in the one and B in the other, the player is
    // refused. `guildId` is written even when the refusal is returned, so callers read it only
    // after a null result.
    guildId = context.player.hero ? context.player.hero->guildId : "";
    const std::optional<SharedRow> member = context.shared->Find(Kinds::kGuildMember, context.userId);
    if (guildId.empty() || !member || member->group != guildId) {
        return GameEventOutcome::Refuse(kNotGuildMember, "The player is in no guild");
    }
    return std::nullopt;
}

/// The raid of the player's guild, fought now, whose current set is the one named; else the refusal.
std::optional<GameEventOutcome> RaidToFight(GameEventContext& context, const std::string& setId, Raid& raid) {
    std::string guildId;
    if (auto refusal = GuildOf(context, guildId)) {
        return refusal;
    }
    // The raid is filled in before the season and set are checked, so a caller may use it only
    // when no refusal comes back.
    raid = ServerGuildBoss::Current(*context.shared, guildId, PlayersOf(context));
    if (!ServerGuildBoss::IsActive(ServerGuildBoss::SeasonAt(context.nowMs), context.nowMs)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "The guild boss season has ended");
    }
    if (setId != raid.SetId()) {
        // The set named was beaten meanwhile, which the client takes as its encounter won.
        return GameEventOutcome::Refuse(kAlreadyCompleted,
                                        fmt::format("The set {} is over; the guild fights {}", setId, raid.SetId()));
    }
    return std::nullopt;
}

// The pointer leads into the raid's own list, so it holds only while that list is neither replaced
// nor resized. Null when the set has no encounter of that id.
const GuildBossEncounterDto* EncounterOf(const Raid& raid, int encounterId) {
    const auto found = std::ranges::find(raid.encounters, encounterId, &GuildBossEncounterDto::encounterId);
    return found != raid.encounters.end() ? &*found : nullptr;
}

// Null when the encounter can be struck. An id that the set lacks is a bad request, while one at 0
// health gets the refusal by name, as another member may have beaten it in the meantime. After a
// null result EncounterOf is known to find the encounter.
std::optional<GameEventOutcome> Fightable(const Raid& raid, int encounterId) {
    const GuildBossEncounterDto* encounter = EncounterOf(raid, encounterId);
    if (encounter == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("The set {} has no encounter {}", raid.SetId(), encounterId));
    }
    if (encounter->enemyHpLeft <= 0) {
        return GameEventOutcome::Refuse(
            kAlreadyCompleted, fmt::format("The encounter {} of {} has been beaten", encounterId, raid.SetId()));
    }
    return std::nullopt;
}

SocialPlayerDto Social(const GameEventContext& context) {
    return ServerPlayers::Social(context.userId, context.player);
}

// Every check comes before the first change, so a refused start neither closes the battle before
// it nor tells the raid of a new one.
GameEventOutcome StartGuildBoss(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<StartEncounterRequestDto>(event.eventData.text);
    if (!request.locationId || request.gameRoundId.empty()) {
        return GameEventRefusals::BadRequest("A battle needs its location and game round");
    }
    // Find sees stored and staged battles alike, so an id whose battle is still open is refused
    // here, before Start would replace its record.
    if (context.rounds->Find(request.gameRoundId)) {
        return GameEventRefusals::BadRequest(fmt::format("The game round {} has begun already", request.gameRoundId));
    }
    const LocationConfig* location = context.content->GetLocation(*request.locationId, false);
    if (location == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No location is called {}", *request.locationId));
    }
    if (std::optional<std::string> unmet = PlayerChanges::UnmetLock(context, location->unlockCriteria)) {
        return GameEventRefusals::Locked(*unmet);
    }
    Raid raid;
    if (auto refusal = RaidToFight(context, request.encounterSetId, raid)) {
        return *refusal;
    }
    if (auto refusal = Fightable(raid, request.encounterIndex)) {
        return *refusal;
    }

    // The device's own seeds count only as a pair. If either is missing, both are derived from the
    // event's id, under separate labels for the battle and the loot.
    const bool offline = request.offlineGameplaySeed.has_value() && request.offlineUnitLootSeed.has_value();
    const GuildBossEncounterDto& fought = *EncounterOf(raid, request.encounterIndex);
    // Keeps what EndGuildBoss needs to judge the report later, when the raid may have moved on.
    // `enemyHp` is the encounter's full health and `startHp` what was left of it: for an encounter
    // of 10000 worn down to 6500, the record holds 10000 and 6500.
    GameRoundRecord round{
        .gameRoundId = request.gameRoundId,
        .locationId = location->id,
        .encounterIndex = request.encounterIndex,
        .gameplaySeed = offline ? *request.offlineGameplaySeed : PlayerChanges::SeedOf(event.eventId, "gameplay"),
        .unitLootSeed = offline ? *request.offlineUnitLootSeed : PlayerChanges::SeedOf(event.eventId, "loot"),
        .startedOnMs = context.nowMs,
        .startedOnMachineMs = context.machineNowMs,
        .levelId = fought.levelId,
        .enemyHp = fought.enemyHp,
        .unitModifiers = fought.unitModifiers,
        .startHp = fought.enemyHpLeft,
    };
    // The answer takes its seeds from the record, so that both name the same ones, and does so
    // before the record is moved into Start.
    StartEncounterResponseDto answer;
    answer.gameplaySeed = round.gameplaySeed;
    answer.unitLootSeed = round.unitLootSeed;
    // A device plays one battle of the raid at a time: a new start closes the one before, whose report could
    // otherwise claim its damage in the same time as this one's.
    context.rounds->EndAt(location->id);
    // Start has to follow EndAt, which also ends staged battles at the location and would close
    // this one too.
    context.rounds->Start(std::move(round));
    // The round's id goes along because EndGuildBoss looks for it among the encounter's
    // contributions to tell whether the set is still the one fought in.
    ServerGuildBoss::BattleStarted(*context.shared, raid, Social(context), request.encounterIndex, request.gameRoundId);
    return GameEventOutcome::Success(ToJson(answer));
}

/// A battle's end, won or lost: its damage counts for the guild while the set it was fought in is still the guild's.
template <class Request>
GameEventOutcome EndGuildBoss(GameEventContext& context, const GameEvent& event, bool victory) {
    // The request types of a win and a loss share the fields read here. The order is fixed: find
    // the battle, check its place, judge the report, close the battle, then strike, reward and
    // count it for quests.
    const auto request = FromJson<Request>(event.eventData.text);
    const std::optional<GameRoundRecord> round = context.rounds->Find(request.gameRoundId);
    // An accepted report closes its battle, so a second report of the same one ends here, with no
    // further damage or reward.
    if (!round) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("No battle {} has been started", request.gameRoundId));
    }
    const LocationConfig* location = context.content->GetLocation(round->locationId, false);
    if (location == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No location is called {}", round->locationId));
    }
    // Only a battle begun at the raid's place ends here: another mode's battle keeps its own rules and reward.
    if (location->type != LocationType::GuildBoss || request.locationId != location->id) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("The battle {} was begun at {}, not at the guild boss", round->gameRoundId, location->id));
    }
    std::string guildId;
    // Having left the guild is no refusal here: the battle still ends, pays its reward and counts
    // for quests, but with `encounter` left null it strikes nothing in the raid.
    const bool member = !GuildOf(context, guildId).has_value();
    Raid raid;
    const GuildBossEncounterDto* encounter = nullptr;
    if (member) {
        raid = ServerGuildBoss::Current(*context.shared, guildId, PlayersOf(context));
        encounter = EncounterOf(raid, round->encounterIndex);
        // The index alone could match an encounter of a later set, so this battle's id must also
        // stand among the encounter's contributions.
        const bool sameSet =
            encounter != nullptr && std::ranges::any_of(encounter->battleContributions, [&](const auto& fight) {
                return fight.gameRoundId == round->gameRoundId;
            });
        // A battle that outlasted its season deals nothing: the season's board and rewards were settled at its end.
        if (!sameSet || raid.seasonClosed) {
            // From here on null means that the battle counts for no raid: the gate is given -1 as
            // the health left, and Strike is skipped.
            encounter = nullptr;
        }
    }
    // The encounter's health at the start is the back end's, and what the battle strikes is the gate's: never more
    // than the encounter has left now that other members may have struck it too.
    const BattleGate::Verdict verdict = BattleGate::Judge(
        context, *location, &*round, request.levelPlayData, request.damageDealt,
        BattleGate::Ending{.victory = victory,
                           .developersWin = victory && !GameEventRefusals::UnlessCheat(context, event).has_value(),
                           .defeatCounts = true},
        BattleGate::Fought{.levelId = round->levelId,
                           .mostHp = round->enemyHp,
                           .startHp = round->startHp,
                           .leftHp = encounter != nullptr ? encounter->enemyHpLeft : -1});
    // A refused report returns before the battle is closed, so its record stays open and the raid,
    // the rewards and the quests are untouched.
    if (verdict.refusal) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, *verdict.refusal);
    }
    context.rounds->End(round->gameRoundId);
    if (encounter != nullptr) {
        // Without play data the battle is not taken to have reached its turn limit.
        const bool maxTurns = request.levelPlayData && request.levelPlayData->maxTurnsReached;
        // The raid is struck with the gate's figure, not with the damage that the request claims.
        ServerGuildBoss::Strike(*context.shared, raid,
                                ServerGuildBoss::Hit{.user = Social(context),
                                                     .encounterId = round->encounterIndex,
                                                     .damage = verdict.struck,
                                                     .maxTurnsReached = maxTurns,
                                                     .gameRoundId = round->gameRoundId},
                                PlayersOf(context));
    }

    CompleteEncounterResponseDto answer;
    if (victory) {
        // Every battle of the raid pays the place's one reward; the sets' own rewards are claimed when they fall.
        if (const std::shared_ptr<const Reward> reward = location->GetReward(0, false)) {
            // The seed comes from the event's id under a label of its own, apart from those of the
            // battle and its loot.
            answer.rewardResult =
                PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, "reward"));
            answer.rewardResult->eventId = event.eventId;
        }
    }
    // A loss counts as quit when it comes without play data, without a level id or with the reason
    // "QUIT". A loss with a level id and any other reason is a plain defeat, and a win is never a
    // quit.
    const bool quit = !victory && (!request.levelPlayData || request.levelPlayData->levelId.empty() ||
                                   request.levelPlayData->levelEndReason == "QUIT");
    // Quests hear of each accepted end, won or lost, even when the guild's raid took no damage
    // from it.
    ServerQuests::OnEncounterCompleted(context, *location, round->encounterIndex, victory, quit, false, verdict.struck);
    return GameEventOutcome::Success(ToJson(answer));
}

// Only the request type and the victory flag differ from a loss; the flag decides on the reward
// and on whether the gate may consider a developer's win.
GameEventOutcome CompleteGuildBoss(GameEventContext& context, const GameEvent& event) {
    return EndGuildBoss<CompleteEncounterRequestDto>(context, event, true);
}

GameEventOutcome FailGuildBoss(GameEventContext& context, const GameEvent& event) {
    return EndGuildBoss<FailEncounterRequestDto>(context, event, false);
}

// The time is kept as milliseconds in text, and as empty text when there has been no activation.
// FromDto reads the same form back, so the two have to change together.
CooldownStateDto ToDto(const CooldownState& state) {
    return CooldownStateDto{
        .numActivations = state.numActivations,
        .numRestarts = state.numRestarts,
        .lastActivatedOn = state.lastActivatedOn ? std::to_string(state.lastActivatedOn->ToUnixMilliseconds()) : "",
    };
}

// A player who has no stored cooldown gets a fresh state. Text that does not parse as a number
// leaves the last activation unset but keeps both counts.
CooldownState FromDto(const std::optional<CooldownStateDto>& dto) {
    CooldownState state;
    if (dto) {
        std::optional<DateTime> last;
        if (const std::optional<int64_t> ms = TryParse<int64_t>(dto->lastActivatedOn)) {
            last = DateTime::FromUnixMilliseconds(*ms);
        }
        state.Set(dto->numActivations, dto->numRestarts, last);
    }
    return state;
}

/// One of the player's bombs at an encounter of the guild's current set, within the bombs of the scheduler's slot.
GameEventOutcome UseBomb(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<UseGuildBossBombRequestDto>(event.eventData.text);
    Raid raid;
    if (auto refusal = RaidToFight(context, request.setId, raid)) {
        return *refusal;
    }
    // The raid was found through the player's own membership, so this compares the guild named by
    // the client with the one the player is really in.
    if (request.guildId != raid.guildId) {
        return GameEventOutcome::Refuse(kNotGuildMember,
                                        fmt::format("The player is not a member of the guild {}", request.guildId));
    }
    // This request names its encounter as text, while the raid numbers them, so text that is no
    // number is refused before the look-up.
    const std::optional<int> encounterId = TryParse<int>(request.encounterId);
    if (!encounterId) {
        return GameEventRefusals::BadRequest(fmt::format("No encounter is called {}", request.encounterId));
    }
    if (auto refusal = Fightable(raid, *encounterId)) {
        return *refusal;
    }
    const GuildBossBombConfig* bomb =
        context.content->guildBoss && context.content->guildBoss->bomb ? &*context.content->guildBoss->bomb : nullptr;
    // A bomb without a cooldown is refused as well, since the checks below need one to limit its
    // use.
    if (bomb == nullptr || !bomb->cooldown) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "The content gives no guild boss bombs");
    }
    // A reference into the player's state: assigning `bombCooldown` below is what stores the used
    // bomb. `state` is a separate copy, so a refusal before that leaves the stored cooldown as it
    // was.
    HeroGuildStateDto& heroGuild = ServerGuildBoss::HeroGuildState(context.player);
    CooldownState state = FromDto(heroGuild.bombCooldown);
    const DateTime now = DateTime::FromUnixMilliseconds(context.nowMs);
    // The reset has to precede CanActivate, or bombs used in an earlier slot would still count
    // against this one.
    state.ResetIfInNewSchedulerSlot(bomb->scheduler.get(), now);
    if (!SchedulerAndCooldownManager::CanActivate(&*bomb->cooldown, &state, bomb->scheduler.get(), now)) {
        return GameEventRefusals::NotEnough("The player has no guild boss bomb left until its cooldown is over");
    }
    // The activation date is worked out from the state as it stands before this activation, then
    // passed to Activate.
    state.Activate(SchedulerAndCooldownManager::GetActivationDateAfterActivation(&state, &*bomb->cooldown, now));
    heroGuild.bombCooldown = ToDto(state);

    const ServerGuildBoss::BombConfig& damage = ServerGuildBoss::Config().bomb;
    // With 100 to 150 the span is 50 and the remainder by 51 gives 0 to 50, so both ends can be
    // rolled. A maximum below the minimum makes the span 0, and the roll is then the minimum.
    const int span = std::max(0, damage.maxDamage - damage.minDamage);
    // The seed is made unsigned before the remainder is taken; a negative one could otherwise pull
    // the damage below the minimum.
    const int rolled =
        damage.minDamage + static_cast<int>(static_cast<uint32_t>(PlayerChanges::SeedOf(event.eventId, "bomb")) %
                                            static_cast<uint32_t>(span + 1));
    // The player is told what Strike returns, not what was rolled. The hit names no game round, as
    // a bomb belongs to no battle.
    const int dealt = ServerGuildBoss::Strike(
        *context.shared, raid,
        ServerGuildBoss::Hit{
            .user = Social(context), .encounterId = *encounterId, .damage = rolled, .damageType = "Bomb"},
        PlayersOf(context));
    return GameEventOutcome::Success(
        ToJson(UseGuildBossBombResponseDto{.damageDealt = dealt, .bombCooldown = heroGuild.bombCooldown}));
}

// Grants a reward that is kept as configuration. `hint` is passed on to the parser and also labels
// the seed, so changing its wording changes what is rolled. With no configuration, or none that
// yields a reward, the result is empty but still names the event.
RewardResultDto GrantConfig(GameEventContext& context, const GameEvent& event,
                            const std::optional<RewardConfigDto>& config, const std::string& hint) {
    RewardResultDto result;
    if (config) {
        if (const std::shared_ptr<const Reward> reward = GameConfigParser::GetReward(*context.content, *config, hint)) {
            result = PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, hint));
        }
    }
    // Set last, because the result of Grant replaces the whole object.
    result.eventId = event.eventId;
    return result;
}

/// The reward of a set that the player's guild beat while the player was a member, once.
GameEventOutcome ClaimSetReward(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimGuildBossRewardRequestDto>(event.eventData.text);
    auto& rewards = ServerGuildBoss::HeroGuildState(context.player).guildRewards;
    // The waiting entry is itself the right to the reward, so neither the guild nor its current
    // set is looked at: a player who has since left can still claim. If a set is listed twice,
    // each claim takes the first entry found.
    const auto found = std::ranges::find(rewards, request.setId, &GuildRewardDto::setId);
    if (found == rewards.end()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("No reward of the set {} waits for the player", request.setId));
    }
    // Copied before the erase, which invalidates `found`. Removing the entry is what makes a
    // repeated claim fail.
    const GuildRewardDto reward = *found;
    rewards.erase(found);
    return GameEventOutcome::Success(ToJson(ClaimGuildBossRewardResponseDto{
        .rewardResult = GrantConfig(context, event, reward.reward, "guild boss set " + reward.setId)}));
}

/// The oldest season-end reward that waits for the player, once.
GameEventOutcome ClaimSeasonEndReward(GameEventContext& context, const GameEvent& event) {
    auto& rewards = ServerGuildBoss::HeroGuildState(context.player).guildSeasonEndRewards;
    if (rewards.empty()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "No season-end reward waits for the player");
    }
    // Each claim takes one entry from the front and leaves the others in order, so three waiting
    // seasons need three claims. The copy is needed because the erase destroys the entry.
    const GuildSeasonEndRewardDto reward = rewards.front();
    rewards.erase(rewards.begin());
    return GameEventOutcome::Success(ToJson(ClaimGuildBossSeasonEndRewardResponseDto{
        .rewardResult =
            GrantConfig(context, event, reward.reward, fmt::format("guild boss season {}", reward.season))}));
}

/// The developers' move of the player's guild to a tier and set.
GameEventOutcome CheatSetGuildBossData(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<CheatSetGuildBossDataRequestDto>(event.eventData.text);
    std::string guildId;
    if (auto refusal = GuildOf(context, guildId)) {
        return *refusal;
    }
    if (request.guildId != guildId) {
        return GameEventOutcome::Refuse(kNotGuildMember,
                                        fmt::format("The player is not a member of the guild {}", request.guildId));
    }
    // Goes through GuildOf and Current instead of RaidToFight, so neither a season that has ended
    // nor the set being fought stands in the way of the move.
    Raid raid = ServerGuildBoss::Current(*context.shared, guildId, PlayersOf(context));
    ServerGuildBoss::MoveTo(*context.shared, raid, request.tierIndex, request.setIndex, PlayersOf(context));
    return GameEventOutcome::Success();
}

/// The developers' hit points of an encounter of the guild's current set.
GameEventOutcome CheatSetGuildBossEncounterData(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<CheatSetGuildBossEncounterDataRequestDto>(event.eventData.text);
    std::string guildId;
    if (auto refusal = GuildOf(context, guildId)) {
        return *refusal;
    }
    if (request.guildId != guildId) {
        return GameEventOutcome::Refuse(kNotGuildMember,
                                        fmt::format("The player is not a member of the guild {}", request.guildId));
    }
    Raid raid = ServerGuildBoss::Current(*context.shared, guildId, PlayersOf(context));
    const std::optional<int> encounterId = TryParse<int>(request.encounterId);
    // The test for a number has to come before EncounterOf, which dereferences it. As in the other
    // cheat, an ended season is no hindrance.
    if (request.setId != raid.SetId() || !encounterId || EncounterOf(raid, *encounterId) == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("The guild fights {}, with no encounter {} of {}",
                                                         raid.SetId(), request.encounterId, request.setId));
    }
    ServerGuildBoss::SetHp(*context.shared, raid, *encounterId, request.hp, PlayersOf(context));
    return GameEventOutcome::Success();
}

/// Every set of every tier, each as a guild finds it when it reaches the set: for the balancing tools, which play
/// them all. Needs no guild; a look-up that changes nothing, sent as any other event of a developer build.
GameEventOutcome CheatGetAllGuildDungeons(GameEventContext& context, const GameEvent& event) {
    // This event is registered with the ordinary handlers and not through AddCheats, so it makes
    // the check for cheats itself.
    if (auto refusal = GameEventRefusals::UnlessCheatsAllowed(context, event)) {
        return *refusal;
    }
    CheatGetAllGuildDungeonsResponseDto answer;
    const std::vector<ServerGuildBoss::TierConfig>& tiers = ServerGuildBoss::Config().tiers;
    // The answer runs tier by tier and set by set within each: tiers of 3 and 2 sets give five
    // entries, the fourth being the first set of the second tier.
    for (int tier = 0; tier < static_cast<int>(tiers.size()); ++tier) {
        for (int set = 0; set < static_cast<int>(tiers[static_cast<size_t>(tier)].sets.size()); ++set) {
            // A new raid for each set, so that nothing of the set before carries over. It is never
            // handed any shared rows, which is why the guilds' real raids stay as they are.
            Raid raid;
            ServerGuildBoss::StartSet(raid, tier, set);
            answer.guildBossSets.push_back(*ServerGuildBoss::ModeOf(raid, 0).currentSet);
        }
    }
    return GameEventOutcome::Success(ToJson(answer));
}

/// A bot of a guild whose raid is under way may fight in its turn: a battle against an encounter still standing, or a
/// bomb, told as a member's.
void BotFights(SharedRows& rows, const ServerBots::Turn& turn) {
    // The turn's seed is mixed with a constant of this action's own, so its draws do not simply
    // repeat those made from the bare seed.
    ServerPopulation::Draw draw(turn.seed ^ 0x67626f7373ULL);
    // Draws of 0 to 29 go on, about three turns in ten; the others end before any row is read.
    if (draw.Below(100) >= 30) {
        return;
    }
    const std::optional<SharedRow> member = rows.Find(Kinds::kGuildMember, turn.botId);
    if (!member || !rows.Find(ServerGuildBoss::kRaidKind, member->group)) {
        // A guild that no real player has raided with climbs its board by the population's own pace.
        return;
    }
    if (!ServerGuildBoss::IsActive(ServerGuildBoss::SeasonAt(rows.NowMs()), rows.NowMs())) {
        return;
    }
    // The hero is needed further down, where its level scales the battle's damage.
    const PlayerStateDto* bot = rows.View(turn.botId);
    if (bot == nullptr || !bot->hero) {
        return;
    }
    // No player's event is being handled here, so there is no own state to pass along, unlike in
    // the handlers above.
    Raid raid = ServerGuildBoss::Current(rows, member->group, {});
    // Holds encounter ids, not positions in the raid's list, since BattleStarted and Strike are
    // given the encounter by its id.
    std::vector<int> standing;
    for (const GuildBossEncounterDto& encounter : raid.encounters) {
        if (encounter.enemyHpLeft > 0) {
            standing.push_back(encounter.encounterId);
        }
    }
    // Also keeps the draw below from being asked to choose among none.
    if (standing.empty()) {
        return;
    }
    // The target, the kind of attack and the damage come from one sequence of draws, so adding or
    // moving a draw changes all that follow it.
    const int target = standing[static_cast<size_t>(draw.Below(static_cast<int>(standing.size())))];
    // One attack in four is a bomb, rolled within the same bounds as a player's.
    const bool bomb = draw.Below(4) == 0;
    const ServerGuildBoss::BombConfig& bombs = ServerGuildBoss::Config().bomb;
    // Multiplied before the division, so that little is lost to rounding: a draw of 300 at level
    // 10 gives 3000 / 4 = 750. A level below 1 counts as 1, where a draw of 200 gives 50.
    const int damage = bomb ? draw.Between(bombs.minDamage, bombs.maxDamage)
                            : draw.Between(200, 400) * std::max(1, bot->hero->level) / 4;
    const SocialPlayerDto user = ServerPlayers::Social(turn.botId, *bot);
    // Built from the bot and the start of its slot, so the same bot gets another id in another
    // slot.
    const std::string gameRoundId = fmt::format("bot-{}-{}", turn.botId, turn.slotStartMs);
    // The battle is announced before its hit, in the order a player's start and end take. A bomb
    // skips this and leaves the game round empty in the hit.
    if (!bomb) {
        ServerGuildBoss::BattleStarted(rows, raid, user, target, gameRoundId);
    }
    ServerGuildBoss::Strike(rows, raid,
                            ServerGuildBoss::Hit{.user = user,
                                                 .encounterId = target,
                                                 .damage = damage,
                                                 .damageType = bomb ? "Bomb" : "Battle",
                                                 .gameRoundId = bomb ? "" : gameRoundId},
                            {});
}

}  // namespace

// Ties the functions above to the server. Battles are reached by the type of their location, so a
// start, win or loss at a guild boss place comes here, while the other requests are reached by the
// event's name. Those names have to match what the client sends.
void AddGuildBossHandlers(GameEventHandlers& handlers) {
    handlers.Road().Add({LocationType::GuildBoss},
                        BattleRules{.start = StartGuildBoss, .complete = CompleteGuildBoss, .fail = FailGuildBoss});
    handlers.AddNeedingConfig({
        {"USE_GUILD_BOSS_BOMB", UseBomb},
        {"CLAIM_GUILD_BOSS_REWARD_3", ClaimSetReward},
        {"CLAIM_GUILD_BOSS_SEASON_END_REWARD", ClaimSeasonEndReward},
        {"CHEAT__GET_ALL_GUILD_DUNGEONS", CheatGetAllGuildDungeons},
    });
    handlers.AddCheats({
        {"CHEAT__SET_GUILD_BOSS_DATA", CheatSetGuildBossData},
        {"CHEAT__SET_GUILD_BOSS_ENCOUNTER_DATA", CheatSetGuildBossEncounterData},
    });
    handlers.AddBotAction(BotFights);
    // Fills in the raid's part of a guild's state, as seen by the player who asks: that player's
    // own state is passed along by pointer, for the length of the call.
    handlers.AddGuildStatePart([](SharedRows& rows, const GameConfig*, const GameConfigDto*,
                                  const GuildStateAsker& asker, GuildStateDto& guild) {
        guild.guildBossGameMode = ServerGuildBoss::GameModeOf(
            rows, guild.guildId, ServerGuildBoss::Players{.ownUserId = &asker.userId, .own = &asker.player});
    });
}

}  // namespace grix
