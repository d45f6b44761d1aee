#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/RefusedActionNotifier.h"
#include "content/GameConfig.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/treasurecaves/logic/TreasureCavesProgression.h"
#include "features/treasurecaves/logic/TreasureCavesSimulationProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/web/Error.h"
#include "services/GameServices.h"
#include "support/tools/BackEndBattle.h"
#include "support/tools/FailingEvents.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

constexpr const char* kCave = "treasure_caves_common";
constexpr const char* kScoreItem = "currency_treasurecaves_common";
constexpr const char* kSimulate = "SIMULATE_TREASURE_CAVES_RUN";
using BackEndBattle::kAnswerSeconds;
/// The hero's level at which every cave is open.
constexpr int kCavesHeroLevel = 10;

/// What the device holds of the cave, taken before the back end's full state replaces it.
struct CaveTally {
    int attemptsLeft = -1;
    int scoreItems = -1;
    int tier = -1;
    int set = -1;

    bool operator==(const CaveTally&) const = default;
};

CaveTally Tally(const UserProgressionData& player) {
    const std::shared_ptr<TreasureCaveProgressionData> cave = player.treasureCaves.GetTreasureCave(kCave);
    if (cave == nullptr) {
        return {};
    }
    return CaveTally{.attemptsLeft = cave->GetAttemptsLeft(),
                     .scoreItems = player.items.GetAmountOf(kScoreItem),
                     .tier = cave->tierIndex,
                     .set = cave->setIndex};
}

/// One auto-harvest of the cave as the simulate popup asks for it, with its reward taken from the inbox as the popup
/// takes it; the error, when the back end refused, or none with the reward.
struct Harvest {
    bool answered = false;
    MaybeError error;
    int rewarded = 0;
};

Harvest AutoHarvest(UserProgression& progression) {
    Harvest harvest;
    const std::shared_ptr<TreasureCaveProgressionData> cave =
        progression.userProgressionData.treasureCaves.GetTreasureCave(kCave);
    progression.treasureCavesSimulationProgression->SimulateRun(
        *cave,
        [&](const MaybeError& error, const std::shared_ptr<RewardResult>& result) {
            harvest.answered = true;
            harvest.error = error;
            if (!error && result != nullptr) {
                harvest.rewarded = result->everything.CountItem(std::vector<std::string>{kScoreItem});
                progression.inboxProgression->ClaimRewardResult(result);
            }
        },
        nullptr, progression.gameConfig.standardLocations.treasureCaves, false);
    QaClient::StepUntil([&] { return harvest.answered; }, kAnswerSeconds);
    return harvest;
}

/// The common cave's auto-harvest against the back end, which refuses the first `refusals` runs and then fails to
/// answer the first `failedAnswers` batches of a run that it has applied: a refused run spends no attempt and pays
/// nothing on the device or on the back end, and is told; the run that goes through, sent again until it is answered,
/// spends one attempt and pays the cave's score items once, as the back end's full state then holds them too.
void AutoHarvestTheCave(int refusals, int failedAnswers = 0) {
    TestGrixServer backEnd(FailingEvents(kSimulate, refusals, failedAnswers));

    bool started = false;
    std::optional<CaveTally> before;
    std::vector<Harvest> refused;
    std::vector<CaveTally> afterRefusals;
    std::vector<CaveTally> backEndAfterRefusals;
    RefusalsHeard heard;
    std::optional<Harvest> harvested;
    std::optional<CaveTally> onDevice;
    std::optional<CaveTally> onBackEnd;
    std::vector<std::string> errors;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        if (started) {
            UserProgression& progression = client.Progression();
            UserProgressionData& player = progression.userProgressionData;
            heard.Listen(*client.Root().gameServices);
            progression.heroProgression->Cheat_SetHeroLevel(kCavesHeroLevel);
            progression.unitProgression->Cheat_SummonAllUnits();
            // Half-way up the second tier, whose sets may be harvested again: the set before it counts as claimed.
            const std::shared_ptr<TreasureCaveProgressionData> cave = player.treasureCaves.GetTreasureCave(kCave);
            ASSERT_NE(cave, nullptr);
            progression.treasureCavesProgression->Cheat_SetTier(*cave, 1);
            progression.treasureCavesProgression->Cheat_SetSet(*cave, 1);
            ASSERT_TRUE(cave->CanSimulateOnCurrentSet());
            ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
            const int errorsBefore = client.ErrorCount();
            before = Tally(player);

            for (int refusal = 0; refusal < refusals; ++refusal) {
                refused.push_back(AutoHarvest(progression));
                afterRefusals.push_back(Tally(player));
                ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
                backEndAfterRefusals.push_back(Tally(player));
            }
            harvested = AutoHarvest(progression);
            onDevice = Tally(player);
            ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
            onBackEnd = Tally(player);
            errors = ErrorsBeside(client, errorsBefore, {"not_allowed", "internal_error"});
        }
    }

    ASSERT_TRUE(started);
    ASSERT_TRUE(before && harvested && onDevice && onBackEnd);
    ASSERT_GT(before->attemptsLeft, 0);
    for (size_t i = 0; i < refused.size(); ++i) {
        EXPECT_TRUE(refused[i].answered);
        EXPECT_TRUE(refused[i].error.has_value()) << "refused run " << i;
        EXPECT_EQ(refused[i].rewarded, 0);
        EXPECT_EQ(afterRefusals[i], *before) << "a refused run spends and pays nothing on the device";
        EXPECT_EQ(backEndAfterRefusals[i], *before) << "nor on the back end";
    }
    EXPECT_EQ(std::ranges::count(heard.types, kSimulate), refusals) << "each refusal reaches the player's notices";
    EXPECT_FALSE(RefusedActionNotifier::NoticeOf(kSimulate).empty()) << "and the player is told of it";

    EXPECT_TRUE(harvested->answered);
    EXPECT_FALSE(harvested->error.has_value()) << harvested->error->Message();
    EXPECT_GT(harvested->rewarded, 0);
    EXPECT_EQ(onDevice->attemptsLeft, before->attemptsLeft - 1) << "the run spends one attempt";
    EXPECT_EQ(onDevice->scoreItems, before->scoreItems + harvested->rewarded) << "and pays once";
    EXPECT_EQ(onDevice->tier, before->tier);
    EXPECT_EQ(onDevice->set, before->set) << "an auto-harvest moves the cave on by nothing";
    EXPECT_EQ(*onBackEnd, *onDevice) << "the back end holds what the device holds";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(TreasureCavesAutoHarvest, ARunSpendsOneAttemptAndPaysOnceOnTheDeviceAsOnTheBackEnd) {
    AutoHarvestTheCave(0);
}

TEST(TreasureCavesAutoHarvest, ARefusedRunSpendsAndPaysNothingAndIsToldAndTheNextRunPaysOnce) {
    AutoHarvestTheCave(1);
}

TEST(TreasureCavesAutoHarvest, ARunWhoseAnswerFailsAfterItWasAppliedIsSentAgainAndSpendsAndPaysOnce) {
    AutoHarvestTheCave(0, 1);
}

}  // namespace
}  // namespace grix
