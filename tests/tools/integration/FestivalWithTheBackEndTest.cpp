#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/RefusedActionNotifier.h"
#include "base/Bind.h"
#include "base/DateTime.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/tuning/AiConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/liveevents/logic/ScoreRewardsLiveEventProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "messages/client/LevelPlayData.h"
#include "messages/responses/DeveloperResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "sdk/web/Error.h"
#include "services/GameServices.h"
#include "support/TestLog.h"
#include "support/tools/BackEndBattle.h"
#include "support/tools/FailingEvents.h"
#include "support/tools/FestivalPhases.h"
#include "support/tools/TestGrixServer.h"
#include "tools/integration/GeneratedBattleResult.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

constexpr const char* kFestivalConfig = "eventconfig_grix_main_event";
constexpr const char* kFestivalSchedule = "grix_event";
constexpr const char* kCompleteBattle = "COMPLETE_LOCATION_3";
constexpr const char* kClaimTier = "CLAIM_SCORE_TIER_REWARD";
using BackEndBattle::kAnswerSeconds;

std::shared_ptr<LiveEventProgressionData> HeldFestival(const UserProgressionData& player) {
    for (const std::shared_ptr<LiveEventProgressionData>& event : player.liveEvents.liveEvents) {
        if (event != nullptr && event->liveEventConfigId == kFestivalConfig && event->parentLiveEventId.empty() &&
            event->IsActive(TimeManager::ServerTimeUtc())) {
            return event;
        }
    }
    return nullptr;
}

/// The festival's run begun two days ago, when its first phase is open, started by the developers' cheat and fetched
/// by the device at once.
std::shared_ptr<LiveEventProgressionData> StartTheFestival(UserProgression& progression) {
    const DateTime now = TimeManager::ServerTimeUtc();
    // Shared with the answer, which may come after the wait below has given up on it.
    const auto answered = std::make_shared<bool>(false);
    LiveEventsProgression* liveEvents = progression.liveEventsProgression.get();
    liveEvents->Cheat_StartLiveEvent(
        "", kFestivalSchedule, now - TimeSpan::FromDays(2), now + TimeSpan::FromDays(12),
        Bind(liveEvents,
             [answered, liveEvents](std::optional<CheatStartLiveEventResponseDto> answer, const MaybeError&) {
                 *answered = true;
                 if (answer && !answer->liveEventId.empty()) {
                     liveEvents->NewLiveEventsAvailable({answer->liveEventId}, false, {});
                 }
             }));
    const UserProgressionData& player = progression.userProgressionData;
    QaClient::StepUntil([&] { return *answered && HeldFestival(player) != nullptr; }, kAnswerSeconds);
    return HeldFestival(player);
}

/// Of the first phase as the device holds it after the back end's answers: the first boss's wins and whether the
/// boss that waits for it is open.
struct PhaseTally {
    int firstBossWins = -1;
    bool nextBossOpen = false;

    bool operator==(const PhaseTally&) const = default;
};

/// The first phase's first boss, which waits for no other, and a boss that opens once it is beaten.
struct Sequence {
    int first = -1;
    int next = -1;
};

Sequence SequenceOf(const LiveEventProgressionData& phase) {
    Sequence sequence;
    for (int index = 0; index < std::ssize(phase.encounters); ++index) {
        if (phase.encounters[static_cast<size_t>(index)]->requiredCompletedEncounters.empty()) {
            sequence.first = index;
            break;
        }
    }
    for (int index = 0; index < std::ssize(phase.encounters) && sequence.first >= 0; ++index) {
        const std::vector<int>& required = phase.encounters[static_cast<size_t>(index)]->requiredCompletedEncounters;
        if (required == std::vector<int>{sequence.first}) {
            sequence.next = index;
            break;
        }
    }
    return sequence;
}

PhaseTally Tally(const UserProgressionData& player, const Sequence& sequence) {
    const std::shared_ptr<LiveEventProgressionData> festival = HeldFestival(player);
    const std::shared_ptr<LiveEventProgressionData> phase =
        festival != nullptr ? FirstPhaseOf(player, *festival) : nullptr;
    if (phase == nullptr) {
        return {};
    }
    return PhaseTally{.firstBossWins = phase->encounters[static_cast<size_t>(sequence.first)]->numCompleted,
                      .nextBossOpen = phase->IsEncounterUnlocked(sequence.next)};
}

/// What one boss fight came to: started, its end answered, the error of a refused end and its round.
struct Fight {
    bool started = false;
    bool answered = false;
    MaybeError error;
    std::string round;
};

/// The boss fought and beaten: started on the back end, and its end reported as the post-game flow reports a win that
/// took the boss's whole health.
Fight BeatTheBoss(UserProgression& progression, const Sequence& sequence) {
    Fight fight;
    const std::shared_ptr<LiveEventProgressionData> festival = HeldFestival(progression.userProgressionData);
    const std::shared_ptr<LiveEventProgressionData> phase =
        festival != nullptr ? FirstPhaseOf(progression.userProgressionData, *festival) : nullptr;
    if (phase == nullptr) {
        return fight;
    }
    const std::shared_ptr<Encounter> encounter = FestivalBossFight(progression, *phase, sequence.first);
    if (encounter == nullptr) {
        return fight;
    }
    const std::optional<StartEncounterResponse> start = BackEndBattle::Start(progression, encounter);
    if (!start) {
        return fight;
    }
    fight.started = true;
    fight.round = start->gameRoundId;
    const int damage = std::max(1, encounter->enemyStartHp);
    encounter->bossArenaEncounter->battleConfig->state.currentScore = damage;
    // Never played: won as the developers win, which the test's back end allows, since a report of the whole boss in
    // one turn would claim more than the line-up deals.
    GeneratedBattleResult won = GeneratedBattleResult::Duel(*encounter, true);
    won.gameEndData->damageDealtToEnemy = damage;
    const auto answered = [&fight](MaybeError error, std::optional<CompleteEncounterResponse>) {
        fight.answered = true;
        fight.error = error;
    };
    progression.encounterProgression->CompleteEncounter(
        encounter, &won.playData, DummyEncounterEndData(start->gameRoundId, true, true), answered, answered);
    QaClient::StepUntil([&] { return fight.answered; }, kAnswerSeconds);
    return fight;
}

/// The device's queue gone out, and a moment for the full state that a refusal asks for.
bool Settle(UserProgression& progression) {
    const IClientAPI& api = progression.gameServices.clientApi;
    const bool sent = QaClient::StepUntil([&] { return api.GetGameEventQueueSize() == 0; }, kAnswerSeconds);
    QaClient::StepSeconds(1);
    return sent;
}

/// The festival's first phase against the back end, which refuses the first `refusals` ends of its battles: the first
/// boss's win opens the boss that waits for it; a win whose end is refused is taken back from the device by the back
/// end's record (the boss unbeaten, the next one shut) and marked refused for the screens to tell, and the boss beaten
/// again counts once and opens the next, as the back end's full state then holds it too.
void BeatTheFirstBoss(int refusals, int failedAnswers = 0) {
    TestGrixServer backEnd(FailingEvents(kCompleteBattle, refusals, failedAnswers));

    bool started = false;
    Sequence sequence;
    std::optional<PhaseTally> before;
    std::vector<Fight> refused;
    std::vector<bool> toldRefused;
    std::vector<PhaseTally> afterRefusals;
    std::vector<PhaseTally> backEndAfterRefusals;
    std::optional<Fight> won;
    std::optional<PhaseTally> onDevice;
    std::optional<PhaseTally> onBackEnd;
    std::vector<std::string> errors;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        if (started) {
            UserProgression& progression = client.Progression();
            UserProgressionData& player = progression.userProgressionData;
            const int arenaLevel = progression.gameConfig.standardLocations.bossEvent->unlockCriteria->minHeroLevel;
            progression.heroProgression->Cheat_SetHeroLevel(arenaLevel);
            progression.unitProgression->Cheat_SummonAllUnits();
            const std::shared_ptr<LiveEventProgressionData> festival = StartTheFestival(progression);
            ASSERT_NE(festival, nullptr) << "the festival runs";
            const std::shared_ptr<LiveEventProgressionData> phase = FirstPhaseOf(player, *festival);
            ASSERT_NE(phase, nullptr) << "the festival's first phase is held";
            sequence = SequenceOf(*phase);
            ASSERT_GE(sequence.first, 0) << "a boss opens the phase";
            ASSERT_GE(sequence.next, 0) << "a boss waits for it";
            ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
            const int errorsBefore = client.ErrorCount();
            before = Tally(player, sequence);

            for (int refusal = 0; refusal < refusals; ++refusal) {
                refused.push_back(BeatTheBoss(progression, sequence));
                ASSERT_TRUE(Settle(progression));
                toldRefused.push_back(progression.encounterProgression->WasEndRefused(refused.back().round));
                // The back end's record, which the refusal asked for, comes in its own time.
                QaClient::StepUntil([&] { return Tally(player, sequence) == *before; }, kAnswerSeconds);
                afterRefusals.push_back(Tally(player, sequence));
                ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
                backEndAfterRefusals.push_back(Tally(player, sequence));
            }
            won = BeatTheBoss(progression, sequence);
            ASSERT_TRUE(Settle(progression));
            onDevice = Tally(player, sequence);
            ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
            onBackEnd = Tally(player, sequence);
            errors = ErrorsBeside(client, errorsBefore, {"not_allowed", "internal_error"});
        }
    }

    ASSERT_TRUE(started);
    ASSERT_TRUE(before && won && onDevice && onBackEnd);
    EXPECT_EQ(before->firstBossWins, 0);
    EXPECT_FALSE(before->nextBossOpen) << "the second boss waits for the first";
    for (size_t i = 0; i < refused.size(); ++i) {
        EXPECT_TRUE(refused[i].started && refused[i].answered);
        EXPECT_TRUE(refused[i].error.has_value()) << "refused end " << i;
        EXPECT_TRUE(toldRefused[i]) << "the refused end is marked for the screens to tell";
        EXPECT_EQ(afterRefusals[i], *before) << "the device takes the refused win back";
        EXPECT_EQ(backEndAfterRefusals[i], *before) << "as the back end never counted it";
    }
    EXPECT_TRUE(won->started && won->answered);
    EXPECT_FALSE(won->error.has_value()) << won->error->Message();
    EXPECT_EQ(onDevice->firstBossWins, 1) << "the win counts once";
    EXPECT_TRUE(onDevice->nextBossOpen) << "and opens the boss that waits for it";
    EXPECT_EQ(*onBackEnd, *onDevice) << "the back end holds what the device holds";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(FestivalUnlockSequence, TheFirstBossBeatenOpensTheBossThatWaitsForItOnTheDeviceAsOnTheBackEnd) {
    BeatTheFirstBoss(0);
}

TEST(FestivalUnlockSequence, AWinWhoseEndIsRefusedIsTakenBackAndOpensNothingAndTheBossBeatenAgainOpensTheNext) {
    BeatTheFirstBoss(1);
}

TEST(FestivalUnlockSequence, AWinWhoseAnswerFailsAfterItWasAppliedIsSentAgainAndCountsOnce) {
    BeatTheFirstBoss(0, 1);
}

/// The festival's milestones, lane 0, as the device holds them: the tiers waiting to be claimed, lowest first.
std::vector<int> Claimable(const UserProgressionData& player) {
    std::vector<int> tiers;
    const std::shared_ptr<LiveEventProgressionData> festival = HeldFestival(player);
    if (festival == nullptr || festival->scoreRewardLanes.empty() ||
        !festival->scoreRewardLanes.front().claimableRewards) {
        return tiers;
    }
    for (const ScoreReward& waiting : *festival->scoreRewardLanes.front().claimableRewards) {
        tiers.push_back(waiting.scoreTierIndex);
    }
    return tiers;
}

/// One claim of the festival's next milestone as its claim popup asks for it, with the reward taken from the inbox
/// as the loot that the popup opens takes it.
struct TierClaim {
    bool answered = false;
    MaybeError error;
    std::shared_ptr<RewardResult> paid;
};

TierClaim ClaimTheNextMilestone(UserProgression& progression) {
    TierClaim claim;
    const std::shared_ptr<LiveEventProgressionData> festival = HeldFestival(progression.userProgressionData);
    if (festival == nullptr) {
        return claim;
    }
    progression.liveEventsProgression->scoreRewards.ClaimTierReward(
        *festival, 0, [&claim, &progression](std::shared_ptr<RewardResult> result, const MaybeError& error) {
            claim.answered = true;
            claim.error = error;
            claim.paid = std::move(result);
            if (claim.paid != nullptr) {
                progression.inboxProgression->ClaimRewardResult(claim.paid);
            }
        });
    QaClient::StepUntil([&] { return claim.answered; }, kAnswerSeconds);
    return claim;
}

/// The festival's first milestone reached, against the back end, which refuses the first `refusals` claims of a
/// tier: a refused claim pays nothing, leaves the milestone waiting on the device as on the back end and is told; the
/// claim that goes through pays the milestone's reward once and leaves nothing to claim on either side.
void ClaimTheFirstMilestone(int refusals, int failedAnswers = 0) {
    TestGrixServer backEnd(FailingEvents(kClaimTier, refusals, failedAnswers));
    if (refusals > 0) {
        TestLog::AllowErrors("Failed to claim");
    }

    bool started = false;
    RefusalsHeard heard;
    std::vector<int> waitingBefore;
    ItemProgressionData::Counts heldBefore;
    std::vector<TierClaim> refused;
    std::vector<std::vector<int>> waitingAfterRefusals;
    std::vector<std::vector<int>> backEndWaitingAfterRefusals;
    std::vector<ItemProgressionData::Counts> backEndHeldAfterRefusals;
    std::optional<TierClaim> claimed;
    std::vector<int> waitingOnDevice;
    std::vector<int> waitingOnBackEnd;
    ItemProgressionData::Counts heldAtLast;
    // The items that the claim paid and their amounts, read while the client's content lives.
    std::vector<std::pair<std::string, int>> paidItems;
    std::vector<std::string> errors;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        if (started) {
            UserProgression& progression = client.Progression();
            UserProgressionData& player = progression.userProgressionData;
            heard.Listen(*client.Root().gameServices);
            const std::shared_ptr<LiveEventProgressionData> festival = StartTheFestival(progression);
            ASSERT_NE(festival, nullptr) << "the festival runs";
            ASSERT_FALSE(festival->scoreRewardLanes.empty());
            ASSERT_FALSE(festival->scoreRewardLanes.front().tiers.empty());
            const int milestone = festival->scoreRewardLanes.front().tiers.front().totalScore;
            progression.liveEventsProgression->Cheat_UpdateEventScore(festival->liveEventId,
                                                                      milestone - festival->GetEventScore());
            ASSERT_TRUE(QaClient::StepUntil([&] { return !Claimable(player).empty(); }, kAnswerSeconds))
                << "the first milestone waits to be claimed";
            // What the back end holds before the claims and after each, read from its full states.
            ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
            const int errorsBefore = client.ErrorCount();
            waitingBefore = Claimable(player);
            heldBefore = player.items.GetAllItems();

            for (int refusal = 0; refusal < refusals; ++refusal) {
                refused.push_back(ClaimTheNextMilestone(progression));
                waitingAfterRefusals.push_back(Claimable(player));
                ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
                backEndWaitingAfterRefusals.push_back(Claimable(player));
                backEndHeldAfterRefusals.push_back(player.items.GetAllItems());
            }
            claimed = ClaimTheNextMilestone(progression);
            waitingOnDevice = Claimable(player);
            if (claimed->paid != nullptr) {
                for (const ItemAmountConfig& item : claimed->paid->everything.items) {
                    paidItems.emplace_back(item.item != nullptr ? item.item->id : std::string(), item.amount);
                }
            }
            ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
            waitingOnBackEnd = Claimable(player);
            heldAtLast = player.items.GetAllItems();
            errors = ErrorsBeside(client, errorsBefore, {"not_allowed", "Failed to claim"});
        }
    }

    ASSERT_TRUE(started);
    ASSERT_TRUE(claimed);
    ASSERT_EQ(waitingBefore, std::vector<int>{0}) << "the first milestone, alone";
    for (size_t i = 0; i < refused.size(); ++i) {
        EXPECT_TRUE(refused[i].answered);
        EXPECT_TRUE(refused[i].error.has_value()) << "refused claim " << i;
        EXPECT_EQ(refused[i].paid, nullptr) << "a refused claim pays nothing";
        EXPECT_EQ(waitingAfterRefusals[i], waitingBefore) << "and leaves the milestone waiting on the device";
        EXPECT_EQ(backEndWaitingAfterRefusals[i], waitingBefore) << "as on the back end";
        EXPECT_EQ(backEndHeldAfterRefusals[i], heldBefore) << "which granted nothing";
    }
    EXPECT_EQ(std::ranges::count(heard.types, kClaimTier), refusals) << "each refusal reaches the player's notices";
    EXPECT_FALSE(RefusedActionNotifier::NoticeOf(kClaimTier).empty()) << "and the player is told of it";

    EXPECT_TRUE(claimed->answered);
    EXPECT_FALSE(claimed->error.has_value()) << claimed->error->Message();
    EXPECT_NE(claimed->paid, nullptr);
    EXPECT_FALSE(paidItems.empty());
    for (const auto& [item, amount] : paidItems) {
        EXPECT_EQ(heldAtLast.GetOr(item), heldBefore.GetOr(item) + amount) << item << " is paid once";
    }
    EXPECT_TRUE(waitingOnDevice.empty()) << "nothing is left to claim";
    EXPECT_EQ(waitingOnBackEnd, waitingOnDevice) << "on the device as on the back end";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(FestivalMilestones, TheFirstMilestonesClaimPaysOnceOnTheDeviceAsOnTheBackEnd) {
    ClaimTheFirstMilestone(0);
}

TEST(FestivalMilestones, ARefusedClaimPaysNothingLeavesTheMilestoneWaitingIsToldAndTheClaimAgainPaysOnce) {
    ClaimTheFirstMilestone(1);
}

TEST(FestivalMilestones, AClaimWhoseAnswerFailsAfterItWasAppliedIsSentAgainAndPaysOnce) {
    ClaimTheFirstMilestone(0, 1);
}

// A festival boss fought by the hard bots on the device, with the strongest line-up that it lets in, is reported to a
// players' back end, restarted without cheats, which checks the report as it checks every player's: it records the
// fight, and the boss stands at the health that the device counts.
TEST(FestivalBattles, ABossFoughtByTheBotsOnTheDeviceIsRecordedByAPlayersBackEnd) {
    // The device's clock, which the back end reads too, moves on by the player's time over the fight.
    engine::DeviceClock::Set(DateTime(2030, 5, 1));
    TestGrixServer backEnd;
    bool started = false;
    std::shared_ptr<GameEndData> end;
    bool recorded = false;
    int hpBefore = -1;
    int hpOnBackEnd = -1;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        if (started) {
            UserProgression& progression = client.Progression();
            const int arenaLevel = progression.gameConfig.standardLocations.bossEvent->unlockCriteria->minHeroLevel;
            progression.heroProgression->Cheat_SetHeroLevel(arenaLevel);
            progression.unitProgression->Cheat_SummonAllUnits();
            const std::shared_ptr<LiveEventProgressionData> festival = StartTheFestival(progression);
            ASSERT_NE(festival, nullptr) << "the festival runs";
            std::shared_ptr<LiveEventProgressionData> phase = FirstPhaseOf(progression.userProgressionData, *festival);
            ASSERT_NE(phase, nullptr) << "the festival's first phase is held";
            const Sequence sequence = SequenceOf(*phase);
            ASSERT_GE(sequence.first, 0) << "a boss opens the phase";
            ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
            backEnd.RestartWithoutCheats();

            phase = FirstPhaseOf(progression.userProgressionData, *HeldFestival(progression.userProgressionData));
            ASSERT_NE(phase, nullptr);
            hpBefore = phase->encounters[static_cast<size_t>(sequence.first)]->currentEnemyHp;
            const std::shared_ptr<Encounter> encounter = FestivalBossFight(progression, *phase, sequence.first);
            ASSERT_NE(encounter, nullptr);
            const std::optional<StartEncounterResponse> answer = BackEndBattle::Start(progression, encounter);
            ASSERT_TRUE(answer.has_value());
            const AiConfig* hard = progression.gameConfig.GetAiConfig(BotType::Hard);
            ASSERT_NE(hard, nullptr);
            end = BackEndBattle::Play(progression, encounter, *answer, *hard, *hard).gameResult;
            ASSERT_NE(end, nullptr);
            BackEndBattle::TakeThePlayersTime(*end);
            recorded = BackEndBattle::Complete(progression, encounter, *answer, end);
            ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
            phase = FirstPhaseOf(progression.userProgressionData, *HeldFestival(progression.userProgressionData));
            ASSERT_NE(phase, nullptr);
            hpOnBackEnd = phase->encounters[static_cast<size_t>(sequence.first)]->currentEnemyHp;
        }
    }

    ASSERT_TRUE(started);
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(recorded) << "the fight ended at " << end->enemyHpLeft << " after " << end->numberOfRoundsPlayed
                          << " turns";
    const int taken = std::min(hpBefore, std::max(0, end->damageDealtToEnemy));
    EXPECT_EQ(hpOnBackEnd, end->IsVictory() ? 0 : std::max(1, hpBefore - taken)) << "the boss as the fight left it";
}

}  // namespace
}  // namespace grix
