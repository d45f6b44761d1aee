#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/GrixAssetBundles.h"
#include "app/RefusedActionNotifier.h"
#include "base/Require.h"
#include "base/TimeSpan.h"
#include "base/Tracked.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/modes/GameEndData.h"
#include "battle/replay/BattleProgressionData.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "content/schedules/EnergyConfig.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/DeepLink.h"
#include "content/world/LocationConfig.h"
#include "core/assets/AssetBundleReference.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneLoader.h"
#include "core/events/GlobalEvents.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/battlepass/logic/BattlePassProgression.h"
#include "features/battlepass/screens/BattlePassRewardTab.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/postgame/screens/EndGameSwipe.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/PostGameSharedContent.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmap/screens/WorldMap.h"
#include "messages/common/UnitsDto.h"
#include "messages/requests/StartEncounterInfoDto.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "presentation/battle/Main.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/ProductProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "server/GameRounds.h"
#include "server/LocalServer.h"
#include "server/PlayerStates.h"
#include "server/ServerDatabase.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/client/ClientStartUp.h"
#include "support/client/IntroByPointer.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/input/ForceNavigation.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

/// A new player against a local back end that refuses battle starts: the campaign's battles begin on the device at
/// once, and the refusal comes while the pre-game screen hands the battle over, while it is played or after it is won.
class RefusedStartRoad : public testing::Test {
protected:
    void SetUp() override {
        engine::DeviceClock::Set(startOfTest);
        TestLog::AllowErrors("This back end was told to refuse");
        GlobalEvents::onGameStateSynced.Subscribe(&life, [this] { ++syncs; });
    }

    void TearDown() override {
        if (server) {
            server->Stop();
        }
    }

    /// Over the data of the last one, so the player stays who they were.
    void StartServer(std::map<std::string, int> refusals, bool allowCheats = false) {
        // The one before lets the data folder go only once it is gone.
        server.reset();
        server =
            std::make_unique<LocalServer>(LocalServer::Options{.dataFolder = folder.Path(),
                                                               .integrityText = GameEvent::IntegrityText(),
                                                               .packageFolder = ProjectFolders::Build() / "package",
                                                               .pollLimit = std::chrono::seconds(2),
                                                               .allowCheats = allowCheats,
                                                               .refusals = std::move(refusals)});
        server->Start();
        serverUrl = server->Url();
    }

    static Main* BattleDriver() {
        Ref<Main> main = engine::Scene::FindComponent<Main>();
        return main ? main.Get() : nullptr;
    }

    static bool BattleRunsAt(const std::string& locationId) {
        const Main* main = BattleDriver();
        return main != nullptr && main->IsStarted() && main->GetGameRoundValues().encounter &&
               main->GetGameRoundValues().encounter->location->id == locationId;
    }

    /// The game round of the battle on screen, empty without one.
    static std::string BattleRound() {
        const Main* main = BattleDriver();
        const StartEncounterContext* context =
            main != nullptr ? main->GetGameRoundValues().startEncounterContext.get() : nullptr;
        return context != nullptr ? context->gameRoundId : std::string();
    }

    /// The location of the battle on screen; the content is made anew at each start of the game.
    static std::string BattleLocation() {
        return Required(Required(BattleDriver()).GetGameRoundValues().encounter.get()).location->id;
    }

    static const Globals& Root() { return Required(Globals::GetDontCreate()); }
    static MenuSystems& Menus() { return *Root().menuSystems; }
    static GameEventQueueProcesser& Queue() { return Root().clientApi->GetGameEventQueueProcessor(); }

    /// Steps until the device has taken a player state from the back end at least once since the game started, and
    /// every queued game event has had its answer, with no full state due.
    bool AwaitTheBackEnd() const {
        return FrameLoop::StepUntil(
            [this] {
                // A game started again makes its root on a later frame.
                const Globals* root = Globals::GetDontCreate();
                if (root == nullptr || root->clientApi == nullptr) {
                    return false;
                }
                const GameEventQueueProcesser& queue = root->clientApi->GetGameEventQueueProcessor();
                return syncs > 0 && root->clientApi->IsConnected() && queue.QueuedEvents().empty() &&
                       !queue.IsSending() && !queue.IsFullSyncDue();
            },
            240);
    }

    PlayerStateDto ServerRecord(const std::string& userId) const {
        ServerDatabase database(folder.Path() / "grix-server.sqlite");
        return PlayerStates::Load(database, userId);
    }

    /// The device's energy, gold, the hero's experience and whether the device keeps the location as won, against
    /// the back end's record of each.
    void ExpectTheDeviceAgreesWithTheBackEnd(const std::string& locationId, const std::string& when) const {
        const PlayerStateDto record = ServerRecord(Root().clientApi->GetLoginUser().userId);
        ASSERT_TRUE(record.hero && record.hero->energy && record.hero->progress) << when;
        const UserProgressionData& device = *Root().userProgressionData;
        ExpectTheEnergyAgrees(record, when);
        EXPECT_EQ(device.hero.level, record.hero->level) << when;
        EXPECT_EQ(device.hero.xpOnLevel, record.hero->experienceOnLevel) << when;
        int gold = 0;
        for (const ItemAmountDto& item :
             record.hero->inventory ? record.hero->inventory->items : std::vector<ItemAmountDto>()) {
            gold += item.itemId == "currency_gold" ? item.amount : 0;
        }
        EXPECT_EQ(device.items.GetAmountOf("currency_gold"), gold) << when;
        const auto& locations = record.hero->progress->locations;
        const auto location = std::ranges::find(locations, locationId, &LocationPlayerStateDto::locationId);
        const bool wonAtTheBackEnd =
            location != locations.end() && !location->encounters.empty() && location->encounters[0].completed;
        EXPECT_EQ(device.locations.IsLocationCompleted(locationId), wonAtTheBackEnd) << when;
    }

    /// The back end keeps the amount as of its last change; both regenerate from there alike.
    static void ExpectTheEnergyAgrees(const PlayerStateDto& record, const std::string& when) {
        ASSERT_TRUE(record.hero && record.hero->energy) << when;
        const UserProgressionData& device = *Root().userProgressionData;
        const DateTime now = TimeManager::CurrentClientTimeUtc();
        EnergyProgressionData atTheBackEnd = device.energy;
        atTheBackEnd.SetEnergy(record.hero->energy->currentAmount, device.energy.GetMaxEnergy(),
                               TimeManager::ConvertToClientTime(Required(StringExtension::ToDateTimeUtcFromUnixMs(
                                   record.hero->energy->lastUpdatedThreshold))));
        EXPECT_EQ(device.energy.GetCurrentEnergyWithoutRegenerationCap(now),
                  atTheBackEnd.GetCurrentEnergyWithoutRegenerationCap(now))
            << when;
    }

    static MessagePopup* OpenMessage() {
        MessagePopup* popup = Menus().GetMessagePopup(false);
        return popup != nullptr && popup->IsOpen() ? popup : nullptr;
    }

    /// The battle has given way to its encounter's pre-game screen, which says that it could not be started, and that
    /// the energy is given back where the start took any; the message is then closed.
    static void ExpectThePreGameScreenSaysItCouldNotStart(const std::string& locationId, const std::string& when,
                                                          bool tookEnergy = true) {
        ASSERT_TRUE(FrameLoop::StepUntil([] { return OpenMessage() != nullptr; }, 10)) << when;
        // Whatever was still to come of the battle, its hand-over or its end, stays away.
        FrameLoop::StepSeconds(2);
        PreGameMenu* preGame = Menus().GetPreGameMenu(false);
        ASSERT_TRUE(preGame != nullptr && preGame->IsOpen()) << when;
        ASSERT_TRUE(preGame->GetEncounter() != nullptr) << when;
        EXPECT_EQ(preGame->GetEncounter()->location->id, locationId) << when;
        MessagePopup* popup = OpenMessage();
        ASSERT_NE(popup, nullptr) << when;
        const engine::Node& description = Required(popup->GetNode().FindDescendant("Description"));
        EXPECT_EQ(Required(description.GetComponent<Label>()).Text(),
                  LocalizationUtil::GetString(tookEnergy ? "term:ui/pre_game_start_refused"
                                                         : "term:ui/pre_game_start_refused_free"))
            << when;
        if (PostGameMenu* postGame = Menus().GetPostGameMenu(false)) {
            EXPECT_FALSE(postGame->IsOpen()) << when;
        }
        popup->OnOk();
        FrameLoop::StepSeconds(0.5f);
    }

    /// Presses Play on the pre-game screen and steps until the battle runs.
    static bool PlayFromThePreGameScreen(const std::string& locationId) {
        // A battle that was left stands behind the screen until the new one's scene takes its place.
        const std::string left = BattleRound();
        Required(Menus().GetPreGameMenu(false)).OnPlay();
        return FrameLoop::StepUntil([&] { return BattleRunsAt(locationId) && BattleRound() != left; }, 60);
    }

    static void WinTheBattle() {
        Main& main = Required(BattleDriver());
        main.DismissTutorial(true);
        FrameLoop::StepSeconds(0.5f);
        main.GetGameLogic()->CheatWin();
    }

    /// The battle's result, tapped through (a level-up shows its screen over it first, a creature's first stones
    /// hold its profile until Back, and the reward may end in a prompt to go on elsewhere) until it leads on.
    static void ContinueFromTheResult() {
        const auto continued = [] {
            PostGameMenu* menu = Menus().GetPostGameMenu(false);
            UnitProfileMenu* profile = Menus().GetUnitProfileMenu(false);
            engine::Node* back =
                profile != nullptr && profile->IsOpen() ? profile->GetNode().FindDescendant("Back") : nullptr;
            engine::Button* backButton =
                back != nullptr && back->IsActiveInHierarchy() ? back->GetComponent<engine::Button>() : nullptr;
            if (NavigationPrompt* prompt = Menus().GetNavigationPrompt(false); prompt != nullptr && prompt->IsOpen()) {
                prompt->OnAction();
            } else if (backButton != nullptr) {
                backButton->onClick();
            } else if (LevelUpMenu* levelUp = Menus().GetLevelUpMenu(false);
                       levelUp != nullptr && levelUp->GetNode().IsActive()) {
                if (const engine::Node* area = levelUp->GetNode().FindDescendant("TapArea")) {
                    Required(area->GetComponent<engine::Button>()).onClick();
                }
            } else if (menu != nullptr && menu->IsOpen() && menu->SharedContent().IsContinueAvailable()) {
                menu->Continue();
            }
            return BattleDriver() == nullptr;
        };
        EXPECT_TRUE(FrameLoop::StepUntil(continued, 120)) << "the battle gives way to the world";
        EXPECT_TRUE(
            FrameLoop::StepUntil([] { return !Loader::IsLoading() && engine::Scene::FindComponent<WorldMap>(); }, 60))
            << "the world has loaded";
    }

    /// A new player against a back end that refuses nothing, past the intro and the first place's battle, which is
    /// won; the id of the place that follows, empty when the road broke.
    std::string WinTheFirstPlace(std::string* first = nullptr) {
        StartServer({});
        PrepareClientStartUp(serverUrl);
        SceneLoader::LoadScene("Loader", "loader");
        if (!PlayTheIntroByPointer()) {
            ADD_FAILURE() << "the intro";
            return {};
        }
        if (first != nullptr) {
            *first = BattleLocation();
        }
        const std::string next =
            Required(Required(Required(BattleDriver()).GetGameRoundValues().encounter.get()).location)
                .GetNextMainStoryLocation()
                ->id;
        WinTheBattle();
        ContinueFromTheResult();
        EXPECT_TRUE(AwaitTheBackEnd());
        return next;
    }

    /// The game started again against a back end that refuses the actions of `refusals` (each as many times as it
    /// gives), up on its world once loaded and with the back end answered: whether it came there.
    bool RestartOnTheWorld(std::map<std::string, int> refusals, bool allowCheats = false) {
        StartServer(std::move(refusals), allowCheats);
        RestartTheGame();
        return FrameLoop::StepUntil([] { return engine::Scene::FindComponent<WorldMap>() && !Loader::IsLoading(); },
                                    60) &&
               AwaitTheBackEnd();
    }

    /// Once the world is up, its marker of the place opens the place's pre-game screen.
    static void OpenThePreGameScreen(const std::string& locationId) {
        ASSERT_TRUE(
            FrameLoop::StepUntil([] { return engine::Scene::FindComponent<WorldMap>() && !Loader::IsLoading(); }, 60));
        Ref<WorldMap> map = engine::Scene::FindComponent<WorldMap>();
        Required(map.Get()).ShowPreGame(Required(Root().gameConfig->GetLocation(locationId)));
        ASSERT_TRUE(FrameLoop::StepUntil([] { return Menus().GetPreGameMenu(false)->IsOpen(); }, 10));
        FrameLoop::StepSeconds(1);
    }

    /// Game events wait on the device, as they do while it cannot reach the back end.
    static void HoldTheGameEvents() { Queue().SetProcessGameEvents(false); }
    static void SendTheGameEvents() {
        Queue().SetProcessGameEvents(true);
        Queue().ResetRetryTimer();
        Queue().ForceQueueFlush();
    }

    void RestartTheGame() {
        syncs = 0;
        engine::Application::NotifyQuit();
        FrameLoop::Reset();
        Globals::Reset();
        Loader::Reset();
        GrixAssetBundles::Reset();
        HeadlessGlobals::Reset();
        Globals::SetServerAddress(serverUrl);
        SceneLoader::LoadScene("Loader", "loader");
    }

    Tracked life;
    int syncs = 0;
    std::string serverUrl;
    const DateTime startOfTest = engine::DeviceClock::UtcNow();
    TempFolder folder;
    std::unique_ptr<LocalServer> server;
};

TEST_F(RefusedStartRoad, ANewPlayersFirstBattleGivesWayToItsPreGameScreenWithTheEnergyBackAndPlayStartsItAgain) {
    StartServer({{"START_LOCATION_3", 2}});
    PrepareClientStartUp(serverUrl);
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(PlayTheIntroByPointer());
    const std::string first = BattleLocation();
    // The first place is free until won: no energy was taken to give back.
    ExpectThePreGameScreenSaysItCouldNotStart(first, "once the first start is refused", false);
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheDeviceAgreesWithTheBackEnd(first, "once the first start is refused");

    // Started again, the game goes back to the battle, which is refused again.
    RestartTheGame();
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return BattleRunsAt(first); }, 60));
    ExpectThePreGameScreenSaysItCouldNotStart(first, "once the start after a restart is refused", false);
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheDeviceAgreesWithTheBackEnd(first, "once the start after a restart is refused");

    ASSERT_TRUE(PlayFromThePreGameScreen(first)) << "Play starts the battle again";
    WinTheBattle();
    ContinueFromTheResult();
    ASSERT_TRUE(AwaitTheBackEnd());
    // The first place is free until won, on both sides.
    ExpectTheDeviceAgreesWithTheBackEnd(first, "once the first place is won");
    EXPECT_TRUE(Root().userProgressionData->locations.IsLocationCompleted(first));

    RestartTheGame();
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheDeviceAgreesWithTheBackEnd(first, "after a restart");
}

TEST_F(RefusedStartRoad, ALaterPlacesBattleRefusedInItsHandOverItsPlayOrAfterItsWinGivesWayToItsPreGameScreen) {
    const std::string second = WinTheFirstPlace();
    ASSERT_FALSE(second.empty());

    // The back end now refuses the next three starts.
    ASSERT_TRUE(RestartOnTheWorld({{"START_LOCATION_3", 3}}));
    Ref<WorldMap> map = engine::Scene::FindComponent<WorldMap>();
    Required(map.Get()).ShowPreGame(Required(Root().gameConfig->GetLocation(second)));
    ASSERT_TRUE(FrameLoop::StepUntil([] { return Menus().GetPreGameMenu(false)->IsOpen(); }, 10));
    FrameLoop::StepSeconds(1);
    ExpectTheDeviceAgreesWithTheBackEnd(second, "before the first Play");

    // The refusal comes within the hand-over's short wait: frames of a millisecond leave it no time to end first.
    Required(Menus().GetPreGameMenu(false)).OnPlay();
    float waited = 0;
    while (OpenMessage() == nullptr && waited < PreGameMenu::kHandOverDelaySeconds - 0.05f) {
        FrameLoop::Step(0.001f);
        waited += 0.001f;
    }
    ASSERT_NE(OpenMessage(), nullptr) << "the refusal came before the hand-over's end";
    ExpectThePreGameScreenSaysItCouldNotStart(second, "refused during the hand-over");
    EXPECT_EQ(BattleDriver(), nullptr) << "the battle is never loaded";
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheDeviceAgreesWithTheBackEnd(second, "refused during the hand-over");

    // The refusal comes while the battle is played.
    HoldTheGameEvents();
    ASSERT_TRUE(PlayFromThePreGameScreen(second));
    FrameLoop::StepSeconds(2);
    SendTheGameEvents();
    ExpectThePreGameScreenSaysItCouldNotStart(second, "refused during the battle");
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheDeviceAgreesWithTheBackEnd(second, "refused during the battle");

    // The refusal comes after the win, while the post-game screen shows its loot and the completion is on its way.
    HoldTheGameEvents();
    ASSERT_TRUE(PlayFromThePreGameScreen(second));
    WinTheBattle();
    ASSERT_TRUE(FrameLoop::StepUntil(
        [] { return Menus().GetPostGameMenu(false) != nullptr && Menus().GetPostGameMenu(false)->IsOpen(); }, 30));
    FrameLoop::StepSeconds(2);
    SendTheGameEvents();
    ExpectThePreGameScreenSaysItCouldNotStart(second, "refused after the win");
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheDeviceAgreesWithTheBackEnd(second, "refused after the win");
    EXPECT_FALSE(Root().userProgressionData->locations.IsLocationCompleted(second));

    ASSERT_TRUE(PlayFromThePreGameScreen(second)) << "Play starts the battle again";
    WinTheBattle();
    ContinueFromTheResult();
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheDeviceAgreesWithTheBackEnd(second, "once the battle started again is won");
    EXPECT_TRUE(Root().userProgressionData->locations.IsLocationCompleted(second));

    RestartTheGame();
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheDeviceAgreesWithTheBackEnd(second, "after a restart");
}

TEST_F(RefusedStartRoad, ASummonARankUpAndAPurchaseThatTheBackEndRefusesAreUndoneAtOnceAndThePlayerIsTold) {
    ASSERT_FALSE(WinTheFirstPlace().empty());
    // Cheats grant what the actions cost; the back end refuses the next summon and the next rank-up.
    ASSERT_TRUE(RestartOnTheWorld(
        {{"UNLOCK_UNIT_SUMMON_STONE", 1}, {"COMPLETE_TRAIN_UNIT", 1}, {"PURCHASE_PRODUCT_3", 1}}, true));
    UserProgression& progression = *Root().userProgression;
    const UserProgressionData& device = *Root().userProgressionData;
    const std::string userId = Root().clientApi->GetLoginUser().userId;
    const auto unitAtTheBackEnd = [&](const std::string& unitId) -> std::optional<UnitPlayerStateDto> {
        const PlayerStateDto record = ServerRecord(userId);
        for (const UnitPlayerStateDto& unit : record.hero->units->units) {
            if (unit.unitId == unitId) {
                return unit;
            }
        }
        return std::nullopt;
    };
    const auto told = [](const char* notice) {
        return TestLog::Contains("Notification: " + LocalizationUtil::GetString(notice));
    };

    const UnitTypeConfig* toSummon = nullptr;
    const UnitTypeConfig* owned = nullptr;
    for (const auto& [id, unit] : Root().gameConfig->units) {
        if (!unit->available || !unit->player || unit->gem == nullptr || !unit->gem->gem.has_value()) {
            continue;
        }
        const bool collected = device.units.HasCollectedUnit(unit);
        if (toSummon == nullptr && !collected) {
            toSummon = unit;
        }
        if (owned == nullptr && collected && unit->upgradeTable.has_value() &&
            device.units.GetUnitProgress(unit)->rank < unit->GetMaxRank()) {
            owned = unit;
        }
    }
    ASSERT_NE(toSummon, nullptr);
    ASSERT_NE(owned, nullptr);

    progression.unitProgression->Cheat_SummonUnit(toSummon, true, true);
    EXPECT_TRUE(device.units.HasCollectedUnit(toSummon)) << "the device summons it before the answer";
    ASSERT_TRUE(AwaitTheBackEnd());
    EXPECT_FALSE(device.units.HasCollectedUnit(toSummon)) << "the refused summon is undone at once";
    EXPECT_FALSE(unitAtTheBackEnd(toSummon->id).has_value());
    EXPECT_EQ(device.items.GetAmountOf(toSummon->gem), toSummon->gem->gem->numGemsToUnlockUnit)
        << "the stones that the cheat granted are back";
    EXPECT_TRUE(told("notification/refused_unit_summon"));

    const int rank = device.units.GetUnitProgress(owned)->rank;
    progression.unitProgression->Cheat_FillAllSlots(owned);
    progression.itemProgression->Cheat_AddItem(Root().gameConfig->standardItems.goldItem, 1000000, true);
    ASSERT_TRUE(progression.unitProgression->RankUp(owned));
    EXPECT_EQ(device.units.GetUnitProgress(owned)->rank, rank + 1);
    ASSERT_TRUE(AwaitTheBackEnd());
    EXPECT_EQ(device.units.GetUnitProgress(owned)->rank, rank) << "the refused rank-up is undone at once";
    const std::optional<UnitPlayerStateDto> atTheBackEnd = unitAtTheBackEnd(owned->id);
    ASSERT_TRUE(atTheBackEnd.has_value());
    EXPECT_EQ(atTheBackEnd->rank, rank);
    // The slots filled before it stand on both sides.
    EXPECT_EQ(device.units.GetUnitProgress(owned)->filledRuneSlots, atTheBackEnd->filledRuneSlots);
    EXPECT_TRUE(told("notification/refused_unit_upgrade"));
    int gold = 0;
    // Kept in a local: a loop over a member of the temporary record would read it after it is gone.
    const PlayerStateDto record = ServerRecord(userId);
    for (const ItemAmountDto& item : record.hero->inventory->items) {
        gold += item.itemId == "currency_gold" ? item.amount : 0;
    }
    EXPECT_EQ(device.items.GetAmountOf("currency_gold"), gold) << "the rank-up's gold is back";

    // Gold for gems, which the device hands out itself, refused: what the purchase counted besides its price and its
    // gold is the back end's at once too.
    const ProductProgression::ProductPtr goldPack = Root().gameConfig->GetProduct("product_gold_1", true);
    ASSERT_FALSE(ProductExtension::RequiresOnline(*goldPack, device));
    progression.itemProgression->Cheat_AddItem(Root().gameConfig->standardItems.hcItem, 1000, true);
    ASSERT_TRUE(AwaitTheBackEnd());
    ASSERT_TRUE(progression.productProgression->PurchaseProduct(goldPack, false, PurchaseContext::Store, 1, nullptr, "",
                                                                nullptr));
    EXPECT_TRUE(Required(device.store.GetProductProgression(goldPack)).purchasedOnce) << "bought on the device";
    ASSERT_TRUE(AwaitTheBackEnd());
    const PlayerStateDto afterPurchase = ServerRecord(userId);
    const auto held = [&](const std::string& itemId) {
        int amount = 0;
        for (const ItemAmountDto& item : afterPurchase.hero->inventory->items) {
            amount += item.itemId == itemId ? item.amount : 0;
        }
        return amount;
    };
    EXPECT_EQ(device.items.GetAmountOf("currency_gold"), held("currency_gold"));
    EXPECT_EQ(device.items.GetAmountOf("currency_diamonds"), held("currency_diamonds"));
    bool boughtAtTheBackEnd = false;
    for (const ProductPlayerStateDto& product : afterPurchase.hero->products->products) {
        boughtAtTheBackEnd |= product.productId == goldPack->productId && product.purchasedOnce;
    }
    EXPECT_FALSE(boughtAtTheBackEnd);
    const ProductProgressionData* onTheDevice = device.store.GetProductProgression(goldPack);
    EXPECT_TRUE(onTheDevice == nullptr || !onTheDevice->purchasedOnce) << "the product's state is the back end's";
    EXPECT_TRUE(told("notification/refused_purchase"));
}

// The modes' and the social game's actions, refused by the back end: each is told, and one that the device carried
// out as it sent it brings the back end's record of the player at once, which takes it back. The actions are sent as
// the features send them; the back end refuses them before it reads them.
TEST_F(RefusedStartRoad, EachRefusedActionOfTheModesAndTheSocialGameIsToldAndOneCarriedOutIsFetchedAgain) {
    ASSERT_FALSE(WinTheFirstPlace().empty());
    ASSERT_TRUE(RestartOnTheWorld({}, true));
    GameEventService& events = Root().gameServices->gameEventService;
    const auto timesTold = [](std::string_view notice) {
        const std::string line = "Notification: " + LocalizationUtil::GetString(std::string(notice));
        return std::ranges::count_if(TestLog::Lines(TestLog::Level::Info),
                                     [&](const std::string& logged) { return logged.find(line) != std::string::npos; });
    };

    const struct {
        const char* type;
        std::function<void(GameEventService&)> send;
        bool carriedOut;
    } cases[] = {
        {"CLAIM_BOUT", [](GameEventService& s) { s.ClaimHeroChallengeBout("tournament", "bout"); }, true},
        {"UPDATE_PVP_TOURNAMENT_LINEUP",
         [](GameEventService& s) { s.UpdateHeroChallengeLineup("tournament", {"unit_bear"}); }, true},
        {"SET_GUILD_CHALLENGE_OPT_IN", [](GameEventService& s) { s.SetGuildChallengeOptIn(false, nullptr); }, true},
        {"UPDATE_CRUSADE_LINEUP_2", [](GameEventService& s) { s.UpdateCrusadeLinup("crusade", {"unit_bear"}); }, true},
        {"CLAIM_CRUSADE_SPIN_2", [](GameEventService& s) { s.ClaimCrusadeSpin("crusade", false); }, true},
        {"CLAIM_CRUSADE_CREATURE_BOXES_2", [](GameEventService& s) { s.ClaimCrusadeCreatureBoxes("crusade", {}); },
         true},
        {"CLAIM_GUILD_REWARD_POINTS",
         [](GameEventService& s) { s.ClaimGuildRewardPoints("guild", "challenge", nullptr); }, false},
        {"USE_GUILD_BOSS_BOMB", [](GameEventService& s) { s.UseGuildBossBomb("guild", "set", "0", nullptr, false); },
         false},
        {"CLAIM_GUILD_BOSS_SEASON_END_REWARD", [](GameEventService& s) { s.ClaimGuildBossSeasonReward(nullptr); },
         false},
        {"CLAIM_PVP_TIER_REWARD_3", [](GameEventService& s) { s.ClaimPvpTierUpReward(nullptr); }, false},
        {"CLAIM_SCORE_TIER_REWARD", [](GameEventService& s) { s.ClaimScoreReward("event", "lane", nullptr); }, false},
        {"START_CRUSADE_2", [](GameEventService& s) { s.StartCrusade("crusade", false, 0, nullptr); }, false},
        {"CLAIM_BOUNTY_SET_2", [](GameEventService& s) { s.ClaimBountySetReward(0, "bounty", nullptr); }, false},
        {"SIMULATE_TREASURE_CAVES_RUN",
         [](GameEventService& s) { s.SimulateTreasureCavesRun("cave", "", nullptr, false); }, false},
        {"UPDATE_LINEUP_2", [](GameEventService& s) { s.UpdateLineup("RED", "unit_bear", "Pvp"); }, true},
        {"UPDATE_LINEUPS", [](GameEventService& s) { s.SetLineup({"unit_bear"}, "Bounties"); }, true},
        {"UPDATE_LINEUP_SPELLS", [](GameEventService& s) { s.UpdateLineupSpells("Moon", "spell_x", "Pvp"); }, true},
        {"APPLY_EQUIPMENT", [](GameEventService& s) { s.ApplyEquipment("head", "item_gear_skald_head"); }, true},
        {"APPLY_EQUIPMENTS",
         [](GameEventService& s) { s.ApplyEquipments("slot", {{"head", "item_gear_skald_head"}}, {}); }, true},
        {"REMOVE_EQUIPMENT", [](GameEventService& s) { s.RemoveEquipment("head"); }, true},
        {"UPDATE_WARDROBE_SLOT", [](GameEventService& s) { s.UpdateWardrobeSlot("slot", "", {}, false); }, true},
        {"UNLOCK_EQUIPMENT_VARIANT",
         [](GameEventService& s) { s.UnlockEquipmentVariant("item_gear_wanderer_head", 1); }, true},
        {"AUTO_WIN_ENCOUNTER",
         [](GameEventService& s) { s.AutoWinEncounter("location", "festival", 0, {}, {}, false, nullptr); }, false},
        {"CLAIM_EQUIPMENT_SET_APPEARANCES", [](GameEventService& s) { s.ClaimEquipmentSetAppearances("set", nullptr); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string_view notice = RefusedActionNotifier::NoticeOf(c.type);
        ASSERT_FALSE(notice.empty());
        server->RefuseNext(c.type, 1);
        const auto toldBefore = timesTold(notice);
        const int syncsBefore = syncs;
        c.send(events);
        ASSERT_TRUE(AwaitTheBackEnd());
        EXPECT_EQ(timesTold(notice), toldBefore + 1);
        if (c.carriedOut) {
            EXPECT_GT(syncs, syncsBefore) << "the back end's record replaces what the device did";
        }
    }

    // A refusal for age ("AGED_MESSAGE") raises no sync warning, and is told all the same.
    events.Debug_SetFailGameEventsWithAge(true);
    const std::pair<const char*, std::function<void(GameEventService&)>> aged[] = {
        {"USE_GUILD_BOSS_BOMB", [](GameEventService& s) { s.UseGuildBossBomb("guild", "set", "0", nullptr, false); }},
        {"SET_DEFENSIVE_LINEUP", [](GameEventService& s) { s.SetGuildChallengeDefensiveLineup("event", {}); }},
    };
    for (const auto& [type, send] : aged) {
        SCOPED_TRACE(type);
        const std::string_view notice = RefusedActionNotifier::NoticeOf(type);
        ASSERT_FALSE(notice.empty());
        const auto toldBefore = timesTold(notice);
        send(events);
        EXPECT_EQ(timesTold(notice), toldBefore + 1);
    }
    events.Debug_SetFailGameEventsWithAge(false);

    // The screens that founded, joined or edited a guild tell of a refusal themselves, once.
    for (const char* type : {"CREATE_GUILD_2", "JOIN_GUILD_2", "EDIT_GUILD_2", "SET_GUILD_BULLETIN"}) {
        EXPECT_TRUE(RefusedActionNotifier::NoticeOf(type).empty()) << type;
    }
}

// A mode's line-up is changed on the device as its change is sent. A change that the back end refuses (here a
// creature that it does not count as the player's) is taken back at once with the back end's record, and told.
TEST_F(RefusedStartRoad, ARefusedLineUpChangeIsTakenBackAtOnceAndTold) {
    ASSERT_FALSE(WinTheFirstPlace().empty());
    ASSERT_TRUE(RestartOnTheWorld({{"UPDATE_LINEUP_2", 1}}));
    UserProgression& progression = *Root().userProgression;
    UserProgressionData& device = *Root().userProgressionData;
    const std::string lineupId = GameModeLineups::GetLineupId(GameMode::Pvp);
    const UnitTypeConfig* unit = nullptr;
    UnitElement element = UnitElement::RED;
    for (const UnitElement each : {UnitElement::RED, UnitElement::GREEN, UnitElement::PURPLE, UnitElement::YELLOW}) {
        const UnitTypeConfig* owned = device.units.GetFirstUnlockedUnitOfColor(each);
        if (unit == nullptr && owned != nullptr && device.units.lineups.GetUnitInLineup(each, lineupId) != owned->id) {
            unit = owned;
            element = each;
        }
    }
    ASSERT_NE(unit, nullptr);
    const std::string before = device.units.lineups.GetUnitInLineup(element, lineupId);

    ASSERT_TRUE(progression.unitProgression->UpdateLineup(element, lineupId, unit->id, true, true));
    EXPECT_EQ(device.units.lineups.GetUnitInLineup(element, lineupId), unit->id) << "changed as it is sent";
    ASSERT_TRUE(AwaitTheBackEnd());
    EXPECT_EQ(device.units.lineups.GetUnitInLineup(element, lineupId), before) << "the refused change is taken back";
    EXPECT_TRUE(
        TestLog::Contains("Notification: " + LocalizationUtil::GetString("notification/refused_lineup_change")));

    // Accepted, it stands.
    ASSERT_TRUE(progression.unitProgression->UpdateLineup(element, lineupId, unit->id, true, true));
    ASSERT_TRUE(AwaitTheBackEnd());
    EXPECT_EQ(device.units.lineups.GetUnitInLineup(element, lineupId), unit->id);
}

// The battle pass's Claim all claims each lane by itself. With the free lane's claim refused by the back end, the
// VIP lane's rewards are handed out at once, the player is told that the rest waits, and the free lane's tiers stay
// claimable on the rows; a claim refused whole is told too, where both were only logged and the VIP lane's rewards lay
// unseen in the inbox.
TEST_F(RefusedStartRoad, ABattlePassClaimRefusedForOneLaneHandsOutTheOtherAndTellsTheRest) {
    ASSERT_FALSE(WinTheFirstPlace().empty());
    ASSERT_TRUE(RestartOnTheWorld({}, true));
    UserProgression& progression = *Root().userProgression;
    UserProgressionData& device = *Root().userProgressionData;
    const std::shared_ptr<LiveEventProgressionData> season = device.liveEvents.GetCurrentBattlePassEvent();
    ASSERT_NE(season, nullptr);
    std::optional<bool> granted;
    progression.battlePassProgression->Cheat_GrantVipPass(season->liveEventId, [&](bool pass) { granted = pass; });
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return granted.has_value(); }, 30));
    ASSERT_TRUE(*granted);
    // Two tiers of each lane.
    progression.liveEventsProgression->Cheat_UpdateEventScore(season->liveEventId, 250);
    ASSERT_TRUE(AwaitTheBackEnd());
    const auto claimableTiers = [&](bool vip) {
        for (const ScoreRewardsProgressionData& lane : season->scoreRewardLanes) {
            if (lane.IsVIPLane() == vip) {
                return lane.claimableRewards ? lane.claimableRewards->size() : size_t{0};
            }
        }
        return size_t{0};
    };
    ASSERT_EQ(claimableTiers(false), 2u);
    ASSERT_EQ(claimableTiers(true), 2u);
    const auto told = [](const char* notice) {
        return TestLog::Contains("Notification: " + LocalizationUtil::GetString(notice));
    };
    BattlePassRewardTab* tab = RenderUtil::InstantiateBlueprint<BattlePassRewardTab>(
        AssetBundleBlueprintReference("ui/battlepass/battlepass_reward_tab.xml"), "Test",
        Menus().menuCanvas.safeCanvas.Get());
    Required(tab, "the reward tab template").Init(Menus().menuReference, Menus().viewSemaphore, "Test");
    tab->Show(false);
    FrameLoop::Step();
    ASSERT_NE(tab->ClaimAllBox(), nullptr);

    // Whole: the free lane's claim goes out first, and the VIP lane's is refused after it.
    server->RefuseNext("CLAIM_ALL_SCORE_TIER_REWARDS", 2);
    Required(tab->ClaimAllBox()->claimButton->button.Get()).onClick();
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return !tab->IsClaimSequenceRunning(); }, 30));
    EXPECT_TRUE(told("notification/refused_reward_claim"));
    EXPECT_EQ(claimableTiers(false), 2u);
    EXPECT_EQ(claimableTiers(true), 2u);

    // The free lane alone refused.
    const int gold = device.items.GetAmountOf("currency_gold");
    server->RefuseNext("CLAIM_ALL_SCORE_TIER_REWARDS", 1);
    ASSERT_NE(tab->ClaimAllBox(), nullptr);
    Required(tab->ClaimAllBox()->claimButton->button.Get()).onClick();
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return !tab->IsClaimSequenceRunning(); }, 30));
    ASSERT_TRUE(AwaitTheBackEnd());
    EXPECT_TRUE(told("notification/refused_battle_pass_lane"));
    // The sample season's VIP lane: 800 gold at its first tier, a transmutation stone at its second.
    EXPECT_EQ(device.items.GetAmountOf("currency_gold"), gold + 800) << "the VIP lane's rewards are handed out";
    EXPECT_TRUE(device.inbox.GetRewardResultsWithContent(InboxOrder::Oldest).empty()) << "none left in the inbox";
    EXPECT_EQ(claimableTiers(false), 2u);
    EXPECT_EQ(claimableTiers(true), 0u);
    ASSERT_GE(tab->Rows().size(), 2u);
    EXPECT_TRUE(tab->Rows()[0]->isClaimable) << "the free lane's tiers wait on the rows";
    EXPECT_TRUE(tab->Rows()[1]->isClaimable);
    tab->Hide();
}

// An ended event is let go on the device as its claim is sent. A claim that the back end refuses brings the event
// back at once with the back end's record, and is told, where the event stayed gone until the next full state.
TEST_F(RefusedStartRoad, ARefusedClaimOfAnEndedEventBringsItBackAtOnceAndIsTold) {
    ASSERT_FALSE(WinTheFirstPlace().empty());
    ASSERT_TRUE(RestartOnTheWorld({}, true));
    LiveEventsProgression& liveEvents = *Root().userProgression->liveEventsProgression;
    UserProgressionData& device = *Root().userProgressionData;
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    std::string liveEventId;
    bool answered = false;
    liveEvents.Cheat_StartLiveEvent("eventconfig_seasonal_popup", "", now - TimeSpan::FromDays(1),
                                    now + TimeSpan::FromDays(1),
                                    [&](std::optional<CheatStartLiveEventResponseDto> answer, const MaybeError& error) {
                                        answered = true;
                                        liveEventId = answer && !error ? answer->liveEventId : "";
                                    });
    ASSERT_TRUE(FrameLoop::StepUntil(
        [&] {
            return answered && (liveEventId.empty() || device.liveEvents.GetLiveEvent(liveEventId, false) != nullptr);
        },
        60));
    ASSERT_FALSE(liveEventId.empty());
    liveEvents.Cheat_EndSeasonalEvent60SecondsAgo(device.liveEvents.GetLiveEvent(liveEventId, false).get());
    ASSERT_TRUE(AwaitTheBackEnd());

    server->RefuseNext("CLAIM_LIVE_EVENT", 1);
    liveEvents.ClaimLiveEvent(device.liveEvents.GetLiveEvent(liveEventId, false).get());
    EXPECT_EQ(device.liveEvents.GetLiveEvent(liveEventId, false), nullptr) << "let go as its claim is sent";
    ASSERT_TRUE(AwaitTheBackEnd());
    const std::shared_ptr<LiveEventProgressionData> back = device.liveEvents.GetLiveEvent(liveEventId, false);
    ASSERT_NE(back, nullptr) << "the back end's record brings it back at once";
    EXPECT_FALSE(back->claimed);
    EXPECT_TRUE(
        TestLog::Contains("Notification: " + LocalizationUtil::GetString("notification/refused_live_event_claim")));

    // Accepted, it goes on both sides.
    liveEvents.ClaimLiveEvent(back.get());
    ASSERT_TRUE(AwaitTheBackEnd());
    EXPECT_EQ(device.liveEvents.GetLiveEvent(liveEventId, false), nullptr);
    const PlayerStateDto record = ServerRecord(Root().clientApi->GetLoginUser().userId);
    for (const LiveEventPlayerStateDto& held : record.hero->liveEvents->liveEvents) {
        EXPECT_NE(held.liveEventId, liveEventId);
    }
}

// An inbox item's rewards are handed out on the device as its claim is sent. A claim that the back end refuses is
// taken back at once and told, and the item waits to be claimed again; an item whose id the device gave it at load
// was never the back end's, so its refused claim takes nothing back and tells nothing.
TEST_F(RefusedStartRoad, ARefusedInboxClaimIsTakenBackAndToldAndOneOfAnIdGivenAtLoadKeepsItsReward) {
    ASSERT_FALSE(WinTheFirstPlace().empty());
    ASSERT_TRUE(RestartOnTheWorld({}, true));
    UserProgression& progression = *Root().userProgression;
    UserProgressionData& device = *Root().userProgressionData;
    const std::string userId = Root().clientApi->GetLoginUser().userId;
    const ItemConfig* gold = Root().gameConfig->standardItems.goldItem;
    const auto goldAtTheBackEnd = [&] {
        const PlayerStateDto record = ServerRecord(userId);
        int amount = 0;
        for (const ItemAmountDto& item : record.hero->inventory->items) {
            amount += item.itemId == gold->id ? item.amount : 0;
        }
        return amount;
    };
    const auto timesTold = [] {
        const std::string line = "Notification: " + LocalizationUtil::GetString("notification/refused_inbox_claim");
        return std::ranges::count_if(TestLog::Lines(TestLog::Level::Info),
                                     [&](const std::string& logged) { return logged.find(line) != std::string::npos; });
    };
    const auto theGift = [&]() -> std::shared_ptr<RewardResult> {
        for (const InboxItemData& item : device.inbox.items) {
            if (item.message == "A gift of gold" && item.rewardResult != nullptr) {
                return item.rewardResult;
            }
        }
        return nullptr;
    };

    progression.inboxProgression->Cheat_AddGift("A gift of gold", {ItemAmountConfig(gold, 300)});
    ASSERT_TRUE(AwaitTheBackEnd());
    ASSERT_NE(theGift(), nullptr) << "the gift's answer brings it into the inbox";
    const int before = device.items.GetAmountOf(gold);
    ASSERT_EQ(before, goldAtTheBackEnd());

    server->RefuseNext("CLAIM_INBOX_ITEMS", 1);
    ASSERT_TRUE(progression.inboxProgression->ClaimRewardResult(theGift()));
    EXPECT_EQ(device.items.GetAmountOf(gold), before + 300) << "handed out as it is sent";
    ASSERT_TRUE(AwaitTheBackEnd());
    EXPECT_EQ(goldAtTheBackEnd(), before);
    EXPECT_EQ(device.items.GetAmountOf(gold), before) << "the refused claim's gold is taken back at once";
    EXPECT_EQ(timesTold(), 1);
    ASSERT_NE(theGift(), nullptr) << "the gift waits to be claimed again";

    ASSERT_TRUE(progression.inboxProgression->ClaimRewardResult(theGift()));
    ASSERT_TRUE(AwaitTheBackEnd());
    EXPECT_EQ(goldAtTheBackEnd(), before + 300);
    EXPECT_EQ(device.items.GetAmountOf(gold), before + 300);
    EXPECT_EQ(theGift(), nullptr);

    // A saved item without an id, which only the device knows of: the back end refuses its claim by itself.
    InboxItemData saved;
    saved.type = InboxItemType::Gift;
    saved.message = "A gift of gold";
    saved.reward.other.push_back(ItemAmountDto{.itemId = gold->id, .amount = 200});
    device.inbox.items.push_back(saved);
    device.inbox.InitModel();
    const std::shared_ptr<RewardResult> givenAtLoad = theGift();
    ASSERT_NE(givenAtLoad, nullptr);
    ASSERT_TRUE(device.inbox.IsIdGivenAtLoad(givenAtLoad->inboxItemId));
    ASSERT_TRUE(progression.inboxProgression->ClaimRewardResult(givenAtLoad));
    ASSERT_TRUE(AwaitTheBackEnd());
    EXPECT_TRUE(TestLog::Contains("The server holds none of the inbox items " + givenAtLoad->inboxItemId))
        << "the back end refused it";
    EXPECT_EQ(device.items.GetAmountOf(gold), before + 500) << "its reward is kept";
    EXPECT_EQ(timesTold(), 1) << "and nothing is told";
}

TEST_F(RefusedStartRoad, AWinWhoseEndIsRefusedGivesWayToItsPreGameScreenWithTheBackEndsRecordAndNoDiscrepancy) {
    std::string first;
    ASSERT_FALSE(WinTheFirstPlace(&first).empty());

    // The back end now refuses the next win's end. A place won before is played again, whose win the device applies
    // at once, its experience and gold with it, without waiting for the answer.
    StartServer({{"COMPLETE_LOCATION_3", 1}});
    RestartTheGame();
    ASSERT_TRUE(AwaitTheBackEnd());
    OpenThePreGameScreen(first);
    ExpectTheDeviceAgreesWithTheBackEnd(first, "before the Play");
    const int goldBefore = Root().userProgressionData->items.GetAmountOf("currency_gold");
    const int xpBefore = Root().userProgressionData->hero.xpOnLevel;
    const int levelBefore = Root().userProgressionData->hero.level;

    ASSERT_TRUE(PlayFromThePreGameScreen(first));
    WinTheBattle();
    ASSERT_TRUE(FrameLoop::StepUntil([] { return OpenMessage() != nullptr; }, 30)) << "the refusal is told";
    FrameLoop::StepSeconds(2);
    PreGameMenu* preGame = Menus().GetPreGameMenu(false);
    ASSERT_TRUE(preGame != nullptr && preGame->IsOpen());
    EXPECT_EQ(Required(preGame->GetEncounter()).location->id, first);
    MessagePopup* popup = OpenMessage();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Required(Required(popup->GetNode().FindDescendant("Description")).GetComponent<Label>()).Text(),
              LocalizationUtil::GetString("term:ui/pre_game_end_refused"));
    if (PostGameMenu* postGame = Menus().GetPostGameMenu(false)) {
        EXPECT_FALSE(postGame->IsOpen()) << "no loot shows as gained";
    }
    popup->OnOk();
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheDeviceAgreesWithTheBackEnd(first, "once the win's end is refused");
    EXPECT_EQ(Root().userProgressionData->items.GetAmountOf("currency_gold"), goldBefore);
    EXPECT_EQ(Root().userProgressionData->hero.xpOnLevel, xpBefore);
    EXPECT_EQ(Root().userProgressionData->hero.level, levelBefore);
    EXPECT_FALSE(TestLog::Contains("discrepancy")) << "the state that takes the win back is no discrepancy";

    ASSERT_TRUE(PlayFromThePreGameScreen(first)) << "Play starts the battle again";
    WinTheBattle();
    ContinueFromTheResult();
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheDeviceAgreesWithTheBackEnd(first, "once the battle played again is won");
    const HeroProgressionData& hero = Root().userProgressionData->hero;
    EXPECT_TRUE(hero.level > levelBefore || hero.xpOnLevel > xpBefore) << "the win played again counts";
}

/// The same road against a back end that refuses nothing: what each start costs the device, against what the back end
/// takes by the place that the start names.
class EnergyRoad : public RefusedStartRoad {
protected:
    /// Loses the battle on screen and taps through its hint to the level-failed screen.
    static PreGameMenu& LoseTheBattle() {
        Main& main = Required(BattleDriver());
        main.DismissTutorial(true);
        FrameLoop::StepSeconds(0.5f);
        main.GetGameLogic()->CheatLose();
        const auto hint = [] {
            EndGameSwipe* swipe = Menus().GetEndGameSwipe(false);
            return swipe != nullptr && swipe->IsOpen() ? swipe : nullptr;
        };
        EXPECT_TRUE(FrameLoop::StepUntil([&] { return hint() != nullptr; }, 30)) << "the defeat's hint";
        if (EndGameSwipe* swipe = hint()) {
            swipe->OnOk();
        }
        EXPECT_TRUE(FrameLoop::StepUntil(
            [] { return Menus().GetLevelFailedMenu(false) != nullptr && Menus().GetLevelFailedMenu(false)->IsOpen(); },
            30))
            << "the level-failed screen";
        return Required(Menus().GetLevelFailedMenu(false));
    }

    /// Presses Play on a pre-game screen and steps until the battle at the place runs.
    static bool Play(PreGameMenu& menu, const std::string& locationId) {
        const std::string left = BattleRound();
        menu.OnPlay();
        return FrameLoop::StepUntil([&] { return BattleRunsAt(locationId) && BattleRound() != left; }, 60);
    }

    static int Energy() {
        return Root().userProgressionData->energy.GetCurrentEnergyWithoutRegenerationCap(
            TimeManager::CurrentClientTimeUtc());
    }
};

TEST_F(EnergyRoad, TheFirstPlaceIsFreeUntilWonAndTheNextPlaceAndItsRetryCostItsEnergyOnBothSides) {
    StartServer({});
    PrepareClientStartUp(serverUrl);
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(PlayTheIntroByPointer());
    const std::string first = BattleLocation();
    const LocationConfig& second = Required(Required(Root().gameConfig->GetLocation(first)).GetNextMainStoryLocation());
    ASSERT_GE(second.GetEnergyCost(0), 1);

    // Lost, the first place is played again from the map's pre-game screen: still free, as its first battle was.
    PreGameMenu& failed = LoseTheBattle();
    failed.Back();
    ASSERT_TRUE(
        FrameLoop::StepUntil([] { return engine::Scene::FindComponent<WorldMap>() && !Loader::IsLoading(); }, 60));
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheDeviceAgreesWithTheBackEnd(first, "after the first defeat");
    Ref<WorldMap> map = engine::Scene::FindComponent<WorldMap>();
    Required(map.Get()).ShowPreGame(Required(Root().gameConfig->GetLocation(first)));
    PreGameMenu& preGame = Required(Menus().GetPreGameMenu(false));
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return preGame.IsOpen(); }, 10));
    EXPECT_EQ(Required(preGame.GetEncounter().get()).totalEnergyCost, 0) << "Play shows no cost";
    int before = Energy();
    ASSERT_TRUE(Play(preGame, first));
    EXPECT_EQ(Energy(), before);
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheDeviceAgreesWithTheBackEnd(first, "the first place started from its pre-game screen");

    // The developers' next-level key wins it and starts the next place, whose cost the copied encounter lacked.
    const int cost = second.GetEnergyCost(0);
    const int startPart = Root().gameConfig->energy->GetStartEncounterEnergyCost(cost, "");
    ASSERT_TRUE(FrameLoop::StepUntil([] { return !Loader::IsLoading(); }, 30));
    before = Energy();
    const std::string round = BattleRound();
    Required(BattleDriver()).CheatCompleteEncounterAndStartNext();
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return BattleRunsAt(second.id) && BattleRound() != round; }, 60));
    EXPECT_EQ(Energy(), before - startPart);
    ASSERT_TRUE(AwaitTheBackEnd());
    // (The developers' completion leaves the hero's experience to the next full state: only the energy is compared.)
    ExpectTheEnergyAgrees(ServerRecord(Root().clientApi->GetLoginUser().userId),
                          "the next place started by the developers' key");

    // Lost, it is tried again from the level-failed screen at that place's cost.
    PreGameMenu& retry = LoseTheBattle();
    EXPECT_EQ(Required(retry.GetEncounter().get()).totalEnergyCost, cost) << "Play shows the place's cost";
    ASSERT_TRUE(AwaitTheBackEnd());
    before = Energy();
    ASSERT_TRUE(Play(retry, second.id));
    EXPECT_EQ(Energy(), before - startPart);
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheEnergyAgrees(ServerRecord(Root().clientApi->GetLoginUser().userId),
                          "a retry from the level-failed screen");
}

TEST_F(RefusedStartRoad, AStartRefusedAfterARestartIsToldOnTheMapAndABattleLeftByAKillCountsAsLost) {
    const std::string second = WinTheFirstPlace();
    ASSERT_FALSE(second.empty());
    // The map's lessons would hold every other popup back until they are followed.
    Required(Root().settings).SetDisableTutorials(true);

    // The battle's start never left the device before the game was closed; the back end refuses it at the next
    // start, when the map is up and no screen of that battle is left to say so.
    OpenThePreGameScreen(second);
    HoldTheGameEvents();
    ASSERT_TRUE(PlayFromThePreGameScreen(second));
    FrameLoop::StepSeconds(2);
    StartServer({{"START_LOCATION_3", 1}});
    RestartTheGame();
    ASSERT_TRUE(FrameLoop::StepUntil(
        [] {
            const Globals* root = Globals::GetDontCreate();
            return root != nullptr && root->menuSystems != nullptr && OpenMessage() != nullptr &&
                   engine::Scene::FindComponent<WorldMap>();
        },
        60))
        << "the map tells of the refusal";
    const engine::Node& description = Required(OpenMessage()->GetNode().FindDescendant("Description"));
    EXPECT_EQ(Required(description.GetComponent<Label>()).Text(),
              LocalizationUtil::GetString("term:ui/pre_game_start_refused"));
    OpenMessage()->OnOk();
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheDeviceAgreesWithTheBackEnd(second, "once the start of the earlier run is refused");
    FrameLoop::StepSeconds(2);
    EXPECT_EQ(OpenMessage(), nullptr) << "told once";

    // The game is killed in the middle of a battle: at the next start the battle counts as lost on both sides, its
    // energy spent, and nothing of it is left to end.
    OpenThePreGameScreen(second);
    ASSERT_TRUE(PlayFromThePreGameScreen(second));
    ASSERT_TRUE(AwaitTheBackEnd());
    const int energyInTheBattle =
        Root().userProgressionData->energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc());
    const std::string round = BattleRound();
    const std::string userId = Root().clientApi->GetLoginUser().userId;
    {
        ServerDatabase database(folder.Path() / "grix-server.sqlite");
        ASSERT_TRUE(GameRounds(database, userId).Find(round)) << "the back end has the battle under way";
    }
    RestartTheGame();
    ASSERT_TRUE(AwaitTheBackEnd());
    EXPECT_TRUE(Root().userProgressionData->gameRound.battle.gameRoundId.empty());
    {
        ServerDatabase database(folder.Path() / "grix-server.sqlite");
        EXPECT_FALSE(GameRounds(database, userId).Find(round)) << "the back end has ended it";
    }
    EXPECT_EQ(Root().userProgressionData->energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()),
              energyInTheBattle);
    ExpectTheDeviceAgreesWithTheBackEnd(second, "after the kill");
    EXPECT_FALSE(Root().userProgressionData->locations.IsLocationCompleted(second));
}

TEST_F(RefusedStartRoad, ABattleCutShortByTheClosingOfTheGameReportsWhatWasPlayedAndTheMapSaysItWasLost) {
    const std::string second = WinTheFirstPlace();
    ASSERT_FALSE(second.empty());
    Required(Root().settings).SetDisableTutorials(true);
    OpenThePreGameScreen(second);
    ASSERT_TRUE(PlayFromThePreGameScreen(second));
    Main& main = Required(BattleDriver());
    main.DismissTutorial(true);
    GameLogic& logic = Required(main.GetGameLogic());
    constexpr int kTurnsPlayed = 2;
    for (int turn = 0; turn < kTurnsPlayed; ++turn) {
        ASSERT_TRUE(FrameLoop::StepUntil([&] { return logic.AcceptsUserInput(Side::Player, false); }, 60));
        Required(main.GetGameCommander()).EndTurn(Side::Player);
        ASSERT_TRUE(FrameLoop::StepUntil([&] { return logic.GetTurn() > turn; }, 60));
    }
    // The enemy's turn ends, and the player's next one begins.
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return logic.AcceptsUserInput(Side::Player, false); }, 60));
    ASSERT_TRUE(AwaitTheBackEnd());

    // The loss is queued as the game starts again, before the log-in lets the queue send it.
    RestartTheGame();
    std::optional<FailEncounterRequestDto> loss;
    ASSERT_TRUE(FrameLoop::StepUntil(
        [&] {
            const Globals* root = Globals::GetDontCreate();
            if (root == nullptr || root->clientApi == nullptr) {
                return false;
            }
            for (const GameEvent& event : root->clientApi->GetGameEventQueueProcessor().QueuedEvents()) {
                if (event.gameEventType == "FAIL_LOCATION") {
                    loss = FromJson<FailEncounterRequestDto>(event.eventData.text);
                }
            }
            return loss.has_value();
        },
        60))
        << "the next start counts the battle as lost";
    EXPECT_EQ(loss->locationId, second);
    ASSERT_TRUE(loss->levelPlayData.has_value());
    EXPECT_EQ(loss->levelPlayData->turnsPlayed, kTurnsPlayed) << "the turns that ended";
    EXPECT_FALSE(loss->levelPlayData->levelId.empty());
    EXPECT_EQ(loss->levelPlayData->levelEndReason, "LOSE");

    ASSERT_TRUE(FrameLoop::StepUntil(
        [] {
            const Globals* root = Globals::GetDontCreate();
            return root != nullptr && root->menuSystems != nullptr && OpenMessage() != nullptr &&
                   engine::Scene::FindComponent<WorldMap>();
        },
        60))
        << "the map tells of the loss";
    const engine::Node& description = Required(OpenMessage()->GetNode().FindDescendant("Description"));
    EXPECT_EQ(Required(description.GetComponent<Label>()).Text(),
              LocalizationUtil::GetString("term:ui/battle_cut_short"));
    OpenMessage()->OnOk();
    FrameLoop::StepSeconds(2);
    EXPECT_EQ(OpenMessage(), nullptr) << "told once";
    EXPECT_TRUE(Root().userProgressionData->gameRound.cutShortLocationId.empty());
}

TEST_F(RefusedStartRoad, AFirstBattleCutShortThenPlayedAgainAndWonIsNotToldAsLost) {
    StartServer({});
    PrepareClientStartUp(serverUrl);
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(PlayTheIntroByPointer());
    const std::string first = BattleLocation();
    ASSERT_TRUE(AwaitTheBackEnd());
    ASSERT_FALSE(Root().userProgressionData->gameRound.battle.gameRoundId.empty()) << "the battle is under way";

    // Closed in the middle of the first battle, the game counts it as lost and starts it again, and it is won.
    RestartTheGame();
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return BattleRunsAt(first); }, 60));
    ASSERT_TRUE(AwaitTheBackEnd());
    WinTheBattle();
    ContinueFromTheResult();
    ASSERT_TRUE(AwaitTheBackEnd());
    EXPECT_TRUE(Root().userProgressionData->locations.IsLocationCompleted(first));

    FrameLoop::StepSeconds(3);
    if (const MessagePopup* message = OpenMessage()) {
        const engine::Node& description = Required(message->GetNode().FindDescendant("Description"));
        EXPECT_NE(Required(description.GetComponent<Label>()).Text(),
                  LocalizationUtil::GetString("term:ui/battle_cut_short"))
            << "the place was won since";
    }
    EXPECT_TRUE(Root().userProgressionData->gameRound.cutShortLocationId.empty());
    EXPECT_TRUE(Root().userProgressionData->gameRound.cutShort.gameRoundId.empty());
}

TEST_F(RefusedStartRoad, TheFirstLostBattleBringsItsOfferOnTheMap) {
    const std::string second = WinTheFirstPlace();
    ASSERT_FALSE(second.empty());
    // The map's lessons would hold every other popup back until they are followed.
    Required(Root().settings).SetDisableTutorials(true);
    // The result screen's link to the hero, followed while the map was still busy with its intro and never opened:
    // going into the next battle drops it, so the map after the defeat shows its offer, not the hero.
    ForceNavigation::ForceNavigate(DeepLink::Create(DeepLink::DeepLinkPart::HeroMenu));
    OpenThePreGameScreen(second);
    ASSERT_TRUE(PlayFromThePreGameScreen(second));
    Main& main = Required(BattleDriver());
    main.DismissTutorial(true);
    FrameLoop::StepSeconds(0.5f);
    Required(main.GetGameLogic()).CheatLose();

    // The hint after the defeat, then the level-failed screen, which the player leaves for the map.
    ASSERT_TRUE(FrameLoop::StepUntil(
        [] {
            if (EndGameSwipe* hint = Menus().GetEndGameSwipe(false); hint != nullptr && hint->IsOpen()) {
                hint->OnOk();
            }
            const PreGameMenu* failed = Menus().GetLevelFailedMenu(false);
            return failed != nullptr && failed->IsOpen();
        },
        60));
    ASSERT_TRUE(AwaitTheBackEnd());
    Required(Menus().GetLevelFailedMenu(false)).Back();
    const std::function<bool()> offerShows = [] {
        const SpecialOfferPopup* popup = Menus().GetSpecialOfferPopup(false);
        return popup != nullptr && popup->IsOpen() && popup->GetProduct() != nullptr &&
               popup->GetProduct()->productId == "product_offer_first_defeat";
    };
    EXPECT_TRUE(FrameLoop::StepUntil(offerShows, 60)) << "the back end's offer pops up on the map";
    const auto offers = Root().userProgressionData->store.GetAvailableDynamicProducts();
    EXPECT_TRUE(std::ranges::any_of(offers, [](const auto& offer) {
        return offer != nullptr && offer->productId == "product_offer_first_defeat";
    })) << "and the store can list it";
}

}  // namespace
}  // namespace grix
