#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "content/catalogue/Universe.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/schedules/TimeSlot.h"
#include "content/store/Product.h"
#include "content/tutorials/MetaTutorial.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/Input.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PrePostGameMenuCrests.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/treasurecaves/screens/TreasureCavesLiveMenu.h"
#include "features/treasurecaves/screens/TreasureCavesMenu.h"
#include "features/treasurecaves/screens/TreasureCavesOverviewMenu.h"
#include "features/treasurecaves/screens/TreasureCavesPanels.h"
#include "features/treasurecaves/screens/TreasureCavesSimulatePopup.h"
#include "features/treasurecaves/screens/TreasureCavesTierUpPopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/locks/CollectionLockedElement.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/topbar/TopBar.h"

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
    const Node& fights = Required(current.GetNode().FindDescendant("Fights"));
    EXPECT_FALSE(fights.IsActiveInHierarchy()) << "nor fights to count: their label showed with no count";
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

// Once the event is over, the screen leaves as its back does, where it stayed with the time left at 0 s and a Dig whose
// pre-game could start nothing.
TEST_F(TreasureCavesLiveMenuTest, TheScreenLeavesOnceTheEventIsOver) {
    const DateTime start = TimeManager::ServerTimeUtc();
    event->activeTimeSlot = TimeSlot{start.AddHours(-1), start.AddHours(1)};
    Show();
    ASSERT_TRUE(Screen().IsOpen());
    EXPECT_EQ(closes, 0);

    engine::DeviceClock::Set(DateTime(2030, 5, 1, 14, 0, 0));
    engine::FrameLoop::StepSeconds(1);
    EXPECT_FALSE(Screen().IsOpen());
    EXPECT_EQ(closes, 1);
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

/// The sample's common cave, its levels read as a running client reads them, on a client with the local settings.
class TreasureCavesMenuTest : public testing::Test {
protected:
    TreasureCavesMenuTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        // The caves' levels, whose urns the panels count.
        BindToSampleLooks(progression.Content());
        for (const char* rarity : {"common", "rare"}) {
            for (int tier = 1; tier <= 3; ++tier) {
                for (int set = 1; set <= 3; ++set) {
                    progression.services.universe.levels.push_back(&Required(engine::Assets::Load<Level>(
                        fmt::format("content/levels/treasure_caves_{}_{}_{}.json", rarity, tier, set))));
                }
            }
        }
        UserProgression& userProgression = progression.Make();
        menus = std::make_unique<TestMenus>(userProgression, MenuRootServices{}, &progression.Test().settings);
        cave = userProgression.userProgressionData.treasureCaves.GetTreasureCave("treasure_caves_common");
    }

    TreasureCavesMenu& Screen() { return Required(menus->Menus().GetTreasureCavesMenu()); }

    void WinTheSet() {
        cave->encounterIndex = static_cast<int>(Required(cave->GetSetConfig()).encounters.size());
        ASSERT_TRUE(cave->IsSetCompleted());
    }

    void Show() {
        Screen().Show("treasure_caves_common", [this] { ++backs; });
        engine::FrameLoop::StepSeconds(2);
    }

    /// The value text of the current set's bar.
    std::string CurrentBar() {
        const TreasureCavesTier& tier = Required(Screen().GetTiers().at(static_cast<size_t>(cave->tierIndex)));
        const ProgressBar2& bar = Required(Required(tier.GetSet(cave->setIndex)).GetProgressBar());
        return bar.progressText ? bar.progressText->Text() : std::string();
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    std::shared_ptr<TreasureCaveProgressionData> cave;
    int backs = 0;
};

// A set won whole fills its bar, and its harvest popup comes over the ladder, which stays in view behind it.
TEST_F(TreasureCavesMenuTest, AHarvestWonWholeFillsItsBarAndOffersItsClaimOverTheLadder) {
    ASSERT_NE(cave, nullptr);
    Show();
    const int target = Required(cave->GetSetConfig()).scoreTarget;
    EXPECT_EQ(CurrentBar().substr(0, CurrentBar().find(' ')), fmt::format("0/{}", target)) << "the set's start";
    EXPECT_EQ(Screen().GetCurrentTier(), cave->tierIndex);
    Screen().Close();

    WinTheSet();
    Show();
    EXPECT_TRUE(Screen().IsOpen());
    ASSERT_NE(Screen().GetTierUpPopup(), nullptr);
    EXPECT_TRUE(Screen().GetTierUpPopup()->IsOpen());
    EXPECT_EQ(CurrentBar().substr(0, CurrentBar().find(' ')), fmt::format("{}/{}", target, target)) << "filled";
    EXPECT_TRUE(Screen().scroller->GetNode().IsActive()) << "a popup does not hide the ladder";

    // The back key leaves the claim in place, and the cave behind it.
    TestInput::PressKey(engine::KeyCode::Escape);
    engine::FrameLoop::StepSeconds(1);
    EXPECT_TRUE(Screen().GetTierUpPopup()->IsOpen());
    EXPECT_TRUE(Screen().IsOpen());
    EXPECT_EQ(backs, 0);
}

// Leaving by the back button tidies the screen as every close does: no harvest popup, the top bar's own context.
TEST_F(TreasureCavesMenuTest, GoingBackClosesTheHarvestPopupAndGivesTheTopBarBack) {
    WinTheSet();
    Show();
    ASSERT_TRUE(Required(Screen().GetTierUpPopup()).IsOpen());

    Screen().OnBackButton();
    engine::FrameLoop::StepSeconds(1);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(Screen().IsOpen());
    EXPECT_FALSE(Required(Screen().GetTierUpPopup()).IsOpen());
    if (const TopBar* topBar = MenuOf(menus->Menus().topBar, false)) {
        EXPECT_NE(topBar->GetContext(), TopBarContext::TreasureCaves);
    }
}

// Back from a cave to the caves' list, the list stands under the caves' own top bar, as it did before the cave.
TEST_F(TreasureCavesMenuTest, BackFromACaveToTheListKeepsTheCavesTopBarOverTheList) {
    const TopBar& topBar = Required(menus->Menus().TopBar());
    TreasureCavesOverviewMenu& list = Required(menus->Menus().GetTreasureCavesOverviewMenu());
    list.Show([this] { ++backs; }, Rarity::Poor);
    engine::FrameLoop::StepSeconds(1);
    ASSERT_EQ(topBar.GetContext(), TopBarContext::TreasureCaves);
    list.ShowTreasureCave("treasure_caves_common");
    engine::FrameLoop::StepSeconds(2);
    ASSERT_TRUE(Screen().IsOpen());

    TestInput::PressKey(engine::KeyCode::Escape);
    engine::FrameLoop::StepSeconds(1);
    EXPECT_FALSE(Screen().IsOpen());
    ASSERT_TRUE(list.IsOpen());
    EXPECT_EQ(topBar.GetContext(), TopBarContext::TreasureCaves);
    EXPECT_EQ(backs, 0) << "the list's own back waits for the player";
}

// At a cave's first harvest its card reads the harvest under way, "Harvest 1/9", and its bar the harvests done, none:
// the harvest under way glows faintly ahead of an empty fill, and never as solid as a part won.
TEST_F(TreasureCavesMenuTest, AtTheFirstHarvestTheListsBarHasNoPartWon) {
    TreasureCavesOverviewMenu& list = Required(menus->Menus().GetTreasureCavesOverviewMenu());
    list.Show([this] { ++backs; }, Rarity::Poor);
    engine::FrameLoop::StepSeconds(1);

    int cards = 0;
    for (const TreasureCavesOverviewElement* element :
         list.GetNode().GetComponentsInChildren<TreasureCavesOverviewElement>()) {
        if (!element->GetNode().IsActiveInHierarchy() || element->GetCave() == nullptr) {
            continue;
        }
        ++cards;
        const SegmentedProgressBar& bar = *element->progressBar;
        const int sets = element->GetCave()->numSets;
        EXPECT_EQ(element->progressText->Text(), fmt::format("Harvest 1/{}", sets));
        EXPECT_EQ(Required(bar.progressText.Get()).Text(), fmt::format("0/{}", sets));
        EXPECT_FLOAT_EQ(bar.fillImage->FillAmount(), 0);
        const engine::UiImage& preview = Required(bar.blinkImage.Get());
        EXPECT_NEAR(preview.FillAmount(), 1.0f / static_cast<float>(sets), 1e-4) << "the harvest under way";
        for (int frame = 0; frame < 90; ++frame) {
            engine::FrameLoop::Step();
            ASSERT_LT(preview.GetColor().a, 0.5f) << "frame " << frame << ": the preview reads as a part won";
        }
    }
    EXPECT_GT(cards, 0);
}

// The panels of a close stand for the next show of the cave, which moves them on to where the cave is now, also when
// a full state has replaced the cave's record meanwhile (the panels keep nothing of the record it freed).
TEST_F(TreasureCavesMenuTest, ShownAgainTheLadderIsMovedOnToTheCaveAsItStandsNow) {
    Show();
    const std::vector<TreasureCavesTier*> panels = Screen().GetTiers();
    ASSERT_GE(panels.size(), 2u);
    ASSERT_EQ(Required(panels[0]).GetSetCount(), 3) << "the current tier's sets";
    EXPECT_EQ(Required(panels[1]).GetSetCount(), 0);
    Screen().Close();
    engine::FrameLoop::StepSeconds(0.5f);

    // As a full state brings it: a new record, the cave a tier further on its second set.
    auto replaced = std::make_shared<TreasureCaveProgressionData>(*cave);
    replaced->tierIndex = 1;
    replaced->setIndex = 1;
    replaced->encounterIndex = 0;
    replaced->highestScoreOnCurrentSet = 30;
    std::vector<std::shared_ptr<TreasureCaveProgressionData>>& caves = progression.Player().treasureCaves.treasureCaves;
    std::ranges::replace(caves, cave, replaced);
    cave = replaced;
    Show();

    EXPECT_EQ(Screen().GetTiers(), panels) << "the same panels";
    EXPECT_EQ(Screen().GetCurrentTier(), 1);
    const TreasureCavesTier& current = Required(panels[1]);
    ASSERT_EQ(current.GetSetCount(), 3) << "the new current tier has its sets";
    EXPECT_EQ(Required(current.GetSet(1)).GetState(), TreasureCavesSet::State::Current);
    EXPECT_EQ(Required(current.GetSet(0)).GetState(), TreasureCavesSet::State::Completed);
    EXPECT_FALSE(Required(panels[0]).panelRootCurrent->IsActive()) << "the first tier is done";
    const int target = Required(cave->GetSetConfig()).scoreTarget;
    EXPECT_EQ(CurrentBar().substr(0, CurrentBar().find(' ')), fmt::format("0/{}", target));
    EXPECT_EQ(Screen().GetTierUpPopup(), nullptr) << "no harvest to claim";
}

// The list scrolls so that the current harvest's urns stand at its top, its Dig in view below them.
TEST_F(TreasureCavesMenuTest, TheListOpensOnTheCurrentHarvestsUrnsWithItsDigInView) {
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    cave->tierIndex = 1;
    cave->setIndex = 1;
    Show();
    const TreasureCavesSet& set = Required(Required(Screen().GetTiers().at(1)).GetSet(1));
    const Rect view = engine::WorldRectOf(Screen().scroller->GetRect());
    const Rect urns = engine::WorldRectOf(set.largeUrnHolder->GetRect());
    EXPECT_NEAR(urns.Max().y, view.Max().y, 2) << "the urns at the top";
    const Node* dig = set.GetNode().FindDescendant("Dig");
    ASSERT_NE(dig, nullptr);
    EXPECT_GE(engine::WorldRectOf(dig->GetRect()).Min().y, view.Min().y) << "Dig is not cut";
}

/// The caves' list's card of a cave, by the cave's id.
TreasureCavesOverviewElement& CardOf(TreasureCavesOverviewMenu& list, const std::string& caveId) {
    for (TreasureCavesOverviewElement* element :
         list.GetNode().GetComponentsInChildren<TreasureCavesOverviewElement>()) {
        if (element->GetNode().IsActiveInHierarchy() && element->GetCave() != nullptr &&
            element->GetCave()->treasureCaveProgressId == caveId) {
            return *element;
        }
    }
    throw std::runtime_error("the caves' list has no card of " + caveId);
}

// A cave where none of the player's creatures may fight stands behind its lock, with no Enter to tap, as every cave
// of the content does for a new player; once one of its creatures is owned, the lock's Unlock opens the card, and
// Enter the cave.
TEST_F(TreasureCavesMenuTest, ACaveWhereNoneOfThePlayersCreaturesMayFightOffersNoWayInUntilOneIsOwned) {
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    TreasureCavesOverviewMenu& list = Required(menus->Menus().GetTreasureCavesOverviewMenu());
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const auto tap = [&camera](const Node& node) {
        TestInput::Click(ScreenRectOf(node, camera).Center());
        engine::FrameLoop::StepSeconds(1);
    };
    // A new player's creatures, whose stones the content gives at the start.
    UnitProgressionData& units = progression.Player().units;
    for (const ItemAmountConfig& start : progression.Content().startItems) {
        if (start.item != nullptr && start.item->gem && start.item->gem->unlocks != nullptr) {
            units.AddUnit(start.item->gem->unlocks, false, true);
        }
    }
    list.Show([this] { ++backs; }, Rarity::Poor);
    engine::FrameLoop::StepSeconds(1);

    int shut = 0;
    for (const TreasureCaveConfig* config : progression.Content().treasureCaves->GetTreasureCaves(false)) {
        const TreasureCavesOverviewElement& card = CardOf(list, config->treasureCaveProgressId);
        const bool mayFight =
            !units.GetAllUnitsMatchingAllFilters(config->lineupRestrictions ? &*config->lineupRestrictions : nullptr)
                 .empty();
        const Node& enter = Required(card.GetNode().FindDescendant("Enter"));
        EXPECT_EQ(enter.IsActiveInHierarchy(), mayFight) << config->treasureCaveProgressId;
        shut += mayFight ? 0 : 1;
    }
    EXPECT_EQ(shut, 2) << "a new player owns common creatures, and neither rare nor epic ones";

    // A tap on the shut card leads nowhere.
    const TreasureCavesOverviewElement& rare = CardOf(list, "treasure_caves_rare");
    EXPECT_TRUE(Required(rare.collectionLockedElement.Get()).IsLocked());
    tap(rare.GetNode());
    EXPECT_FALSE(Screen().IsOpen());
    ASSERT_TRUE(list.IsOpen());

    // A rare creature owned, the lock offers its Unlock, and then the card its Enter.
    units.AddUnit(progression.Content().GetUnit("unit_valkyrie"), false, true);
    list.Close();
    list.Show([this] { ++backs; }, Rarity::Rare);
    engine::FrameLoop::StepSeconds(1);
    const TreasureCavesOverviewElement& opened = CardOf(list, "treasure_caves_rare");
    const Node& unlock = Required(opened.GetNode().FindDescendant("UnlockButton"));
    ASSERT_TRUE(unlock.IsActiveInHierarchy());
    tap(unlock);
    engine::FrameLoop::StepSeconds(2);
    const Node& enter = Required(opened.GetNode().FindDescendant("Enter"));
    ASSERT_TRUE(enter.IsActiveInHierarchy());
    tap(enter);
    EXPECT_TRUE(Screen().IsOpen());
    EXPECT_EQ(Screen().GetCaveId(), "treasure_caves_rare");
}

// The harvest popup tells the creature of the set that the claim leads to.
// Dig opens the fight's pre-game screen, whose crest band shows the cave's crest rather than standing empty.
TEST_F(TreasureCavesMenuTest, TheFightsPreGameScreenShowsTheCavesCrest) {
    Show();
    Screen().OnPlayButton();
    engine::FrameLoop::StepSeconds(2);
    const PreGameMenu& preGame = Required(menus->Menus().GetPreGameMenu(false));
    ASSERT_TRUE(preGame.IsOpen());
    ASSERT_NE(preGame.GetTreasureCavesContent(), nullptr);

    const Node& crest = Required(preGame.GetNode().FindDescendant("TreasureCavesCrest"));
    EXPECT_TRUE(crest.IsActiveInHierarchy());
    ASSERT_EQ(crest.ChildCount(), 1);
    EXPECT_NE(crest.GetChild(0).GetComponent<PrePostGameMenuTreasureCavesCrest>(), nullptr);
}

// A harvest's level without a name of its own leaves no empty title line, which pushed Play off a short screen.
TEST_F(TreasureCavesMenuTest, AFightOfALevelWithoutANameShowsNoEmptyTitle) {
    // A harvest and a level without names, as the rare and epic caves' are. The set is this test's own content; the
    // level, which every test shares, is stood in for by a copy.
    TreasureCavesSetConfig& set = const_cast<TreasureCavesSetConfig&>(Required(cave->GetSetConfig()));
    set.name.clear();
    std::vector<const Level*>& levels = progression.services.universe.levels;
    const auto named =
        std::ranges::find_if(levels, [&set](const Level* level) { return level->data.id == set.levelId; });
    ASSERT_NE(named, levels.end());
    Level unnamed = **named;
    unnamed.name.clear();
    *named = &unnamed;
    Show();
    Screen().OnPlayButton();
    engine::FrameLoop::StepSeconds(2);
    const PreGameMenu& preGame = Required(menus->Menus().GetPreGameMenu(false));
    ASSERT_TRUE(preGame.IsOpen());
    const engine::Label& title =
        Required(Required(preGame.GetNode().FindDescendant("LevelText")).GetComponent<engine::Label>());
    ASSERT_TRUE(title.Text().empty()) << title.Text();
    EXPECT_FALSE(title.GetNode().IsActive());
}

/// The current set's panel of the shown cave.
TreasureCavesSet& CurrentSet(TreasureCavesMenu& screen, const TreasureCaveProgressionData& cave) {
    return Required(Required(screen.GetTiers().at(static_cast<size_t>(cave.tierIndex))).GetSet(cave.setIndex));
}

// A harvest whose fights are all won, met under the cave coins' lesson, is not lost behind it: its card reads the
// harvest complete with a claim in place of the dig, the lesson closed offers the claim, and the card's claim offers
// it again; claimed, the cave stands on its next harvest, on its card and on the caves' list alike.
TEST_F(TreasureCavesMenuTest, AHarvestMetUnderALessonIsOfferedAfterItAndClaimedFromItsCard) {
    WorldMenu& shell = Required(menus->Menus().WorldMenu());
    shell.Show(nullptr);
    engine::FrameLoop::StepSeconds(1);
    WorldFtueTutorialManager& lessons = Required(shell.GetWorldFtueTutorialManager());
    lessons.ShowTutorial(
        WorldFtueTutorialManager::TutorialState::ShowingTreasureCavesCoinTutorial,
        &Required(engine::Assets::Load<MetaTutorial>("content/tutorials/meta_tutorial_treasure_caves_coin.json")),
        "treasure_caves_coin_tutorial", [] {});
    ASSERT_TRUE(lessons.IsShowingTutorial());
    const int sets = Required(cave->treasureCaveConfig).numSets;

    WinTheSet();
    Show();
    const TreasureCavesTierUpPopup* popup = Screen().GetTierUpPopup();
    EXPECT_TRUE(popup == nullptr || !popup->IsOpen()) << "never over a lesson";
    TreasureCavesSet& card = CurrentSet(Screen(), *cave);
    EXPECT_EQ(Required(card.targetScoreText.Get()).Text(), "Harvest complete!");
    EXPECT_EQ(Required(card.playLabel.Get()).Text(), "Claim");

    lessons.CompleteCurrentTutorial();
    engine::FrameLoop::StepSeconds(1);
    ASSERT_FALSE(lessons.IsShowingTutorial());
    ASSERT_NE(Screen().GetTierUpPopup(), nullptr);
    EXPECT_TRUE(Screen().GetTierUpPopup()->IsOpen()) << "the lesson closed offers the harvest";

    // Put aside, the harvest is offered again by the card's own button, which starts no fight.
    Screen().GetTierUpPopup()->Close();
    engine::FrameLoop::StepSeconds(0.5f);
    card.OnPlayButton();
    engine::FrameLoop::StepSeconds(0.5f);
    EXPECT_TRUE(Screen().GetTierUpPopup()->IsOpen());
    const PreGameMenu* preGame = menus->Menus().GetPreGameMenu(false);
    EXPECT_TRUE(preGame == nullptr || !preGame->IsOpen());

    Screen().GetTierUpPopup()->OnOpenButton();
    ASSERT_TRUE(progression.services.Run([this] { return cave->setIndex == 1; }));
    engine::FrameLoop::StepSeconds(2);
    EXPECT_EQ(cave->encounterIndex, 0);
    TreasureCavesSet& next = CurrentSet(Screen(), *cave);
    EXPECT_NE(Required(next.targetScoreText.Get()).Text(), "Harvest complete!");
    EXPECT_EQ(Required(next.playLabel.Get()).Text(), "Dig");

    TreasureCavesOverviewMenu& list = Required(menus->Menus().GetTreasureCavesOverviewMenu());
    Screen().Close();
    list.Show([this] { ++backs; }, Rarity::Poor);
    engine::FrameLoop::StepSeconds(1);
    bool listed = false;
    for (const TreasureCavesOverviewElement* element :
         list.GetNode().GetComponentsInChildren<TreasureCavesOverviewElement>()) {
        if (element->GetNode().IsActiveInHierarchy() && element->GetCave() != nullptr &&
            element->GetCave()->treasureCaveProgressId == "treasure_caves_common") {
            listed = true;
            EXPECT_EQ(element->progressText->Text(), fmt::format("Harvest 2/{}", sets));
            EXPECT_EQ(Required(element->progressBar->progressText.Get()).Text(), fmt::format("1/{}", sets));
        }
    }
    EXPECT_TRUE(listed);
}

TEST_F(TreasureCavesMenuTest, TheHarvestPopupPointsAtTheSetThatTheClaimLeadsTo) {
    const int tiers = static_cast<int>(Required(cave->treasureCaveConfig).tiers.size());
    const int sets = static_cast<int>(Required(cave->GetTierConfig(tiers - 1)).sets.size());
    struct Case {
        int tier, set;
        bool won;
        int progress;
    };
    const Case cases[] = {
        {0, 0, false, 0},                                          // still to win
        {0, 0, true, 1},                                           // the next set of the tier
        {0, 2, true, 10},                                          // the first of the next tier
        {tiers - 1, sets - 1, true, (tiers - 1) * 10 + sets - 1},  // the last set stays the one to play
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tier " << c.tier << " set " << c.set);
        cave->tierIndex = c.tier;
        cave->setIndex = c.set;
        cave->encounterIndex = c.won ? static_cast<int>(Required(cave->GetSetConfig()).encounters.size()) : 0;
        EXPECT_EQ(TreasureCavesMenu::GetProgressAfterClaim(*cave), c.progress);
    }
}

// In cheat mode the key C gives the cave its attempts back; a change of language shows the screen again on its cave,
// its way back kept.
TEST_F(TreasureCavesMenuTest, TheDevelopersKeysAndLanguageChangeWorkOnTheShownCave) {
    for (int attempt = 0; attempt < cave->GetMaxAttempts(); ++attempt) {
        cave->ActivateCooldown(TimeManager::CurrentClientTimeUtc());
    }
    ASSERT_TRUE(cave->IsOnCooldown(TimeManager::ServerTimeUtc()));
    Show();
    TestInput::PressKey(engine::KeyCode::C);
    engine::FrameLoop::StepSeconds(0.2f);
    EXPECT_TRUE(cave->IsOnCooldown(TimeManager::ServerTimeUtc())) << "not for a player";

    progression.Test().settings.SetCheatMode(true);
    TestInput::PressKey(engine::KeyCode::C);
    engine::FrameLoop::StepSeconds(0.2f);
    EXPECT_FALSE(cave->IsOnCooldown(TimeManager::ServerTimeUtc()));

    const TreasureCavesTier* before = Screen().GetTiers().front();
    LocalizationUtil::onLanguageChangedDebug();
    engine::FrameLoop::StepSeconds(0.5f);
    EXPECT_TRUE(Screen().IsOpen());
    EXPECT_EQ(Screen().GetCaveId(), "treasure_caves_common");
    ASSERT_FALSE(Screen().GetTiers().empty());
    EXPECT_NE(Screen().GetTiers().front(), before) << "drawn anew";
    Screen().Back();
    EXPECT_EQ(backs, 1);
}

/// The text of a label of the screen, by its node's name.
std::string LabelText(const Node& screen, std::string_view name) {
    return Required(Required(screen.FindDescendant(name)).GetComponent<engine::Label>()).Text();
}

// Dig opens the fight's pre-game screen, whose Play tells each count once: its face the cave's own attempts, the
// pickaxe beside it the pickaxes that all caves share, as the top bar counts them, after a fight of another cave has
// spent one. With the cave's attempts spent, the pass that stands over Play's face leaves them to the lip.
TEST_F(TreasureCavesMenuTest, TheFightsPlayTellsTheCavesAttemptsAndTheSharedPickaxesOnceEach) {
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    TreasureCavesProgressionData& caves = progression.Player().treasureCaves;
    ASSERT_NE(caves.GetTreasureCave("treasure_caves_rare"), nullptr);
    // The pickaxes that all caves share, the caves' energy, as the catalogue names them and the back end's state of the
    // player brings them.
    progression.services.universe.standardItems =
        Required(engine::Assets::Load<Universe>("content/catalogue/universe.json")).standardItems;
    Required(caves.startEncounterCooldown).config = progression.Content().treasureCaves->startEncounterCooldown;
    caves.ActivateCooldown("treasure_caves_rare", TimeManager::CurrentClientTimeUtc());
    ASSERT_EQ(cave->GetAttemptsLeft(), 3);
    ASSERT_EQ(Required(caves.startEncounterCooldown).GetNumActivationsRemaining(TimeManager::ServerTimeUtc()), 2);

    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const auto dig = [&] {
        Show();
        const TreasureCavesSet& set = CurrentSet(Screen(), *cave);
        TestInput::Click(ScreenRectOf(Required(set.GetNode().FindDescendant("Dig")), camera).Center());
        engine::FrameLoop::StepSeconds(2);
        return &Required(menus->Menus().GetPreGameMenu(false));
    };
    const PreGameMenu* preGame = dig();
    ASSERT_TRUE(preGame->IsOpen());
    const Node& screen = preGame->GetNode();
    EXPECT_EQ(LabelText(Required(screen.FindDescendant("PlayButton")), "CustomText"), "Attempts 3/3");
    EXPECT_TRUE(Required(screen.FindDescendant("PlayCostInventory")).IsActiveInHierarchy());
    EXPECT_EQ(LabelText(screen, "PlayCostInventoryText"), "2") << "the pickaxes left, as the top bar counts them";
    EXPECT_FALSE(Required(screen.FindDescendant("Attempts")).IsActiveInHierarchy()) << "Play counts them already";
    menus->Menus().GetPreGameMenu(false)->Close();
    engine::FrameLoop::StepSeconds(1);

    // The cave's attempts spent: a pass to buy stands over Play, and the lip counts the attempts.
    while (cave->GetAttemptsLeft() > 0) {
        caves.ActivateCooldown("treasure_caves_common", TimeManager::CurrentClientTimeUtc());
    }
    preGame = dig();
    ASSERT_TRUE(preGame->IsOpen());
    EXPECT_TRUE(Required(preGame->GetNode().FindDescendant("PlayPasses")).IsActiveInHierarchy());
    EXPECT_TRUE(Required(preGame->GetNode().FindDescendant("Attempts")).IsActiveInHierarchy());
    EXPECT_EQ(LabelText(preGame->GetNode(), "AttemptsLeftText"), "0/3");
    EXPECT_EQ(LabelText(preGame->GetNode(), "PlayCostInventoryText"), "0");
}

}  // namespace
}  // namespace grix
