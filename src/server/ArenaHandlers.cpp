// The asynchronous arena: the standing and the duels on offer, the duels on the battle road with the rating, tier and
// day they move, the tier, day and season claims, and the developers' cheats. The seasons, leagues and defences are
// `ServerArena`'s.

#include <algorithm>

#include <fmt/format.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/modes/PvpConfig.h"
#include "content/parser/RewardReaders.h"
#include "content/tuning/BuffConfig.h"
#include "content/world/LocationConfig.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/requests/events/CompetitiveRequests.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/PvpResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "sdk/events/GameEvent.h"
#include "server/BattleGate.h"
#include "server/BattleReports.h"
#include "server/BattleRoad.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/ModeCooldowns.h"
#include "server/PlayerChanges.h"
#include "server/ServerArena.h"
#include "server/ServerBots.h"
#include "server/ServerLeaderboards.h"
#include "server/ServerPopulation.h"
#include "server/ServerQuests.h"
#include "server/SharedRows.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix {
namespace {

/// The player's standing brought up to now; a refusal for a package without an arena.
std::optional<GameEventOutcome> KeepStanding(GameEventContext& context, PvpStateDto*& pvp) {
    // The handlers change the standing through this pointer and store it nowhere else themselves,
    // so it has to be fetched here before they read or write the arena state.
    pvp = ServerArena::Keep(*context.shared, *context.content, context.userId, context.player);
    if (pvp == nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotServed, "The game config has no arena season");
    }
    return std::nullopt;
}

// The score at which each tier of the league is complete, counted from the league's start. It is
// empty when the config has no season or the league is out of range; AddScore then still moves the
// score but completes no tier.
std::vector<int> TierEnds(const GameEventContext& context, int league) {
    std::vector<int> ends;
    const auto& config = context.content->pvpGameMode;
    if (!config || !config->pvpGameModeConfig || config->pvpGameModeConfig->seasonConfigs.empty()) {
        return ends;
    }
    const auto& leagues = config->pvpGameModeConfig->seasonConfigs.front().leagues;
    if (league < 0 || league >= static_cast<int>(leagues.size())) {
        return ends;
    }
    int end = 0;
    // The config gives each tier's own length, and the ends are running sums: lengths of 3, 4 and
    // 5 give the ends 3, 7 and 12.
    for (const PvpTierConfigDto& tier : leagues[static_cast<size_t>(league)].tiers) {
        end += tier.scoreDelta;
        ends.push_back(end);
    }
    return ends;
}

// Looks in the same first season config as TierEnds, so an index into those ends fits here too.
// The pointer leads into the loaded content and is not the caller's to free; it is null for an
// index out of range.
const PvpTierConfigDto* TierConfig(const GameEventContext& context, int league, int tier) {
    const auto& config = context.content->pvpGameMode;
    if (!config || !config->pvpGameModeConfig || config->pvpGameModeConfig->seasonConfigs.empty()) {
        return nullptr;
    }
    const auto& leagues = config->pvpGameModeConfig->seasonConfigs.front().leagues;
    if (league < 0 || league >= static_cast<int>(leagues.size()) || tier < 0 ||
        tier >= static_cast<int>(leagues[static_cast<size_t>(league)].tiers.size())) {
        return nullptr;
    }
    return &leagues[static_cast<size_t>(league)].tiers[static_cast<size_t>(tier)];
}

/// The score moved by `gain`: a tier that it completes, but the last, holds its reward for the player to claim, as
/// the client's record takes it, one reward at a time.
void AddScore(GameEventContext& context, PvpStateDto& pvp, int gain) {
    const std::vector<int> ends = TierEnds(context, pvp.leagueIndex);
    const int before = pvp.score;
    pvp.score = std::max(0, pvp.score + gain);
    // Writing the bound as tier + 1 leaves out the last tier and also holds for an empty list,
    // where size() - 1 would wrap around.
    for (size_t tier = 0; tier + 1 < ends.size(); ++tier) {
        // A tier counts when the score crosses its end in this move. With ends 3, 7 and 12, going
        // from 2 to 3 completes tier 0, while going from 3 to 4 completes none. A reward already
        // waiting is left as it is, so a crossing made meanwhile does not replace it.
        if (before < ends[tier] && pvp.score >= ends[tier] && !pvp.tierReward) {
            const PvpTierConfigDto* config = TierConfig(context, pvp.leagueIndex, static_cast<int>(tier));
            // The tier is held even when the config names no reward for it; ClaimTierReward then
            // clears it without granting a thing.
            pvp.tierReward = EligibleForPvpTierReward{.tierIndex = static_cast<int>(tier),
                                                      .reward = config != nullptr ? config->reward : std::nullopt};
        }
    }
}

bool HasReducedRatingLoss(const GameEventContext& context) {
    const auto& buffs = context.player.hero->buffs;
    if (!buffs) {
        return false;
    }
    for (const BuffStateDto& buff : buffs->buffs) {
        const BuffConfig* config = context.content->GetBuff(buff.buffId);
        // The times are milliseconds as text, and an empty one leaves that side open. The start is
        // included and the end is not: a buff from "1000" to "2000" runs at 1000 and at 1999, but
        // no longer at 2000.
        const bool running = (buff.start.empty() || std::stoll(buff.start) <= context.nowMs) &&
                             (buff.end.empty() || context.nowMs < std::stoll(buff.end));
        if (config != nullptr && running && config->HasEffect(SpecialBuffEffect::PvpReduceRatingLoss)) {
            return true;
        }
    }
    return false;
}

RewardResultDto GrantConfig(GameEventContext& context, const GameEvent& event, const RewardConfigDto& config,
                            const std::string& hint) {
    // The hint serves twice, for reading the reward and, with the event id, for the seed of the
    // grant. A reward that cannot be read gives an empty result, which still carries the event id.
    const std::shared_ptr<const Reward> reward = GameConfigParser::GetReward(*context.content, config, hint);
    RewardResultDto result = reward != nullptr
                                 ? PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, hint))
                                 : RewardResultDto{};
    result.eventId = event.eventId;
    return result;
}

GameEventOutcome GetPvps(GameEventContext& context, const GameEvent& event) {
    PvpStateDto* pvp = nullptr;
    if (auto refusal = KeepStanding(context, pvp)) {
        return *refusal;
    }
    GetPvpEncountersResponseDto answer;
    // The answer gets a copy of the standing, so the duels filled in below go to the client
    // without being written into the player's own state.
    answer.pvpState = *pvp;
    // No duels in the pause at a season's end.
    if (!ServerArena::SeasonIsEnding(context.nowMs)) {
        answer.pvpState->pvpEncounters = ServerArena::MakeOffer(*context.shared, *context.content, context.userId,
                                                                context.player, fmt::format("pvp_{}", event.eventId));
        // The copy was taken before MakeOffer ran, so the set id is read once more from the
        // standing itself. Otherwise the answer could pair the new duels with the id from before.
        answer.pvpState->encounterSetId = pvp->encounterSetId;
    }
    return GameEventOutcome::Success(ToJson(answer));
}

// Duels on the battle road.

/// A duel starts from the set on offer, one of its opponents by the index in the offer, and only once: the set is
/// spent by the battle.
/// A duel's start takes one of the arena's plays, the place's start cooldown that its scheduler fills again each
/// slot, as the device counts it at the start; with none left, the start product (a play ticket) that the player
/// bought just before it pays for the duel. A developer's start, on a back end that allows cheats, is never short of
/// plays, as the developers' build lets it begin. Nullopt when the start may go on, else the refusal, with nothing
/// changed.
std::optional<GameEventOutcome> TakePlay(GameEventContext& context, const GameEvent& event,
                                         const LocationConfig& location) {
    // A place without a start cooldown does not limit its duels, and no ticket is looked for.
    if (!location.startLocationCooldown || location.startLocationCooldown->IsEmpty()) {
        return std::nullopt;
    }
    std::vector<LocationPlayerStateDto>& locations = context.player.hero->progress->locations;
    // May be the end of the list: a player who has not started here has no record yet. It is added
    // further down, once the start is granted, so that a refusal leaves the list as it was.
    auto held = std::ranges::find(locations, location.id, &LocationPlayerStateDto::locationId);
    GeneralCooldownData plays{.config = location.startLocationCooldown, .resetScheduler = location.scheduler};
    if (held != locations.end() && held->startLocationCooldown) {
        plays.state = ResponseDtoTranslator::ToCooldownState(&*held->startLocationCooldown);
    }
    const DateTime now = DateTime::FromUnixMilliseconds(context.nowMs);
    // The reset must come before CanActivate is asked, or plays used in an earlier slot would
    // still count against this one. Without a kept state there is nothing to reset.
    if (plays.state) {
        plays.state->ResetIfInNewSchedulerSlot(plays.resetScheduler, now);
    }
    const bool cheat = context.cheatsAllowed && event.cheatData && event.cheatData->cheatEnabled;
    // The order of the three tests matters, because SpendPaidStart uses something up. It is
    // reached just when no play is left and the start is no developer's, so a ticket is not spent
    // while a free play remains.
    if (!plays.CanActivate(now) && !cheat &&
        !ModeCooldowns::SpendPaidStart(context,
                                       context.content->standardProducts.heroArenaStartEncounterProduct.get())) {
        return GameEventRefusals::NotEnough(
            "The arena has no play left until its plays refill, and no play ticket "
            "was spent on this duel");
    }
    // The device counts every start, a paid one and a developer's too.
    CooldownState& state = plays.state ? *plays.state : plays.state.emplace();
    state.Activate(SchedulerAndCooldownManager::GetActivationDateAfterActivation(state, plays.config, now));
    // The push may move the list's memory and leave the old iterator dangling, so it is taken anew
    // from the end.
    if (held == locations.end()) {
        locations.push_back(LocationPlayerStateDto{.locationId = location.id});
        held = std::prev(locations.end());
    }
    // The state goes back into the player's record in its message form, with the time as text in
    // milliseconds, or empty when there was no activation. Later starts read it from there.
    held->startLocationCooldown = CooldownStateDto{
        .numActivations = state.numActivations,
        .numRestarts = state.numRestarts,
        .lastActivatedOn = state.lastActivatedOn ? std::to_string(state.lastActivatedOn->ToUnixMilliseconds()) : "",
    };
    return std::nullopt;
}

/// The health of an opponent's defence now, for a set offered before the back end kept the health offered.
int OfferedHealth(GameEventContext& context, const std::string& opponentId) {
    // Zero when the opponent can no longer be seen or has no defence.
    const PlayerStateDto* opponent = context.shared->View(opponentId);
    if (opponent == nullptr || !opponent->hero) {
        return 0;
    }
    const std::optional<PvpOpponentDto> defence = ServerArena::Defence(*context.shared, opponentId, *opponent, "");
    return defence ? ServerArena::Health(*context.content, *defence) : 0;
}

// The checks are ordered so that a refusal costs nothing: TakePlay, the first step that can spend
// something, comes after all the others. A new check belongs before it, or a refused duel would
// still use up a play or a ticket.
GameEventOutcome StartDuel(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<StartEncounterRequestDto>(event.eventData.text);
    if (request.gameRoundId.empty()) {
        return GameEventRefusals::BadRequest("A duel needs its game round");
    }
    // A round id can be started once. A repeated start under the same id stops here, before it can
    // touch the offer or the plays.
    if (context.rounds->Find(request.gameRoundId)) {
        return GameEventRefusals::BadRequest(fmt::format("The game round {} has begun already", request.gameRoundId));
    }
    PvpStateDto* pvp = nullptr;
    if (auto refusal = KeepStanding(context, pvp)) {
        return *refusal;
    }
    if (ServerArena::SeasonIsEnding(context.nowMs)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "The arena season is ending");
    }
    std::optional<ServerArena::Offer> offer =
        context.shared->Read<ServerArena::Offer>(ServerArena::Kinds::kOffer, context.userId);
    // A round id in the offer means that its set is spent. Asking for that same set gets its own
    // message; another set id on a spent offer falls to the more general refusal below.
    if (offer && !offer->gameRoundId.empty() && offer->encounterSetId == request.encounterSetId) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("A duel of {} has been fought", request.encounterSetId));
    }
    // The tests run from left to right, so Choose is asked on an offer that exists and is unspent.
    // It comes before the index check because the index is then measured against the duels of the
    // chosen set.
    if (!offer || !offer->gameRoundId.empty() || !offer->Choose(request.encounterSetId)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("No duels {} are on offer", request.encounterSetId));
    }
    if (request.encounterIndex < 0 || request.encounterIndex >= static_cast<int>(offer->duels.size())) {
        return GameEventRefusals::BadRequest(
            fmt::format("The duels {} have no duel {}", request.encounterSetId, request.encounterIndex));
    }
    // The arena's place needs at least one encounter, since the round takes its level from
    // encounter 0 below.
    const LocationConfig* location = context.content->standardLocations.pvp;
    if (location == nullptr || location->GetNumEncounters() == 0) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotServed, "The game config has no arena");
    }
    if (auto refusal = TakePlay(context, event, *location)) {
        return *refusal;
    }

    // The duel's report is checked against the opponent's health as offered, and the time since this start.
    const ServerArena::OfferedDuel& duel = offer->duels[static_cast<size_t>(request.encounterIndex)];
    // The index in the request picks the opponent, not the level: the level comes from the place's
    // encounter 0 whichever duel was chosen.
    const auto encounter = location->GetEncounterInData(0);
    // A positive health in the offer is kept as the enemy's health; otherwise it is worked out
    // from the opponent's present defence, which can differ from what the player was shown.
    GameRoundRecord round{.gameRoundId = request.gameRoundId,
                          .locationId = location->id,
                          .encounterIndex = request.encounterIndex,
                          .gameplaySeed = PlayerChanges::SeedOf(event.eventId, "gameplay"),
                          .unitLootSeed = PlayerChanges::SeedOf(event.eventId, "loot"),
                          .droppableUnitIds = std::vector<std::string>(),
                          .startedOnMs = context.nowMs,
                          .startedOnMachineMs = context.machineNowMs,
                          .levelId = encounter != nullptr ? encounter->levelId : std::string(),
                          .enemyHp = duel.hp > 0 ? duel.hp : OfferedHealth(context, duel.opponentId)};
    // These two fields spend the offer and tie it to the round. EndDuel finds the opponent through
    // them and refuses a round whose id is not the one noted here.
    offer->gameRoundId = request.gameRoundId;
    offer->startedIndex = request.encounterIndex;
    // The key is the player's own id, so the marked offer goes back under the key it was read
    // from.
    context.shared->Put(SharedRow{
        .kind = ServerArena::Kinds::kOffer, .key = context.userId, .userId = context.userId, .value = ToJson(*offer)});

    // The seeds are copied into the answer before the round is moved away on the next line; in the
    // other order they would be read from a moved-from record.
    StartEncounterResponseDto answer{.gameplaySeed = round.gameplaySeed, .unitLootSeed = round.unitLootSeed};
    context.rounds->Start(std::move(round));
    return GameEventOutcome::Success(ToJson(answer));
}

// Wins and losses share this path and differ in the request's type, which must have gameRoundId,
// levelPlayData and damageDealt. The round, the offer and the verdict are checked before a rating,
// a reward or the offer is touched, so a refused report can leave the duel open.
template <class Request>
GameEventOutcome EndDuel(GameEventContext& context, const GameEvent& event, bool victory) {
    const auto request = FromJson<Request>(event.eventData.text);
    std::optional<GameRoundRecord> round = context.rounds->Find(request.gameRoundId);
    const LocationConfig* location = context.content->standardLocations.pvp;
    // Rounds of other places are kept in the same store, so the place is compared as well: a round
    // begun elsewhere cannot be ended as a duel.
    if (!round || location == nullptr || round->locationId != location->id) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("No duel {} has been started", request.gameRoundId));
    }
    const std::optional<ServerArena::Offer> offer =
        context.shared->Read<ServerArena::Offer>(ServerArena::Kinds::kOffer, context.userId);
    // The index is checked here because the opponent is read through it below, after the verdict.
    // A negative one means that no duel was started from this offer.
    if (!offer || offer->gameRoundId != round->gameRoundId || offer->startedIndex < 0 ||
        offer->startedIndex >= static_cast<int>(offer->duels.size())) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The duel {} was not begun from an offer", request.gameRoundId));
    }
    // UnlessCheat gives a refusal when the event may not cheat, so this is true just for a victory
    // whose event is allowed to.
    const bool developersWin = victory && !GameEventRefusals::UnlessCheat(context, event).has_value();
    const BattleGate::Verdict verdict = BattleGate::JudgeDuel(context, *location, *round, request.levelPlayData,
                                                              request.damageDealt, victory, developersWin);
    if (verdict.refusal) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, *verdict.refusal);
    }
    // Bringing the standing up to now can move it into a new season. That is why the offer's
    // season is compared after this call and not before it.
    PvpStateDto* pvp = nullptr;
    if (auto refusal = KeepStanding(context, pvp)) {
        return *refusal;
    }

    CompleteEncounterResponseDto answer;
    // A duel that outlasted its season counts for none.
    if (offer->season == pvp->season->season) {
        // The amounts to win or lose are those noted in the offer, so a change in the opponent's
        // rating since then does not alter them.
        const ServerArena::OfferedDuel& duel = offer->duels[static_cast<size_t>(offer->startedIndex)];
        if (victory) {
            // Kept under the player's id, so the record names the opponent beaten last; a loss
            // removes it below.
            context.shared->Put(SharedRow{.kind = ServerArena::Kinds::kBeaten,
                                          .key = context.userId,
                                          .userId = context.userId,
                                          .otherUserId = duel.opponentId});
            pvp->rating = std::max(0, pvp->rating + duel.ratingGain);
            // A victory is worth one point of score, whatever the rating gained. A loss leaves the
            // score alone.
            AddScore(context, *pvp, 1);
            if (const std::shared_ptr<const Reward> reward = location->GetReward(0, false)) {
                answer.rewardResult =
                    PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, "reward"));
                answer.rewardResult->eventId = event.eventId;
            }
        } else {
            context.shared->Remove(ServerArena::Kinds::kBeaten, context.userId);
            // The loss is added, as a signed change: at a rating of 5, a loss of -8 would give -3,
            // which is held at 0. A running buff picks the reduced amount that the offer holds
            // beside the full one.
            const int loss = HasReducedRatingLoss(context) ? duel.reducedRatingLoss : duel.ratingLoss;
            pvp->rating = std::max(0, pvp->rating + loss);
        }
        PvpStatsDto& stats = pvp->pvpStats ? *pvp->pvpStats : pvp->pvpStats.emplace();
        stats.highestRating = std::max(stats.highestRating, pvp->rating);
        // Must follow the change of rating and come before the answer is filled, since the place
        // and the newest day's result are read from the standing just below.
        ServerArena::Rerank(*context.shared, *context.content, context.userId, context.player);
        answer.gameMode = CompleteEncounterGameModeStateDto{
            .pvp = PvpCompleteEncounterStateDto{.newPosition = pvp->playerPosition.value_or(0),
                                                .periodResult = pvp->period && !pvp->period->results.empty()
                                                                    ? std::optional(pvp->period->results.back())
                                                                    : std::nullopt}};
    }
    // Done for a duel of an ended season too, which moves no rating but is still over. With the
    // offer gone, a second report of the same round fails the offer check above and cannot be
    // rewarded twice.
    context.shared->Remove(ServerArena::Kinds::kOffer, context.userId);
    context.rounds->End(round->gameRoundId);
    // A loss without play data counts as a quit, as does one whose data says "QUIT". A victory is
    // no quit, whatever its data says.
    const bool quit = !victory && (!request.levelPlayData || request.levelPlayData->levelEndReason == "QUIT");
    // Told of the duel even when its season had passed. The encounter is 0, the one whose level
    // was played, and not the index of the opponent.
    ServerQuests::OnEncounterCompleted(context, *location, 0, victory, quit, false, verdict.struck);
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome CompleteDuel(GameEventContext& context, const GameEvent& event) {
    return EndDuel<CompleteEncounterRequestDto>(context, event, true);
}

GameEventOutcome FailDuel(GameEventContext& context, const GameEvent& event) {
    return EndDuel<FailEncounterRequestDto>(context, event, false);
}

// Claims.

GameEventOutcome ClaimTierReward(GameEventContext& context, const GameEvent& event) {
    PvpStateDto* pvp = nullptr;
    if (auto refusal = KeepStanding(context, pvp)) {
        return *refusal;
    }
    if (!pvp->tierReward) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "No arena tier reward waits to be claimed");
    }
    ClaimPvpRewardResponseDto answer;
    // A tier without a configured reward can still be claimed: the answer then has no reward, and
    // the tier is cleared all the same.
    if (pvp->tierReward->reward) {
        answer.rewardResult = GrantConfig(context, event, *pvp->tierReward->reward,
                                          fmt::format("pvp tier {}", pvp->tierReward->tierIndex));
    }
    PvpStatsDto& stats = pvp->pvpStats ? *pvp->pvpStats : pvp->pvpStats.emplace();
    if (pvp->leagueIndex >= stats.highestLeague) {
        stats.highestLeague = pvp->leagueIndex;
        stats.highestClaimedTierForLeague = std::max(stats.highestClaimedTierForLeague, pvp->tierReward->tierIndex);
    }
    // The highest tier claimed in whatever league, unlike the field above, which is touched just
    // in the highest league or a new one.
    stats.highestClaimedTier = std::max(stats.highestClaimedTier, pvp->tierReward->tierIndex);
    // Cleared last, because the grant and the stats above read the tier from it. Until it is
    // empty, AddScore holds no further tier, and a second claim after this is refused.
    pvp->tierReward.reset();
    return GameEventOutcome::Success(ToJson(answer));
}

/// The oldest ended day, with the reward of the best place held in the league that day.
GameEventOutcome ClaimPeriodResult(GameEventContext& context, const GameEvent& event) {
    PvpStateDto* pvp = nullptr;
    if (auto refusal = KeepStanding(context, pvp)) {
        return *refusal;
    }
    SharedRows& rows = *context.shared;
    std::vector<PeriodResultDto> results = ServerArena::DailyResults(rows, context.userId, pvp->leagueIndex);
    // The list can hold a day that is still running, so its end is compared with the clock. The
    // first entry decides alone: if it has not ended, there is nothing to claim.
    if (results.empty() || std::stoll(results.front().endTime) > rows.NowMs()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "No arena day has ended to claim");
    }
    // A copy, so that the reward and the day's number stay at hand while the records are rewritten
    // below.
    const PeriodResultDto claimed = results.front();
    ClaimPvpPeriodRewardResponseDto answer;
    if (claimed.reward) {
        answer.rewardResult = GrantConfig(context, event, *claimed.reward, fmt::format("pvp day {}", claimed.season));
    }
    const std::string key = ServerLeaderboards::EntryKey(ServerArena::kDailyBoard, context.userId);
    auto record = rows.Read<ServerLeaderboards::PeriodRecord>(ServerLeaderboards::kPeriodRecord, key)
                      .value_or(ServerLeaderboards::PeriodRecord{});
    // The claim is kept as the number of the day reached, not as a mark on the result: with days
    // 41 and 42 waiting, this claim takes 41 and writes 41. The rest of the record is read first
    // and stays as it was.
    record.claimedThrough = claimed.season;
    rows.Put(SharedRow{
        .kind = ServerLeaderboards::kPeriodRecord, .key = key, .userId = context.userId, .value = ToJson(record)});
    // Run after the record is stored and before the answer is filled, because the answer takes the
    // remaining days from the standing. Earlier, it would still work from the record without this
    // claim.
    ServerArena::Rerank(rows, *context.content, context.userId, context.player);
    answer.periodResults = pvp->period ? pvp->period->results : std::vector<PeriodResultDto>();
    return GameEventOutcome::Success(ToJson(answer));
}

/// The newest season result that waits, with its reward; every result is claimed with it, as the client takes it.
GameEventOutcome ClaimSeasonEndReward(GameEventContext& context, const GameEvent& event) {
    PvpStateDto* pvp = nullptr;
    if (auto refusal = KeepStanding(context, pvp)) {
        return *refusal;
    }
    // Searched from the back, so the newest result is found first as long as the results are
    // stored oldest first.
    const auto waiting = std::find_if(pvp->seasonResults.rbegin(), pvp->seasonResults.rend(),
                                      [](const PvpSeasonResultDto& result) { return !result.hasClaimed; });
    if (waiting == pvp->seasonResults.rend()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "No arena season result waits");
    }
    ClaimPvpRewardResponseDto answer;
    if (waiting->seasonReward && waiting->seasonReward->reward) {
        answer.rewardResult =
            GrantConfig(context, event, *waiting->seasonReward->reward, fmt::format("pvp season {}", waiting->season));
    }
    // Older unclaimed results are marked without a grant, and the marking happens even when the
    // chosen one has no reward. A further claim is then refused until another result is added.
    for (PvpSeasonResultDto& result : pvp->seasonResults) {
        result.hasClaimed = true;
    }
    return GameEventOutcome::Success(ToJson(answer));
}

// Cheats.

GameEventOutcome CheatSetRating(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetPvpRatingRequestDto>(event.eventData.text);
    PvpStateDto* pvp = nullptr;
    if (auto refusal = KeepStanding(context, pvp)) {
        return *refusal;
    }
    pvp->rating = std::max(0, request.rating);
    // The place depends on the rating, so the ranking is renewed at once and not left to the next
    // duel.
    ServerArena::Rerank(*context.shared, *context.content, context.userId, context.player);
    return GameEventOutcome::Success();
}

/// As the client's cheat takes it: the score is set, and no tier reward waits.
GameEventOutcome CheatSetScore(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetPvpScoreRequestDto>(event.eventData.text);
    PvpStateDto* pvp = nullptr;
    if (auto refusal = KeepStanding(context, pvp)) {
        return *refusal;
    }
    // Set directly and not through AddScore, so the tiers passed on the way hold no reward. With
    // ends 3, 7 and 12 and a score set to 5, the next tier held is the one that ends at 7.
    pvp->score = std::max(0, request.score);
    pvp->tierReward.reset();
    return GameEventOutcome::Success();
}

// Measures the index against the leagues in the player's own standing. It therefore has to run
// after KeepStanding; without a standing, each index is refused.
std::optional<GameEventOutcome> CheckLeague(const GameEventContext& context, int leagueIndex) {
    const PvpStateDto* pvp = ServerArena::StandingOf(context.player);
    if (leagueIndex < 0 || pvp == nullptr || leagueIndex >= static_cast<int>(pvp->pvpLeagues.size())) {
        return GameEventRefusals::BadRequest(fmt::format("No league has the index {}", leagueIndex));
    }
    return std::nullopt;
}

GameEventOutcome CheatSetLeague(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetPvpLeagueRequestDto>(event.eventData.text);
    PvpStateDto* pvp = nullptr;
    if (auto refusal = KeepStanding(context, pvp)) {
        return *refusal;
    }
    if (auto refusal = CheckLeague(context, request.leagueIndex)) {
        return *refusal;
    }
    // The score counts within a league, so it starts again from 0, and a tier reward held from the
    // league left behind is dropped.
    pvp->leagueIndex = request.leagueIndex;
    pvp->score = 0;
    pvp->tierReward.reset();
    // The duels on offer were made for the standing before the change. A duel already begun from
    // them cannot be ended afterwards, since EndDuel needs the offer. Keep then runs a second
    // time, now with the new league in place.
    context.shared->Remove(ServerArena::Kinds::kOffer, context.userId);
    ServerArena::Keep(*context.shared, *context.content, context.userId, context.player);
    return GameEventOutcome::Success();
}

/// The developers' league: the player is put in that league, and it counts as the highest reached.
GameEventOutcome CheatSetHighestLeague(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetPvpLeagueRequestDto>(event.eventData.text);
    PvpStateDto* pvp = nullptr;
    if (auto refusal = KeepStanding(context, pvp)) {
        return *refusal;
    }
    if (auto refusal = CheckLeague(context, request.leagueIndex)) {
        return *refusal;
    }
    // Unlike CheatSetLeague, this leaves the score and a waiting tier reward alone. The highest
    // league is assigned and not raised, so a lower index lowers it.
    pvp->leagueIndex = request.leagueIndex;
    pvp->pvpStats->highestLeague = request.leagueIndex;
    context.shared->Remove(ServerArena::Kinds::kOffer, context.userId);
    ServerArena::Keep(*context.shared, *context.content, context.userId, context.player);
    return GameEventOutcome::Success();
}

/// The arena's day of now ends at once for the player, so that its result can be claimed.
GameEventOutcome CheatSetPeriodEndTime(GameEventContext& context, const GameEvent& /*event*/) {
    PvpStateDto* pvp = nullptr;
    if (auto refusal = KeepStanding(context, pvp)) {
        return *refusal;
    }
    SharedRows& rows = *context.shared;
    const std::string key = ServerLeaderboards::EntryKey(ServerArena::kDailyBoard, context.userId);
    auto record = rows.Read<ServerLeaderboards::PeriodRecord>(ServerLeaderboards::kPeriodRecord, key)
                      .value_or(ServerLeaderboards::PeriodRecord{});
    // Built from the period in the player's standing, so PeriodAt is asked about the same day that
    // the player sees. A standing without a period gives an empty one in its place.
    const ServerLeaderboards::Definition daily{
        .leaderboardId = ServerArena::kDailyBoard,
        .period = pvp->period ? pvp->period : std::optional<PeriodStateDto>(PeriodStateDto{})};
    // The day is noted together with the moment it was ended. The record was read first and is
    // written back whole, so the days claimed so far are kept, and the Rerank below works from the
    // stored record.
    record.endedEarly = ServerLeaderboards::PeriodAt(daily, rows.NowMs());
    record.endedEarlyOn = rows.NowMs();
    rows.Put(SharedRow{
        .kind = ServerLeaderboards::kPeriodRecord, .key = key, .userId = context.userId, .value = ToJson(record)});
    ServerArena::Rerank(rows, *context.content, context.userId, context.player);
    return GameEventOutcome::Success();
}

}  // namespace

// Duels are not registered by event name: they go to the battle road under the arena's location
// type, which picks them by the place fought in. The claims and the list of duels need a loaded
// config, as their handlers read the content without testing for it.
void AddArenaHandlers(GameEventHandlers& handlers) {
    handlers.Road().Add({LocationType::Pvp},
                        BattleRules{.start = StartDuel, .complete = CompleteDuel, .fail = FailDuel});
    handlers.AddNeedingConfig({
        {"GET_PVPS_3", GetPvps},
        {"CLAIM_PVP_TIER_REWARD_3", ClaimTierReward},
        {"CLAIM_PVP_PERIOD_RESULT", ClaimPeriodResult},
        {"CLAIM_PVP_SEASON_END_REWARD_2", ClaimSeasonEndReward},
    });
    // Registered apart from the player's events, by the call meant for cheats; the handlers
    // themselves do not ask whether cheats are allowed.
    handlers.AddCheats({
        {"CHEAT__SET_PVP_RATING", CheatSetRating},
        {"CHEAT__SET_PVP_SCORE", CheatSetScore},
        {"CHEAT__SET_PVP_LEAGUE", CheatSetLeague},
        {"CHEAT__SET_PVP_HIGHEST_LEAGUE", CheatSetHighestLeague},
        {"CHEAT__SET_PVP_PERIOD_RESULT_ENDTIME", CheatSetPeriodEndTime},
    });
    // A bot's place in its league follows the rating that its turns on the clock move.
    handlers.AddBotAction([](SharedRows& rows, const ServerBots::Turn& turn) {
        const ServerArena::Season season = ServerArena::SeasonAt(rows.NowMs());
        const PlayerStateDto* bot = rows.View(turn.botId);
        // A bot may have no hero or no arena standing yet, and then there is no rating to pass on.
        // The tests go from the outside in, since each one reads through the one before.
        if (bot == nullptr || !bot->hero || !bot->hero->progress || !bot->hero->progress->gameModes ||
            !bot->hero->progress->gameModes->pvp) {
            return;
        }
        // The boards are kept by season and league, so both are needed to find the bot's entry. A
        // bot without a league this season is left out and is not placed in one here.
        const std::optional<int> league = ServerArena::LeagueOf(rows, season.season, turn.botId);
        if (!league) {
            return;
        }
        const std::string board = ServerArena::LeagueBoard(season.season, *league);
        std::optional<SharedRow> row =
            rows.Find(ServerPopulation::Kinds::kLeaderboardEntry, ServerLeaderboards::EntryKey(board, turn.botId));
        // The rating has been moved elsewhere and is just copied. The row is read and put back
        // with this one field changed, so the rest of the entry stays.
        row->score = bot->hero->progress->gameModes->pvp->rating;
        rows.Put(std::move(*row));
    });
}

}  // namespace grix
