#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/guilds/GuildChallengeConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/heroes/HeroStatsTable.h"
#include "content/units/UnitTypeConfig.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/channels/logic/ChannelEventProgression.h"
#include "features/chat/screens/ChatElement.h"
#include "features/chat/screens/ChatView.h"
#include "features/chat/screens/GuildChatView.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "features/guildchallenge/screens/GuildChallengeBoutMenu.h"
#include "features/guildchallenge/screens/GuildChallengeChatSlideUp.h"
#include "features/guildchallenge/screens/GuildChallengeClaimChestPopup.h"
#include "features/guildchallenge/screens/GuildChallengeDefensiveLineupRow.h"
#include "features/guildchallenge/screens/GuildChallengeMenu.h"
#include "features/guildchallenge/screens/GuildChallengeOverviewMenu.h"
#include "features/guildchallenge/screens/GuildChallengePickDefensiveLineupMenu.h"
#include "features/guildchallenge/screens/GuildChallengeProgressWidget.h"
#include "features/guildchallenge/screens/GuildChallengeSeasonResetPopup.h"
#include "features/guildchallenge/screens/GuildChallengeWipeOutPopup.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "messages/channels/GuildChannelEvents.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/GuildChallengeDto.h"
#include "progress/channels/ChannelEventsProgressionData.h"
#include "progress/channels/LongPollingChannelData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/LoopbackServer.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/OneMemberGuild.h"
#include "support/logic/TestProgression.h"
#include "ui/collection/HeroStatsPanel.h"
#include "ui/collection/PregameHeroContributionStatsPanel.h"
#include "ui/collection/StatWidgets.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/popups/SwipeToClose.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

const DateTime kStart = DateTime::FromUnixMilliseconds(1700000000000);

std::string Ms(DateTime time) {
    return std::to_string(time.ToUnixMilliseconds());
}

/// The player's guild against another, the player's own duel under way on another device when `elsewhere`, each bout
/// of as many line-ups as asked.
std::string Challenge(const std::string& me, bool elsewhere, int lineups = 1) {
    const std::string active = elsewhere
                                   ? fmt::format(R"(, "activeEncounter": {{"userId": "{}", "gameRoundId": "round-1",
                                   "clientInstallId": "another-device", "startedOn": "{}"}})",
                                                 me, Ms(kStart + TimeSpan::FromHours(3)))
                                   : std::string();
    const auto bout = [&](const std::string& userId, const std::string& extra) {
        std::string encounters;
        for (int index = 0; index < lineups; ++index) {
            encounters +=
                fmt::format(R"({}{{"hp": 100, "currentHp": 100, "units": [{{"unitId": "unit_fox", "rank": 1}}]{}}})",
                            index == 0 ? "" : ", ", index == 0 ? extra : "");
        }
        return fmt::format(R"({{"encounterSetId": "set-{0}", "opponent": {{"userId": "{0}"}}, "encounters": [{1}]}})",
                           userId, encounters);
    };
    return fmt::format(
        R"({{"guildChallengeId": "challenge-1", "preparationPhaseEndsOn": "{}", "startDuelEndsOn": "{}",
            "myTeam": "team1", "encounterTimeout": {{"minutes": 10}}, "defensiveFortificationConfigId": "walls",
            "team1": {{"guildId": "guild-own", "teamMembers": [{{"userId": "{}"}}], "bouts": [{}]}},
            "team2": {{"guildId": "guild-rival", "teamMembers": [{{"userId": "rival"}}], "bouts": [{}]}}}})",
        Ms(kStart + TimeSpan::FromHours(1)), Ms(kStart + TimeSpan::FromDays(1)), me, bout(me, ""),
        bout("rival", active));
}

class GuildChallengeMenuTest : public testing::Test {
protected:
    GuildChallengeMenuTest() {
        engine::DeviceClock::Set(kStart);
        testProgression.Content().guild = std::make_unique<GuildConfig>();
        GuildChallengeConfig& config = testProgression.Content().guild->guildChallenge.emplace();
        config.fortifications["walls"].fortificationConfigId = "walls";
        testProgression.Test().AddUnit("unit_fox", UnitElement::RED);
        testProgression.Test().Bind();
        // These events carry no attempts of their own.
        TestLog::AllowErrors("No encounter cooldown exists");
    }

    void JoinGuild() { JoinGuildInItsFirstSeason(made, 1000, kStart); }

    std::shared_ptr<LiveEventProgressionData> StartChallenge(bool elsewhere = false, int lineups = 1) {
        return StartChallengeOf(Challenge(Me(), elsewhere, lineups));
    }

    /// The run "gc", under way from the start for two days, with the challenge that the back end's `message` brings.
    std::shared_ptr<LiveEventProgressionData> StartChallengeOf(const std::string& message) {
        auto event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = "gc";
        event->type = LiveEventType::GuildChallenge;
        event->activeTimeSlot = TimeSlot{kStart, kStart + TimeSpan::FromDays(2)};
        made.userProgressionData.liveEvents.liveEvents.push_back(event);
        const auto challenge = FromJson<GuildChallengeDto>(message);
        made.guildChallengeProgression->NewGuildChallengeDtoReceived("gc", &challenge);
        return event;
    }

    std::string Me() { return made.clientApi.GetLoginUser().userId; }

    GuildChallengeMenu& Open(std::shared_ptr<LiveEventProgressionData> event) {
        GuildChallengeMenu& menu = Required(menus.Menus().GetGuildChallengeMenu());
        menu.Show(std::move(event), [this] { ++closed; });
        Step();
        return menu;
    }

    /// Logged in to the test's back end, with the first full state in and nothing left to send.
    bool LoggedIn() {
        TestBackEnd& backEnd = testProgression.services.backEnd;
        return testProgression.services.Run([&] {
            return backEnd.TimesApplied("CLAIM_START_STATE") == 1 &&
                   testProgression.services.client.Api().GetGameEventQueueProcessor().QueuedEvents().empty();
        });
    }

    /// A member of the guild in a challenge's preparation, its bouts of three line-ups, on the challenge's screen with
    /// the defence editor opened from it and its sheet slid fully open; null, with a failure added, when it is not.
    GuildChallengePickDefensiveLineupMenu* OpenTheDefensiveLineups() {
        JoinGuild();
        std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false, 3);
        event->guildChallenge->lastShownPhaseInTransitionPopup = GuildChallengePhase::Preparation;
        Open(event).HandleOnPickDefensiveLineupClicked();
        GuildChallengePickDefensiveLineupMenu* picker = menus.Menus().GetGuildChallengePickDefensiveLineupMenu(false);
        if (picker == nullptr || !picker->IsOpen()) {
            ADD_FAILURE() << "the defence editor did not open";
            return nullptr;
        }
        engine::FrameLoop::StepSeconds(1);
        if (!picker->swipeToClose->IsFullyOpen()) {
            ADD_FAILURE() << "the defence editor's sheet did not slide open";
            return nullptr;
        }
        return picker;
    }

    /// The duels, a few hours in, with their phase announced.
    std::shared_ptr<LiveEventProgressionData> StartDuels() {
        std::shared_ptr<LiveEventProgressionData> event = StartChallenge();
        engine::DeviceClock::Advance(TimeSpan::FromHours(3));
        made.guildChallengeProgression->UpdateGuildChallengeEvent(event.get());
        event->guildChallenge->lastShownPhaseInTransitionPopup = GuildChallengePhase::Duels;
        challengeChannel->channelId = "guildchallengematch.challenge-1";
        event->guildChallenge->longPollingChannelData =
            std::make_shared<LongPollingChannelData>(LongPollingChannelData{.channelId = challengeChannel->channelId});
        made.channelEventProgression->AddChannel(challengeChannel);
        return event;
    }

    static DateTime MinutesAgo(double minutes) { return TimeManager::ServerTimeUtc() - TimeSpan::FromMinutes(minutes); }

    /// A member's message in the challenge's chat, as its channel brings it.
    void TellChat(int64_t id, DateTime at, const std::string& userId, const std::string& text) {
        made.channelEventProgression->AddNewGuildEventAndNotify(
            made.userProgressionData.guild.guildChallengeChatEvents,
            {.type = ChannelEventType::Chat,
             .channelId = std::string(GuildState::guildChallengeChatChannel),
             .channelEventId = id,
             .timestamp = at,
             .data = std::make_shared<const BasicGuildEventDto>(
                 SocialPlayerDto{.userId = userId, .displayName = userId}, std::nullopt, text)},
            true);
    }

    /// A duel of the guild's ally against the rival's first line-up, as the challenge's channel brings it.
    void TellDuel(int64_t id, DateTime at, ChannelEventType type, int damage) {
        std::shared_ptr<ChannelEventDataDto> data;
        if (type == ChannelEventType::ChallengeEncounterStarted) {
            auto started = std::make_shared<ChallengeEncounterStartedGuildEventDto>();
            started->user = SocialPlayerDto{.userId = "ally", .displayName = "Ally"};
            started->enemyUserId = "rival";
            data = started;
        } else {
            auto ended = std::make_shared<ChallengeEncounterEndedGuildEventDto>();
            ended->user = SocialPlayerDto{.userId = "ally", .displayName = "Ally"};
            ended->enemyUserId = "rival";
            ended->currentHP = 100 - damage;
            ended->damage = damage;
            data = ended;
        }
        made.channelEventProgression->AddNewGuildEventAndNotify(*challengeChannel,
                                                                {.type = type,
                                                                 .channelId = challengeChannel->channelId,
                                                                 .channelEventId = id,
                                                                 .timestamp = at,
                                                                 .data = data},
                                                                true);
    }

    /// What the strip under the screen shows, once its lines have settled.
    std::vector<std::string> Strip(GuildChallengeMenu& menu) {
        engine::FrameLoop::StepFrames(3);
        std::vector<std::string> lines;
        for (const ChatElementWrapper& line : Required(menu.guildChallengeActivityView.Get()).GetShownLines()) {
            lines.push_back(line.chatElement->messageText->Text());
        }
        return lines;
    }

    /// A finger's tap on the middle of the node.
    static void Tap(const Node& node) {
        engine::Canvas& canvas = Required(node.GetComponentInParent<engine::Canvas>());
        TestInput::Press(ScreenRectOf(node, Required(canvas.FindCamera())).Center());
        engine::FrameLoop::StepFrames(5);
        TestInput::Release();
        engine::FrameLoop::StepFrames(2);
    }

    MessagePopup* OpenPopup() {
        MessagePopup* popup = menus.Menus().GetMessagePopup(false);
        return popup != nullptr && popup->IsOpen() ? popup : nullptr;
    }

    TestProgression testProgression;
    UserProgression& made = testProgression.Make();
    TestMenus menus{made, MenuRootServices{.gameServices = testProgression.services.services.get()},
                    &testProgression.Test().settings};
    int closed = 0;
    std::shared_ptr<ChannelEventsProgressionData> challengeChannel = std::make_shared<ChannelEventsProgressionData>();
};

TEST_F(GuildChallengeMenuTest, ThePreparationsClockAndItsPhasePopupShowOnceAndTheBackKeyLeaves) {
    JoinGuild();
    GuildChallengeMenu& menu = Open(StartChallenge());
    ASSERT_TRUE(menu.IsOpen());
    EXPECT_TRUE(menu.pickDefensiveLineupButton->IsActive()) << "a member's defences are set in the preparation";
    EXPECT_FALSE(menu.playerIsSpectatorInfo->IsActive());

    MessagePopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr) << "the preparation is announced";
    EXPECT_EQ(popup->Text(), "A new guild challenge! Set your three defensive line-ups before the duels start.");
    popup->OnOk();
    Step();
    menu.ShowPopupsIfNecessary();
    Step();
    EXPECT_EQ(OpenPopup(), nullptr) << "once a phase";

    menu.Back();
    Step();
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(closed, 1);
}

// The end of a challenge whose points fill the guild's chest is claimed from its result's popup: the chest's popup
// follows over the screen, with those points gone into the chest, where the screen closed after the result and the
// chest waited for the screen's next opening.
TEST_F(GuildChallengeMenuTest, AnEndWhosePointsFillTheGuildsChestIsFollowedByTheChestsPopup) {
    ASSERT_TRUE(LoggedIn());
    TestBackEnd& backEnd = testProgression.services.backEnd;
    GetGuildStateResponseDto answer;
    GuildStateDto& guild = answer.guild.emplace();
    guild.guildId = "guild-own";
    guild.guildSettings.emplace();
    guild.donations.emplace();
    guild.members = {GuildMemberDto{.userId = Me(), .role = "MEMBER"}};
    GuildChallengeProgressionRewardDto& chest = guild.challengeGameMode.emplace().rewards.emplace_back();
    chest.currentScore = 18;
    chest.scoreNeeded = 20;
    // The lost challenge's two points wait for its end's claim.
    chest.unclaimedChallenges = {
        {.guildChallengeId = "challenge-1", .participation = ParticipationDto{1, 6}, .victory = false, .points = 2}};
    guild.guildBossGameMode.emplace().season =
        GuildSeasonDto{.season = 1, .seasonStartedOn = Ms(kStart), .seasonEndsOn = Ms(kStart + TimeSpan::FromDays(14))};
    made.guildProgression->SetGuildState(answer, false);
    auto event = std::make_shared<LiveEventProgressionData>();
    event->liveEventId = "gc";
    event->type = LiveEventType::GuildChallenge;
    event->activeTimeSlot = TimeSlot{kStart, kStart + TimeSpan::FromDays(2)};
    made.userProgressionData.liveEvents.liveEvents.push_back(event);
    auto message = FromJson<GuildChallengeDto>(Challenge(Me(), false));
    message.winner = "team2";
    made.guildChallengeProgression->NewGuildChallengeDtoReceived("gc", &message);
    engine::DeviceClock::Set(kStart + TimeSpan::FromDays(2) + TimeSpan::FromHours(1));
    made.guildChallengeProgression->UpdateGuildChallengeEvent(event.get());
    ASSERT_EQ(event->guildChallenge->GetState().phase, GuildChallengePhase::ChallengeClaimable);

    GuildChallengeMenu& menu = Open(event);
    GuildChallengeSeasonResetPopup* result = menus.Menus().GetGuildChallengeSeasonResetPopup(false);
    ASSERT_TRUE(result != nullptr && result->IsOpen()) << "the result comes first";
    GuildChallengeClaimChestPopup* chestPopup = menus.Menus().GetGuildChallengeClaimChestPopup(false);
    EXPECT_TRUE(chestPopup == nullptr || !chestPopup->IsOpen());
    Tap(Required(result->GetNode().FindDescendant("Claim")));

    ASSERT_TRUE(testProgression.services.Run([&] {
        Step();
        chestPopup = menus.Menus().GetGuildChallengeClaimChestPopup(false);
        return chestPopup != nullptr && chestPopup->IsOpen();
    })) << "the chest that the end's points fill follows";
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(backEnd.TimesApplied("CLAIM_CHALLENGE_END_REWARD"), 1);
    ASSERT_TRUE(testProgression.services.Run([&] { return backEnd.TimesApplied("CLAIM_GUILD_REWARD_POINTS") == 1; }));
    EXPECT_TRUE(made.userProgressionData.guild.IsOldestGuildChallengeLongTermChestClaimable())
        << "the end's points went into the chest";
}

// A wipe-out found while a rival's bout shows switches the screen to its overview under the popup: the screen then
// left and opened again shows the overview, where it brought back the bout left behind.
TEST_F(GuildChallengeMenuTest, AWipeOutOverABoutLeavesTheOverviewForTheScreensNextShow) {
    // The bout counts the power of line-ups whose match has no AI in this content.
    TestLog::AllowErrors("Ai config missing");
    JoinGuild();
    std::shared_ptr<LiveEventProgressionData> event = StartDuels();
    GuildChallengeMenu& menu = Open(event);
    menu.HandleOnContestantElementClicked(event->guildChallenge->opponentTeam.bouts.at(0));
    Step();
    ASSERT_TRUE(menu.boutMenu->IsShowing());

    event->guildChallenge->opponentTeam.numTimesWiped = 1;
    event->guildChallenge->wipes = std::vector<GuildChallengeWipeData>{
        {.wipeIndex = 1, .wipedTeam = "team2", .scoreReward = 500, .offensiveFortificationPercentage = 10}};
    menu.ShowPopupsIfNecessary();
    Step();
    GuildChallengeWipeOutPopup* wipeOut = menus.Menus().GetMenu<GuildChallengeWipeOutPopup>(false);
    ASSERT_TRUE(wipeOut != nullptr && wipeOut->IsOpen());
    EXPECT_FALSE(menu.boutMenu->IsShowing()) << "the overview under the wipe-out";
    Tap(Required(wipeOut->GetNode().FindDescendant("Continue")));
    engine::FrameLoop::StepSeconds(1);
    ASSERT_FALSE(wipeOut->IsOpen());

    menu.Back();
    Step();
    ASSERT_FALSE(menu.IsOpen());
    Open(event);
    EXPECT_FALSE(menu.boutMenu->IsShowing());
    EXPECT_TRUE(menu.overviewMenu->IsShowing());
}

/// A challenge whose line-ups are each worth 160 points a duel (100 for the win, 60 for the damage), the other
/// guild's hidden as the preparation keeps them, with the own guild's score.
std::string ScoredChallenge(const std::string& me, bool revealed, int ownScore) {
    const std::string shown =
        R"({"hp": 100, "currentHp": 100, "duelBonus": 100, "duelDamageScore": 60, "units": [{"unitId": "unit_fox"}]})";
    const auto bout = [&](const std::string& userId, const std::string& encounter) {
        return fmt::format(R"({{"encounterSetId": "set-{0}", "opponent": {{"userId": "{0}"}},
                               "encounters": [{1}, {1}, {1}]}})",
                           userId, encounter);
    };
    return fmt::format(
        R"({{"guildChallengeId": "challenge-1", "preparationPhaseEndsOn": "{}", "startDuelEndsOn": "{}",
            "myTeam": "team1", "encounterTimeout": {{"minutes": 10}}, "defensiveFortificationConfigId": "walls",
            "team1": {{"guildId": "guild-own", "score": {}, "teamMembers": [{{"userId": "{}"}}], "bouts": [{}]}},
            "team2": {{"guildId": "guild-rival", "teamMembers": [{{"userId": "rival"}}], "bouts": [{}]}}}})",
        Ms(kStart + TimeSpan::FromHours(1)), Ms(kStart + TimeSpan::FromDays(1)), ownScore, me, bout(me, shown),
        bout("rival", revealed ? shown : "{}"));
}

// A developer's start of a run of the guild's own claims the run under way, which the player's device learns as it
// fetches its events afresh: the open screen shows the run that the game shows now, and leaves when none is under way
// (one that starts later), where it kept the run given way until it was opened again.
TEST_F(GuildChallengeMenuTest, ARunGivenWayToAnotherBeforeItsEndIsReplacedOnTheOpenScreenOrLeavesIt) {
    JoinGuild();
    GuildChallengeMenu& menu = Open(StartChallenge());
    ASSERT_TRUE(menu.IsOpen());
    if (MessagePopup* popup = OpenPopup()) {
        popup->OnOk();
        Step();
    }
    LiveEventsProgressionData& events = made.userProgressionData.liveEvents;

    events.GetLiveEvent("gc")->claimed = true;
    auto own = std::make_shared<LiveEventProgressionData>();
    own->liveEventId = "gc-own";
    own->type = LiveEventType::GuildChallenge;
    own->activeTimeSlot = TimeSlot{kStart + TimeSpan::FromMinutes(1), kStart + TimeSpan::FromDays(2)};
    events.liveEvents.push_back(own);
    std::string text = Challenge(Me(), false);
    text.replace(text.find("challenge-1"), std::string("challenge-1").size(), "challenge-2");
    const auto message = FromJson<GuildChallengeDto>(text);
    engine::DeviceClock::Advance(TimeSpan::FromMinutes(2));
    made.guildChallengeProgression->NewGuildChallengeDtoReceived("gc-own", &message);
    Step();
    ASSERT_NE(menu.LiveEvent(), nullptr);
    EXPECT_EQ(menu.LiveEvent()->liveEventId, "gc-own");
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(closed, 0);

    events.GetLiveEvent("gc-own")->claimed = true;
    events.InvokeGuildChallengeDataChanged();
    Step();
    EXPECT_FALSE(menu.IsOpen()) << "nothing under way to show";
    EXPECT_EQ(closed, 1);
}

TEST_F(GuildChallengeMenuTest, TheScoreBarMeasuresTheLeadByTheDuelsAsTheyStandOnceTheRivalsLineupsAreShown) {
    JoinGuild();
    const std::shared_ptr<LiveEventProgressionData> event = StartChallengeOf(ScoredChallenge(Me(), false, 0));
    GuildChallengeMenu& menu = Open(event);
    ASSERT_TRUE(menu.IsOpen());

    // The duels open on the same run, and the own guild leads by 256: by the rule, 1.6 duels of 160 points, which
    // the bar's curve puts at 0.58 + 0.6 / 2 * 0.14 of its length, where the hidden line-ups' average of 80 (3.2
    // duels) put it at 0.7264.
    engine::DeviceClock::Advance(TimeSpan::FromHours(2));
    const auto duels = FromJson<GuildChallengeDto>(ScoredChallenge(Me(), true, 256));
    made.guildChallengeProgression->NewGuildChallengeDtoReceived("gc", &duels);
    Step();

    EXPECT_EQ(menu.progressWidget->GetScoreProgress().ownScore, 256);
    EXPECT_EQ(menu.progressWidget->GetScoreProgress().roundedProgress, 6220);
}

TEST_F(GuildChallengeMenuTest, TheOverviewNamesEachGuildOverItsColumn) {
    JoinGuild();
    const std::shared_ptr<LiveEventProgressionData> event = StartChallengeOf(ScoredChallenge(Me(), false, 0));
    event->guildChallenge->ownTeam.displayName = "Night Owls";
    event->guildChallenge->opponentTeam.displayName = "Fjord Riders";
    GuildChallengeMenu& menu = Open(event);
    ASSERT_TRUE(menu.overviewMenu->IsShowing());
    EXPECT_EQ(menu.overviewMenu->ownGuildName->Text(), "Night Owls");
    EXPECT_EQ(menu.overviewMenu->opponentGuildName->Text(), "Fjord Riders");
}

TEST_F(GuildChallengeMenuTest, CancellingTheForfeitOfADuelOnAnotherDeviceFreesThePopupsAndIsNotAskedAgain) {
    JoinGuild();
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(true);
    // The duels have begun, and the player's duel runs on the other device.
    engine::DeviceClock::Advance(TimeSpan::FromHours(3));
    made.guildChallengeProgression->UpdateGuildChallengeEvent(event.get());
    event->guildChallenge->lastShownPhaseInTransitionPopup = GuildChallengePhase::Duels;
    GuildChallengeMenu& menu = Open(event);

    MessagePopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Text(), "You have a duel under way on another device. Give it up to play here?");
    EXPECT_TRUE(menu.PopupLock().IsLocked());
    popup->OnCancel();
    Step();
    for (int frame = 0; frame < 40 && menu.PopupLock().IsLocked(); ++frame) {
        Step();
    }
    EXPECT_FALSE(menu.PopupLock().IsLocked()) << "the other popups may show again";
    engine::FrameLoop::StepSeconds(3);
    EXPECT_EQ(OpenPopup(), nullptr) << "the duel kept on the other device is not asked about again";
    ASSERT_TRUE(event->guildChallenge->opponentTeam.bouts.at(0)->encounters.at(0)->activeEncounter.has_value());

    // Opened anew, the screen asks again.
    menu.Back();
    Step();
    Open(event);
    ASSERT_NE(OpenPopup(), nullptr);
    EXPECT_EQ(OpenPopup()->Text(), "You have a duel under way on another device. Give it up to play here?");
}

TEST_F(GuildChallengeMenuTest, DefencesThatTheBackEndRefusesAreNotShownAsSavedAndTakenOnesAre) {
    // Three creatures of each element, for three line-ups.
    const UnitElement elements[] = {UnitElement::RED, UnitElement::GREEN, UnitElement::YELLOW, UnitElement::PURPLE};
    std::vector<const UnitTypeConfig*> creatures;
    for (int copy = 0; copy < 3; ++copy) {
        for (const UnitElement element : elements) {
            creatures.push_back(
                &testProgression.Test().AddUnit(fmt::format("unit_{}_{}", EnumName(element), copy), element));
        }
    }
    // Each as strong as its strength, so that the picker's auto-pick takes them.
    testProgression.Content().unitPowerCalculationFactors.strength = 100;
    testProgression.Test().Bind();
    TestBackEnd& backEnd = testProgression.services.backEnd;
    // Logged in, with the first full state in, before the challenge is there.
    ASSERT_TRUE(LoggedIn());
    creatures.push_back(testProgression.Content().GetUnit("unit_fox", true));
    for (const UnitTypeConfig* creature : creatures) {
        testProgression.Player().units.AddUnit(creature, false, false);
    }
    GuildChallengePickDefensiveLineupMenu* editor = OpenTheDefensiveLineups();
    ASSERT_NE(editor, nullptr);
    GuildChallengePickDefensiveLineupMenu& picker = *editor;

    // Refused: once the answer is in, the line-ups are there to apply again.
    backEnd.SetFailure("SET_DEFENSIVE_LINEUP", "NOT_ALLOWED");
    TestLog::AllowErrors("NOT_ALLOWED");
    picker.HandleAutoPick(0);
    ASSERT_FALSE(picker.LineupsAlreadySaved());
    picker.HandleOnSaveButtonClicked();
    ASSERT_TRUE(testProgression.services.Run([&] { return backEnd.TimesApplied("SET_DEFENSIVE_LINEUP") == 1; }));
    ASSERT_TRUE(testProgression.services.Run([&] { return !picker.LineupsAlreadySaved(); }))
        << "a refused defence stays unsaved";
    Step();
    EXPECT_EQ(picker.saveButton->text->Text(), "Apply");

    // Taken: saved, and still so once the answer is in.
    backEnd.ClearFailure("SET_DEFENSIVE_LINEUP");
    picker.HandleOnSaveButtonClicked();
    ASSERT_TRUE(testProgression.services.Run([&] { return backEnd.TimesApplied("SET_DEFENSIVE_LINEUP") == 2; }));
    engine::FrameLoop::StepSeconds(1);
    EXPECT_TRUE(picker.LineupsAlreadySaved());
    EXPECT_EQ(picker.saveButton->text->Text(), "Saved");
}

// The cross closes the editor as a player's tap does, with nothing to apply: the sheet, which has followed the finger
// since it came down, saw the same tap's release and slid open again.
TEST_F(GuildChallengeMenuTest, ATapOnTheCrossOfTheDefenceEditorClosesIt) {
    GuildChallengePickDefensiveLineupMenu* editor = OpenTheDefensiveLineups();
    ASSERT_NE(editor, nullptr);
    GuildChallengePickDefensiveLineupMenu& picker = *editor;
    ASSERT_TRUE(picker.LineupsAlreadySaved());

    const Node& cross = Required(picker.GetNode().FindDescendant("Close"));
    engine::Canvas& canvas = Required(cross.GetComponentInParent<engine::Canvas>());
    TestInput::Press(ScreenRectOf(cross, Required(canvas.FindCamera())).Center());
    engine::FrameLoop::StepFrames(5);
    TestInput::Release();
    engine::FrameLoop::StepSeconds(1);

    EXPECT_FALSE(picker.IsOpen());
    EXPECT_FALSE(picker.GetNode().IsActive());
    EXPECT_TRUE(Required(menus.Menus().GetGuildChallengeMenu(false)).IsOpen()) << "the challenge screen stays under it";
}

// Clearing a line-up is nothing to apply by itself: the editor stays saved and closes without asking, sending nothing.
TEST_F(GuildChallengeMenuTest, ClearingALineupAndClosingTheDefenceEditorAsksNothingAndSendsNothing) {
    // The sheet as wide as a phone's screen, so that its list of line-ups takes taps across its width.
    menus.SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
    menus.SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetOffsets({0, 0}, {0, 0});
    // Shown across the screen, the challenge's cards under the editor count the power of line-ups whose match has no
    // AI in this content.
    TestLog::AllowErrors("Ai config missing");
    TestBackEnd& backEnd = testProgression.services.backEnd;
    GuildChallengePickDefensiveLineupMenu* editor = OpenTheDefensiveLineups();
    ASSERT_NE(editor, nullptr);
    GuildChallengePickDefensiveLineupMenu& picker = *editor;
    ASSERT_TRUE(picker.LineupsAlreadySaved());
    const int sentBefore = backEnd.TimesApplied("SET_DEFENSIVE_LINEUP");
    const auto tap = [](const Node& node) {
        engine::Canvas& canvas = Required(node.GetComponentInParent<engine::Canvas>());
        TestInput::Press(ScreenRectOf(node, Required(canvas.FindCamera())).Center());
        engine::FrameLoop::StepFrames(5);
        TestInput::Release();
        engine::FrameLoop::StepSeconds(1);
    };

    GuildChallengeDefensiveLineupRow& second = *picker.lineupRows[1];
    ASSERT_FALSE(second.GetCurrentLineup().empty()) << "the line-up that the back end holds";
    tap(Required(second.clearButton));
    ASSERT_TRUE(second.GetCurrentLineup().empty());
    EXPECT_TRUE(picker.LineupsAlreadySaved());
    EXPECT_EQ(picker.saveButton->text->Text(), "Saved");
    tap(picker.saveButton->GetNode());
    EXPECT_EQ(picker.saveButton->text->Text(), "Saved") << "Apply takes no tap";

    tap(Required(picker.GetNode().FindDescendant("Close")));
    EXPECT_EQ(OpenPopup(), nullptr) << "no dialog asks to apply";
    EXPECT_FALSE(picker.IsOpen());
    EXPECT_FALSE(picker.GetNode().IsActive());
    EXPECT_FALSE(testProgression.services.Run([&] {
        return backEnd.TimesApplied("SET_DEFENSIVE_LINEUP") != sentBefore;
    })) << "nothing is sent";
}

// The line-ups' creatures are cut at the edge of their list, their models and plates with them, which are drawn beside
// the list's canvas and would otherwise stand over the button under it, with the list at its top and scrolled down.
TEST_F(GuildChallengeMenuTest, TheDefensiveLineupsCreaturesAreCutAtTheEdgeOfTheirList) {
    // The challenge's cards under the editor count the power of line-ups whose match has no AI in this content.
    TestLog::AllowErrors("Ai config missing");
    menus.SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
    menus.SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetOffsets({0, 0}, {0, 0});
    GuildChallengePickDefensiveLineupMenu* editor = OpenTheDefensiveLineups();
    ASSERT_NE(editor, nullptr);
    GuildChallengePickDefensiveLineupMenu& picker = *editor;
    // Every line-up filled, the third to the list's foot.
    for (const Ref<GuildChallengeDefensiveLineupRow>& row : picker.lineupRows) {
        row->HandleOnAutoPickClicked();
    }
    engine::FrameLoop::StepSeconds(1);

    const engine::ScrollView& list =
        Required(picker.lineupRows[0]->GetNode().GetComponentInParent<engine::ScrollView>());
    const RectTransform& viewport = list.GetNode().GetRect();
    const Node& viewNode = Required(picker.GetNode().FindDescendant("RowsView"));
    const engine::Camera& camera = Required(Required(viewNode.GetComponentInParent<engine::Canvas>()).FindCamera());
    const Rect shown = ScreenRectOf(viewNode, camera);
    const Rect button = ScreenRectOf(picker.saveButton->GetNode(), camera);
    EXPECT_FALSE(button.Overlaps(shown)) << "the list's edge stands clear of the button";
    const auto expectCut = [&](const char* where) {
        int renderers = 0;
        for (const Ref<GuildChallengeDefensiveLineupRow>& row : picker.lineupRows) {
            for (const UnitCard* card : row->filteredUnitView->GetAllUnitCards()) {
                for (const engine::Renderer* renderer :
                     Required(card->lookRoot.Get()).GetComponentsInChildren<engine::Renderer>(true)) {
                    EXPECT_EQ(renderer->clipArea.Get(), &viewport) << where << ": " << card->GetUnit()->id;
                    ++renderers;
                }
            }
        }
        EXPECT_GT(renderers, 0) << where;
    };
    expectCut("at the top");
    TestInput::Drag(shown.Center(), shown.Center() + Vector2(0, shown.height * 0.8f), 20);
    engine::FrameLoop::StepSeconds(1);
    expectCut("scrolled down");
    TestInput::Drag(shown.Center(), shown.Center() - Vector2(0, shown.height * 0.8f), 20);
    engine::FrameLoop::StepSeconds(1);
    expectCut("scrolled back up");
}

/// The number that a figure's label reads, without its mark-up and its thousands' separators.
int ParseFigure(const std::string& text) {
    std::string digits;
    bool inTag = false;
    for (const char c : text) {
        if (c == '<') {
            inTag = true;
        } else if (c == '>') {
            inTag = false;
        } else if (!inTag && (std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '-')) {
            digits += c;
        }
    }
    return digits.empty() ? -1 : std::stoi(digits);
}

// Each line-up's row shows what it gives the hero, figure by figure, as its creatures come and go; the third row,
// below the fold of a phone's sheet, is reached by dragging the list of line-ups, as a player reaches it.
TEST_F(GuildChallengeMenuTest, EachDefensiveLineupShowsWhatItGivesTheHeroAsItsCreaturesChange) {
    // A hero of 60 health on its own, to which each creature adds 30 health, 4 mana and 1 of each power.
    testProgression.Content().heroStatsTable->levelStats = {{.absolute = {.health = 60}}};
    UnitHeroStatIncreasesConfig increases;
    increases.ranks = {{.health = 30, .maxMana = 4, .spellPower = 1, .wallPower = 1, .colorBombPower = 1}};
    const UnitElement elements[] = {UnitElement::RED, UnitElement::GREEN, UnitElement::YELLOW, UnitElement::PURPLE};
    for (int copy = 0; copy < 3; ++copy) {
        for (const UnitElement element : elements) {
            testProgression.Test()
                .AddUnit(fmt::format("unit_{}_{}", EnumName(element), copy), element)
                .unitHeroStatIncreases = &increases;
        }
    }
    testProgression.Content().unitPowerCalculationFactors.strength = 100;
    testProgression.Test().Bind();
    // Logged in, with the first full state in, before the creatures are given.
    ASSERT_TRUE(LoggedIn());
    for (int copy = 0; copy < 3; ++copy) {
        for (const UnitElement element : elements) {
            testProgression.Player().units.AddUnit(
                testProgression.Content().GetUnit(fmt::format("unit_{}_{}", EnumName(element), copy), true), false,
                false);
        }
    }
    // The sheet as wide as a phone's screen, so that its list of line-ups takes taps across its width.
    menus.SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
    menus.SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetOffsets({0, 0}, {0, 0});
    // Shown across the screen, the challenge's cards under the editor count the power of line-ups whose match has no
    // AI in this content.
    TestLog::AllowErrors("Ai config missing");
    GuildChallengePickDefensiveLineupMenu* editor = OpenTheDefensiveLineups();
    ASSERT_NE(editor, nullptr);
    GuildChallengePickDefensiveLineupMenu& picker = *editor;

    // The hero's six stats, as a row's panel reads them, in the panel's order: health, mana, potency, then the wall,
    // bomb and spell power.
    const auto figures = [](const GuildChallengeDefensiveLineupRow& row) {
        std::vector<int> read;
        EXPECT_TRUE(row.statsPanel->GetNode().IsActiveInHierarchy()) << "row " << row.GetLineupIndex() + 1;
        for (const HeroStatText& stat : row.statsPanel->heroStatsPanel->heroStatTexts) {
            read.push_back(ParseFigure(stat.heroStatText->text->Text()));
        }
        return read;
    };
    const auto tap = [](const Node& node) {
        engine::Canvas& canvas = Required(node.GetComponentInParent<engine::Canvas>());
        TestInput::Press(ScreenRectOf(node, Required(canvas.FindCamera())).Center());
        engine::FrameLoop::StepFrames(5);
        TestInput::Release();
        engine::FrameLoop::StepSeconds(0.5f);
    };
    // What a line-up gives: 30 health, 4 mana and 1 of each power for each of the creatures above.
    const auto given = [&](const GuildChallengeDefensiveLineupRow& row) {
        const auto count =
            static_cast<int>(std::ranges::count_if(row.GetCurrentLineup(), [&](const UnitTypeConfig* unit) {
                return unit->unitHeroStatIncreases == &increases;
            }));
        return std::vector<int>{60 + 30 * count, 4 * count, 0, count, count, count};
    };
    const std::vector<int> heroAlone = {60, 0, 0, 0, 0, 0};
    GuildChallengeDefensiveLineupRow& second = *picker.lineupRows[1];
    GuildChallengeDefensiveLineupRow& third = *picker.lineupRows[2];
    ASSERT_EQ(second.GetCurrentLineup().size(), 1u) << "the line-up that the back end holds";
    EXPECT_EQ(figures(second), heroAlone) << "its creature adds nothing";

    tap(Required(second.clearButton));
    ASSERT_TRUE(second.GetCurrentLineup().empty());
    tap(Required(second.autoPickButton));
    ASSERT_EQ(second.GetCurrentLineup().size(), 4u);
    ASSERT_NE(given(second), heroAlone);
    EXPECT_EQ(figures(second), given(second));
    EXPECT_EQ(figures(third), heroAlone) << "another row keeps its own figures";

    // Down the list to the third line-up, whose buttons are then within the sheet.
    const Node& list = Required(picker.GetNode().FindDescendant("RowsView"));
    engine::Canvas& canvas = Required(list.GetComponentInParent<engine::Canvas>());
    const engine::Camera& camera = Required(canvas.FindCamera());
    const Rect shown = ScreenRectOf(list, camera);
    TestInput::Drag(shown.Center(), shown.Center() + Vector2(0, shown.height * 0.8f), 20);
    engine::FrameLoop::StepSeconds(1);
    ASSERT_TRUE(picker.swipeToClose->IsFullyOpen()) << "a drag on the list scrolls it, not the sheet";
    ASSERT_TRUE(shown.Contains(ScreenRectOf(Required(third.clearButton), camera).Center()))
        << "the third row is scrolled into the sheet";
    tap(Required(third.clearButton));
    tap(Required(third.autoPickButton));
    ASSERT_EQ(third.GetCurrentLineup().size(), 4u);
    EXPECT_EQ(figures(third), given(third));

    // Cleared, the row gives the hero nothing again.
    tap(Required(third.clearButton));
    EXPECT_TRUE(third.GetCurrentLineup().empty());
    EXPECT_EQ(figures(third), heroAlone);
}

TEST_F(GuildChallengeMenuTest, TheDevelopersTimeTravelMovesTheRunEarlier) {
    TestBackEnd& backEnd = testProgression.services.backEnd;
    ASSERT_TRUE(LoggedIn());
    JoinGuild();
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge();
    event->guildChallenge->lastShownPhaseInTransitionPopup = GuildChallengePhase::Preparation;
    Open(event);
    const auto movedTo = [&](TimeSpan earlier) {
        const std::string start = fmt::format(R"("startDate":"{}")", Ms(kStart - earlier));
        return std::ranges::any_of(backEnd.Requests(), [&](const LoopbackServer::Request& request) {
            return request.body.find("CHEAT__UPDATE_LIVE_EVENT") != std::string::npos &&
                   request.body.find(start) != std::string::npos;
        });
    };

    // Only in the developers' cheat mode.
    TestInput::PressKey(engine::KeyCode::KeypadMinus);
    engine::FrameLoop::StepSeconds(1);
    testProgression.Test().settings.SetCheatMode(true);
    TestInput::PressKey(engine::KeyCode::KeypadMinus);
    EXPECT_TRUE(testProgression.services.Run([&] { return movedTo(TimeSpan::FromHours(1)); })) << "an hour";
    EXPECT_EQ(backEnd.TimesApplied("CHEAT__UPDATE_LIVE_EVENT"), 1) << "once, in cheat mode";

    Required(menus.Menus().GetGuildChallengeMenu()).Cheat_HandleOnTimeTravelClicked(90);
    EXPECT_TRUE(testProgression.services.Run([&] { return movedTo(TimeSpan::FromSeconds(90)); }));
}

TEST_F(GuildChallengeMenuTest, TheStripShowsTheNewestLineOfTheActivityAndTheChatOverTheOverviewAndInABout) {
    using testing::ElementsAre;
    using testing::HasSubstr;
    JoinGuild();
    std::shared_ptr<LiveEventProgressionData> event = StartDuels();
    TellDuel(1, MinutesAgo(30), ChannelEventType::ChallengeEncounterCompleted, 60);
    TellChat(1, MinutesAgo(10), "ally", "Their first line-up is nearly down!");
    GuildChallengeMenu& menu = Open(event);
    EXPECT_THAT(Strip(menu), ElementsAre("Their first line-up is nearly down!"));

    // The rival's bout: its activity is the older duel, and the chat's message is still the newest line.
    // Opened as a tap on the rival's card opens it. The small content has no bots' configuration for its cards.
    TestLog::AllowErrors("Ai config missing");
    menu.HandleOnContestantElementClicked(event->guildChallenge->opponentTeam.bouts.at(0));
    ASSERT_TRUE(menu.boutMenu->IsShowing());
    EXPECT_THAT(Strip(menu), ElementsAre("Their first line-up is nearly down!"));

    // A duel begun since is newer than the message, in the bout and back over the overview, where the chat gives its
    // lines to the strip after the activity.
    TellDuel(2, MinutesAgo(1), ChannelEventType::ChallengeEncounterStarted, 0);
    EXPECT_THAT(Strip(menu), ElementsAre(HasSubstr("attacks line-up 1")));
    TestInput::PressKey(engine::KeyCode::Escape);
    ASSERT_FALSE(menu.boutMenu->IsShowing());
    EXPECT_THAT(Strip(menu), ElementsAre(HasSubstr("attacks line-up 1")));

    // The player's own message, the newest, stands whole inside the strip.
    TellChat(2, TimeManager::ServerTimeUtc(), Me(), "On my way to their second line-up, hold the gate for me!");
    EXPECT_THAT(Strip(menu), ElementsAre("On my way to their second line-up, hold the gate for me!"));
    const engine::Camera& camera =
        Required(Required(menu.GetNode().GetComponentInParent<engine::Canvas>()).FindCamera());
    const Rect strip = ScreenRectOf(Required(menu.GetNode().FindDescendant("FeedBox")), camera);
    const Rect line = ScreenRectOf(
        Required(menu.guildChallengeActivityView.Get()).GetShownLines().front().chatElement->GetNode(), camera);
    EXPECT_GE(line.y, strip.y);
    EXPECT_LE(line.y + line.height, strip.y + strip.height);
}

TEST_F(GuildChallengeMenuTest, TheChatSaysOnceThatItHasNoMessagesAndItsActivityThatItHasNoDuels) {
    JoinGuild();
    GuildChallengeMenu& menu = Open(StartDuels());
    Tap(Required(menu.activityViewExtendButtons.at(0).Get()).GetNode());
    GuildChallengeChatSlideUp& chat = Required(menus.Menus().GetGuildChallengeChatSlideUp(false));
    ASSERT_TRUE(chat.IsOpen());
    engine::FrameLoop::StepSeconds(1);
    // The texts that the player reads in the slide-up.
    const auto shown = [&chat] {
        std::vector<std::string> texts;
        for (const engine::Label* label : chat.GetNode().GetComponentsInChildren<engine::Label>()) {
            if (label->GetNode().IsActiveInHierarchy() && !label->Text().empty()) {
                texts.push_back(label->Text());
            }
        }
        return texts;
    };
    const auto count = [](const std::vector<std::string>& texts, const std::string& text) {
        return std::ranges::count(texts, text);
    };
    const std::string noMessages = "No messages yet. Say hello!";
    const std::string noDuels = "No duels yet. Attacks on line-ups show here.";
    EXPECT_EQ(count(shown(), noMessages), 1);
    EXPECT_EQ(count(shown(), noDuels), 1);

    TellChat(1, MinutesAgo(1), "ally", "Gates at dawn!");
    engine::FrameLoop::StepFrames(3);
    EXPECT_EQ(count(shown(), noMessages), 0) << "the chat has its line";
    EXPECT_EQ(count(shown(), noDuels), 1) << "the activity still has none";

    TestInput::PressKey(engine::KeyCode::Escape);
    engine::FrameLoop::StepSeconds(1);
    EXPECT_FALSE(chat.IsOpen());
}

// The screen opened again once its run is over and claimed, with none in its place, shows what it says of no
// challenge and nothing of the run it showed before: neither its overview of both guilds nor a bout opened in it.
TEST_F(GuildChallengeMenuTest, OpenedAgainWithoutAChallengeItShowsNothingOfTheRunBefore) {
    JoinGuild();
    const std::shared_ptr<LiveEventProgressionData> run = StartChallenge();
    for (const bool onABout : {false, true}) {
        SCOPED_TRACE(onABout ? "left on a bout" : "left on the overview");
        run->claimed = false;
        GuildChallengeMenu& menu = Open(run);
        if (MessagePopup* popup = OpenPopup()) {
            popup->OnOk();
            Step();
        }
        ASSERT_TRUE(menu.IsOnOverviewMenu());
        if (onABout) {
            menu.HandleOnContestantElementClicked(run->guildChallenge->opponentTeam.bouts.at(0));
            Step();
        }
        menu.Close();
        Step();

        run->claimed = true;
        Open(nullptr);
        EXPECT_TRUE(menu.activateWhenNoChallengeRunning.at(0)->IsActiveInHierarchy());
        EXPECT_FALSE(menu.overviewMenu->GetNode().IsActiveInHierarchy()) << "the old run's overview";
        EXPECT_FALSE(menu.boutMenu->GetNode().IsActiveInHierarchy()) << "the old run's bout";
        menu.Close();
        Step();
    }
}

TEST_F(GuildChallengeMenuTest, WithoutAChallengeTheMarksOfTakingPartShow) {
    JoinGuild();
    GuildChallengeMenu& menu = Open(nullptr);
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_FALSE(menu.HasActiveChallenge());
    EXPECT_TRUE(menu.activateWhenNoChallengeRunning.at(0)->IsActive());
    EXPECT_FALSE(menu.deactivateWhenNoChallengeRunning.at(0)->IsActive());

    // A condition met shows a tick in the check colour, one not met a cross in the cross colour.
    GuildChallengeEligibilityInfo& info =
        Required(menu.GetNode().GetComponentInChildren<GuildChallengeEligibilityInfo>());
    ASSERT_NE(info.checkSprite, nullptr);
    ASSERT_NE(info.crossSprite, nullptr);
    const engine::UiImage& opted = Required(info.optedMark.Get());
    const engine::UiImage& creatures = Required(info.creaturesMark.Get());
    testProgression.Player().guild.guildChallenge.optIn = false;
    info.Refresh();
    EXPECT_EQ(opted.GetSprite(), info.crossSprite);
    EXPECT_EQ(opted.GetColor(), info.crossColor);
    EXPECT_EQ(creatures.GetSprite(), info.crossSprite) << "one creature makes no three line-ups";
    testProgression.Player().guild.guildChallenge.optIn = true;
    info.Refresh();
    EXPECT_EQ(opted.GetSprite(), info.checkSprite);
    EXPECT_EQ(opted.GetColor(), info.checkColor);
    EXPECT_EQ(creatures.GetSprite(), info.crossSprite);
}

}  // namespace
}  // namespace grix
