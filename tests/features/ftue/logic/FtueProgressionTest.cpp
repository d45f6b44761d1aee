/*
 * Checks how tutorial steps are recorded and reported. A test calls testProgression.Make() for a
 * fresh progression, drives it through its public calls and reads back the stored steps. Where
 * reporting matters it also compares SentSteps() with a full list, so a missing, repeated or
 * misordered report fails the test.
 */
#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "engine/device/DeviceClock.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

class FtueProgressionTest : public testing::Test {
protected:
    // Runs before the test body, so Make() builds the progression under this fixed time and not
    // the real clock.
    FtueProgressionTest() { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    // Keeps sending order and skips events of other types. It relies on each COMPLETE_FTUE_STEP
    // event carrying a ftueStep entry in its JSON text.
    std::vector<std::string> SentSteps() const {
        std::vector<std::string> steps;
        for (const GameEvent* event : testProgression.Sent()) {
            if (event->gameEventType == "COMPLETE_FTUE_STEP") {
                steps.push_back(JsonValue::Parse(event->eventData.text).Find("ftueStep")->AsText());
            }
        }
        return steps;
    }

    TestProgression testProgression;
};

TEST_F(FtueProgressionTest, AStepCompletesOnceAndIsReportedByItsName) {
    FtueProgression& ftue = *testProgression.Make().ftueProgression;
    // None is accepted but leaves no trace: it is neither stored nor reported.
    ftue.SetStepCompleted(FtueStep::None, true);
    ftue.SetStepCompleted(FtueStep::CanCraftIdolTutorialShowm, true);
    ftue.SetStepCompleted(FtueStep::CanCraftIdolTutorialShowm, true);
    // A member's name counts as the member; any other name is kept as text.
    ftue.SetStepCompleted(std::string("GmsIntroShown"), true);
    ftue.SetFinishEarlyDailyQuestsCompleted();
    ftue.SetDiskLevelUpPopUpShown();

    EXPECT_FALSE(ftue.IsStepCompleted(FtueStep::None));
    EXPECT_TRUE(ftue.IsStepCompleted(FtueStep::GmsIntroShown));
    // The name was stored as the enum member, so a lookup among the steps kept as text finds
    // nothing.
    EXPECT_FALSE(ftue.GetFtueProgress().IsStepCompleted(std::string_view("GmsIntroShown")));
    EXPECT_TRUE(ftue.DoneWithEarlyDailyQuests());
    EXPECT_FALSE(ftue.ShowHeroSpellUpgradeTutorialInWorld());
    // Six calls leave three reports: None and the repeated step add nothing, and the last two
    // calls add one between them.
    EXPECT_EQ(SentSteps(), (std::vector<std::string>{"CanCraftIdolTutorialShowm", "GmsIntroShown",
                                                     "player_is_done_with_daily_quests"}));
}

TEST_F(FtueProgressionTest, OneOffPromptsAnswerTrueAtMostOnce) {
    FtueProgression& ftue = *testProgression.Make().ftueProgression;
    EXPECT_TRUE(ftue.ShowGoldGiveAway());
    EXPECT_FALSE(ftue.ShowReviewRequest());
    ftue.SetStepCompleted(FtueStep::RateRequestShown, true);
    // The second ask is refused, and the hand-out step is complete although the test never set it:
    // asking records it.
    EXPECT_FALSE(ftue.ShowGoldGiveAway());
    EXPECT_TRUE(ftue.IsStepCompleted(FtueStep::PreRateGoldHandhoutShown));

    // The first answer is not checked here; the call matters because asking marks the prompt as
    // shown.
    ftue.ShowEditProfilePrompt();
    EXPECT_FALSE(ftue.ShowEditProfilePrompt());
    EXPECT_TRUE(ftue.IsStepCompleted(FtueStep::ShownEditProfilePrompt));
}

TEST_F(FtueProgressionTest, ClaimingAPurchaseResultCompletesThePurchaseStep) {
    UserProgression& progression = testProgression.Make();
    auto purchase = std::make_shared<RewardResult>();
    purchase->inboxItemId = "p1";
    purchase->inboxType = InboxItemType::PurchaseResult;
    purchase->everything.Add(&testProgression.Test().gems, 5);
    purchase->lootResult.Add(&testProgression.Test().gems, 5);
    testProgression.Player().inbox.AddNewInboxItem(purchase);
    // The claim goes through the inbox alone. The step turns up in ftueProgression because both
    // belong to the same UserProgression.
    progression.inboxProgression->ClaimRewardResult(purchase);
    EXPECT_TRUE(progression.ftueProgression->IsStepCompleted(FtueStep::Purchase));
    EXPECT_EQ(SentSteps(), std::vector<std::string>{"Purchase"});
}

}  // namespace
}  // namespace grix
