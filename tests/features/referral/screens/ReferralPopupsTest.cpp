/*
 * Covers the referral toasts and popups: the announcement of new friends, the call to action, the
 * profiles fetched for the programme screen, and the reward popup. Announcements and the call to
 * action go through one controller, which shares a semaphore with whatever else wants the screen.
 * Progress keeps the number of friends already announced and the tutorial steps done, and later
 * checks depend on both. The tests step the frame loop and the semaphore by hand; the last one
 * needs neither and calls the merging of rewards directly.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/referral/screens/ReferralCTAPopup.h"
#include "features/referral/screens/ReferralPopups.h"
#include "features/referral/screens/ReferralProgramMenu.h"
#include "features/referral/screens/ReferralRewardPopup.h"
#include "messages/responses/ProfileResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/account/ReferralProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

class ReferralPopupsTest : public testing::Test {
protected:
    ReferralPopupsTest() {
        progression.Make();
        // Held by pointer, because the menus can be built only after Make() has created the
        // progression they refer to.
        menus = std::make_unique<TestMenus>(*progression.progression);
        toasts = &Required(menus->Menus().NotificationView());
        toasts->Init(menus->Menus().menuReference, {});
        popups.Init(semaphore, menus->Menus().menuReference);
    }

    ReferralProgressionData& Referral() { return progression.Player().referral; }
    FtueProgression& Ftue() { return *progression.progression->ftueProgression; }

    // An empty name adds the friend without a profile, which is the state in which an announcement
    // has to wait.
    void AddFriend(const std::string& userId, const std::string& name) {
        Referral().referralChildren.push_back({.userId = userId});
        if (!name.empty()) {
            progression.Player().playerProfiles.AddProfile(userId, PlayerInfoDto{.displayName = name, .level = 3});
        }
    }

    /// One check of the popup controller, and the lock given back a moment later.
    void Check() {
        popups.TryShowNewReferralChildNotification();
        // Goes a hundredth of a second past the delay, so that the next check finds the lock free
        // instead of being turned away by the previous toast.
        semaphore.Update(ReferralPopups::kReleaseDelay + 0.01f);
        Step();
    }

    /// The texts of the toasts on screen, the latest last.
    std::string LastToast() const {
        // Reads the first label of the newest toast. No toast, or one without labels, gives an
        // empty string, so a missing toast fails as a text mismatch and not as a crash.
        const auto& shown = toasts->ActiveNotifications();
        if (shown.empty()) {
            return {};
        }
        const std::vector<engine::Label*> labels = shown.back()->GetNode().GetComponentsInChildren<engine::Label>();
        return labels.empty() ? std::string() : labels.front()->Text();
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    NotificationView* toasts = nullptr;
    ViewSemaphore semaphore;
    // Declared last and so destroyed first, before the semaphore and the menus it was initialised
    // with.
    ReferralPopups popups;
};

TEST_F(ReferralPopupsTest, FewNewFriendsAreAnnouncedOneByOneByNameAndManyOnceByTheirNumber) {
    for (const char* name : {"Ada", "Bo", "Cy", "Di"}) {
        AddFriend(std::string("friend-") + name, name);
    }
    // Each check announces one friend and raises the counter by one, in the order the friends were
    // added, so that Di comes last.
    for (int check = 1; check <= 4; ++check) {
        Check();
        EXPECT_EQ(Referral().numReferralChildNotificationsShown, check);
    }
    EXPECT_EQ(LastToast(), "Di joined with your code!");
    Check();
    EXPECT_EQ(Referral().numReferralChildNotificationsShown, 4) << "nobody left to announce";

    // Four waiting friends went one at a time, but five go together: a single check takes the
    // counter from 4 to 9, and the toast gives their number instead of names.
    for (int index = 0; index < 5; ++index) {
        AddFriend("many-" + std::to_string(index), "Many");
    }
    Check();
    EXPECT_EQ(Referral().numReferralChildNotificationsShown, 9);
    EXPECT_EQ(LastToast(), "5 friends joined with your code!");
}

TEST_F(ReferralPopupsTest, AFriendWithoutANameYetWaitsForTheProfilesAndAHeldLockAnnouncesNothing) {
    AddFriend("friend-nameless", "");
    Check();
    EXPECT_EQ(Referral().numReferralChildNotificationsShown, 0) << "the name is asked for first";

    progression.Player().playerProfiles.AddProfile("friend-nameless", PlayerInfoDto{.displayName = "Eve"});
    ASSERT_TRUE(semaphore.Lock());
    // Called directly and not through Check(), which would also advance the semaphore that the
    // test is holding.
    popups.TryShowNewReferralChildNotification();
    EXPECT_EQ(Referral().numReferralChildNotificationsShown, 0) << "another popup holds the screen";
    // The refused attempt left the counter at 0, so the same friend is still waiting and is
    // announced by the next check.
    semaphore.Release();

    Check();
    EXPECT_EQ(Referral().numReferralChildNotificationsShown, 1);
    EXPECT_EQ(LastToast(), "Eve joined with your code!");
}

TEST_F(ReferralPopupsTest, APlayerWithAReferrerNeverSeesTheCallToActionAndIsMarkedDoneWithIt) {
    GameConfig& content = progression.Content();
    // With the programme not hidden, the refusal that follows comes from the missing milestone.
    content.featureToggleHideReferralProgram = false;
    EXPECT_FALSE(ReferralCTAPopup::ShouldShow(*progression.progression, content)) << "no milestone done yet";

    Ftue().SetStepCompleted(FtueStep::ReferralCTATriggered, false);
    Referral().referralParent = ReferralPlayerInfo{.userId = "inviter"};
    // The query has a side effect: for a player with a referrer it answers no and also completes
    // the "shown" step, as the next line proves.
    EXPECT_FALSE(ReferralCTAPopup::ShouldShow(*progression.progression, content));
    EXPECT_TRUE(Ftue().IsStepCompleted(FtueStep::ReferralCTAShown));
    popups.TryShowReferralCTA();
    // Passing false looks the popup up without making it, so null means that it was never created.
    EXPECT_EQ(menus->Menus().GetReferralCTAPopup(false), nullptr);
}

TEST_F(ReferralPopupsTest, TheCallToActionShowsOnceAfterAMilestoneWithTheGiftAndOkOpensTheProgramme) {
    GameConfig& content = progression.Content();
    content.featureToggleHideReferralProgram = false;
    Ftue().SetStepCompleted(FtueStep::ReferralCTATriggered, false);
    ASSERT_TRUE(ReferralCTAPopup::ShouldShow(*progression.progression, content));

    popups.TryShowReferralCTA();
    Step();
    ReferralCTAPopup& popup = Required(menus->Menus().GetReferralCTAPopup(false));
    ASSERT_TRUE(popup.IsOpen());
    // The expectation is taken from the content, so the test holds with or without a registration
    // gift. Exactly one of the two content nodes is active either way.
    const bool gift = content.registerReferralReward != nullptr;
    EXPECT_EQ(popup.referralRewardContent->IsActive(), gift);
    EXPECT_EQ(popup.noReferralRewardContent->IsActive(), !gift);

    popup.OnOkButton();
    Step();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_TRUE(Required(menus->Menus().GetReferralProgramMenu(false)).IsOpen()) << "OK opens the programme";
    EXPECT_FALSE(ReferralCTAPopup::ShouldShow(*progression.progression, content)) << "shown once";
}

TEST_F(ReferralPopupsTest, AFriendWhoseProfileTheDeviceLacksIsAskedForAndNamedOnTheProgrammeScreen) {
    // The reply has to be in place before Show(), which leads to the request for the profile.
    progression.services.backEnd.SetResponseData(
        "GET_PLAYER_INFOS", R"({"heroInfos":{"friend-new":{"displayName":"Ola","avatar":"","level":7}}})");
    Referral().referralChildren.push_back({.userId = "friend-new"});
    ReferralProgramMenu& menu = Required(menus->Menus().GetReferralProgramMenu());

    menu.Show();

    // Polled until the reply has arrived, searching the rows afresh each time. A row counts only
    // when it has the name and its ready content is active, so one that is still loading does not
    // pass.
    const auto named = [&] {
        for (const PlayerInfoElement* row : menu.childListRoot->GetComponentsInChildren<PlayerInfoElement>()) {
            if (row->nameText && row->nameText->Text() == "Ola" && row->readyContent->IsActive()) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(progression.services.Run(named)) << "the row stays loading when nobody asks for the profile";
}

TEST_F(ReferralPopupsTest, ATapOnTheRewardsClaimClaimsAndClosesThePopup) {
    // Claiming is online.
    progression.services.client.Api().AppStart();
    // The user id stays empty until the login is through, so this waits for it before the popup is
    // shown.
    ASSERT_TRUE(
        progression.services.Run([this] { return !progression.services.services->GetLoginUser().userId.empty(); }));
    ReferralRewardPopup& popup = Required(menus->Menus().GetReferralRewardPopup());
    popup.Show({}, {});
    engine::FrameLoop::StepSeconds(1);
    const Node& claim = popup.claimButton->GetNode();
    ASSERT_TRUE(claim.IsActiveInHierarchy());

    engine::Canvas& canvas = *claim.GetComponentInParent<engine::Canvas>();
    // Clicks at the button's centre on screen, found through the canvas camera, so the whole path
    // from input to handler is tested. Calling the handler would pass even if something covered
    // the button.
    TestInput::Click(ScreenRectOf(claim, *canvas.FindCamera()).Center());
    engine::FrameLoop::StepSeconds(2);

    EXPECT_FALSE(popup.IsOpen());
}

TEST(ReferralRewardPopup, PremiumCurrencyAloneMergesIntoOneResultAfterTheOthers) {
    GameConfig content;
    ItemConfig gems;
    gems.id = "gems";
    ItemConfig chest;
    chest.id = "chest";
    content.standardItems.hcItem = &gems;
    // Builds a result with one item, or with two when `second` is given, whose amount is then 1.
    const auto result = [](const ItemConfig* item, int amount, const ItemConfig* second = nullptr) {
        auto made = std::make_shared<RewardResult>();
        made->everything.Add(item, amount);
        if (second != nullptr) {
            made->everything.Add(second, 1);
        }
        return made;
    };
    const ReferralRewardPopup::RewardResults results = {result(&gems, 10), result(&gems, 20), result(&chest, 1),
                                                        result(&gems, 5), result(&gems, 7, &chest)};

    const ReferralRewardPopup::RewardResults combined = ReferralRewardPopup::GetCombinedRewards(results, content);

    // The results at 0, 1 and 3 hold gems alone and merge into one of 10 + 20 + 5 = 35. It goes
    // last, behind the chest and the mixed result, whose 7 gems are not added.
    ASSERT_EQ(combined.size(), 3u);
    // Compares pointers: a result that is not merged is handed on as the same object, not as a
    // copy.
    EXPECT_EQ(combined[0], results[2]);
    EXPECT_EQ(combined[1], results[4]) << "gems beside another item keep their own result";
    ASSERT_EQ(combined[2]->everything.items.size(), 1u);
    EXPECT_EQ(combined[2]->everything.items[0].item, &gems);
    EXPECT_EQ(combined[2]->everything.items[0].amount, 35);
    // The merged result has to carry the sum in its loot as well as in `everything`.
    EXPECT_EQ(combined[2]->lootResult.CountItem(&gems), 35);
}

}  // namespace
}  // namespace grix
