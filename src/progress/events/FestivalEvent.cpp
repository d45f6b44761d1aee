/*
 * Binds a festival's settings from the parameters of its live event, then answers which rewards
 * wait for the player and passes claims on to the leaderboard and score-reward logic. InitModel
 * has to succeed first: it alone sets the weak link to the main event, and without that link the
 * lookups through it find no reward. Phase and daily rewards come from the leaderboard that the
 * main event names, milestones from the event's first reward lane, and boss rewards from the
 * encounters of its child events. The static popup flags are shared by all festivals and can make
 * a phase or boss reward count as waiting when the data holds none.
 */
#include "progress/events/FestivalEvent.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "base/Archive.h"
#include "base/Numbers.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/leaderboards/logic/LeaderboardPeriodProgression.h"
#include "features/leaderboards/logic/LeaderboardProgression.h"
#include "features/liveevents/logic/ScoreRewardsLiveEventProgression.h"
#include "progress/ParameterUtil.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/rewards/RewardUtil.h"
#include "progression/UserProgression.h"

namespace grix {

namespace {

/// The units of a list parameter; an id that the content lacks is logged and left out.
std::vector<const UnitTypeConfig*> Creatures(const LiveEventProgressionData& event, std::string_view key,
                                             const GameConfig& gameConfig, bool& valid) {
    std::vector<const UnitTypeConfig*> creatures;
    // An absent list counts as an empty one, so it yields no creatures and leaves `valid` as it
    // was.
    const std::vector<std::string> ids =
        ParameterUtil::GetListParameter(event.parameters, key, true).value_or(std::vector<std::string>());
    for (const std::string& id : ids) {
        if (const UnitTypeConfig* unit = gameConfig.GetUnit(id, false)) {
            creatures.push_back(unit);
        } else {
            GrixLogger::LogError("Invalid creature id {} in live event {}", id, event.liveEventConfigId);
            // The flag is only ever lowered here, so one flag can collect the outcome of several
            // calls and of the caller's own checks.
            valid = false;
        }
    }
    return creatures;
}

}  // namespace

void FestivalEventEncounterData::Describe(Archive& archive) {
    // The bound creature pointers are left out: InitModel finds them again from the ids.
    GRIX_FIELDS(archive, phase, encounterStyle, encounterGroup, promotedCreatureIds);
}

bool FestivalEventEncounterData::InitModel(const GameConfig& gameConfig, const std::string& logHint) {
    // Emptied first, so that binding a second time does not list each creature twice.
    promotedCreatures.clear();
    bool valid = true;
    for (const std::string& id : promotedCreatureIds) {
        if (const UnitTypeConfig* unit = gameConfig.GetUnit(id, false)) {
            promotedCreatures.push_back(unit);
        } else {
            GrixLogger::LogError("Invalid creature id {} in live event {}", id, logHint);
            valid = false;
        }
    }
    // On false, the creatures that were found stay in the list; only the unknown ids are missing.
    return valid;
}

// Runs through all checks rather than stopping at the first failure, so one binding logs every
// problem. A failed binding still leaves the fields read before the final check overwritten; what
// marks the festival as unusable is the empty `mainEvent`.
bool FestivalEvent::InitModel(const GameConfig& gameConfig,
                              const std::shared_ptr<LiveEventProgressionData>& liveEvent) {
    LiveEventProgressionData& event = *liveEvent;
    const std::string& configId = event.liveEventConfigId;
    const bool teaser = ParameterUtil::GetBoolParameter(event.parameters, "IsTeaser", false);
    bool valid = true;
    // Dropped before the checks, so that a festival that was valid earlier and fails now does not
    // keep its old link.
    mainEvent.reset();

    // A teaser may come without products and, further down, without a guild boss season; the other
    // checks apply to it as well.
    if (!teaser && !event.products) {
        GrixLogger::LogError("No products in supposed festival event: {}", configId);
        valid = false;
    }
    if (!event.activeTimeSlot) {
        GrixLogger::LogError("Festival event has no activeTimeSlot: {}", event.liveEventId);
        valid = false;
    }

    // The play pass is optional: neither a missing parameter nor an unknown item makes the
    // festival invalid. The reset keeps an earlier binding's item from surviving.
    playPassItem = nullptr;
    if (const std::optional<std::string> playPass = ParameterUtil::GetParameter(event.parameters, "PlayPassItemId")) {
        playPassItem = gameConfig.GetItem(*playPass, false);
    }
    // This is stored on the event itself, not on the festival, and happens even when the festival
    // turns out invalid.
    event.currencyItem = event.currencyItemId.empty() ? nullptr : gameConfig.GetItem(event.currencyItemId, true);

    mainCreature = nullptr;
    const std::vector<std::string> main =
        ParameterUtil::GetListParameter(event.parameters, "MainCreatures", true).value_or(std::vector<std::string>());
    // Both an empty list and a list of two fail here and leave `mainCreature` null. The lookup in
    // the next branch runs only for exactly one id, which makes `front()` valid there.
    if (main.size() != 1) {
        GrixLogger::LogError("Must specify exactly one promoted creature in live event {}", configId);
        valid = false;
    } else if ((mainCreature = gameConfig.GetUnit(main.front(), false)) == nullptr) {
        GrixLogger::LogError("Invalid creature id {} in live event {}", main.front(), configId);
        valid = false;
    }

    featuredCreatures = Creatures(event, "FeaturedCreatures", gameConfig, valid);
    nextGuildBossSeasonNumber = ParameterUtil::GetIntParameter(event.parameters, "NextGuildBossSeason", -1);
    // As -1 is also the default, a parameter that literally says -1 is treated like a missing one.
    if (nextGuildBossSeasonNumber == -1 && !teaser) {
        GrixLogger::LogError("Could not parse NextGuildBossSeason in live event {}", configId);
        valid = false;
    }
    newCreatures = Creatures(event, "NewCreatures", gameConfig, valid);
    posterPromotionalAssetId =
        ParameterUtil::GetParameter(event.parameters, "PosterPromotionalAssetId").value_or(std::string());

    if (valid) {
        // The link is weak, so the festival does not keep its event alive; each method has to lock
        // it and allow for null.
        mainEvent = liveEvent;
        showSpecialMessage = ParameterUtil::GetBoolParameter(event.parameters, "ShowSpecialMessage", false);
        specialMessageHeaderStringId =
            ParameterUtil::GetParameter(event.parameters, "SpecialMessageHeaderStringId").value_or(std::string());
        specialMessageDescriptionStringId =
            ParameterUtil::GetParameter(event.parameters, "SpecialMessageDescriptionStringId").value_or(std::string());
    }
    return valid;
}

const LeaderboardRewardScheduleData* FestivalEvent::GetPhase(const LeaderboardProgressionData* leaderboard,
                                                             int phase) const {
    // The range check lets callers probe all four phases even when the leaderboard has fewer
    // schedules.
    if (leaderboard == nullptr || phase < 0 ||
        phase >= static_cast<int>(leaderboard->leaderboardRewardSchedules.size())) {
        return nullptr;
    }
    // Points into the leaderboard's own list, so it must not be kept across a change of that list.
    return &leaderboard->leaderboardRewardSchedules[phase];
}

std::optional<int> FestivalEvent::GetUnclaimedPhase(const LeaderboardProgressionData* leaderboard) const {
    for (int phase = 0; phase < kNumPhases; ++phase) {
        const LeaderboardRewardScheduleData* schedule = GetPhase(leaderboard, phase);
        // The lowest index wins. With phase 0 claimed and phases 1 and 2 both fixed but unclaimed,
        // the answer is 1; phase 2 comes up only once 1 is claimed.
        if (schedule != nullptr && schedule->finalPositionFixed && !schedule->claimed) {
            return phase;
        }
    }
    return std::nullopt;
}

bool FestivalEvent::HasUnclaimedPhase(const LeaderboardProgressionData* leaderboard) const {
    const std::optional<int> phase = GetUnclaimedPhase(leaderboard);
    if (!phase) {
        return showPhaseRewardPopup;
    }
    const LeaderboardRewardScheduleData& schedule = *GetPhase(leaderboard, *phase);
    // Position 0 counts as a place. A schedule with a negative position and no claimable reward
    // gives false, and this overload leaves it unclaimed.
    return schedule.position >= 0 || schedule.claimableReward.has_value();
}

const LeaderboardRewardScheduleData* FestivalEvent::GetLastPhase(const LeaderboardProgressionData* leaderboard) const {
    return GetPhase(leaderboard, kNumPhases - 1);
}

bool FestivalEvent::HasUnclaimedMilestoneReward() const {
    const std::shared_ptr<LiveEventProgressionData> event = mainEvent.lock();
    return event != nullptr && !event->scoreRewardLanes.empty() &&
           event->scoreRewardLanes.front().HasClaimableRewards();
}

std::shared_ptr<const Reward> FestivalEvent::GetUnclaimedMilestoneReward(const GameConfig& gameConfig) const {
    const std::shared_ptr<const Reward> reward = FindMilestoneReward();
    // The result alone does not tell a real reward from the placeholder;
    // HasUnclaimedMilestoneReward does.
    return reward != nullptr ? reward : RewardUtil::Debug_CreateDummyChestReward(gameConfig);
}

std::shared_ptr<const Reward> FestivalEvent::FindMilestoneReward() const {
    const std::shared_ptr<LiveEventProgressionData> event = mainEvent.lock();
    if (event == nullptr || event->scoreRewardLanes.empty()) {
        return nullptr;
    }
    const ScoreReward* next = event->scoreRewardLanes.front().PeekClaim();
    return next != nullptr ? next->reward : nullptr;
}

int FestivalEvent::GetUnclaimedMilestoneRewardTier() const {
    const std::shared_ptr<LiveEventProgressionData> event = mainEvent.lock();
    if (event == nullptr || event->scoreRewardLanes.empty()) {
        return 0;
    }
    const ScoreReward* next = event->scoreRewardLanes.front().PeekClaim();
    // The 0 is also the answer when nothing can be claimed, so it means a tier only while a
    // milestone reward waits.
    return next != nullptr ? next->scoreTierIndex : 0;
}

bool FestivalEvent::HasUnclaimedBossReward() const {
    // The flag alone is enough for true; GetUnclaimedBossReward then returns the placeholder
    // chest.
    return FindBossReward() != nullptr || showBossRewardPopup;
}

std::shared_ptr<const Reward> FestivalEvent::GetUnclaimedBossReward(const GameConfig& gameConfig) const {
    const std::shared_ptr<const Reward> reward = FindBossReward();
    return reward != nullptr ? reward : RewardUtil::Debug_CreateDummyChestReward(gameConfig);
}

std::shared_ptr<const Reward> FestivalEvent::FindBossReward() const {
    const std::shared_ptr<LiveEventProgressionData> event = mainEvent.lock();
    if (event == nullptr) {
        return nullptr;
    }
    // Only the encounters of child events are searched, not those of the main event. The first
    // claimable one in list order decides.
    for (const std::shared_ptr<LiveEventProgressionData>& child : event->children) {
        for (const std::shared_ptr<LiveEventEncounterProgressionData>& encounter : child->encounters) {
            if (encounter->HasClaimableCompleteEncounterReward()) {
                return encounter->completeEncounterReward->cachedReward;
            }
        }
    }
    return nullptr;
}

std::vector<std::string> FestivalEvent::GetPromotedCreatureIds() const {
    std::vector<std::string> ids;
    // Loops over the addresses of the two lists, which avoids copying them. Featured A, B and new
    // B, C give A, B, C.
    for (const std::vector<const UnitTypeConfig*>* creatures : {&featuredCreatures, &newCreatures}) {
        for (const UnitTypeConfig* creature : *creatures) {
            if (std::ranges::find(ids, creature->id) == ids.end()) {
                ids.push_back(creature->id);
            }
        }
    }
    return ids;
}

std::vector<FestivalEvent::PromotedItem> FestivalEvent::GetPromotedCreatures() const {
    std::vector<PromotedItem> items;
    // Finds the creature's entry or appends one, so a creature in both lists gets a single entry
    // with both flags set. The returned reference is used at once, because a later append may move
    // the entries.
    const auto entryFor = [&items](const UnitTypeConfig* unit) -> PromotedItem& {
        const auto found = std::ranges::find(items, unit, &PromotedItem::unit);
        return found != items.end() ? *found : items.emplace_back(PromotedItem{.unit = unit});
    };
    for (const UnitTypeConfig* creature : featuredCreatures) {
        entryFor(creature).isBoosted = true;
    }
    for (const UnitTypeConfig* creature : newCreatures) {
        entryFor(creature).isNew = true;
    }
    return items;
}

bool FestivalEvent::ReadyForEndPopup(const LeaderboardProgressionData* leaderboard) const {
    const std::shared_ptr<LiveEventProgressionData> event = mainEvent.lock();
    const LeaderboardRewardScheduleData* last = GetLastPhase(leaderboard);
    // The end of the event is not enough: the last phase must also be fixed and claimed. With
    // fewer than four schedules `last` is null and the answer stays false.
    return event != nullptr && event->HasEnded(TimeManager::ServerTimeUtc()) && last != nullptr &&
           last->finalPositionFixed && last->claimed;
}

namespace {

const LeaderboardProgressionData* MainLeaderboard(const std::shared_ptr<LiveEventProgressionData>& event) {
    // Takes null so that callers can pass the locked link straight in, without a check of their
    // own.
    if (event == nullptr || event->GetRoot() == nullptr) {
        return nullptr;
    }
    return event->GetRoot()->leaderboards.GetLeaderboardProgression(event->leaderboardId);
}

}  // namespace

bool FestivalEvent::HasUnclaimedDailyReward(const UserProgression& userProgression) const {
    return userProgression.leaderboardPeriodProgression->CanClaim(MainLeaderboard(mainEvent.lock()));
}

std::shared_ptr<const Reward> FestivalEvent::GetUnclaimedDailyReward() const {
    const LeaderboardProgressionData* leaderboard = MainLeaderboard(mainEvent.lock());
    if (leaderboard == nullptr || !leaderboard->period) {
        return nullptr;
    }
    // Judged by server time, so the device clock has no say in which day can be claimed.
    const PeriodResultProgressionData* next =
        leaderboard->period->GetNextClaimablePeriodResult(TimeManager::ServerTimeUtc());
    return next != nullptr ? next->reward : nullptr;
}

void FestivalEvent::ClaimDailyReward(OnClaimed callback, UserProgression& userProgression) {
    // The callback is shared because two paths need it: the answer to a sent claim, and the
    // immediate reply below when nothing was sent. Moving it into the lambda alone would leave the
    // second path empty.
    auto shared = std::make_shared<OnClaimed>(std::move(callback));
    const bool sent = userProgression.leaderboardPeriodProgression->ClaimNextClaimablePeriod(
        MainLeaderboard(mainEvent.lock()),
        [shared](const PeriodResultProgressionData&, std::shared_ptr<RewardResult> result, const MaybeError& error) {
            // Calling an empty std::function throws, so a caller that wants no answer may pass an
            // empty one.
            if (*shared) {
                (*shared)(std::move(result), error);
            }
        });
    // Nothing to claim any more (a sync took the day's result, or a claim is on its way): the caller hears so at once
    // rather than waiting for an answer that never comes.
    if (!sent && *shared) {
        (*shared)(nullptr, std::nullopt);
    }
}

// Unlike the overload that takes a leaderboard, this query can send a claim. With position -1 and
// no claimable reward, it claims the phase and returns false.
bool FestivalEvent::HasUnclaimedPhase(LeaderboardProgression& leaderboardProgression) const {
    const LeaderboardProgressionData* leaderboard = MainLeaderboard(mainEvent.lock());
    const std::optional<int> phase = GetUnclaimedPhase(leaderboard);
    if (!phase) {
        return showPhaseRewardPopup;
    }
    const LeaderboardRewardScheduleData& schedule = *GetPhase(leaderboard, *phase);
    if (schedule.position >= 0 || schedule.claimableReward.has_value()) {
        return true;
    }
    // A final phase that gives the player nothing is claimed at once, so that the next one can come up.
    ClaimPhaseReward([](std::shared_ptr<RewardResult>, const MaybeError&) {}, leaderboardProgression);
    // False for this call even if a later phase has a reward; that phase is found by a later call,
    // once this schedule is marked as claimed.
    return false;
}

void FestivalEvent::ClaimPhaseReward(OnClaimed callback, LeaderboardProgression& leaderboardProgression) const {
    const std::shared_ptr<LiveEventProgressionData> event = mainEvent.lock();
    const LeaderboardProgressionData* leaderboard = MainLeaderboard(event);
    const std::optional<int> phase = GetUnclaimedPhase(leaderboard);
    if (!phase) {
        return;
    }
    // `event` cannot be null here: a phase is found only in a leaderboard, and the leaderboard is
    // found only through the event.
    leaderboardProgression.ClaimLeaderboardReward(
        event->leaderboardId, GetPhase(leaderboard, *phase)->rewardScheduleId,
        [callback = std::move(callback)](MaybeError error, std::shared_ptr<RewardResult> result) {
            if (callback) {
                // The leaderboard logic reports the error first and the result second; OnClaimed
                // takes them the other way round.
                callback(std::move(result), error);
            }
        });
}

void FestivalEvent::ClaimMilestoneReward(OnClaimed callback, ScoreRewardsLiveEventProgression& scoreRewards) const {
    const std::shared_ptr<LiveEventProgressionData> event = mainEvent.lock();
    if (event == nullptr) {
        if (callback) {
            // No result together with no error tells the caller that nothing was claimed, as
            // opposed to a claim that failed.
            callback(nullptr, std::nullopt);
        }
        return;
    }
    scoreRewards.ClaimTierReward(*event, std::move(callback));
}

}  // namespace grix
