// The treasure caves: each cave of the content is a ladder of tiers of sets, each set a score target won over a few
// fights. The back end keeps every cave's place in the player state, serves its fights on the battle road with the
// cave's own attempts, scores each fight from its kill loot rolled again as the device rolled it, pays the harvest of
// a completed set once and moves the cave on by the device's own record, runs a cave's auto-harvest exactly as the
// device predicts it, and answers the developers' place in a cave. The treasure-caves live event's fights follow the
// rules of every live-event battle, and count the event's finds from their kill loot.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/loot/LootResult.h"
#include "content/loot/Reward.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/units/UnitConfigFactory.h"
#include "content/units/UnitInfo.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "messages/config/GameConfigDto.h"
#include "messages/requests/events/CompetitiveRequests.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/GameModeResponses.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/caves/TreasureCavesSimulationData.h"
#include "progress/units/UnitCalculator.h"
#include "progression/GlobalData.h"
#include "sdk/events/GameEvent.h"
#include "server/BattleRoad.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/LiveEventBattles.h"
#include "server/ModeCooldowns.h"
#include "server/PlayerChanges.h"
#include "server/ServerLiveEvents.h"
#include "server/ServerQuests.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix {
namespace {

/// A start cooldown of the content, started afresh by its restart scheduler when it has one.
GeneralCooldownDto Cooldown(const std::optional<CooldownConfigDto>& config, const SchedulerConfig* scheduler) {
    GeneralCooldownDto cooldown;
    cooldown.cooldownConfig = config;
    if (scheduler != nullptr) {
        cooldown.resetCooldownScheduler = SimpleSchedulerConfigDto{
            .start = scheduler->GetStartTime().ToUnixMilliseconds(),
            .end = scheduler->GetEndTime().ToUnixMilliseconds(),
            .duration = scheduler->GetSlotLength().WholeMilliseconds(),
            .skipResetCooldownForNewSlot = scheduler->skipResetCooldownForNewSlot,
        };
    }
    return cooldown;
}

/// The cave's attempts: its own start cooldown of the content, started afresh by the caves' restart scheduler.
GeneralCooldownDto StartCooldown(const GameEventContext& context, const TreasureCaveConfig& cave) {
    std::optional<CooldownConfigDto> config;
    const auto& modes = context.config->gameModes;
    if (modes && modes->treasureCaves) {
        if (const TreasureCaveConfigDto* message =
                modes->treasureCaves->treasureCaves.Find(cave.treasureCaveProgressId)) {
            config = message->startEncounterCooldown;
        }
    }
    return Cooldown(config, cave.startEncounterCooldownResetScheduler.get());
}

/// The attempts that all caves share, on top of each cave's own: the device counts a start against both.
GeneralCooldownDto SharedStartCooldown(const GameEventContext& context) {
    const auto& modes = context.config->gameModes;
    const std::optional<CooldownConfigDto> config =
        modes && modes->treasureCaves ? modes->treasureCaves->startEncounterCooldown : std::nullopt;
    const SchedulerConfig* scheduler = context.content->treasureCaves != nullptr
                                           ? context.content->treasureCaves->startEncounterCooldownResetScheduler.get()
                                           : nullptr;
    return Cooldown(config, scheduler);
}

/// The player's caves, every cave of the content among them, a new one on its first set.
TreasureCavesStateDto& Caves(GameEventContext& context) {
    std::optional<GameModesDto>& modes = context.player.hero->progress->gameModes;
    if (!modes) {
        modes.emplace();
    }
    if (!modes->treasureCaves) {
        modes->treasureCaves.emplace();
    }
    TreasureCavesStateDto& caves = *modes->treasureCaves;
    if (context.content->treasureCaves == nullptr) {
        return caves;
    }
    if (!caves.startEncounterCooldown) {
        caves.startEncounterCooldown = SharedStartCooldown(context);
    }
    for (const TreasureCaveConfig* cave : context.content->treasureCaves->GetTreasureCaves(true)) {
        if (cave == nullptr ||
            std::ranges::find(caves.treasureCaves, cave->treasureCaveProgressId,
                              &TreasureCaveStateDto::treasureCaveProgressId) != caves.treasureCaves.end()) {
            continue;
        }
        caves.treasureCaves.push_back(TreasureCaveStateDto{.treasureCaveProgressId = cave->treasureCaveProgressId,
                                                           .startEncounterCooldown = StartCooldown(context, *cave)});
    }
    return caves;
}

/// A cave of the player's with its content, and the device's own record of it, read from and written back to the
/// state, whose rules the back end follows.
struct Cave {
    TreasureCaveStateDto* state = nullptr;
    const TreasureCaveConfig* config = nullptr;
    TreasureCaveProgressionData record;

    void Store() const {
        state->tierIndex = record.tierIndex;
        state->setIndex = record.setIndex;
        state->encounterIndex = record.encounterIndex;
        state->highestScoreOnCurrentSet = record.highestScoreOnCurrentSet;
        state->highestTierClaimed = record.highestTierClaimed;
        state->highestSetClaimed = record.highestSetClaimed;
    }
};

std::optional<GameEventOutcome> FindCave(GameEventContext& context, const std::string& caveId, Cave& cave) {
    cave.config =
        context.content->treasureCaves != nullptr ? context.content->treasureCaves->GetTreasureCave(caveId) : nullptr;
    if (cave.config == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No treasure cave is called {}", caveId));
    }
    std::vector<TreasureCaveStateDto>& caves = Caves(context).treasureCaves;
    const auto found = std::ranges::find(caves, caveId, &TreasureCaveStateDto::treasureCaveProgressId);
    cave.state = &*found;
    if (!cave.state->startEncounterCooldown) {
        cave.state->startEncounterCooldown = StartCooldown(context, *cave.config);
    }
    TreasureCaveProgressionData& record = cave.record;
    record.treasureCaveProgressId = caveId;
    record.tierIndex = cave.state->tierIndex;
    record.setIndex = cave.state->setIndex;
    record.encounterIndex = cave.state->encounterIndex;
    record.highestScoreOnCurrentSet = cave.state->highestScoreOnCurrentSet;
    record.highestTierClaimed = cave.state->highestTierClaimed;
    record.highestSetClaimed = cave.state->highestSetClaimed;
    record.InitModel(*context.content);
    return std::nullopt;
}

/// Takes one of the cave's attempts and one of those all caves share, or spends a play pass bought for this start
/// (which, as on the device, begins neither cooldown), or refuses. A developer's start is never refused, yet counts
/// the attempts that are there, as the device counts them.
std::optional<GameEventOutcome> TakeFightAttempts(GameEventContext& context, Cave& cave, bool cheat) {
    GeneralCooldownDto& own = *cave.state->startEncounterCooldown;
    GeneralCooldownDto& shared = *Caves(context).startEncounterCooldown;
    const std::string& id = cave.config->treasureCaveProgressId;
    if (!cheat) {
        return ModeCooldowns::TakeAttempts(context, {&own, &shared}, id, cave.config->startEncounterProduct.get());
    }
    for (GeneralCooldownDto* cooldown : {&own, &shared}) {
        if (PlayerChanges::CanActivate(context, *cooldown, id)) {
            PlayerChanges::Activate(context, *cooldown, id);
        }
    }
    return std::nullopt;
}

std::optional<GameEventOutcome> CheckOpen(const GameEventContext& context, const Cave& cave) {
    if (const std::optional<std::string> unmet = PlayerChanges::UnmetLock(context, cave.config->availabilityLock)) {
        return GameEventRefusals::Locked(fmt::format("{} is locked: {}", cave.config->treasureCaveProgressId, *unmet));
    }
    return std::nullopt;
}

// Fights of a cave

GameEventOutcome StartCave(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<StartEncounterRequestDto>(event.eventData.text);
    if (!request.locationId || request.gameRoundId.empty() || request.encounterSetId.empty()) {
        return GameEventRefusals::BadRequest("A treasure cave's fight needs its location, game round and cave");
    }
    if (context.rounds->Find(request.gameRoundId)) {
        return GameEventRefusals::BadRequest(fmt::format("The game round {} has begun already", request.gameRoundId));
    }
    Cave cave;
    if (auto refusal = FindCave(context, request.encounterSetId, cave)) {
        return *refusal;
    }
    const LocationConfig* location = context.content->GetLocation(*request.locationId, false);
    if (location == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No location is called {}", *request.locationId));
    }
    // A developer's start, on a back end that allows cheats, waives the locks and is never short of attempts.
    const bool cheat = context.cheatsAllowed && event.cheatData && event.cheatData->cheatEnabled;
    if (!cheat) {
        if (const std::optional<std::string> unmet = PlayerChanges::UnmetLock(context, location->unlockCriteria)) {
            return GameEventRefusals::Locked(fmt::format("{} is locked: {}", location->id, *unmet));
        }
        if (auto refusal = CheckOpen(context, cave)) {
            return *refusal;
        }
    }
    if (cave.record.GetSetConfig() == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("{} stands on no set", request.encounterSetId));
    }
    if (cave.record.IsSetCompleted()) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("The harvest of {} is complete and waits to be claimed", request.encounterSetId));
    }
    if (auto refusal = TakeFightAttempts(context, cave, cheat)) {
        return *refusal;
    }

    const bool offline = request.offlineGameplaySeed.has_value() && request.offlineUnitLootSeed.has_value();
    GameRoundRecord round{
        .gameRoundId = request.gameRoundId,
        .locationId = location->id,
        .encounterIndex = request.encounterIndex,
        .encounterSetId = request.encounterSetId,
        .gameplaySeed = offline ? *request.offlineGameplaySeed : PlayerChanges::SeedOf(event.eventId, "gameplay"),
        .unitLootSeed = offline ? *request.offlineUnitLootSeed : PlayerChanges::SeedOf(event.eventId, "loot"),
        .droppableUnitIds = std::nullopt,
        .startedOnMs = context.nowMs,
    };
    StartEncounterResponseDto answer;
    answer.gameplaySeed = round.gameplaySeed;
    answer.unitLootSeed = round.unitLootSeed;
    context.rounds->Start(std::move(round));
    return GameEventOutcome::Success(ToJson(answer));
}

/// How a cave's fight drops its loot unit: its urns' scores as they break, until the score reaches the set's target and
/// the fight is won; the urn that reaches it drops its whole score beside.
BattleGate::LootUnitDrops UrnDrops(const GameConfig& content, const TreasureCaveConfig& config,
                                   const TreasureCavesSetConfig* set) {
    BattleGate::LootUnitDrops drops{.unit = config.lootUnit};
    const GlobalData* globalData = GlobalDataProvider::GetGlobalData();
    const Universe* universe =
        globalData != nullptr && globalData->multiverse != nullptr ? globalData->multiverse->universe : nullptr;
    if (set != nullptr && universe != nullptr && set->scoreTarget > 0) {
        int small = 0;
        int medium = 0;
        int large = 0;
        TreasureCavesSetConfigExtension::GetUrnScores(*set, content, *universe, small, medium, large);
        drops.most = set->scoreTarget + std::max({small, medium, large, 0});
    }
    return drops;
}

template <class Request>
GameEventOutcome EndCave(GameEventContext& context, const GameEvent& event, bool victory) {
    const auto request = FromJson<Request>(event.eventData.text);
    std::optional<GameRoundRecord> round = context.rounds->Find(request.gameRoundId);
    if (!round) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("No battle {} has been started", request.gameRoundId));
    }
    if (round->locationId != request.locationId) {
        return GameEventRefusals::BadRequest(fmt::format("The battle {} was started at {}, not {}", request.gameRoundId,
                                                         round->locationId, request.locationId));
    }
    Cave cave;
    if (auto refusal = FindCave(context, round->encounterSetId, cave)) {
        return *refusal;
    }
    // The battle holds its score items within the set's target, and so does the roll again: what the last urn drops
    // beyond it is never found.
    const TreasureCavesSetConfig* set = cave.record.GetSetConfig();
    const std::shared_ptr<MaxLootConfigDto> maxLoot =
        set != nullptr ? TreasureCavesProgressionData::GetMaxLoot(*cave.config, *set) : nullptr;
    LootResult killLoot;
    if (auto refusal = PlayerChanges::RollKillLoot(context, *round, request.lootData, killLoot, maxLoot.get(), nullptr,
                                                   {UrnDrops(*context.content, *cave.config, set)},
                                                   request.levelPlayData ? &*request.levelPlayData : nullptr)) {
        return *refusal;
    }

    // The fight's score is what its urns and enemies dropped of the cave's score items, as on the device.
    const int score = TreasureCaveConfigExtension::GetScore(*cave.config, &killLoot);
    // The device wins a fight only as its finds reach the set's target, the developers' win too, which drops what
    // is missing: a win short of it is no win.
    if (victory && set != nullptr && score < set->scoreTarget) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("A fight of {} is won by a score of {}, and its kills drop {}",
                                                    cave.record.treasureCaveProgressId, set->scoreTarget, score));
    }
    CompleteEncounterResponseDto answer;
    if (victory && set != nullptr && cave.record.encounterIndex >= 0 &&
        cave.record.encounterIndex < std::ssize(set->encounters)) {
        const std::shared_ptr<const Reward>& reward =
            set->encounters[static_cast<size_t>(cave.record.encounterIndex)].reward;
        if (reward != nullptr) {
            answer.rewardResult =
                PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, "reward"));
            answer.rewardResult->eventId = event.eventId;
        }
    }
    cave.record.CompleteEncounter(victory, score);
    cave.Store();

    PlayerChanges::Add(context, killLoot);
    answer.inGameLootItems = PlayerChanges::Amounts(killLoot);
    context.rounds->End(round->gameRoundId);
    if (const LocationConfig* location = context.content->GetLocation(round->locationId, false)) {
        const bool quit = !victory && (!request.levelPlayData || request.levelPlayData->levelId.empty() ||
                                       request.levelPlayData->levelEndReason == "QUIT");
        // The caves pay the player alone, and their battles' health is the score to reach, which the gate does not
        // judge: the damage counts within the line-up's reach.
        const int struck =
            BattleGate::Judge(context, *location, &*round, request.levelPlayData, request.damageDealt,
                              BattleGate::Ending{.victory = victory, .pays = BattleGate::Pays::PlayerAlone},
                              BattleGate::Fought{})
                .struck;
        ServerQuests::OnEncounterCompleted(context, *location, round->encounterIndex, victory, quit, false, struck);
    }
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome CompleteCave(GameEventContext& context, const GameEvent& event) {
    return EndCave<CompleteEncounterRequestDto>(context, event, true);
}

GameEventOutcome FailCave(GameEventContext& context, const GameEvent& event) {
    return EndCave<FailEncounterRequestDto>(context, event, false);
}

// Fights of the caves' live event

/// The event's finds in the fight's kill loot, counted into its state as the device counts them; what the kills
/// dropped the live-event rules keep.
template <class Request>
std::optional<GameEventOutcome> CountFinds(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<Request>(event.eventData.text);
    const std::optional<GameRoundRecord> round = context.rounds->Find(request.gameRoundId);
    if (!round) {
        // The live-event rules refuse it.
        return std::nullopt;
    }
    LootResult killLoot;
    if (auto refusal = PlayerChanges::RollKillLoot(context, *round, request.lootData, killLoot, nullptr, nullptr,
                                                   LiveEventBattles::LootUnits(context, *round),
                                                   request.levelPlayData ? &*request.levelPlayData : nullptr)) {
        return refusal;
    }
    LiveEventPlayerStateDto* liveEvent = ServerLiveEvents::Find(context.player, round->liveEventId);
    if (liveEvent == nullptr || !liveEvent->config || !liveEvent->config->treasureCaves) {
        return std::nullopt;
    }
    const std::string* collectItemId = liveEvent->config->parameters.Find("collect_item");
    const ItemConfig* collectItem =
        collectItemId != nullptr ? context.content->GetItem(*collectItemId, false) : nullptr;
    TreasureCavesLiveEventStateDto& caves = *liveEvent->config->treasureCaves;
    caves.numCollected += killLoot.CountItem(collectItem);
    const int needed = caves.encounterIndex >= 0 && caves.encounterIndex < std::ssize(caves.numNeeded)
                           ? caves.numNeeded[static_cast<size_t>(caves.encounterIndex)]
                           : 0;
    if (caves.numCollected >= needed) {
        caves.numCollected = 0;
        ++caves.encounterIndex;
        if (caves.encounterIndex >= std::ssize(caves.numNeeded)) {
            caves.encounterIndex = 0;
        }
    }
    return std::nullopt;
}

GameEventOutcome CompleteCavesEvent(GameEventContext& context, const GameEvent& event) {
    if (auto refusal = CountFinds<CompleteEncounterRequestDto>(context, event)) {
        return *refusal;
    }
    return LiveEventBattles::Rules().complete(context, event);
}

GameEventOutcome FailCavesEvent(GameEventContext& context, const GameEvent& event) {
    if (auto refusal = CountFinds<FailEncounterRequestDto>(context, event)) {
        return *refusal;
    }
    return LiveEventBattles::Rules().fail(context, event);
}

// Claims and runs

/// The harvest of the cave's completed set, granted as the device then counts it, and the cave moved on.
GameEventOutcome ClaimSet(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimTreasureCavesSetRequestDto>(event.eventData.text);
    Cave cave;
    if (auto refusal = FindCave(context, request.treasureCaveProgressId, cave)) {
        return *refusal;
    }
    if (request.tierIndex != cave.record.tierIndex || request.setIndex != cave.record.setIndex) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("{} stands on tier {} set {}, not tier {} set {}", request.treasureCaveProgressId,
                        cave.record.tierIndex, cave.record.setIndex, request.tierIndex, request.setIndex));
    }
    if (!cave.record.IsSetCompleted()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("Set {} of tier {} of {} is not completed", request.setIndex,
                                                    request.tierIndex, request.treasureCaveProgressId));
    }
    ClaimTreasureCavesSetResponseDto answer;
    if (const std::shared_ptr<const Reward> reward = cave.record.GetSetReward()) {
        answer.rewardResult = PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, "harvest"));
        answer.rewardResult->eventId = event.eventId;
    }
    cave.record.ClaimSet();
    cave.Store();
    return GameEventOutcome::Success(ToJson(answer));
}

/// The player's strongest line-ups for the cave, dealt as the device deals them for its prediction.
std::vector<std::vector<UnitCalculator::UnitPower>> Lineups(const GameEventContext& context,
                                                            const TreasureCaveConfig& cave) {
    const GameConfig& content = *context.content;
    const LineupFiltersConfig* filters = cave.lineupRestrictions ? &*cave.lineupRestrictions : nullptr;
    std::vector<UnitCalculator::UnitPower> powers;
    for (const UnitPlayerStateDto& owned : context.player.hero->units->units) {
        const UnitTypeConfig* type = content.GetUnit(owned.unitId, false);
        if (type == nullptr || (filters != nullptr && !filters->MatchesAllFilters(type, owned.rank))) {
            continue;
        }
        const UnitInfo info = ResponseDtoTranslator::GetUnitInfo(owned);
        UnitConfig unit = UnitConfigFactory::CreateFromProgression(*type, &info, content, {}, {}, {}, false);
        const int power = UnitCalculator::GetTotalUnitPowerWithIdols(unit, content);
        powers.push_back({.unitConfig = std::move(unit), .power = power});
    }
    return UnitCalculator::DealTreasureCavesSimulateLineups(std::move(powers));
}

SimulateTreasureCavesRunLineupsDto ToDto(const TreasureCavesSimulationData& prediction) {
    SimulateTreasureCavesRunLineupsDto lineups{.power = prediction.sumLineupsPower, .lineups = {{}}};
    for (const TreasureCavesSimulationData::Lineup& lineup : prediction.lineups) {
        if (std::ssize(lineup) != TreasureCavesSimulationData::kLineupSize) {
            continue;
        }
        SimulateTreasureCavesRunLineupDto answered{.lineupPower = TreasureCavesSimulationData::GetLineupPower(&lineup),
                                                   .units = {{}}};
        for (const UnitCalculator::UnitPower& unit : lineup) {
            answered.units->push_back({.unitId = unit.unitConfig.Type().id, .power = unit.power});
        }
        lineups.lineups->push_back(std::move(answered));
    }
    return lineups;
}

/// An auto-harvest: the cave's last claimed set run again by the player's strongest line-ups, which earn the score
/// that their power gives, exactly as the device predicts it; it takes an attempt, or a play pass just spent.
GameEventOutcome SimulateRun(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SimulateTreasureCavesRunRequestDto>(event.eventData.text);
    if (!request.liveEventId.empty()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotServed,
                                        "A live event's caves are not auto-harvested here");
    }
    Cave cave;
    if (auto refusal = FindCave(context, request.treasureCaveProgressId, cave)) {
        return *refusal;
    }
    const bool cheat = context.cheatsAllowed && event.cheatData && event.cheatData->cheatEnabled;
    if (!cheat) {
        if (!cave.record.CanSimulateOnCurrentSet()) {
            return GameEventOutcome::Refuse(
                GameEventHandlers::kNotAllowed,
                fmt::format("{} is not auto-harvested from its current set", request.treasureCaveProgressId));
        }
        if (auto refusal = CheckOpen(context, cave)) {
            return *refusal;
        }
    }
    const TreasureCavesSetConfig* simulationSet = cave.record.GetSimulationSet();
    if (simulationSet == nullptr) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("{} has claimed no harvest to run again", request.treasureCaveProgressId));
    }
    // An auto-harvest takes the cave's own attempt alone, as the device counts it.
    if (auto refusal =
            ModeCooldowns::TakeAttempt(context, *cave.state->startEncounterCooldown,
                                       cave.config->treasureCaveProgressId, cave.config->startEncounterProduct.get())) {
        return *refusal;
    }

    const TreasureCavesSimulationData prediction(Lineups(context, *cave.config), *simulationSet,
                                                 cave.config->scoreItems);
    SimulateTreasureCavesRunResponseDto answer;
    if (const std::shared_ptr<const Reward> reward = prediction.GetReward()) {
        // The predicted amounts themselves: the run draws nothing.
        answer.rewardResult = PlayerChanges::GrantCertain(context, *reward, 1);
        answer.rewardResult->eventId = event.eventId;
    }
    answer.lineups = ToDto(prediction);
    return GameEventOutcome::Success(ToJson(answer));
}

/// The developers' place in a cave: its tier, set and fights won, the set before it counted as claimed.
GameEventOutcome CheatSetCaveData(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetTreasureCavesStateRequestDto>(event.eventData.text);
    Cave cave;
    if (auto refusal = FindCave(context, request.treasureCaveProgressId, cave)) {
        return *refusal;
    }
    const TreasureCavesSetConfig* set = cave.config->GetSet(request.tierIndex, request.setIndex);
    if (set == nullptr || request.encounterIndex < 0 || request.encounterIndex >= std::ssize(set->encounters)) {
        return GameEventRefusals::BadRequest(fmt::format("{} has no tier {} set {} fight {}",
                                                         request.treasureCaveProgressId, request.tierIndex,
                                                         request.setIndex, request.encounterIndex));
    }
    TreasureCaveProgressionData& record = cave.record;
    record.tierIndex = request.tierIndex;
    record.setIndex = request.setIndex;
    record.encounterIndex = request.encounterIndex;
    record.highestScoreOnCurrentSet = 0;
    record.highestTierClaimed.reset();
    record.highestSetClaimed.reset();
    record.UpdateHighestTierAndSetToPreviousSet();
    cave.Store();
    return GameEventOutcome::Success();
}

}  // namespace

void AddTreasureCavesHandlers(GameEventHandlers& handlers) {
    handlers.Road().Add(
        {LocationType::TreasureCaves},
        BattleRules{
            .start = StartCave, .complete = CompleteCave, .fail = FailCave, .pays = BattleGate::Pays::PlayerAlone});
    handlers.Road().Add({LocationType::TreasureCavesEvent}, BattleRules{.start = LiveEventBattles::Rules().start,
                                                                        .complete = CompleteCavesEvent,
                                                                        .fail = FailCavesEvent,
                                                                        .autoWin = LiveEventBattles::Rules().autoWin});
    handlers.AddNeedingConfig({
        {"CLAIM_TREASURE_CAVES_SET_REWARD_2", ClaimSet},
        {"SIMULATE_TREASURE_CAVES_RUN", SimulateRun},
    });
    handlers.AddCheats({{"CHEAT__SET_TREASURE_CAVES_DATA_2", CheatSetCaveData}});
}

}  // namespace grix
