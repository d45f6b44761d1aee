#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/RefusedActionNotifier.h"
#include "base/DateTime.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/device/DeviceClock.h"
#include "features/bounties/logic/BountyProgression.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/web/Error.h"
#include "services/GameServices.h"
#include "support/tools/BackEndBattle.h"
#include "support/tools/FailingEvents.h"
#include "support/tools/TestGrixServer.h"
#include "tools/integration/GeneratedBattleResult.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

constexpr const char* kLane = "bounty_common";
using BackEndBattle::kAnswerSeconds;

/// What the device holds of the lane's first gang, taken before the back end's full state replaces it.
struct GangTally {
    int setIndex = -1;
    std::vector<bool> caught;
    bool won = false;
    bool claimed = false;
    bool morePlayToday = true;
};

GangTally Tally(const UserProgressionData& player) {
    GangTally tally;
    const std::shared_ptr<BountyProgressionData> lane = player.bounties.GetBounty(kLane, false);
    if (lane == nullptr) {
        return tally;
    }
    tally.setIndex = lane->setIndex;
    for (const BountyEncounterProgressionData& villain : lane->tierEncounters) {
        if (villain.setIndex == lane->setIndex) {
            tally.caught.push_back(villain.completed);
        }
    }
    if (const BountySetData* set = lane->GetCurrentSet()) {
        tally.won = set->completed;
        tally.claimed = set->claimed;
    }
    tally.morePlayToday = lane->slotAllowsMorePlay;
    return tally;
}

/// One creature of each element, the first the content lists.
std::vector<const UnitTypeConfig*> Lineup(const GameConfig& content) {
    std::vector<const UnitTypeConfig*> lineup;
    for (const UnitElement element : {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE}) {
        const UnitTypeConfig* chosen = nullptr;
        for (const UnitTypeConfig* unit : content.playerUnits) {
            if (unit->element == element && unit->available) {
                chosen = unit;
                break;
            }
        }
        lineup.push_back(chosen);
    }
    return lineup;
}

/// The lane's first gang hunted on the device against the back end, each villain in order started and won, as the
/// pre-game and post-game screens report them: its index, the villains in it, how many of them the wins caught and
/// whether the second waited for the first.
struct Hunt {
    int gang = -1;
    int villains = 0;
    int caughtInOrder = 0;
    bool laterRefused = false;
};

void HuntTheFirstGang(UserProgression& progression, Hunt& out) {
    UserProgressionData& player = progression.userProgressionData;
    progression.unitProgression->Cheat_SummonAllUnits();
    // The bounties open once the first world's last place is won.
    BackEndBattle::WinTheFirstWorld(progression);

    progression.bountyProgression->GetBounties(true, false);
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            const std::shared_ptr<BountyProgressionData> lane = player.bounties.GetBounty(kLane, false);
            return lane != nullptr && !lane->tierEncounters.empty();
        },
        kAnswerSeconds))
        << "the back end hands the common lane to a new player";

    const std::vector<const UnitTypeConfig*> lineup = Lineup(progression.gameConfig);

    const std::shared_ptr<BountyProgressionData> lane = player.bounties.GetBounty(kLane, false);
    out.gang = lane->setIndex;
    const int gang = out.gang;
    std::vector<std::shared_ptr<Encounter>> hunt;
    for (const std::shared_ptr<Encounter>& encounter : lane->GetBountyEncounters(progression.universe)) {
        if (encounter->bounty != nullptr &&
            lane->tierEncounters[static_cast<size_t>(encounter->encounterIndex)].setIndex == gang) {
            hunt.push_back(encounter);
        }
    }
    out.villains = static_cast<int>(hunt.size());
    ASSERT_GE(out.villains, 2) << "a gang of more than one villain";

    // The second villain while the first runs free: the device refuses it, as the back end would.
    out.laterRefused = lane->IsLocked(hunt[1]->encounterIndex);

    for (const std::shared_ptr<Encounter>& encounter : hunt) {
        encounter->UpdatePlayerUnits(lineup, lineup, player, progression.gameConfig);
        const std::optional<StartEncounterResponse> answer = BackEndBattle::Start(progression, encounter);
        ASSERT_TRUE(answer.has_value()) << "villain " << encounter->encounterIndex << " is hunted in turn";
        // Never played: won as the developers win, which the test's back end allows.
        const GeneratedBattleResult result = GeneratedBattleResult::Duel(*encounter, true);
        const DummyEncounterEndData endData(answer->gameRoundId, true, true);
        bool completed = false;
        const auto done = [&completed](MaybeError error, std::optional<CompleteEncounterResponse>) {
            EXPECT_FALSE(error.has_value()) << error->Message();
            completed = true;
        };
        progression.encounterProgression->CompleteEncounter(encounter, &result.playData, endData, done, done);
        ASSERT_TRUE(QaClient::StepUntil([&] { return completed; }, kAnswerSeconds));
        const std::shared_ptr<BountyProgressionData> now = player.bounties.GetBounty(kLane, false);
        if (now != nullptr && now->HasCompletedEncounter(encounter->encounterIndex)) {
            ++out.caughtInOrder;
        }
    }
}

// The lane's first gang as a player hunts it on the device against the back end: its villains are started in order
// (a later one is refused while the one before it runs free), each win catches one, the last wins the gang and locks
// the lane for the day, and the claim pays the harvest once; the full state that the back end sends then finds the
// device where it already was, and the next day's fetch opens the next gang.
TEST(BountyHunt, AGangIsHuntedInOrderAndClaimedOnceOnTheDeviceAsOnTheBackEnd) {
    TestGrixServer backEnd;

    bool started = false;
    Hunt hunt;
    bool claimAnswered = false;
    bool claimSucceeded = false;
    bool rewardPaid = false;
    bool claimableAgain = true;
    std::optional<GangTally> beforeClaim;
    std::optional<GangTally> onDevice;
    std::optional<GangTally> onBackEnd;
    std::optional<GangTally> nextDay;
    std::vector<std::string> errors;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        if (started) {
            const int errorsBefore = client.ErrorCount();
            UserProgression& progression = client.Progression();
            UserProgressionData& player = progression.userProgressionData;
            HuntTheFirstGang(progression, hunt);
            if (HasFatalFailure()) {
                return;
            }
            const int gang = hunt.gang;
            beforeClaim = Tally(player);

            const std::shared_ptr<BountyProgressionData> won = player.bounties.GetBounty(kLane, false);
            const BountySetData* set = won->GetCurrentSet();
            ASSERT_NE(set, nullptr);
            ASSERT_TRUE(progression.bountyProgression->ClaimSetReward(
                kLane, set->reward, [&](bool success, std::shared_ptr<RewardResult> rewardResult) {
                    claimAnswered = true;
                    claimSucceeded = success;
                    rewardPaid = rewardResult != nullptr && rewardResult->HasAnyContent();
                }));
            ASSERT_TRUE(QaClient::StepUntil([&] { return claimAnswered; }, kAnswerSeconds));
            onDevice = Tally(player);
            const std::shared_ptr<BountyProgressionData> claimed = player.bounties.GetBounty(kLane, false);
            claimableAgain = claimed == nullptr || claimed->CanClaimSetReward();
            ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
            onBackEnd = Tally(player);

            // The next day's fetch moves the lane past the claimed gang.
            engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromDays(1));
            progression.bountyProgression->GetBounties(true, false);
            QaClient::StepUntil(
                [&] {
                    const std::shared_ptr<BountyProgressionData> lane = player.bounties.GetBounty(kLane, false);
                    return lane != nullptr && lane->setIndex != gang;
                },
                kAnswerSeconds);
            nextDay = Tally(player);
            errors = client.ErrorsSince(errorsBefore);
        }
    }

    ASSERT_TRUE(started);
    EXPECT_TRUE(hunt.laterRefused) << "the second villain waits for the first";
    EXPECT_EQ(hunt.caughtInOrder, hunt.villains);
    ASSERT_TRUE(beforeClaim && onDevice && onBackEnd);
    EXPECT_TRUE(beforeClaim->won);
    EXPECT_FALSE(beforeClaim->morePlayToday) << "a won gang locks the lane for the day";
    EXPECT_TRUE(claimSucceeded);
    EXPECT_TRUE(rewardPaid);
    EXPECT_TRUE(onDevice->claimed);
    EXPECT_FALSE(claimableAgain) << "a claimed gang has nothing more to claim";
    EXPECT_EQ(onBackEnd->setIndex, onDevice->setIndex);
    EXPECT_EQ(onBackEnd->caught, onDevice->caught);
    EXPECT_EQ(onBackEnd->claimed, onDevice->claimed);
    ASSERT_TRUE(nextDay);
    EXPECT_EQ(nextDay->setIndex, onDevice->setIndex + 1) << "the next gang opens with the next day";
    EXPECT_TRUE(nextDay->morePlayToday);
    EXPECT_FALSE(nextDay->won);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The won gang's claim, refused once by the back end: the device waits for the answer and so holds the gang won and
// still to be claimed, as the back end's full state does, the player is told, and nothing is paid; the claim tapped
// again goes through and pays the harvest once on the back end.
TEST(BountyHunt, ARefusedClaimOfAWonGangPaysNothingIsToldAndTheClaimAgainPaysOnce) {
    constexpr const char* kClaim = "CLAIM_BOUNTY_SET_2";
    TestGrixServer backEnd(FailingEvents(kClaim, 1, 0));

    bool started = false;
    Hunt hunt;
    RefusalsHeard heard;
    std::optional<bool> firstClaim;
    std::optional<bool> secondClaim;
    bool claimableAfterRefusal = false;
    std::optional<GangTally> afterRefusal;
    std::optional<GangTally> backEndAfterRefusal;
    std::optional<GangTally> onDevice;
    std::optional<GangTally> onBackEnd;
    std::string rewardItem;
    int rewarded = 0;
    bool refusedPaid = true;
    ItemProgressionData::Counts heldBefore;
    ItemProgressionData::Counts heldAfterRefusal;
    ItemProgressionData::Counts heldAtLast;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        if (started) {
            UserProgression& progression = client.Progression();
            UserProgressionData& player = progression.userProgressionData;
            heard.Listen(*client.Root().gameServices);
            HuntTheFirstGang(progression, hunt);
            if (HasFatalFailure()) {
                return;
            }
            const BountySetData* set = player.bounties.GetBounty(kLane, false)->GetCurrentSet();
            ASSERT_NE(set, nullptr);
            ASSERT_TRUE(set->reward != nullptr);
            const std::shared_ptr<const Reward> reward = set->reward;
            const auto claim = [&](std::optional<bool>& outcome, std::shared_ptr<RewardResult>* paid) {
                ASSERT_TRUE(progression.bountyProgression->ClaimSetReward(
                    kLane, reward, [&outcome, paid](bool success, std::shared_ptr<RewardResult> rewardResult) {
                        outcome = success;
                        if (paid != nullptr) {
                            *paid = std::move(rewardResult);
                        }
                    }));
                ASSERT_TRUE(QaClient::StepUntil([&] { return outcome.has_value(); }, kAnswerSeconds));
            };
            // What the back end holds of the items before the claims and after each, read from its full states.
            ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
            heldBefore = player.items.GetAllItems();

            std::shared_ptr<RewardResult> refusedPay;
            claim(firstClaim, &refusedPay);
            refusedPaid = refusedPay != nullptr;
            afterRefusal = Tally(player);
            claimableAfterRefusal = player.bounties.GetBounty(kLane, false)->CanClaimSetReward();
            ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
            backEndAfterRefusal = Tally(player);
            heldAfterRefusal = player.items.GetAllItems();

            std::shared_ptr<RewardResult> paid;
            claim(secondClaim, &paid);
            onDevice = Tally(player);
            ASSERT_TRUE(paid != nullptr && !paid->everything.items.empty());
            const ItemAmountConfig& first = paid->everything.items.front();
            ASSERT_NE(first.item, nullptr);
            rewardItem = first.item->id;
            rewarded = paid->everything.CountItem(rewardItem);
            // The loot that the claim opens takes the reward out of the inbox, as the bounty screen's does.
            progression.inboxProgression->ClaimRewardResult(paid);
            ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
            onBackEnd = Tally(player);
            heldAtLast = player.items.GetAllItems();
        }
    }

    ASSERT_TRUE(started);
    ASSERT_TRUE(firstClaim && secondClaim && afterRefusal && backEndAfterRefusal && onDevice && onBackEnd);
    EXPECT_FALSE(*firstClaim) << "the back end refused the first claim";
    EXPECT_TRUE(afterRefusal->won);
    EXPECT_FALSE(afterRefusal->claimed) << "a refused claim leaves the gang to be claimed";
    EXPECT_TRUE(claimableAfterRefusal);
    EXPECT_EQ(backEndAfterRefusal->claimed, false);
    EXPECT_EQ(backEndAfterRefusal->setIndex, afterRefusal->setIndex);
    EXPECT_EQ(backEndAfterRefusal->caught, afterRefusal->caught);
    EXPECT_EQ(std::ranges::count(heard.types, kClaim), 1) << "the refusal reaches the player's notices";
    EXPECT_FALSE(RefusedActionNotifier::NoticeOf(kClaim).empty()) << "and the player is told of it";
    EXPECT_TRUE(*secondClaim);
    EXPECT_TRUE(onDevice->claimed);
    EXPECT_EQ(onBackEnd->claimed, true);
    EXPECT_EQ(onBackEnd->setIndex, onDevice->setIndex);
    EXPECT_FALSE(refusedPaid) << "a refused claim hands the device no reward";
    EXPECT_GT(rewarded, 0);
    EXPECT_EQ(heldAfterRefusal.GetOr(rewardItem), heldBefore.GetOr(rewardItem)) << "a refused claim pays nothing";
    EXPECT_EQ(heldAtLast.GetOr(rewardItem), heldBefore.GetOr(rewardItem) + rewarded) << "the claim pays once";
}

}  // namespace
}  // namespace grix
