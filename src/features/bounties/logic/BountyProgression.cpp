/*
 * Keeps the player's bounties in step with the server and works out how the mobs of a bounty live
 * event are arranged. Bounties are fetched when asked for, on the first check, after a schedule
 * reset or when a new one unlocks; answers are written to the progression data, saved and
 * announced through onGetBounties. Set rewards are claimed with a similar request, and each of the
 * two has a flag that stops a second one overlapping. For live events, encounter records become
 * playable encounters, which are grouped by rarity and ranked by how deeply they depend on one
 * another. Positions in the event's encounter list identify encounters throughout.
 */
#include "features/bounties/logic/BountyProgression.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Bind.h"
#include "battle/definitions/UnitStatModifier.h"
#include "content/GameConfig.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "content/modes/BountiesConfig.h"
#include "content/parser/FilterReaders.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "messages/responses/GameModeResponses.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/rewards/RewardUtil.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix {
namespace {

// Turns a position into its bounty data. It returns null for a position out of range, an empty
// record or a record without a bounty, so callers can pass positions unchecked. The pointer refers
// into the live event's record and is valid only while that record is.
const BountyLiveEventEncounterConfigDto* BountyOf(const LiveEventProgressionData& liveEvent, int position) {
    if (position < 0 || position >= std::ssize(liveEvent.encounters)) {
        return nullptr;
    }
    const std::shared_ptr<LiveEventEncounterProgressionData>& record =
        liveEvent.encounters[static_cast<size_t>(position)];
    return record != nullptr && record->bounty ? &*record->bounty : nullptr;
}

}  // namespace

BountyProgression::BountyProgression(UserProgression& userProgression, GameServices& gameServices,
                                     const Universe& universe, const GameConfig& gameConfig)
    : userProgression(userProgression),
      universe(universe),
      gameConfig(gameConfig),
      userProgressionData(userProgression.userProgressionData),
      gameEventService(gameServices.gameEventService) {}

// Fetching and claiming

void BountyProgression::GetBounties(bool forceRefresh, bool cheatGetAll) {
    // NeedsRefresh comes last because it has a side effect: its first call uses up the refresh due
    // after start. A forced or cheat fetch skips it, so the next plain call still goes to the
    // server.
    if (cheatGetAll || forceRefresh || NeedsRefresh()) {
        GetBountiesFromServer(cheatGetAll);
        return;
    }
    // Nothing needs fetching, so listeners are told at once, before this call returns, and read
    // the data already stored.
    onGetBounties(true);
}

void BountyProgression::GetBountiesFromServer(bool cheatGetAll) {
    // A request made while another is under way is dropped, whatever its cheat flag. Its caller is
    // served by the onGetBounties of the pending one.
    if (waitingForGetBounties) {
        return;
    }
    waitingForGetBounties = true;
    auto onAnswer = Bind(this, [this](std::optional<GetBountiesResponseDto> answer, MaybeError error) {
        // Cleared before the listeners run, so that one of them can start a new fetch from inside
        // onGetBounties.
        waitingForGetBounties = false;
        // On an error the stored bounties stay as they were and listeners get false. An answer
        // without bounties isn't an error: it is passed on as null and still saved.
        if (!error) {
            SaveToUserProgressionData(answer && answer->bounties ? &*answer->bounties : nullptr);
            userProgressionData.SaveNow();
        }
        onGetBounties(!error.has_value());
    });
    if (cheatGetAll) {
        gameEventService.Cheat_GetAllBounties(std::move(onAnswer));
    } else {
        gameEventService.GetBounties(std::move(onAnswer));
    }
}

bool BountyProgression::NeedsRefresh() {
    // Not a pure query: the first call sets the flag and answers true without looking at any
    // bounty. Calling it merely to check would swallow that refresh.
    if (!firstTimeSinceAppStartRefreshed) {
        firstTimeSinceAppStartRefreshed = true;
        return true;
    }
    for (const std::shared_ptr<BountyProgressionData>& bounty : userProgressionData.bounties.bounties) {
        if (bounty != nullptr && BountyNeedRefresh(*bounty)) {
            return true;
        }
    }
    // Checked last, when no stored bounty is out of date: a bounty may have unlocked since the
    // last fetch and have no progression yet.
    return HasUnlockedBountyWithoutProgression();
}

bool BountyProgression::BountyNeedRefresh(const BountyProgressionData& bounty) const {
    // A bounty without a creation time can't be matched to a slot and counts as out of date.
    // Without a reset schedule, one that has a time never goes out of date.
    if (!bounty.createdOn) {
        return true;
    }
    const SchedulerConfig* scheduler = gameConfig.standardSchedulers.bountiesResetScheduler.get();
    if (scheduler == nullptr) {
        return false;
    }
    const DateTime slotStart = scheduler->GetCurrentSlotStartTime(TimeManager::ServerTimeUtc());
    // Only a bounty created after the current slot began is still good. For a slot that starts at
    // 06:00, one created at 05:59 or at exactly 06:00 is refreshed, and one from 06:01 is kept.
    // Both times are on the server's clock, so the device's clock setting should not decide the
    // result.
    return !(TimeManager::ConvertToServerTime(*bounty.createdOn) > slotStart);
}

// Looks for a configured bounty that the player has no progression for although its availability
// lock is open. The first match is enough, as one fetch brings the states of the bounties
// together.
bool BountyProgression::HasUnlockedBountyWithoutProgression() const {
    if (gameConfig.bounties == nullptr) {
        return false;
    }
    for (const auto& [bountyProgressId, bounty] : gameConfig.bounties->bounties) {
        if (bounty == nullptr || userProgressionData.bounties.GetBounty(bountyProgressId, false) != nullptr) {
            continue;
        }
        if (LockProgression::IsUnlocked(userProgressionData, bounty->availabilityLock, nullptr, false)) {
            GrixLogger::LogDebug("Has unlocked new bounty: {}", bountyProgressId);
            return true;
        }
    }
    return false;
}

// Returns false if the bounty is unknown or a claim is already pending. True means either that a
// request was sent or that the current set has nothing to claim, and in the latter case the
// callback is never called. A caller that waits for the callback must not rely on the return value
// alone.
bool BountyProgression::ClaimSetReward(const std::string& bountyProgressId, std::shared_ptr<const Reward> reward,
                                       OnClaimBountyReward callback) {
    const std::shared_ptr<BountyProgressionData> bounty =
        userProgressionData.bounties.GetBounty(bountyProgressId, true);
    if (bounty == nullptr || waitingForClaimSetReward) {
        return false;
    }
    const int setIndex = bounty->setIndex;
    // The index is checked against the list before it is used, so a bounty whose set index is past
    // its last set, or negative, counts as having nothing to claim.
    if (setIndex < 0 || setIndex >= std::ssize(bounty->tierSets) ||
        !bounty->tierSets[static_cast<size_t>(setIndex)].CanClaimSetReward()) {
        return true;
    }
    // Set only after the early returns. Setting it sooner would block later claims, since just the
    // server's answer clears it.
    waitingForClaimSetReward = true;
    const std::string logHint = fmt::format("Bounty set reward: tier: {} set: {}", bounty->tierIndex, setIndex);
    gameEventService.ClaimBountySetReward(
        setIndex, bountyProgressId,
        Bind(this, [this, reward = std::move(reward), logHint, callback = std::move(callback)](
                       std::optional<ClaimBountySetRewardResponseDto> answer, MaybeError error) {
            // Cleared whether or not the claim succeeded, and before the callback, which may
            // therefore start the next claim.
            waitingForClaimSetReward = false;
            std::shared_ptr<RewardResult> rewardResult;
            if (!error) {
                const RewardResultDto* dto = answer && answer->rewardResult ? &*answer->rewardResult : nullptr;
                // The locally known reward goes along with the server's result, which may be
                // absent. The inbox is updated before the bounty state, and both are covered by
                // the single save below.
                rewardResult = userProgressionData.inbox.AddRewardResult(dto, reward.get(), logHint, true);
                if (answer && answer->bountyState) {
                    UpdateBountyProgression(*answer->bountyState);
                }
                userProgressionData.SaveNow();
            }
            if (callback) {
                // The callback also hears of failures, with false and a null reward result.
                callback(!error.has_value(), rewardResult);
            }
        }));
    return true;
}

// Applies the server's state to the stored bounty in place. A state for a bounty the player
// doesn't have is ignored here; a full fetch goes through SaveToUserProgressionData instead.
void BountyProgression::UpdateBountyProgression(const BountyStateDto& bountyStateDto) {
    if (const std::shared_ptr<BountyProgressionData> bounty =
            userProgressionData.bounties.GetBounty(bountyStateDto.bountyId, true)) {
        ResponseDtoTranslator::ApplyBountyState(&bountyStateDto, *bounty, gameConfig, userProgressionData);
    }
}

void BountyProgression::SaveToUserProgressionData(const BountyStatesDto* bountyStatesDto) {
    ResponseDtoTranslator::ApplyBountyStates(bountyStatesDto, userProgressionData, gameConfig);
}

// Bounty live events

std::vector<std::shared_ptr<Encounter>> BountyProgression::GetBountyLiveEventEncounters(
    const std::string& liveEventId) const {
    std::vector<std::shared_ptr<Encounter>> encounters;
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
    // An unknown event and one of another type both give an empty list, the same result as an
    // event whose records are all unusable.
    if (liveEvent == nullptr || liveEvent->type != LiveEventType::Bounty) {
        return encounters;
    }
    for (size_t i = 0; i < liveEvent->encounters.size(); ++i) {
        const std::shared_ptr<LiveEventEncounterProgressionData>& record = liveEvent->encounters[i];
        // Records without a bounty or villain, and below those whose level or villain isn't in the
        // catalogue, are left out. The result can thus be shorter than the record list, and an
        // index into it is not an encounter position.
        if (record == nullptr || !record->bounty || !record->bounty->villainEncounter) {
            continue;
        }
        const Level* level = universe.GetLevel(record->levelId, false);
        const BountyVillainConfig& villainConfig = *record->bounty->villainEncounter;
        const BountyVillain* villain = universe.GetBountyVillain(villainConfig.villainId);
        if (level == nullptr || villain == nullptr) {
            continue;
        }
        const std::shared_ptr<BountyEncounter> mob = BountyEncounterFactory::CreateBountyMobEncounter(
            villainConfig, villain, 0, record->enemyLevel, record->bounty->bountyProgressId, record->bounty->tier,
            userProgressionData, gameConfig);
        // The encounter carries its record's position, not its place in the result. If record 1 is
        // skipped, record 2 is second in the list but still has index 2, which is what
        // FindEncounter and the completion check go by.
        auto encounter = std::make_shared<Encounter>(liveEvent->location, level, static_cast<int>(i));
        encounter->bounty = mob;
        encounter->reward = record->reward;
        // Level, health and power come from the mob that the factory built, so they belong
        // together.
        encounter->enemyLevel = mob->enemyLevel;
        encounter->enemyMaxHp = mob->villainHeroStats.health();
        encounter->unitModifiers = record->unitModifiersCache;
        // Derived from the modifiers assigned on the line before, so the two must stay in this
        // order.
        encounter->playerUnitStatModifiers = UnitStatModifierFactory::GetUnitStatModifiers(encounter->unitModifiers);
        encounter->simpleLineupRestriction = LineupRestriction::Create(record->lineupRestrictionsCache, liveEventId);
        encounter->lineupRestriction = record->lineupRestrictionsCache;
        encounter->liveEventId = liveEventId;
        encounter->liveEventType = liveEvent->type;
        encounter->equippedSpellsFilters = GameConfigParser::GetFilters(gameConfig, record->equippedSpellsFilters);
        encounter->power = mob->encounterPower;
        encounter->startEncounterProduct = record->startEncounterProductCache;
        encounter->energyItem =
            universe.standardItems != nullptr ? universe.standardItems->bountyMobEnergyItem : nullptr;
        encounter->rarity = record->rarity;
        // Reads the simple restriction set above; evaluated earlier, it would see a default one.
        encounter->hasAutoPick = encounter->simpleLineupRestriction.HasRestrictionsForSaving();
        encounter->SetOpponentSpells(mob->GetSpellConfigs());
        encounters.push_back(std::move(encounter));
    }
    return encounters;
}

// Sorts the event's encounters into four rarity groups and ranks each group by itself. The rarity
// is that of the bounty's own configuration, not the one on the encounter record. Positions whose
// bounty isn't configured, or whose rarity is none of the four, belong to no group.
BountyProgression::BountyMobStructure BountyProgression::CalculateMobStructure(
    const LiveEventProgressionData& liveEvent) const {
    std::vector<int> mythicals;
    std::vector<int> legendaries;
    std::vector<int> epics;
    std::vector<int> rares;
    for (int position = 0; position < std::ssize(liveEvent.encounters); ++position) {
        const BountyLiveEventEncounterConfigDto* bounty = BountyOf(liveEvent, position);
        const BountyConfig* config = bounty != nullptr && gameConfig.bounties != nullptr
                                         ? gameConfig.bounties->bounties.GetOr(bounty->bountyProgressId)
                                         : nullptr;
        if (config == nullptr) {
            continue;
        }
        switch (config->rarity) {
            case Rarity::Rare:
                rares.push_back(position);
                break;
            case Rarity::Epic:
                epics.push_back(position);
                break;
            case Rarity::Legendary:
                legendaries.push_back(position);
                break;
            case Rarity::Mythical:
                mythicals.push_back(position);
                break;
            default:
                break;
        }
    }
    BountyMobStructure structure;
    // The ranking returns a fresh group, which would overwrite the category the structure gave it,
    // so the category is saved and put back. Rewards come last because they are collected from the
    // ranked positions.
    const auto build = [&](Group& group, const std::vector<int>& indices) {
        const Group::Category category = group.category;
        group = CalculateGangIndices(liveEvent, indices);
        group.category = category;
        group.rewards = GetRemainingMobGroupRewards(liveEvent, group);
    };
    build(structure.mythicals, mythicals);
    build(structure.legendaries, legendaries);
    build(structure.epics, epics);
    build(structure.rares, rares);
    return structure;
}

// Ranks positions by how long a chain of requirements lies beneath them. Say 2 requires 0, 3
// requires 1, and 4 requires both 2 and 3: the depths of 0 to 4 are 0, 0, 1, 1 and 2, so 4 is the
// boss, 2 and 3 are the middle and 0 and 1 the bottom. Anything more than two steps below the boss
// is left out of the group.
BountyProgression::Group BountyProgression::CalculateGangIndices(const LiveEventProgressionData& liveEvent,
                                                                 const std::vector<int>& encounterIndices) {
    Group group;
    if (encounterIndices.empty()) {
        return group;
    }
    std::vector<int> depths;
    int deepest = 0;
    // The depths list runs parallel to the positions. The deepest value must be known before
    // anything can be ranked, hence two passes.
    for (const int position : encounterIndices) {
        depths.push_back(GetDependencyDepth(position, liveEvent, encounterIndices));
        deepest = std::max(deepest, depths.back());
    }
    for (size_t i = 0; i < encounterIndices.size(); ++i) {
        const int position = encounterIndices[i];
        if (depths[i] == deepest) {
            // One boss is expected. If several share the greatest depth, as when no encounter
            // requires another, each extra one is logged and the last in the list is kept.
            if (group.bossIndex != -1) {
                GrixLogger::LogError("more than one boss candidate in bounty live event");
            }
            group.bossIndex = position;
        } else if (depths[i] == deepest - 1) {
            group.middleIndices.push_back(position);
        } else if (depths[i] == deepest - 2) {
            group.bottomIndices.push_back(position);
        }
    }
    return group;
}

// Condenses the groups into one boss and two places beside it. Whichever branch is taken,
// middleIndices is replaced by exactly two entries, and -1 can mark an empty place, so callers
// must test an entry before using it as a position.
void BountyProgression::CalculateGangIndices(const LiveEventProgressionData& liveEvent, int& bossIndex,
                                             std::vector<int>& middleIndices) const {
    const BountyMobStructure structure = CalculateMobStructure(liveEvent);
    // A group may have fewer middle encounters than places to fill, so a missing one gives -1
    // instead of a read past the end.
    const auto middle = [](const Group& group, size_t i) {
        return i < group.middleIndices.size() ? group.middleIndices[i] : -1;
    };
    const Group* top = nullptr;
    int second = -1;
    if (!structure.mythicals.IsEmpty()) {
        top = &structure.mythicals;
        if (!structure.legendaries.IsEmpty()) {
            bossIndex = top->bossIndex;
            middleIndices = {structure.epics.bossIndex, structure.rares.bossIndex};
            return;
        }
        second = middle(*top, 1);
    } else if (!structure.legendaries.IsEmpty()) {
        top = &structure.legendaries;
        // The second place goes to the boss of the next lower rarity, if there is one. With a
        // legendary boss 7 and middle encounters 5 and 6, an epic boss 2 gives the places 5 and 2;
        // without epics they are 5 and 6.
        second = !structure.epics.IsEmpty() ? structure.epics.bossIndex : middle(*top, 1);
    } else if (!structure.epics.IsEmpty()) {
        top = &structure.epics;
        second = !structure.rares.IsEmpty() ? structure.rares.bossIndex : middle(*top, 1);
    } else {
        bossIndex = structure.rares.bossIndex;
        middleIndices = {-1, structure.rares.bossIndex};
        return;
    }
    bossIndex = top->bossIndex;
    middleIndices = {middle(*top, 0), second};
}

std::shared_ptr<Encounter> BountyProgression::FindEncounter(const std::vector<std::shared_ptr<Encounter>>& encounters,
                                                            int position) {
    // By encounter index, which stays the record's position when records before it were skipped.
    const auto found = std::ranges::find_if(encounters, [position](const std::shared_ptr<Encounter>& encounter) {
        return encounter != nullptr && encounter->encounterIndex == position;
    });
    return found != encounters.end() ? *found : nullptr;
}

// Adds up the guaranteed loot of the group's encounters that the player hasn't completed yet. It
// shrinks as mobs are beaten and is empty once all are. Loot that is merely possible isn't
// counted.
std::vector<ItemMinMaxAmount> BountyProgression::GetRemainingMobGroupRewards(const LiveEventProgressionData& liveEvent,
                                                                             const Group& group) const {
    std::vector<ItemMinMaxAmount> rewards;
    if (group.IsEmpty()) {
        return rewards;
    }
    // Rebuilds the event's encounters on each call, so the work is repeated for every non-empty
    // group in CalculateMobStructure.
    const std::vector<std::shared_ptr<Encounter>> encounters = GetBountyLiveEventEncounters(liveEvent.liveEventId);
    std::vector<int> positions = {group.bossIndex};
    positions.insert(positions.end(), group.middleIndices.begin(), group.middleIndices.end());
    positions.insert(positions.end(), group.bottomIndices.begin(), group.bottomIndices.end());
    const std::string locationId = liveEvent.location != nullptr ? liveEvent.location->id : std::string();
    for (const int position : positions) {
        const std::shared_ptr<Encounter> encounter = FindEncounter(encounters, position);
        // A position may have no encounter, because its record was skipped when the list was
        // built. Such a mob adds no rewards.
        if (encounter == nullptr || userProgressionData.locations.IsEncounterCompleted(locationId, position)) {
            continue;
        }
        const RewardPreviewInfo preview =
            RewardUtil::GetRewardPreviewInfo(universe, gameConfig, encounter->reward.get());
        RewardUtil::AddMinMaxToList(rewards, preview.guaranteedLoot);
    }
    return rewards;
}

// Starts the recursion with an empty path. The floor of 0 keeps the recursion's -1 marker for a
// cycle from reaching callers as a depth.
int BountyProgression::GetDependencyDepth(int position, const LiveEventProgressionData& liveEvent,
                                          const std::vector<int>& encounterIndices) {
    std::vector<int> visiting;
    return std::max(0, GetDependencyDepth(position, liveEvent, encounterIndices, visiting));
}

// Gives the length of the longest chain of requirements below a position, counting only those
// within the given indices. No requirements gives 0; otherwise it is one more than the deepest
// requirement. The visiting list holds the path from the starting position down to this one.
int BountyProgression::GetDependencyDepth(int position, const LiveEventProgressionData& liveEvent,
                                          const std::vector<int>& encounterIndices, std::vector<int>& visiting) {
    if (position < 0 || position >= std::ssize(liveEvent.encounters) ||
        liveEvent.encounters[static_cast<size_t>(position)] == nullptr) {
        return 0;
    }
    // Meeting a position already on the path would recurse without end. If 3 requires 4 and 4
    // requires 3, starting at 3 leads through 4 back to 3, which returns -1; 4 then has depth 0
    // and 3 has depth 1.
    if (std::ranges::find(visiting, position) != visiting.end()) {
        GrixLogger::LogError("Cycle in the encounter dependencies of bounty live event {} at encounter {}",
                             liveEvent.liveEventId, position);
        // The requirement that closes the cycle adds nothing.
        return -1;
    }
    visiting.push_back(position);
    int depth = 0;
    // Requirements outside the group are dropped, so a rare mob required by an epic one doesn't
    // deepen the epic group.
    const std::vector<int> required =
        FilterList(&liveEvent.encounters[static_cast<size_t>(position)]->requiredCompletedEncounters, encounterIndices);
    for (const int requirement : required) {
        const int below = GetDependencyDepth(requirement, liveEvent, encounterIndices, visiting);
        if (below >= 0) {
            depth = std::max(depth, 1 + below);
        }
    }
    // Taken off again so that the list is the current path and not everything seen so far.
    // Otherwise a requirement shared by two branches, such as 1 below both 2 and 3, would be
    // mistaken for a cycle.
    visiting.pop_back();
    return depth;
}

// Keeps the entries that also occur in the valid ones, in their original order and with any
// repeats. A null list counts as empty.
std::vector<int> BountyProgression::FilterList(const std::vector<int>* listToFilter,
                                               const std::vector<int>& validEntries) {
    std::vector<int> filtered;
    if (listToFilter == nullptr) {
        return filtered;
    }
    for (const int entry : *listToFilter) {
        if (std::ranges::find(validEntries, entry) != validEntries.end()) {
            filtered.push_back(entry);
        }
    }
    return filtered;
}

// Gives the place of the first match, or -1 when the value isn't in the list.
int BountyProgression::FindIndexOf(const std::vector<int>& list, int value) {
    const auto found = std::ranges::find(list, value);
    return found != list.end() ? static_cast<int>(found - list.begin()) : -1;
}

// Returns a sorted copy, lowest villain level first, and leaves the input alone. The sort is
// stable, so equal levels keep their order: positions 4, 1 and 3 with levels 10, 5 and 5 become 1,
// 3, 4. A position without a villain counts as level 0 and comes before those with a positive
// level.
std::vector<int> BountyProgression::SortByLevel(const std::vector<int>& encounterIndices,
                                                const LiveEventProgressionData& liveEvent) const {
    std::vector<int> sorted = encounterIndices;
    std::ranges::stable_sort(sorted, {}, [&liveEvent](int position) {
        const BountyLiveEventEncounterConfigDto* bounty = BountyOf(liveEvent, position);
        return bounty != nullptr && bounty->villainEncounter ? bounty->villainEncounter->villainLevel : 0;
    });
    return sorted;
}

// Developer cheats

void BountyProgression::Cheat_ResetEnergy() {
    // The local cooldown is reset directly, so its effect doesn't wait for the server, which is
    // sent its own reset below.
    if (userProgressionData.bounties.startEncounterCooldown) {
        userProgressionData.bounties.startEncounterCooldown->ResetState();
    }
    gameEventService.Cheat_ResetCooldowns(EnumName(GameMode::Bounties), "", "", "");
}

// The new tier and set aren't written to the local data here; they arrive with the fetch. That
// fetch skips the refresh checks, but like any other it is dropped while one is pending.
void BountyProgression::Cheat_SetTierAndSet(int tier, int set, const std::string& bountyId) {
    gameEventService.Cheat_SetBountyData(tier, set, bountyId);
    GetBountiesFromServer(false);
}

void BountyProgression::Cheat_TierUp(const std::string& bountyProgressId) {
    const std::shared_ptr<BountyProgressionData> bounty =
        userProgressionData.bounties.GetBounty(bountyProgressId, true);
    if (bounty == nullptr) {
        return;
    }
    const int numTierNames =
        universe.bounties != nullptr ? static_cast<int>(universe.bounties->bountyTierNames.size()) : 0;
    // The tier stops rising when it equals the number of tier names. The request is sent even
    // then, and it puts the set back to 0.
    const int tier = bounty->tierIndex == numTierNames ? bounty->tierIndex : bounty->tierIndex + 1;
    Cheat_SetTierAndSet(tier, 0, bountyProgressId);
}

void BountyProgression::Cheat_TierDown(const std::string& bountyProgressId) {
    const std::shared_ptr<BountyProgressionData> bounty =
        userProgressionData.bounties.GetBounty(bountyProgressId, true);
    if (bounty == nullptr) {
        return;
    }
    // The tier doesn't fall below 0. As with a step up, the set starts again at 0, even if the
    // tier itself didn't change.
    Cheat_SetTierAndSet(std::max(0, bounty->tierIndex - 1), 0, bountyProgressId);
}

BountyMobProgression::BountyMobProgression(UserProgression& userProgression, const GameConfig& gameConfig)
    : userProgression(userProgression), gameConfig(gameConfig) {}

// Two kinds of cooldown are involved: those of the live event, which its own progression resets,
// and the start cooldown of the bounty event's location, which is reset here in the player's
// location data if there is progress for it.
void BountyMobProgression::Cheat_ResetCooldowns(const std::string& liveEventId) {
    userProgression.liveEventsProgression->Cheat_ResetCooldowns(liveEventId);
    const LocationConfig* location = gameConfig.standardLocations.bountyEvent;
    if (const std::shared_ptr<LocationProgressionData> progress =
            userProgression.userProgressionData.locations.GetLocationProgress(location)) {
        progress->ResetStartLocationCooldown(location->startLocationCooldown);
    }
}

}  // namespace grix
