#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "content/tuning/AiConfig.h"
#include "content/world/LocationConfig.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/channels/logic/ChannelPoller.h"
#include "features/chat/screens/ChatView.h"
#include "features/debug/screens/DebugSettingsLiveEventsSection.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/debug/screens/DebugSettingsMenuBlocks.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "features/guildchallenge/screens/GuildChallengeChatSlideUp.h"
#include "features/guildchallenge/screens/GuildChallengeDuelRewardsPopup.h"
#include "features/guildchallenge/screens/GuildChallengeMenu.h"
#include "features/guildchallenge/screens/GuildChallengeProgressWidget.h"
#include "features/guildchallenge/screens/GuildChallengeSeasonResetPopup.h"
#include "features/guildchallenge/screens/GuildChallengeWipeOutPopup.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/postgame/screens/DelayedRewardPopup.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/schedules/screens/DailyRewardMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/requests/SocialRequests.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/GuildChallengeDto.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildChallengeTeamData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/small/DebugProgressionData.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "server/ServerTestClient.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/tools/BackEndBattle.h"
#include "support/tools/OnScreenClient.h"
#include "tools/qa/screens/QaBattle.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

using namespace servertest;
using OnScreen::FindShown;
using OnScreen::kWaitSeconds;
using OnScreen::OpenScreens;
using OnScreen::Tap;

constexpr const char* kChallengeConfig = "eventconfig_guild_challenge";
constexpr const char* kRivalUnits = R"(["unit_nisse","unit_bear","unit_landwight","unit_beaver_warrior"])";
/// A run of four days from now: its first quarter prepares, the duels follow until shortly before its end.
constexpr int64_t kRunHours = 96;
constexpr int64_t kIntoTheDuelsSeconds = 25 * 60 * 60;
constexpr int64_t kPastTheEndSeconds = (kRunHours + 1) * 60 * 60;
/// The line-ups that the rival's one member defends with, each brought down in turn.
constexpr int kRivalLineups = 3;
/// The run's three attempts at a time, each back four hours after it was spent.
constexpr int64_t kAttemptsBackSeconds = 12 * 60 * 60;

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

/// The number of item icons shown under the node: one for each item amount that a grid holds.
size_t ShownChildren(const Node& node) {
    size_t shown = 0;
    for (const Node* child : node.Children()) {
        shown += child->IsActive() ? 1 : 0;
    }
    return shown;
}

/// The first button shown under the node that takes a tap.
const Node* ShownButton(const Node& root) {
    for (const engine::Button* button : root.GetComponentsInChildren<engine::Button>()) {
        if (button->GetNode().IsActiveInHierarchy() && button->IsInteractable()) {
            return &button->GetNode();
        }
    }
    return nullptr;
}

/// A player of a guild of its own in a guild challenge against a guild whose one member is another real player, on
/// one back end of the test's own, every step on the challenge's screen a tap.
class GuildChallengeWalk : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(onScreen.Start());
        ScreenSampleContext context = Client().Context();
        if (context.client.settings != nullptr) {
            // The battle's developers' keys.
            context.client.settings->SetCheatMode(true);
        }
        SampleData::RaiseHeroLevel(context, 10);
        defence = SampleData::GiveDuelLineup(context, GameMode::Pvp);
        SampleData::PastTheFirstLessons(context);
        FtueProgression& ftue = *Progression().ftueProgression;
        for (const grix::FtueStep step : {grix::FtueStep::GuildTutorialShown, grix::FtueStep::GmsIntroShown,
                                          grix::FtueStep::PvPTutorialShown, grix::FtueStep::GuildBossTutorialShown}) {
            ftue.SetStepCompleted(step, true);
        }
        SampleData::GiveAtLeast(context, context.content.standardItems.goldItem,
                                context.content.guild->createGuildCost + 10000);
        Progression().channelPoller->SetPollingEnabled(true);
        ASSERT_TRUE(onScreen.Settled());
    }

    QaClient& Client() { return onScreen.Client(); }
    UserProgression& Progression() { return Client().Progression(); }
    MenuSystems& Menus() { return Client().Menus(); }
    int Port() const { return onScreen.BackEnd().Port(); }

    /// The rival: a player of its own guild, founded before the run starts, with four creatures to defend with.
    std::string RivalGuild(RawClient& rival, const Login& login) {
        const auto prepared = Results(
            rival.Batch(login, {Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":10,"experienceOnLevel":0})"),
                                Cheat("units", "CHEAT__UNLOCK_UNITS", fmt::format(R"({{"unitIds":{}}})", kRivalUnits)),
                                Cheat("gold", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":100000})")}));
        for (const EventResultDto& result : prepared) {
            EXPECT_EQ(Outcome(result), "SUCCESS");
        }
        const std::vector<EventResultDto> founded = Results(rival.Batch(
            login,
            {Plain(
                "found", "CREATE_GUILD_2",
                ToJson(CreateGuildRequestDto{
                    .name = "Rival Hall", .description = "Theirs", .icon = "guild_icon_2", .minLevelCriteria = 1}))}));
        const EventResultDto created = founded.at(0);
        EXPECT_EQ(Outcome(created), "SUCCESS");
        const auto answer = FromJson<GetGuildStateResponseDto>(
            created.eventResponseData.text.empty() ? "{}" : created.eventResponseData.text);
        return answer.guild ? answer.guild->guildId : std::string();
    }

    /// The player's own guild, made as the create form makes it.
    bool FoundOwnGuild() {
        std::optional<bool> made;
        const GuildProgression::CreateGuildResult asked = Progression().guildProgression->CreateGuild(
            "Heron Hall", "", "", "en", "", 0, [&](const MaybeError& error) { made = !error; });
        return asked == GuildProgression::CreateGuildResult::Ok &&
               QaClient::StepUntil([&] { return made.has_value(); }, kWaitSeconds) && *made &&
               QaClient::StepUntil([&] { return Progression().userProgressionData.guild.HasGuildState(); },
                                   kWaitSeconds);
    }

    /// The developers' start of the catalogue's challenge from now; the device fetches the run with its challenge.
    std::shared_ptr<LiveEventProgressionData> StartTheRun() {
        const DateTime now = TimeManager::ServerTimeUtc();
        std::optional<std::string> started;
        Progression().liveEventsProgression->Cheat_StartLiveEvent(
            kChallengeConfig, "", now, now + TimeSpan::FromHours(kRunHours),
            [&](std::optional<CheatStartLiveEventResponseDto> answer, const MaybeError& error) {
                started = error || !answer ? std::string() : answer->liveEventId;
            });
        if (!QaClient::StepUntil([&] { return started.has_value(); }, kWaitSeconds) || started->empty()) {
            return nullptr;
        }
        liveEventId = *started;
        QaClient::StepUntil([&] { return Event() != nullptr && Event()->guildChallenge != nullptr; }, kWaitSeconds);
        return Event();
    }

    /// The rival's guild and the player's own founded, and the run started, until the device knows that its guild meets
    /// the rival's: the start of every challenge of the walk.
    void MeetTheRival(RawClient& rival, const Login& rivalLogin) {
        const std::string rivalGuild = RivalGuild(rival, rivalLogin);
        ASSERT_FALSE(rivalGuild.empty());
        ASSERT_TRUE(FoundOwnGuild());
        ASSERT_NE(StartTheRun(), nullptr) << "the device fetched no challenge in the run";
        ASSERT_TRUE(QaClient::StepUntil(
            [&] { return Challenge() != nullptr && !Challenge()->opponentTeam.guildId.empty(); }, kWaitSeconds));
        ASSERT_EQ(Challenge()->opponentTeam.guildId, rivalGuild) << "the guild meets the other real player's";
    }

    /// The rival takes the same run, as its own device's start finds it.
    void RivalTakesTheRun(RawClient& rival, const Login& rivalLogin) {
        ASSERT_TRUE(Event()->activeTimeSlot.has_value());
        const EventResultDto taken =
            Results(rival.Batch(
                        rivalLogin,
                        {Cheat("start", "CHEAT__START_LIVE_EVENT_2",
                               fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":"","startDate":"{}",)"
                                           R"("endDate":"{}"}})",
                                           kChallengeConfig, Event()->activeTimeSlot->start.ToUnixMilliseconds(),
                                           Event()->activeTimeSlot->end.ToUnixMilliseconds()))}))
                .at(0);
        ASSERT_EQ(FromJson<CheatStartLiveEventResponseDto>(taken.eventResponseData.text).liveEventId, liveEventId);
    }

    /// The defence of the preparation set on every line-up, and the clock moved into the duels, until the device holds
    /// the rival's bout with each line-up of its defence standing.
    void IntoTheDuelsAgainst(const Login& rivalLogin) {
        Progression().guildChallengeProgression->SetDefensiveLineups(Event().get(), {defence, defence, defence});
        ASSERT_TRUE(onScreen.Settled());
        TravelTo(kIntoTheDuelsSeconds);
        ASSERT_TRUE(QaClient::StepUntil(
            [&] {
                const GuildChallengeProgressionData* challenge = Challenge();
                const GuildChallengeBoutData* bout =
                    challenge != nullptr ? challenge->opponentTeam.FindBoutByUserId(rivalLogin.userId) : nullptr;
                return challenge != nullptr && challenge->currentPhase == GuildChallengePhase::Duels &&
                       bout != nullptr && bout->encounters.size() == kRivalLineups && bout->encounters.front()->hp > 1;
            },
            kWaitSeconds))
            << "the duels did not start with the rival's defence shown";
    }

    /// The run as the device holds it now: each message of the back end replaces its challenge's record.
    std::shared_ptr<LiveEventProgressionData> Event() {
        return Progression().userProgressionData.liveEvents.GetLiveEventProgressionData(liveEventId);
    }
    GuildChallengeProgressionData* Challenge() {
        const std::shared_ptr<LiveEventProgressionData> event = Event();
        return event != nullptr ? event->guildChallenge.get() : nullptr;
    }

    /// The back end's clock, and the device's with it, that far past the run's start.
    void TravelTo(int64_t offsetBySeconds) {
        DebugProgressionData& debug = Progression().userProgressionData.debug;
        debug.offsetBySeconds = offsetBySeconds;
        debug.UpdateTimeTravel();
        Progression().gameEventService.Cheat_SetDebugData(debug.offsetBySeconds, debug.noLiveEvents, debug.noOffers,
                                                          debug.timeScaleStartOn, debug.timeScale,
                                                          debug.autoMigrateOffers);
    }

    /// The ids of the events that the player holds besides the challenge's runs, as the game-modes screen's posters
    /// show them.
    std::vector<std::string> OtherEventIds() {
        std::vector<std::string> ids;
        for (const auto& held : Progression().userProgressionData.liveEvents.liveEvents) {
            if (held != nullptr && held->liveEventConfigId != kChallengeConfig) {
                ids.push_back(held->liveEventId);
            }
        }
        std::ranges::sort(ids);
        return ids;
    }

    /// The run that the open challenge screen shows; empty without one.
    std::string ShownRun() {
        GuildChallengeMenu* screen = Screen();
        return screen != nullptr && screen->LiveEvent() != nullptr ? screen->LiveEvent()->liveEventId : std::string();
    }

    GuildChallengeMenu* Screen() {
        GuildChallengeMenu* menu = Menus().GetGuildChallengeMenu(false);
        return menu != nullptr && menu->IsOpen() ? menu : nullptr;
    }

    /// The challenge's screen, as its panel on the game-modes screen opens it.
    bool OpenTheScreen() {
        GameModesMenu* play = Menus().MainNavigationMenus()->GetPlayArea();
        if (play == nullptr) {
            return false;
        }
        play->ToGuildChallenge(Event());
        return QaClient::StepUntil([&] { return Screen() != nullptr; }, kWaitSeconds);
    }

    /// The back end's own message of the challenge, as the device's next fetch would take it.
    std::optional<GuildChallengeDto> BackEndsMessage() {
        std::optional<std::optional<GuildChallengeDto>> answered;
        Progression().gameEventService.SendGameEvent(
            "GET_GUILD_CHALLENGE_STATE", GetGuildChallengeStateRequestDto{.liveEventId = liveEventId}, {},
            [&](const std::string& text, const MaybeError& error) {
                answered = error
                               ? std::nullopt
                               : FromJson<GetGuildChallengeStateResponseDto>(text.empty() ? "{}" : text).guildChallenge;
            });
        QaClient::StepUntil([&] { return answered.has_value(); }, kWaitSeconds);
        return answered.value_or(std::nullopt);
    }

    /// What else the day's travel brings over the screen, answered as a player does: a message read (and kept, for the
    /// test to look at) and let go, and the day's login bonus closed.
    bool AnswerOtherPopups() {
        if (MessagePopup* message = Menus().GetMessagePopup(false); message != nullptr && message->IsOpen()) {
            if (messages.empty() || messages.back() != message->Text()) {
                messages.push_back(message->Text());
            }
            Tap(FindShown(message->GetNode(), "OkButton"));
            return true;
        }
        if (DailyLoginBonusPopup* bonus = Menus().GetDailyLoginBonusPopup(false); bonus != nullptr && bonus->IsOpen()) {
            Tap(FindShown(bonus->GetNode(), "CloseButton"));
            return true;
        }
        return false;
    }

    /// The rival's first line-up standing, fought from its card on the overview: Attack on its bout, Play on the
    /// pre-game screen, the battle won by the developers' key, and the post-game and its loot tapped past, back to the
    /// challenge's screen with the line-up down.
    bool WinADuelByTaps(int lineup) {
        if (!OpenTheRivalsPreGame(lineup)) {
            return false;
        }
        return WinTheDuelFromThePreGame(lineup);
    }

    const PreGameMenu* OpenPreGame() {
        const PreGameMenu* preGame = Menus().GetPreGameMenu(false);
        return preGame != nullptr && preGame->IsOpen() ? preGame : nullptr;
    }

    /// From the challenge's screen, the rival's card and its bout's Attack, to the duel's pre-game screen.
    bool OpenTheRivalsPreGame(int lineup) {
        const auto boutOpen = [&] {
            const Node* play = Screen() != nullptr ? FindShown(Screen()->GetNode(), "PlayGroup") : nullptr;
            return play != nullptr ? FindShown(*play, "Play") : nullptr;
        };
        const auto preGameOpen = [&] { return OpenPreGame(); };
        const bool toPreGame = QaClient::StepUntil(
            [&] {
                if (preGameOpen() != nullptr) {
                    return true;
                }
                if (AnswerOtherPopups()) {
                } else if (const Node* attack = boutOpen()) {
                    Tap(attack);
                } else if (Screen() != nullptr) {
                    if (const Node* column = FindShown(Screen()->GetNode(), "OpponentColumn")) {
                        Tap(FindShown(*column, "ContestantCard"));
                    }
                }
                QaClient::StepSeconds(1);
                return preGameOpen() != nullptr;
            },
            kWaitSeconds);
        if (!toPreGame) {
            ADD_FAILURE() << "line-up " << lineup
                          << ": no pre-game from the rival's bout; open: " << OpenScreens(Menus())
                          << "; messages: " << fmt::format("{}", fmt::join(messages, " / "));
            return false;
        }
        return true;
    }

    /// Play on the pre-game screen, until the duel's battle runs.
    bool StartTheDuelFromThePreGame(int lineup) {
        const auto preGameOpen = [&] { return OpenPreGame(); };
        QaClient::StepSeconds(1.5f);
        const bool inBattle = QaClient::StepUntil(
            [&] {
                if (QaBattle::RunningBattle() != nullptr) {
                    return true;
                }
                if (const PreGameMenu* preGame = preGameOpen()) {
                    // A line-up not yet chosen for the challenge's duels is the auto-pick's.
                    if (!Tap(FindShown(preGame->GetNode(), "PlayButton"))) {
                        Tap(FindShown(preGame->GetNode(), "AutoPick"));
                    }
                } else {
                    ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
                }
                QaClient::StepSeconds(1);
                return QaBattle::RunningBattle() != nullptr;
            },
            kWaitSeconds * 2);
        if (!inBattle) {
            std::string buttons;
            if (const PreGameMenu* preGame = preGameOpen()) {
                for (const engine::Button* button : preGame->GetNode().GetComponentsInChildren<engine::Button>()) {
                    if (button->GetNode().IsActiveInHierarchy()) {
                        buttons += button->GetNode().Name() + (button->IsInteractable() ? "+ " : "- ");
                    }
                }
                buttons += TextsUnder(preGame->GetNode());
            }
            ADD_FAILURE() << "line-up " << lineup << ": the duel did not start (" << buttons
                          << "); open: " << OpenScreens(Menus())
                          << "; messages: " << fmt::format("{}", fmt::join(messages, " / "));
            return false;
        }
        return true;
    }

    /// Play on the pre-game screen, the battle won by the developers' key, and the post-game and its loot tapped past,
    /// back to the challenge's screen.
    bool WinTheDuelFromThePreGame(int lineup) {
        if (!StartTheDuelFromThePreGame(lineup)) {
            return false;
        }
        const auto postGameOpen = [&] {
            const PostGameMenu* postGame = Menus().GetPostGameMenu(false);
            return postGame != nullptr && postGame->IsOpen(false);
        };
        if (!QaBattle::WinOnScreen(postGameOpen, QaBattle::ReadLessons, kWaitSeconds * 4)) {
            ADD_FAILURE() << "line-up " << lineup << ": the duel was not won";
            return false;
        }
        const bool back = QaClient::StepUntil(
            [&] {
                OnScreen::TapPastThePostGame(Menus());
                QaClient::StepSeconds(0.5f);
                return QaBattle::RunningBattle() == nullptr && OnScreen::PastThePostGame(Menus()) &&
                       Screen() != nullptr;
            },
            kWaitSeconds * 2);
        if (!back) {
            ADD_FAILURE() << "line-up " << lineup
                          << ": not back on the challenge's screen; open: " << OpenScreens(Menus())
                          << "; messages: " << fmt::format("{}", fmt::join(messages, " / "));
        }
        return back;
    }

    /// A duel on the battle road, started and won as a battle's end reports it, without the screens.
    bool WinADuel(const std::string& encounterSetId, int encounterIndex, const std::string& round) {
        GameEventService& events = Progression().gameEventService;
        std::optional<bool> started;
        events.SendGameEvent("START_LOCATION_3",
                             StartEncounterRequestDto{.locationId = "location_guild_challenge",
                                                      .encounterIndex = encounterIndex,
                                                      .gameRoundId = round,
                                                      .encounterSetId = encounterSetId,
                                                      .liveEventId = liveEventId},
                             {}, [&](const std::string&, const MaybeError& error) { started = !error; });
        if (!QaClient::StepUntil([&] { return started.has_value(); }, kWaitSeconds) || !*started) {
            return false;
        }
        CompleteEncounterRequestDto request{.locationId = "location_guild_challenge", .gameRoundId = round};
        request.levelPlayData = LevelPlayDataDto{
            .levelId = "guild_challenge_1", .turnsPlayed = 1, .heroHpLeft = 20, .levelEndReason = "WIN"};
        std::optional<bool> completed;
        // The win is the developers' win, which the walk's back end allows: a report of a duel won in one turn would
        // claim more than the line-up deals in it.
        events.SendGameEvent("COMPLETE_LOCATION_3", request, GameEventService::GameEventSettings(true),
                             [&](const std::string&, const MaybeError& error) { completed = !error; });
        return QaClient::StepUntil([&] { return completed.has_value(); }, kWaitSeconds) && *completed;
    }

    /// The rival's duel against one of the player's line-ups, started and won on the battle road by its own client.
    bool RivalWinsADuel(RawClient& rival, const Login& login, const std::string& encounterSetId, int encounterIndex,
                        const std::string& round) {
        const std::string start = ToJson(StartEncounterRequestDto{.locationId = "location_guild_challenge",
                                                                  .encounterIndex = encounterIndex,
                                                                  .gameRoundId = round,
                                                                  .encounterSetId = encounterSetId,
                                                                  .liveEventId = liveEventId});
        if (Outcome(Results(rival.Batch(login, {Plain(round + "-start", "START_LOCATION_3", start)})).at(0)) !=
            "SUCCESS") {
            return false;
        }
        CompleteEncounterRequestDto won{.locationId = "location_guild_challenge", .gameRoundId = round};
        won.levelPlayData = LevelPlayDataDto{
            .levelId = "guild_challenge_1", .turnsPlayed = 1, .heroHpLeft = 20, .levelEndReason = "WIN"};
        // The developers' win, as the player's own duels are won.
        return Outcome(
                   Results(rival.Batch(login, {Cheat(round + "-end", "COMPLETE_LOCATION_3", ToJson(won))})).at(0)) ==
               "SUCCESS";
    }

    /// What the client is sending is answered, and then the full state that it asks for has arrived.
    bool TakeAFullState() {
        GameEventQueueProcesser& queue = Client().Root().clientApi->GetGameEventQueueProcessor();
        const auto settled = [&] {
            return QaClient::StepUntil(
                [&] { return queue.QueuedEvents().empty() && !queue.IsSending() && !queue.IsFullSyncDue(); },
                kWaitSeconds);
        };
        if (!settled()) {
            return false;
        }
        queue.SyncGameState();
        return settled();
    }

    /// The rival's three line-ups fought down by taps, which wipes its guild out: the wipe-out popup shows on the
    /// challenge's screen, and its Continue claims the wipe on the device and the back end alike, once.
    void WipeOutTheRivalByTaps() {
        const int rivalWipesBefore = Challenge()->opponentTeam.numTimesWiped;

        for (int lineup = 0; lineup < kRivalLineups; ++lineup) {
            ASSERT_TRUE(WinADuelByTaps(lineup));
        }

        // The wipe-out, told on the screen.
        const auto wipeOut = [&]() -> GuildChallengeWipeOutPopup* {
            GuildChallengeWipeOutPopup* popup = Menus().GetMenu<GuildChallengeWipeOutPopup>(false);
            return popup != nullptr && popup->IsOpen() && popup->GetNode().IsActiveInHierarchy() ? popup : nullptr;
        };
        ASSERT_TRUE(QaClient::StepUntil([&] { return wipeOut() != nullptr; }, kWaitSeconds))
            << "no wipe-out popup on the challenge's screen; open: " << OpenScreens(Menus())
            << "; messages: " << fmt::format("{}", fmt::join(messages, " / "));
        const std::string told = TextsUnder(wipeOut()->GetNode());
        EXPECT_EQ(Challenge()->opponentTeam.numTimesWiped, rivalWipesBefore + 1);
        EXPECT_EQ(wipeOut()->opponentWipeOutCounter->Text(), std::to_string(rivalWipesBefore + 1));
        EXPECT_EQ(wipeOut()->ownWipeOutCounter->Text(), "0");
        EXPECT_NE(told.find("Rival Hall"), std::string::npos) << told;
        const int wipeIndex = Challenge()->GetLastWipeIndex();
        EXPECT_GE(wipeIndex, 1);
        ASSERT_TRUE(QaClient::StepUntil(
            [&] {
                if (wipeOut() != nullptr) {
                    Tap(ShownButton(wipeOut()->GetNode()));
                }
                QaClient::StepSeconds(0.5f);
                return wipeOut() == nullptr;
            },
            kWaitSeconds));
        ASSERT_TRUE(onScreen.Settled());
        EXPECT_FALSE(GuildChallengeWipeOutPopup::NeedsToShow(*Challenge()))
            << "the wipe shown is claimed on the device";
        EXPECT_EQ(Challenge()->wipeIndexClaimed, wipeIndex);
        const std::optional<GuildChallengeDto> afterWipe = BackEndsMessage();
        ASSERT_TRUE(afterWipe.has_value());
        EXPECT_EQ(afterWipe->wipeIndexSeen, wipeIndex) << "the back end holds the wipe as seen";
        QaClient::StepSeconds(3);
        EXPECT_EQ(wipeOut(), nullptr) << "the claimed wipe-out does not show again";
    }

    OnScreenClient onScreen;
    std::vector<const UnitTypeConfig*> defence;
    std::string liveEventId;
    std::vector<std::string> messages;
};

// The first bout that the player opens of the other guild's, where another real player defends, has its lesson name
// that player as the others see the name, and a tap on its close ends it for good.
TEST_F(GuildChallengeWalk, TheFirstBoutOpenedOfARivalWhoStandsNamesTheRivalInItsLesson) {
    RawClient rival(Port());
    const Login rivalLogin = rival.Register("rival secret");
    const EventResultDto named =
        rival.Ask(rivalLogin, "SET_PLAYER_DATA", ToJson(SetPlayerDataRequestDto{.name = "Ragnhild"}));
    ASSERT_EQ(Outcome(named), "SUCCESS");
    // The walk's other steps go without lessons; this one is of a lesson. The screen's own lesson, which its first
    // opening shows, the player has passed.
    Client().Context().client.settings->SetDisableTutorials(false);
    Progression().ftueProgression->SetStepCompleted(FtueStep::GuildChallenge_ActiveEventTutorialShown, true);
    ASSERT_NO_FATAL_FAILURE(MeetTheRival(rival, rivalLogin));
    ASSERT_TRUE(OpenTheScreen());
    ASSERT_NO_FATAL_FAILURE(IntoTheDuelsAgainst(rivalLogin));

    using State = WorldFtueTutorialManager::TutorialState;
    const auto director = [&] { return Menus().WorldMenu()->GetWorldFtueTutorialManager(); };
    const auto lesson = [&]() -> const BasicPopupContainer* {
        return director()->GetTutorialState() == State::ShowingGuildChallenge_BoutMenuTutorialShown
                   ? director()->GetCurrentTutorial()
                   : nullptr;
    };
    // The rival's card opens its bout, once, as the player taps it.
    const auto boutOpen = [&] { return Screen() != nullptr && FindShown(Screen()->GetNode(), "PlayGroup") != nullptr; };
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            if (!AnswerOtherPopups() && !boutOpen() && Screen() != nullptr) {
                if (const Node* column = FindShown(Screen()->GetNode(), "OpponentColumn")) {
                    Tap(FindShown(*column, "ContestantCard"));
                }
            }
            QaClient::StepSeconds(1);
            return boutOpen();
        },
        kWaitSeconds))
        << "the rival's card opened no bout; open: " << OpenScreens(Menus());
    ASSERT_TRUE(QaClient::StepUntil([&] { return lesson() != nullptr; }, kWaitSeconds))
        << "the rival's bout showed no lesson; the director is in " << EnumName(director()->GetTutorialState());
    QaClient::StepSeconds(1.5f);
    const TutorialPopup& popup = Required(lesson()->GetTutorialPopup());
    EXPECT_NE(TextsUnder(popup.GetNode()).find("Beat Ragnhild's line-ups"), std::string::npos)
        << TextsUnder(popup.GetNode());

    ASSERT_FALSE(popup.Popups().empty());
    ASSERT_TRUE(Tap(&Required(popup.Popups().back()->closeButton.Get()).GetNode()));
    EXPECT_TRUE(QaClient::StepUntil([&] { return lesson() == nullptr; }, kWaitSeconds));
    EXPECT_FALSE(Progression().ftueProgression->ShowGuildChallengeBoutMenuTutorial()) << "the lesson is not due again";
}

// A duel whose end the back end refuses is over once the back end has answered: the player is told that nothing was
// gained, and the next Play on the rival's bout is free, where the pre-game stood on "Duel in progress" until the
// duel's time-out.
TEST_F(GuildChallengeWalk, ADuelWhoseEndIsRefusedLeavesThePreGamesPlayFreeOnceTheBackEndHasAnswered) {
    RawClient rival(Port());
    const Login rivalLogin = rival.Register("rival secret");
    ASSERT_NO_FATAL_FAILURE(MeetTheRival(rival, rivalLogin));
    ASSERT_TRUE(OpenTheScreen());
    ASSERT_NO_FATAL_FAILURE(IntoTheDuelsAgainst(rivalLogin));

    TestLog::AllowErrors("This back end was told to refuse");
    onScreen.BackEnd().RefuseNext("COMPLETE_LOCATION_3", 1);
    ASSERT_TRUE(OpenTheRivalsPreGame(0));
    ASSERT_TRUE(StartTheDuelFromThePreGame(0));
    // The battle won by the developers' key; its end is refused, and the player is told so and let back.
    QaBattle::WinOnScreen([] { return QaBattle::RunningBattle() == nullptr; });
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            OnScreen::TapPastThePostGame(Menus());
            AnswerOtherPopups();
            QaClient::StepSeconds(0.5f);
            return QaBattle::RunningBattle() == nullptr && OnScreen::PastThePostGame(Menus()) &&
                   (Screen() != nullptr || OpenPreGame() != nullptr);
        },
        kWaitSeconds * 2))
        << "not back from the refused duel; open: " << OpenScreens(Menus());
    ASSERT_TRUE(onScreen.Settled());
    EXPECT_FALSE(messages.empty()) << "the player is told that the duel was not recorded";
    const std::optional<GuildChallengeDto> afterRefusal = BackEndsMessage();
    ASSERT_TRUE(afterRefusal.has_value());
    const GuildChallengeTeamDto& other = afterRefusal->myTeam == "team1" ? *afterRefusal->team2 : *afterRefusal->team1;
    for (const GuildChallengeBoutDto& bout : other.bouts) {
        if (bout.opponent && bout.opponent->userId == rivalLogin.userId) {
            EXPECT_FALSE(bout.encounters.at(0).activeEncounter.has_value()) << "the back end holds no duel under way";
            EXPECT_EQ(bout.encounters.at(0).currentHp, bout.encounters.at(0).hp) << "and nothing of the refused one";
        }
    }

    if (OpenPreGame() == nullptr) {
        ASSERT_TRUE(OpenTheRivalsPreGame(0));
    }
    QaClient::StepSeconds(2);
    const PreGameMenu* preGame = OpenPreGame();
    ASSERT_NE(preGame, nullptr);
    const std::string inProgress =
        LocalizationUtil::GetString("term:guild_challenge/guild_challenge_duel_in_progress").substr(0, 10);
    EXPECT_EQ(TextsUnder(preGame->GetNode()).find(inProgress), std::string::npos) << TextsUnder(preGame->GetNode());
    const Node* play = FindShown(preGame->GetNode(), "PlayButton");
    ASSERT_NE(play, nullptr);
    const engine::Button* button = play->GetComponent<engine::Button>();
    EXPECT_TRUE(button != nullptr && button->IsInteractable()) << "Play is free again";
    EXPECT_TRUE(WinTheDuelFromThePreGame(0)) << "and its tap starts the next duel";
}

// A duel that runs past its time-out is forfeited: the post-game takes the back end's answer, which comes at once, and
// its Continue leads back to the challenge, where it told that the rewards were on their way as over a slow
// connection, since it waited for an answer that a lost battle's report never passed on.
TEST_F(GuildChallengeWalk, ADuelForfeitedByItsTimeOutEndsOnTheChallengeWithoutWaitingForItsRewards) {
    RawClient rival(Port());
    const Login rivalLogin = rival.Register("rival secret");
    ASSERT_NO_FATAL_FAILURE(MeetTheRival(rival, rivalLogin));
    ASSERT_TRUE(OpenTheScreen());
    ASSERT_NO_FATAL_FAILURE(IntoTheDuelsAgainst(rivalLogin));

    ASSERT_TRUE(OpenTheRivalsPreGame(0));
    ASSERT_TRUE(StartTheDuelFromThePreGame(0));
    // The duel's time runs out on the back end's clock, and the device's with it.
    constexpr int64_t kPastTheDuelsTimeOutSeconds = 11 * 60;
    TravelTo(kIntoTheDuelsSeconds + kPastTheDuelsTimeOutSeconds);
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            QaBattle::ReadLessons();
            QaClient::StepSeconds(0.5f);
            return QaBattle::RunningBattle() == nullptr;
        },
        kWaitSeconds))
        << "the duel was not forfeited";

    bool toldOnTheirWay = false;
    const bool back = QaClient::StepUntil(
        [&] {
            const DelayedRewardPopup* delayed = Menus().GetDelayedRewardPopup(false);
            toldOnTheirWay = toldOnTheirWay || (delayed != nullptr && delayed->IsOpen());
            AnswerOtherPopups();
            OnScreen::TapPastThePostGame(Menus());
            QaClient::StepSeconds(0.5f);
            return QaBattle::RunningBattle() == nullptr && OnScreen::PastThePostGame(Menus()) && Screen() != nullptr;
        },
        kWaitSeconds * 2);
    EXPECT_TRUE(back) << "not back on the challenge's screen; open: " << OpenScreens(Menus());
    EXPECT_FALSE(toldOnTheirWay) << "the back end had answered";
}

// A duel played on the device by its bot and won, as most are, by a last hit that takes the rival's line-up past zero:
// the device reports the health left below 0 and the damage down to there. The back end records the win, brings the
// line-up down and pays the duel, and the device and the back end hold the same line-up's health and score.
TEST_F(GuildChallengeWalk, ADuelWonByALastHitPastZeroBringsTheLineupDownAndIsPaid) {
    // The back end bounds the turns by the time since the start, on the clock that the bots' turns move on.
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow());
    constexpr std::string_view kNoMoveLeft = "no possible moves";
    TestLog::AllowErrors(kNoMoveLeft);
    RawClient rival(Port());
    const Login rivalLogin = rival.Register("rival secret");
    ASSERT_NO_FATAL_FAILURE(MeetTheRival(rival, rivalLogin));
    ASSERT_TRUE(OpenTheScreen());
    Progression().guildChallengeProgression->SetDefensiveLineups(Event().get(), {defence, defence, defence});
    ASSERT_TRUE(onScreen.Settled());
    // The duels are fought against a players' back end, which checks their reports as it checks every player's;
    // the clock that both read moves on into them, as the developers' time travel is a cheat.
    onScreen.BackEnd().RestartWithoutCheats();
    engine::DeviceClock::Advance(TimeSpan::FromSeconds(static_cast<double>(kIntoTheDuelsSeconds)));
    const auto rivalsBout = [&]() -> GuildChallengeBoutData* {
        GuildChallengeProgressionData* challenge = Challenge();
        return challenge != nullptr && challenge->currentPhase == GuildChallengePhase::Duels
                   ? challenge->opponentTeam.FindBoutByUserId(rivalLogin.userId)
                   : nullptr;
    };
    ASSERT_TRUE(QaClient::StepUntil(
        [&] { return rivalsBout() != nullptr && rivalsBout()->encounters.size() == kRivalLineups; }, kWaitSeconds));

    const AiConfig* hard = Progression().gameConfig.GetAiConfig(BotType::Hard);
    const AiConfig* dumb = Progression().gameConfig.GetAiConfig(BotType::Dumb);
    ASSERT_TRUE(hard != nullptr && dumb != nullptr);
    std::shared_ptr<GameEndData> end;
    std::optional<CompleteEncounterResponse> completed;
    std::optional<int> fought;
    // One duel for each attempt; a loss dents the line-up, which the next duel begins from.
    for (int duel = 0; duel < kRivalLineups && !(end && end->IsVictory() && end->enemyHpLeft < 0); ++duel) {
        GuildChallengeBoutData* bout = rivalsBout();
        ASSERT_NE(bout, nullptr);
        fought = bout->GetCurrentEncounterIndex();
        const std::shared_ptr<Encounter> encounter =
            Challenge()->CreateEncounter(Event().get(), *bout, TimeManager::ServerTimeUtc(),
                                         HeadlessGlobals::GetHeadless().menuSetup, Progression().universe, false);
        ASSERT_NE(encounter, nullptr) << "duel " << duel;
        encounter->UpdatePlayerUnits(defence, defence, Progression().userProgressionData, Progression().gameConfig);
        const std::optional<StartEncounterResponse> answer = BackEndBattle::Start(Progression(), encounter);
        ASSERT_TRUE(answer.has_value());
        end = BackEndBattle::Play(Progression(), encounter, *answer, *hard, *dumb).gameResult;
        ASSERT_NE(end, nullptr);
        BackEndBattle::TakeThePlayersTime(*end);
        ASSERT_TRUE(BackEndBattle::Complete(Progression(), encounter, *answer, end, &completed))
            << "duel " << duel << " ended at " << end->enemyHpLeft;
    }
    ASSERT_TRUE(end->IsVictory() && end->enemyHpLeft < 0) << "no duel was won past zero";
    EXPECT_EQ(end->damageDealtToEnemy, end->gameRoundValues.battleConfig->enemyStartHp - end->enemyHpLeft);
    ASSERT_TRUE(fought.has_value());
    const LocationConfig* place = Progression().gameConfig.GetLocation("location_guild_challenge", false);
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(completed.has_value());
    EXPECT_EQ(completed->rewardResult != nullptr, place->GetReward(*fought, true) != nullptr)
        << "a won duel pays its line-up's reward, where the place has one for it";
    const std::optional<GuildChallengeDto> message = BackEndsMessage();
    ASSERT_TRUE(message.has_value());
    const GuildChallengeTeamDto& other = message->myTeam == "team1" ? *message->team2 : *message->team1;
    const GuildChallengeTeamDto& own = message->myTeam == "team1" ? *message->team1 : *message->team2;
    EXPECT_EQ(own.score, Challenge()->ownTeam.score) << "the device's score is the back end's";
    if (other.numTimesWiped > 0) {
        // Earlier duels won at zero left the duel past zero the rival's last line-up: it wiped the rival's guild out,
        // which stands its line-ups up again whole, so that none stays down.
        return;
    }
    EXPECT_EQ(rivalsBout()->encounters.at(*fought)->currentHp, 0) << "the device holds the line-up down, not below";
    bool down = false;
    for (const GuildChallengeBoutDto& bout : other.bouts) {
        if (bout.opponent && bout.opponent->userId == rivalLogin.userId) {
            down = bout.encounters.at(static_cast<size_t>(*fought)).currentHp == 0;
        }
    }
    EXPECT_TRUE(down) << "the back end brought the line-up down";
}

// The rival guild's three line-ups fought down by taps from the challenge's screen wipe it out: the wipe-out popup
// shows on the screen, its Continue claims the wipe on the device and the back end alike, and it does not come back.
// Three duels are half of what the player may fight, which earns no duel reward yet; with the attempts back, a second
// wipe-out makes six, and the duel rewards open from the line-ups won and show what the six earned. Past the run's
// end the result's popup shows them and claims the end, which claims the run, and what it paid lands once.
TEST_F(GuildChallengeWalk, ARivalWipedOutByTapsIsClaimedOnceItsDuelRewardsShowAndTheEndPaysOnce) {
    RawClient rival(Port());
    const Login rivalLogin = rival.Register("rival secret");
    ASSERT_NO_FATAL_FAILURE(MeetTheRival(rival, rivalLogin));
    ASSERT_TRUE(OpenTheScreen());

    ASSERT_NO_FATAL_FAILURE(IntoTheDuelsAgainst(rivalLogin));
    WipeOutTheRivalByTaps();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Challenge()->GetNumMatchesLeftToPlayBeforeEligibleForDuelWinReward(), kRivalLineups)
        << "half the duels that the player may fight: the duels' rewards want the other half";
    // The attempts come back on the clock; the rival's line-ups stand again.
    TravelTo(kIntoTheDuelsSeconds + kAttemptsBackSeconds);
    WipeOutTheRivalByTaps();
    ASSERT_FALSE(HasFatalFailure());

    // The duel rewards, from the line-ups won on the overview.
    ASSERT_EQ(Challenge()->numDuelsWonByGuild, 2 * kRivalLineups);
    const std::vector<ItemAmountConfig> earned = Challenge()->GetTotalDuelWonItemAmountsEarned(false);
    ASSERT_FALSE(earned.empty()) << "six duels won, all that the player may fight, earn their rewards";
    const auto duelRewards = [&]() -> GuildChallengeDuelRewardsPopup* {
        GuildChallengeDuelRewardsPopup* popup = Menus().GetGuildChallengeDuelRewardsPopup(false);
        return popup != nullptr && popup->IsOpen() && popup->GetNode().IsActiveInHierarchy() ? popup : nullptr;
    };
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            if (duelRewards() == nullptr && Screen() != nullptr) {
                Tap(FindShown(Screen()->GetNode(), "Won"));
            }
            QaClient::StepSeconds(0.5f);
            return duelRewards() != nullptr;
        },
        kWaitSeconds))
        << "no duel rewards from the line-ups won; open: " << OpenScreens(Menus())
        << "; messages: " << fmt::format("{}", fmt::join(messages, " / "));
    const std::string rewardsTold = TextsUnder(duelRewards()->GetNode());
    EXPECT_NE(rewardsTold.find("6"), std::string::npos) << rewardsTold;
    EXPECT_FALSE(duelRewards()->ineligibleGroup->IsActiveInHierarchy()) << rewardsTold;
    EXPECT_FALSE(duelRewards()->noRewardText->IsActiveInHierarchy());
    EXPECT_EQ(ShownChildren(*duelRewards()->totalRewardsRoot),
              Challenge()->GetTotalDuelWonItemAmountsEarned(true).size());
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            if (duelRewards() != nullptr) {
                Tap(FindShown(duelRewards()->GetNode(), "Back"));
            }
            QaClient::StepSeconds(0.5f);
            return duelRewards() == nullptr;
        },
        kWaitSeconds));

    // Past the run's end: the result's popup, and its claim.
    const ItemProgressionData& items = Progression().userProgressionData.items;
    std::vector<std::pair<const ItemConfig*, int>> before;
    for (const ItemAmountConfig& amount : earned) {
        before.emplace_back(amount.item, items.GetAmountOf(amount.item));
    }
    TravelTo(kPastTheEndSeconds);
    const auto resultPopup = [&]() -> GuildChallengeSeasonResetPopup* {
        GuildChallengeSeasonResetPopup* popup = Menus().GetGuildChallengeSeasonResetPopup(false);
        return popup != nullptr && popup->IsOpen() && popup->GetNode().IsActiveInHierarchy() ? popup : nullptr;
    };
    ASSERT_TRUE(QaClient::StepUntil([&] { return resultPopup() != nullptr; }, kWaitSeconds * 2))
        << "no result popup past the end; open: " << OpenScreens(Menus())
        << "; messages: " << fmt::format("{}", fmt::join(messages, " / "));
    QaClient::StepUntil([&] { return Progression().guildChallengeProgression->ShouldClaimChallenge(Event().get()); },
                        kWaitSeconds);
    ASSERT_NE(resultPopup()->duelRewardsRoot.Get(), nullptr);
    EXPECT_TRUE(resultPopup()->duelRewardsRoot->IsActiveInHierarchy()) << "the result shows the duels' rewards";
    EXPECT_EQ(ShownChildren(*resultPopup()->duelRewardsItemsRoot), earned.size());
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            // The end's chest may hold the stones that complete a creature, whose profile then stands over the
            // loot until it is summoned and left by its Back.
            if (GuildChallengeSeasonResetPopup* popup = resultPopup()) {
                Tap(FindShown(popup->GetNode(), "Claim"));
            } else {
                OnScreen::TapPastThePostGame(Menus());
            }
            QaClient::StepSeconds(0.5f);
            return resultPopup() == nullptr && OnScreen::PastThePostGame(Menus()) &&
                   !Progression().guildChallengeProgression->IsClaimingChallenge();
        },
        kWaitSeconds * 2))
        << "the claim did not end; open: " << OpenScreens(Menus())
        << "; messages: " << fmt::format("{}", fmt::join(messages, " / "));
    ASSERT_TRUE(onScreen.Settled());
    QaClient::StepSeconds(2);
    // The screen closes once the end's rewards are shown, which brings back the game-modes screen that opened it,
    // with the top bar and without the rewards' backdrop.
    EXPECT_EQ(Screen(), nullptr) << "open: " << OpenScreens(Menus());
    const GameModesMenu* modes = Menus().MainNavigationMenus()->GetPlayArea();
    EXPECT_TRUE(modes != nullptr && modes->IsOpen()) << "open: " << OpenScreens(Menus());
    const TopBar* topBar = MenuOf(Menus().topBar, false);
    EXPECT_TRUE(topBar != nullptr && topBar->IsOpen());
    const PostGameBackdrop* backdrop = Menus().GetPostGameBackdrop(false);
    EXPECT_TRUE(backdrop == nullptr || !backdrop->IsOpen());
    for (const auto& [item, had] : before) {
        int owed = 0;
        for (const ItemAmountConfig& amount : earned) {
            owed += amount.item == item ? amount.amount : 0;
        }
        EXPECT_GE(items.GetAmountOf(item), had + owed) << item->id << ": the duels' rewards land";
    }
    const std::vector<int> landed = [&] {
        std::vector<int> amounts;
        for (const auto& entry : before) {
            amounts.push_back(items.GetAmountOf(entry.first));
        }
        return amounts;
    }();
    EXPECT_TRUE(Event() == nullptr || Event()->claimed) << "the run's end is claimed on the device";
    // The back end lets a claimed challenge go, or shows it with nothing left to claim.
    const std::optional<GuildChallengeDto> afterEnd = BackEndsMessage();
    EXPECT_TRUE(!afterEnd.has_value() || !afterEnd->unclaimedChallengeWinReward.has_value())
        << "the back end holds the end as claimed";
    QaClient::StepSeconds(3);
    for (size_t each = 0; each < before.size(); ++each) {
        EXPECT_EQ(items.GetAmountOf(before[each].first), landed[each]) << "paid once";
    }
}

// Both guilds wipe each other out: their scores tie, and the back end's leader, the guild that asked first, is the
// guild that the device's score bar marks through the tie and the result's popup shows as the winner past the end.
TEST_F(GuildChallengeWalk, ATieAfterBothGuildsWipedEachOtherIsLedAndWonByTheGuildThatAskedFirst) {
    RawClient rival(Port());
    const Login rivalLogin = rival.Register("rival secret");
    ASSERT_NO_FATAL_FAILURE(MeetTheRival(rival, rivalLogin));
    ASSERT_EQ(Challenge()->myTeamString, "team1") << "the device's guild asked first";
    ASSERT_NO_FATAL_FAILURE(RivalTakesTheRun(rival, rivalLogin));
    ASSERT_TRUE(OpenTheScreen());
    Progression().guildChallengeProgression->SetDefensiveLineups(Event().get(), {defence, defence, defence});
    ASSERT_TRUE(onScreen.Settled());
    TravelTo(kIntoTheDuelsSeconds);
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            const GuildChallengeProgressionData* challenge = Challenge();
            return challenge != nullptr && challenge->currentPhase == GuildChallengePhase::Duels &&
                   challenge->opponentTeam.FindBoutByUserId(rivalLogin.userId) != nullptr;
        },
        kWaitSeconds));
    const std::string rivalBout = Challenge()->opponentTeam.FindBoutByUserId(rivalLogin.userId)->encounterSetId;
    const GuildChallengeBoutData* ownBout =
        Challenge()->ownTeam.FindBoutByUserId(Progression().gameServices.GetLoginUser().userId);
    ASSERT_NE(ownBout, nullptr);
    const std::string myBout = ownBout->encounterSetId;
    // After every duel's end, its wipe-out's too, the device's count of both scores from the duels told and the
    // state that a wipe-out fetches is the back end's.
    const auto scoresAgree = [&](const std::string& step) {
        const std::optional<GuildChallengeDto> told = BackEndsMessage();
        ASSERT_TRUE(told.has_value() && told->team1.has_value() && told->team2.has_value()) << step;
        const int own = told->team1->score;
        const int theirs = told->team2->score;
        EXPECT_TRUE(QaClient::StepUntil(
            [&] {
                const GuildChallengeProgressionData* challenge = Challenge();
                return challenge != nullptr && !challenge->needsToRequestWipeData && challenge->ownTeam.score == own &&
                       challenge->opponentTeam.score == theirs;
            },
            kWaitSeconds))
            << step << ": the device counts " << Challenge()->ownTeam.score << " to " << Challenge()->opponentTeam.score
            << ", the back end " << own << " to " << theirs;
    };
    // The duels' ends are sent by hand, past the device's own end of a won encounter, which adds the experience.
    TestLog::ExpectError("XP discrepancy");
    for (int lineup = 0; lineup < kRivalLineups; ++lineup) {
        ASSERT_TRUE(WinADuel(rivalBout, lineup, fmt::format("tie-own-{}", lineup))) << lineup;
        scoresAgree(fmt::format("the device's win over line-up {}", lineup + 1));
        ASSERT_TRUE(RivalWinsADuel(rival, rivalLogin, myBout, lineup, fmt::format("tie-rival-{}", lineup))) << lineup;
        scoresAgree(fmt::format("the rival's win over line-up {}", lineup + 1));
    }
    const std::optional<GuildChallengeDto> tied = BackEndsMessage();
    ASSERT_TRUE(tied.has_value());
    ASSERT_EQ(tied->team1->score, tied->team2->score) << "both guilds wiped each other out alike";
    ASSERT_EQ(tied->team1->numTimesWiped, 1);
    ASSERT_EQ(tied->team2->numTimesWiped, 1);
    EXPECT_EQ(tied->winningTeam, "team1") << "the back end names the tie's leader";
    // The device takes the leader from the duels told and from the message, and its score bar marks it once the
    // wipe-outs have been shown, which the bar waits for.
    ASSERT_TRUE(TakeAFullState());
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            GuildChallengeWipeOutPopup* wipeOut = Menus().GetMenu<GuildChallengeWipeOutPopup>(false);
            if (wipeOut != nullptr && wipeOut->IsOpen() && wipeOut->GetNode().IsActiveInHierarchy()) {
                Tap(ShownButton(wipeOut->GetNode()));
            }
            QaClient::StepSeconds(0.5f);
            return Challenge()->winningTeam == std::optional<std::string>("team1") && Screen() != nullptr &&
                   Screen()->progressWidget->ownWinIcon->IsActiveInHierarchy() &&
                   !Screen()->progressWidget->opponentWinIcon->IsActiveInHierarchy();
        },
        kWaitSeconds))
        << "the score bar does not mark the device's guild the leader of the tie; leader "
        << Challenge()->winningTeam.value_or("none");

    // Past the end, the result's popup shows the tie won.
    TravelTo(kPastTheEndSeconds);
    const auto resultPopup = [&]() -> GuildChallengeSeasonResetPopup* {
        GuildChallengeSeasonResetPopup* popup = Menus().GetGuildChallengeSeasonResetPopup(false);
        return popup != nullptr && popup->IsOpen() && popup->GetNode().IsActiveInHierarchy() ? popup : nullptr;
    };
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            AnswerOtherPopups();
            return resultPopup() != nullptr;
        },
        kWaitSeconds * 2))
        << "no result popup past the end; open: " << OpenScreens(Menus());
    EXPECT_EQ(Challenge()->result, GuildChallengeResult::Victory);
    EXPECT_EQ(resultPopup()->titleText->Text(),
              LocalizationUtil::GetString("guild_challenge/season_reset_popup_won_title"));
}

// A device that comes back after the end, never having looked at the challenge since, takes it from its full state
// alone: the end's reward that its duels earned is offered, and its claim pays once.
TEST_F(GuildChallengeWalk, ADeviceThatStartsAfterTheEndIsOfferedItsEndRewardAndClaimsItOnce) {
    RawClient rival(Port());
    const Login rivalLogin = rival.Register("rival secret");
    ASSERT_NO_FATAL_FAILURE(MeetTheRival(rival, rivalLogin));

    // Three duels won of the six that the guild's one member may fight: half its participation, which pays. The
    // service steps as the challenge's panel steps it while it shows, which asks for the duels to open.
    GuildChallengeProgression& service = *Progression().guildChallengeProgression;
    ASSERT_TRUE(onScreen.Settled());
    QaClient::StepSeconds(1);
    TravelTo(kIntoTheDuelsSeconds);
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            service.UpdateGuildChallengeEvent(Event().get());
            const GuildChallengeProgressionData* challenge = Challenge();
            return challenge != nullptr && challenge->opponentTeam.FindBoutByUserId(rivalLogin.userId) != nullptr &&
                   challenge->areOpponentLineupsAvailable;
        },
        kWaitSeconds));
    const std::string rivalBout = Challenge()->opponentTeam.FindBoutByUserId(rivalLogin.userId)->encounterSetId;
    // These duels' ends are sent by hand, past the device's own end of a won encounter, which adds the experience
    // that the back end pays with a win: the full state below finds the device short of it.
    TestLog::ExpectError("XP discrepancy");
    for (int lineup = 0; lineup < kRivalLineups; ++lineup) {
        ASSERT_TRUE(WinADuel(rivalBout, lineup, fmt::format("after-the-end-{}", lineup))) << lineup;
    }

    // Past the end, with no screen of the challenge open: the device learns of it from its full state.
    TravelTo(kPastTheEndSeconds);
    ASSERT_TRUE(TakeAFullState());
    ASSERT_NE(Challenge(), nullptr) << "the ended run stays until its end is claimed";
    ASSERT_NE(Challenge()->GetUnclaimedChallengeEndReward(), nullptr) << "the end's reward, as the screens offer it";
    ASSERT_TRUE(QaClient::StepUntil([&] { return service.ShouldClaimChallenge(Event().get()); }, kWaitSeconds));

    std::optional<bool> paid;
    std::shared_ptr<RewardResult> endReward;
    service.ClaimChallenge(Event().get(),
                           [&](bool success, std::shared_ptr<RewardResult> end, std::shared_ptr<RewardResult>) {
                               paid = success;
                               endReward = std::move(end);
                           });
    ASSERT_TRUE(QaClient::StepUntil([&] { return paid.has_value(); }, kWaitSeconds));
    EXPECT_TRUE(*paid);
    EXPECT_NE(endReward, nullptr);
    ASSERT_TRUE(onScreen.Settled());
    std::optional<bool> again;
    if (Event() != nullptr) {
        service.ClaimChallenge(Event().get(), [&](bool success, std::shared_ptr<RewardResult>,
                                                  std::shared_ptr<RewardResult>) { again = success; });
    }
    EXPECT_NE(again, std::optional(true)) << "the end is paid once";
    const std::optional<GuildChallengeDto> afterEnd = BackEndsMessage();
    EXPECT_TRUE(!afterEnd.has_value() || !afterEnd->unclaimedChallengeWinReward.has_value())
        << "the back end holds the end as claimed";
}

// A developer of a guild of its own starts the catalogue's challenge from the debug menu's events page on a day of the
// weekly run, whose challenge the guild was matched in: Start gives a run from now that prepares for its first
// quarter, "Start in 5 min" one that prepares from five minutes on, where Start brought back the weekly run's
// challenge with its own dates.
TEST_F(GuildChallengeWalk, TheDebugMenusStartAndStartInFiveMinutesEachGiveTheGuildARunThatPreparesFromItsStart) {
    RawClient rival(Port());
    const Login rivalLogin = rival.Register("rival secret");
    ASSERT_FALSE(RivalGuild(rival, rivalLogin).empty());
    ASSERT_TRUE(FoundOwnGuild());
    // The story as far as the weekly run asks, and on to a Saturday's noon in it: the device takes the run with its
    // challenge.
    Progression().gameEventService.Cheat_SetProgress({"world1_ms_0060"}, {}, {});
    // The story's jump hands the player the events of that far on, whose places the map's locks still hide.
    TestLog::AllowErrors("not reachable by the user");
    const DateTime today = TimeManager::ServerTimeUtc();
    const int daysToSaturday = (static_cast<int>(DayOfWeek::Saturday) - static_cast<int>(today.DayOfWeek()) + 7) % 7;
    const DateTime saturday = today.Date() + TimeSpan::FromDays(daysToSaturday + 7) + TimeSpan::FromHours(12);
    TravelTo(static_cast<int64_t>((saturday - today).TotalSeconds()));
    ASSERT_TRUE(TakeAFullState());
    const auto weekly = [&] { return Progression().userProgressionData.liveEvents.GetCurrentGuildChallengeEvent(); };
    ASSERT_TRUE(QaClient::StepUntil([&] { return weekly() != nullptr; }, kWaitSeconds))
        << "the weekly run, with its challenge";
    const std::string weeklyId = weekly()->liveEventId;

    if (const BuildSettings* build = Client().Root().buildSettings()) {
        build->UnlockDebugSettings();
    }
    // The challenge's screen stays open under the debug menu, and the other events stand beside the run.
    liveEventId = weeklyId;
    ASSERT_TRUE(OpenTheScreen());
    const std::vector<std::string> otherEvents = OtherEventIds();
    ASSERT_FALSE(otherEvents.empty()) << "the story's events beside the challenge";
    DebugSettingsMenu* debugMenu = Menus().GetDebugSettingsMenu();
    ASSERT_NE(debugMenu, nullptr);
    debugMenu->Show({});
    QaClient::StepSeconds(0.5f);
    Node* eventsTab = debugMenu->GetNode().FindDescendant("EventsTab");
    ASSERT_NE(eventsTab, nullptr);
    Required(eventsTab->GetComponent<engine::Button>()).Click();
    QaClient::StepSeconds(0.5f);
    DebugSettingsLiveEventsSection* section = engine::Scene::FindComponent<DebugSettingsLiveEventsSection>();
    ASSERT_NE(section, nullptr);

    const struct {
        const char* button;
        void (DebugSettingsLiveEventsSection::*press)();
        TimeSpan startsIn;
    } starts[] = {
        {"Start", &DebugSettingsLiveEventsSection::Button_StartLiveEvent, TimeSpan()},
        {"Start in 5 min", &DebugSettingsLiveEventsSection::Button_StartLiveEventSoon, TimeSpan::FromMinutes(5)}};
    std::string earlierId = weeklyId;
    for (const auto& start : starts) {
        SCOPED_TRACE(start.button);
        section->Button_Refresh();
        const auto row = [section]() -> DebugSettingsMenuLiveEventElement* {
            for (DebugSettingsMenuLiveEventElement* entry : section->Entries()) {
                if (entry->eventNameText->Text() == kChallengeConfig) {
                    return entry;
                }
            }
            return nullptr;
        };
        ASSERT_TRUE(QaClient::StepUntil([&] { return row() != nullptr; }, kWaitSeconds)) << "the challenge's row";
        row()->button->Click();
        const DateTime pressed = TimeManager::ServerTimeUtc();
        (section->*start.press)();

        // The new run: of the challenge's config, not the one before it, starting as the button says.
        const auto started = [&]() -> std::shared_ptr<LiveEventProgressionData> {
            for (const auto& held : Progression().userProgressionData.liveEvents.liveEvents) {
                if (held != nullptr && held->liveEventConfigId == kChallengeConfig && held->liveEventId != earlierId &&
                    held->liveEventId != weeklyId && !held->claimed && held->activeTimeSlot) {
                    return held;
                }
            }
            return nullptr;
        };
        ASSERT_TRUE(QaClient::StepUntil([&] { return started() != nullptr; }, kWaitSeconds)) << "a run of its own";
        const std::shared_ptr<LiveEventProgressionData> run = started();
        liveEventId = run->liveEventId;
        const DateTime startsOn = run->activeTimeSlot->start;
        EXPECT_LE((startsOn - pressed - start.startsIn).Abs(), TimeSpan::FromMinutes(1));
        EXPECT_EQ(OtherEventIds(), otherEvents) << "the other events stay";
        // The open screen follows the run that the one it showed gave way to; a run that starts later leaves nothing
        // under way to show, and the screen goes back to the game modes.
        if (start.startsIn == TimeSpan()) {
            EXPECT_TRUE(QaClient::StepUntil([&] { return ShownRun() == liveEventId; }, kWaitSeconds))
                << "the open screen shows " << ShownRun();
        } else {
            EXPECT_TRUE(QaClient::StepUntil([&] { return Screen() == nullptr; }, kWaitSeconds))
                << "the open screen shows " << ShownRun();
        }
        // Five minutes on, the device asks for the run's challenge as its panel on the game-modes screen does.
        if (start.startsIn > TimeSpan()) {
            EXPECT_EQ(run->guildChallenge, nullptr) << "no challenge before its start";
            TravelTo(static_cast<int64_t>((saturday - today + (startsOn - pressed)).TotalSeconds()) + 60);
            ASSERT_TRUE(onScreen.Settled());
            ASSERT_TRUE(QaClient::StepUntil(
                [&] {
                    Progression().guildChallengeProgression->RequestMissingChallenges();
                    return Challenge() != nullptr;
                },
                kWaitSeconds));
        }
        ASSERT_TRUE(QaClient::StepUntil([&] { return Challenge() != nullptr; }, kWaitSeconds)) << "its challenge";
        EXPECT_EQ(Progression().userProgressionData.liveEvents.GetCurrentGuildChallengeEvent(), Event())
            << "the run shown is the new one";
        const GuildChallengeProgressionData& challenge = *Challenge();
        EXPECT_EQ(challenge.preparationPhaseEndsOn, startsOn + TimeSpan::FromMinutes(30) / 4)
            << "the first quarter of its half hour prepares";
        EXPECT_FALSE(challenge.HasPreparationPhaseEnded(TimeManager::ServerTimeUtc()));
        EXPECT_EQ(challenge.GetCurrentPhase(Event().get(), TimeManager::ServerTimeUtc()),
                  GuildChallengePhase::Preparation);
        earlierId = liveEventId;
    }
}

// Two members of one guild, the player on its device with the challenge's screen open and the other a developer on
// a client of its own. The other's start of a run of its own shows on the open screen at once, the other events
// beside it, where the run that it gave way to stayed on the screen until the device restarted. The other's time
// travel past the run's end shows the end there with the answer to the request that the end's notice brings, where
// the duels' countdown went on until the debug menu's sync.
TEST_F(GuildChallengeWalk, AnotherMembersStartAndTimeTravelShowOnThePlayersOpenScreenAtOnce) {
    RawClient other(Port());
    const Login otherLogin = other.Register("other member");
    const std::string guildId = RivalGuild(other, otherLogin);
    ASSERT_FALSE(guildId.empty());
    std::optional<bool> joined;
    Progression().guildProgression->JoinGuild(guildId, [&](const MaybeError& error) { joined = !error; });
    ASSERT_TRUE(QaClient::StepUntil(
        [&] { return joined.has_value() && Progression().userProgressionData.guild.HasGuildState(); }, kWaitSeconds));
    ASSERT_TRUE(*joined);

    // The debug menu's Start on the other's client: a run of half an hour from now.
    const auto startARun = [&](const std::string& id) {
        const DateTime now = TimeManager::ServerTimeUtc();
        const auto results = Results(
            other.Batch(otherLogin, {Cheat(id, "CHEAT__START_LIVE_EVENT_2",
                                           fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":"",)"
                                                       R"("startDate":"{}","endDate":"{}"}})",
                                                       kChallengeConfig, now.ToUnixMilliseconds(),
                                                       (now + TimeSpan::FromMinutes(30)).ToUnixMilliseconds()))}));
        EXPECT_EQ(Outcome(results.at(0)), "SUCCESS") << id;
        return FromJson<CheatStartLiveEventResponseDto>(results.at(0).eventResponseData.text).liveEventId;
    };
    const auto heldWithItsChallenge = [&] {
        return QaClient::StepUntil(
            [&] {
                AnswerOtherPopups();
                return Challenge() != nullptr;
            },
            kWaitSeconds);
    };
    liveEventId = startARun("first");
    ASSERT_TRUE(heldWithItsChallenge()) << "the player's device fetches the run that it is told of";
    ASSERT_TRUE(OpenTheScreen());
    ASSERT_EQ(ShownRun(), liveEventId);
    const std::vector<std::string> otherEvents = OtherEventIds();

    QaClient::StepSeconds(1);
    const std::string first = liveEventId;
    liveEventId = startARun("second");
    ASSERT_NE(liveEventId, first);
    EXPECT_TRUE(QaClient::StepUntil(
        [&] {
            AnswerOtherPopups();
            return ShownRun() == liveEventId;
        },
        kWaitSeconds))
        << "the open screen shows " << ShownRun();
    ASSERT_TRUE(heldWithItsChallenge());
    const std::shared_ptr<LiveEventProgressionData> current =
        Progression().userProgressionData.liveEvents.GetCurrentGuildChallengeEvent();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->liveEventId, liveEventId) << "the run that the game shows is the new one";
    EXPECT_EQ(OtherEventIds(), otherEvents) << "the other events stay";

    // The player's own travel into the duels, then the other's past the run's end, which the other's next request
    // settles: the player's device is told of the end and takes the back end's clock with the answer to what it asks.
    TravelTo(10 * 60);
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            AnswerOtherPopups();
            return Challenge() != nullptr && Challenge()->GetState().phase == GuildChallengePhase::Duels;
        },
        kWaitSeconds))
        << "the duels, on the player's device";
    ASSERT_TRUE(onScreen.Settled());
    const auto timerShown = [&]() -> std::string {
        return Screen() != nullptr ? TextsUnder(Screen()->timerText->GetNode()) : std::string();
    };
    const std::string ended = LocalizationUtil::GetString("term:guild_challenge/top_timer_ended_phase") + "|";
    const std::string results =
        LocalizationUtil::GetString("term:guild_challenge/top_timer_results_available_phase") + "|";
    ASSERT_NE(timerShown(), ended);
    ASSERT_NE(timerShown(), results);
    constexpr int64_t kPastTheEnd = 10 * 60 + 60 * 60;
    const auto travelled = Results(other.Batch(
        otherLogin, {Cheat("travel", "CHEAT__SET_DEBUG_DATA", fmt::format(R"({{"offsetBySeconds":{}}})", kPastTheEnd)),
                     Plain("read", "GET_GUILD_CHALLENGE_STATE",
                           ToJson(GetGuildChallengeStateRequestDto{.liveEventId = liveEventId}))}));
    ASSERT_EQ(Outcome(travelled.at(0)), "SUCCESS");
    ASSERT_EQ(Outcome(travelled.at(1)), "SUCCESS");
    EXPECT_TRUE(QaClient::StepUntil(
        [&] {
            AnswerOtherPopups();
            return timerShown() == ended || timerShown() == results;
        },
        kWaitSeconds))
        << "the open screen's timer reads " << timerShown();
    EXPECT_EQ(Progression().userProgressionData.debug.offsetBySeconds, kPastTheEnd) << "the back end's clock";
    ASSERT_NE(Challenge(), nullptr);
    const GuildChallengePhase phase = Challenge()->GetState().phase;
    EXPECT_TRUE(phase == GuildChallengePhase::ChallengeEnded || phase == GuildChallengePhase::ChallengeClaimable)
        << static_cast<int>(phase);
}

// A member who fights nothing watches the duels against its guild, its screen closed as they are fought: the
// activity of the slide-up that the challenge's strip opens afterwards lists each of them from the channel's events
// that the device holds. The game then quits with the slide-up open, whose feed lets go of a channel list that is
// already gone.
TEST_F(GuildChallengeWalk, AWatchersSlideUpListsTheDuelsFoughtAgainstItsGuildWhileItsScreenWasClosed) {
    RawClient rival(Port());
    const Login rivalLogin = rival.Register("rival secret");
    ASSERT_NO_FATAL_FAILURE(MeetTheRival(rival, rivalLogin));
    ASSERT_NO_FATAL_FAILURE(RivalTakesTheRun(rival, rivalLogin));
    Progression().guildChallengeProgression->SetDefensiveLineups(Event().get(), {defence, defence, defence});
    ASSERT_TRUE(onScreen.Settled());
    TravelTo(kIntoTheDuelsSeconds);
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            Progression().guildChallengeProgression->UpdateGuildChallengeEvent(Event().get());
            const GuildChallengeProgressionData* challenge = Challenge();
            return challenge != nullptr && challenge->currentPhase == GuildChallengePhase::Duels &&
                   challenge->areOpponentLineupsAvailable;
        },
        kWaitSeconds));
    const GuildChallengeBoutData* ownBout =
        Challenge()->ownTeam.FindBoutByUserId(Progression().gameServices.GetLoginUser().userId);
    ASSERT_NE(ownBout, nullptr);
    const std::string myBout = ownBout->encounterSetId;

    // The rival brings two of the player's line-ups down.
    constexpr int kDuels = 2;
    for (int lineup = 0; lineup < kDuels; ++lineup) {
        ASSERT_TRUE(RivalWinsADuel(rival, rivalLogin, myBout, lineup, fmt::format("watched-{}", lineup))) << lineup;
    }
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            const GuildChallengeBoutData* bout =
                Challenge()->ownTeam.FindBoutByUserId(Progression().gameServices.GetLoginUser().userId);
            return bout != nullptr && bout->encounters.size() > 1 && bout->encounters[kDuels - 1]->currentHp < 1;
        },
        kWaitSeconds))
        << "the device did not hear the duels";

    ASSERT_TRUE(OpenTheScreen());
    const auto slideUp = [&]() -> GuildChallengeChatSlideUp* {
        GuildChallengeChatSlideUp* panel = Menus().GetGuildChallengeChatSlideUp(false);
        return panel != nullptr && panel->IsOpen() && panel->GetNode().IsActiveInHierarchy() ? panel : nullptr;
    };
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            if (AnswerOtherPopups()) {
            } else if (slideUp() == nullptr && Screen() != nullptr) {
                Tap(FindShown(Screen()->GetNode(), "Extend"));
            }
            QaClient::StepSeconds(0.5f);
            return slideUp() != nullptr;
        },
        kWaitSeconds))
        << "no slide-up from the strip's button; open: " << OpenScreens(Menus());
    QaClient::StepSeconds(1);
    const ChatView& activity = *slideUp()->activityView;
    const std::string listed = TextsUnder(activity.GetNode());
    // Each duel is told by its start and by its end.
    EXPECT_GE(activity.GetShownLines().size(), static_cast<size_t>(2 * kDuels)) << listed;
    EXPECT_EQ(listed.find(LocalizationUtil::GetString("guild_challenge/activity_empty")), std::string::npos) << listed;
}

}  // namespace
}  // namespace grix
