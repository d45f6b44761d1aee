/*
 * Keeps the state of one live event and answers the game's questions about it: whether it runs,
 * may be played or can be dropped, and how its encounters, score and rewards stand. OnLoad has to
 * link it to the player's data first; until then, queries that need that data fall back to values
 * such as false, 0 or null. Events form a tree in which a parent owns its children and a child
 * points back weakly, and the score of an encounter climbs that link to the reward lanes of each
 * ancestor. Starting an encounter touches the cooldown, the units and the hero or guild challenge.
 */
#include "progress/events/LiveEventProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/store/Product.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/ZTLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "messages/requests/StartEncounterInfoDto.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitTranslation.h"

namespace grix {

void UnitExhaustionConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitExhaustedCooldown, numUnitsExhaustedOnWin, numUnitsExhaustedOnLoss);
    GRIX_FIELDS(archive, refreshAllUnitsAfterBout, unitCooldownPoolId, unitCooldownPoolConfigId, unitPurchasePoolId);
    GRIX_FIELDS(archive, unitRefreshStaggeringCosts);
}

void LiveEventMetaProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, featuredItems);
}

// Resolves the saved ids into item configs. An unknown id stops the work and gives false, with the
// cache holding just the items before it, so the cache is complete only after true.
bool LiveEventMetaProgressionData::InitModel(const GameConfig& gameConfig) {
    if (featuredItems.empty()) {
        return true;
    }
    featuredItemsCache.clear();
    for (const std::string& id : featuredItems) {
        const ItemConfig* item = gameConfig.GetItem(id, true);
        if (item == nullptr) {
            return false;
        }
        featuredItemsCache.push_back(item);
    }
    return true;
}

LiveEventOverridesProgressionData::LiveEventOverridesProgressionData() = default;
LiveEventOverridesProgressionData::LiveEventOverridesProgressionData(const LiveEventOverridesProgressionData&) =
    default;
LiveEventOverridesProgressionData& LiveEventOverridesProgressionData::operator=(
    const LiveEventOverridesProgressionData&) = default;
LiveEventOverridesProgressionData::~LiveEventOverridesProgressionData() = default;

void LiveEventOverridesProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitRankCostRewards);
}

// Gives 0 outside the list, which lets the callers below pass any index without a check of their
// own.
int TreasureCavesLiveEventState::GetNumNeededOnEncounter(int encounter) const {
    return encounter >= 0 && encounter < static_cast<int>(numNeeded.size()) ? numNeeded[encounter] : 0;
}

// Includes the given encounter. With 3, 5 and 4 needed, encounter 1 gives 8 and encounter -1 gives
// 0.
int TreasureCavesLiveEventState::GetNumNeededTotalOnEncounter(int encounter) const {
    int total = 0;
    for (int i = 0; i <= encounter; ++i) {
        total += GetNumNeededOnEncounter(i);
    }
    return total;
}

void TreasureCavesLiveEventState::AddCollected(int collected) {
    numCollected += collected;
    if (numCollected < GetNumNeededOnCurrentEncounter()) {
        return;
    }
    // What was collected beyond the need is dropped, not carried over: with 2 of 3 collected,
    // adding 4 moves to the next encounter at 0. One call moves on by one encounter at most, and
    // after the last the round begins again at the first.
    numCollected = 0;
    ++encounterIndex;
    if (encounterIndex >= static_cast<int>(numNeeded.size())) {
        encounterIndex = 0;
    }
}

int TreasureCavesLiveEventState::GetTotalNumCollected() const {
    // Sums up the encounters before the current one in this round. With 3, 5 and 4 needed, index 2
    // and 1 collected, the total is 3 + 5 + 1 = 9; at index 0 the first part is 0.
    return GetNumNeededTotalOnEncounter(encounterIndex - 1) + numCollected;
}

void TreasureCavesLiveEventState::Cheat_SetData(const LiveEventProgressionData& liveEvent, int newEncounterIndex,
                                                int newNumCollected) {
    // The index is set first because the limit of the next line depends on it. The inner max keeps
    // the upper bound from falling below 0, which std::clamp does not allow.
    encounterIndex = std::clamp(newEncounterIndex, 0, std::max(static_cast<int>(liveEvent.encounters.size()) - 1, 0));
    // Stops one short of the need, so the cheat cannot leave an encounter full without moving on.
    // With 5 needed, the highest count is 4.
    numCollected = std::clamp(newNumCollected, 0, std::max(GetNumNeededOnEncounter(encounterIndex) - 1, 0));
}

void BountyLiveEventProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bountyProgressId);
}

void TreasureCavesLiveEventProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureCaveProgressId);
}

void TreasureCavesLiveEventState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, encounterIndex, numCollected, numNeeded);
}

void LiveEventPreviewProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, liveEventConfigId, type, activeTimeSlot, progressId);
}

LiveEventProgressionData::LiveEventProgressionData() = default;
LiveEventProgressionData::~LiveEventProgressionData() = default;

// A field that is not listed here is lost on saving. The player data, parent and children links
// are left out, as are the starting and validation flags, so a loaded event has to be linked again
// through OnLoad and AddChild.
void LiveEventProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, liveEventConfigId, type, seasonType, locationId, activeTimeSlot, visibleUntil);
    GRIX_FIELDS(archive, name, started, startedOn, completedOn, claimed, parentLiveEventId, encounters, parameters);
    GRIX_FIELDS(archive, unitModifierIds, overrides, treasureCavesEvent, heroChallenge, guildChallenge);
    GRIX_FIELDS(archive, availabilityLock);
    GRIX_FIELDS(archive, rewardModifierDto);
    GRIX_FIELDS(archive, startEncounterCooldown, buffsState);
    GRIX_FIELDS(archive, products, quests, scoreRewardLanes, exhaustedUnitsConfigId, leaderboardId, scorePoolId);
    GRIX_FIELDS(archive, scorePools, currencyItemId, meta, metaEvent2, festival, multiOfferEvent, teasers, popupConfig);
    GRIX_FIELDS(archive, localEventNotificationConfig, posterConfig, productsConfig, downloadAssetBundleConfig);
    GRIX_FIELDS(archive, displayLocations, clientProperties, seasonalEventPopupShown);
    GRIX_FIELDS(archive, nonEligibleSeasonalEventPopupShown, lineup, bestRunOnEncounter);
}

// Links

void LiveEventProgressionData::OnLoad(UserProgressionData& root) {
    // Kept as a plain pointer, so the player's data must outlive the event or be linked again.
    userProgressionData = &root;
    if (heroChallenge != nullptr) {
        heroChallenge->OnLoad(root);
    }
    if (guildChallenge != nullptr) {
        guildChallenge->OnLoad(root);
    }
}

void LiveEventProgressionData::OnRemove() {
    // Only a guild challenge has anything to let go of.
    if (guildChallenge != nullptr) {
        guildChallenge->OnRemove();
    }
}

// Links both ways or not at all: each refusal is logged and leaves both events as they were.
void LiveEventProgressionData::AddChild(const std::shared_ptr<LiveEventProgressionData>& child) {
    if (child == nullptr) {
        ZTLogger::LogError("Tried to add null child live event");
        return;
    }
    if (GetChild(child->liveEventId) != nullptr) {
        ZTLogger::LogError("Tried to add a child live event multiple times: {} to parent {}", child->liveEventId,
                           liveEventId);
        return;
    }
    // An event has one parent at most. It is not moved from one parent to another here.
    if (const std::shared_ptr<LiveEventProgressionData> existing = child->parent.lock()) {
        ZTLogger::LogError("Tried to add a live event {} as child to {}, already has parent {}", child->liveEventId,
                           liveEventId, existing->liveEventId);
        return;
    }
    // A parent walk over a cycle would never end. The server's ids are not to be trusted that far.
    for (const LiveEventProgressionData* ancestor = this; ancestor != nullptr;
         ancestor = ancestor->parent.lock().get()) {
        // Starts with this event itself, so an event cannot become its own child. Ids are compared
        // as well as addresses, because two objects may carry the same id.
        if (ancestor == child.get() || ancestor->liveEventId == child->liveEventId) {
            ZTLogger::LogError("Tried to add the live event {} as a child of its own descendant {}", child->liveEventId,
                               liveEventId);
            return;
        }
    }

    children.push_back(child);
    // Works only if a shared pointer owns this event; otherwise the child's link stays empty and
    // walks towards the parent end at the child.
    child->parent = weak_from_this();
}

std::shared_ptr<LiveEventProgressionData> LiveEventProgressionData::GetChild(std::string_view childLiveEventId) const {
    const auto found = std::ranges::find_if(
        children, [&](const auto& child) { return child != nullptr && child->liveEventId == childLiveEventId; });
    return found != children.end() ? *found : nullptr;
}

// True means that the event is invalid. The first answer is kept, and without player data that
// answer is "valid", so the first call belongs after OnLoad and after the location has been
// resolved. The error is thus logged once and not at each query.
bool LiveEventProgressionData::Validate() const {
    if (isValidated) {
        return isInvalid;
    }
    // Only these two kinds are checked against the location; other events pass whatever their
    // location is.
    isInvalid = (IsRainbow() || IsTreasureHunt()) && userProgressionData != nullptr &&
                !LockProgression::IsLocationUnlocked(*userProgressionData, location);
    isValidated = true;
    if (isInvalid) {
        ZTLogger::LogError("LiveEvent {} points to a location ({}) not reachable by the user.", liveEventId,
                           location != nullptr ? location->id : "");
    }
    return isInvalid;
}

std::string LiveEventProgressionData::GetDisplayName() const {
    return LocalizationUtil::GetString(name);
}

// Kinds

bool LiveEventProgressionData::HasFirstEncounterOfType(LiveEventEncounterType encounterType) const {
    if (type != LiveEventType::Encounter || encounters.empty() || encounters.front() == nullptr) {
        return false;
    }
    const LiveEventEncounterProgressionData& first = *encounters.front();
    // For a treasure hunt the type alone is not enough; the hunt's own data has to be there too.
    if (encounterType == LiveEventEncounterType::TreasureHunt && !first.treasureHunt.has_value()) {
        return false;
    }
    return first.encounterType == encounterType;
}

bool LiveEventProgressionData::IsBountyEventCompleted() const {
    return type == LiveEventType::Bounty && IsActiveAndStarted() && completedOn.has_value();
}

// Time and state

bool LiveEventProgressionData::IsActive(DateTime serverNow) const {
    // An event whose location the player cannot reach counts as inactive whatever the time. One
    // without a time slot is active at any time.
    if (Validate()) {
        return false;
    }
    return !activeTimeSlot || activeTimeSlot->InSlot(serverNow);
}

bool LiveEventProgressionData::IsActiveNow() const {
    return IsActive(TimeManager::ServerTimeUtc());
}

// Looks at the time slot alone; whether the player has started the event is kept apart in started.
// An event without a slot has begun and, by HasEnded, never ends.
bool LiveEventProgressionData::HasStarted(DateTime serverNow) const {
    return !activeTimeSlot || activeTimeSlot->HasStarted(serverNow);
}

bool LiveEventProgressionData::HasEnded(DateTime serverNow) const {
    return activeTimeSlot && activeTimeSlot->HasEnded(serverNow);
}

bool LiveEventProgressionData::IsHeroChallengeEventOver(DateTime serverNow) const {
    if (heroChallenge == nullptr) {
        return false;
    }
    if (claimed) {
        return true;
    }
    // A player who has joined may finish after the slot has ended, so for them the event is over
    // only once it is claimed. For one who has not joined, it is over with the slot.
    if (heroChallenge->HasJoined() || !activeTimeSlot) {
        return false;
    }
    return HasEnded(serverNow);
}

bool LiveEventProgressionData::IsHeroChallengeEventAvailable(DateTime serverNow) const {
    return heroChallenge != nullptr && HasStarted(serverNow) && !IsHeroChallengeEventOver(serverNow);
}

// Judged by the first lane alone, and only when the challenge is set to end at the highest reward.
// A reward still waiting to be claimed there means no.
bool LiveEventProgressionData::IsAllHeroChallengeOverBecauseAllRewardsClaimed() const {
    if (heroChallenge == nullptr || !heroChallenge->endCriteriaConfig ||
        !heroChallenge->endCriteriaConfig->highestRewardReached || scoreRewardLanes.empty()) {
        return false;
    }
    const ScoreRewardsProgressionData& lane = scoreRewardLanes.front();
    if (lane.HasClaimableRewards()) {
        return false;
    }
    int pointsOnTier = 0;
    int tierIndex = 0;
    bool overflow = false;
    // Of the three results only overflow matters here; the points and the tier are asked for
    // because the call needs somewhere to put them.
    lane.GetPointsOnTier(heroChallenge->score.GetVisiblePoints(), pointsOnTier, tierIndex, overflow);
    return overflow;
}

bool LiveEventProgressionData::IsGuildChallengeEventOver(DateTime serverNow) const {
    // Unlike a hero challenge, this is over at the end of the slot even for those taking part.
    return guildChallenge != nullptr && (claimed || HasEnded(serverNow));
}

bool LiveEventProgressionData::IsGuildChallengeEventAvailable(DateTime serverNow) const {
    return guildChallenge != nullptr && HasStarted(serverNow) && !claimed && !HasEnded(serverNow);
}

bool LiveEventProgressionData::IsActiveAndStarted() const {
    return IsActiveAndStarted(TimeManager::ServerTimeUtc());
}

bool LiveEventProgressionData::IsActiveAndStarted(DateTime serverNow) const {
    return IsActive(serverNow) && IsStarted();
}

// Concerns the event's lock, not its time; the methods below combine the two. Without player data
// the answer is no.
bool LiveEventProgressionData::IsAvailableToPlay() const {
    return userProgressionData != nullptr &&
           LockProgression::IsUnlocked(*userProgressionData, availabilityLockConfig, this, false);
}

bool LiveEventProgressionData::IsActiveAndAvailableToPlay() const {
    return IsActiveNow() && IsAvailableToPlay();
}

bool LiveEventProgressionData::IsActiveStartedAndAvailableToPlay(DateTime serverNow) const {
    return IsActive(serverNow) && IsStarted() && IsAvailableToPlay();
}

bool LiveEventProgressionData::IsActiveStartedAndAvailableToPlay() const {
    return IsActiveStartedAndAvailableToPlay(TimeManager::ServerTimeUtc());
}

// Only season events are started this way. The flag starting bars a second start before the first
// has been confirmed, and a battle pass event must also be unlocked.
bool LiveEventProgressionData::CanStart() const {
    if (started || starting || type != LiveEventType::Season) {
        return false;
    }
    if (!IsActive(TimeManager::ServerTimeUtc()) || IsBlockedByPreviousLiveEvent()) {
        return false;
    }
    return !isBattlePassEvent || IsAvailableToPlay();
}

bool LiveEventProgressionData::TryStart() {
    if (!CanStart()) {
        return false;
    }
    // From here on CanStart says no, so a second call gives false as long as the flag stands.
    starting = true;
    return true;
}

bool LiveEventProgressionData::IsBlockedByPreviousLiveEvent() const {
    if (userProgressionData == nullptr) {
        return false;
    }
    for (const std::shared_ptr<LiveEventProgressionData>& other : userProgressionData->liveEvents.liveEvents) {
        // A season that runs again under the same config has to wait until the earlier run is
        // claimed. The event itself is in the list too and is skipped by its id.
        if (other->liveEventId != liveEventId && other->liveEventConfigId == liveEventConfigId &&
            other->type == LiveEventType::Season && !other->claimed &&
            LiveEventsProgressionData::IsEarlierEvent(other.get(), this)) {
            return true;
        }
    }
    return false;
}

TimeSpan LiveEventProgressionData::GetTimeUntilStart() const {
    if (!activeTimeSlot) {
        return TimeSpan::Zero();
    }
    // Never negative: once the slot has begun, the wait is zero.
    return std::max(TimeSpan::Zero(), activeTimeSlot->start - TimeManager::ServerTimeUtc());
}

TimeUntilTimerReady LiveEventProgressionData::GetTimeUntilEnd() const {
    if (!activeTimeSlot) {
        return {TimeSpan::Zero(), TimeSpan::MaxValue()};
    }
    // The time left comes first, then the full length of the slot. The time left is not cut off at
    // zero, so it turns negative after the end.
    return {activeTimeSlot->end - TimeManager::ServerTimeUtc(), activeTimeSlot->GetLength()};
}

bool LiveEventProgressionData::IsLiveEventEligibleForRemoval(DateTime serverNow) const {
    // Without a visibleUntil the event is never dropped by this rule, and a child stays for as
    // long as its parent lives.
    if (!visibleUntil || *visibleUntil >= serverNow || !parent.expired()) {
        return false;
    }
    if (type == LiveEventType::Season) {
        // A season that was started but not claimed is kept beyond its visible time, since the
        // player still has an end to claim.
        return !started || claimed;
    }
    if (type == LiveEventType::Bout) {
        return IsHeroChallengeEventOver(serverNow);
    }
    if (type == LiveEventType::GuildChallenge && guildChallenge != nullptr) {
        // An ended challenge stays until its end is claimed, or its rewards would be lost with it.
        return claimed;
    }
    return true;
}

// Splits the time slot into equal parts, one for each encounter, and gives the index of the
// current one. In a slot of 6 hours with 3 encounters each part takes 2 hours; 5 hours in, two
// parts are taken off, which gives index 2 with 1 hour left.
int LiveEventProgressionData::GetCurrentBossArenaTimeSlot(TimeSpan& timeLeft) const {
    if (encounters.empty() || !activeTimeSlot) {
        timeLeft = TimeSpan::Zero();
        return -1;
    }

    const int count = static_cast<int>(encounters.size());
    const TimeSpan part = TimeSpan::FromTicks(activeTimeSlot->GetLength().Ticks() / count);
    TimeSpan elapsed = TimeManager::ServerTimeUtc() - activeTimeSlot->start;
    int index = elapsed < TimeSpan::Zero() ? -1 : 0;
    // Stops at the last encounter, so after the end of the slot the last index is returned with a
    // negative time left. At exactly the length of a part, the earlier encounter still counts.
    while (index < count - 1 && elapsed > part) {
        elapsed = elapsed - part;
        ++index;
    }
    timeLeft = part - elapsed;
    return index;
}

void LiveEventProgressionData::Move(TimeSpan timeSpan) {
    if (activeTimeSlot) {
        activeTimeSlot->start = activeTimeSlot->start + timeSpan;
        activeTimeSlot->end = activeTimeSlot->end + timeSpan;
    }
    if (guildChallenge != nullptr) {
        // The phases of the challenge have their own times, which must shift with the slot to keep
        // their place in it.
        guildChallenge->startDuelEndsOn = guildChallenge->startDuelEndsOn + timeSpan;
        guildChallenge->preparationPhaseEndsOn = guildChallenge->preparationPhaseEndsOn + timeSpan;
    }
}

// Claims and reward lanes

bool LiveEventProgressionData::HasUnclaimedQuests() const {
    if (!quests || userProgressionData == nullptr) {
        return false;
    }
    const QuestsProgressionData& playerQuests = userProgressionData->quests;
    // The event lists its quests, but whether one is still active is decided by the player's own
    // quest data.
    return std::ranges::any_of(quests->quests, [&playerQuests](const auto& entry) {
        return entry.second != nullptr && playerQuests.IsQuestActive(*entry.second);
    });
}

bool LiveEventProgressionData::HasUnclaimedRewards() const {
    return std::ranges::any_of(scoreRewardLanes, [this](const ScoreRewardsProgressionData& lane) {
        // Claimable rewards in a lane that is still locked do not count, so the player is not
        // called to something that cannot be taken.
        return IsRewardsAvailable(lane) && lane.GetNumClaimableRewards() > 0;
    });
}

bool LiveEventProgressionData::IsRewardsAvailable(const ScoreRewardsProgressionData& lane) const {
    // A lane without a lock is open even when there is no player data; a locked one then counts as
    // closed.
    if (!lane.HasLock()) {
        return true;
    }
    const std::optional<LockConfig>& lock = lane.GetAvailabilityLock();
    return userProgressionData != nullptr && LockProgression::IsUnlocked(*userProgressionData, lock, this, false);
}

// With includeLocked, lanes still closed to the player must be finished too; without it they are
// left out. A lane without tiers makes the answer no, while an event without any lanes gives true.
bool LiveEventProgressionData::HasClaimedAllScoreRewards(bool includeLocked) const {
    const int score = GetEventScore();
    for (const ScoreRewardsProgressionData& lane : scoreRewardLanes) {
        if (!includeLocked && !IsRewardsAvailable(lane)) {
            continue;
        }
        if (lane.HasClaimableRewards() || lane.tiers.empty() || !lane.HasReachedMaxScore(score)) {
            return false;
        }
    }
    return true;
}

bool LiveEventProgressionData::IsAllScoreRewardLanesAvailable() const {
    return std::ranges::all_of(scoreRewardLanes,
                               [this](const ScoreRewardsProgressionData& lane) { return IsRewardsAvailable(lane); });
}

ScoreRewardsProgressionData* LiveEventProgressionData::GetScoreRewards() {
    if (scoreRewardLanes.size() > 1) {
        // Only warns: the first lane is returned all the same. Where there are several, choose by
        // index or with GetScoreRewardsForVip.
        ZTLogger::LogWarning("Using GetScoreRewards() but there are multiple lanes for live event {}", liveEventId);
    }
    return GetScoreRewards(0);
}

ScoreRewardsProgressionData* LiveEventProgressionData::GetScoreRewards(int laneIndex) {
    if (laneIndex < 0 || laneIndex >= static_cast<int>(scoreRewardLanes.size())) {
        return nullptr;
    }
    // Points into the vector, so it must not be kept across a change to the lanes.
    return &scoreRewardLanes[laneIndex];
}

ScoreRewardsProgressionData* LiveEventProgressionData::GetScoreRewardsForVip(bool isVIP) {
    const auto found = std::ranges::find_if(
        scoreRewardLanes, [isVIP](const ScoreRewardsProgressionData& lane) { return lane.IsVIPLane() == isVIP; });
    return found != scoreRewardLanes.end() ? &*found : nullptr;
}

std::shared_ptr<const Product> LiveEventProgressionData::GetProductToUnlock(
    const ScoreRewardsProgressionData& lane) const {
    // Only a lane with a VIP lock has a product that opens it. If several match, the first is
    // taken.
    const ProductLockConfig* vipLock = lane.GetVIPLock();
    if (vipLock == nullptr || userProgressionData == nullptr) {
        return nullptr;
    }
    std::vector<std::shared_ptr<const Product>> matching;
    LockProgression::GetMatchingProducts(matching, *userProgressionData, *vipLock, this);
    return matching.empty() ? nullptr : matching.front();
}

// Score and leaderboard

int LiveEventProgressionData::GetEventScore() const {
    // An event without a score pool has a score of 0, which callers cannot tell from a pool that
    // is still empty.
    if (scorePoolId.empty() || userProgressionData == nullptr) {
        return 0;
    }
    return userProgressionData->scorePools.GetScore(scorePoolId);
}

int LiveEventProgressionData::GetEventScoreAfterContribution(int contributionScore,
                                                             std::string_view contributorId) const {
    if (scorePoolId.empty() || userProgressionData == nullptr) {
        return 0;
    }
    return userProgressionData->scorePools.GetScoreAfterContribution(contributionScore, scorePoolId, contributorId);
}

void LiveEventProgressionData::ContributeScore(int score, std::string_view contributorId) {
    if (scorePoolId.empty() || userProgressionData == nullptr) {
        return;
    }
    userProgressionData->scorePools.ContributeScore(score, scorePoolId, contributorId);
}

// Tells the lanes how the score will move but does not book it. It must therefore run before the
// contribution; afterwards the score before would already include the new points. An empty
// contributor id leaves the lanes alone.
void LiveEventProgressionData::UpdateScoreRewards(int score, std::string_view scorePoolContributorId) {
    if (scorePoolId.empty() || scoreRewardLanes.empty() || scorePoolContributorId.empty()) {
        return;
    }
    const int before = GetEventScore();
    const int after = GetEventScoreAfterContribution(score, scorePoolContributorId);
    for (ScoreRewardsProgressionData& lane : scoreRewardLanes) {
        lane.ScoreUpdated(before, after);
    }
}

void LiveEventProgressionData::ContributeScoreReward(const OrderedMap<std::string, int>& points) {
    for (const auto& [scorePointsId, amount] : points) {
        const std::string* pool = scorePools.Find(scorePointsId);
        // Points that lead to another pool are passed over. Several kinds may feed the event's own
        // pool; they are booked one after another, so the lanes see each step from the score that
        // the last one left.
        if (pool != nullptr && *pool == scorePoolId) {
            UpdateScoreRewards(amount, liveEventId);
            ContributeScore(amount, liveEventId);
        }
    }
}

std::string LiveEventProgressionData::GetFirstScorePointsId() const {
    for (const auto& [scorePointsId, pool] : scorePools) {
        // The reverse of the lookup in ContributeScoreReward. If several kinds of points feed the
        // pool, the first in the map's order is given, and an empty text if none does.
        if (pool == scorePoolId) {
            return scorePointsId;
        }
    }
    return {};
}

const LeaderboardProgressionData* LiveEventProgressionData::GetLeaderboard() const {
    return userProgressionData != nullptr ? userProgressionData->leaderboards.GetLeaderboardProgression(leaderboardId)
                                          : nullptr;
}

int LiveEventProgressionData::GetLeaderboardPosition() const {
    // Gives -1 when there is no player data.
    return userProgressionData != nullptr ? userProgressionData->leaderboards.GetMainLeaderboardPosition(leaderboardId)
                                          : -1;
}

std::string LiveEventProgressionData::GetVisibleDisplayPosition() const {
    return userProgressionData != nullptr ? userProgressionData->leaderboards.GetVisibleDisplayPosition(leaderboardId)
                                          : std::string();
}

// Encounters

void LiveEventProgressionData::OnStartEncounter(const Encounter& encounter, DateTime clientNow,
                                                bool activateStartEncounterCooldown,
                                                const StartEncounterInfoDto* startEncounterInfo,
                                                const std::vector<std::string>& buffIds, const std::string& gameRoundId,
                                                bool cheat) {
    // Comes before the guild challenge part below, which reads the attempts left from this
    // cooldown and has to see the new start.
    if (activateStartEncounterCooldown && startEncounterCooldown != nullptr) {
        startEncounterCooldown->ActivateCooldown(clientNow);
    }

    // A cheat start tires no units. Otherwise the event needs a unit cooldown pool, and the start
    // info must say which units take part.
    const UnitExhaustionConfig* exhaustion = cheat ? nullptr : GetUnitExhaustionConfig();
    if (exhaustion != nullptr && !exhaustion->unitCooldownPoolId.empty() && startEncounterInfo != nullptr) {
        std::vector<std::string> unitIds;
        for (const std::optional<UnitDataDto>* unit :
             {&startEncounterInfo->unitRed, &startEncounterInfo->unitGreen, &startEncounterInfo->unitPurple,
              &startEncounterInfo->unitYellow}) {
            // Of the four places in the team, those left empty are skipped.
            if (*unit && !(*unit)->unitId.empty()) {
                unitIds.push_back((*unit)->unitId);
            }
        }
        ExhaustUnits(unitIds);
    }

    if (heroChallenge != nullptr) {
        // Without start info the challenge is still told of the start, with an empty list of
        // units.
        const std::vector<UnitInfo> units = startEncounterInfo != nullptr
                                                ? ResponseDtoTranslator::GetUnitInfos(*startEncounterInfo)
                                                : std::vector<UnitInfo>();
        heroChallenge->OnStartEncounter(encounter, buffIds, units, gameRoundId, cheat, liveEventId);
    }
    if (guildChallenge != nullptr && encounter.guildChallenge != nullptr) {
        guildChallenge->OnStartEncounter(encounter.guildChallenge->encounterSetId, gameRoundId);
        // The player's attempts in use are those that its own start cooldown holds, which gives them back in time,
        // where a count of its starts would only grow until the next message of the challenge.
        GuildChallengeTeamMemberData* me = guildChallenge->GetMyGuildTeamMemberData();
        if (me != nullptr && startEncounterCooldown != nullptr && startEncounterCooldown->config.has_value()) {
            // Attempts in use are the most allowed less those left: with 5 allowed and 3 left, the
            // player has used 2. The inner max keeps the bounds in order if the limit were
            // negative.
            const int most = startEncounterCooldown->config->GetNumMaxActivations();
            const int left = SchedulerAndCooldownManager::GetNumCurrentAttempts(startEncounterCooldown.get(),
                                                                                TimeManager::ServerTimeUtc());
            me->numAttempts = std::clamp(most - left, 0, std::max(most, 0));
        }
    }

    // An index outside the list gives null, in which case no encounter is marked as started.
    if (LiveEventEncounterProgressionData* started = GetEncounter(encounter.encounterIndex)) {
        started->Start();
    }
}

void LiveEventProgressionData::CompleteEncounter(int encounterIndex, bool victory, int enemyHpLeft, int damageDealt,
                                                 int score) {
    LiveEventEncounterProgressionData* encounter = GetEncounter(encounterIndex);
    if (encounter == nullptr) {
        return;
    }

    if (encounter->persistentHp) {
        // A result that does not fit the enemy's remaining health is only logged. The health
        // passed in is stored in either case, and victory is what Complete goes by.
        if (enemyHpLeft > 0 && victory) {
            ZTLogger::LogWarning("Enemy hp above 0 but still registered as victory.");
        } else if (enemyHpLeft < 1 && !victory) {
            ZTLogger::LogWarning("Enemy hp below 0, but registered as non-victory.");
        }
        encounter->currentEnemyHp = enemyHpLeft;
    }

    // The lanes move first, so that each sees the event's score before and after the contribution.
    std::shared_ptr<LiveEventProgressionData> owner = encounter->ownerLiveEvent.lock();
    // Starts at the event that owns the encounter, or at this one if no owner is known, and climbs
    // to the topmost parent, so that lanes of a surrounding season advance too. Events without a
    // pool or lanes do nothing in UpdateScoreRewards but do not stop the climb.
    for (LiveEventProgressionData* event = owner != nullptr ? owner.get() : this; event != nullptr;
         event = event->parent.lock().get()) {
        event->UpdateScoreRewards(score, encounter->scorePoolContributorId);
    }
    // Booked once, after the whole climb. Inside the loop, an ancestor sharing the pool would see
    // a score that already holds these points.
    if (encounter->HasScorePool() && userProgressionData != nullptr) {
        encounter->ContributeScore(score, *userProgressionData);
    }

    encounter->Complete(victory, damageDealt, encounter->encounterType == LiveEventEncounterType::BossArena);
}

// The bounds check for the methods here that take an index: null stands for an encounter that does
// not exist. The encounter can be changed through the result although the method is const.
LiveEventEncounterProgressionData* LiveEventProgressionData::GetEncounter(int encounterIndex) const {
    if (encounterIndex < 0 || encounterIndex >= static_cast<int>(encounters.size())) {
        return nullptr;
    }
    return encounters[encounterIndex].get();
}

bool LiveEventProgressionData::IsEncounterCompleted(int encounterIndex) const {
    const LiveEventEncounterProgressionData* encounter = GetEncounter(encounterIndex);
    return encounter != nullptr && encounter->IsCompleted();
}

bool LiveEventProgressionData::IsEncounterUnlocked(int encounterIndex) const {
    const LiveEventEncounterProgressionData* encounter = GetEncounter(encounterIndex);
    if (encounter == nullptr) {
        return false;
    }
    // One of the required encounters is enough, not all of them. If 1 and 2 are required,
    // completing 2 alone opens this one. A required index that does not exist counts as not
    // completed.
    return encounter->requiredCompletedEncounters.empty() ||
           std::ranges::any_of(encounter->requiredCompletedEncounters,
                               [this](int required) { return IsEncounterCompleted(required); });
}

// True for an event without encounters, for which IsAnyEncounterCompleted gives false.
bool LiveEventProgressionData::IsAllEncountersCompleted() const {
    return std::ranges::all_of(encounters, [](const auto& encounter) { return encounter->IsCompleted(); });
}

bool LiveEventProgressionData::IsAnyEncounterCompleted() const {
    return std::ranges::any_of(encounters, [](const auto& encounter) { return encounter->IsCompleted(); });
}

const Level* LiveEventProgressionData::GetLevel(int encounterIndex) const {
    const LiveEventEncounterProgressionData* encounter = GetEncounter(encounterIndex);
    return encounter != nullptr ? encounter->level : nullptr;
}

void LiveEventProgressionData::ActivateStartEncounterCooldown(DateTime clientNow) {
    if (startEncounterCooldown != nullptr) {
        startEncounterCooldown->ActivateCooldown(clientNow);
    }
}

bool LiveEventProgressionData::IsStartEncounterOnCooldown(DateTime serverNow) const {
    // Without a cooldown there is nothing to wait for, so the answer is no.
    return startEncounterCooldown != nullptr && !startEncounterCooldown->CanActivate(serverNow);
}

int LiveEventProgressionData::GetNumStartEncounterAttemptsLeft(DateTime serverNow) const {
    // Also 0 for an event without a cooldown, which is never on cooldown. So 0 alone does not mean
    // that the player has to wait; IsStartEncounterOnCooldown tells the two apart.
    return startEncounterCooldown != nullptr ? startEncounterCooldown->GetNumActivationsRemaining(serverNow) : 0;
}

void LiveEventProgressionData::ResetStartEncounterCooldownState() {
    // The cooldown's state is optional; where there is none, there is nothing to reset.
    if (startEncounterCooldown != nullptr && startEncounterCooldown->state) {
        startEncounterCooldown->state->ResetCooldown();
    }
}

void LiveEventProgressionData::ResetEncounterCooldownAndActivations() {
    if (startEncounterCooldown != nullptr && startEncounterCooldown->state) {
        startEncounterCooldown->state->ResetCooldownAndActivations();
    }
}

// Quests and offers

bool LiveEventProgressionData::ShouldShowMultiOfferPopup(const GameConfig& gameConfig) const {
    // The popup is held back once seasonalEventPopupShown is set, and also when none of the
    // event's display locations has a visible product, so that it does not open empty.
    if (!multiOfferEvent || seasonalEventPopupShown || userProgressionData == nullptr) {
        return false;
    }
    std::vector<std::string> displayLocations;
    multiOfferEvent->GetDisplayLocationsForAtDisplayLocation("OfferPopup", displayLocations, gameConfig);
    std::vector<std::shared_ptr<const Product>> offered;
    userProgressionData->store.GetVisibleDynamicProductsForProductDisplayLocations(offered, displayLocations, true);
    return !offered.empty();
}

const LocationConfig* LiveEventProgressionData::GetNextLocationRequiredToUnlock() const {
    if (!availabilityLockConfig || userProgressionData == nullptr) {
        return nullptr;
    }
    // Goes through the lock in its own order and gives the first location not yet completed. Null
    // means either that no location is missing or that there is no lock or player data to judge
    // by.
    for (const LocationConfig* location : availabilityLockConfig->completedLocations) {
        if (location != nullptr && !userProgressionData->locations.IsLocationCompletedOnce(location)) {
            return location;
        }
    }
    return nullptr;
}

void LiveEventProgressionData::AddNewQuestStates(
    const OrderedMap<std::string, std::shared_ptr<QuestProgressionData>>& newStates) {
    // An event without quests drops the new states; it does not create a quest list for them.
    if (quests) {
        quests->AddNewQuestStates(newStates);
    }
}

void LiveEventProgressionData::AddNewQuestInstances(
    const GameConfig& gameConfig, const OrderedMap<std::string, std::shared_ptr<QuestInstanceConfig>>& newQuests) {
    if (quests) {
        // The quests are given a shared pointer to this event, so a shared pointer must already
        // own it; otherwise shared_from_this throws.
        quests->AddNewQuestInstances(shared_from_this(), gameConfig, newQuests);
    }
}

}  // namespace grix
