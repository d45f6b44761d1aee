/*
 * Checks when the PopupsController lets a popup appear and that it tells of waiting rewards once.
 * PopupsStage is for direct questions to the controller, while MapStage adds a player's
 * progression and drives the controller frame by frame as an open map does. Rewards reach the
 * progression from the test, and the controller has to notice them during its OnWorldMenu calls
 * and open the shared message popup. Several tests set the device clock first, so that the times
 * they depend on are fixed.
 */
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "content/items/ItemConfig.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "progress/UserProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/PopupsController.h"
#include "ui/input/GlobalInput.h"

namespace grix {
namespace {

/// The controller of a world menu, over the registry and its global input.
struct PopupsStage {
    // Members are destroyed in reverse order, so the controller and the input go before the
    // settings and the menus they were given. Keep this order.
    TestMenus menus;
    std::unique_ptr<Settings> settings = Settings::CreateAndLoad();
    GlobalInput input;
    PopupsController controller;

    PopupsStage() {
        input.Init(*settings, menus.Menus(), BuildType::Live);
        // A copy takes the settings, so the registry's own reference stays as it was.
        MenuReference reference = menus.Menus().menuReference;
        reference.settings = settings.get();
        controller.Init(reference, &input);
    }
};

/// The controller of the world menu of a player, as the map drives it, and its message popup.
struct MapStage {
    TestMenus menus;
    std::unique_ptr<Settings> settings = Settings::CreateAndLoad();
    GlobalInput input;
    PopupsController controller;
    // Bound from menus in the constructor, so menus has to be declared before it.
    MessagePopup& popup;

    explicit MapStage(UserProgression& userProgression)
        : menus(userProgression), popup(*menus.Menus().GetMessagePopup()) {
        input.Init(*settings, menus.Menus(), BuildType::Live);
        MenuReference reference = menus.Menus().menuReference;
        reference.settings = settings.get();
        controller.Init(reference, &input);
    }

    // Each round steps the engine first and then calls the controller once, so the controller sees
    // the state that the frame left behind.
    void OnTheMap(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            engine::FrameLoop::Step();
            controller.OnWorldMenu(WorldMenuScreen::Play, "WorldMenu", false);
        }
    }

    // A label can keep its text after the popup closes, so a match counts only while the popup is
    // open. Inactive labels are searched too, and without a match the answer is false.
    bool TellsOfTheRewards() const {
        for (const engine::Label* label : popup.GetNode().GetComponentsInChildren<engine::Label>(true)) {
            if (label->Text() == "Rewards have arrived for you.") {
                return popup.IsOpen();
            }
        }
        return false;
    }
};

TEST(PopupsController, APopupWaitsForTheViewLockNavigationAndAFreeScreen) {
    PopupsStage stage;
    PopupsController& controller = stage.controller;
    EXPECT_TRUE(controller.CanShowPopup(false, false));

    MessagePopup& popup = *stage.menus.Menus().GetMessagePopup();
    popup.Show("Your reward arrived.");
    engine::FrameLoop::Step();
    EXPECT_FALSE(controller.CanShowPopup(false, false)) << "a popup is open";
    EXPECT_TRUE(controller.CanShowPopup(true, false)) << "toasts ignore the modal checks";
    popup.Close();
    engine::FrameLoop::Step();

    stage.input.BlockNavigation("test", 5);
    // Unlike the open popup above, blocked navigation and a held view lock refuse a popup even
    // with both arguments true.
    EXPECT_FALSE(controller.CanShowPopup(true, true));
    stage.input.EnableNavigation("test");

    ViewSemaphore& lock = stage.menus.Menus().viewSemaphore;
    ASSERT_TRUE(lock.Lock());
    EXPECT_FALSE(controller.CanShowPopup(true, true));
    lock.Release();
    EXPECT_TRUE(controller.CanShowPopup(false, false));
}

TEST(PopupsController, ThreeMenusUpdatingInOneFrameCountTheLockDownOnce) {
    PopupsStage stage;
    ViewSemaphore& lock = stage.menus.Menus().viewSemaphore;
    engine::FrameLoop::Step();
    const float frame = engine::Time::Delta();
    ASSERT_GT(frame, 0);
    ASSERT_TRUE(lock.Lock());
    // With a frame of 0.02 the lock has 0.03 to run. Counted once per frame, it has 0.01 left
    // after three updates and is still locked; counted at each update, 0.06 would have gone and it
    // would be free. The next frame takes it below zero.
    lock.Release(frame * 1.5f);

    for (int menu = 0; menu < 3; ++menu) {
        stage.controller.Update();
    }
    EXPECT_TRUE(lock.IsLocked());

    engine::FrameLoop::Step();
    stage.controller.Update();
    EXPECT_FALSE(lock.IsLocked());
}

TEST(PopupsController, TriggerTimesCountFromWhenTheyWereSaved) {
    PopupsStage stage;
    // A trigger never saved counts as endlessly long ago, so it is due whatever its interval.
    EXPECT_EQ(stage.controller.GetTimeSinceTrigger(PopupsController::kDailyRewardsTrigger),
              std::numeric_limits<double>::max());

    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    stage.controller.SaveTriggerTime(PopupsController::kDailyRewardsTrigger);
    // From 12:00 to 18:00 is six hours, exactly the interval of the daily rewards.
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 18, 0, 0));
    EXPECT_DOUBLE_EQ(stage.controller.GetTimeSinceTrigger(PopupsController::kDailyRewardsTrigger),
                     PopupsController::kDailyRewardsInterval);
}

TEST(PopupsController, TheLootOfAPurchaseOfAnEarlierRunAnsweredAfterTheMapCameUpIsOfferedOnceOnTheMap) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TestProgression progression;
    progression.Test().AddChestProduct("chest_pack", "chest_a", 100, 10);
    MapStage map(progression.Make());

    // Lets the map settle with nothing to tell, so a message that shows later can only come from
    // the answer.
    map.OnTheMap(3);
    EXPECT_FALSE(map.popup.IsOpen());
    // Nothing here tells the controller of the answer. It has to find the loot by itself in the
    // frames that follow.
    progression.AnswerPurchaseOfAnEarlierRun("chest_pack", 100,
                                             R"({"productId":"chest_pack","rewardResults":[{"chests":["chest_a"],)"
                                             R"("chestItems":[{"itemId":"gold","amount":10}],"eventId":"restored"}]})",
                                             std::nullopt);
    map.OnTheMap(3);
    EXPECT_TRUE(map.TellsOfTheRewards());

    map.popup.Close();
    map.OnTheMap(3);
    EXPECT_FALSE(map.popup.IsOpen()) << "offered once";
}

// A gift that a full state brings while the map is up is shown then, not at the next time the map opens.
TEST(PopupsController, AnInboxItemThatArrivesWhileTheMapIsUpIsOfferedOnceThere) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TestProgression progression;
    const ItemConfig& gold = progression.Test().AddItem("gold", ItemType::Currency);
    MapStage map(progression.Make());

    map.OnTheMap(3);
    EXPECT_FALSE(map.popup.IsOpen()) << "an empty inbox";
    // The loot is entered in both lists of the result, and the id tells this gift from others in
    // the inbox.
    auto gift = std::make_shared<RewardResult>();
    gift->inboxItemId = "gift-1";
    gift->inboxType = InboxItemType::Gift;
    gift->lootResult.items.emplace_back(&gold, 500);
    gift->everything.items.emplace_back(&gold, 500);
    progression.Player().inbox.AddRewardResult(gift, "a gift");
    map.OnTheMap(3);
    EXPECT_TRUE(map.TellsOfTheRewards());

    map.popup.Close();
    map.OnTheMap(3);
    EXPECT_FALSE(map.popup.IsOpen()) << "offered once";
}

// The game regaining the focus is no arrival of rewards: what was told of once, and left in the inbox by a Back, is
// told again only when the map opens, and what comes while the game is away is told when it comes.
TEST(PopupsController, RegainingTheFocusTellsOfNoRewardTwice) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TestProgression progression;
    const ItemConfig& gold = progression.Test().AddItem("gold", ItemType::Currency);
    MapStage map(progression.Make());
    // Each call needs an id of its own, so that gift-2 is a new arrival while gift-1 still waits
    // in the inbox.
    const auto addGift = [&](const std::string& id) {
        auto gift = std::make_shared<RewardResult>();
        gift->inboxItemId = id;
        gift->inboxType = InboxItemType::Gift;
        gift->lootResult.items.emplace_back(&gold, 500);
        gift->everything.items.emplace_back(&gold, 500);
        progression.Player().inbox.AddRewardResult(gift, "a gift");
    };
    map.OnTheMap(3);
    addGift("gift-1");
    map.OnTheMap(3);
    ASSERT_TRUE(map.TellsOfTheRewards());

    // Regained while it shows, and again once it is gone.
    map.controller.OnApplicationFocusGained();
    map.OnTheMap(3);
    map.popup.Close();
    map.OnTheMap(3);
    EXPECT_FALSE(map.popup.IsOpen()) << "the focus that came back while it showed";
    map.controller.OnApplicationFocusGained();
    map.OnTheMap(3);
    EXPECT_FALSE(map.popup.IsOpen()) << "the focus that came back once it was gone";

    // No gift this time: delayed experience alone must count as an arrival too, and be told of
    // once.
    progression.Player().inbox.AddDelayedXp(5);
    map.controller.OnApplicationFocusGained();
    map.OnTheMap(3);
    EXPECT_TRUE(map.TellsOfTheRewards()) << "experience that came while away";
    map.popup.Close();
    map.controller.OnApplicationFocusGained();
    map.OnTheMap(3);
    EXPECT_FALSE(map.popup.IsOpen()) << "the same experience";

    addGift("gift-2");
    map.controller.OnApplicationFocusGained();
    map.OnTheMap(3);
    EXPECT_TRUE(map.TellsOfTheRewards()) << "a gift that came while away";
    map.popup.Close();

    // Opening the map makes rewards count again that were already told of. The test only ever
    // closed the popup, so they still wait in the inbox.
    map.controller.OnShowWorld();
    map.OnTheMap(3);
    EXPECT_TRUE(map.TellsOfTheRewards()) << "what waits is told again when the map opens";
}

}  // namespace
}  // namespace grix
