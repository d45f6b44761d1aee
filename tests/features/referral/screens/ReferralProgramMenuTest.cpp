/*
 * Drives the referral programme's screen: typing a code, paging through friends, the cheat that
 * advances them, and the reward for registering. The fixture loads sample content, logs the client
 * in and fetches the menu without showing it. A test then usually changes the referral progress,
 * shows the menu and steps frames before it reads the nodes, since the list is brought up to date
 * as frames pass. Friends are laid out as pages under one root, which the helpers read back.
 */
#include <memory>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/quests/QuestConfig.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/referral/screens/ReferralProgramMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/account/ReferralProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/lists/SnappingScrollViews.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// A logged-in client over the sample content, on the referral programme's screen.
class ReferralProgramMenuTest : public testing::Test {
protected:
    ReferralProgramMenuTest() {
        // The content is loaded before Make(), so the progression is built over the sample quests
        // and items that the tests look up.
        SampleContent::Load(progression.Content());
        made = &progression.Make();
        progression.services.client.Api().AppStart();
        progression.services.Run([this] { return !progression.services.services->GetLoginUser().userId.empty(); });
        menus = std::make_unique<TestMenus>(
            *made, MenuRootServices{.gameServices = progression.services.services.get()}, &progression.Test().settings);
        menu = menus->Menus().GetReferralProgramMenu();
    }

    ReferralProgressionData& Referral() { return made->userProgressionData.referral; }

    // Ids restart at u_child00 with each call, so a second call in one test would repeat them. The
    // friends are referred a minute apart: index 3 gets 180 seconds.
    void AddChildren(int count) {
        for (int index = 0; index < count; ++index) {
            Referral().referralChildren.push_back(
                {.userId = fmt::format("u_child{:02}", index), .referredOn = DateTime::FromUnixSeconds(index * 60)});
        }
    }

    /// The live pages of the children's list, and the rows of each.
    std::vector<Node*> Pages() const {
        std::vector<Node*> pages;
        for (Node* page : menu->childListRoot->Children()) {
            // A destroyed page can still be among the root's children, and counting it would mix
            // an old list with the new one.
            if (!page->IsDestroyed()) {
                pages.push_back(page);
            }
        }
        return pages;
    }

    TestProgression progression;
    UserProgression* made = nullptr;
    std::unique_ptr<TestMenus> menus;
    // Points into `menus`, which has to stay alive as long as this is used.
    ReferralProgramMenu* menu = nullptr;
};

TEST_F(ReferralProgramMenuTest, TypingFormatsTheCodeDropsWhatNoCodeHoldsAndHintsTheRest) {
    ASSERT_NE(menu, nullptr);
    menu->Show();
    Step();
    menu->parentCodeInputField->Focus();

    // Of the six characters typed, K, L, M and 4 remain, and the field itself puts the dash after
    // the third.
    TestInput::Type("k l#m4");
    EXPECT_EQ(menu->parentCodeInputField->Text(), "KLM-4") << "spaces and signs dropped, letters in capitals";
    // The hint always shows a code's full shape here, with the typed part over its beginning and
    // the rest left as a pattern.
    EXPECT_EQ(menu->inputHintText->Text(), "KLM-41-XXX");
    EXPECT_FALSE(menu->submitCodeButton->button->IsInteractable()) << "five characters are no code";

    // Continues the same text to eight characters, grouped three, two and three, which is the
    // length that enables the submit button.
    TestInput::Type("5pqr");
    EXPECT_EQ(menu->parentCodeInputField->Text(), "KLM-45-PQR");
    EXPECT_TRUE(menu->submitCodeButton->button->IsInteractable());
}

TEST_F(ReferralProgramMenuTest, ThirtyFriendsArePagedByFiveWithTheRestInOneRowAndTheDotsFollowTheSnap) {
    AddChildren(30);
    menu->Show();
    Step();
    Step();

    const std::vector<Node*> pages = Pages();
    // Four full pages hold 20 friends and the fifth shows 4 more. The remaining 6 share one
    // summary row, which takes the fifth place on that page.
    ASSERT_EQ(pages.size(), 5u);
    for (size_t index = 0; index < 4; ++index) {
        EXPECT_EQ(pages[index]->GetComponentsInChildren<PlayerInfoElement>().size(), 5u) << index;
    }
    EXPECT_EQ(pages[4]->GetComponentsInChildren<PlayerInfoElement>().size(), 4u);
    const std::vector<PlayerInfoSummaryElement*> summary =
        pages[4]->GetComponentsInChildren<PlayerInfoSummaryElement>();
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_NE(summary.front()->summaryText->Text().find('6'), std::string::npos)
        << summary.front()->summaryText->Text();

    ASSERT_TRUE(menu->pageIndicators->GetNode().IsActiveInHierarchy());
    EXPECT_EQ(menu->pageIndicators->NumPages(), 5);
    EXPECT_EQ(menu->pageIndicators->CurrentPage(), 0);
    // No frame is stepped before the next check, so the dots must follow the page being aimed at
    // and not the scroll position reached so far.
    menu->childScrollRect->FocusOnChildIndex(2, false);
    EXPECT_EQ(menu->pageIndicators->CurrentPage(), 2) << "the dots go where the view is settling";
}

// The page is as wide as the view inside the panel's padding from the first showing, so that the rows' right ends,
// where each friend's level stands, are not cut off by the view.
TEST_F(ReferralProgramMenuTest, FiveFriendsFitOnePageWithoutDotsAsWideAsTheView) {
    // Five is the most that one page holds, so this is the largest list that needs no dots.
    AddChildren(5);
    menu->Show();
    Step();

    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_FALSE(menu->pageIndicators->GetNode().IsActiveInHierarchy());
    // The width is read one frame later and may differ from the view's by half a unit.
    Step();
    EXPECT_NEAR(Pages().front()->GetRect().Width(), menu->childScrollRect->GetRect().Width(), 0.5f);
}

// A friend who enters the player's code while the screen shows is listed as the back end's state brings the friend,
// where the list changed only when the screen was opened again.
TEST_F(ReferralProgramMenuTest, AFriendReferredWhileTheScreenShowsIsListedAtOnce) {
    menu->Show();
    Step();
    EXPECT_FALSE(menu->hasChildrenContent->IsActive());

    // Show() is not called again: a single frame has to be enough for the open screen to notice
    // the new entry and swap the empty content for the list.
    AddChildren(1);
    Step();

    EXPECT_TRUE(menu->hasChildrenContent->IsActive());
    EXPECT_FALSE(menu->noChildrenContent->IsActive());
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Pages().front()->GetComponentsInChildren<PlayerInfoElement>().size(), 1u);
}

TEST_F(ReferralProgramMenuTest, TheChildProgressCheatCompletesEachFriendsQuestOnceAndTheClaimedMilestonesAreListed) {
    // Cheat mode is switched on before the menu is shown.
    progression.Test().settings.SetCheatMode(true);
    AddChildren(1);
    const std::string child = Referral().referralChildren.front().userId;
    QuestsProgressionData& quests = made->userProgressionData.quests;
    const QuestInstanceList rewards = quests.GetAllQuests(QuestType::ReferralReward);
    ASSERT_FALSE(rewards.empty());
    for (const QuestInstancePtr& reward : rewards) {
        // The reward quests are started by hand, so that the friend's progress has something to
        // count towards.
        quests.StartQuest(reward, false);
    }
    menu->Show();
    Step();

    // Each press finishes one child quest that the friend had not finished; once none is left, a press does nothing.
    for (size_t press = 0; press <= rewards.size(); ++press) {
        // The loop's bound is inclusive: with N reward quests the button is pressed N + 1 times,
        // and the last press must do no harm.
        menu->OnChildProgressCheatButton();
        Step();
    }
    for (const QuestInstancePtr& reward : rewards) {
        std::vector<std::shared_ptr<const QuestConfig>> contributing;
        // Collects the friend's quests that count towards this reward. The first of them has to be
        // recorded as completed by that friend, under the friend's id.
        quests.FindQuestsContributingToOtherPlayerQuest(*reward->config, contributing);
        ASSERT_FALSE(contributing.empty()) << reward->questConfigId;
        EXPECT_TRUE(quests.HasOtherPlayerCompleted(child, *contributing.front())) << reward->questConfigId;
    }

    const QuestInstanceList milestones = quests.GetAllQuests(QuestType::ReferralMilestone);
    ASSERT_FALSE(milestones.empty());
    quests.ClaimQuest(milestones.front());
    // The claim went straight to the progress and no frame is stepped, so the debug texts are
    // refreshed by hand before they are read.
    menu->UpdateCheats();
    EXPECT_EQ(menu->debugMilestonesHeaderText->Text(), "Completed milestones (1)");
    EXPECT_EQ(menu->debugMilestonesListText->Text(), "**milestone");
}

TEST_F(ReferralProgramMenuTest, TheRegisterRewardShowsOverTheBackdropWithoutTheTopBarUntilItIsSeen) {
    menu->Show();
    Step();
    auto reward = std::make_shared<RewardResult>();
    reward->everything.Add(made->gameConfig.standardItems.hcItem, 25);

    // The result is handed to the screen directly, so the display is tested without submitting a
    // code or waiting for a reply.
    menu->ShowRegisterReward(reward);
    Step();

    const PostGameBackdrop* backdrop = menus->Menus().GetPostGameBackdrop(false);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->IsOpen(false));
    // The top bar may never have been made, in which case the pointer is null and counts as
    // hidden.
    const TopBar* topBar = MenuOf(menus->Menus().topBar, false);
    EXPECT_TRUE(topBar == nullptr || !topBar->IsOpen(false));

    // The loot opening shows the gems and ends by itself; the backdrop goes with it.
    const LootOpeningMenu* loot = menus->Menus().GetLootOpeningMenu(false);
    // Waits up to ten seconds without a tap. A loot menu that is missing counts as finished, and
    // the backdrop then gets another half second to close.
    ASSERT_TRUE(engine::FrameLoop::StepUntil([&] { return loot == nullptr || !loot->IsOpen(); }, 10));
    engine::FrameLoop::StepSeconds(0.5f);
    EXPECT_FALSE(backdrop->IsOpen(false));
}

}  // namespace
}  // namespace grix
