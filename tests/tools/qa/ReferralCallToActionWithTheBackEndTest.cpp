#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/referral/screens/ReferralCTAPopup.h"
#include "features/referral/screens/ReferralProgramMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/UserProgression.h"
#include "support/tools/OnScreenClient.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"

namespace grix {
namespace {

/// Real seconds for the back end's answers on a busy machine.
constexpr float kWaitSeconds = 60;
/// The hero level of the sample content's referral milestone.
constexpr int kMilestoneHeroLevel = 3;

void PressBack() {
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::Escape, .down = true});
    QaClient::Frame();
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::Escape, .down = false});
    QaClient::Frame();
}

using OnScreen::TapInView;

// A new player whose hero gains the experience of the referral milestone's level: the device has started the milestone
// quest by itself, its objective is the player's own, so the invitation to enter a friend's code pops up over the map
// by itself, its OK leads to the programme's screen, and the milestone is claimed on the back end, once.
TEST(ReferralCallToActionWithTheBackEnd, TheMilestoneOfTheHerosLevelInvitesThePlayerOnTheMap) {
    TestGrixServer backEnd;
    QaClient client(QaClient::Options{.server = backEnd.Url(), .startGame = true, .skipFirstBattles = true});
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(client.WaitForTheMap());
    ASSERT_TRUE(client.AnswerArrival());
    ASSERT_FALSE(client.ScreensShownByThemselves().contains("ReferralCTAPopup"))
        << "a new player is not invited before the milestone";
    UserProgressionData& data = client.Progression().userProgressionData;
    ASSERT_LT(data.hero.level, kMilestoneHeroLevel);

    // Experience as a battle's end brings it, a level at a time.
    while (data.hero.level < kMilestoneHeroLevel) {
        client.Progression().heroProgression->Cheat_LevelUp(false);
        QaClient::Frame();
    }
    // The day's login reward may come up first: the player closes what stands over the map by the back key.
    ReferralCTAPopup* popup = nullptr;
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            popup = client.Menus().GetReferralCTAPopup(false);
            if (popup != nullptr && popup->IsOpen()) {
                return true;
            }
            if (const ModalManager::LayerStack* top = client.Menus().modalManager.GetTopVisible();
                top != nullptr && top->group == ModalGroup::Popups) {
                PressBack();
            }
            return false;
        },
        kWaitSeconds));

    QaClient::StepSeconds(1);
    ASSERT_TRUE(TapInView(Required(popup->GetNode().FindDescendant("OkButton"))));
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            const ReferralProgramMenu* programme = client.Menus().GetReferralProgramMenu(false);
            return programme != nullptr && programme->IsOpen();
        },
        kWaitSeconds));
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(client.Progression().ftueProgression->IsStepCompleted(FtueStep::ReferralCTAShown));

    const auto claimed = [&] {
        const QuestInstanceList done = data.quests.GetAllQuests(QuestType::ReferralMilestone, QuestState::Claimed);
        return std::ranges::any_of(
            done, [](const QuestInstancePtr& quest) { return quest->questId == "quest_referral_milestone"; });
    };
    EXPECT_TRUE(QaClient::StepUntil(claimed, kWaitSeconds)) << "the milestone is claimed by itself";
}

}  // namespace
}  // namespace grix
