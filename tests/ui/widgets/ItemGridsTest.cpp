/*
 * Fills rows on a stage with item icons through the UIUtils grid helpers, then reads back child
 * counts, order, amounts and positions. Content is added and bound first, and the menu setup is
 * loaded only when a helper needs it. Step and StepSeconds move the frame loop on, so results that
 * take frames are read after them. The notification tests build on the same fixture and follow a
 * reward from Show through timeout or dismissal. The dismissal events are static and so shared by
 * the tests, which makes unsubscribing part of the teardown.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "support/TestLog.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestPlayer.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/rewards/RewardsNotification.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// Grids on a stage, filled with the items of a small content.
class ItemGridsTest : public testing::Test {
protected:
    /// Loaded after the test's own templates: adding a template forgets the templates loaded before it.
    static const MenuSetup& Menus() { return Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json")); }

    Node& ShowRows() {
        return stage.ShowXml(R"(<Node with="Column">
              <Row name="First" height="96"/>
              <Row name="Second" height="96"/>
            </Node>)");
    }

    /// Stones of the bounty mode, one of each rarity from common up.
    void AddBountyStones(int count) {
        // The table has five entries and is indexed by i, so count must stay within 0 to 5.
        const Rarity rarities[] = {Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Legendary, Rarity::Mythical};
        for (int i = 0; i < count; ++i) {
            const UnitTypeConfig& unit = test.AddUnit("unit_" + std::to_string(i), UnitElement::RED, rarities[i]);
            // The unit hands out its gem as const, so the cast is needed to move the stone to the
            // bounty mode and make it available before Bind().
            auto& stone = const_cast<ItemConfig&>(*unit.gem);
            stone.gameMode = GameMode::Bounties;
            stone.available = true;
        }
        test.Bind();
    }

    // Declared before the stage, so the stage is destroyed first, while the content shown on it
    // still exists.
    TestPlayer test;
    UiStage stage;
};

TEST_F(ItemGridsTest, DiscoverableStonesFillThreeThenTheSecondRow) {
    AddBountyStones(5);

    for (const bool withSecondRow : {true, false}) {
        SCOPED_TRACE(withSecondRow);
        // Each pass gets rows of its own and looks them up below this root, so icons and equal
        // names from the pass before cannot be counted.
        Node& rows = ShowRows();
        Node& first = Required(rows.FindDescendant("First"));
        Node& second = Required(rows.FindDescendant("Second"));

        const int placed =
            UIUtils::AddDiscoverableCreatureGems(test.content, GameMode::Bounties, first, test.player.loot, Menus(),
                                                 "Test", "", -1, withSecondRow ? &second : nullptr, false);
        Step();

        // The result counts both rows together: 3 + 2 with a second row, 5 + 0 without one.
        EXPECT_EQ(placed, 5);
        EXPECT_EQ(first.ChildCount(), withSecondRow ? 3 : 5);
        EXPECT_EQ(second.ChildCount(), withSecondRow ? 2 : 0);
        // The stones were added from common up, yet the mythical one comes first, so the helper
        // orders them by falling rarity.
        const ItemIcon* highest = first.GetChild(0).GetComponent<ItemIcon>();
        EXPECT_EQ(highest->GetItem().config->rarity, Rarity::Mythical);
    }
}

TEST_F(ItemGridsTest, ACachedRowIsBuiltOnlyWhenItsRewardsChange) {
    test.Bind();
    Node& row = stage.ShowXml(R"(<Row height="96"/>)");
    std::vector<ItemAmountConfig> cached;
    std::vector<ItemAmountConfig> rewards{{&test.gold, 10}, {&test.gems, 1}};

    UIUtils::SetupCachedRewardsList(rewards, cached, row, Menus(), "Test");
    // Kept only to compare addresses. After a rebuild the node may be gone, so this pointer must
    // not be dereferenced.
    Node* firstIcon = &row.GetChild(0);
    UIUtils::SetupCachedRewardsList(rewards, cached, row, Menus(), "Test");
    Step();

    // Two calls with equal rewards still leave two icons, so the second call neither appended nor
    // rebuilt.
    ASSERT_EQ(row.ChildCount(), 2);
    EXPECT_EQ(&row.GetChild(0), firstIcon);
    // A single gem is written out as "1" here, whereas the notification below hides the same
    // amount.
    EXPECT_EQ(row.GetChild(1).GetComponent<ItemIcon>()->GetAmountText()->amountText->Text(), "1");

    // The items stay the same and only the amount goes from 10 to 20, which is enough to differ
    // from the cached list and rebuild the row.
    rewards[0].amount = 20;
    UIUtils::SetupCachedRewardsList(rewards, cached, row, Menus(), "Test");
    Step();
    ASSERT_EQ(row.ChildCount(), 2);
    EXPECT_NE(&row.GetChild(0), firstIcon);
    EXPECT_EQ(cached, rewards);
}

TEST_F(ItemGridsTest, StonesOnAProgressBarSitBetweenTheirDividers) {
    AddBountyStones(2);
    stage.ShowXml(R"(<Node size="400 100">
          <Node name="Dividers">
            <Node at="-150 0"/><Node at="-50 0"/><Node at="50 0"/><Node at="150 0"/>
          </Node>
          <Node name="Units"/>
        </Node>)");
    Node& dividers = stage.Find("Dividers");
    Node& units = stage.Find("Units");
    const std::vector<const ItemConfig*> stones{test.content.GetItem("unit_0_stone"),
                                                test.content.GetItem("unit_1_stone")};

    UIUtils::SetupDiscoverableCreaturesOnProgressBar(units, dividers, stones, {2, 4}, Menus(), "Test");
    Step();

    ASSERT_EQ(units.ChildCount(), 1);
    // The entry for 2 sits midway between the dividers at index 1 and 2: (-50 + 50) / 2 = 0. By
    // the same rule 4 would need a divider at index 4, but the last index is 3, so one stone
    // remains.
    const float expected = (dividers.GetChild(1).Position().x + dividers.GetChild(2).Position().x) / 2;
    EXPECT_NEAR(units.GetChild(0).Position().x, expected, 0.01f);
}

TEST_F(ItemGridsTest, AProgressBarWithoutDividersShowsNoStones) {
    test.Bind();
    Node& dividers = stage.ShowXml(R"(<Node name="Dividers"/>)");
    Node& units = stage.ShowXml(R"(<Node name="Units"/>)");
    // The expected error is announced before the call that logs it.
    TestLog::ExpectError("The progressbar that you want to setup with units is not setup yet.");

    UIUtils::SetupDiscoverableCreaturesOnProgressBar(units, dividers, {&test.gold}, {1}, Menus(), "Test");

    EXPECT_EQ(units.ChildCount(), 0);
}

/// The rewards notification of the menu setup, shown for a claimed reward.
class RewardsNotificationTest : public ItemGridsTest {
protected:
    RewardsNotificationTest() {
        GrixAssets::InitHeadless();
        test.Bind();
        reward.everything.Add(&test.gold, 25);
        // The one gem is the amount whose label has to stay hidden in the first test below.
        reward.everything.Add(&test.gems, 1);
        stage.ShowXml(R"(<Node name="ClaimButton" size="120 60" at="0 -200"/>)");
        notification = stage.Show("ui/widgets/rewards_notification.xml").GetComponent<RewardsNotification>();
        // Hidden before Init so that Shown() turns true only through Show(); the test of empty
        // rewards relies on this start.
        notification->GetNode().SetActive(false);
        notification->Init(Menus());
    }

    // The static events outlive the notification. A test that ends while it is still showing would
    // otherwise leave a subscriber behind and upset the subscriber counts of later tests.
    ~RewardsNotificationTest() override {
        RewardsNotification::onDismissNotification.Unsubscribe(notification.Get());
        RewardsNotification::onDismissDelayedNotification.Unsubscribe(notification.Get());
    }

    void Show() {
        notification->Show(&reward, stage.Find("ClaimButton").GetComponent<engine::RectTransform>());
        Step();
    }
    bool Shown() const { return notification->GetNode().IsActive(); }

    RewardResult reward;
    Ref<RewardsNotification> notification;
};

TEST_F(RewardsNotificationTest, ListsTheItemsWithoutWritingASingleOne) {
    Show();

    ASSERT_TRUE(Shown());
    ASSERT_EQ(notification->rewardsRoot->ChildCount(), 2);
    const auto* gems = notification->rewardsRoot->GetChild(1).GetComponent<ItemIcon>();
    EXPECT_FALSE(gems->GetAmountText()->amountText->GetNode().IsActiveInHierarchy());
}

TEST_F(RewardsNotificationTest, ARewardWithoutItemsChangesNothing) {
    RewardResult empty;

    // An empty result and a null one are both ignored, and the button may be null as well; neither
    // call activates the notification or subscribes it.
    notification->Show(&empty, nullptr);
    notification->Show(nullptr, nullptr);
    Step();

    EXPECT_FALSE(Shown());
    EXPECT_EQ(RewardsNotification::onDismissNotification.SubscriberCount(), 0U);
}

TEST_F(RewardsNotificationTest, ClosesAfterItsTimeAndTheFadeOut) {
    Show();

    // The first check falls 0.1 s before the time is up. The next 0.4 s end about 0.3 s after it,
    // which leaves room for the fade-out.
    StepSeconds(notification->secondsShown - 0.1f);
    EXPECT_TRUE(Shown());
    StepSeconds(0.4f);

    EXPECT_FALSE(Shown());
    EXPECT_EQ(RewardsNotification::onDismissNotification.SubscriberCount(), 0U);
}

TEST_F(RewardsNotificationTest, ADelayedDismissalComesHalfASecondLaterAndOnlyOnce) {
    // Dismissals sent before Show() find no subscriber and must not carry over to the notification
    // shown next.
    RewardsNotification::DismissNotification();
    RewardsNotification::DismissDelayedNotification();
    Show();

    // The first call already unsubscribes the notification, so the second cannot start the delay
    // again.
    RewardsNotification::DismissDelayedNotification();
    RewardsNotification::DismissDelayedNotification();
    EXPECT_EQ(RewardsNotification::onDismissDelayedNotification.SubscriberCount(), 0U);
    // At 0.4 s the half second is not over; 0.15 s more makes 0.55 s and it is. The last 0.2 s
    // cover the fade-out, as isDismissed() turns true before the node is hidden.
    StepSeconds(0.4f);
    EXPECT_FALSE(notification->isDismissed());
    StepSeconds(0.15f);
    EXPECT_TRUE(notification->isDismissed());
    StepSeconds(0.2f);

    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace grix
