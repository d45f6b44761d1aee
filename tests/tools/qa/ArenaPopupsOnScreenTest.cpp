#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/tuning/AiConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/leaderboards/screens/TierUpPopup.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/pvp/screens/PvpDuelMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/pvp/screens/PvpSeasonResetPopup.h"
#include "features/store/screens/ClaimRewardPopup.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/small/DebugProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "server/ServerArena.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/tools/BackEndBattle.h"
#include "support/tools/OnScreenClient.h"
#include "support/tools/TestGrixServer.h"
#include "tools/headless/LevelTestResult.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// Real seconds for the back end's answers and the screens' sequences on a busy machine.
constexpr float kWaitSeconds = 60;
/// A won duel makes this the fourth point, which completes the first tier.
constexpr int kScoreBeforeTheTier = 3;
/// The bots may lose a duel: a few are fought until one is won.
constexpr int kDuelsToWinOne = 3;
/// The popups that may come before the season's reset: the day's claim and its loot, the day's login reward.
constexpr int kPopupsBeforeTheReset = 6;
/// Game seconds for a claim whose answer has arrived to show on the device.
constexpr float kClaimLandsWithin = 5;
constexpr std::string_view kNoMoveLeft = "no possible moves";
/// The longest that the test runs on a loaded machine under the sanitizers.
constexpr TimeSpan kTheTestsLength = TimeSpan::FromMinutes(30);

using OnScreen::TapInView;

class ArenaPopupsOnScreen : public testing::Test {
protected:
    void SetUp() override {
        // A bot whose board has no move left ends its turn and says so: the duel goes on.
        TestLog::AllowErrors(kNoMoveLeft);
        // The back end bounds a duel's turns by the time since its start, on the clock that the frames and the bots'
        // turns move on.
        engine::DeviceClock::Set(engine::DeviceClock::UtcNow());
    }

    bool Settled() {
        return QaClient::StepUntil([&] { return client->Root().clientApi->GetGameEventQueueSize() == 0; },
                                   kWaitSeconds);
    }

    /// Frames until the condition holds, for at most that much game time: what comes a moment after an answer that
    /// has arrived comes within game time, however slowly a loaded machine draws the frames.
    static bool StepGameSecondsUntil(const std::function<bool()>& condition, float gameSeconds) {
        for (int frame = 0; frame < static_cast<int>(gameSeconds * 60); ++frame) {
            if (condition()) {
                return true;
            }
            QaClient::Frame();
        }
        return condition();
    }

    /// The arena opened as the game-modes screen opens it, its duels in.
    PvpMenu* OpenTheArena() {
        PvpMenu* arena = client->Menus().GetPvpMenu();
        arena->Show({});
        const PvpProgression& pvp = *client->Progression().pvpProgression;
        const bool shown = QaClient::StepUntil(
            [&] {
                const PvpDuelMenu* duels = arena->GetDuelMenu();
                return !pvp.IsWaitingForPvpData() && duels != nullptr && !duels->GetDuelElements().empty();
            },
            kWaitSeconds);
        return shown ? arena : nullptr;
    }

    /// The first duel on offer, fought on the device by the bots with the seeds of its start and reported as the
    /// battle's end reports it, while the arena is closed as it is for a battle. True when it was won.
    bool FightTheFirstDuel(PvpMenu& arena) {
        UserProgression& progression = client->Progression();
        const std::shared_ptr<Encounter> encounter = arena.GetDuelMenu()->GetDuelElements().front()->GetEncounter();
        arena.Close();
        QaClient::StepSeconds(0.5f);
        // The line-up that the pre-game screen puts in, the arena's own.
        std::vector<const UnitTypeConfig*> lineup;
        for (const char* unitId : {"unit_nisse", "unit_bear", "unit_landwight", "unit_beaver_warrior"}) {
            lineup.push_back(progression.gameConfig.GetUnit(unitId, true));
        }
        encounter->UpdatePlayerUnits(lineup, lineup, progression.userProgressionData, progression.gameConfig);

        const std::optional<StartEncounterResponse> answer = BackEndBattle::Start(progression, encounter);
        if (!answer) {
            return false;
        }
        const AiConfig& hard = *progression.gameConfig.GetAiConfig(BotType::Hard);
        const LevelTestResult result =
            BackEndBattle::Play(progression, encounter, *answer, hard, *encounter->pvp->match->aiConfig);
        if (result.gameResult == nullptr) {
            return false;
        }
        const GameEndData& end = *result.gameResult;
        BackEndBattle::TakeThePlayersTime(end);
        EXPECT_TRUE(BackEndBattle::Complete(progression, encounter, *answer, result.gameResult));
        return end.IsVictory();
    }

    /// Whether a screen of the stack is the arena's tier-up or season-reset popup, whatever part of it the stack holds.
    bool IsTheArenasOwn(const AModal& modal) const {
        MenuSystems& menus = client->Menus();
        const TierUpPopup* tierUp = menus.GetPvpTierUpPopup(false);
        const PvpSeasonResetPopup* reset = menus.GetPvpSeasonResetPopup(false);
        for (const Node* own :
             {tierUp != nullptr ? &tierUp->GetNode() : nullptr, reset != nullptr ? &reset->GetNode() : nullptr}) {
            if (own != nullptr && (modal.GetNode().IsChildOf(*own) || own->IsChildOf(modal.GetNode()))) {
                return true;
            }
        }
        return false;
    }

    /// Popups of the map over the arena other than the arena's own, each left by the back key as a player leaves it.
    void LeaveOtherPopups() {
        constexpr int kAtMost = 10;
        for (int tries = 0; tries < kAtMost; ++tries) {
            QaClient::StepSeconds(1);
            bool other = false;
            for (const ModalManager::LayerStack& entry : client->Menus().modalManager.Stack()) {
                const AModal* modal = entry.modal.Get();
                if (modal != nullptr && modal->IsOpen(false) && entry.group == ModalGroup::Popups &&
                    !IsTheArenasOwn(*modal)) {
                    other = true;
                }
            }
            if (!other) {
                return;
            }
            // The day's claim is answered by its claim, as a player answers it.
            if (const ClaimRewardPopup* claim = client->Menus().GetClaimDailyRewardPopup(false);
                claim != nullptr && claim->IsOpen() && TapInView(claim->buttonBlueprint->GetNode())) {
                continue;
            }
            engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::Escape, .down = true});
            QaClient::Frame();
            engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::Escape, .down = false});
        }
    }

    /// The loot that a claim opens a moment later, when it does, tapped through by its tap handler as the navigation
    /// bot taps it (a creature it summons shown and left too); true once it has closed.
    bool TapThroughTheLoot() {
        constexpr float kLootComesWithin = 5;
        MenuSystems& menus = client->Menus();
        const auto lootShows = [&] {
            const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false);
            return loot != nullptr && loot->IsOpen(false);
        };
        // The claim's answer first, in real time; the loot that it opens then comes within game time.
        if (!Settled()) {
            return false;
        }
        if (!StepGameSecondsUntil(lootShows, kLootComesWithin)) {
            return true;
        }
        return QaClient::StepUntil(
            [&] {
                if (!lootShows()) {
                    return true;
                }
                menus.GetLootOpeningMenu(false)->OnUserTap();
                QaClient::StepSeconds(0.5f);
                if (UnitProfileMenu* profile = menus.GetUnitProfileMenu(false);
                    profile != nullptr && profile->IsOpen(false)) {
                    profile->OnTapToContinue_Summoning();
                    QaClient::StepSeconds(0.5f);
                }
                return false;
            },
            kWaitSeconds);
    }

    /// The screens on the stack, lowest first, for a failure's message.
    std::string OpenScreens() const {
        std::string names;
        for (const ModalManager::LayerStack& entry : client->Menus().modalManager.Stack()) {
            if (entry.modal.Get() != nullptr) {
                names += entry.modal->TypeName() + (entry.modal->IsOpen(false) ? " " : " (closed) ");
            }
        }
        return names;
    }

    /// The developers' time travel, on the device and on the back end, whose clock is every player's.
    void TravelTo(DateTime when) {
        UserProgression& progression = client->Progression();
        DebugProgressionData& debug = progression.userProgressionData.debug;
        debug.offsetBySeconds += static_cast<int64_t>((when - TimeManager::ServerTimeUtc()).TotalSeconds());
        debug.UpdateTimeTravel();
        progression.gameEventService.Cheat_SetDebugData(debug.offsetBySeconds, debug.noLiveEvents, debug.noOffers,
                                                        debug.timeScaleStartOn, debug.timeScale,
                                                        debug.autoMigrateOffers);
    }

    std::vector<std::string> UnexpectedErrors(int since) const {
        std::vector<std::string> errors;
        for (std::string& error : client->ErrorsSince(since)) {
            if (error.find(kNoMoveLeft) == std::string::npos) {
                errors.push_back(std::move(error));
            }
        }
        return errors;
    }

    TestGrixServer backEnd;
    std::unique_ptr<QaClient> client;
};

// The arena as a player meets its popups: a won duel that completes a tier brings up the tier-up popup as the arena
// opens again, once the player has left what the map brought up over it meanwhile, and its claim pays the tier's
// reward on both sides; after the season's end (the developers' time travel) the arena shows the season-reset popup,
// whose claim leaves no result to claim on either side.
TEST_F(ArenaPopupsOnScreen, TheTierUpAndTheSeasonResetArePlayedAndClaimedOnTheArenasScreen) {
    client = std::make_unique<QaClient>(
        QaClient::Options{.server = backEnd.Url(), .startGame = true, .skipFirstBattles = true});
    ASSERT_TRUE(client->Start());
    ASSERT_TRUE(client->WaitForTheMap());
    ASSERT_TRUE(client->AnswerArrival());
    const int errorsBefore = client->ErrorCount();
    UserProgression& progression = client->Progression();
    UserProgressionData& player = progression.userProgressionData;
    {
        ScreenSampleContext context = client->Context();
        if (context.client.settings != nullptr) {
            context.client.settings->SetDisableTutorials(true);
        }
        SampleData::ReadyForTheArena(context);
    }
    ASSERT_TRUE(Settled());
    // A season's last hour pays no tier: a run that would meet it starts in the next season.
    const ServerArena::Season season = ServerArena::SeasonAt(TimeManager::ServerTimeUtc().ToUnixMilliseconds());
    if (TimeManager::ServerTimeUtc() + kTheTestsLength >= DateTime::FromUnixMilliseconds(season.endsOnMs)) {
        TravelTo(DateTime::FromUnixMilliseconds(season.nextStartsOnMs) + TimeSpan::FromDays(1));
        ASSERT_TRUE(Settled());
        ASSERT_TRUE(client->AnswerArrival());
    }

    // A won duel that makes the fourth point: the tier's reward waits on both sides.
    bool won = false;
    for (int duel = 0; duel < kDuelsToWinOne && !won; ++duel) {
        progression.pvpProgression->Cheat_SetScore(kScoreBeforeTheTier);
        ASSERT_TRUE(Settled());
        PvpMenu* arena = OpenTheArena();
        ASSERT_NE(arena, nullptr) << "the arena showed no duels";
        won = FightTheFirstDuel(*arena);
    }
    ASSERT_TRUE(won) << "no duel of " << kDuelsToWinOne << " was won";
    ASSERT_TRUE(player.pvp.HasUnclaimedTierUpReward());

    // The arena opens again after the battle: its tier bar climbs and the tier-up popup comes up over it.
    const int coinsBefore = player.items.GetAmountOf("currency_pvp");
    ASSERT_NE(OpenTheArena(), nullptr);
    // What the map brings up meanwhile (the day's login reward) comes up over the arena: the player leaves it first.
    LeaveOtherPopups();
    TierUpPopup* tierUp = nullptr;
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            tierUp = client->Menus().GetPvpTierUpPopup(false);
            return tierUp != nullptr && tierUp->IsOpen() && tierUp->button->IsInteractable();
        },
        kWaitSeconds))
        << "the tier-up popup did not come up over " << OpenScreens();
    QaClient::StepSeconds(1);
    ASSERT_TRUE(TapInView(tierUp->button->GetNode()));
    ASSERT_TRUE(QaClient::StepUntil([&] { return !tierUp->IsOpen(); }, kWaitSeconds)) << "the claim left it open";
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(TapThroughTheLoot()) << "the tier's loot does not close";
    EXPECT_FALSE(player.pvp.HasUnclaimedTierUpReward());
    EXPECT_GT(player.items.GetAmountOf("currency_pvp"), coinsBefore) << "the tier's reward";

    // The back end's full state agrees: no tier reward waits.
    int syncs = 0;
    Tracked listener;
    GlobalEvents::onGameStateSynced.Subscribe(&listener, [&syncs] { ++syncs; });
    progression.gameServices.SyncGameState();
    ASSERT_TRUE(QaClient::StepUntil([&] { return syncs > 0; }, kWaitSeconds));
    EXPECT_FALSE(player.pvp.HasUnclaimedTierUpReward());
    EXPECT_GT(player.items.GetAmountOf("currency_pvp"), coinsBefore);
    client->Menus().GetPvpMenu()->Close();
    QaClient::StepSeconds(0.5f);

    // The season's end: the next season has started when the arena opens again. The day that ended with it is
    // claimed first and its loot tapped through; then the season's reset comes up, and its claim leaves nothing.
    TravelTo(DateTime::FromUnixMilliseconds(
                 ServerArena::SeasonAt(TimeManager::ServerTimeUtc().ToUnixMilliseconds()).nextStartsOnMs) +
             TimeSpan::FromHours(1));
    ASSERT_TRUE(Settled());
    ASSERT_NE(OpenTheArena(), nullptr);
    PvpSeasonResetPopup* reset = nullptr;
    const auto resetShows = [&] {
        reset = client->Menus().GetPvpSeasonResetPopup(false);
        return reset != nullptr && reset->IsOpen() && reset->claimButton->IsInteractable();
    };
    for (int step = 0; step < kPopupsBeforeTheReset && !resetShows(); ++step) {
        LeaveOtherPopups();
        TapThroughTheLoot();
    }
    ASSERT_TRUE(QaClient::StepUntil(resetShows, kWaitSeconds))
        << "the season-reset popup did not come up over " << OpenScreens();
    EXPECT_TRUE(player.pvp.HasUnclaimedSeasonReset());
    // The day's claim may come up over it meanwhile: the player answers that first, then claims the season.
    for (int step = 0; step < kPopupsBeforeTheReset && player.pvp.HasUnclaimedSeasonReset(); ++step) {
        LeaveOtherPopups();
        TapThroughTheLoot();
        if (resetShows()) {
            TapInView(reset->claimButton->GetNode());
        }
        Settled();
        StepGameSecondsUntil([&] { return !player.pvp.HasUnclaimedSeasonReset(); }, kClaimLandsWithin);
    }
    ASSERT_FALSE(player.pvp.HasUnclaimedSeasonReset()) << "the season's claim did not go through: " << OpenScreens();
    ASSERT_TRUE(Settled());
    TapThroughTheLoot();
    syncs = 0;
    progression.gameServices.SyncGameState();
    ASSERT_TRUE(QaClient::StepUntil([&] { return syncs > 0; }, kWaitSeconds));
    EXPECT_FALSE(player.pvp.HasUnclaimedSeasonReset()) << "the back end's state";
    EXPECT_EQ(player.pvp.score, 0) << "the new season's score";
    const std::vector<std::string> errors = UnexpectedErrors(errorsBefore);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The store's lesson, due once the player holds arena medals, lights the header's Shop with its hand: a tap in the
// light opens the arena's coin store, which ends the lesson; the top bar's card of that store's trophies names them
// apart from the medals.
TEST_F(ArenaPopupsOnScreen, TheStoreLessonLightsTheShopWhoseTapOpensTheCoinStore) {
    client = std::make_unique<QaClient>(
        QaClient::Options{.server = backEnd.Url(), .startGame = true, .skipFirstBattles = true});
    ASSERT_TRUE(client->Start());
    ASSERT_TRUE(client->WaitForTheMap());
    ASSERT_TRUE(client->AnswerArrival());
    {
        ScreenSampleContext context = client->Context();
        FtueProgression& ftue = *context.progression.ftueProgression;
        for (const FtueStep step : lessons::ShownBeforeTheArena()) {
            ftue.SetStepCompleted(step, true);
        }
        ftue.SetStepCompleted(FtueStep::PvPTutorialShown, true);
        SampleData::ReadyForTheArena(context);
        SampleData::GiveAtLeast(context, context.content.standardItems.pvpCurrency, 10);
    }
    ASSERT_TRUE(Settled());

    PvpMenu* arena = OpenTheArena();
    ASSERT_NE(arena, nullptr) << "the arena showed no duels";
    ASSERT_TRUE(QaClient::StepUntil([&] { return arena->GetStoreTutorial() != nullptr; }, kWaitSeconds))
        << "the store's lesson did not come: " << OnScreen::OpenScreens(client->Menus());
    // The lesson goes with the arena, closed under it, and a later visit that it is due for again makes its own.
    arena->Close();
    QaClient::StepSeconds(1);
    EXPECT_EQ(arena->GetStoreTutorial(), nullptr) << "the lesson stayed behind the closed arena";
    client->Context().progression.userProgressionData.ftue.TempRemoveFtueStep(FtueStep::PvpMenuStoreTutorialShown);
    arena = OpenTheArena();
    ASSERT_NE(arena, nullptr) << "the arena showed no duels again";
    ASSERT_TRUE(QaClient::StepUntil([&] { return arena->GetStoreTutorial() != nullptr; }, kWaitSeconds))
        << "the store's lesson did not come again: " << OnScreen::OpenScreens(client->Menus());
    // The panel fades in and the light settles on its anchor.
    QaClient::StepSeconds(3);
    const BasicPopupContainer& lesson = *arena->GetStoreTutorial();
    EXPECT_FALSE(lesson.IsMissingAnchor());
    // Its words name the coin that the top bar counts above it, the trophies, apart from the medals it is due for.
    const TopBar* bar = MenuOf(client->Menus().topBar, false);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetCurrentDisplayedCurrency(), nullptr);
    EXPECT_NE(bar->GetCurrentDisplayedCurrency(), client->Context().content.standardItems.pvpCurrency);
    std::string trophies = LocalizationUtil::GetString("term:items/game_mode_coins_hero_arena_name");
    std::transform(trophies.begin(), trophies.end(), trophies.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string words;
    for (const engine::Label* label : lesson.GetScreen()->GetNode().GetComponentsInChildren<engine::Label>()) {
        if (label->GetNode().IsActiveInHierarchy()) {
            words += label->Text() + "|";
        }
    }
    EXPECT_NE(words.find(trophies), std::string::npos) << words;
    const Node* light = ScreenTour::FindActive(lesson.GetScreen()->GetNode(), "Hole1");
    ASSERT_NE(light, nullptr) << "the lesson lights nothing";
    const std::optional<Vector2> middle = ScreenTour::ScreenPointOf(*light);
    ASSERT_TRUE(middle.has_value()) << "its light is not on the screen";
    ScreenTour::Tap(*middle);
    EXPECT_TRUE(QaClient::StepUntil(
        [&] {
            const GameModeStorePopup* store = MenuOf(client->Menus().gameModeStorePopup, false);
            return store != nullptr && store->IsOpen();
        },
        kWaitSeconds))
        << "the tap in the light opened " << OnScreen::OpenScreens(client->Menus());
    EXPECT_TRUE(QaClient::StepUntil([&] { return arena->GetStoreTutorial() == nullptr; }, kWaitSeconds));
    // The top bar's card of the arena counts the store's trophies, named apart from the medals.
    const std::string card = LocalizationUtil::GetString("term:items/game_mode_coins_hero_arena_name");
    EXPECT_NE(card, client->Context().content.standardItems.pvpCurrency->GetDisplayName());
    EXPECT_EQ(card.find('/'), std::string::npos) << card;
}

}  // namespace
}  // namespace grix
