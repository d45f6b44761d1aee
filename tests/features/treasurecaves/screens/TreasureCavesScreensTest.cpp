#include <memory>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "content/catalogue/Universe.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/schedules/TimeSlot.h"
#include "content/store/Product.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/canvas/Label.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/treasurecaves/screens/TreasureCavesLiveMenu.h"
#include "features/treasurecaves/screens/TreasureCavesMenu.h"
#include "features/treasurecaves/screens/TreasureCavesPanels.h"
#include "features/treasurecaves/screens/TreasureCavesSimulatePopup.h"
#include "features/treasurecaves/screens/TreasureCavesTierUpPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {
namespace {

TEST(TreasureCavesSimulatePopup, ShowsTheRunAgainstTheCavesBest) {
    EXPECT_EQ(TreasureCavesSimulatePopup::PowerText(0), "-") << "a line-up that does not count";
    EXPECT_EQ(TreasureCavesSimulatePopup::PowerText(1240), "1240");
    // Expected 40 of a best of 100 with a harvest target of 60: the harvest marker at 0.6, the power one at 0.4.
    EXPECT_FLOAT_EQ(TreasureCavesSimulatePopup::Fraction(60, 100), 0.6f);
    EXPECT_FLOAT_EQ(TreasureCavesSimulatePopup::Fraction(40, 100), 0.4f);
    EXPECT_FLOAT_EQ(TreasureCavesSimulatePopup::Fraction(40, 0), 0.0f) << "a cave without a best";
    EXPECT_EQ(TreasureCavesSimulatePopup::MissingPlayPasses(3, 1), 2);
    EXPECT_EQ(TreasureCavesSimulatePopup::MissingPlayPasses(3, 5), 0);
}

TEST(TreasureCavesLiveMenu, CountsInWhatWasCollectedSinceTheLastLook) {
    struct Case {
        int totalNow, lastSeenTotal, lastSeenEncounter, encounterIndex, neededUpToLastSeen, unclaimed;
    };
    const Case cases[] = {
        {25, 25, 1, 1, 40, 0},   // first show: nothing to count
        {31, 25, 1, 1, 40, 6},   // more on the same cave
        {43, 25, 1, 2, 40, 18},  // on to the next cave
        {4, 60, 2, 0, 70, 10},   // wrapped back to the first cave: what the seen caves still lacked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.totalNow << " after " << c.lastSeenTotal);
        EXPECT_EQ(TreasureCavesLiveMenu::GetUnclaimedItemAmount(c.totalNow, c.lastSeenTotal, c.lastSeenEncounter,
                                                                c.encounterIndex, c.neededUpToLastSeen),
                  c.unclaimed);
    }
}

/// The caves' live event of the sample content, its second cave of three current.
class TreasureCavesLiveMenuTest : public testing::Test {
protected:
    TreasureCavesLiveMenuTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        event->liveEventId = "caves_event";
        event->type = LiveEventType::TreasureCaves;
        event->treasureCavesEvent =
            TreasureCavesLiveEventState{.encounterIndex = 1, .numCollected = 4, .numNeeded = {10, 20, 30}};
        userProgression = &progression.Make();
        userProgression->userProgressionData.liveEvents.liveEvents.push_back(event);
        menus = std::make_unique<TestMenus>(*userProgression);
    }

    TreasureCavesLiveMenu& Screen() { return Required(menus->Menus().GetTreasureCavesLiveMenu()); }

    void Show() {
        Screen().Show(event, [this] { ++closes; });
        engine::FrameLoop::StepSeconds(3);
    }

    /// The value text of the current cave's bar.
    std::string CurrentBar() {
        const ProgressBar2& bar = Required(Required(Screen().GetSets().at(1)).GetProgressBar());
        return bar.progressText ? bar.progressText->Text() : std::string();
    }

    std::shared_ptr<LiveEventProgressionData> event = std::make_shared<LiveEventProgressionData>();
    TestProgression progression;
    UserProgression* userProgression = nullptr;
    std::unique_ptr<TestMenus> menus;
    int closes = 0;
};

// The finds of the fights since the last look are counted into the bar of the cave that was last seen, on every show:
// the caves are drawn before the count, which would otherwise fill a bar about to be destroyed and leave them unseen.
TEST_F(TreasureCavesLiveMenuTest, EachShowCountsTheFindsSinceTheLastLookIntoTheCurrentCave) {
    Show();
    ASSERT_EQ(Screen().GetSets().size(), 3u) << "a panel for each cave";
    const TreasureCavesSet& done = Required(Screen().GetSets().at(0));
    const TreasureCavesSet& current = Required(Screen().GetSets().at(1));
    EXPECT_TRUE(done.completedRoot->IsActive()) << "the first cave is dug out";
    EXPECT_FALSE(done.currentSetRoot->IsActive());
    ASSERT_TRUE(current.attemptsGroup);
    EXPECT_FALSE(current.attemptsGroup->IsActive()) << "the event's caves have no attempts to count";
    EXPECT_EQ(Screen().GetVisibleItemAmountOnSet(), 4);
    EXPECT_EQ(CurrentBar().substr(0, 4), "4/20");

    Screen().Back();
    EXPECT_EQ(closes, 1);
    event->treasureCavesEvent->numCollected = 9;
    Show();

    EXPECT_EQ(Screen().GetVisibleItemAmountOnSet(), 9) << "the finds are seen once counted";
    EXPECT_EQ(CurrentBar().substr(0, 4), "9/20") << "counted up";
    EXPECT_EQ(Screen().GetVisibleEncounterIndex(), 1);
}

/// The sample's common cave on its third harvest, the first two claimed, its three attempts of the day spent.
class TreasureCavesSimulatePopupTest : public testing::Test {
protected:
    TreasureCavesSimulatePopupTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        userProgression = &progression.Make();
        menus = std::make_unique<TestMenus>(*userProgression);
        UserProgressionData& player = userProgression->userProgressionData;
        cave = player.treasureCaves.GetTreasureCave("treasure_caves_common");
        cave->setIndex = 2;
        cave->highestTierClaimed = 0;
        cave->highestSetClaimed = 1;
        for (int attempt = 0; attempt < 3; ++attempt) {
            cave->ActivateCooldown(TimeManager::CurrentClientTimeUtc());
        }
        player.items.AddItem("currency_treasurecaves_play_ticket", 5, false);
    }

    TreasureCavesSimulatePopup& Popup() { return Required(menus->Menus().GetTreasureCavesSimulatePopup()); }

    TestProgression progression;
    UserProgression* userProgression = nullptr;
    std::unique_ptr<TestMenus> menus;
    std::shared_ptr<TreasureCaveProgressionData> cave;
};

// With every pass that the start asks for in hand, a store that will not sell the start for another reason (here its
// sale has ended) offers no passes to buy: the run is tried and refused with that reason, and nothing is sent.
TEST_F(TreasureCavesSimulatePopupTest, AStartTheStoreWillNotSellWithThePassesInHandOffersNoPassesToBuy) {
    const std::shared_ptr<const Product>& start = Required(cave->treasureCaveConfig).startEncounterProduct;
    ASSERT_NE(start, nullptr);
    const DateTime now = TimeManager::ServerTimeUtc();
    start->activeTimeSlot = TimeSlot{now - TimeSpan::FromDays(2), now - TimeSpan::FromDays(1)};
    ASSERT_TRUE(cave->IsOnCooldown(now));

    Popup().Show({}, cave);
    engine::FrameLoop::StepSeconds(0.5f);
    Popup().Button_Simulate();
    engine::FrameLoop::StepSeconds(0.5f);

    const PurchasePopup* purchase = menus->Menus().GetPurchasePopup(false);
    EXPECT_TRUE(purchase == nullptr || !purchase->IsOpen()) << "no offer of 0 passes";
    for (const std::string& type : progression.SentTypes()) {
        EXPECT_NE(type, "SIMULATE_TREASURE_CAVES_RUN");
    }
    EXPECT_TRUE(Popup().IsOpen()) << "the popup stays";
}

TEST(TreasureCavesMenu, AHarvestWonWholeOffersItsClaimOnceTheCaveShows) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TestProgression progression;
    SampleContent::Load(progression.Content());
    // The cave's levels, whose urns the panels count, read as a running client reads them.
    BindToSampleLooks(progression.Content());
    for (int tier = 1; tier <= 3; ++tier) {
        for (int set = 1; set <= 3; ++set) {
            progression.services.universe.levels.push_back(&Required(engine::Assets::Load<Level>(
                fmt::format("content/levels/treasure_caves_common_{}_{}.json", tier, set))));
        }
    }
    UserProgression& userProgression = progression.Make();
    TestMenus menus(userProgression);
    const std::shared_ptr<TreasureCaveProgressionData> cave =
        userProgression.userProgressionData.treasureCaves.GetTreasureCave("treasure_caves_common");
    ASSERT_NE(cave, nullptr);
    ASSERT_NE(cave->GetSetConfig(), nullptr);
    cave->encounterIndex = static_cast<int>(cave->GetSetConfig()->encounters.size());
    ASSERT_TRUE(cave->IsSetCompleted());

    TreasureCavesMenu& screen = Required(menus.Menus().GetTreasureCavesMenu());
    screen.Show("treasure_caves_common", {});
    engine::FrameLoop::StepSeconds(1);

    EXPECT_TRUE(screen.IsOpen());
    ASSERT_NE(screen.GetTierUpPopup(), nullptr);
    EXPECT_TRUE(screen.GetTierUpPopup()->IsOpen());
}

}  // namespace
}  // namespace grix
