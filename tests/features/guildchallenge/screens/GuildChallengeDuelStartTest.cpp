#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/device/DeviceClock.h"
#include "engine/render/images/Sprite.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Layout.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "features/guildchallenge/screens/GuildChallengeBoutMenu.h"
#include "features/guildchallenge/screens/GuildChallengeMenu.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/pvp/screens/PvpTournamentPlayer.h"
#include "features/quests/screens/QuestNotifications.h"
#include "features/units/logic/UnitProgression.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/GuildChallengeDto.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "settings/BuildSettings.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/OneMemberGuild.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/ANotificationElement.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

const DateTime kStart = DateTime(2030, 5, 1, 12, 0, 0);

std::string Ms(DateTime time) {
    return std::to_string(time.ToUnixMilliseconds());
}

/// A bout of three line-ups of 100 health, none of them fought yet; its first under way when `active` tells the duel.
std::string Bout(const std::string& userId, const std::string& active = {}) {
    std::string encounters;
    for (int i = 0; i < 3; ++i) {
        encounters += fmt::format(R"({}{{"hp": 100, "currentHp": 100, "duelBonus": 40, "duelDamageScore": 60,
            "units": [{{"unitId": "unit_nisse", "rank": 1}}, {{"unitId": "unit_bear", "rank": 1}},
                      {{"unitId": "unit_landwight", "rank": 1}}, {{"unitId": "unit_beaver_warrior", "rank": 1}}]{}}})",
                                  i > 0 ? ", " : "", i == 0 ? active : std::string());
    }
    return fmt::format(R"({{"encounterSetId": "set-{0}", "boutBonus": 100, "opponent": {{"userId": "{0}"}},
                           "encounters": [{1}]}})",
                       userId, encounters);
}

/// The player's guild against a rival of one member, an hour into the duels; the player's duel against the rival's
/// first line-up under way on another device when `elsewhere`.
std::string Challenge(const std::string& me, bool elsewhere = false) {
    const std::string active =
        elsewhere ? fmt::format(R"(, "activeEncounter": {{"userId": "{}", "gameRoundId": "round-elsewhere",
                                "clientInstallId": "another-device", "startedOn": "{}"}})",
                                me, Ms(kStart - TimeSpan::FromMinutes(2)))
                  : std::string();
    return fmt::format(
        R"({{"guildChallengeId": "challenge-1", "preparationPhaseEndsOn": "{}", "startDuelEndsOn": "{}",
            "myTeam": "team1", "encounterTimeout": {{"minutes": 10}},
            "defensiveFortificationConfigId": "fortification_gate", "offensiveFortificationConfigId": "fortification_tower",
            "team1": {{"guildId": "guild-own", "teamName": "Night Owls",
                      "teamMembers": [{{"userId": "{}", "fortification": 1000}}], "bouts": [{}]}},
            "team2": {{"guildId": "guild-rival", "teamName": "Fjord Riders", "fortification": 100,
                      "startFortification": 100, "teamMembers": [{{"userId": "rival"}}], "bouts": [{}]}}}})",
        Ms(kStart - TimeSpan::FromHours(1)), Ms(kStart + TimeSpan::FromDays(1)), me, Bout(me), Bout("rival", active));
}

/// A member of a guild in the first duels of a run of the catalogue's challenge, on a phone's screen, with a team of
/// four creatures of its own in its campaign line-up and none yet for the run.
class GuildChallengeDuelStartTest : public testing::Test {
protected:
    GuildChallengeDuelStartTest() {
        engine::DeviceClock::Set(kStart);
        SampleContent::Load(testProgression.Content());
        universe = &BindToSampleLooks(testProgression.Content());
        testProgression.Test().settings.SetAlwaysReportOnline(true);
        menus =
            std::make_unique<TestMenus>(made, MenuRootServices{.universe = universe}, &testProgression.Test().settings);
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
        JoinGuild();
        for (const char* id : {"unit_nisse", "unit_bear", "unit_landwight", "unit_beaver_warrior"}) {
            team.push_back(&Required(testProgression.Content().GetUnit(id, false), id));
            made.userProgressionData.units.AddUnit(team.back(), false, false);
        }
        made.unitProgression->RequestSetLineup(team, "Campaign", false, false);
    }

    void JoinGuild() { JoinGuildInItsFirstSeason(made, 20, kStart); }

    /// The run at the challenge's place, with the catalogue's attempts: three at a time, one back every four hours.
    std::shared_ptr<LiveEventProgressionData> StartRun(bool elsewhere = false) {
        auto event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = "gc";
        event->type = LiveEventType::GuildChallenge;
        event->locationId = "location_guild_challenge";
        event->location = testProgression.Content().GetLocation(event->locationId, false);
        event->activeTimeSlot = TimeSlot{kStart - TimeSpan::FromHours(2), kStart + TimeSpan::FromDays(2)};
        event->startEncounterCooldown = std::make_shared<GeneralCooldownData>();
        event->startEncounterCooldown->config =
            CooldownConfig{.duration = TimeSpan::FromHours(4), .maxBufferedAttempts = 3, .startBufferedAttempts = 3};
        made.userProgressionData.liveEvents.liveEvents.push_back(event);
        const auto message = FromJson<GuildChallengeDto>(Challenge(Me(), elsewhere));
        made.guildChallengeProgression->NewGuildChallengeDtoReceived("gc", &message);
        made.guildChallengeProgression->UpdateGuildChallengeEvent(event.get());
        event->guildChallenge->lastShownPhaseInTransitionPopup = event->guildChallenge->GetState().phase;
        return event;
    }

    std::string Me() { return made.clientApi.GetLoginUser().userId; }

    /// The challenge's screen, and the rival's bout on it as a tap on its card opens it.
    GuildChallengeBoutMenu& OpenRivalsBout(bool elsewhere = false) {
        event = StartRun(elsewhere);
        GuildChallengeMenu& menu = Required(menus->Menus().GetGuildChallengeMenu());
        menu.Show(event, [] {});
        StepSeconds(0.5f);
        if (elsewhere) {
            // The screen asks at once whether to give the other device's duel up: kept, for now.
            Required(OpenPopup(), "the question of the other device's duel").OnCancel();
            StepSeconds(1);
        }
        menu.HandleOnContestantElementClicked(event->guildChallenge->opponentTeam.bouts.at(0));
        StepSeconds(0.5f);
        challenge = &menu;
        return Required(menu.boutMenu.Get());
    }

    Rect OnScreen(const Node& node) const {
        engine::Canvas& canvas = Required(node.GetComponentInParent<engine::Canvas>());
        return ScreenRectOf(node, Required(canvas.FindCamera()));
    }

    /// The bout's Attack, tapped where it shows once the list is scrolled to it; the pre-game screen that it opens.
    PreGameMenu& TapAttack(GuildChallengeBoutMenu& bout) {
        engine::ScrollView& list = Required(challenge->scrollRect.Get(), "the challenge's list");
        engine::Layout::RebuildNow(list.GetNode());
        challenge->ScrollTo(UIUtils::GetNormalizedVerticalScrollValue2(&list, &bout.playButton->GetNode(),
                                                                       UIUtils::FocusOn::TopLeft, 0));
        StepSeconds(0.5f);
        TestInput::Click(OnScreen(bout.playButton->GetNode()).Center());
        StepSeconds(1.5f);
        PreGameMenu& preGame = Required(menus->Menus().GetPreGameMenu(false));
        EXPECT_TRUE(preGame.IsOpen()) << "the Attack opened no pre-game screen";
        return preGame;
    }

    MessagePopup* OpenPopup() {
        MessagePopup* popup = menus->Menus().GetMessagePopup(false);
        return popup != nullptr && popup->IsOpen() ? popup : nullptr;
    }

    static Node& Part(const PreGameMenu& preGame, const std::string& name) {
        return Required(preGame.GetNode().FindDescendant(name), name);
    }

    TestProgression testProgression;
    UserProgression& made = testProgression.Make();
    const Universe* universe = nullptr;
    std::unique_ptr<TestMenus> menus;
    std::vector<const UnitTypeConfig*> team;
    std::shared_ptr<LiveEventProgressionData> event;
    GuildChallengeMenu* challenge = nullptr;
};

// A duel spends one of the run's attempts, which its Play shows by the mark of the attempts above it, where it showed
// the raid ticket's; and the run's first duel starts with the player's team, where its line-up stood empty.
TEST_F(GuildChallengeDuelStartTest, ARunsFirstDuelSpendsAnAttemptWithThePlayersTeamInItsLineup) {
    PreGameMenu& preGame = TapAttack(OpenRivalsBout());

    const CostButton& play = Required(Part(preGame, "PlayButton").GetComponent<CostButton>());
    const engine::Sprite* cost = Required(play.costImage.Get()).GetSprite();
    ASSERT_NE(cost, nullptr);
    const engine::Sprite* attempt =
        Required(Part(preGame, "Pip1Icon").GetComponent<engine::UiImage>(), "an attempt's pip").GetSprite();
    const Node& tickets = Required(Required(menus->Menus().TopBar()).GetNode().FindDescendant("Tickets"));
    const engine::Sprite* ticket =
        Required(Required(tickets.FindDescendant("Icon"), "the raid tickets' icon").GetComponent<engine::UiImage>())
            .GetSprite();
    EXPECT_EQ(cost->Path(), Required(attempt).Path()) << "Play costs one of the attempts that the pips count";
    EXPECT_NE(cost->Path(), Required(ticket).Path()) << "not a raid ticket";
    EXPECT_EQ(Required(play.costTextLTXro.Get()).Text(), "1");
    EXPECT_TRUE(Part(preGame, "AttemptsCounter3").IsActiveInHierarchy());

    const PreGameMenuUnitSelector& lineup = preGame.GetUnitSelector();
    EXPECT_EQ(lineup.GetPlayerUnits().size(), team.size());
    for (const UnitTypeConfig* unit : team) {
        EXPECT_NE(std::ranges::find(lineup.GetPlayerUnits(), unit), lineup.GetPlayerUnits().end()) << unit->id;
    }
    EXPECT_FALSE(lineup.IsMissingUnit()) << "no slot waits for a creature";
}

// A duel's pre-game screen that is still open once the duels are over closes with the challenge's next refresh.
TEST_F(GuildChallengeDuelStartTest, ADuelsPreGameScreenClosesOnceTheDuelsAreOver) {
    PreGameMenu& preGame = TapAttack(OpenRivalsBout());
    ASSERT_TRUE(preGame.IsShowingGuildChallengeContent());

    engine::DeviceClock::Set(kStart + TimeSpan::FromDays(1) + TimeSpan::FromMinutes(1));
    made.userProgressionData.liveEvents.InvokeGuildChallengeDataChanged();
    StepSeconds(0.5f);

    EXPECT_FALSE(preGame.IsOpen());
}

// A player's own choice for the run's duels holds: the team only fills what the run's line-up lacks.
TEST_F(GuildChallengeDuelStartTest, ACreatureChosenForTheRunKeepsItsSlotAndTheTeamFillsTheOthers) {
    const UnitTypeConfig& other = Required(testProgression.Content().GetUnit("unit_firefox", false));
    made.userProgressionData.units.AddUnit(&other, false, false);
    GuildChallengeBoutMenu& bout = OpenRivalsBout();
    made.liveEventsProgression->SetLineup({&other}, event.get(), false);

    const PreGameMenuUnitSelector& lineup = TapAttack(bout).GetUnitSelector();
    EXPECT_EQ(lineup.GetPlayerUnits().size(), team.size());
    EXPECT_NE(std::ranges::find(lineup.GetPlayerUnits(), &other), lineup.GetPlayerUnits().end());
    EXPECT_EQ(std::ranges::find(lineup.GetPlayerUnits(), team.front()), lineup.GetPlayerUnits().end())
        << "the campaign's red creature took the run's own";
}

// An Attack while the player's duel runs on another device asks first: the bout stays under the question and after a
// No, and goes only for the pre-game screen that a Yes opens.
TEST_F(GuildChallengeDuelStartTest, AnAttackWhileADuelRunsElsewhereKeepsTheBoutUntilThePreGameOpens) {
    GuildChallengeBoutMenu& bout = OpenRivalsBout(true);
    ASSERT_TRUE(bout.GetNode().IsActive());

    bout.HandleOnPickTeamButtonPressed();
    Step();
    MessagePopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Text(), "You have a duel under way on another device. Give it up to play here?");
    EXPECT_TRUE(bout.GetNode().IsActive()) << "the bout stands under the question";
    popup->OnCancel();
    StepSeconds(0.5f);
    EXPECT_TRUE(bout.GetNode().IsActive()) << "no pre-game screen took its place";
    const PreGameMenu* unopened = menus->Menus().GetPreGameMenu(false);
    EXPECT_TRUE(unopened == nullptr || !unopened->IsOpen());

    bout.HandleOnPickTeamButtonPressed();
    Step();
    Required(OpenPopup(), "the question asked again").OnOk();
    StepSeconds(1.5f);
    EXPECT_TRUE(Required(menus->Menus().GetPreGameMenu(false), "the pre-game screen").IsOpen());
    EXPECT_FALSE(bout.GetNode().IsActive()) << "the pre-game screen stands in its place";
}

// A battle's quests bring their toasts over whatever screen the player comes back to: they stand in the band of the
// top bar, one after another, clear of the screen's title and of the bout's heads and its Attack, where they covered
// the bout's heads.
TEST_F(GuildChallengeDuelStartTest, QuestToastsStandClearOfTheScreensTitleTheBoutsHeadsAndItsAttack) {
    static const BuildSettings buildSettings;
    MenuSystems& registry = menus->Menus();
    NotificationView& view = Required(registry.NotificationView());
    view.Init(registry.menuReference, buildSettings);
    QuestNotifications toasts;
    toasts.Init(registry.viewSemaphore, registry, made.userProgressionData.quests,
                made.userProgressionData.questsDataView);
    GuildChallengeBoutMenu& bout = OpenRivalsBout();

    for (const char* id : {"quest_daily_play", "quest_daily_raid", "quest_daily_spells", "quest_daily_gold"}) {
        auto quest = std::make_shared<QuestInstanceConfig>();
        quest->config = testProgression.Content().GetQuest(id);
        ASSERT_NE(quest->config, nullptr) << id;
        quest->questId = quest->config->id;
        quest->questConfigId = quest->config->id;
        toasts.QueueTestNotification(quest, *quest->config->objectives.front(), QuestNotificationType::Progress);
    }
    for (int shown = 0; shown < 4; ++shown) {
        toasts.TryShowNotifications();
        StepSeconds(0.25f);
        registry.viewSemaphore.Update(0.25f);
    }
    ASSERT_EQ(view.ActiveNotifications().size(), 4u);

    const Node& header = Required(challenge->GetNode().Find("Header"), "the screen's header");
    const Node& title = Required(header.FindDescendant("Title"), "the screen's title");
    const std::vector<const Node*> kept = {&title, &Required(bout.player.Get()).GetNode(),
                                           &Required(bout.opponent.Get()).GetNode(), &bout.playButton->GetNode()};
    // They show one after another, each in the same place.
    for (int look = 0; look < 40 && !view.ActiveNotifications().empty(); ++look) {
        for (const Ref<ANotificationElement>& toast : view.ActiveNotifications()) {
            if (!toast->GetNode().IsActive()) {
                continue;
            }
            const Rect shown = OnScreen(toast->GetNode());
            for (const Node* node : kept) {
                EXPECT_FALSE(shown.Overlaps(OnScreen(*node))) << node->Name();
            }
            // The screen's pixels count upwards.
            EXPECT_GE(shown.Min().y, OnScreen(title).Max().y) << "above the screen's title";
        }
        StepSeconds(0.5f);
    }
    EXPECT_TRUE(view.ActiveNotifications().empty());
}

}  // namespace
}  // namespace grix
