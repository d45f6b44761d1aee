#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "base/Tracked.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemType.h"
#include "content/units/UnitTypeConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/gamemodes/screens/GameModesMenuPvpSection.h"
#include "features/gamemodes/screens/GameModesMenuPvpTournamentSection.h"
#include "features/hero/screens/SpellSlotEquipAndCraftView.h"
#include "features/items/logic/ItemProgression.h"
#include "features/leaderboards/screens/PvpTrophyLeaderboardMenu.h"
#include "features/leaderboards/screens/TierUpPopup.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/pvp/screens/PostGamePvpContent.h"
#include "features/pvp/screens/PreGameMenuPvpContent.h"
#include "features/pvp/screens/PvpDuelMenu.h"
#include "features/pvp/screens/PvpLeaderboardElement.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/pvp/screens/PvpSeasonResetPopup.h"
#include "features/store/screens/ClaimRewardPopup.h"
#include "features/tournaments/screens/PvpTournamentDuelMenu.h"
#include "features/tournaments/screens/PvpTournamentEndedPopup.h"
#include "features/tournaments/screens/PvpTournamentJoinMenu.h"
#include "features/tournaments/screens/PvpTournamentLeaderboardMenu.h"
#include "features/tournaments/screens/PvpTournamentMenu.h"
#include "features/tournaments/screens/PvpTournamentPickBoutMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/GameModeResponses.h"
#include "messages/responses/PvpResponses.h"
#include "presentation/battle/Main.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/events/GameEvent.h"
#include "server/LocalServer.h"
#include "server/ServerTestClient.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/engine/TestInput.h"
#include "support/tools/OnScreenClient.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/items/ItemIcon.h"

namespace grix {
namespace {

using namespace servertest;

// Real seconds: the client and the back end run at the machine's pace, which a loaded machine slows many times over.
constexpr float kPatience = 60;
/// Game seconds of the post-game revealing a duel's rewards one by one, a completed creature's count included.
constexpr float kRewardsRevealSeconds = 8;
/// A bot whose board has no move left ends its turn and says so: the duel goes on.
constexpr std::string_view kNoMoveLeft = "no possible moves";
constexpr const char* kSecondsName = "Ragna Tidewind";
constexpr const char* kTournamentConfig = "eventconfig_pvp_tournament";
constexpr int kTournamentLevel = 10;
constexpr const char* kSecondSunSpell = "item_spell_blindinglight";

using OnScreen::FindShown;
using OnScreen::OpenScreens;
using OnScreen::Tap;
using OnScreen::TapPastThePostGame;

/// The texts of the labels shown under the node, apart by bars, for a check to look in.
std::string TextsUnder(const Node& node) {
    std::string texts;
    for (const engine::Label* label : node.GetComponentsInChildren<engine::Label>()) {
        if (label->GetNode().IsActiveInHierarchy() && !label->Text().empty()) {
            texts += label->Text() + "|";
        }
    }
    return texts;
}

/// The place on the arena's card once it has counted to the place that `expected` reads: the card counts the move in
/// the league only after the arena has loaded and its tier bar has taken the gains, which a loaded machine's loading
/// holds back for real seconds. What the card shows when the count never gets there.
std::string PlaceCountedTo(const PvpDuelMenu& duels, const std::function<std::string()>& expected) {
    QaClient::StepUntil([&] { return duels.playerPositionText->Text() == expected(); }, kPatience);
    return duels.playerPositionText->Text();
}

GameLogic* RunningBattle() {
    for (const Main* main : engine::Scene::FindComponents<Main>()) {
        GameLogic* logic = main->GetGameLogic();
        if (logic != nullptr && logic->IsGameRunning()) {
            return logic;
        }
    }
    return nullptr;
}

/// The open pre-game screen's Play, which takes a tap once the sheet has settled, tapped until the duel comes; false
/// when it did not.
bool PlayUntilTheDuelComes(MenuSystems& menus) {
    return QaClient::StepUntil(
        [&] {
            if (const PreGameMenu* shown = menus.GetPreGameMenu(false); shown != nullptr && shown->IsOpen()) {
                Tap(FindShown(shown->GetNode(), "PlayButton"));
            }
            QaClient::StepSeconds(1);
            return RunningBattle() != nullptr;
        },
        kPatience);
}

/// Reads and closes the lesson popup that the battle shows, as a player does: with its button, or a tap.
void ReadLessons() {
    for (const TutorialPopup* lesson : engine::Scene::FindComponents<TutorialPopup>()) {
        if (!lesson->GetNode().IsActiveInHierarchy()) {
            continue;
        }
        for (const engine::Button* control : lesson->GetNode().GetComponentsInChildren<engine::Button>()) {
            if (Tap(&control->GetNode())) {
                QaClient::StepSeconds(0.5f);
                return;
            }
        }
        ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
        QaClient::StepSeconds(0.5f);
        return;
    }
}

/// A developers' key of the battle on show: W wins it, B hands the player's side to the bot, which plays its moves.
void PressKey(engine::KeyCode key) {
    engine::Input::Inject(engine::KeyEvent{.key = key, .down = true});
    QaClient::Frame();
    engine::Input::Inject(engine::KeyEvent{.key = key, .down = false});
    QaClient::Frame();
}

/// Plays the duel on show to its post-game screen: the bot plays the player's first turns with real moves, since the
/// back end refuses a win before a turn was played, and the developers' win key ends it then. The duel is given
/// seconds of frames (60 a second, whatever the machine's pace), since a loaded machine slows the bot's turns many
/// times over, and a floor of real time, since the bots search their moves on worker threads at the machine's pace
/// while the frames run on.
bool WinTheDuel(MenuSystems& menus) {
    constexpr int kTurnsBeforeTheWin = 2;
    constexpr int kDuelLimitSeconds = 600;
    const auto realFloor = std::chrono::steady_clock::now() + std::chrono::duration<float>(kPatience * 2);
    const auto postGameOpen = [&menus] {
        const PostGameMenu* postGame = menus.GetPostGameMenu(false);
        return postGame != nullptr && postGame->IsOpen(false);
    };
    bool botPlays = false;
    for (int second = 0;
         (second < kDuelLimitSeconds || std::chrono::steady_clock::now() < realFloor) && !postGameOpen(); ++second) {
        if (GameLogic* battle = RunningBattle()) {
            ReadLessons();
            if (battle->GetTurn() < kTurnsBeforeTheWin) {
                if (!botPlays) {
                    PressKey(engine::KeyCode::B);
                    botPlays = true;
                }
            } else {
                PressKey(engine::KeyCode::W);
            }
        }
        QaClient::StepSeconds(1);
    }
    return postGameOpen();
}

/// The duel on show played to its end by the player's bot, the developers' key that hands the player's side to it: the
/// end that the battle decided, or null when the post-game did not come.
std::shared_ptr<GameEndData> PlayTheDuelByTheBot(MenuSystems& menus) {
    constexpr int kDuelLimitSeconds = 900;
    const auto postGameOpen = [&menus] {
        const PostGameMenu* postGame = menus.GetPostGameMenu(false);
        return postGame != nullptr && postGame->IsOpen(false);
    };
    bool botPlays = false;
    for (int second = 0; second < kDuelLimitSeconds && !postGameOpen(); ++second) {
        if (RunningBattle() != nullptr) {
            ReadLessons();
            if (!botPlays) {
                PressKey(engine::KeyCode::B);
                botPlays = true;
            }
        }
        QaClient::StepSeconds(1);
    }
    if (!postGameOpen()) {
        return nullptr;
    }
    for (const Main* main : engine::Scene::FindComponents<Main>()) {
        if (main->GetGameEndData() != nullptr) {
            return main->GetGameEndData();
        }
    }
    return nullptr;
}

/// The arena's standing as one side holds it.
struct Standing {
    int rating = 0;
    int score = 0;
    int leagueIndex = 0;
    int tierIndex = 0;

    bool operator==(const Standing&) const = default;
};

Standing StandingOf(const PvpProgressionData& pvp) {
    return {.rating = pvp.rating,
            .score = pvp.score,
            .leagueIndex = pvp.leagueIndex,
            .tierIndex = pvp.GetActualTierIndex()};
}

void PrintTo(const Standing& standing, std::ostream* out) {
    *out << "rating " << standing.rating << ", score " << standing.score << ", league " << standing.leagueIndex
         << ", tier " << standing.tierIndex;
}

/// What the screens and records showed on a duel's way from the map back to the arena.
struct DuelWalk {
    /// Where the walk stopped short, and what was open then; empty when it went through.
    std::string stoppedAt;
    std::vector<size_t> unitsOnOffer;
    bool secondOnOffer = false;
    bool preGameDuelBlock = false;
    /// Play stands as the pre-game screen's main action, not a pass to buy in its place.
    bool preGamePlays = false;
    int ratingGain = 0;
    std::string opponentName;
    Standing before;
    /// The post-game screen's duel block: opponent, rating gained, place, and the place that the record holds.
    bool postGameDuelBlock = false;
    std::string postGameOpponent;
    bool ratingGainedShown = false;
    std::string ratingGainedText;
    std::string placeText;
    std::string placeHeld;
    Standing afterTheAnswer;
    /// The arena's card once the post-game screen has led back to it, and its place once the card has counted.
    std::string placeShown;
    /// The player's own row on the arena's league board, opened by its tab after the card.
    std::string boardPlace;
    std::string ratingShown;
    std::string ratingHeld;
    std::string tierShown;
    int tierHeld = 0;
    bool dailyRewardShown = false;
    size_t dailyRewardItems = 0;
    Standing shown;
    Standing afterTheSync;
    std::vector<std::string> errors;
};

/// What a duel won at once, before a turn was played, left on the device and on the back end.
struct UnfitDuel {
    std::string stoppedAt;
    Standing before;
    Standing afterTheAnswer;
    Standing afterTheSync;
    int endsApplied = 0;
    std::string openAfter;
    /// The message over the battle, whose OK leads back to the arena.
    std::string told;
    bool preGameShown = false;
    std::string ratingShown;
    std::string ratingHeld;
    /// Back in the arena: the refusal said again, the asks for duels that the back end applied after the refused end,
    /// the spent duel on offer once more, and a fresh duel's Play started and let begin by the back end.
    bool toldAgain = false;
    int offersAskedAfter = 0;
    bool spentDuelOffered = false;
    bool freshDuelStarts = false;
};

/// What the screens and the back end showed on a tournament's way from the map through a bout and its claim.
struct TournamentWalk {
    std::string stoppedAt;
    bool joinShown = false;
    /// The asks for opponents that the back end had applied once the opponents to pick stood on the screen.
    int asksToJoin = 0;
    int battlesEndedBefore = 0;
    int battlesEnded = 0;
    size_t opponentsOnOffer = 0;
    bool secondOnOffer = false;
    int duelsFought = 0;
    int duelsInTheBout = 0;
    /// With the duels played by the player's bot: how each ended.
    std::vector<std::shared_ptr<GameEndData>> ends;
    bool lineupChanged = false;
    bool spellChanged = false;
    bool boutClaimed = false;
    /// With the first claim of the bout refused: whether the player was told, and whether the bout view came back
    /// with its claim.
    bool refusalTold = false;
    bool claimOfferedAgain = false;
    int pointsHeld = 0;
    /// The texts of the bout view's reward lane, and of the leaderboard tab.
    std::string laneTexts;
    std::string leaderboardTexts;
    std::string playerName;
    std::string liveEventId;
    std::vector<std::string> errors;
};

/// What the tournament's screens showed of its end-of-event reward, after its end, through a refused claim and a
/// granted one.
struct EndRewardWalk {
    std::string stoppedAt;
    bool offeredFirst = false;
    /// After the refused claim: the run still held unclaimed, and its place's reward still to claim.
    bool keptAfterRefusal = false;
    std::string afterRefusal;
    bool offeredAgain = false;
    bool lootShown = false;
    bool runClaimed = false;
    int claimsApplied = 0;
    int diamondsGained = 0;
    /// What a full state after the claimed run found apart from the device's records.
    std::vector<std::string> syncErrors;
};

/// What the arena showed of a tier reached by a duel's win: its tier-up popup, and its claim.
struct TierUpWalk {
    std::string stoppedAt;
    int tierBefore = 0;
    int tierAfter = 0;
    bool popupShown = false;
    bool rewardOnPopup = false;
    int claimsApplied = 0;
    bool leftToClaim = true;
    /// The card's place, counted after the claim, and the place that the duel's answer gave.
    std::string placeShown;
    std::string placeHeld;
    /// The device's items against a full state's after the claim: what stood apart.
    std::vector<std::string> syncErrors;
};

/// What the arena's leaderboard tab showed, by taps: the hall of fame, the own row, and another player's profile.
struct BoardWalk {
    std::string stoppedAt;
    bool hallOfFameShown = false;
    bool ownRowShown = false;
    std::string profileAsked;
    std::string profileShown;
};

/// What the arena showed once its season had ended on the back end's clock: the reset popup and its reward.
struct SeasonEndWalk {
    std::string stoppedAt;
    int seasonBefore = 0;
    int seasonAfter = 0;
    bool dailyClaimShown = false;
    int dailyClaimsApplied = 0;
    bool resetShown = false;
    bool rewardShown = false;
    bool lootShown = false;
    int claimsApplied = 0;
    bool resultLeftToClaim = true;
    int ratingAfter = 0;
};

/// A local back end with a second player, who has opened the arena once with four creatures and the hero level that
/// the arena asks: its line-up is the defence that the other players of its league are offered.
class ArenaWalk : public testing::Test {
protected:
    void SetUp() override {
        TestLog::AllowErrors(kNoMoveLeft);
        const int port = server->Start();
        RawClient raw(port);
        second = raw.Register("the second player");
        std::vector<GameEvent> events{
            Plain("name", "SET_AUTO_GENERATED_PLAYER_DATA",
                  fmt::format(R"({{"name":"{}","avatar":"avatar_owl"}})", kSecondsName)),
            Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":6,"experienceOnLevel":0})"),
            Cheat("units", "CHEAT__UNLOCK_UNITS",
                  R"({"unitIds":["unit_nisse","unit_bear","unit_landwight","unit_beaver_warrior"]})")};
        for (const auto& [element, unitId] :
             {std::pair("RED", "unit_nisse"), std::pair("YELLOW", "unit_bear"), std::pair("GREEN", "unit_landwight"),
              std::pair("PURPLE", "unit_beaver_warrior")}) {
            for (const char* mode : {"Campaign", "Pvp"}) {
                events.push_back(Plain(
                    fmt::format("{}-{}", element, mode), "UPDATE_LINEUP_2",
                    fmt::format(R"({{"unitElement":"{}","unitId":"{}","gameMode":"{}"}})", element, unitId, mode)));
            }
        }
        events.push_back(Plain("arena", "GET_PVPS_3", "{}"));
        for (const EventResultDto& result : Results(raw.Batch(second, events))) {
            ASSERT_EQ(Outcome(result), "SUCCESS")
                << (result.failure && result.failure->failureData ? result.failure->failureData->message : "");
        }
    }

    void TearDown() override { server->Stop(); }

    /// The back end stopped and started again on its data and port with cheats refused, as the players' back end
    /// serves the player that a developer's back end set up.
    void RestartWithoutCheats() {
        const int port = std::stoi(server->Url().substr(server->Url().rfind(':') + 1));
        server->Stop();
        server.reset();
        options.allowCheats = false;
        options.port = port;
        server = std::make_unique<LocalServer>(options);
        server->Start();
    }

    /// The client on the map, past the first battles, with the arena's hero level and four creatures in its line-up;
    /// the lessons that a newly opened arena gives stay away, as on the tour.
    bool OnTheMapReadyForTheArena() {
        client = std::make_unique<QaClient>(
            QaClient::Options{.server = server->Url(), .startGame = true, .skipFirstBattles = true});
        if (!client->Start() || !client->WaitForTheMap() || !client->AnswerArrival()) {
            return false;
        }
        ScreenSampleContext context = client->Context();
        if (context.client.settings != nullptr) {
            context.client.settings->SetDisableTutorials(true);
        }
        SampleData::ReadyForTheArena(context);
        // What the new level and creatures bring up on the map is answered first.
        return Settled() && client->AnswerArrival();
    }

    bool Settled() const {
        return QaClient::StepUntil([&] { return client->Root().clientApi->GetGameEventQueueSize() == 0; }, kPatience);
    }

    /// Map, Play, and the mode's panel of the game-modes screen tapped once it shows; false, with the reason in
    /// `fault`, when Play shows none.
    template <class Panel>
    bool TapPlayAndItsPanel(std::string_view mode, std::string& fault) {
        MenuSystems& menus = client->Menus();
        WorldMenu& world = *menus.WorldMenu();
        Tap(&world.playButton->GetNode());
        Panel* panel = nullptr;
        QaClient::StepUntil(
            [&] {
                for (Panel* found : world.GetNode().Root().GetComponentsInChildren<Panel>()) {
                    if (found->GetNode().IsActiveInHierarchy()) {
                        panel = found;
                        return true;
                    }
                }
                return false;
            },
            kPatience);
        if (panel == nullptr) {
            fault = fmt::format("Play shows no {} panel; open: {}", mode, OpenScreens(menus));
            return false;
        }
        QaClient::StepSeconds(0.5f);
        Tap(&panel->GetNode());
        return true;
    }

    /// Map, Play, the arena's panel: the arena open with its duels on offer; null, with the reason in `fault`, when
    /// a step did not come.
    PvpMenu* TapIntoTheArena(std::string& fault) {
        MenuSystems& menus = client->Menus();
        if (!TapPlayAndItsPanel<GameModesMenuPvpSubSection>("arena", fault)) {
            return nullptr;
        }
        PvpMenu* arena = nullptr;
        const PvpProgression& pvp = *client->Progression().pvpProgression;
        const bool shown = QaClient::StepUntil(
            [&] {
                arena = menus.GetPvpMenu(false);
                const PvpDuelMenu* duels = arena != nullptr ? arena->GetDuelMenu() : nullptr;
                return arena != nullptr && arena->IsOpen() && !pvp.IsWaitingForPvpData() && duels != nullptr &&
                       !duels->GetDuelElements().empty();
            },
            kPatience);
        if (!shown) {
            fault = "the arena's panel opened no arena with duels; open: " + OpenScreens(menus);
            return nullptr;
        }
        // The cards grow into place one after the other before they take a tap.
        QaClient::StepSeconds(2);
        return arena;
    }

    /// The client brought to the map ready for the arena, and the arena opened from there by taps; null, with the
    /// reason in `stoppedAt`, when either did not come.
    PvpMenu* OpenTheArenaFromTheMap(std::string& stoppedAt) {
        if (!OnTheMapReadyForTheArena()) {
            stoppedAt = "the client did not come to the map";
            return nullptr;
        }
        return TapIntoTheArena(stoppedAt);
    }

    /// A duel won by taps with the score one short of the tier's end: back in the arena the tier-up popup shows its
    /// reward, whose button claims it once.
    TierUpWalk ReachATier() {
        TierUpWalk walk;
        PvpMenu* arena = OpenTheArenaFromTheMap(walk.stoppedAt);
        if (arena == nullptr) {
            return walk;
        }
        MenuSystems& menus = client->Menus();
        UserProgressionData& player = client->Progression().userProgressionData;
        // One point short of the next tier, on both sides.
        walk.tierBefore = player.pvp.GetActualTierIndex();
        client->Progression().pvpProgression->Cheat_SetScore(player.pvp.GetEndScore(walk.tierBefore) - 1);
        // All but one stone of each creature that the player lacks, so that the stones of the win's reward most
        // likely complete one, whose profile then stands over the post-game until the player summons it or goes back.
        for (const ItemConfig* stone : client->Progression().gameConfig.GetItemsOfType(ItemType::CreatureStone)) {
            if (stone->gem && stone->gem->unlocks != nullptr && !player.units.HasCollectedUnit(stone->gem->unlocks) &&
                stone->gem->numGemsToUnlockUnit > 1) {
                client->Progression().itemProgression->Cheat_AddItem(stone, stone->gem->numGemsToUnlockUnit - 1, true);
            }
        }
        if (!Settled()) {
            walk.stoppedAt = "the back end did not answer the score's or the stones' cheats";
            return walk;
        }
        const std::vector<PvpDuelElement*> cards = arena->GetDuelMenu()->GetDuelElements();
        if (cards.empty()) {
            walk.stoppedAt = "no duel on offer";
            return walk;
        }
        Tap(cards.front()->playButton.Get());
        if (!QaClient::StepUntil(
                [&] {
                    const PreGameMenu* preGame = menus.GetPreGameMenu(false);
                    return preGame != nullptr && preGame->IsOpen();
                },
                kPatience)) {
            walk.stoppedAt = "Fight opened no pre-game screen; open: " + OpenScreens(menus);
            return walk;
        }
        QaClient::StepSeconds(1.5f);
        if (!PlayUntilTheDuelComes(menus) || !WinTheDuel(menus)) {
            walk.stoppedAt = "the duel was not played to its win; open: " + OpenScreens(menus);
            return walk;
        }
        // The player watches the rewards come in before Continue.
        if (!Settled()) {
            walk.stoppedAt = "the back end did not answer the duel's end";
            return walk;
        }
        QaClient::StepSeconds(kRewardsRevealSeconds);
        const auto tierUpOpen = [&menus] {
            const TierUpPopup* popup = menus.GetPvpTierUpPopup(false);
            return popup != nullptr && popup->IsOpen();
        };
        walk.popupShown = QaClient::StepUntil(
            [&] {
                TapPastThePostGame(menus);
                QaClient::StepSeconds(0.5f);
                return RunningBattle() == nullptr && tierUpOpen();
            },
            kPatience * 2);
        if (!walk.popupShown) {
            walk.stoppedAt = fmt::format("no tier-up popup after the win (score {}, tier {}); open: {}",
                                         player.pvp.score, player.pvp.GetActualTierIndex(), OpenScreens(menus));
            return walk;
        }
        QaClient::StepSeconds(1.5f);
        const TierUpPopup& popup = *menus.GetPvpTierUpPopup(false);
        walk.rewardOnPopup = !popup.GetNode().GetComponentsInChildren<ItemIcon>().empty() ||
                             FindShown(popup.GetNode(), "Chest") != nullptr;
        Tap(FindShown(popup.GetNode(), "Open"));
        const bool claimed = QaClient::StepUntil(
            [&] {
                if (const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false); loot != nullptr && loot->IsOpen()) {
                    ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
                }
                QaClient::StepSeconds(0.5f);
                const PvpMenu* open = menus.GetPvpMenu(false);
                const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false);
                return !tierUpOpen() && (loot == nullptr || !loot->IsOpen()) && open != nullptr && open->IsOpen();
            },
            kPatience * 2);
        if (!claimed || !Settled()) {
            walk.stoppedAt = "the claim did not lead back to the arena; open: " + OpenScreens(menus);
            return walk;
        }
        QaClient::StepSeconds(2);
        walk.tierAfter = player.pvp.GetActualTierIndex();
        walk.claimsApplied = TimesApplied("CLAIM_PVP_TIER_REWARD_3");
        walk.leftToClaim = player.pvp.HasUnclaimedTierUpReward();
        const auto placeHeld = [&] {
            return player.pvp.playerPosition ? std::to_string(*player.pvp.playerPosition + 1) : "-";
        };
        walk.placeShown = PlaceCountedTo(*menus.GetPvpMenu(false)->GetDuelMenu(), placeHeld);
        walk.placeHeld = placeHeld();

        // A full state brings the back end's items: the reward was applied once, on both sides alike.
        std::optional<std::vector<std::string>> errors = ErrorsOfAFullState();
        if (!errors) {
            walk.stoppedAt = "no full state came after the claim";
            return walk;
        }
        walk.syncErrors = std::move(*errors);
        return walk;
    }

    /// The arena's leaderboard tab by taps: the hall of fame opened from its button and left by the back key, the own
    /// place's button scrolling to the own row, and another player's row opening that player's profile.
    BoardWalk WalkTheBoard() {
        BoardWalk walk;
        PvpMenu* arena = OpenTheArenaFromTheMap(walk.stoppedAt);
        if (arena == nullptr) {
            return walk;
        }
        MenuSystems& menus = client->Menus();
        Tap(FindShown(arena->GetNode(), "LeaderboardButton"));
        const Node* hallButton = nullptr;
        if (!QaClient::StepUntil([&] { return (hallButton = FindShown(arena->GetNode(), "HallOfFame")) != nullptr; },
                                 kPatience)) {
            walk.stoppedAt = "the leaderboard tab shows no hall of fame button; open: " + OpenScreens(menus);
            return walk;
        }
        QaClient::StepSeconds(0.5f);
        Tap(hallButton);
        const auto hallOpen = [&menus] {
            const PvpTrophyLeaderboardMenu* hall = menus.GetPvpHallOffFamePopup(false);
            return hall != nullptr && hall->IsOpen();
        };
        walk.hallOfFameShown = QaClient::StepUntil(hallOpen, kPatience);
        if (!walk.hallOfFameShown) {
            walk.stoppedAt = "the hall of fame button opened nothing; open: " + OpenScreens(menus);
            return walk;
        }
        QaClient::StepSeconds(1);
        TestInput::PressKey(engine::KeyCode::Escape);
        if (!QaClient::StepUntil([&] { return !hallOpen(); }, kPatience)) {
            walk.stoppedAt = "the back key did not leave the hall of fame; open: " + OpenScreens(menus);
            return walk;
        }
        QaClient::StepSeconds(1);
        if (!arena->IsOpen()) {
            walk.stoppedAt = "the back key from the hall of fame left the arena too; open: " + OpenScreens(menus);
            return walk;
        }

        // The board's rows come with the back end's page.
        const auto shownRows = [&arena] {
            std::vector<PvpLeaderboardElement*> rows;
            for (PvpLeaderboardElement* row : arena->GetNode().GetComponentsInChildren<PvpLeaderboardElement>()) {
                if (row->GetNode().IsActiveInHierarchy()) {
                    rows.push_back(row);
                }
            }
            return rows;
        };
        if (!QaClient::StepUntil([&] { return FindShown(arena->GetNode(), "YourPosition") != nullptr; }, kPatience)) {
            walk.stoppedAt = "the board shows no button to the own place; open: " + OpenScreens(menus);
            return walk;
        }
        QaClient::StepSeconds(1);
        Tap(FindShown(arena->GetNode(), "YourPosition"));
        QaClient::StepSeconds(1.5f);
        const Node* list = FindShown(arena->GetNode(), "List");
        const RectTransform* viewport = list != nullptr ? list->FindRect() : nullptr;
        const auto inView = [viewport](const Node& row) {
            const RectTransform* rect = row.FindRect();
            return viewport != nullptr && rect != nullptr &&
                   engine::WorldRectOf(*viewport).Contains(engine::WorldRectOf(*rect).Center());
        };
        PvpLeaderboardElement* other = nullptr;
        for (PvpLeaderboardElement* row : shownRows()) {
            if (row->IsMe()) {
                walk.ownRowShown = inView(row->GetNode());
            } else if (other == nullptr && !row->UserId().empty() && inView(row->GetNode())) {
                other = row;
            }
        }
        if (other == nullptr) {
            walk.stoppedAt = "no other player's row in view beside the own";
            return walk;
        }
        walk.profileAsked = other->UserId();
        Tap(&other->GetNode());
        const bool profileOpen = QaClient::StepUntil(
            [&] {
                const PlayerProfileMenu* profile = menus.GetPlayerProfileMenu(false);
                return profile != nullptr && profile->IsOpen();
            },
            kPatience);
        if (!profileOpen) {
            walk.stoppedAt = "the row opened no profile; open: " + OpenScreens(menus);
            return walk;
        }
        walk.profileShown = menus.GetPlayerProfileMenu(false)->ShownUserId();
        return walk;
    }

    /// A duel walked by taps from the map against the second player's defence, won, and back to the arena, with
    /// what each screen showed on the way.
    /// With `coverFirst`, the store is opened over the arena as soon as it shows again, and closed.
    DuelWalk WalkADuel(bool coverFirst = false) {
        DuelWalk walk;
        if (!OnTheMapReadyForTheArena()) {
            walk.stoppedAt = "the client did not come to the map";
            return walk;
        }
        const int errorsBefore = client->ErrorCount();
        MenuSystems& menus = client->Menus();
        UserProgressionData& player = client->Progression().userProgressionData;

        PvpMenu* arena = TapIntoTheArena(walk.stoppedAt);
        if (arena == nullptr) {
            return walk;
        }
        const PvpDuelElement* againstTheSecond = nullptr;
        for (const PvpDuelElement* card : arena->GetDuelMenu()->GetDuelElements()) {
            const std::shared_ptr<Encounter>& encounter = card->GetEncounter();
            if (encounter == nullptr || encounter->pvp == nullptr || encounter->pvp->match == nullptr) {
                walk.stoppedAt = "a duel card without its duel";
                return walk;
            }
            walk.unitsOnOffer.push_back(encounter->pvp->match->unitConfigs.size());
            if (encounter->pvp->match->opponentId == second.userId) {
                againstTheSecond = card;
            }
        }
        walk.secondOnOffer = againstTheSecond != nullptr;
        if (againstTheSecond == nullptr) {
            walk.stoppedAt = "no duel against the second player";
            return walk;
        }
        walk.ratingGain = againstTheSecond->GetEncounter()->pvp->ratingGain;
        walk.opponentName = againstTheSecond->name->Text();
        walk.before = StandingOf(player.pvp);

        Tap(againstTheSecond->playButton.Get());
        const auto preGameAgainstTheSecond = [&] {
            const PreGameMenu* preGame = menus.GetPreGameMenu(false);
            const std::shared_ptr<Encounter> shown = preGame != nullptr ? preGame->GetEncounter() : nullptr;
            return preGame != nullptr && preGame->IsOpen() && shown != nullptr && shown->pvp != nullptr &&
                   shown->pvp->match != nullptr && shown->pvp->match->opponentId == second.userId;
        };
        if (!QaClient::StepUntil(preGameAgainstTheSecond, kPatience)) {
            walk.stoppedAt = "Fight opened no pre-game screen against the second player; open: " + OpenScreens(menus);
            return walk;
        }
        QaClient::StepSeconds(1.5f);
        const PreGameMenuPvpContent* duelBlock =
            menus.GetPreGameMenu(false)->GetNode().GetComponentInChildren<PreGameMenuPvpContent>();
        walk.preGameDuelBlock = duelBlock != nullptr && duelBlock->GetNode().IsActiveInHierarchy();
        walk.preGamePlays = FindShown(menus.GetPreGameMenu(false)->GetNode(), "PlayPasses") == nullptr &&
                            FindShown(menus.GetPreGameMenu(false)->GetNode(), "PlayButton") != nullptr;

        if (!PlayUntilTheDuelComes(menus)) {
            walk.stoppedAt = "Play started no duel; open: " + OpenScreens(menus);
            return walk;
        }
        if (!WinTheDuel(menus)) {
            walk.stoppedAt = "the won duel did not end on the post-game screen; open: " + OpenScreens(menus);
            return walk;
        }
        const PostGamePvpContent* result =
            menus.GetPostGameMenu(false)->GetNode().GetComponentInChildren<PostGamePvpContent>();
        // The place comes with the back end's answer, which the screen waits for.
        if (result == nullptr ||
            !QaClient::StepUntil(
                [&] { return result->positionText && result->positionText->GetNode().IsActiveInHierarchy(); },
                kPatience)) {
            walk.stoppedAt = "the post-game screen never showed the place";
            return walk;
        }
        walk.postGameDuelBlock = result->GetNode().IsActiveInHierarchy();
        walk.postGameOpponent = result->opponentName->Text();
        walk.ratingGainedShown = result->pvpRatingGainedRoot->IsActiveInHierarchy();
        walk.ratingGainedText = result->pvpRatingGained->Text();
        walk.placeText = result->positionText->Text();
        walk.placeHeld = player.pvp.playerPosition ? std::to_string(*player.pvp.playerPosition + 1) : "-";
        walk.afterTheAnswer = StandingOf(player.pvp);

        // Continue leads back to the arena, which shows the new standing on the player's card.
        const bool backInTheArena = QaClient::StepUntil(
            [&] {
                TapPastThePostGame(menus);
                QaClient::StepSeconds(0.5f);
                const PvpMenu* open = menus.GetPvpMenu(false);
                return RunningBattle() == nullptr && open != nullptr && open->IsOpen();
            },
            kPatience * 2);
        if (!backInTheArena) {
            walk.stoppedAt = "the post-game screen did not lead back to the arena; open: " + OpenScreens(menus);
            return walk;
        }
        if (coverFirst) {
            // As a player who looks into the store before the card has counted the climb.
            const auto covered = [&menus] {
                const AModal* hub = menus.GetPvpMenu(false)->GetGameModeMenu()->GetModalComponent();
                return hub != nullptr && !menus.modalManager.IsModalOnTop(*hub);
            };
            Tap(FindShown(menus.GetPvpMenu(false)->GetNode(), "Store"));
            if (!QaClient::StepUntil(covered, kPatience)) {
                walk.stoppedAt = "the store did not open over the arena; open: " + OpenScreens(menus);
                return walk;
            }
            QaClient::StepSeconds(1);
            TestInput::PressKey(engine::KeyCode::Escape);
            if (!QaClient::StepUntil([&] { return !covered(); }, kPatience)) {
                walk.stoppedAt = "the back key did not leave the store; open: " + OpenScreens(menus);
                return walk;
            }
        }
        QaClient::StepSeconds(3);
        const PvpDuelMenu& duels = *menus.GetPvpMenu(false)->GetDuelMenu();
        walk.ratingShown = duels.playerRatingText->Text();
        walk.ratingHeld = std::to_string(player.pvp.rating);
        walk.tierShown = duels.tierText->Text();
        walk.tierHeld = player.pvp.GetVisibleTierNumber();
        walk.dailyRewardShown = duels.dailyRewardGroup && duels.dailyRewardGroup->IsActiveInHierarchy();
        walk.dailyRewardItems = duels.dialyRewardsRoot ? duels.dialyRewardsRoot->Children().size() : 0;
        walk.shown = StandingOf(player.pvp);
        walk.placeShown = PlaceCountedTo(duels, [&] { return walk.placeText; });

        // The league's board, by its tab: the player's own row.
        PvpMenu& hub = *menus.GetPvpMenu(false);
        Tap(FindShown(hub.GetNode(), "LeaderboardButton"));
        const PvpLeaderboardElement* ownRow = nullptr;
        QaClient::StepUntil(
            [&] {
                for (const PvpLeaderboardElement* row :
                     hub.GetNode().GetComponentsInChildren<PvpLeaderboardElement>()) {
                    if (row->GetNode().IsActiveInHierarchy() && row->IsMe()) {
                        ownRow = row;
                        return true;
                    }
                }
                return false;
            },
            kPatience);
        if (ownRow != nullptr) {
            QaClient::StepSeconds(1);
            walk.boardPlace = ownRow->positionText->GetNode().IsActiveInHierarchy() ? ownRow->positionText->Text()
                                                                                    : ownRow->positionTop3Text->Text();
        }
        Tap(FindShown(hub.GetNode(), "DuelsButton"));
        QaClient::StepSeconds(1);

        // The back end's record, as a full state brings it.
        int syncs = 0;
        Tracked listener;
        GlobalEvents::onGameStateSynced.Subscribe(&listener, [&syncs] { ++syncs; });
        client->Progression().gameServices.SyncGameState();
        if (!QaClient::StepUntil([&] { return syncs > 0; }, kPatience)) {
            walk.stoppedAt = "no full state came";
            return walk;
        }
        walk.afterTheSync = StandingOf(player.pvp);
        walk.errors = UnexpectedErrors(errorsBefore);
        return walk;
    }

    /// A duel from the map whose win the developers' key claims before a turn was played, which no real duel ends
    /// with: a players' back end, which refuses cheats, refuses the end, and the device takes the back end's standing
    /// back. The message that says so is tapped past, back to the arena.
    UnfitDuel WinADuelAtOnce() {
        UnfitDuel walk;
        PvpMenu* arena = OpenTheArenaFromTheMap(walk.stoppedAt);
        if (arena == nullptr) {
            return walk;
        }
        RestartWithoutCheats();
        MenuSystems& menus = client->Menus();
        UserProgressionData& player = client->Progression().userProgressionData;
        walk.before = StandingOf(player.pvp);
        // A duel is told by its offer and its opponent.
        const auto duelOf = [](const PvpDuelElement& card) {
            const Encounter* encounter = card.GetEncounter().get();
            const PvpEncounter* duel = encounter != nullptr ? encounter->pvp.get() : nullptr;
            return duel != nullptr && duel->match ? duel->encounterSetId + "/" + duel->match->opponentId
                                                  : std::string();
        };
        const PvpDuelElement& played = *arena->GetDuelMenu()->GetDuelElements().front();
        const std::string spent = duelOf(played);
        Tap(played.playButton.Get());
        if (!PlayUntilTheDuelComes(menus)) {
            walk.stoppedAt = "Play started no duel; open: " + OpenScreens(menus);
            return walk;
        }
        const int offersBefore = TimesApplied("GET_PVPS_3");
        // The key while the duel's intro still holds the board lets it pass: it is pressed until the duel has gone.
        const int endsBefore = TimesApplied("COMPLETE_LOCATION_3");
        QaClient::StepUntil(
            [&] {
                if (RunningBattle() != nullptr) {
                    ReadLessons();
                    PressKey(engine::KeyCode::W);
                }
                QaClient::StepSeconds(1);
                return RunningBattle() == nullptr;
            },
            kPatience);
        if (!Settled()) {
            walk.stoppedAt = "the end's answer never came";
            return walk;
        }
        QaClient::StepSeconds(2);
        walk.afterTheAnswer = StandingOf(player.pvp);
        walk.endsApplied = TimesApplied("COMPLETE_LOCATION_3") - endsBefore;
        walk.openAfter = OpenScreens(menus);
        const PreGameMenu* preGame = menus.GetPreGameMenu(false);
        walk.preGameShown = preGame != nullptr && preGame->IsOpen();
        MessagePopup* message = menus.GetMessagePopup(false);
        if (message == nullptr || !message->IsOpen()) {
            walk.stoppedAt = "the refusal was not told; open: " + walk.openAfter;
            return walk;
        }
        walk.told = TextsUnder(message->GetNode());
        Tap(FindShown(message->GetNode(), "OkButton"));
        const bool backInTheArena = QaClient::StepUntil(
            [&] {
                const PvpMenu* open = menus.GetPvpMenu(false);
                return RunningBattle() == nullptr && open != nullptr && open->IsOpen() && !Loader::IsLoading();
            },
            kPatience * 2);
        if (!backInTheArena) {
            walk.stoppedAt = "the refusal's OK did not lead back to the arena; open: " + OpenScreens(menus);
            return walk;
        }
        QaClient::StepSeconds(3);
        walk.ratingShown = menus.GetPvpMenu(false)->GetDuelMenu()->playerRatingText->Text();
        walk.ratingHeld = std::to_string(player.pvp.rating);
        int syncs = 0;
        Tracked listener;
        GlobalEvents::onGameStateSynced.Subscribe(&listener, [&syncs] { ++syncs; });
        client->Progression().gameServices.SyncGameState();
        if (!QaClient::StepUntil([&] { return syncs > 0; }, kPatience)) {
            walk.stoppedAt = "no full state came";
            return walk;
        }
        walk.afterTheSync = StandingOf(player.pvp);

        // The arena's fresh duels, without the spent one; the first of them plays.
        const PvpDuelMenu& duels = *menus.GetPvpMenu(false)->GetDuelMenu();
        if (!QaClient::StepUntil([&] { return !duels.GetDuelElements().empty(); }, kPatience)) {
            walk.stoppedAt = "the arena offered no duels after the refusal";
            return walk;
        }
        const std::string refusal = LocalizationUtil::GetString("term:ui/pre_game_end_refused");
        message = menus.GetMessagePopup(false);
        walk.toldAgain = message != nullptr && message->IsOpen() &&
                         TextsUnder(message->GetNode()).find(refusal) != std::string::npos;
        walk.offersAskedAfter = TimesApplied("GET_PVPS_3") - offersBefore;
        for (const PvpDuelElement* card : duels.GetDuelElements()) {
            walk.spentDuelOffered = walk.spentDuelOffered || (!spent.empty() && duelOf(*card) == spent);
        }
        const int startsBefore = TimesApplied("START_LOCATION_3");
        Tap(duels.GetDuelElements().front()->playButton.Get());
        walk.freshDuelStarts =
            PlayUntilTheDuelComes(menus) && Settled() && TimesApplied("START_LOCATION_3") == startsBefore + 1;
        return walk;
    }

    /// Map, Play, the tournament's panel beside the arena's: the tournament open; null, with the reason in `fault`.
    PvpTournamentMenu* TapIntoTheTournament(std::string& fault) {
        MenuSystems& menus = client->Menus();
        if (!TapPlayAndItsPanel<GameModesMenuPvpTournamentSection>("tournament", fault)) {
            return nullptr;
        }
        PvpTournamentMenu* tournament = nullptr;
        if (!QaClient::StepUntil(
                [&] {
                    tournament = menus.GetPvpTournamentMenu(false);
                    return tournament != nullptr && tournament->IsOpen();
                },
                kPatience)) {
            fault = "the tournament's panel opened no tournament; open: " + OpenScreens(menus);
            return nullptr;
        }
        QaClient::StepSeconds(1);
        return tournament;
    }

    /// In the pre-game screen of a tournament duel: the auto-pick puts rested creatures in the line-up, and at the
    /// first duel the Sun spell is equipped anew from the spell slot's view; then Play, the duel won, and the
    /// post-game screen tapped through back to the tournament. Empty when it went so, else where it stopped.
    std::string FightATournamentDuel(TournamentWalk& walk, bool chooseTheSpell, bool botPlays = false) {
        MenuSystems& menus = client->Menus();
        const auto preGameOpen = [&menus] {
            const PreGameMenu* preGame = menus.GetPreGameMenu(false);
            return preGame != nullptr && preGame->IsOpen();
        };
        if (!QaClient::StepUntil(preGameOpen, kPatience)) {
            return "the bout's Fight opened no pre-game screen; open: " + OpenScreens(menus);
        }
        QaClient::StepSeconds(1.5f);
        const int lineupsBefore = TimesApplied("UPDATE_PVP_TOURNAMENT_LINEUP");
        if (Tap(FindShown(menus.GetPreGameMenu(false)->GetNode(), "AutoPick"))) {
            walk.lineupChanged =
                QaClient::StepUntil([&] { return TimesApplied("UPDATE_PVP_TOURNAMENT_LINEUP") > lineupsBefore; },
                                    kPatience) ||
                walk.lineupChanged;
            QaClient::StepSeconds(1);
        }
        if (chooseTheSpell) {
            const int spellsBefore = TimesApplied("UPDATE_PVP_TOURNAMENT_LINEUP_SPELLS");
            Tap(FindShown(menus.GetPreGameMenu(false)->GetNode(), "SunSpell"));
            const auto spellView = [&menus] {
                const SpellSlotEquipAndCraftView* view = menus.GetSpellSlotEquipAndCraftView(false);
                return view != nullptr && view->IsOpen();
            };
            if (QaClient::StepUntil(spellView, kPatience)) {
                QaClient::StepSeconds(1);
                // The spell that the line-up does not hold yet: its Equip takes the tap, the held one's says so.
                for (const engine::Button* equip :
                     menus.GetSpellSlotEquipAndCraftView(false)->GetNode().GetComponentsInChildren<engine::Button>()) {
                    if (equip->GetNode().Name() == "EquipButton" && Tap(&equip->GetNode())) {
                        break;
                    }
                }
                walk.spellChanged = QaClient::StepUntil(
                    [&] { return TimesApplied("UPDATE_PVP_TOURNAMENT_LINEUP_SPELLS") > spellsBefore; }, kPatience);
                for (int press = 0; press < 3 && spellView(); ++press) {
                    TestInput::PressKey(engine::KeyCode::Escape);
                    QaClient::StepSeconds(1);
                }
            }
        }
        if (!PlayUntilTheDuelComes(menus)) {
            return "Play started no tournament duel; open: " + OpenScreens(menus);
        }
        if (botPlays) {
            std::shared_ptr<GameEndData> end = PlayTheDuelByTheBot(menus);
            if (end == nullptr) {
                return "the bot's tournament duel did not end on the post-game screen; open: " + OpenScreens(menus);
            }
            walk.ends.push_back(std::move(end));
        } else if (!WinTheDuel(menus)) {
            return "the tournament duel did not end on the post-game screen; open: " + OpenScreens(menus);
        }
        QaClient::StepSeconds(2);
        const bool back = QaClient::StepUntil(
            [&] {
                TapPastThePostGame(menus);
                QaClient::StepSeconds(0.5f);
                const PvpTournamentMenu* open = menus.GetPvpTournamentMenu(false);
                return RunningBattle() == nullptr && open != nullptr && open->IsOpen();
            },
            kPatience * 2);
        if (!back) {
            return "the post-game screen did not lead back to the tournament; open: " + OpenScreens(menus);
        }
        ++walk.duelsFought;
        return {};
    }

    /// The week's tournament walked by taps: from the map to its join view, joined, an opponent picked, a bout of
    /// duels fought with the line-up and its spell set in the pre-game screen, the bout claimed, and its points on
    /// the bout view's reward lane and on the leaderboard tab.
    TournamentWalk WalkATournament(TimeSpan runLeft = TimeSpan::FromDays(1), bool refuseTheFirstClaim = false,
                                   bool botPlays = false, bool againstPlayersBackEnd = false) {
        TournamentWalk walk;
        if (!OnTheMapReadyForTheArena()) {
            walk.stoppedAt = "the client did not come to the map";
            return walk;
        }
        UserProgression& progression = client->Progression();
        UserProgressionData& player = progression.userProgressionData;
        MenuSystems& menus = client->Menus();
        {
            // The tournament opens at the hero's tenth level to a player with three line-ups of every element.
            ScreenSampleContext context = client->Context();
            SampleData::RaiseHeroLevel(context, kTournamentLevel);
            for (const UnitTypeConfig* unit : context.content.playerUnits) {
                if (HeroChallengeProgressionData::HasEnoughUnitsToJoin(context.content, player.units.units)) {
                    break;
                }
                if (unit != nullptr && unit->available && !player.units.HasCollectedUnit(unit)) {
                    progression.unitProgression->Cheat_SummonUnit(unit, true, true);
                }
            }
            // A second Sun spell with charges, for the tournament's line-up to take in place of the first.
            progression.itemProgression->Cheat_AddItem(context.content.GetItem(kSecondSunSpell, true), 2, true);
        }
        // The week's run of the catalogue, begun an hour ago by the developers' start on the back end.
        const DateTime now = TimeManager::ServerTimeUtc();
        const auto liveEventId = std::make_shared<std::string>();
        progression.liveEventsProgression->Cheat_StartLiveEvent(
            kTournamentConfig, "", now - TimeSpan::FromHours(1), now + runLeft,
            [liveEventId](std::optional<CheatStartLiveEventResponseDto> answer, const MaybeError&) {
                *liveEventId = answer ? answer->liveEventId : "-";
            });
        const auto run = [&]() -> std::shared_ptr<LiveEventProgressionData> {
            const std::shared_ptr<LiveEventProgressionData> held =
                liveEventId->empty() ? nullptr : player.liveEvents.GetLiveEvent(*liveEventId, false);
            return held != nullptr && held->heroChallenge != nullptr ? held : nullptr;
        };
        if (!QaClient::StepUntil([&] { return run() != nullptr; }, kPatience) || !Settled() ||
            !client->AnswerArrival()) {
            walk.stoppedAt = "the device never held the tournament " + *liveEventId;
            return walk;
        }
        if (againstPlayersBackEnd) {
            RestartWithoutCheats();
        }
        const int errorsBefore = client->ErrorCount();
        walk.liveEventId = *liveEventId;
        walk.battlesEndedBefore = TimesApplied("COMPLETE_LOCATION_3") + TimesApplied("FAIL_LOCATION");

        PvpTournamentMenu* tournament = TapIntoTheTournament(walk.stoppedAt);
        if (tournament == nullptr) {
            return walk;
        }
        const auto shows = [](const Component* view) {
            return view != nullptr && view->GetNode().IsActiveInHierarchy();
        };
        walk.joinShown = QaClient::StepUntil([&] { return shows(tournament->GetJoinMenu()); }, kPatience);
        if (!walk.joinShown) {
            walk.stoppedAt = "the tournament shows no join view";
            return walk;
        }
        QaClient::StepSeconds(1);
        Tap(FindShown(tournament->GetJoinMenu()->GetNode(), "Button"));
        const auto offered = [&] {
            std::vector<PvpTournamentPickableBoutElement*> cards;
            if (shows(tournament->GetPickBoutMenu())) {
                for (PvpTournamentPickableBoutElement* card :
                     tournament->GetPickBoutMenu()
                         ->GetNode()
                         .GetComponentsInChildren<PvpTournamentPickableBoutElement>()) {
                    if (card->GetNode().IsActiveInHierarchy()) {
                        cards.push_back(card);
                    }
                }
            }
            return cards;
        };
        if (!QaClient::StepUntil([&] { return !offered().empty(); }, kPatience)) {
            walk.stoppedAt = "Join brought no opponents to pick; open: " + OpenScreens(menus);
            return walk;
        }
        walk.asksToJoin = TimesApplied("GET_BOUT_OPPONENTS");
        QaClient::StepSeconds(1.5f);
        const std::vector<PvpTournamentPickableBoutElement*> cards = offered();
        walk.opponentsOnOffer = cards.size();
        PvpTournamentPickableBoutElement* pick = cards.front();
        for (PvpTournamentPickableBoutElement* card : cards) {
            if (card->playerName && card->playerName->Text() == kSecondsName) {
                walk.secondOnOffer = true;
                pick = card;
            }
        }
        Tap(&pick->pickButtonBlueprint->GetNode());
        if (!QaClient::StepUntil(
                [&] {
                    return shows(tournament->GetDuelMenu()) && run() != nullptr &&
                           run()->heroChallenge->HasActiveBout();
                },
                kPatience)) {
            walk.stoppedAt = "the pick started no bout; open: " + OpenScreens(menus);
            return walk;
        }
        walk.duelsInTheBout = static_cast<int>(run()->heroChallenge->bout->encounters.size());

        for (int duel = 0; duel < walk.duelsInTheBout; ++duel) {
            QaClient::StepSeconds(1.5f);
            PvpTournamentMenu* open = menus.GetPvpTournamentMenu(false);
            if (open == nullptr || !shows(open->GetDuelMenu()) ||
                !Tap(FindShown(*open->GetDuelMenu()->activeBoutGroup, "Button"))) {
                walk.stoppedAt =
                    fmt::format("the bout view offered no Fight for duel {}; open: {}", duel + 1, OpenScreens(menus));
                return walk;
            }
            walk.stoppedAt = FightATournamentDuel(walk, duel == 0, botPlays);
            if (!walk.stoppedAt.empty()) {
                walk.stoppedAt = fmt::format("duel {}: {}", duel + 1, walk.stoppedAt);
                return walk;
            }
        }

        // Every duel fought: the bout view offers its claim.
        QaClient::StepSeconds(1.5f);
        // Its claim takes a tap once the bout's sequence has settled; it is tapped until the back end has it.
        tournament = menus.GetPvpTournamentMenu(false);
        bool claimShown = false;
        int claimTaps = 0;
        if (refuseTheFirstClaim) {
            server->RefuseNext("CLAIM_BOUT", 1);
        }
        const std::string refusal =
            "Notification: " + LocalizationUtil::GetString("notification/refused_tournament_bout");
        walk.boutClaimed = QaClient::StepUntil(
            [&] {
                PvpTournamentDuelMenu* bout = tournament != nullptr ? tournament->GetDuelMenu() : nullptr;
                // An arena tier reached meanwhile puts its popup over the bout: a player claims it first.
                if (const TierUpPopup* tierUp = menus.GetPvpTierUpPopup(false); tierUp != nullptr && tierUp->IsOpen()) {
                    Tap(FindShown(tierUp->GetNode(), "Open"));
                } else if (bout != nullptr && TimesApplied("CLAIM_BOUT") == 0 &&
                           Tap(FindShown(bout->GetNode(), "Continue"))) {
                    claimShown = true;
                    // A tap once the player was told of the refused one is on the claim offered again.
                    walk.claimOfferedAgain = walk.claimOfferedAgain || (claimTaps > 0 && TestLog::Contains(refusal));
                    ++claimTaps;
                }
                QaClient::StepSeconds(1);
                const std::shared_ptr<LiveEventProgressionData> held = run();
                return TimesApplied("CLAIM_BOUT") > 0 && held != nullptr && !held->heroChallenge->HasActiveBout() &&
                       held->heroChallenge->boutHistory && !held->heroChallenge->boutHistory->empty();
            },
            kPatience);
        walk.refusalTold = TestLog::Contains(refusal);
        if (!claimShown) {
            walk.stoppedAt = "the fought bout offers no claim; open: " + OpenScreens(menus);
            return walk;
        }
        QaClient::StepSeconds(2);
        walk.pointsHeld = run() != nullptr ? run()->heroChallenge->score.points : 0;
        const auto laneTexts = [&] {
            if (PvpTournamentPickBoutMenu* next = tournament->GetPickBoutMenu(); shows(next)) {
                return TextsUnder(next->GetNode());
            }
            return shows(tournament->GetDuelMenu()) ? TextsUnder(tournament->GetDuelMenu()->GetNode()) : std::string();
        };
        // The next bout's opponents come with the back end's answer, which the lane waits for.
        const std::string searching = LocalizationUtil::GetString("tournament/tournament_waiting_for_opponents");
        QaClient::StepUntil([&] { return laneTexts().find(searching) == std::string::npos; }, kPatience);
        walk.laneTexts = laneTexts();

        // The leaderboard tab, with the player's points on the event's board.
        Node* tabs = tournament->GetNode().FindDescendant("Tabs");
        Tap(tabs != nullptr ? tabs->FindDescendant("Leaderboard") : nullptr);
        QaClient::StepUntil(
            [&] {
                const PvpTournamentLeaderboardMenu* board = tournament->GetLeaderboardMenu();
                return shows(board) && board->hasLeaderboardGroup && board->hasLeaderboardGroup->IsActiveInHierarchy();
            },
            kPatience);
        QaClient::StepSeconds(1);
        if (const PvpTournamentLeaderboardMenu* board = tournament->GetLeaderboardMenu(); shows(board)) {
            walk.leaderboardTexts = TextsUnder(board->GetNode());
        }
        walk.battlesEnded =
            TimesApplied("COMPLETE_LOCATION_3") + TimesApplied("FAIL_LOCATION") - walk.battlesEndedBefore;
        walk.errors = UnexpectedErrors(errorsBefore);
        return walk;
    }

    /// A tournament walked through a claimed bout, whose run then ends: the player goes back to the map and into the
    /// tournament again, whose ended popup offers the place's reward; the first claim is refused and the popup, shown
    /// again, offers it still; the second opens the reward and lets the run go.
    EndRewardWalk ClaimATournamentsEndReward() {
        EndRewardWalk end;
        const TournamentWalk walk = WalkATournament(TimeSpan::FromHours(1));
        if (!walk.stoppedAt.empty()) {
            end.stoppedAt = "the tournament's walk: " + walk.stoppedAt;
            return end;
        }
        UserProgressionData& player = client->Progression().userProgressionData;
        MenuSystems& menus = client->Menus();
        const std::string id = walk.liveEventId;
        const std::shared_ptr<LiveEventProgressionData> held = player.liveEvents.GetLiveEvent(id, false);
        if (held == nullptr || !held->activeTimeSlot) {
            end.stoppedAt = "the device holds no run " + id;
            return end;
        }
        const int diamondsBefore = player.items.GetAmountOf("currency_diamonds");

        // Both sides read the process's clock: the run ends for both.
        engine::DeviceClock::Set(held->activeTimeSlot->end + TimeSpan::FromMinutes(10));
        // The back key leaves the tournament for the game modes under it, whose tournament panel opens it again.
        const auto tournamentOpen = [&menus] {
            const PvpTournamentMenu* open = menus.GetPvpTournamentMenu(false);
            return open != nullptr && open->IsOpen();
        };
        TestInput::PressKey(engine::KeyCode::Escape);
        if (!QaClient::StepUntil([&] { return !tournamentOpen(); }, kPatience)) {
            end.stoppedAt = "the back key did not leave the tournament; open: " + OpenScreens(menus);
            return end;
        }
        QaClient::StepSeconds(2);
        // The run's end may fall on the next day, whose login reward the map shows first.
        LeaveWhatTheNewDayBrings();
        const auto shownPanel = [&]() -> GameModesMenuPvpTournamentSection* {
            for (GameModesMenuPvpTournamentSection* found :
                 menus.WorldMenu()->GetNode().Root().GetComponentsInChildren<GameModesMenuPvpTournamentSection>()) {
                if (found->GetNode().IsActiveInHierarchy()) {
                    return found;
                }
            }
            return nullptr;
        };
        if (GameModesMenuPvpTournamentSection* panel = shownPanel()) {
            Tap(&panel->GetNode());
        } else if (TapIntoTheTournament(end.stoppedAt) == nullptr) {
            return end;
        }
        if (!QaClient::StepUntil(tournamentOpen, kPatience)) {
            end.stoppedAt = "the ended tournament's panel opened no tournament; open: " + OpenScreens(menus);
            return end;
        }
        const auto popupOpen = [&menus] {
            const PvpTournamentEndedPopup* popup = menus.GetPvpTournamentEndedPopup(false);
            return popup != nullptr && popup->IsOpen();
        };
        const auto run = [&] { return player.liveEvents.GetLiveEvent(id, false); };
        if (!QaClient::StepUntil(popupOpen, kPatience)) {
            end.stoppedAt = "the ended tournament shows no ended popup; open: " + OpenScreens(menus);
            return end;
        }
        QaClient::StepSeconds(1);
        end.offeredFirst = menus.GetPvpTournamentEndedPopup(false)->IsRewardOffered();
        Tap(FindShown(menus.GetPvpTournamentEndedPopup(false)->GetNode(), "Button"));
        if (!QaClient::StepUntil([&] { return !popupOpen(); }, kPatience) || !Settled()) {
            end.stoppedAt = "the refused claim left the ended popup open";
            return end;
        }
        {
            const std::shared_ptr<LiveEventProgressionData> kept = run();
            const LeaderboardProgressionData* board = kept != nullptr ? kept->GetLeaderboard() : nullptr;
            const LeaderboardRewardScheduleData* schedule =
                board != nullptr ? board->GetMainLeaderboardScheduleData() : nullptr;
            end.keptAfterRefusal = kept != nullptr && !kept->claimed && schedule != nullptr && !schedule->claimed;
            end.afterRefusal = fmt::format("held {}, claimed {}, board {}, schedule {}, schedule claimed {}",
                                           kept != nullptr, kept != nullptr && kept->claimed, board != nullptr,
                                           schedule != nullptr, schedule != nullptr && schedule->claimed);
        }

        // The tournament shows its end again, with the reward still on offer: at once, or opened again from its
        // panel where the refusal led back to the game modes.
        QaClient::StepSeconds(2);
        bool panelTapped = false;
        if (!tournamentOpen() && !popupOpen()) {
            QaClient::StepUntil([&] { return shownPanel() != nullptr; }, kPatience);
            GameModesMenuPvpTournamentSection* panel = shownPanel();
            panelTapped = panel != nullptr && Tap(&panel->GetNode());
        }
        if (!QaClient::StepUntil(popupOpen, kPatience)) {
            end.stoppedAt = fmt::format(
                "after the refusal the ended popup did not come again (run kept {}, panel "
                "tapped {}, tournament open {}, {}); open: {}",
                end.keptAfterRefusal, panelTapped, tournamentOpen(), end.afterRefusal, OpenScreens(menus));
            return end;
        }
        QaClient::StepSeconds(1);
        end.offeredAgain = menus.GetPvpTournamentEndedPopup(false)->IsRewardOffered();
        Tap(FindShown(menus.GetPvpTournamentEndedPopup(false)->GetNode(), "Button"));
        end.runClaimed = QaClient::StepUntil(
            [&] {
                if (const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false); loot != nullptr && loot->IsOpen()) {
                    end.lootShown = true;
                    ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
                }
                QaClient::StepSeconds(0.5f);
                const std::shared_ptr<LiveEventProgressionData> after = run();
                return !popupOpen() && (after == nullptr || after->claimed);
            },
            kPatience * 2);
        Settled();
        end.claimsApplied = TimesApplied("CLAIM_LEADERBOARD_REWARD");
        end.diamondsGained = player.items.GetAmountOf("currency_diamonds") - diamondsBefore;

        // The back end's record, as a full state brings it, holds what the device holds once the run has gone.
        std::optional<std::vector<std::string>> errors = ErrorsOfAFullState();
        if (!errors) {
            end.stoppedAt = "no full state came after the claim";
            return end;
        }
        end.syncErrors = std::move(*errors);
        return end;
    }

    /// A full state asked of the back end and waited for: the errors it logged on the device, none when the two sides
    /// agree; nothing when no full state came.
    std::optional<std::vector<std::string>> ErrorsOfAFullState() {
        const int errorsBefore = client->ErrorCount();
        int syncs = 0;
        Tracked listener;
        GlobalEvents::onGameStateSynced.Subscribe(&listener, [&syncs] { ++syncs; });
        client->Progression().gameServices.SyncGameState();
        if (!QaClient::StepUntil([&] { return syncs > 0; }, kPatience)) {
            return std::nullopt;
        }
        return UnexpectedErrors(errorsBefore);
    }

    /// The back key leaves what a new day brings up over the game modes (the day's login reward, an offer), until
    /// nothing more comes for two seconds.
    void LeaveWhatTheNewDayBrings() {
        MenuSystems& menus = client->Menus();
        const auto cover = [&menus]() -> const AModal* {
            const AModal* found = nullptr;
            for (const ModalManager::LayerStack& entry : menus.modalManager.Stack()) {
                const AModal* modal = entry.modal.Get();
                const std::string type = modal != nullptr ? std::string(modal->TypeName()) : std::string();
                if (modal != nullptr && modal->IsOpen(false) && type != "WorldMenu" && type != "TopBar" &&
                    type != "GameModesMenu") {
                    found = modal;
                }
            }
            return found;
        };
        for (int quiet = 0, presses = 0; quiet < 4 && presses < 20;) {
            if (cover() != nullptr) {
                TestInput::PressKey(engine::KeyCode::Escape);
                quiet = 0;
                ++presses;
            } else {
                ++quiet;
            }
            QaClient::StepSeconds(0.5f);
        }
    }

    /// The arena opened once, left, and opened again after its season has ended on the clock that both sides read:
    /// the arena shows the reset popup with the season's reward, whose button claims it and opens it.
    SeasonEndWalk EndASeason() {
        SeasonEndWalk walk;
        if (OpenTheArenaFromTheMap(walk.stoppedAt) == nullptr) {
            return walk;
        }
        MenuSystems& menus = client->Menus();
        const PvpProgressionData& pvp = client->Progression().userProgressionData.pvp;
        walk.seasonBefore = pvp.season.season;
        const auto arenaOpen = [&menus] {
            const PvpMenu* open = menus.GetPvpMenu(false);
            return open != nullptr && open->IsOpen();
        };
        // The back key leaves the arena for the game modes under it, whose arena panel opens it again.
        TestInput::PressKey(engine::KeyCode::Escape);
        QaClient::StepUntil([&] { return !arenaOpen(); }, kPatience);
        // A season lasts fourteen days: the same moment of the next one.
        engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromDays(14));
        QaClient::StepSeconds(2);
        LeaveWhatTheNewDayBrings();
        GameModesMenuPvpSubSection* panel = nullptr;
        QaClient::StepUntil(
            [&] {
                for (GameModesMenuPvpSubSection* found :
                     menus.WorldMenu()->GetNode().Root().GetComponentsInChildren<GameModesMenuPvpSubSection>()) {
                    if (found->GetNode().IsActiveInHierarchy()) {
                        panel = found;
                        return true;
                    }
                }
                return false;
            },
            kPatience);
        if (panel == nullptr || !Tap(&panel->GetNode()) || !QaClient::StepUntil(arenaOpen, kPatience)) {
            walk.stoppedAt =
                "the arena's panel did not open the arena after the season's end; open: " + OpenScreens(menus);
            return walk;
        }
        const auto resetOpen = [&menus] {
            const PvpSeasonResetPopup* popup = menus.GetPvpSeasonResetPopup(false);
            return popup != nullptr && popup->IsOpen();
        };
        // The days that the clock passed end with a result of their own, whose claim the arena may offer first.
        walk.resetShown = QaClient::StepUntil(
            [&] {
                if (const ClaimRewardPopup* daily = menus.GetClaimDailyRewardPopup(false);
                    daily != nullptr && daily->IsOpen()) {
                    walk.dailyClaimShown = true;
                    Tap(FindShown(daily->GetNode(), "ClaimButton"));
                } else if (const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false);
                           loot != nullptr && loot->IsOpen()) {
                    ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
                }
                QaClient::StepSeconds(0.5f);
                return resetOpen();
            },
            kPatience * 2);
        if (!walk.resetShown) {
            walk.stoppedAt = fmt::format(
                "the arena showed no season reset (season {} then {}, {} results, {} to claim); "
                "open: {}",
                walk.seasonBefore, pvp.season.season, pvp.seasonResults.size(), pvp.HasUnclaimedSeasonReset(),
                OpenScreens(menus));
            return walk;
        }
        QaClient::StepSeconds(2);
        const PvpSeasonResetPopup& popup = *menus.GetPvpSeasonResetPopup(false);
        walk.rewardShown = popup.rewardGroup->IsActiveInHierarchy();
        Tap(FindShown(popup.GetNode(), "ClaimButton"));
        QaClient::StepUntil(
            [&] {
                if (const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false); loot != nullptr && loot->IsOpen()) {
                    walk.lootShown = true;
                    ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
                }
                QaClient::StepSeconds(0.5f);
                return walk.lootShown && !resetOpen() && arenaOpen() && !pvp.HasUnclaimedSeasonReset();
            },
            kPatience * 2);
        Settled();
        walk.claimsApplied = TimesApplied("CLAIM_PVP_SEASON_END_REWARD_2");
        walk.dailyClaimsApplied = TimesApplied("CLAIM_PVP_PERIOD_RESULT");
        walk.resultLeftToClaim = pvp.HasUnclaimedSeasonReset();
        walk.seasonAfter = pvp.season.season;
        walk.ratingAfter = pvp.rating;
        return walk;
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

    /// How often the back end applied each type of game event, from any player.
    int TimesApplied(const std::string& type) {
        const std::lock_guard lock(appliedMutex);
        return applied[type];
    }

    std::mutex appliedMutex;
    std::map<std::string, int> applied;
    TempFolder folder;
    LocalServer::Options options{.dataFolder = folder.Path(),
                                 .integrityText = GameEvent::IntegrityText(),
                                 .packageFolder = ProjectFolders::Build() / "package",
                                 .pollLimit = std::chrono::seconds(2),
                                 .allowCheats = true,
                                 // The first claim of a board's reward is turned down, as a back end that refuses it
                                 // would; only the tournament's end claims one here.
                                 .refusals = {{"CLAIM_LEADERBOARD_REWARD", 1}},
                                 .onEventApplied = [this](const std::string&, const GameEvent& event) {
                                     const std::lock_guard lock(appliedMutex);
                                     ++applied[event.gameEventType];
                                 }};
    std::unique_ptr<LocalServer> server = std::make_unique<LocalServer>(options);
    Login second;
    std::unique_ptr<QaClient> client;
};

// A duel as a player fights it: from the map by Play and the arena's panel to the duels on offer, four creatures
// each and the second player's defence among them; its Fight opens the pre-game screen against the second player,
// whose Play starts the duel on the device; won, the post-game screen shows the opponent, the rating gained and the
// place in the league, and back in the arena its card shows the new rating, tier and the day's reward, as the
// back end's record has them.
TEST_F(ArenaWalk, ADuelFoughtByTapsFromTheMapMovesTheStandingTheScreensAndTheBackEndShowAlike) {
    const DuelWalk walk = WalkADuel();
    // The client's console is silent while it lives: what it showed is judged once it has closed.
    client.reset();
    ASSERT_EQ(walk.stoppedAt, "");
    for (const size_t units : walk.unitsOnOffer) {
        EXPECT_EQ(units, 4U) << "each defence on offer stands with four creatures";
    }
    EXPECT_TRUE(walk.secondOnOffer) << "the second player's defence is on offer";
    EXPECT_EQ(walk.opponentName, kSecondsName);
    EXPECT_TRUE(walk.preGameDuelBlock) << "the pre-game screen shows the duel's block";
    EXPECT_TRUE(walk.preGamePlays) << "the arena's first duel is played, not paid for";

    EXPECT_TRUE(walk.postGameDuelBlock) << "the post-game screen shows the duel's block";
    EXPECT_EQ(walk.postGameOpponent, walk.opponentName);
    EXPECT_TRUE(walk.ratingGainedShown);
    EXPECT_EQ(walk.ratingGainedText, fmt::format("+{}", walk.ratingGain));
    EXPECT_EQ(walk.placeText, walk.placeHeld);
    Standing won = walk.before;
    won.rating += walk.ratingGain;
    won.score += 1;
    EXPECT_EQ(walk.afterTheAnswer.rating, won.rating) << "the duel's answer";
    EXPECT_EQ(walk.afterTheAnswer.score, won.score);

    EXPECT_EQ(walk.ratingShown, walk.ratingHeld) << "the arena's card";
    EXPECT_EQ(walk.placeShown, walk.placeText) << "the card's place, counted, is the post-game screen's";
    EXPECT_EQ(walk.boardPlace, walk.placeText) << "the league board's own row";
    EXPECT_NE(walk.tierShown.find(std::to_string(walk.tierHeld)), std::string::npos) << walk.tierShown;
    EXPECT_TRUE(walk.dailyRewardShown) << "the day's reward for the place";
    EXPECT_GT(walk.dailyRewardItems, 0U);
    EXPECT_EQ(walk.afterTheSync, walk.shown) << "the back end's standing";
    EXPECT_EQ(walk.shown.rating, won.rating);
    EXPECT_EQ(walk.shown.score, won.score);
    EXPECT_TRUE(walk.errors.empty()) << walk.errors.front();
    EXPECT_FALSE(TestLog::Contains("Server had item")) << "the two sides spent the same spells";
}

// A player who looks into the store as soon as the duel's post-game screen has led back to the arena: once it is
// closed, the card counts to the place that the post-game screen showed, where it once kept the place held before the
// duel.
TEST_F(ArenaWalk, AStoreOpenedBeforeTheCardHasCountedTheClimbLeavesItToCountOnceClosed) {
    const DuelWalk walk = WalkADuel(true);
    client.reset();
    ASSERT_EQ(walk.stoppedAt, "");
    EXPECT_EQ(walk.placeShown, walk.placeText) << "the card's place, counted, is the post-game screen's";
    EXPECT_EQ(walk.boardPlace, walk.placeText) << "the league board's own row";
    EXPECT_EQ(walk.ratingShown, walk.ratingHeld);
    EXPECT_TRUE(walk.errors.empty()) << walk.errors.front();
}

// A tournament as a player walks it: from the map by Play and the tournament's panel to its join view; Join brings
// three opponents, the second player's defence among them; the pick makes the bout, whose duels are fought from the
// bout view through the pre-game screen, where the auto-pick and the spell slot change the tournament's line-up on
// the back end; the bout claimed, its points stand on the reward lane and on the leaderboard tab.
TEST_F(ArenaWalk, ATournamentIsJoinedItsBoutFoughtByTapsAndClaimedAndItsPointsShowOnTheLaneAndTheBoard) {
    const TournamentWalk walk = WalkATournament();
    client.reset();
    ASSERT_EQ(walk.stoppedAt, "");
    EXPECT_TRUE(walk.joinShown);
    EXPECT_EQ(walk.asksToJoin, 1) << "joining is the first ask for opponents";
    EXPECT_EQ(walk.opponentsOnOffer, 3U);
    EXPECT_TRUE(walk.secondOnOffer) << "the second player's defence is on offer";
    EXPECT_EQ(TimesApplied("SELECT_BOUT_OPPONENT"), 1);
    EXPECT_GT(walk.duelsInTheBout, 0);
    EXPECT_EQ(walk.duelsFought, walk.duelsInTheBout);
    EXPECT_TRUE(walk.lineupChanged) << "the auto-pick sets the tournament's line-up";
    EXPECT_TRUE(walk.spellChanged) << "the spell slot sets the line-up's spells";
    EXPECT_EQ(walk.battlesEnded, walk.duelsInTheBout);
    EXPECT_TRUE(walk.boutClaimed);
    EXPECT_EQ(TimesApplied("CLAIM_BOUT"), 1);
    EXPECT_GT(walk.pointsHeld, 0) << walk.laneTexts;
    SCOPED_TRACE(fmt::format("points {}", walk.pointsHeld));
    EXPECT_NE(walk.laneTexts.find(std::to_string(walk.pointsHeld)), std::string::npos) << walk.laneTexts;
    EXPECT_NE(walk.leaderboardTexts.find(std::to_string(walk.pointsHeld)), std::string::npos) << walk.leaderboardTexts;
    EXPECT_TRUE(walk.errors.empty()) << walk.errors.front();
    EXPECT_FALSE(TestLog::Contains("Server had item")) << "the two sides spent the same spells";
}

// A player with too few creatures for three teams is refused the tournament's join on its card, in its view and by the
// back end: the card says what is lacking where it would ask them to join, the view tells it in place of its Join, and
// a join sent all the same, as a device that skipped its own count would send it, is refused with the reason in words
// and leaves the run unjoined.
TEST_F(ArenaWalk, ATournamentsJoinWithoutThreeTeamsIsRefusedOnItsCardInItsViewAndByTheBackEnd) {
    ASSERT_TRUE(OnTheMapReadyForTheArena());
    UserProgression& progression = client->Progression();
    UserProgressionData& player = progression.userProgressionData;
    MenuSystems& menus = client->Menus();
    {
        ScreenSampleContext context = client->Context();
        SampleData::RaiseHeroLevel(context, kTournamentLevel);
        ASSERT_FALSE(HeroChallengeProgressionData::HasEnoughUnitsToJoin(context.content, player.units.units));
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    const auto liveEventId = std::make_shared<std::string>();
    progression.liveEventsProgression->Cheat_StartLiveEvent(
        kTournamentConfig, "", now - TimeSpan::FromHours(1), now + TimeSpan::FromDays(1),
        [liveEventId](std::optional<CheatStartLiveEventResponseDto> answer, const MaybeError&) {
            *liveEventId = answer ? answer->liveEventId : "-";
        });
    const auto run = [&]() -> std::shared_ptr<LiveEventProgressionData> {
        const std::shared_ptr<LiveEventProgressionData> held =
            liveEventId->empty() ? nullptr : player.liveEvents.GetLiveEvent(*liveEventId, false);
        return held != nullptr && held->heroChallenge != nullptr ? held : nullptr;
    };
    ASSERT_TRUE(QaClient::StepUntil([&] { return run() != nullptr; }, kPatience) && Settled() &&
                client->AnswerArrival())
        << "the device never held the tournament " << *liveEventId;

    // The card on the game-modes screen.
    Tap(&menus.WorldMenu()->playButton->GetNode());
    GameModesMenuPvpTournamentSection* card = nullptr;
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            for (GameModesMenuPvpTournamentSection* found :
                 menus.WorldMenu()->GetNode().Root().GetComponentsInChildren<GameModesMenuPvpTournamentSection>()) {
                if (found->GetNode().IsActiveInHierarchy()) {
                    card = found;
                    return true;
                }
            }
            return false;
        },
        kPatience))
        << "Play shows no tournament card; open: " << OpenScreens(menus);
    QaClient::StepSeconds(0.5f);
    EXPECT_TRUE(card->LacksTeamsToJoin());
    EXPECT_NE(TextsUnder(card->GetNode()).find(LocalizationUtil::GetString("term:gamemodes/tournament_needs_teams")),
              std::string::npos)
        << TextsUnder(card->GetNode());

    // Its view says what the join needs, and nothing on it sends one.
    Tap(&card->GetNode());
    PvpTournamentMenu* tournament = nullptr;
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            tournament = menus.GetPvpTournamentMenu(false);
            return tournament != nullptr && tournament->IsOpen() && tournament->GetJoinMenu() != nullptr &&
                   tournament->GetJoinMenu()->GetNode().IsActiveInHierarchy();
        },
        kPatience))
        << "the card opened no join view; open: " << OpenScreens(menus);
    QaClient::StepSeconds(1);
    const PvpTournamentJoinMenu& join = *tournament->GetJoinMenu();
    EXPECT_FALSE(join.CanJoinNow());
    EXPECT_NE(
        TextsUnder(join.GetNode()).find(LocalizationUtil::GetString("term:tournament/tournament_need_creatures_body")),
        std::string::npos)
        << TextsUnder(join.GetNode());
    Tap(FindShown(join.GetNode(), "Button"));
    Settled();
    EXPECT_EQ(TimesApplied("GET_BOUT_OPPONENTS"), 0);

    // The join sent all the same.
    const auto answered = std::make_shared<std::optional<std::string>>();
    progression.gameEventService.GetHeroChallengeOpponents(
        *liveEventId, [answered](std::optional<GetBoutOpponentsResponseDto>, MaybeError error) {
            *answered = error ? error->ErrorCode() + ": " + error->Message() : "";
        });
    ASSERT_TRUE(QaClient::StepUntil([&] { return answered->has_value(); }, kPatience));
    EXPECT_NE(answered->value().find("not_allowed"), std::string::npos) << answered->value();
    EXPECT_NE(answered->value().find("at least 3 teams of creatures"), std::string::npos) << answered->value();
    EXPECT_EQ(TimesApplied("GET_BOUT_OPPONENTS"), 0);
    ASSERT_NE(run(), nullptr);
    EXPECT_FALSE(run()->heroChallenge->HasJoined());
}

// A tournament's bout whose duels the player's bot plays to their ends, by the rules: a duel won by a last strike that
// takes the opponent past zero is reported with the health left below 0, and the back end records each duel as the
// device does, so that the bout is claimed and its points are the back end's.
TEST_F(ArenaWalk, ATournamentBoutWhoseDuelsTheBotWinsPastZeroIsRecordedAndClaimed) {
    // The back end bounds a duel's turns by the time since its start, on the clock that the frames move on.
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow());
    // Its duels are fought against a players' back end, which checks their reports as it checks every player's.
    const TournamentWalk walk = WalkATournament(TimeSpan::FromDays(1), false, true, true);
    client.reset();
    ASSERT_EQ(walk.stoppedAt, "");
    ASSERT_EQ(walk.ends.size(), static_cast<size_t>(walk.duelsInTheBout));
    int pastZero = 0;
    for (const std::shared_ptr<GameEndData>& end : walk.ends) {
        pastZero += end->IsVictory() && end->enemyHpLeft < 0 ? 1 : 0;
    }
    ASSERT_GT(pastZero, 0) << "no duel of the bout was won past zero";
    EXPECT_EQ(walk.battlesEnded, walk.duelsInTheBout) << "the back end applied every duel's end, refusing none";
    EXPECT_TRUE(walk.boutClaimed);
    EXPECT_GT(walk.pointsHeld, 0);
    EXPECT_TRUE(walk.errors.empty()) << walk.errors.front();
}

// A bout whose claim the back end refuses comes back on the bout view, from the back end's record, and the player is
// told; its claim taken again moves the points once, and the next bout's opponents come, where the device went on as
// if the claim had gone through and the next bout was refused as one under way.
TEST_F(ArenaWalk, ATournamentBoutWhoseClaimIsRefusedComesBackToBeClaimedAgainAndThePlayerIsTold) {
    TestLog::AllowErrors("This back end was told to refuse");
    const TournamentWalk walk = WalkATournament(TimeSpan::FromDays(1), true);
    client.reset();
    ASSERT_EQ(walk.stoppedAt, "");
    EXPECT_TRUE(walk.refusalTold);
    EXPECT_TRUE(walk.claimOfferedAgain) << "the bout view offers the claim again";
    EXPECT_TRUE(walk.boutClaimed);
    EXPECT_EQ(TimesApplied("CLAIM_BOUT"), 1);
    EXPECT_GT(walk.pointsHeld, 0) << walk.laneTexts;
    EXPECT_NE(walk.laneTexts.find(std::to_string(walk.pointsHeld)), std::string::npos) << walk.laneTexts;
    EXPECT_EQ(walk.laneTexts.find(LocalizationUtil::GetString("tournament/tournament_waiting_for_opponents")),
              std::string::npos)
        << "the next bout's opponents came: " << walk.laneTexts;
    EXPECT_TRUE(walk.errors.empty()) << walk.errors.front();
}

// After a tournament's end, its ended popup offers the final place's reward: the first claim is refused by the back
// end and the run keeps it on offer, the popup offers it again, and the second claim opens it, 200 gems for the
// first place, and lets the run go.
TEST_F(ArenaWalk, ATournamentsEndRewardIsClaimedOnItsEndedPopupAndARefusedClaimKeepsItOnOffer) {
    TestLog::AllowErrors("Failed to claim leaderboard reward");
    const EndRewardWalk walk = ClaimATournamentsEndReward();
    client.reset();
    ASSERT_EQ(walk.stoppedAt, "");
    EXPECT_TRUE(walk.offeredFirst) << "the ended popup offers the place's reward";
    EXPECT_TRUE(walk.keptAfterRefusal) << "a refused claim keeps the run and its reward";
    EXPECT_TRUE(walk.offeredAgain);
    EXPECT_TRUE(walk.lootShown) << "the granted reward opens";
    EXPECT_TRUE(walk.runClaimed);
    EXPECT_EQ(walk.claimsApplied, 1) << "the back end applied the second claim only";
    EXPECT_EQ(walk.diamondsGained, 200);
    EXPECT_TRUE(walk.syncErrors.empty()) << walk.syncErrors.front();
}

// A duel won one point short of a tier: back in the arena its tier-up popup shows the reward, and its button claims it
// once, the device and the back end alike after. A creature that the win's stones complete stands over the post-game
// on the way, and is left for later.
TEST_F(ArenaWalk, ADuelThatReachesATierShowsItsTierUpPopupWhoseButtonClaimsTheRewardOnce) {
    const TierUpWalk walk = ReachATier();
    client.reset();
    ASSERT_EQ(walk.stoppedAt, "");
    EXPECT_TRUE(walk.popupShown);
    EXPECT_TRUE(walk.rewardOnPopup) << "the tier's reward is on the popup";
    EXPECT_EQ(walk.tierAfter, walk.tierBefore + 1);
    EXPECT_EQ(walk.claimsApplied, 1);
    EXPECT_FALSE(walk.leftToClaim);
    EXPECT_EQ(walk.placeShown, walk.placeHeld) << "the card's place after the tier's claim";
    EXPECT_TRUE(walk.syncErrors.empty()) << walk.syncErrors.front();
}

// The arena's leaderboard tab by taps: its hall of fame opens and closes, the own place's button brings the own row
// into view, and another player's row opens that player's profile.
TEST_F(ArenaWalk, TheLeaderboardTabOpensTheHallOfFameTheOwnRowAndAnotherPlayersProfile) {
    const BoardWalk walk = WalkTheBoard();
    client.reset();
    ASSERT_EQ(walk.stoppedAt, "");
    EXPECT_TRUE(walk.hallOfFameShown);
    EXPECT_TRUE(walk.ownRowShown) << "the own place's button scrolls to the own row";
    EXPECT_EQ(walk.profileShown, walk.profileAsked);
}

// The season's end on the back end's clock: the arena opened again shows the reset popup with the season's reward,
// whose button claims it once and opens it; the next season starts with the rating halfway back to the start.
TEST_F(ArenaWalk, ASeasonsEndShowsItsResetWithTheRewardThatItsButtonClaimsOnce) {
    const SeasonEndWalk walk = EndASeason();
    client.reset();
    ASSERT_EQ(walk.stoppedAt, "");
    EXPECT_TRUE(walk.resetShown);
    EXPECT_TRUE(walk.rewardShown) << "the season's reward is on the popup";
    EXPECT_TRUE(walk.lootShown) << "the claimed reward opens";
    EXPECT_EQ(walk.claimsApplied, 1);
    EXPECT_FALSE(walk.resultLeftToClaim);
    EXPECT_EQ(walk.seasonAfter, walk.seasonBefore + 1);
    if (walk.dailyClaimShown) {
        EXPECT_EQ(walk.dailyClaimsApplied, 1) << "the day's result is claimed by its popup";
    }
}

// A result that does not fit its battle: the developers' key claims the duel won before a turn was played. The back
// end refuses the end, the device takes the back end's standing back at once, and a full state agrees; the player is
// told over the battle, once, and its OK leads back to the arena, which shows that standing and offers fresh duels,
// without the spent one, whose Play the back end lets begin.
TEST_F(ArenaWalk, ADuelWonBeforeATurnWasPlayedIsRefusedAndTheDeviceComesBackToTheBackEndsStanding) {
    const UnfitDuel walk = WinADuelAtOnce();
    client.reset();
    ASSERT_EQ(walk.stoppedAt, "");
    EXPECT_EQ(walk.endsApplied, 0) << "the end is refused";
    EXPECT_TRUE(TestLog::Contains("does not add up")) << "with the back end's reason";
    EXPECT_EQ(walk.afterTheAnswer, walk.before) << "open: " << walk.openAfter;
    EXPECT_EQ(walk.afterTheSync, walk.before);
    // The duel's offer was spent by its start: no pre-game offers a Play that the back end would refuse.
    EXPECT_FALSE(walk.preGameShown);
    EXPECT_NE(walk.told.find(LocalizationUtil::GetString("term:ui/pre_game_end_refused")), std::string::npos)
        << walk.told;
    EXPECT_EQ(walk.ratingShown, walk.ratingHeld) << "the arena shows the standing that the back end keeps";
    EXPECT_FALSE(walk.toldAgain) << "the refusal is said once";
    EXPECT_GE(walk.offersAskedAfter, 1) << "the arena asks for fresh duels";
    EXPECT_FALSE(walk.spentDuelOffered);
    EXPECT_TRUE(walk.freshDuelStarts) << "a fresh duel's Play is let begin";
}

/// A back end whose arena holds one bot beside the second player: the two are all that a refresh can bring until
/// another player enters.
class ArenaRefreshWalk : public ArenaWalk {
protected:
    ArenaRefreshWalk() {
        options.dataFolder = smallFolder.Path();
        options.bots = 1;
        server = std::make_unique<LocalServer>(options);
    }

    /// The opponents of the duels shown, in the panel's order.
    static std::vector<std::string> Shown(const PvpDuelMenu& duels) {
        std::vector<std::string> ids;
        for (const PvpDuelElement* card : duels.GetDuelElements()) {
            const std::shared_ptr<Encounter>& encounter = card->GetEncounter();
            if (encounter != nullptr && encounter->pvp != nullptr && encounter->pvp->match != nullptr) {
                ids.push_back(encounter->pvp->match->opponentId);
            }
        }
        return ids;
    }

    /// The refresh button tapped, as a player does, until the duels that the panel asked for after it are shown;
    /// false when they are not.
    bool TapRefresh(PvpDuelMenu& duels) {
        const int asked = TimesApplied("GET_PVPS_3");
        if (!duels.refreshDuelsButton || !Tap(&duels.refreshDuelsButton->GetNode())) {
            return false;
        }
        const PvpProgression& pvp = *client->Progression().pvpProgression;
        const bool back = QaClient::StepUntil(
            [&] {
                return TimesApplied("GET_PVPS_3") > asked && client->Root().clientApi->GetGameEventQueueSize() == 0 &&
                       !pvp.IsWaitingForPvpData() && !duels.GetDuelElements().empty();
            },
            kPatience);
        // The cards grow into place one after the other.
        QaClient::StepSeconds(2);
        return back;
    }

    std::string Told() { return TextsUnder(client->Menus().NotificationView()->GetNode()); }

    TempFolder smallFolder;
};

/// What the refresh of the duels showed as a player tapped it, refused and then bought.
struct RefreshWalk {
    std::string stoppedAt;
    int held = 0;
    std::vector<std::string> before;
    std::string toldOnRefusal;
    int heldAfterRefusal = 0;
    std::vector<std::string> afterRefusal;
    std::string thirdId;
    std::vector<std::string> refreshed;
    int heldAfterRefresh = 0;
};

// The refresh as a player taps it: with no one else in the arena, the refusal says why and the gems stay; once a third
// player enters, the refresh brings that player's duel and costs its price.
TEST_F(ArenaRefreshWalk, ARefusedRefreshSaysWhyAndCostsNothingAndOnceAnotherEntersItBringsThem) {
    TestLog::AllowErrors(kNoNewPvpOpponents);
    RefreshWalk walk;
    [&] {
        PvpMenu* arena = OpenTheArenaFromTheMap(walk.stoppedAt);
        if (arena == nullptr) {
            return;
        }
        PvpDuelMenu& duels = Required(arena->GetDuelMenu());
        UserProgressionData& player = client->Progression().userProgressionData;
        const ItemConfig* gems = client->Progression().gameConfig.standardItems.hcItem;
        client->Progression().itemProgression->Cheat_AddItem(gems, 100, true);
        if (!Settled()) {
            walk.stoppedAt = "the back end did not answer the gems' cheat";
            return;
        }
        walk.held = player.items.GetAmountOf(gems);
        walk.before = Shown(duels);
        if (!TapRefresh(duels)) {
            walk.stoppedAt = "the refused refresh brought no duels back; open: " + OpenScreens(client->Menus());
            return;
        }
        walk.toldOnRefusal = Told();
        walk.heldAfterRefusal = player.items.GetAmountOf(gems);
        walk.afterRefusal = Shown(duels);

        RawClient raw(std::stoi(server->Url().substr(server->Url().rfind(':') + 1)));
        const Login third = raw.Register("the third player");
        walk.thirdId = third.userId;
        std::vector<GameEvent> events{
            Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":6,"experienceOnLevel":0})"),
            Cheat("units", "CHEAT__UNLOCK_UNITS",
                  R"({"unitIds":["unit_nisse","unit_bear","unit_landwight","unit_beaver_warrior"]})")};
        for (const auto& [element, unitId] :
             {std::pair("RED", "unit_nisse"), std::pair("YELLOW", "unit_bear"), std::pair("GREEN", "unit_landwight"),
              std::pair("PURPLE", "unit_beaver_warrior")}) {
            events.push_back(
                Plain(element, "UPDATE_LINEUP_2",
                      fmt::format(R"({{"unitElement":"{}","unitId":"{}","gameMode":"Pvp"}})", element, unitId)));
        }
        events.push_back(Plain("arena", "GET_PVPS_3", "{}"));
        for (const EventResultDto& result : Results(raw.Batch(third, events))) {
            if (Outcome(result) != "SUCCESS") {
                walk.stoppedAt = "the third player did not enter the arena";
                return;
            }
        }
        if (!TapRefresh(duels)) {
            walk.stoppedAt = "the bought refresh brought no duels; open: " + OpenScreens(client->Menus());
            return;
        }
        walk.refreshed = Shown(duels);
        walk.heldAfterRefresh = player.items.GetAmountOf(gems);
    }();
    // The client's console is silent while it lives: what it showed is judged once it has closed.
    client.reset();
    ASSERT_EQ(walk.stoppedAt, "");
    EXPECT_NE(walk.toldOnRefusal.find(LocalizationUtil::GetString("term:pvp/refresh_no_new_opponents")),
              std::string::npos)
        << walk.toldOnRefusal;
    EXPECT_EQ(walk.heldAfterRefusal, walk.held) << "a refused refresh costs nothing";
    std::ranges::sort(walk.before);
    std::ranges::sort(walk.afterRefusal);
    EXPECT_EQ(walk.afterRefusal, walk.before) << "the duels on offer come back";
    EXPECT_NE(std::ranges::find(walk.refreshed, walk.thirdId), walk.refreshed.end())
        << fmt::format("{}", fmt::join(walk.refreshed, ","));
    EXPECT_EQ(walk.heldAfterRefresh, walk.held - 10);
}

}  // namespace
}  // namespace grix
