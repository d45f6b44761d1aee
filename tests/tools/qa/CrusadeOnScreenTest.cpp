#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/CrusadeGameChanger.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/render/Screen.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/crusade/logic/CrusadeProgression.h"
#include "features/crusade/screens/CrusadeCollectionStatusWidget.h"
#include "features/crusade/screens/CrusadeMenu.h"
#include "features/crusade/screens/CrusadeNextReward.h"
#include "features/crusade/screens/CrusadeOverviewMenu.h"
#include "features/crusade/screens/CrusadeRewardPopup.h"
#include "features/crusade/screens/CrusadeWheelPopup.h"
#include "features/crusade/screens/UnitDraftMenu.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/items/logic/ItemProgression.h"
#include "features/postgame/screens/LootChestView.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/responses/GameModeResponses.h"
#include "presentation/battle/Main.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/small/DebugProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitUtils.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "support/tools/BackEndBattle.h"
#include "support/tools/OnScreenClient.h"
#include "tools/headless/ReplayFileCheck.h"
#include "tools/qa/screens/QaBattle.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/WorldMenuScreen.h"
#include "ui/widgets/picking/PickableItem.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

using OnScreen::FindShown;
using OnScreen::kWaitSeconds;
using OnScreen::Tap;

/// A player of the epic crusade, on the map of a client with its screens against a back end of the test's own: the
/// run started on the back end and its line-up drafted.
class CrusadeOnScreen : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(onScreen.Start());
        errorsBefore = client.ErrorCount();
        ScreenSampleContext context = client.Context();
        crusade = SampleData::ReadyForTheCrusade(context);
        lane = crusade->crusadeProgressId;
        creatures = SampleData::CrusadeCreatures(context);
        ASSERT_TRUE(Settled());
    }

    CrusadeProgression& Crusades() { return *client.Progression().crusadeProgression; }
    MenuSystems& Menus() { return client.Menus(); }

    bool Settled() { return onScreen.Settled(); }

    /// The run started on the back end as the crusade's Start starts it, with the sample's line-up drafted.
    void StartTheRun() {
        std::optional<std::string> refusal;
        Crusades().StartNewCrusade(
            lane,
            [&refusal](std::optional<StartCrusadeResponseDto>, const MaybeError& error) {
                refusal = error ? error->ToString() : "";
            },
            false);
        ASSERT_TRUE(QaClient::StepUntil([&] { return refusal.has_value(); }, kWaitSeconds));
        ASSERT_EQ(*refusal, "");
        std::vector<std::string> lineup;
        for (const UnitTypeConfig* unit : creatures) {
            lineup.push_back(unit->id);
        }
        Crusades().UpdateLineup(lane, lineup);
        ASSERT_TRUE(Settled());
    }

    std::string OpenScreens() { return OnScreen::OpenScreens(Menus()); }

    /// Whether a popup stands open.
    bool PopupOpen() {
        for (const ModalManager::LayerStack& entry : Menus().modalManager.Stack()) {
            if (const AModal* modal = entry.modal.Get();
                modal != nullptr && modal->IsOpen(false) && entry.group == ModalGroup::Popups) {
                return true;
            }
        }
        return false;
    }

    /// Taps the named node of the screen until it is shown and takes the tap.
    bool TapWhenShown(const AModal& screen, std::string_view name) {
        return QaClient::StepUntil([&] { return Tap(FindShown(screen.GetNode(), name)); }, kWaitSeconds);
    }

    /// From the map by taps: Play, the crusade's section of the game-modes list, and the lane's Enter.
    CrusadeMenu* OpenTheCrusadeFromTheMap() {
        const WorldMenu* world = MenuOf(Menus().worldMenu, false);
        if (world == nullptr) {
            ADD_FAILURE() << "no map's bar";
            return nullptr;
        }
        // Play again while the list does not show: a tap as the bar comes in may miss it.
        const bool listed = QaClient::StepUntil(
            [&] {
                MainNavigationMenus* navigation = Menus().MainNavigationMenus();
                GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
                // On the map the play area stands in its campaign face, the list off the stack.
                if (play == nullptr || !play->IsOpen() ||
                    !play->IsShowingDisplayMode(GameModesMenuDisplayMode::GameModeScreen)) {
                    // What the map brings up by itself (the day's login reward) the player answers first.
                    if (PopupOpen()) {
                        client.AnswerArrival();
                    } else {
                        Tap(FindShown(world->GetNode(), "Play"));
                    }
                    QaClient::StepSeconds(1);
                    return false;
                }
                return Tap(FindShown(play->GetNode(), "crusade_section"));
            },
            kWaitSeconds);
        if (!listed) {
            ADD_FAILURE() << "the game-modes list has no crusade over " << OpenScreens();
            return nullptr;
        }
        return EnterTheLane();
    }

    /// The lane's Enter on the crusades' overview, and the crusade's screen that it opens.
    /// The run's first battle, entered by taps, fought on by the player's bot at the fastest of the game's speeds.
    void LetTheBotFightTheFirstBattle(GameLogic*& battle) {
        ASSERT_NE(FightTheFirstBattle(), nullptr);
        battle = QaBattle::RunningBattle();
        ASSERT_NE(battle, nullptr);
        Main* main = engine::Scene::FindComponent<Main>();
        ASSERT_NE(main, nullptr);
        const GameConfig& content = *client.Root().gameConfig;
        if (!content.gameSpeeds.empty()) {
            battle->UpdateGameSpeed(static_cast<int>(content.gameSpeeds.size()) - 1);
        }
        main->StartOrToggleBot(nullptr, false);
        ASSERT_TRUE(main->IsPlayerBotRunning());
    }

    /// The last creature of the line-up sacrificed at full health, as a chamber's last sacrifice takes it: its slot
    /// empties, and its share of the maximum health goes with it.
    struct Sacrifice {
        std::string unitId;
        int fullHp = 0;
        int maximum = 0;
    };
    void SacrificeTheLastCreature(Sacrifice& sacrifice) {
        crusade = crusade->Refresh();
        sacrifice.fullHp = crusade->GetMaxHp();
        crusade->playerHp = sacrifice.fullHp;
        for (const std::string& unitId : crusade->GetLineup()) {
            if (!unitId.empty()) {
                sacrifice.unitId = unitId;
            }
        }
        ASSERT_FALSE(sacrifice.unitId.empty());
        crusade->SacrificeUnit(sacrifice.unitId);
        sacrifice.maximum = crusade->GetMaxHp();
        ASSERT_LT(sacrifice.maximum, sacrifice.fullHp) << "the sacrificed creature's share of health goes with it";
    }

    /// The wheel that the crusade's screen opens for a spin that the player holds; null, failing the test, when none
    /// opens.
    CrusadeWheelPopup* TheWheel() {
        CrusadeWheelPopup* wheel = nullptr;
        if (!QaClient::StepUntil(
                [&] {
                    wheel = Menus().GetCrusadeWheelPopup(false);
                    return wheel != nullptr && wheel->IsOpen();
                },
                kWaitSeconds)) {
            ADD_FAILURE() << "no wheel over " << OpenScreens();
            return nullptr;
        }
        return wheel;
    }

    CrusadeMenu* EnterTheLane() {
        CrusadeOverviewMenu* overview = nullptr;
        const bool entered = QaClient::StepUntil(
            [&] {
                overview = Menus().GetCrusadeOverviewMenu(false);
                return overview != nullptr && overview->IsOpen() && Tap(FindShown(overview->GetNode(), "Enter"));
            },
            kWaitSeconds);
        if (!entered) {
            ADD_FAILURE() << "the crusades show no Enter over " << OpenScreens();
            return nullptr;
        }
        CrusadeMenu* menu = nullptr;
        QaClient::StepUntil(
            [&] {
                menu = Menus().GetCrusadeMenu(false);
                return menu != nullptr && menu->IsOpen();
            },
            kWaitSeconds);
        return menu != nullptr && menu->IsOpen() ? menu : nullptr;
    }

    /// The reward that the crusade's screen brings up by itself; null when none comes.
    CrusadeRewardPopup* TheReward() {
        CrusadeRewardPopup* reward = nullptr;
        QaClient::StepUntil(
            [&] {
                reward = Menus().GetCrusadeRewardPopup(false);
                return reward != nullptr && reward->IsOpen();
            },
            kWaitSeconds);
        return reward != nullptr && reward->IsOpen() ? reward : nullptr;
    }

    bool BackdropStands() {
        const PostGameBackdrop* backdrop = Menus().GetPostGameBackdrop(false);
        return backdrop != nullptr && backdrop->IsOpen();
    }

    /// The loot that a claim opens, tapped past in the middle of the screen as a player taps it; true once it is gone.
    bool TapPastTheLoot() {
        const auto lootShows = [&] {
            const LootOpeningMenu* loot = Menus().GetLootOpeningMenu(false);
            return loot != nullptr && loot->IsOpen(false);
        };
        if (!QaClient::StepUntil(lootShows, kWaitSeconds)) {
            return false;
        }
        return QaClient::StepUntil(
            [&] {
                ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
                QaClient::StepSeconds(0.5f);
                return !lootShows();
            },
            kWaitSeconds);
    }

    /// The open draft's first card picked by a tap on its button, as often as the draft offers cards, or its tap to
    /// go on when it has nothing to offer; true once the draft has closed.
    bool DraftByTaps() {
        UnitDraftMenu* draft = nullptr;
        if (!QaClient::StepUntil(
                [&] {
                    draft = Menus().GetUnitDraftMenu(false);
                    return draft != nullptr && draft->IsOpen();
                },
                kWaitSeconds)) {
            return false;
        }
        return QaClient::StepUntil(
            [&] {
                if (!draft->IsOpen()) {
                    return true;
                }
                const Node* pick = FindShown(draft->GetNode(), "Pick");
                if (!Tap(pick)) {
                    ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
                }
                QaClient::StepSeconds(0.5f);
                return !draft->IsOpen();
            },
            kWaitSeconds);
    }

    /// The developers' time travel, on the device and on the back end, whose clock is every player's.
    void TravelBy(TimeSpan span) {
        UserProgression& progression = client.Progression();
        DebugProgressionData& debug = progression.userProgressionData.debug;
        debug.offsetBySeconds += static_cast<int64_t>(span.TotalSeconds());
        debug.UpdateTimeTravel();
        progression.gameEventService.Cheat_SetDebugData(debug.offsetBySeconds, debug.noLiveEvents, debug.noOffers,
                                                        debug.timeScaleStartOn, debug.timeScale,
                                                        debug.autoMigrateOffers);
    }

    /// The reward of a cleared set that the crusade's screen brings up, claimed by taps: its Claim, the chest's loot
    /// tapped past and the set's box drafted, up to the run's offers.
    void ClaimTheSetsRewardByTaps(CrusadeRewardPopup*& reward) {
        reward = TheReward();
        ASSERT_NE(reward, nullptr) << "no reward over " << OpenScreens();
        ASSERT_TRUE(TapWhenShown(*reward, "Claim"));
        ASSERT_TRUE(TapPastTheLoot()) << "the chest's loot stays over " << OpenScreens();
        ASSERT_TRUE(DraftByTaps()) << "the box's draft takes no tap under " << OpenScreens();
        ASSERT_TRUE(QaClient::StepUntil([&] { return reward->IsOpen() && reward->ShowsPurchases(); }, kWaitSeconds))
            << "no offers over " << OpenScreens();
    }

    /// From the map by taps to the crusade's first battle running: Start, the line-up's draft and Fight.
    CrusadeMenu* FightTheFirstBattle() {
        CrusadeMenu* menu = OpenTheCrusadeFromTheMap();
        if (menu == nullptr) {
            return nullptr;
        }
        if (!crusade->HasNeverStarted() || !TapWhenShown(*menu, "StartButton")) {
            ADD_FAILURE() << "no Start over " << OpenScreens();
            return nullptr;
        }
        if (!DraftByTaps() || !Settled()) {
            ADD_FAILURE() << "the line-up's draft takes no tap under " << OpenScreens();
            return nullptr;
        }
        crusade = crusade->Refresh();
        // Fight starts the battle on the back end and loads it; a tap while the draft's backdrop still fades out is
        // tapped again, as a player would.
        int fights = 0;
        if (!QaClient::StepUntil(
                [&] {
                    if (QaBattle::RunningBattle() != nullptr) {
                        return true;
                    }
                    if (menu->IsOpen() && Tap(FindShown(menu->GetNode(), "Play"))) {
                        ++fights;
                    } else if (!engine::Scene::FindComponents<Main>().empty()) {
                        // The battle's intro waits for a tap.
                        ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
                    }
                    QaClient::StepSeconds(2);
                    return QaBattle::RunningBattle() != nullptr;
                },
                kWaitSeconds * 2)) {
            ADD_FAILURE() << "no battle began after " << fights << " taps on Fight over " << OpenScreens()
                          << "; battle scenes " << engine::Scene::FindComponents<Main>().size();
            return nullptr;
        }
        return menu;
    }

    OnScreenClient onScreen;
    QaClient& client = onScreen.Client();
    std::shared_ptr<CrusadeProgressionData> crusade;
    std::string lane;
    std::vector<const UnitTypeConfig*> creatures;
    int errorsBefore = 0;
};

// A cleared set as a player meets it: the crusade's screen brings up the set's reward, its Claim opens the chest's
// loot, the box that the claim gives is drafted by a tap on the picker (nothing stands over it), the run's offers
// follow, and Continue leads back to the crusade on the next set. The chamber's last set cleared, its reward's loot
// leads straight back to the crusade, which offers the next chamber. No backdrop is left over the crusade either way,
// and the back end's run agrees.
TEST_F(CrusadeOnScreen, AClearedSetsAndChambersRewardsAreClaimedByTaps) {
    StartTheRun();
    ASSERT_GE(crusade->GetNumSetsOnCurrentTier(), 2) << "the sample's first chamber has a set before its last";
    Crusades().Cheat_SetState(lane, 0, 0, crusade->GetNumEncountersInCurrentSet(), false);
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(crusade->setCompleted);

    CrusadeMenu* menu = OpenTheCrusadeFromTheMap();
    ASSERT_NE(menu, nullptr);
    CrusadeRewardPopup* reward = nullptr;
    ASSERT_NO_FATAL_FAILURE(ClaimTheSetsRewardByTaps(reward));
    ASSERT_TRUE(TapWhenShown(*reward, "Continue"));
    ASSERT_TRUE(QaClient::StepUntil([&] { return !reward->IsOpen(); }, kWaitSeconds));
    QaClient::StepSeconds(1);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_FALSE(BackdropStands()) << "over " << OpenScreens();
    crusade = crusade->Refresh();
    EXPECT_EQ(crusade->set, 1);
    EXPECT_FALSE(crusade->setCompleted);
    EXPECT_EQ(crusade->GetNumCreatureBoxes(), 0) << "the box was opened";

    // The chamber's last set.
    Crusades().Cheat_SetState(lane, 0, 1, crusade->GetNumEncountersInCurrentSet(), false);
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(TapWhenShown(*menu, "BackButton"));
    menu = EnterTheLane();
    ASSERT_NE(menu, nullptr);
    reward = TheReward();
    ASSERT_NE(reward, nullptr) << "no chamber's reward over " << OpenScreens();
    ASSERT_TRUE(TapWhenShown(*reward, "Claim"));
    ASSERT_TRUE(TapPastTheLoot()) << "the chamber's loot stays over " << OpenScreens();
    ASSERT_TRUE(QaClient::StepUntil([&] { return !reward->IsOpen(); }, kWaitSeconds)) << "over " << OpenScreens();
    QaClient::StepSeconds(1);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_FALSE(BackdropStands()) << "over " << OpenScreens();
    crusade = crusade->Refresh();
    EXPECT_TRUE(crusade->WaitingForTierUp());
    EXPECT_EQ(crusade->tier, 1);

    ASSERT_TRUE(Settled());
    const std::vector<std::string> errors = client.ErrorsSince(errorsBefore);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The first chamber cleared by taps and the next run started from its Next chamber a day later: the run reads the
// second chamber on the crusade's screen and on the overview.
TEST_F(CrusadeOnScreen, TheNextChambersRunReadsItsChamber) {
    StartTheRun();
    Crusades().Cheat_SetState(lane, 0, 1, crusade->GetNumEncountersInCurrentSet(), false);
    ASSERT_TRUE(Settled());
    CrusadeMenu* menu = OpenTheCrusadeFromTheMap();
    ASSERT_NE(menu, nullptr);
    CrusadeRewardPopup* reward = TheReward();
    ASSERT_NE(reward, nullptr) << "no chamber's reward over " << OpenScreens();
    ASSERT_TRUE(TapWhenShown(*reward, "Claim"));
    ASSERT_TRUE(TapPastTheLoot()) << "the chamber's loot stays over " << OpenScreens();
    ASSERT_TRUE(QaClient::StepUntil([&] { return !reward->IsOpen(); }, kWaitSeconds)) << "over " << OpenScreens();
    ASSERT_TRUE(Settled());
    crusade = crusade->Refresh();
    ASSERT_TRUE(crusade->WaitingForTierUp());
    // A new run starts a day after the last one.
    TravelBy(TimeSpan::FromDays(1));
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(TapWhenShown(*menu, "StartButton")) << "no Next chamber a day later over " << OpenScreens();
    ASSERT_TRUE(DraftByTaps()) << OpenScreens();
    ASSERT_TRUE(Settled());
    QaClient::StepSeconds(2);
    crusade = crusade->Refresh();
    EXPECT_EQ(crusade->tier, 1);
    EXPECT_FALSE(crusade->WaitingForTierUp());
    EXPECT_EQ(menu->currentTierText->Text(), "Chamber 2");
    ASSERT_TRUE(TapWhenShown(*menu, "BackButton"));
    CrusadeOverviewMenu* overview = Menus().GetCrusadeOverviewMenu(false);
    ASSERT_TRUE(QaClient::StepUntil([&] { return overview != nullptr && overview->IsOpen(); }, kWaitSeconds));
    const Node* chamber = overview->GetNode().FindDescendant("Chamber");
    ASSERT_NE(chamber, nullptr);
    EXPECT_EQ(chamber->GetComponent<engine::Label>()->Text(), "Chamber 2");
}

// A chamber cleared, its reward claimed by taps: until the next run starts, the overview names the chamber that the
// crusade's screen says is open, the first chamber's next and the last chamber itself, played again.
TEST_F(CrusadeOnScreen, WhileTheNextRunWaitsTheOverviewNamesTheChamberThatIsOpen) {
    StartTheRun();
    const int tiers = static_cast<int>(crusade->crusadeConfig->tiers.size());
    ASSERT_GE(tiers, 2) << "the sample's crusade has a chamber after its first";
    for (const int cleared : {0, tiers - 1}) {
        Crusades().Cheat_SetState(lane, cleared, crusade->GetNumSetsOnCurrentTier() - 1, 99, false);
        ASSERT_TRUE(Settled());
        crusade = crusade->Refresh();
        ASSERT_TRUE(crusade->setCompleted && crusade->IsOnLastSet());
        CrusadeMenu* menu = cleared == 0 ? OpenTheCrusadeFromTheMap() : EnterTheLane();
        ASSERT_NE(menu, nullptr);
        CrusadeRewardPopup* reward = TheReward();
        ASSERT_NE(reward, nullptr) << "no chamber's reward over " << OpenScreens();
        ASSERT_TRUE(TapWhenShown(*reward, "Claim"));
        ASSERT_TRUE(TapPastTheLoot()) << "the chamber's loot stays over " << OpenScreens();
        ASSERT_TRUE(QaClient::StepUntil([&] { return !reward->IsOpen(); }, kWaitSeconds)) << OpenScreens();
        ASSERT_TRUE(Settled());
        const std::string open = fmt::format("Chamber {}", std::min(cleared + 2, tiers));
        EXPECT_EQ(menu->tierUpDescriptionText->Text(), open + " is open. Start the next crusade to enter it.");
        // The word of the next run comes with the menu's next refresh, which a busy machine may hold back a while.
        const auto tellsTheNextRun = [&] {
            const Node* nextRun = FindShown(menu->GetNode(), "NextRun");
            return nextRun != nullptr &&
                   nextRun->GetComponent<engine::Label>()->Text().starts_with("A new crusade can start in 23h");
        };
        EXPECT_TRUE(QaClient::StepUntil(tellsTheNextRun, kWaitSeconds)) << "no word of when the next run starts";
        EXPECT_EQ(FindShown(menu->GetNode(), "StartButton"), nullptr) << "a new run the day the last began";

        // Back again while the crusade's screen stays: a tap as the reward leaves may miss it.
        const CrusadeOverviewMenu* overview = nullptr;
        ASSERT_TRUE(QaClient::StepUntil(
            [&] {
                overview = Menus().GetCrusadeOverviewMenu(false);
                if (overview != nullptr && overview->IsOpen()) {
                    return true;
                }
                Tap(FindShown(menu->GetNode(), "BackButton"));
                QaClient::StepSeconds(1);
                return false;
            },
            kWaitSeconds))
            << "no crusades' overview over " << OpenScreens();
        const Node* chamber = overview->GetNode().FindDescendant("Chamber");
        ASSERT_NE(chamber, nullptr);
        EXPECT_EQ(chamber->GetComponent<engine::Label>()->Text(), open) << "chamber " << cleared + 1 << " cleared";
        // The next run a day later.
        TravelBy(TimeSpan::FromDays(1));
        StartTheRun();
    }
}

// The crusades' overview shows the crusade's banners in turns on its top bar, each with its own picture: the epic
// banners read as many as the crusade's screen reads and the back end holds, and neither the wheel's spins nor the
// creature boxes of a run are among them.
TEST_F(CrusadeOnScreen, TheOverviewsBannersReadWhatTheCrusadeAndTheBackEndHold) {
    constexpr int kBanners = 44;
    const standard::StandardItems& items = client.Progression().gameConfig.standardItems;
    const ItemConfig* epic = items.crusadeEpicCurrency;
    ASSERT_NE(epic, nullptr);
    client.Progression().itemProgression->Cheat_AddItem(epic, kBanners, true);
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(BackEndBattle::TakeFullState(client.Progression()));
    ASSERT_EQ(client.Progression().userProgressionData.items.GetAmountOf(epic), kBanners) << "the back end holds them";

    CrusadeMenu* menu = OpenTheCrusadeFromTheMap();
    ASSERT_NE(menu, nullptr);
    const TopBar* bar = MenuOf(Menus().topBar, false);
    ASSERT_NE(bar, nullptr);
    QaClient::StepSeconds(1);
    ASSERT_EQ(bar->GetCurrentDisplayedCurrency(), epic);
    EXPECT_EQ(bar->currencyText->Text(), std::to_string(kBanners)) << "on the crusade's screen";
    ASSERT_TRUE(TapWhenShown(*menu, "BackButton"));
    const CrusadeOverviewMenu* overview = nullptr;
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            overview = Menus().GetCrusadeOverviewMenu(false);
            return overview != nullptr && overview->IsOpen();
        },
        kWaitSeconds))
        << "no crusades' overview over " << OpenScreens();

    const engine::Sprite* epicIcon = epic->GetItemAsset() != nullptr ? epic->GetItemAsset()->icon.Get() : nullptr;
    ASSERT_NE(epicIcon, nullptr);
    std::set<const ItemConfig*> shown;
    const engine::Sprite* previous = nullptr;
    // Two whole turns of the bar's coins.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        engine::FrameLoop::StepFrames(1);
        const ItemConfig* coin = bar->GetCurrentDisplayedCurrency();
        shown.insert(coin);
        ASSERT_TRUE(coin != crusade->crusadeConfig->spinItem && coin != crusade->crusadeConfig->creatureBoxItem)
            << "the run's spins or boxes as banners on the bar at frame " << frame;
        // The count follows its picture by a frame as the coin changes.
        const engine::Sprite* icon = std::exchange(previous, bar->currencyImage->GetSprite());
        if (icon == epicIcon && previous == epicIcon) {
            ASSERT_EQ(bar->currencyText->Text(), std::to_string(kBanners))
                << "the epic banners' picture at frame " << frame << " over another count";
        }
    }
    EXPECT_TRUE(shown.contains(epic));
}

// A cleared set's offers change the run under the crusade's screen, which stands open behind them: the box that the
// set gives frees a prisoner, and the health refill bought by taps fills the health. The screen reads each change as
// the offers read it, behind them and once they have gone.
TEST_F(CrusadeOnScreen, TheCrusadeBehindASetsOffersReadsTheCreaturesFreedAndTheHealthRefilled) {
    StartTheRun();
    Crusades().Cheat_SetState(lane, 0, 0, crusade->GetNumEncountersInCurrentSet(), false);
    ASSERT_TRUE(Settled());
    client.Progression().itemProgression->Cheat_AddItem(client.Progression().gameConfig.standardItems.hcItem, 500,
                                                        true);
    Sacrifice sacrifice;
    ASSERT_NO_FATAL_FAILURE(SacrificeTheLastCreature(sacrifice));
    crusade->playerHp = sacrifice.maximum - 66;
    ASSERT_TRUE(Settled());

    CrusadeMenu* menu = OpenTheCrusadeFromTheMap();
    ASSERT_NE(menu, nullptr);
    const auto menuCreatures = [&]() -> std::string {
        for (const auto* widget : menu->GetNode().GetComponentsInChildren<CrusadeCollectionStatusWidget>()) {
            if (widget->GetNode().IsActiveInHierarchy() && widget->creaturesLeftText) {
                return std::string(widget->creaturesLeftText->Text());
            }
        }
        return "";
    };
    CrusadeRewardPopup* reward = nullptr;
    ASSERT_NO_FATAL_FAILURE(ClaimTheSetsRewardByTaps(reward));
    ASSERT_FALSE(crusade->Refresh()->IsUnitSacrificed(sacrifice.unitId)) << "the set's box frees the prisoner";
    const std::string creatures(reward->currentCreaturesText->Text());
    EXPECT_TRUE(creatures.starts_with(menuCreatures()))
        << "the offers read " << creatures << " over " << menuCreatures();
    EXPECT_EQ(menu->hpText->Text(), reward->currentHpText->Text()) << "behind the offers";

    ASSERT_TRUE(TapWhenShown(*reward, "Refill"));
    MessagePopup* question = Menus().GetMessagePopup(false);
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(TapWhenShown(*question, "OkButton")) << OpenScreens();
    ASSERT_TRUE(Settled());
    crusade = crusade->Refresh();
    const std::string full = fmt::format("{}/{}", crusade->GetMaxHp(), crusade->GetMaxHp());
    ASSERT_TRUE(QaClient::StepUntil([&] { return reward->currentHpText->Text() == full; }, kWaitSeconds))
        << "the offer reads " << reward->currentHpText->Text();
    EXPECT_EQ(menu->hpText->Text(), full) << "behind the refill";
    ASSERT_TRUE(TapWhenShown(*reward, "Continue"));
    ASSERT_TRUE(QaClient::StepUntil([&] { return !reward->IsOpen(); }, kWaitSeconds));
    QaClient::StepSeconds(1);
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->hpText->Text(), full) << "once the offers have gone";
    EXPECT_TRUE(creatures.starts_with(menuCreatures())) << creatures << " and " << menuCreatures();
}

// The developers' navigation bot steps a cleared set as the player does: the crusade's Next claims the set's reward,
// its loot is tapped past, its box drafted and its offers left, and only then starts the next set's battle, which
// the back end takes: it refuses a battle while the set's reward waits.
TEST_F(CrusadeOnScreen, TheNavigationBotsStepsClaimAClearedSetsRewardBeforeTheNextBattle) {
    StartTheRun();
    Crusades().Cheat_SetState(lane, 0, 0, crusade->GetNumEncountersInCurrentSet(), false);
    ASSERT_TRUE(Settled());
    ASSERT_NE(OpenTheCrusadeFromTheMap(), nullptr);
    ASSERT_NE(TheReward(), nullptr) << "no reward over " << OpenScreens();

    // As the bot's crusade start goes: Next, then the loot and a summoned creature's profile tapped past.
    const bool loading = QaClient::StepUntil(
        [&] {
            if (Loader::IsLoading() || QaBattle::RunningBattle() != nullptr) {
                return true;
            }
            if (LootOpeningMenu* loot = Menus().GetLootOpeningMenu(false); loot != nullptr && loot->IsOpen(false)) {
                loot->OnUserTap();
            } else if (UnitProfileMenu* profile = Menus().GetUnitProfileMenu(false);
                       profile != nullptr && profile->GetNode().IsActive()) {
                profile->OnTapToContinue_Summoning();
            } else if (CrusadeMenu* menu = Menus().GetCrusadeMenu(false); menu != nullptr && menu->IsOpen()) {
                menu->DebugNavigation_Next();
            }
            QaClient::StepSeconds(0.5f);
            return false;
        },
        kWaitSeconds * 2);
    ASSERT_TRUE(loading) << "no battle began over " << OpenScreens();
    ASSERT_TRUE(Settled());

    crusade = crusade->Refresh();
    EXPECT_EQ(crusade->set, 1) << "the set's reward was claimed";
    EXPECT_FALSE(crusade->setCompleted);
    EXPECT_EQ(crusade->GetNumCreatureBoxes(), 0) << "the box was drafted";
    const std::vector<std::string> errors = client.ErrorsSince(errorsBefore);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A crusade battle as a player walks it from the map: Start draws the run on the back end and its line-up is drafted
// by taps, Fight starts the battle, which the developers' win key wins; the
// post-game screens are tapped through back to the crusade, which offers the spin that the win gave, and the wheel's
// spin and claim are tapped; the run stands on its next encounter on the device and on the back end.
TEST_F(CrusadeOnScreen, ABattleIsWalkedByTapsFromTheMapToTheWheelsSpin) {
    CrusadeMenu* menu = FightTheFirstBattle();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(crusade->HasNeverStarted());
    int drafted = 0;
    for (const std::optional<UnitConfig>& unit : crusade->GetUnitConfigs()) {
        drafted += unit.has_value() ? 1 : 0;
    }
    EXPECT_EQ(drafted, 4) << "a creature of each element";
    ASSERT_TRUE(QaBattle::WinOnScreen([] { return QaBattle::RunningBattle() == nullptr; }))
        << "the win key did not end the battle";

    // The way out, tapped through as a player taps it, until the crusade shows its wheel.
    CrusadeWheelPopup* wheel = nullptr;
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            wheel = Menus().GetCrusadeWheelPopup(false);
            if (wheel != nullptr && wheel->IsOpen()) {
                return true;
            }
            // The post-game by its Continue, its loot by a tap, and a creature that its stones complete by the
            // profile's Back, as the other walks leave a battle's results.
            OnScreen::TapPastThePostGame(Menus());
            QaClient::StepSeconds(1);
            return false;
        },
        kWaitSeconds * 2))
        << "no wheel after the battle over " << OpenScreens();
    menu = Menus().GetCrusadeMenu(false);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsOpen()) << "the battle leads back to the crusade";
    crusade = crusade->Refresh();
    EXPECT_EQ(crusade->encounter, 1) << "the won encounter";
    EXPECT_EQ(crusade->GetNumSpins(), 1);

    // Spin, claim what it won, and done: one after the other in the wheel's actions.
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            if (!wheel->IsOpen()) {
                return true;
            }
            for (const char* action : {"TapToSpin", "TapToClaim", "Done"}) {
                if (Tap(FindShown(wheel->GetNode(), action))) {
                    break;
                }
            }
            QaClient::StepSeconds(1);
            return !wheel->IsOpen();
        },
        kWaitSeconds))
        << "the wheel stays over " << OpenScreens();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(crusade->Refresh()->GetNumSpins(), 0) << "the spin was used";
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_FALSE(BackdropStands()) << "over " << OpenScreens();
    // One battle into a set of three, the set's chest stands where the set ends on the bar.
    const LootChestView* setChest = menu->nextReward->movingChestView.Get();
    ASSERT_NE(setChest, nullptr);
    EXPECT_TRUE(setChest->GetNode().IsActiveInHierarchy() && setChest->GetChestModel() != nullptr &&
                setChest->GetChestModel()->IsActiveInHierarchy())
        << "the chest of the set ahead is shown";

    ASSERT_TRUE(BackEndBattle::TakeFullState(client.Progression()));
    crusade = crusade->Refresh();
    EXPECT_EQ(crusade->encounter, 1) << "the back end's run agrees";
    EXPECT_EQ(crusade->GetNumSpins(), 0);
    const std::vector<std::string> errors = client.ErrorsSince(errorsBefore);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A chamber's last sacrifice empties a slot of the line-up: the maximum health falls with the creature's share, and the
// run's health, which stays, stands above it. The wheel and the crusade's screen read the health that the next battle
// starts with, the same on both, never above the maximum.
TEST_F(CrusadeOnScreen, AfterASacrificeEmptiedASlotTheWheelAndTheCrusadeReadOneHealthNoMoreThanTheMaximum) {
    StartTheRun();
    Sacrifice sacrifice;
    ASSERT_NO_FATAL_FAILURE(SacrificeTheLastCreature(sacrifice));
    const int maximum = sacrifice.maximum;
    client.Progression().userProgressionData.items.AddItem(crusade->crusadeConfig->spinItem, 1);

    CrusadeMenu* menu = OpenTheCrusadeFromTheMap();
    ASSERT_NE(menu, nullptr);
    CrusadeWheelPopup* wheel = TheWheel();
    ASSERT_NE(wheel, nullptr);
    const std::string expected = fmt::format("{}/{}", maximum, maximum);
    EXPECT_EQ(wheel->hpText->Text(), expected);
    EXPECT_EQ(menu->hpText->Text(), expected) << "one health on both";
}

// A creature box won on the wheel after a sacrifice emptied a slot: its draft brings the creature back to the slot and
// its share of health back to the maximum, and the wheel reads the health after the draft, as the crusade's screen
// does once the wheel has gone.
TEST_F(CrusadeOnScreen, TheWheelsCreatureBoxDraftFillsTheEmptiedSlotAndTheWheelReadsTheHealthAfterIt) {
    StartTheRun();
    // The chamber's last sacrifice and the wheel's draw are set on the device alone: the back end is not asked
    // while the wheel plays them.
    ASSERT_FALSE(client.Progression().gameEventService.ToggleProcessGameEvents());
    Sacrifice sacrifice;
    ASSERT_NO_FATAL_FAILURE(SacrificeTheLastCreature(sacrifice));
    const auto& [sacrificed, fullHp, maximum] = sacrifice;
    // The run's seed set so that the wheel's next draw is a creature box.
    const std::vector<int> table =
        client.Context().content.crusades->GetSpinTable(crusade->GetNumActivationsForSpinProduct());
    bool found = false;
    for (int seed = 0; seed < 10000 && !found; ++seed) {
        if (CrusadeProgressionData::GetSpinResult(table, seed + crusade->spinCounter) ==
            static_cast<int>(CrusadeSpinReward::CreatureBox)) {
            crusade->rewardSeed = seed;
            found = true;
        }
    }
    ASSERT_TRUE(found) << "the spin table gives no creature box";
    client.Progression().userProgressionData.items.AddItem(crusade->crusadeConfig->spinItem, 1);

    CrusadeMenu* menu = OpenTheCrusadeFromTheMap();
    ASSERT_NE(menu, nullptr);
    CrusadeWheelPopup* wheel = TheWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->hpText->Text(), fmt::format("{}/{}", maximum, maximum));

    // Spin, and claim the box, which opens its draft.
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            const UnitDraftMenu* draft = Menus().GetUnitDraftMenu(false);
            if (draft != nullptr && draft->IsOpen()) {
                return true;
            }
            for (const char* action : {"TapToSpin", "TapToClaim"}) {
                if (Tap(FindShown(wheel->GetNode(), action))) {
                    break;
                }
            }
            QaClient::StepSeconds(1);
            return false;
        },
        kWaitSeconds))
        << "no draft after the wheel's box over " << OpenScreens();
    ASSERT_TRUE(DraftByTaps()) << "the box's draft takes no tap under " << OpenScreens();
    crusade = crusade->Refresh();
    ASSERT_FALSE(crusade->IsUnitSacrificed(sacrificed)) << "the box brings the creature back";
    ASSERT_EQ(crusade->GetMaxHp(), fullHp) << "and its share of health";
    const std::string expected = fmt::format("{}/{}", crusade->GetHp(), fullHp);
    EXPECT_EQ(wheel->hpText->Text(), expected) << "the wheel follows the draft";

    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            if (!wheel->IsOpen()) {
                return true;
            }
            Tap(FindShown(wheel->GetNode(), "Done"));
            QaClient::StepSeconds(1);
            return !wheel->IsOpen();
        },
        kWaitSeconds))
        << "the wheel stays over " << OpenScreens();
    ASSERT_TRUE(QaClient::StepUntil([&] { return menu->hpText->Text() == expected; }, kWaitSeconds))
        << "the crusade reads " << menu->hpText->Text() << ", the wheel " << expected;
}

// The hero's health gained while the wheel stood open rises over the health as "+39" when the wheel goes, and is gone
// a moment later, so that the health reads alone again. A sacrificer whose timer stands at 0 lights no turn, and its
// "Attacks in" goes with the turns.
TEST_F(CrusadeOnScreen, AfterTheWheelAHealthGainRisesAndGoesAndATimerOfNoughtShowsNoRow) {
    StartTheRun();
    constexpr int kGain = 39;
    crusade = crusade->Refresh();
    crusade->playerHp -= kGain;
    client.Progression().userProgressionData.items.AddItem(crusade->crusadeConfig->spinItem, 1);
    CrusadeMenu* menu = OpenTheCrusadeFromTheMap();
    ASSERT_NE(menu, nullptr);
    CrusadeWheelPopup* wheel = TheWheel();
    ASSERT_NE(wheel, nullptr);

    crusade->playerHp += kGain;
    crusade->sacrificer.attackDelay = 0;
    wheel->Back();
    const auto gains = [&] {
        int shown = 0;
        for (const engine::Label* label : menu->hpText->GetNode().GetComponentsInChildren<engine::Label>()) {
            shown += label->Text() == "+" + std::to_string(kGain) ? 1 : 0;
        }
        return shown;
    };
    EXPECT_EQ(gains(), 1) << "the gain shows as the wheel goes";
    QaClient::StepSeconds(3);
    EXPECT_EQ(gains(), 0) << "the gain stays over the health";

    const Node* timerRow = menu->GetNode().FindDescendant("SacrificerTimer");
    EXPECT_TRUE(timerRow != nullptr && !timerRow->IsActiveInHierarchy()) << "Attacks in over no turn";
}

// A crusade battle played by the player's bot on screen against the back end until the sacrificer has taken a whole
// element of the line-up: the battle holds still under the line-up's draft, whose cards are picked by taps, and goes on
// with the picks in the line-up to its end. The battle's replay then draws the same picks and validates.
// The run's Start drafts all four creatures; the crusade's screen then shows the power of the drafted line-up, as
// its encounter holds it, and not the figure that it showed before the draft.
TEST_F(CrusadeOnScreen, TheLineupPowerAfterTheStartsDraftIsThePowerOfTheDraftedCreatures) {
    CrusadeMenu* menu = OpenTheCrusadeFromTheMap();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(crusade->HasNeverStarted());
    ASSERT_TRUE(TapWhenShown(*menu, "StartButton")) << OpenScreens();
    ASSERT_TRUE(DraftByTaps()) << OpenScreens();
    ASSERT_TRUE(Settled());
    QaClient::StepSeconds(2);

    crusade = crusade->Refresh();
    ASSERT_EQ(std::ranges::count_if(crusade->lineup, [](const std::string& id) { return !id.empty(); }), 4);
    const std::shared_ptr<Encounter> encounter = menu->GetEncounter();
    ASSERT_NE(encounter, nullptr);
    std::vector<std::string> shownIds;
    for (const UnitConfig& unit : encounter->playerUnits) {
        shownIds.push_back(unit.unit != nullptr ? unit.unit->id : "");
    }
    std::vector<std::string> drafted = crusade->lineup;
    std::erase(drafted, "");
    EXPECT_EQ(shownIds, drafted) << "the screen's encounter holds the drafted line-up";

    const UserProgressionData& player = client.Progression().userProgressionData;
    const std::vector<UnitConfig> units = crusade->GetNonNullLineupUnits(*encounter);
    const HeroStats stats = player.hero.GetHeroStatsIncludingBuffsEquipmentUnits(GameMode::Crusade, units);
    const int power = UnitCalculator::GetTeamPowerFromHeroStatsWithHeroContribution(units, stats.stats,
                                                                                    *client.Root().gameConfig, true);
    EXPECT_EQ(menu->teamPowerText->Text(), std::to_string(power));
}

TEST_F(CrusadeOnScreen, ABattlesDraftAfterASacrificeIsTakenByTapsAndItsReplayValidates) {
    GameLogic* battle = nullptr;
    ASSERT_NO_FATAL_FAILURE(LetTheBotFightTheFirstBattle(battle));
    const GameConfig& content = *client.Root().gameConfig;

    // The battle's crusade events, copied while the battle runs: its records go with it.
    std::vector<CrusadeGameRoundEvent> events;
    int drafts = 0;
    bool pausedUnderTheDraft = true;
    const bool ended = QaClient::StepUntil(
        [&] {
            if (GameLogic* running = QaBattle::RunningBattle()) {
                events = running->battleConfig->crusade->state.events;
            } else {
                return true;
            }
            QaBattle::ReadLessons();
            const UnitDraftMenu* draft = Menus().GetUnitDraftMenu(false);
            if (draft != nullptr && draft->IsOpen()) {
                pausedUnderTheDraft = pausedUnderTheDraft && battle->IsPaused();
                EXPECT_TRUE(DraftByTaps()) << "the battle's draft takes no tap under " << OpenScreens();
                ++drafts;
            }
            QaClient::StepSeconds(1);
            return false;
        },
        kWaitSeconds * 20);
    ASSERT_TRUE(ended) << "the battle did not end; " << events.size() << " crusade events, " << drafts << " drafts";
    EXPECT_TRUE(pausedUnderTheDraft) << "the battle went on under its draft";

    std::vector<std::vector<std::string>> replaced;
    for (const CrusadeGameRoundEvent& event : events) {
        if (event.type == CrusadeGameRoundEventType::ReplaceUnits) {
            replaced.push_back(event.units);
        }
    }
    EXPECT_TRUE(std::ranges::any_of(events, [](const CrusadeGameRoundEvent& event) {
        return event.type == CrusadeGameRoundEventType::SacrificeUnits;
    })) << "the sacrificer took no creature";
    ASSERT_FALSE(replaced.empty()) << "no line-up draft came in " << events.size() << " crusade events";
    EXPECT_GE(drafts, static_cast<int>(replaced.size())) << "each line-up draft was shown and picked by taps";

    // The battle's replay, as the device wrote it once the battle was over.
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            return ReplayManager::LoadReplay(content, *client.Root().universe, ReplayManager::latestLevelFilename) !=
                   nullptr;
        },
        kWaitSeconds));
    const std::shared_ptr<ReplayData> recorded =
        ReplayManager::LoadReplay(content, *client.Root().universe, ReplayManager::latestLevelFilename);
    ASSERT_NE(recorded, nullptr);
    std::vector<std::vector<std::string>> recordedPicks;
    while (const std::optional<std::vector<UnitConfig>> picks = recorded->GetNextDraft()) {
        std::vector<std::string> ids;
        for (const UnitConfig& unit : *picks) {
            ids.push_back(unit.unit != nullptr ? unit.unit->id : "");
        }
        recordedPicks.push_back(ids);
    }
    EXPECT_EQ(recordedPicks, replaced) << "the replay holds the picks of the battle's drafts";
    const ReplayFileCheck check = ReplayFileCheck::Run(
        ReplayManager::LoadReplay(content, *client.Root().universe, ReplayManager::latestLevelFilename),
        "crusade battle");
    EXPECT_TRUE(check.Passed()) << check.Describe();

    const std::vector<std::string> errors = client.ErrorsSince(errorsBefore);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A battle that the sacrificer took creatures in, played by the player's bot: the post-game's prison panel plays this
// battle's prisoners in one by one from where the prison stood before the battle, and the creatures left of the lane's
// rarity go down with each, so that the two always add up to the rarity's creatures, from its first frame on.
TEST_F(CrusadeOnScreen, ThePostGamesCreaturesLeftAndPrisonersAddUpAtEveryFrame) {
    GameLogic* battle = nullptr;
    ASSERT_NO_FATAL_FAILURE(LetTheBotFightTheFirstBattle(battle));
    const GameConfig& content = *client.Root().gameConfig;
    const auto postGame = [this]() -> const PostGameMenu* {
        const PostGameMenu* menu = Menus().GetPostGameMenu(false);
        return menu != nullptr && menu->IsOpen(false) ? menu : nullptr;
    };
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            QaBattle::ReadLessons();
            const UnitDraftMenu* draft = Menus().GetUnitDraftMenu(false);
            if (draft != nullptr && draft->IsOpen()) {
                EXPECT_TRUE(DraftByTaps());
            }
            if (postGame() != nullptr) {
                return true;
            }
            engine::FrameLoop::StepFrames(1);
            return false;
        },
        kWaitSeconds * 20))
        << "no post-game over " << OpenScreens();

    // Each frame's figures, as the panel reads them, over the post-game's first seconds.
    std::vector<std::pair<int, int>> shown;
    for (int frame = 0; frame < 600 && postGame() != nullptr; ++frame) {
        const auto* widget = postGame()->GetNode().GetComponentInChildren<CrusadeCollectionStatusWidget>();
        if (widget != nullptr && widget->creaturesLeftText) {
            int left = -1;
            int prisoners = -1;
            std::sscanf(std::string(widget->creaturesLeftText->Text()).c_str(), "%d", &left);
            std::sscanf(std::string(widget->hamoCount->Text()).c_str(), "%d", &prisoners);
            if (shown.empty() || shown.back() != std::pair(left, prisoners)) {
                shown.emplace_back(left, prisoners);
            }
        }
        engine::FrameLoop::StepFrames(1);
    }
    ASSERT_GE(shown.size(), 2u) << "the sacrificer took no creature, or the panel never counted it";
    const Rarity rarity = crusade->Refresh()->GetCurrentRarity();
    const int total = static_cast<int>(
        UnitUtils::GetUnlockedUnitsForRarity(rarity, content, client.Progression().userProgressionData).size());
    for (const auto& [left, prisoners] : shown) {
        EXPECT_EQ(left + prisoners, total) << left << " left and " << prisoners << " in prison";
    }
    EXPECT_EQ(shown.front().second, 0) << "the prison before the run's first battle";
}

}  // namespace
}  // namespace grix
