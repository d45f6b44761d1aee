// Campaign battles and raids: the campaign's rules on the battle road, starting with the energy and seeds, completing
// and failing with the reward and the kill loot rolled again from the seed and the kills; raids; and the start state
// of a new player.

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "base/DateTime.h"
#include "base/Json.h"
#include "battle/flow/InGameEvents.h"
#include "battle/modes/UnitLootDecider.h"
#include "content/GameConfig.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/schedules/EnergyConfig.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/EncounterEnergy.h"
#include "content/world/LocationConfig.h"
#include "content/world/LockConfig.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/BattleGate.h"
#include "server/BattleRoad.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/PlayerChanges.h"
#include "server/ServerOffers.h"
#include "server/ServerQuests.h"

namespace grix {
namespace {

bool IsCampaign(const LocationConfig& location) {
    return location.type == LocationType::Campaign || location.type == LocationType::CampaignElite ||
           location.type == LocationType::CampaignBoss;
}

LocationPlayerStateDto* FindProgress(GameEventContext& context, const std::string& locationId) {
    auto& locations = context.player.hero->progress->locations;
    const auto found = std::ranges::find(locations, locationId, &LocationPlayerStateDto::locationId);
    return found != locations.end() ? &*found : nullptr;
}

LocationPlayerStateDto& Progress(GameEventContext& context, const std::string& locationId) {
    if (LocationPlayerStateDto* found = FindProgress(context, locationId)) {
        return *found;
    }
    auto& locations = context.player.hero->progress->locations;
    locations.push_back(LocationPlayerStateDto{.locationId = locationId});
    return locations.back();
}

EncounterPlayerStateDto& EncounterProgress(LocationPlayerStateDto& location, int encounterIndex) {
    if (std::ssize(location.encounters) <= encounterIndex) {
        location.encounters.resize(static_cast<size_t>(encounterIndex) + 1);
    }
    return location.encounters[static_cast<size_t>(encounterIndex)];
}

bool CompletedOnce(const GameEventContext& context, const std::string& locationId, int encounterIndex) {
    return PlayerChanges::CompletedOnce(context, locationId, encounterIndex);
}

/// The location and encounter of a request, or the refusal.
std::optional<GameEventOutcome> FindEncounter(const GameEventContext& context, const std::string& locationId,
                                              int encounterIndex, const LocationConfig*& location) {
    location = context.content->GetLocation(locationId, false);
    if (location == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No location is called {}", locationId));
    }
    if (!IsCampaign(*location)) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotServed,
            fmt::format("The local back end serves the campaign only, and {} is a {} location", locationId,
                        EnumName(location->type)));
    }
    if (encounterIndex < 0 || encounterIndex >= location->GetNumEncounters()) {
        return GameEventRefusals::BadRequest(fmt::format("{} has no encounter {}", locationId, encounterIndex));
    }
    return std::nullopt;
}

/// The hero-level and location parts of the lock: what the campaign's locations are unlocked by.
std::optional<GameEventOutcome> CheckUnlocked(GameEventContext& context, const LocationConfig& location,
                                              int encounterIndex) {
    if (const std::optional<std::string> unmet = PlayerChanges::UnmetLock(context, location.unlockCriteria)) {
        return GameEventRefusals::Locked(fmt::format("{} is locked: {}", location.id, *unmet));
    }
    // A harder encounter of a location opens once the one before it has been won.
    if (encounterIndex > 0 && !CompletedOnce(context, location.id, encounterIndex - 1)) {
        return GameEventRefusals::Locked(fmt::format("Encounter {} of {} opens once encounter {} has been won",
                                                     encounterIndex, location.id, encounterIndex - 1));
    }
    return std::nullopt;
}

GameEventOutcome StartEncounter(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<StartEncounterRequestDto>(event.eventData.text);
    if (!request.liveEventId.empty() || !request.encounterSetId.empty()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotServed,
                                        "The local back end serves no live events or game modes yet");
    }
    if (!request.locationId || request.gameRoundId.empty()) {
        return GameEventRefusals::BadRequest("A battle needs its location and game round");
    }
    if (context.rounds->Find(request.gameRoundId)) {
        return GameEventRefusals::BadRequest(fmt::format("The game round {} has begun already", request.gameRoundId));
    }
    const LocationConfig* location = nullptr;
    if (auto refusal = FindEncounter(context, *request.locationId, request.encounterIndex, location)) {
        return *refusal;
    }
    if (auto refusal = CheckUnlocked(context, *location, request.encounterIndex)) {
        return *refusal;
    }

    // As on the client: the whole cost must be there, and the start takes its part of it. The game's first battle
    // costs nothing until it is won.
    const int totalCost = EncounterEnergy::GetCost(*context.content, *location, request.encounterIndex,
                                                   CompletedOnce(context, location->id, request.encounterIndex));
    const int energy = PlayerChanges::CurrentEnergy(context);
    if (energy < totalCost) {
        return GameEventRefusals::NotEnough(
            fmt::format("{} costs {} energy and the player has {}", location->id, totalCost, energy));
    }
    if (auto refusal = PlayerChanges::SpendEnergy(
            context, context.content->energy->GetStartEncounterEnergyCost(totalCost, request.liveEventId))) {
        return *refusal;
    }

    const bool offline = request.offlineGameplaySeed.has_value() && request.offlineUnitLootSeed.has_value();
    GameRoundRecord round{
        .gameRoundId = request.gameRoundId,
        .locationId = location->id,
        .encounterIndex = request.encounterIndex,
        .gameplaySeed = offline ? *request.offlineGameplaySeed : PlayerChanges::SeedOf(event.eventId, "gameplay"),
        .unitLootSeed = offline ? *request.offlineUnitLootSeed : PlayerChanges::SeedOf(event.eventId, "loot"),
        .droppableUnitIds = std::nullopt,
        .startedOnMs = context.nowMs,
    };
    // The encounter's health, which a win takes and the battle's report is judged by.
    if (const std::shared_ptr<const EncounterConfig> played = location->GetEncounterInData(request.encounterIndex)) {
        round.levelId = played->levelId;
        round.enemyHp = std::max(0, played->enemyHp);
    }
    if (!offline) {
        round.droppableUnitIds.emplace();
        for (const UnitTypeConfig* unit : context.content->playerUnits) {
            if (unit != nullptr) {
                round.droppableUnitIds->push_back(unit->id);
            }
        }
    }
    LocationPlayerStateDto& progress = Progress(context, location->id);
    progress.startedOnce = true;
    if (location->scheduler != nullptr) {
        // As on the client: a scheduled location's run is counted from its latest start.
        progress.lock = LocationLockStatusPlayerStateDto{.startedOn = std::to_string(context.nowMs)};
    }
    EncounterProgress(progress, request.encounterIndex);

    StartEncounterResponseDto answer;
    answer.gameplaySeed = round.gameplaySeed;
    answer.unitLootSeed = round.unitLootSeed;
    answer.droppableUnitIds = round.droppableUnitIds.value_or(std::vector<std::string>());
    context.rounds->Start(std::move(round));
    return GameEventOutcome::Success(ToJson(answer));
}

/// The battle of a completion or failure, which must have been started and not yet ended.
std::optional<GameEventOutcome> FindRound(GameEventContext& context, const std::string& locationId,
                                          const std::string& gameRoundId, GameRoundRecord& round,
                                          const LocationConfig*& location) {
    std::optional<GameRoundRecord> found = context.rounds->Find(gameRoundId);
    if (!found) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("No battle {} has been started", gameRoundId));
    }
    if (found->locationId != locationId) {
        return GameEventRefusals::BadRequest(
            fmt::format("The battle {} was started at {}, not {}", gameRoundId, found->locationId, locationId));
    }
    round = std::move(*found);
    return FindEncounter(context, round.locationId, round.encounterIndex, location);
}

void SpendCompletionEnergy(GameEventContext& context, const LocationConfig& location, int encounterIndex,
                           bool completedBefore, bool victory) {
    const int cost =
        context.content->energy->GetCompleteEncounterEnergyCost(location, encounterIndex, completedBefore, victory);
    if (cost >= 1) {
        // The battle has been played, so the energy is taken whatever is left.
        PlayerChanges::SetEnergy(context, std::max(0, PlayerChanges::CurrentEnergy(context) - cost));
    }
}

/// A started battle as it ends: its round and location, what its kills dropped, whether its encounter had been
/// completed before, and the health that the battle took as the battle gate counts it.
struct EndingBattle {
    GameRoundRecord round;
    const LocationConfig* location = nullptr;
    LootResult killLoot;
    bool completedBefore = false;
    int struck = 0;
};

/// Finds the started battle, rolls its kill loot again and takes the energy of its end.
template <class Request>
std::optional<GameEventOutcome> BeginEnding(GameEventContext& context, const GameEvent& event, const Request& request,
                                            bool victory, EndingBattle& battle) {
    if (auto refusal = FindRound(context, request.locationId, request.gameRoundId, battle.round, battle.location)) {
        return refusal;
    }
    // The campaign pays the player alone: a report that the gate cannot judge is taken, within what it allows.
    const BattleGate::Verdict verdict = BattleGate::Judge(
        context, *battle.location, &battle.round, request.levelPlayData, request.damageDealt,
        BattleGate::Ending{.victory = victory,
                           .developersWin = victory && !GameEventRefusals::UnlessCheat(context, event).has_value(),
                           .pays = BattleGate::Pays::PlayerAlone},
        BattleGate::Fought{
            .levelId = battle.round.levelId, .mostHp = BattleGate::kAnyHp, .startHp = battle.round.enemyHp});
    if (verdict.refusal) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, *verdict.refusal);
    }
    battle.struck = verdict.struck;
    if (auto refusal = PlayerChanges::RollKillLoot(context, battle.round, request.lootData, battle.killLoot, nullptr,
                                                   {}, {}, request.levelPlayData ? &*request.levelPlayData : nullptr)) {
        return refusal;
    }
    battle.completedBefore = CompletedOnce(context, battle.location->id, battle.round.encounterIndex);
    SpendCompletionEnergy(context, *battle.location, battle.round.encounterIndex, battle.completedBefore, victory);
    return std::nullopt;
}

/// What every end keeps, won or lost: the kill loot, the spells used up, the round closed and the quests counted.
template <class Request>
GameEventOutcome FinishEnding(GameEventContext& context, const Request& request, bool victory,
                              const EndingBattle& battle, CompleteEncounterResponseDto& answer) {
    PlayerChanges::Add(context, battle.killLoot);
    answer.inGameLootItems = PlayerChanges::Amounts(battle.killLoot);
    context.rounds->End(battle.round.gameRoundId);
    // As the client's quest updater judges it: a battle given up, or ended unplayed with an empty report, is no play.
    const bool quit = !victory && (!request.levelPlayData || request.levelPlayData->levelId.empty() ||
                                   request.levelPlayData->levelEndReason == "QUIT");
    ServerQuests::OnEncounterCompleted(context, *battle.location, battle.round.encounterIndex, victory, quit, false,
                                       battle.struck);
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome CompleteEncounter(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<CompleteEncounterRequestDto>(event.eventData.text);
    EndingBattle battle;
    if (auto refusal = BeginEnding(context, event, request, true, battle)) {
        return *refusal;
    }
    const int encounterIndex = battle.round.encounterIndex;
    LocationPlayerStateDto& locationProgress = Progress(context, battle.location->id);
    EncounterPlayerStateDto& progress = EncounterProgress(locationProgress, encounterIndex);
    progress.completed = true;
    progress.completedOnce = true;
    if (battle.location->afterCompleteState == LocationConfig::AfterCompleteState::Available) {
        // A location that stays open after it is won starts a new run at its next start.
        locationProgress.lock.reset();
    }

    CompleteEncounterResponseDto answer;
    if (const std::shared_ptr<const Reward> reward =
            battle.location->GetReward(encounterIndex, !battle.completedBefore)) {
        answer.rewardResult = PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, "reward"));
        answer.rewardResult->eventId = event.eventId;
    }
    return FinishEnding(context, request, true, battle, answer);
}

GameEventOutcome FailEncounter(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<FailEncounterRequestDto>(event.eventData.text);
    EndingBattle battle;
    if (auto refusal = BeginEnding(context, event, request, false, battle)) {
        return *refusal;
    }
    // A lost battle pays no reward but keeps what its kills dropped.
    CompleteEncounterResponseDto answer;
    // The offer that a first defeat brings follows a battle that the player lost. A battle that ended unplayed, left
    // by a kill of the game or given up unseen, is told with an empty report of no level: lost all the same, but
    // nobody saw it lost. A training battle, as a creature's try-out, stakes nothing: leaving it loses nothing.
    if (!battle.location->training && request.levelPlayData && !request.levelPlayData->levelId.empty()) {
        ServerOffers::OnDefeat(context);
    }
    return FinishEnding(context, request, false, battle, answer);
}

/// The raid counters of a location, started again once the restart window in which the first raid fell is over.
RaidStateDto CurrentRaidState(const GameEventContext& context, const std::optional<RaidStateDto>& stored) {
    if (!stored || stored->firstRaidedOn.empty()) {
        return RaidStateDto();
    }
    const DateTime now = DateTime::FromUnixMilliseconds(context.nowMs);
    const DateTime first = DateTime::FromUnixMilliseconds(std::stoll(stored->firstRaidedOn));
    if (SchedulerConfig::GetSchedulerSlot(context.content->raid.restartScheduler.get(), first).InSlot(now)) {
        return *stored;
    }
    return RaidStateDto{.raidedOnce = stored->raidedOnce};
}

GameEventOutcome RaidLocation(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<RaidLocationRequestDto>(event.eventData.text);
    const LocationConfig* location = nullptr;
    if (auto refusal = FindEncounter(context, request.locationId, request.encounterIndex, location)) {
        return *refusal;
    }
    if (!location->HasRaid()) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} cannot be raided", location->id));
    }
    if (!CompletedOnce(context, location->id, request.encounterIndex)) {
        return GameEventRefusals::Locked(fmt::format("{} is raided only once it has been won", location->id));
    }
    EncounterPlayerStateDto& progress = EncounterProgress(Progress(context, location->id), request.encounterIndex);
    RaidStateDto raid = CurrentRaidState(context, progress.raid);
    if (raid.numRaids >= context.content->raid.numRaidsPerRestart) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("{} has been raided {} times already", location->id, raid.numRaids));
    }
    const ItemConfig* ticket = context.content->standardItems.raidTicketItem;
    if (ticket == nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotServed, "The content has no raid ticket");
    }
    if (auto refusal = PlayerChanges::Take(*context.player.hero, {ItemAmountConfig(ticket, 1)}, "A raid")) {
        return *refusal;
    }
    if (auto refusal = PlayerChanges::SpendEnergy(context, location->GetEnergyCost(request.encounterIndex))) {
        return *refusal;
    }
    if (raid.firstRaidedOn.empty()) {
        raid.firstRaidedOn = std::to_string(context.nowMs);
    }
    raid.numRaids++;
    raid.raidedOnce = true;
    progress.raid = raid;

    RaidLocationResponseDto answer;
    answer.raidState = raid;
    if (const std::shared_ptr<const Reward> reward = location->GetReward(request.encounterIndex, true)) {
        answer.rewardResult = PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, "raid"));
        answer.rewardResult->eventId = event.eventId;
    }
    ServerQuests::OnEncounterCompleted(context, *location, request.encounterIndex, true, false, true, 0);
    return GameEventOutcome::Success(ToJson(answer));
}

/// Grants a new player's start state once, as the client's record does. The client claims again whenever its
/// record is new, after a reinstall too; a player who has it gets a success that changes nothing.
GameEventOutcome ClaimStartState(GameEventContext& context, const GameEvent& /*event*/) {
    HeroPlayerStateDto& hero = *context.player.hero;
    if (hero.claimedStartState) {
        return GameEventOutcome::Success();
    }
    const GameConfig& content = *context.content;
    hero.energy->currentAmount = content.energy->initialMaxAmount;
    hero.energy->lastUpdatedThreshold = std::to_string(context.nowMs);
    if (!hero.equipment->equipmentItems) {
        hero.equipment->equipmentItems.emplace();
    }
    for (const auto& [id, item] : content.items) {
        if (item->itemType != ItemType::Equipment || !item->equipment || !item->equipment->startEquipped) {
            continue;
        }
        // The hero wears what the slot starts with unless something is there already; it is owned either way.
        std::optional<EquippedItemDto>* place =
            PlayerChanges::EquipmentPlace(*hero.equipment->equipmentItems, item->equipment->slot);
        if (place != nullptr && !*place) {
            *place = EquippedItemDto{.itemId = item->id};
        }
        PlayerChanges::Add(context, item->id, 1);
    }
    for (const ItemAmountConfig& startItem : content.startItems) {
        // The start state's energy is the content's initial amount, set above; the client's record counts energy
        // start items towards nothing else. Equipment worn from the start and listed again stays within its
        // maximum, as the client stores it.
        if (startItem.item != nullptr && startItem.item->itemType != ItemType::Energy) {
            PlayerChanges::Add(context, startItem.item->id, startItem.amount);
        }
    }
    // The spells that need no attunement are there from the start.
    PlayerChanges::AddAttunementXp(context, 0);
    hero.claimedStartState = true;
    return GameEventOutcome::Success();
}

}  // namespace

void AddEncounterHandlers(GameEventHandlers& handlers) {
    handlers.Road().Add({LocationType::Campaign, LocationType::CampaignElite, LocationType::CampaignBoss},
                        BattleRules{.start = StartEncounter,
                                    .complete = CompleteEncounter,
                                    .fail = FailEncounter,
                                    .pays = BattleGate::Pays::PlayerAlone});
    handlers.AddNeedingConfig({
        {"RAID_LOCATION_3", RaidLocation},
        {"CLAIM_START_STATE", ClaimStartState},
    });
}

}  // namespace grix
