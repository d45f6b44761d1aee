/*
 * Runs a player's hero challenge: the current bout, the claimed ones, the points and tier they
 * earn, and the line-up for the next match. InitModel has to set gameConfig first, since line-up,
 * reward and tier methods look content up through it. Each match begins in OnStartEncounter, the
 * bout is judged once its last match is completed, and ClaimBout then moves it into boutHistory.
 * Points are recomputed from bout and history, not counted up, so UpdateScore must run after
 * either changes.
 */
#include "progress/herochallenge/HeroChallengeProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Rounding.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/parser/FilterReaders.h"
#include "content/parser/RewardReaders.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/ParameterUtil.h"
#include "progress/UserProgressionData.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/units/UnitCalculator.h"

namespace grix {

void HeroChallengeProgressionData::Score::Describe(Archive& archive) {
    GRIX_FIELDS(archive, points, unclaimedPoints);
}

void BoutEncounterConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lineupRestrictions);
}

void BoutConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numMatches, playAllMatchesInBout, streakBonusFactors, encounters);
}

void HeroChallengeProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tier, score, bout, lineup, lineupSpells, boutHistory, pickableBouts, pickBoutCooldown);
    GRIX_FIELDS(archive, boutConfig, endCriteriaConfig, draftConfig, gmsPosterBlueprintId, gmsPanelBlueprintId);
}

// Keeps the address of content, which therefore has to outlive this object. Only a
// FeaturedCreatures list of exactly one id is looked up; with none, two or more, featuredCreature
// stays null.
void HeroChallengeProgressionData::InitModel(const GameConfig& content,
                                             const OrderedMap<std::string, std::string>& parameters) {
    gameConfig = &content;
    featuredCreature = nullptr;
    const std::optional<std::vector<std::string>> featured =
        ParameterUtil::GetListParameter(parameters, "FeaturedCreatures", false);
    if (featured && featured->size() == 1) {
        featuredCreature = content.GetUnit(featured->front());
    }
}

// State

bool HeroChallengeProgressionData::HasJoined() const {
    // ClaimBout empties pickableBouts and bout but adds to boutHistory, so a player stays joined
    // between bouts.
    return !pickableBouts.empty() || bout.has_value() || (boutHistory && !boutHistory->empty());
}

bool HeroChallengeProgressionData::HasJoinedAndNotEnded(const LiveEventProgressionData& liveEvent) const {
    return HasJoined() && !LiveEventExpired(liveEvent);
}

bool HeroChallengeProgressionData::LiveEventExpired(const LiveEventProgressionData& liveEvent) {
    // An event without an activeTimeSlot counts as not expired.
    return liveEvent.activeTimeSlot && liveEvent.HasEnded(TimeManager::ServerTimeUtc());
}

// A win takes more than half of all matches and is declared only after the last one is completed.
// With 2 wins out of 3, 3 - 2 = 1 is less than 2, so the bout is won; with 2 out of 4, 2 is not
// less than 2, so it isn't.
bool HeroChallengeProgressionData::IsBoutWon() const {
    if (!IsLastEncounterCompleted()) {
        return false;
    }
    const int numMatches = static_cast<int>(bout->encounters.size());
    const int wins = bout->GetNumWins();
    return numMatches - wins < wins;
}

// Lost when the wins plus the matches not yet completed are fewer than the losses. With 3 matches
// completed and 1 win, 1 + 0 is less than 2. An even split, such as 2 of 4, is neither won nor
// lost.
bool HeroChallengeProgressionData::IsBoutLost() const {
    if (!IsLastEncounterCompleted()) {
        return false;
    }
    const int numMatches = static_cast<int>(bout->encounters.size());
    const int wins = bout->GetNumWins();
    const int completed = bout->GetNumCompleted();
    return wins + (numMatches - completed) < completed - wins;
}

// The bout stays in progress until its last match is completed, even if a majority is reached
// earlier, because IsBoutWon and IsBoutLost both wait for that match. Once the event has expired
// this is false whatever the matches say.
bool HeroChallengeProgressionData::IsBoutInProgress(const LiveEventProgressionData& liveEvent) const {
    return HasJoined() && !LiveEventExpired(liveEvent) && bout.has_value() && !IsBoutWon() && !IsBoutLost();
}

// Measures the wins against the configured numMatches, where IsBoutWon uses the number of
// encounters in the bout. Without a boutConfig the limit is 0, so one win is enough.
bool HeroChallengeProgressionData::HasWonBout() const {
    const int numMatches = boutConfig ? boutConfig->numMatches : 0;
    return IsLastEncounterCompleted() && numMatches < 2 * bout->GetNumWins();
}

// True implies that bout has a value, which the callers rely on when they dereference it
// afterwards.
bool HeroChallengeProgressionData::IsLastEncounterCompleted() const {
    return bout && bout->IsLastEncounterCompleted();
}

// The first check that applies decides. claimed is tested before finalPositionFixed, so a claimed
// result stays ResultClaimed whatever the position flag says.
HeroChallengeLeaderboardState HeroChallengeProgressionData::GetHeroChallengeLeaderboardState(
    const LiveEventProgressionData& liveEvent) const {
    const LeaderboardProgressionData* leaderboard = liveEvent.GetLeaderboard();
    const LeaderboardRewardScheduleData* schedule =
        leaderboard != nullptr ? leaderboard->GetMainLeaderboardScheduleData() : nullptr;
    if (schedule == nullptr) {
        return HeroChallengeLeaderboardState::NoLeaderboard;
    }
    if (!HasJoined()) {
        return HeroChallengeLeaderboardState::NotJoined;
    }
    if (!LiveEventExpired(liveEvent)) {
        return HeroChallengeLeaderboardState::EventRunning;
    }
    if (schedule->claimed) {
        return HeroChallengeLeaderboardState::ResultClaimed;
    }
    return schedule->finalPositionFixed ? HeroChallengeLeaderboardState::ResultReady
                                        : HeroChallengeLeaderboardState::CalculatingResult;
}

std::shared_ptr<const Reward> HeroChallengeProgressionData::GetChallengeEndedReward(
    const LiveEventProgressionData& liveEvent) const {
    const LeaderboardProgressionData* leaderboard = liveEvent.GetLeaderboard();
    if (leaderboard == nullptr) {
        GrixLogger::LogWarning("Failed getting leaderboard data for hero challenge event: " + liveEvent.liveEventId +
                               " leaderboardId: " + liveEvent.leaderboardId);
        return nullptr;
    }
    const LeaderboardRewardScheduleData* schedule = leaderboard->GetMainLeaderboardScheduleData();
    if (schedule == nullptr) {
        GrixLogger::LogWarning("Failed getting leaderboard reward data for hero challenge event: " +
                               liveEvent.liveEventId + " leaderboardId: " + liveEvent.leaderboardId);
        return nullptr;
    }
    if (gameConfig == nullptr) {
        return nullptr;
    }
    return GameConfigParser::GetReward(*gameConfig, schedule->claimableReward,
                                       "LeaderboardState rewardResult for leaderboard: " + liveEvent.leaderboardId);
}

int HeroChallengeProgressionData::GetBoutNumber() const {
    return (boutHistory ? static_cast<int>(boutHistory->size()) : 0) + 1;
}

bool HeroChallengeProgressionData::HasEnoughUnitsToJoin(const GameConfig& gameConfig,
                                                        const UnitProgressionData::UnitMap& allUnlockedUnits) {
    // At least three available line-ups are needed; exactly 2 is not enough.
    return UnitProgressionData::GetNumAvailableLineups(gameConfig, allUnlockedUnits) > 2;
}

int HeroChallengeProgressionData::GetPotentialBoutPower(const GameConfig& gameConfig,
                                                        const UserProgressionData& userProgressionData) {
    return UnitCalculator::GetPotentialBoutPower(gameConfig, userProgressionData,
                                                 gameConfig.standardLocations.heroChallenge, GameMode::HeroChallenge,
                                                 GetNumLineups());
}

std::shared_ptr<const Product> HeroChallengeProgressionData::GetStartEncounterProduct() const {
    return gameConfig != nullptr ? gameConfig->standardProducts.heroChallengeStartEncounterProduct : nullptr;
}

std::optional<LineupFiltersConfig> HeroChallengeProgressionData::GetLineupRestriction(int encounterIndex,
                                                                                      std::string_view logHint) const {
    if (!boutConfig || gameConfig == nullptr || encounterIndex < 0 ||
        encounterIndex >= static_cast<int>(boutConfig->encounters.size())) {
        return std::nullopt;
    }
    return GameConfigParser::GetLineupFilters(
        *gameConfig, boutConfig->encounters[static_cast<size_t>(encounterIndex)].lineupRestrictions,
        std::string(logHint) + ":" + std::to_string(encounterIndex));
}

int HeroChallengeProgressionData::GetNumBoutAttemptsLeft(DateTime serverNow) const {
    if (!pickBoutCooldown) {
        GrixLogger::LogError("No bout cooldown exists for hero challenge live event: ");
        return 0;
    }
    return SchedulerAndCooldownManager::GetNumCurrentAttempts(*pickBoutCooldown, serverNow);
}

TimeUntilTimerReady HeroChallengeProgressionData::GetTimeUntilBoutAttemptsRefresh(DateTime serverNow) const {
    if (!pickBoutCooldown) {
        // logOnce stays true after the first message, so repeated calls of this getter don't fill
        // the log.
        if (!logOnce) {
            logOnce = true;
            GrixLogger::LogError("No bout cooldown exists for hero challenge");
        }
        return TimeUntilTimerReady::ReadyNow();
    }
    return SchedulerTools::GetTimeToNextSlotStart(pickBoutCooldown->resetScheduler, serverNow);
}

int HeroChallengeProgressionData::GetNumBoutTicketsPerDay() const {
    return pickBoutCooldown ? pickBoutCooldown->GetMaxActivations() : 0;
}

bool HeroChallengeProgressionData::CanForfeitCurrentEncounterInProgress(const LiveEventProgressionData& liveEvent) {
    return GetCurrentEncounterInProgress(liveEvent) != nullptr;
}

// Asks the challenge held by liveEvent, not this object, so the answer follows the event passed
// in.
HeroChallengeEncounterData* HeroChallengeProgressionData::GetCurrentEncounterInProgress(
    const LiveEventProgressionData& liveEvent) {
    return liveEvent.heroChallenge != nullptr ? liveEvent.heroChallenge->GetCurrentEncounterInProgress2(liveEvent)
                                              : nullptr;
}

HeroChallengeEncounterData* HeroChallengeProgressionData::GetCurrentEncounterInProgress2(
    const LiveEventProgressionData& liveEvent) {
    // IsBoutInProgress implies that bout has a value. The result can still be null, between two
    // matches.
    return IsBoutInProgress(liveEvent) ? bout->GetEncounterInProgress() : nullptr;
}

// Score

int HeroChallengeProgressionData::GetBoutScore() const {
    if (!bout) {
        return 0;
    }
    // Match scores count at once, the bout's pointsReward only after a win. With a reward of 100
    // and match scores of 10, 0 and 20, this gives 30 before the win and 130 after it.
    return (IsBoutWon() ? bout->pointsReward : 0) + bout->GetEncounterScores();
}

int HeroChallengeProgressionData::GetBoutHistoryScore() const {
    int sum = 0;
    if (boutHistory) {
        for (const HeroChallengeCompletedBoutData& completed : *boutHistory) {
            sum += completed.score;
        }
    }
    return sum;
}

// Recomputes points from scratch, so a second call in a row adds nothing. If points go from 30 to
// 130, the difference of 100 is added to unclaimedPoints; with false, only points is set.
void HeroChallengeProgressionData::UpdateScore(bool handOutUnclaimedPoints) {
    const int before = score.points;
    score.points = GetBoutScore() + GetBoutHistoryScore();
    if (handOutUnclaimedPoints && score.points != before) {
        score.unclaimedPoints += score.points - before;
    }
}

void HeroChallengeProgressionData::UpdateScore(LiveEventProgressionData& liveEvent) {
    // The old total is read before UpdateScore(true) overwrites it, because the lanes need both
    // ends of the step.
    const int before = score.points;
    UpdateScore(true);
    const int after = score.points;
    for (ScoreRewardsProgressionData& lane : liveEvent.scoreRewardLanes) {
        lane.ScoreUpdated(before, after);
    }
}

// Walks the history from its newest entry back to the first bout that wasn't won, then adds the
// current bout if HasWonBout. ClaimBout resets bout as it adds the entry, so one win isn't counted
// in both places.
int HeroChallengeProgressionData::GetBoutWinStreak() const {
    int streak = 0;
    if (boutHistory) {
        for (auto completed = boutHistory->rbegin(); completed != boutHistory->rend() && completed->WasWin();
             ++completed) {
            ++streak;
        }
    }
    return HasWonBout() ? streak + 1 : streak;
}

// The factors are percentages, and a streak longer than the list uses its last entry. With factors
// 100, 150 and 200, a streak of 2 takes index 1 and gives 1.5; a streak of 5 is capped to index 2
// and gives 2.0.
float HeroChallengeProgressionData::GetBoutWinStreakBonusFactor(int boutWinStreak) const {
    if (boutWinStreak <= 0 || !boutConfig) {
        return 1.0f;
    }
    const std::vector<int>& factors = boutConfig->streakBonusFactors;
    if (factors.empty()) {
        return 0.0f;
    }
    const size_t index = static_cast<size_t>(std::min(boutWinStreak - 1, static_cast<int>(factors.size()) - 1));
    return static_cast<float>(factors[index]) * 0.01f;
}

// Returns the part of pointsReward that the streak factor accounts for, treating the reward as
// already multiplied. With a reward of 300 and a factor of 1.5, the plain reward is 300 / 1.5 =
// 200 and the result is 100. With a factor of 1 the result is 0.
int HeroChallengeProgressionData::GetCurrentBoutPointsRewardWithoutBonus() const {
    if (!bout) {
        return 0;
    }
    // The lower limit of 1 prevents a division by zero for an empty factor list and a negative
    // result for factors under 100 percent.
    const float factor = std::max(1.0f, GetBoutWinStreakBonusFactor(GetBoutWinStreak()));
    return bout->pointsReward - TruncateToInt(static_cast<float>(bout->pointsReward) / factor);
}

// Changes

void HeroChallengeProgressionData::OnStartEncounter(const Encounter& encounter, const std::vector<std::string>& buffIds,
                                                    const std::vector<UnitInfo>& units, const std::string& gameRoundId,
                                                    bool /*cheat*/, const std::string& logHint) {
    // All three checks come before the first change, so a rejected start leaves bout and lineup
    // untouched.
    if (!bout) {
        GrixLogger::LogError("Missing bout for " + logHint);
        return;
    }
    const std::string expectedBoutId = encounter.heroChallenge != nullptr ? encounter.heroChallenge->boutId : "";
    if (bout->encounterSetId != expectedBoutId) {
        GrixLogger::LogError("Bout id mismatch: " + bout->encounterSetId + " expected " + expectedBoutId + " for " +
                             logHint);
        return;
    }
    HeroChallengeEncounterData* match = bout->GetEncounter(encounter.encounterIndex);
    if (match == nullptr) {
        GrixLogger::LogError("Missing encounter: " + std::to_string(encounter.encounterIndex) + " for " + logHint);
        return;
    }
    match->Start(buffIds, units, gameRoundId);
    // Each match needs a line-up of its own.
    lineup.reset();
}

// Closes the bout without asking whether it is finished; ValidateCanClaimBout and MockClaimBout
// hold that check. A bout that isn't won, even an undecided one, lowers the tier.
void HeroChallengeProgressionData::ClaimBout() {
    if (!bout) {
        return;
    }
    if (!boutHistory) {
        boutHistory.emplace();
    }
    // The entry and the tier are both derived from bout, so they have to be made before bout is
    // reset. The history then holds the points that GetBoutScore no longer returns, and
    // UpdateScore gets false so that a claim doesn't touch unclaimedPoints.
    boutHistory->push_back({.opponent = bout->opponent,
                            .matchesPlayed = bout->GetNumCompleted(),
                            .matchesWon = bout->GetNumWins(),
                            .score = GetBoutScore()});
    UpdateTier(IsBoutWon());
    bout.reset();
    pickableBouts.clear();
    // The bout's points have moved into the history.
    UpdateScore(false);
}

void HeroChallengeProgressionData::MockClaimBout() {
    if (IsBoutWon() || IsBoutLost()) {
        ClaimBout();
    }
}

// Each check makes the next dereference valid, so their order matters. Because IsBoutInProgress is
// false once the event has expired, a bout left unfinished can still be claimed then.
bool HeroChallengeProgressionData::ValidateCanClaimBout(const LiveEventProgressionData* liveEvent) {
    if (liveEvent == nullptr) {
        GrixLogger::LogError("Can't claim bout for null live event");
        return false;
    }
    const std::string& id = liveEvent->liveEventId;
    if (liveEvent->claimed) {
        GrixLogger::LogError("Can't claim bout for claimed live event " + id);
        return false;
    }
    const HeroChallengeProgressionData* heroChallenge = liveEvent->heroChallenge.get();
    if (heroChallenge == nullptr) {
        GrixLogger::LogError("Can't claim bout for " + id);
        return false;
    }
    if (!heroChallenge->bout) {
        GrixLogger::LogError("Can't claim null bout for " + id);
        return false;
    }
    if (heroChallenge->IsBoutInProgress(*liveEvent)) {
        GrixLogger::LogError("Can't claim bout that is in progress for " + id);
        return false;
    }
    return true;
}

// Moves one tier up or down, between 0 and the last index of tierPowerFactors. With 5 factors, a
// win at tier 4 stays at 4, and a loss at 0 stays at 0.
void HeroChallengeProgressionData::UpdateTier(bool victory) {
    if (victory) {
        const int numTiers =
            gameConfig != nullptr ? static_cast<int>(gameConfig->heroChallenge.tierPowerFactors.size()) : 0;
        // The outer max is applied last: without factors the inner min gives -1, which must not
        // become the tier.
        tier = std::max(0, std::min(tier + 1, numTiers - 1));
    } else {
        tier = std::max(0, tier - 1);
    }
}

void HeroChallengeProgressionData::GiveBackNumActivations(int numActivations) {
    if (pickBoutCooldown) {
        pickBoutCooldown->GiveBackNumActivations(numActivations);
    }
}

// Ids are applied in order, so of two units with the same element the later one stays.
bool HeroChallengeProgressionData::UpdateLineup(const std::vector<std::string>* unitIds, std::string_view /*logHint*/) {
    if (unitIds == nullptr || unitIds->empty()) {
        return false;
    }
    if (!lineup) {
        lineup.emplace();
    }
    bool changed = false;
    for (const std::string& unitId : *unitIds) {
        // The call stands left of || so that short-circuiting can't skip the remaining units after
        // the first change.
        changed = UpdateLineup(unitId) || changed;
    }
    return changed;
}

// Keeps one unit per element: the new unit replaces the one that shares its element and goes to
// the end of the list. An id already listed, or unknown to gameConfig, changes nothing.
bool HeroChallengeProgressionData::UpdateLineup(const std::string& unitId) {
    if (lineup && std::ranges::find(*lineup, unitId) != lineup->end()) {
        return false;
    }
    const UnitTypeConfig* unit = gameConfig != nullptr ? gameConfig->GetUnit(unitId) : nullptr;
    if (unit == nullptr) {
        return false;
    }
    // The removal must come before the push, or it would take out the new unit too.
    RemoveUnitsOfColor(unit->element);
    if (!lineup) {
        lineup.emplace();
    }
    lineup->push_back(unitId);
    return true;
}

void HeroChallengeProgressionData::RemoveUnitsOfColor(UnitElement element) {
    if (!lineup || gameConfig == nullptr) {
        return;
    }
    // Ids that GetUnit can't resolve are kept, because their element is unknown.
    std::erase_if(*lineup, [&](const std::string& unitId) {
        const UnitTypeConfig* unit = gameConfig->GetUnit(unitId, false);
        return unit != nullptr && unit->element == element;
    });
}

const UnitTypeConfig* HeroChallengeProgressionData::GetUnitInLineup(UnitElement element) const {
    if (!lineup || gameConfig == nullptr) {
        return nullptr;
    }
    for (const std::string& unitId : *lineup) {
        const UnitTypeConfig* unit = gameConfig->GetUnit(unitId, false);
        if (unit != nullptr && unit->element == element) {
            return unit;
        }
    }
    return nullptr;
}

// Works like the unit list, with the slot type in place of the element: of two spells for one
// slot, the later one stays.
bool HeroChallengeProgressionData::UpdateLineupSpell(const std::vector<std::string>* spellItemIds) {
    if (spellItemIds == nullptr || spellItemIds->empty()) {
        return false;
    }
    if (!lineupSpells) {
        lineupSpells.emplace();
    }
    bool changed = false;
    for (const std::string& spellItemId : *spellItemIds) {
        changed = UpdateLineupSpell(spellItemId) || changed;
    }
    return changed;
}

bool HeroChallengeProgressionData::UpdateLineupSpell(const std::string& spellItemId) {
    if (lineupSpells && std::ranges::find(*lineupSpells, spellItemId) != lineupSpells->end()) {
        return false;
    }
    const ItemConfig* item = gameConfig != nullptr ? gameConfig->GetItem(spellItemId) : nullptr;
    // An item without a heroSpell is refused, since the slot type needed below is read from it.
    if (item == nullptr || !item->heroSpell) {
        return false;
    }
    RemoveSpellsOfSlotType(item->heroSpell->slotType);
    if (!lineupSpells) {
        lineupSpells.emplace();
    }
    lineupSpells->push_back(spellItemId);
    return true;
}

void HeroChallengeProgressionData::RemoveSpellsOfSlotType(SpellSlotType slotType) {
    if (!lineupSpells || gameConfig == nullptr) {
        return;
    }
    // Runs from the back so that an erase shifts only entries already visited. The test compares
    // before it decrements, so an empty list ends the loop at once.
    for (size_t index = lineupSpells->size(); index-- > 0;) {
        const ItemConfig* item = gameConfig->GetItem((*lineupSpells)[index], false);
        // Also drops entries whose item is known but has no heroSpell; entries with an unknown
        // item stay.
        if (item != nullptr && (!item->heroSpell || item->heroSpell->slotType == slotType)) {
            lineupSpells->erase(lineupSpells->begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}

const ItemConfig* HeroChallengeProgressionData::GetSpellInLineup(SpellSlotType slotType) const {
    if (!lineupSpells || gameConfig == nullptr) {
        return nullptr;
    }
    for (const std::string& spellItemId : *lineupSpells) {
        const ItemConfig* item = gameConfig->GetItem(spellItemId, false);
        if (item != nullptr && item->heroSpell && item->heroSpell->slotType == slotType) {
            return item;
        }
    }
    return nullptr;
}

// Describe leaves displayName out for opponents and pickable bouts, so loading doesn't restore it
// and the profiles supply it here. Names already present are kept, and repeated calls look up only
// those still empty.
void HeroChallengeProgressionData::RefreshDisplayNames() {
    if (userProgressionData == nullptr) {
        return;
    }
    PlayerProfileProgressionData& profiles = userProgressionData->playerProfiles;
    const auto refresh = [&](std::string& displayName, const std::string& userId) {
        if (displayName.empty()) {
            displayName = profiles.GetDisplayName(userId);
        }
    };
    for (HeroChallengePickableBoutData& pickable : pickableBouts) {
        refresh(pickable.displayName, pickable.userId);
    }
    if (bout) {
        refresh(bout->opponent.displayName, bout->opponent.userId);
    }
    if (boutHistory) {
        for (HeroChallengeCompletedBoutData& completed : *boutHistory) {
            refresh(completed.opponent.displayName, completed.opponent.userId);
        }
    }
}

}  // namespace grix
