// Live-event battles: the battles of the boss arena, of a festival's phases, of the rainbow event and of the
// treasure hunts, whose encounters are those of the player's live event that the start names. Their rules on the
// battle road check the event's time, the encounter's locks, its start cooldown and its energy; their ends count the
// encounter's wins, its boss's hit points that stay down between fights, its best damage and its score in the pools
// that it names, which move the lanes of its event and of the event above it; a win pays the encounter's reward and
// makes its completion reward claimable; what its kills dropped is rolled again from the battle's seed and kept; and an
// unplayed win does all of that at once for a line-up strong enough.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/DateTime.h"
#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/TreasureCavesConfiguration.h"
#include "content/loot/LootResult.h"
#include "content/loot/Reward.h"
#include "content/loot/UnitLootNodeOverrides.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "content/parser/RewardReaders.h"
#include "content/schedules/EnergyConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "content/world/LockConfig.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/encounters/TreasureHuntEncounter.h"
#include "progress/hero/HeroStats.h"
#include "progress/units/UnitCalculator.h"
#include "progression/GlobalData.h"
#include "sdk/events/GameEvent.h"
#include "server/BattleGate.h"
#include "server/BattleReports.h"
#include "server/BattleRoad.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/LiveEventBattles.h"
#include "server/LiveEventBoards.h"
#include "server/PlayerChanges.h"
#include "server/ServerLiveEvents.h"
#include "server/ServerQuests.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix {
namespace {

/// The encounter of a live event of the player's, with its event and the event above it (a festival's, for a phase).
struct EventEncounter {
    LiveEventPlayerStateDto* liveEvent = nullptr;
    LiveEventPlayerStateDto* parent = nullptr;
    LiveEventEncounterPlayerStateDto* encounter = nullptr;
    const LocationConfig* location = nullptr;
};

std::optional<GameEventOutcome> FindEventEncounter(GameEventContext& context, const std::string& locationId,
                                                   const std::string& liveEventId, int encounterIndex,
                                                   EventEncounter& found) {
    found.location = context.content->GetLocation(locationId, false);
    if (found.location == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No location is called {}", locationId));
    }
    if (liveEventId.empty()) {
        return GameEventRefusals::BadRequest(
            fmt::format("A battle at {} is one of a live event, and names none", locationId));
    }
    found.liveEvent = ServerLiveEvents::Find(context.player, liveEventId);
    if (found.liveEvent == nullptr || !found.liveEvent->config) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The player has no live event {}", liveEventId));
    }
    found.parent = ServerLiveEvents::FindParent(context.player, liveEventId);
    LiveEventConfigPlayerStateDto& config = *found.liveEvent->config;
    if (!config.locationId.empty() && config.locationId != locationId) {
        return GameEventRefusals::BadRequest(
            fmt::format("The battles of {} are at {}, not {}", liveEventId, config.locationId, locationId));
    }
    if (encounterIndex < 0 || encounterIndex >= std::ssize(config.encounters)) {
        return GameEventRefusals::BadRequest(fmt::format("{} has no encounter {}", liveEventId, encounterIndex));
    }
    found.encounter = &config.encounters[static_cast<size_t>(encounterIndex)];
    return std::nullopt;
}

/// Whether an encounter of that id of any of the player's live events, or of the events within them, has been won.
bool WonEventEncounter(const std::vector<LiveEventPlayerStateDto>& events, const std::string& encounterId) {
    return std::ranges::any_of(events, [&encounterId](const LiveEventPlayerStateDto& event) {
        const bool here = event.config && std::ranges::any_of(event.config->encounters, [&](const auto& encounter) {
                              return encounter.encounterId == encounterId && encounter.numCompleted > 0;
                          });
        return here || WonEventEncounter(event.childEvents, encounterId);
    });
}

/// Why the encounter's own lock keeps it shut: what any lock asks, and its groups of encounters, of each of which one
/// must have been won, as the device reads the lock across all the player's live events; nothing when it is open.
std::optional<std::string> UnmetEncounterLock(const GameEventContext& context,
                                              const LiveEventEncounterPlayerStateDto& encounter) {
    const std::optional<LockConfig> lock =
        context.content->ParseUnlockCriteria(encounter.availabilityLock, encounter.encounterId, true);
    if (!lock) {
        return std::nullopt;
    }
    if (std::optional<std::string> unmet = PlayerChanges::UnmetLock(context, lock)) {
        return unmet;
    }
    const std::vector<LiveEventPlayerStateDto>& events = context.player.hero->liveEvents->liveEvents;
    for (const std::vector<std::string>& group : lock->completedEncounters) {
        if (!group.empty() && std::ranges::none_of(group, [&events](const std::string& encounterId) {
                return WonEventEncounter(events, encounterId);
            })) {
            return fmt::format("it opens once one of {} has been won", fmt::join(group, ", "));
        }
    }
    return std::nullopt;
}

/// What keeps a start back: the event's time, its lock's collection, the encounter's own lock, the encounters to win
/// first, a single win had, a boss beaten.
std::optional<GameEventOutcome> CheckPlayable(const GameEventContext& context, const EventEncounter& battle) {
    const LiveEventPlayerStateDto& liveEvent = *battle.liveEvent;
    if (!ServerLiveEvents::IsActive(liveEvent, context.nowMs) ||
        (battle.parent != nullptr && !ServerLiveEvents::IsActive(*battle.parent, context.nowMs))) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} is not running now", liveEvent.liveEventId));
    }
    // The event's own lock asks for a collection as the device's pre-game lock does; the rest of that lock the device
    // judges against its own records.
    if (liveEvent.config->availabilityLock) {
        const std::optional<LockConfig> lock =
            context.content->ParseUnlockCriteria(liveEvent.config->availabilityLock, liveEvent.liveEventId, true);
        if (const std::optional<std::string> unmet =
                lock ? PlayerChanges::UnmetCollection(context, lock->collectionRequirements) : std::nullopt) {
            return GameEventRefusals::Locked(fmt::format("{} is locked: {}", liveEvent.liveEventId, *unmet));
        }
    }
    if (battle.encounter->availabilityLock) {
        if (const std::optional<std::string> unmet = UnmetEncounterLock(context, *battle.encounter)) {
            return GameEventRefusals::Locked(
                fmt::format("{} {} is locked: {}", liveEvent.liveEventId, battle.encounter->encounterId, *unmet));
        }
    }
    const auto& encounters = liveEvent.config->encounters;
    // One of the encounters named won opens it, as the device opens it: a family's boss after either branch.
    const std::vector<int>& required = battle.encounter->requiredCompletedEncounters;
    if (!required.empty() && std::ranges::none_of(required, [&encounters](int before) {
            return before >= 0 && before < std::ssize(encounters) &&
                   encounters[static_cast<size_t>(before)].numCompleted > 0;
        })) {
        return GameEventRefusals::Locked(fmt::format("{} opens once one of its encounters {} has been won",
                                                     liveEvent.liveEventId, fmt::join(required, ", ")));
    }
    if (liveEvent.type == "BossArena") {
        // A ladder: each boss has its own equal part of the event's time, and the bosses before it must be beaten.
        const int64_t startsOn = ServerLiveEvents::ReadMs(liveEvent.startsOn);
        const int64_t length = ServerLiveEvents::ReadMs(liveEvent.endsOn) - startsOn;
        const int64_t bosses = std::ssize(encounters);
        const int64_t index = battle.encounter - encounters.data();
        const int64_t window =
            length > 0 ? std::clamp<int64_t>((context.nowMs - startsOn) * bosses / length, 0, bosses - 1) : index;
        if (window != index) {
            return GameEventRefusals::Locked(fmt::format("Boss {} of {} is fought in window {}, and it is window {}",
                                                         index, liveEvent.liveEventId, index, window));
        }
        for (int64_t before = 0; before < index; ++before) {
            if (encounters[static_cast<size_t>(before)].numCompleted <= 0) {
                return GameEventRefusals::Locked(
                    fmt::format("Boss {} of {} waits for boss {} to be beaten", index, liveEvent.liveEventId, before));
            }
        }
    }
    if (battle.encounter->allowOnlyOneWin && battle.encounter->numCompleted > 0) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("{} {} is won once only", liveEvent.liveEventId, battle.encounter->encounterId));
    }
    if (battle.encounter->persistentHp && battle.encounter->currentEnemyHp <= 0 && battle.encounter->enemyHp > 0) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("The boss {} of {} has been beaten", battle.encounter->encounterId, liveEvent.liveEventId));
    }
    return std::nullopt;
}

CooldownStateDto ToDto(const CooldownState& state) {
    return CooldownStateDto{
        .numActivations = state.numActivations,
        .numRestarts = state.numRestarts,
        .lastActivatedOn = state.lastActivatedOn ? std::to_string(state.lastActivatedOn->ToUnixMilliseconds()) : "",
    };
}

/// Takes one of the event's start attempts, as the device does, or refuses when none is left.
std::optional<GameEventOutcome> ActivateStartCooldown(const GameEventContext& context,
                                                      LiveEventPlayerStateDto& liveEvent) {
    std::optional<GeneralCooldownDto>& stored = liveEvent.config->startEncounterCooldown;
    if (!stored || !stored->cooldownConfig) {
        return std::nullopt;
    }
    std::optional<GeneralCooldownData> cooldown =
        ResponseDtoTranslator::GetGeneralCooldown(&*stored, liveEvent.liveEventId + " start cooldown");
    if (!cooldown || !cooldown->config) {
        return std::nullopt;
    }
    const DateTime now = DateTime::FromUnixMilliseconds(context.nowMs);
    if (!cooldown->CanActivate(now)) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("{} has no start left until its cooldown is over", liveEvent.liveEventId));
    }
    CooldownState& state = cooldown->state ? *cooldown->state : cooldown->state.emplace();
    state.Activate(SchedulerAndCooldownManager::GetActivationDateAfterActivation(state, cooldown->config, now));
    stored->cooldown = ToDto(state);
    return std::nullopt;
}

std::vector<std::string> DroppableUnits(const GameEventContext& context) {
    std::vector<std::string> units;
    for (const UnitTypeConfig* unit : context.content->playerUnits) {
        if (unit != nullptr) {
            units.push_back(unit->id);
        }
    }
    return units;
}

/// The energy a battle costs in all, by the rule that the device builds its encounter with: none at a boss arena's
/// place, whose fights are priced by their play pass, and its record's energy elsewhere.
int EnergyCostOf(const EventEncounter& battle) {
    return battle.location->GetLiveEventEncounterEnergyCost(battle.encounter->energyCost);
}

/// The most health that the device starts the encounter's battle with: a boss's that stays down between fights, or
/// the encounter's whole (a boss arena's place starts from the encounter's current health, which its record holds at
/// no more than that); where the encounter names none, the health of its place's first encounter, which the device
/// takes then (a bounty event's villains); 0 where that names none either and the device takes its level's.
int StartHp(const LiveEventEncounterPlayerStateDto& encounter, const LocationConfig& location) {
    if (encounter.persistentHp) {
        return std::max(0, encounter.currentEnemyHp);
    }
    int whole = std::max({0, encounter.enemyHp, encounter.currentEnemyHp});
    if (encounter.enemyHp < 1 && location.GetNumEncounters() > 0) {
        if (const std::shared_ptr<const EncounterConfig> first = location.GetEncounterInData(0)) {
            whole = std::max(whole, first->enemyHp);
        }
    }
    return whole;
}

/// An open battle of a live event's encounter, on these rules or on a mode's that hands its event battles to them.
bool IsEventBattle(const GameEventContext& context, const GameRoundRecord& round) {
    if (round.liveEventId.empty()) {
        return false;
    }
    const LocationConfig* location = context.content->GetLocation(round.locationId, false);
    if (location == nullptr) {
        return false;
    }
    switch (location->type) {
        case LocationType::BossArena:
        case LocationType::RainbowEvent:
        case LocationType::TreasureHuntEvent:
        case LocationType::TreasureCavesEvent:
        case LocationType::Bounty:
            return true;
        default:
            return false;
    }
}

/// Whether the battle's report holds the damage that it took off the encounter's health, which its end is checked
/// against: not a treasure hunt's, whose health is the score to reach and whose damage the hits on its back line. A
/// caves event's battle is an ordinary one of its encounter's health, whose level is won by lasting its turns too,
/// and its finds are the firestones that its board's kills count.
bool ReportsDamage(const EventEncounter& battle) {
    return battle.location->type != LocationType::TreasureHuntEvent &&
           !(battle.encounter->gameMode && battle.encounter->gameMode->treasureHunt);
}

GameEventOutcome StartEventEncounter(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<StartEncounterRequestDto>(event.eventData.text);
    if (!request.locationId || request.gameRoundId.empty()) {
        return GameEventRefusals::BadRequest("A battle needs its location and game round");
    }
    if (context.rounds->Find(request.gameRoundId)) {
        return GameEventRefusals::BadRequest(fmt::format("The game round {} has begun already", request.gameRoundId));
    }
    EventEncounter battle;
    if (auto refusal =
            FindEventEncounter(context, *request.locationId, request.liveEventId, request.encounterIndex, battle)) {
        return *refusal;
    }
    if (auto refusal = CheckPlayable(context, battle)) {
        return *refusal;
    }
    const int energyCost =
        context.content->energy->GetStartEncounterEnergyCost(EnergyCostOf(battle), request.liveEventId);
    if (PlayerChanges::CurrentEnergy(context) < EnergyCostOf(battle)) {
        return GameEventRefusals::NotEnough(fmt::format("{} costs {} energy and the player has {}",
                                                        battle.encounter->encounterId, EnergyCostOf(battle),
                                                        PlayerChanges::CurrentEnergy(context)));
    }
    if (auto refusal = ActivateStartCooldown(context, *battle.liveEvent)) {
        return *refusal;
    }
    if (auto refusal = PlayerChanges::SpendEnergy(context, energyCost)) {
        return *refusal;
    }
    ++battle.encounter->numStarted;

    const bool offline = request.offlineGameplaySeed.has_value() && request.offlineUnitLootSeed.has_value();
    GameRoundRecord round{
        .gameRoundId = request.gameRoundId,
        .locationId = battle.location->id,
        .encounterIndex = request.encounterIndex,
        .liveEventId = request.liveEventId,
        .gameplaySeed = offline ? *request.offlineGameplaySeed : PlayerChanges::SeedOf(event.eventId, "gameplay"),
        .unitLootSeed = offline ? *request.offlineUnitLootSeed : PlayerChanges::SeedOf(event.eventId, "loot"),
        .droppableUnitIds = offline ? std::nullopt : std::optional(DroppableUnits(context)),
        .startedOnMs = context.nowMs,
        .startedOnMachineMs = context.machineNowMs,
        .levelId = battle.encounter->levelId,
        .enemyHp = StartHp(*battle.encounter, *battle.location),
    };
    StartEncounterResponseDto answer;
    answer.gameplaySeed = round.gameplaySeed;
    answer.unitLootSeed = round.unitLootSeed;
    answer.droppableUnitIds = round.droppableUnitIds.value_or(std::vector<std::string>());
    answer.persistentHp = battle.encounter->persistentHp ? battle.encounter->currentEnemyHp : 0;
    // A device plays one live-event battle at a time: a new start closes the one before, whose report could
    // otherwise claim its damage and score in the same time as this one's.
    context.rounds->EndWhere([&context](const GameRoundRecord& open) { return IsEventBattle(context, open); });
    context.rounds->Start(std::move(round));
    return GameEventOutcome::Success(ToJson(answer));
}

/// What a battle's end does to its encounter, won or lost: the boss's hit points, the best damage and the score;
/// answered with the player's place on the board of the event that ranks it, as the device's post-game shows it.
OrderedMap<std::string, LeaderboardParticipantDetailsDto> CountEnd(GameEventContext& context, EventEncounter& battle,
                                                                   bool victory, int damageDealt, int score) {
    LiveEventEncounterPlayerStateDto& encounter = *battle.encounter;
    damageDealt = std::max(0, damageDealt);
    if (encounter.persistentHp) {
        encounter.currentEnemyHp = victory ? 0 : std::max(0, encounter.currentEnemyHp - damageDealt);
        if (!victory && encounter.currentEnemyHp == 0) {
            // A loss never beats the boss: its last hit point is left for a win.
            encounter.currentEnemyHp = std::min(1, encounter.enemyHp);
        }
    }
    if (encounter.encounterType == "BossArena") {
        encounter.highestDamageDealt = std::max(encounter.highestDamageDealt, damageDealt);
    }
    if (victory) {
        ++encounter.numCompleted;
        // The place's progress too, which the device reads its ladder from.
        const int index = static_cast<int>(battle.encounter - battle.liveEvent->config->encounters.data());
        auto& locations = context.player.hero->progress->locations;
        auto place = std::ranges::find(locations, battle.location->id, &LocationPlayerStateDto::locationId);
        if (place == locations.end()) {
            locations.push_back(LocationPlayerStateDto{.locationId = battle.location->id});
            place = std::prev(locations.end());
        }
        if (std::ssize(place->encounters) <= index) {
            place->encounters.resize(static_cast<size_t>(index) + 1);
        }
        place->encounters[static_cast<size_t>(index)].completed = true;
        place->encounters[static_cast<size_t>(index)].completedOnce = true;
    }
    const std::string contributor =
        encounter.scorePoolContributorId.empty() ? encounter.encounterId : encounter.scorePoolContributorId;
    ServerLiveEvents::AddEncounterScore(context.player, *context.content, {battle.liveEvent, battle.parent},
                                        encounter.scorePoolIds, contributor, std::max(0, score));
    // A festival ranks its players by its own score, which its phases' battles add to.
    return LiveEventBoards::PutScore(context, battle.parent != nullptr ? *battle.parent : *battle.liveEvent);
}

/// The places that the end's answer tells, under their reward schedules' ids, as the device files them.
void TellPlace(const OrderedMap<std::string, LeaderboardParticipantDetailsDto>& places,
               std::optional<CompleteEncounterGameModeStateDto>& gameMode) {
    if (places.empty()) {
        return;
    }
    if (!gameMode) {
        gameMode.emplace();
    }
    for (const auto& [scheduleId, place] : places) {
        gameMode->leaderboardDetails.insert_or_assign(scheduleId, place);
    }
}

/// The encounter's reward of a win, granted as rolled from the event. A treasure hunt's battle pays instead the
/// first-time reward of the tier that it was played at, as the device counts on, and nothing once that has paid. An
/// encounter that names no reward pays its place's own reward of that encounter, first time or again, as the device
/// then pays it (the caves event's battles are made from their place).
std::optional<RewardResultDto> GrantWin(GameEventContext& context, const EventEncounter& battle, const GameEvent& event,
                                        int encounterIndex, bool completedBefore) {
    const LiveEventEncounterPlayerStateDto& encounter = *battle.encounter;
    const bool hunt = encounter.gameMode && encounter.gameMode->treasureHunt;
    const RewardConfigDto* paid =
        hunt ? ServerLiveEvents::TreasureHuntTierReward(*context.content, *encounter.gameMode->treasureHunt)
             : (encounter.reward ? &*encounter.reward : nullptr);
    if (paid == nullptr) {
        const std::shared_ptr<const Reward> placeReward =
            hunt || battle.location == nullptr ? nullptr : battle.location->GetReward(encounterIndex, !completedBefore);
        if (placeReward == nullptr) {
            return std::nullopt;
        }
        RewardResultDto result =
            PlayerChanges::Grant(context, *placeReward, PlayerChanges::SeedOf(event.eventId, "reward"));
        result.eventId = event.eventId;
        return result;
    }
    const std::string hint = fmt::format("{} {}", battle.liveEvent->liveEventId, battle.encounter->encounterId);
    const std::shared_ptr<const Reward> reward = GameConfigParser::GetReward(*context.content, *paid, hint);
    if (reward == nullptr) {
        return std::nullopt;
    }
    RewardResultDto result = PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, "reward"));
    result.eventId = event.eventId;
    return result;
}

/// The battle that an end names, started and not yet ended, and its encounter.
template <class Request>
std::optional<GameEventOutcome> FindEndingBattle(GameEventContext& context, const Request& request,
                                                 GameRoundRecord& round, EventEncounter& battle) {
    std::optional<GameRoundRecord> found = context.rounds->Find(request.gameRoundId);
    if (!found) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("No battle {} has been started", request.gameRoundId));
    }
    if (found->locationId != request.locationId) {
        return GameEventRefusals::BadRequest(fmt::format("The battle {} was started at {}, not {}", request.gameRoundId,
                                                         found->locationId, request.locationId));
    }
    round = std::move(*found);
    return FindEventEncounter(context, round.locationId, round.liveEventId, round.encounterIndex, battle);
}

/// The loot nodes that the encounter gives some units in place of their own, as the device reads them.
std::shared_ptr<const UnitLootNodeOverrides> LootNodeOverridesOf(const GameEventContext& context,
                                                                 const LiveEventEncounterPlayerStateDto& encounter) {
    if (!encounter.encounterOverrides || encounter.encounterOverrides->unitOverrides.empty()) {
        return nullptr;
    }
    auto overrides = std::make_shared<UnitLootNodeOverrides>();
    for (const auto& [unitId, unitOverride] : encounter.encounterOverrides->unitOverrides) {
        std::vector<const LootNode*>& nodes = overrides->unitLootNodeOverrides[unitId];
        for (const std::string& lootNodeId : unitOverride.lootNodeIds) {
            if (const LootNode* node = context.content->GetLootNode(lootNodeId)) {
                nodes.push_back(node);
            }
        }
    }
    return overrides;
}

/// What the battle's kills dropped, rolled again from its seed within the encounter's caps; nothing for a loss of an
/// encounter that keeps no loot on a loss, as the device drops it then.
std::optional<GameEventOutcome> RollEventKillLoot(GameEventContext& context, const GameRoundRecord& round,
                                                  const EventEncounter& battle, const LootDataDto& lootData,
                                                  const LevelPlayDataDto* report, bool victory, LootResult& killLoot) {
    if (!victory && battle.encounter->noLootOnFail) {
        return std::nullopt;
    }
    const MaxLootConfigDto* maxLoot = battle.encounter->maxLoot ? &*battle.encounter->maxLoot : nullptr;
    return PlayerChanges::RollKillLoot(context, round, lootData, killLoot, maxLoot,
                                       LootNodeOverridesOf(context, *battle.encounter),
                                       LiveEventBattles::LootUnits(context, round), report);
}

/// What the gate makes of an event battle's end: its level, end, the encounter's health and the turns since the
/// start, no more damage than the player's creatures deal in the turns played, won or lost, since a loss too wears a
/// boss down and scores; and a score, which counts the damage that they deal, no more than that either. The
/// developers' win, sent as a cheat to a back end that allows cheats, needs only its level and its end, and its score
/// is theirs.
template <class Request>
BattleGate::Verdict Judged(const GameEventContext& context, const GameEvent& event, const GameRoundRecord& round,
                           const EventEncounter& battle, const Request& request, bool victory) {
    // A battle begun before the back end kept its start, or of an encounter that names no level, ends as it did.
    if (round.levelId.empty()) {
        return BattleGate::Verdict{.struck = std::max(0, request.damageDealt)};
    }
    const bool cheat = !GameEventRefusals::UnlessCheat(context, event).has_value();
    // A report that gives a win's other side more health than the start kept (a buff that only the device knows)
    // makes the win no easier; a defeat's, which wears the boss down, starts no higher than the start kept.
    BattleGate::Verdict verdict = BattleGate::Judge(
        context, *battle.location, &round, request.levelPlayData, request.damageDealt,
        BattleGate::Ending{.victory = victory, .developersWin = victory && cheat, .defeatCounts = true},
        BattleGate::Fought{.levelId = round.levelId,
                           .mostHp = victory ? BattleGate::kAnyHp : round.enemyHp,
                           .startHp = round.enemyHp});
    if (verdict.refusal || cheat || request.score <= 0) {
        return verdict;
    }
    const std::optional<LevelPlayDataDto>& report = request.levelPlayData;
    if (!report || report->levelId.empty()) {
        verdict.refusal = fmt::format("A battle given up scores nothing, and {} is claimed", request.score);
    } else {
        verdict.refusal = BattleReports::Overscored(context, *battle.location, &round, *report, request.score);
    }
    return verdict;
}

template <class Request>
GameEventOutcome EndEventEncounter(GameEventContext& context, const GameEvent& event, bool victory) {
    const auto request = FromJson<Request>(event.eventData.text);
    GameRoundRecord round;
    EventEncounter battle;
    if (auto refusal = FindEndingBattle(context, request, round, battle)) {
        return *refusal;
    }
    int damageDealt = std::max(0, request.damageDealt);
    if (ReportsDamage(battle)) {
        const BattleGate::Verdict verdict = Judged(context, event, round, battle, request, victory);
        if (verdict.refusal) {
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, *verdict.refusal);
        }
        damageDealt = verdict.struck;
    }
    LootResult killLoot;
    if (auto refusal =
            RollEventKillLoot(context, round, battle, request.lootData,
                              request.levelPlayData ? &*request.levelPlayData : nullptr, victory, killLoot)) {
        return *refusal;
    }
    const bool completedBefore = battle.encounter->numCompleted > 0;
    const int endCost = context.content->energy->GetCompleteEncounterEnergyCost(*battle.location, round.encounterIndex,
                                                                                completedBefore, victory);
    if (endCost >= 1) {
        PlayerChanges::SetEnergy(context, std::max(0, PlayerChanges::CurrentEnergy(context) - endCost));
    }
    const OrderedMap<std::string, LeaderboardParticipantDetailsDto> places =
        CountEnd(context, battle, victory, damageDealt, request.score);
    CompleteEncounterResponseDto answer;
    TellPlace(places, answer.gameMode);
    PlayerChanges::Add(context, killLoot);
    answer.inGameLootItems = PlayerChanges::Amounts(killLoot);
    if (victory) {
        answer.rewardResult = GrantWin(context, battle, event, round.encounterIndex, completedBefore);
    }
    context.rounds->End(round.gameRoundId);
    const bool quit = !victory && (!request.levelPlayData || request.levelPlayData->levelId.empty() ||
                                   request.levelPlayData->levelEndReason == "QUIT");
    ServerQuests::OnEncounterCompleted(context, *battle.location, round.encounterIndex, victory, quit, false,
                                       damageDealt);
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome CompleteEventEncounter(GameEventContext& context, const GameEvent& event) {
    return EndEventEncounter<CompleteEncounterRequestDto>(context, event, true);
}

GameEventOutcome FailEventEncounter(GameEventContext& context, const GameEvent& event) {
    return EndEventEncounter<FailEncounterRequestDto>(context, event, false);
}

/// The power of the line-up that an unplayed win names, as the device counts it before it asks, from the back end's
/// record of the player's creatures: each creature named, one of its slot's element that the player owns, at its rank,
/// levels, runes and idols with what the encounter applies (the buffs held for the place, the encounter's and the
/// running live events' unit modifiers), and its hero's level, gear and buffs. Why the line-up cannot be fielded, or
/// its power.
std::variant<std::string, int> NamedLineupPower(const GameEventContext& context, const EventEncounter& battle,
                                                const AutoWinEncounterRequestDto& request) {
    const GameConfig& content = *context.content;
    const StartEncounterInfoDto& info = request.startEncounterInfo;
    const std::vector<UnitPlayerStateDto> none;
    const std::vector<UnitPlayerStateDto>& owned =
        context.player.hero->units ? context.player.hero->units->units : none;
    std::vector<UnitPlayerStateDto> named;
    for (const auto& [slot, element] :
         {std::pair(&info.unitRed, UnitElement::RED), std::pair(&info.unitGreen, UnitElement::GREEN),
          std::pair(&info.unitYellow, UnitElement::YELLOW), std::pair(&info.unitPurple, UnitElement::PURPLE)}) {
        if (!*slot || (*slot)->unitId.empty()) {
            continue;
        }
        const std::string& unitId = (*slot)->unitId;
        const auto held = std::ranges::find(owned, unitId, &UnitPlayerStateDto::unitId);
        const UnitTypeConfig* unit = content.GetUnit(unitId, false);
        if (held == owned.end() || unit == nullptr) {
            return fmt::format("The line-up names {}, which the player does not own", unitId);
        }
        if (unit->element != element) {
            return fmt::format("The line-up names {} in the slot of another element", unitId);
        }
        named.push_back(*held);
    }
    GameRoundRecord fielded{.locationId = battle.location->id,
                            .encounterIndex = request.encounterIndex,
                            .liveEventId = request.liveEventId};
    BattleReports::KeepApplied(context, fielded, {}, request.liveEventId);
    const BattleReports::Applied applied = BattleReports::AppliedIn(context, *battle.location, &fielded);
    const std::vector<UnitConfig> lineup = BattleReports::Fielded(content, named, applied);
    const HeroStats hero = BattleReports::LineupHero(content, context.player, lineup, applied);
    return UnitCalculator::GetTeamPowerFromHeroStatsWithHeroContribution(lineup, hero.stats, content, false);
}

/// A win without a battle, of an encounter that names the power from which it is won unplayed and what that scores:
/// its start, its energy and its end at once.
GameEventOutcome AutoWinEventEncounter(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<AutoWinEncounterRequestDto>(event.eventData.text);
    EventEncounter battle;
    if (auto refusal =
            FindEventEncounter(context, request.locationId, request.liveEventId, request.encounterIndex, battle)) {
        return *refusal;
    }
    if (auto refusal = CheckPlayable(context, battle)) {
        return *refusal;
    }
    if (!battle.encounter->autoWinPower) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("{} {} is never won unplayed", request.liveEventId, battle.encounter->encounterId));
    }
    // The device's figure of the power (`startEncounterInfo.teamPower`) is its word alone: the power is counted again
    // from what the back end holds of the creatures that the line-up names.
    const std::variant<std::string, int> counted = NamedLineupPower(context, battle, request);
    if (const std::string* unfit = std::get_if<std::string>(&counted)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, *unfit);
    }
    const int power = std::get<int>(counted);
    if (power < *battle.encounter->autoWinPower) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("{} {} is won unplayed from a power of {}, and the line-up has {}", request.liveEventId,
                        battle.encounter->encounterId, *battle.encounter->autoWinPower, power));
    }
    if (auto refusal = ActivateStartCooldown(context, *battle.liveEvent)) {
        return *refusal;
    }
    if (auto refusal = PlayerChanges::SpendEnergy(context, EnergyCostOf(battle))) {
        return *refusal;
    }
    ++battle.encounter->numStarted;
    const bool completedBefore = battle.encounter->numCompleted > 0;
    const OrderedMap<std::string, LeaderboardParticipantDetailsDto> places =
        CountEnd(context, battle, true, battle.encounter->enemyHp, battle.encounter->autoWinScore);
    AutoWinEncounterResponseDto answer;
    TellPlace(places, answer.gameMode);
    answer.rewardResult = GrantWin(context, battle, event, request.encounterIndex, completedBefore);
    answer.power = power;
    ServerQuests::OnEncounterCompleted(context, *battle.location, request.encounterIndex, true, false, false,
                                       battle.encounter->enemyHp);
    return GameEventOutcome::Success(ToJson(answer));
}

}  // namespace

BattleRules LiveEventBattles::Rules() {
    return BattleRules{.start = StartEventEncounter,
                       .complete = CompleteEventEncounter,
                       .fail = FailEventEncounter,
                       .autoWin = AutoWinEventEncounter};
}

std::vector<BattleGate::LootUnitDrops> LiveEventBattles::LootUnits(const GameEventContext& context,
                                                                   const GameRoundRecord& round) {
    std::vector<BattleGate::LootUnitDrops> units;
    const LiveEventPlayerStateDto* liveEvent = ServerLiveEvents::Find(context.player, round.liveEventId);
    if (liveEvent != nullptr && liveEvent->config && round.encounterIndex >= 0 &&
        round.encounterIndex < std::ssize(liveEvent->config->encounters)) {
        const LiveEventEncounterPlayerStateDto& encounter =
            liveEvent->config->encounters[static_cast<size_t>(round.encounterIndex)];
        if (encounter.gameMode && encounter.gameMode->treasureHunt) {
            const TreasureHuntEncounterDto& hunt = *encounter.gameMode->treasureHunt;
            BattleGate::LootUnitDrops drops{.unit = context.content->GetUnit(hunt.lootUnitId, false)};
            // The hunt is won as its score reaches the tier's target, which its gold alone scores, a piece each; the
            // gnome's death that reaches it drops its whole share beside.
            const TreasureHuntConfig* config =
                context.content->treasureHunts
                    ? context.content->treasureHunts->GetTreasureHuntConfig(hunt.treasureHuntConfigId)
                    : nullptr;
            if (config != nullptr && hunt.tier >= 0 && hunt.tier < std::ssize(config->tiers)) {
                const int target =
                    config->tiers[static_cast<size_t>(hunt.tier)].scoreTarget / std::max(1, hunt.lootToScoreFactor);
                if (target > 0) {
                    drops.most = target + TreasureHuntEncounter::GetGnomeDropsOnKill(target);
                }
            }
            units.push_back(drops);
        }
    }
    // The caves event's battles pay out their weak spots' damage as firestones, whatever the encounter.
    const LocationConfig* location = context.content->GetLocation(round.locationId, false);
    const GlobalData* globalData = GlobalDataProvider::GetGlobalData();
    const Universe* universe =
        globalData != nullptr && globalData->multiverse != nullptr ? globalData->multiverse->universe : nullptr;
    if (location != nullptr && location->type == LocationType::TreasureCavesEvent && universe != nullptr &&
        universe->treasureCavesEventConfiguration != nullptr) {
        // Firestones stand on the board as walls, and fall as the enemies do.
        units.push_back(BattleGate::LootUnitDrops{
            .unit = context.content->GetUnit(universe->treasureCavesEventConfiguration->firestoneUnitId, false),
            .fielded = true});
    }
    std::erase_if(units, [](const BattleGate::LootUnitDrops& drops) { return drops.unit == nullptr; });
    return units;
}

void AddLiveEventBattleHandlers(GameEventHandlers& handlers) {
    // The treasure hunts add their ladder to these rules (AddTreasureHuntHandlers).
    handlers.Road().Add({LocationType::BossArena, LocationType::RainbowEvent}, LiveEventBattles::Rules());
}

}  // namespace grix
