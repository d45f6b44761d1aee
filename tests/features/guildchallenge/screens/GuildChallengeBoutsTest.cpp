/*
 * Opens the guild challenge screens on a challenge read from hand-written JSON and checks what
 * they show and do in the preparation and in the duels. The fixture loads sample content, sets the
 * clock and builds the menus; StartChallenge adds the event, and Open shows it and lets some
 * frames pass. Tests then change the shared progression data directly, refresh the screen, and
 * read its elements, their places in the world, or the result of taps. Time comes from the device
 * clock alone, so a test changes phase by advancing the clock and then updating the event.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Require.h"
#include "engine/device/DeviceClock.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "features/chat/screens/ChatElement.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "features/guildchallenge/screens/GuildChallengeBoutMenu.h"
#include "features/guildchallenge/screens/GuildChallengeContestantElement.h"
#include "features/guildchallenge/screens/GuildChallengeContestantElementPlaceholder.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationElement.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationTooltip.h"
#include "features/guildchallenge/screens/GuildChallengeMenu.h"
#include "features/guildchallenge/screens/GuildChallengeOverviewMenu.h"
#include "features/guildchallenge/screens/GuildChallengePickDefensiveLineupMenu.h"
#include "features/pvp/screens/PvpTournamentMatchElement.h"
#include "features/pvp/screens/PvpTournamentPlayer.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "features/units/screens/UnitIcon.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/GuildChallengeDto.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildChallengeTeamData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "support/ScreenSizes.h"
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
#include "ui/framework/ModalComponent.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/lists/UiElementPool.h"
#include "ui/widgets/popups/StingerPopUp.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/units/MenuUnitView.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

// The other times are set from this one: the preparation ends one hour later, the duels end after
// one day, and the event's slot lasts two days. Moving the clock by two hours lands in the duels;
// a further day lands past their end with the event still running.
const DateTime kStart = DateTime(2030, 5, 1, 12, 0, 0);
/// Half a pixel either way is the same place.
constexpr float kPixel = 0.5F;
/// What a contestant's creatures leave free above its card's foot.
constexpr float kFoot = 4;
/// A duel card's padding above and below its content, and the row of a bar under a line-up's creatures.
constexpr float kCardPadding = 16;
constexpr float kBarRow = 20;
/// How far above its gauge's bar a tooltip's frame may stand: its pointer's drop.
constexpr float kPointerRoom = 24;

// The challenge message carries its dates as Unix milliseconds in strings, so the result is put
// between quotes in the JSON.
std::string Ms(DateTime time) {
    return std::to_string(time.ToUnixMilliseconds());
}

/// Three line-ups of 100 health, the first `defeated` of them at 0.
std::string Encounters(int defeated) {
    // Encounters(1) gives line-ups with 0, 100 and 100 health. Beaten line-ups come first, so the
    // first one with health left is the one fought next. Each has the same four creatures, which
    // is why the tests count four cards per line-up. Doubled braces come out of the format as
    // single ones.
    std::string list;
    for (int i = 0; i < 3; ++i) {
        list += fmt::format(R"({}{{"hp": 100, "currentHp": {}, "duelBonus": 40, "duelDamageScore": 60, "units": [
                                {{"unitId": "unit_nisse", "rank": 1}}, {{"unitId": "unit_bear", "rank": 1}},
                                {{"unitId": "unit_landwight", "rank": 1}}, {{"unitId": "unit_beaver_warrior", "rank": 1}}]}})",
                            i > 0 ? ", " : "", i < defeated ? 0 : 100);
    }
    return list;
}

// The user id fills two places by its index: the encounter set's name and the opponent, by whom
// BoutOf later finds the bout. In this message the "opponent" of a bout is the contestant whose
// line-ups it holds, in the player's own guild too.
std::string Bout(const std::string& userId, int defeated) {
    return fmt::format(R"({{"encounterSetId": "set-{0}", "boutBonus": 100, "opponent": {{"userId": "{0}"}},
                           "encounters": [{1}]}})",
                       userId, Encounters(defeated));
}

/// The player's guild of the player and an ally against two rivals; the ally has lost one line-up, the first rival
/// all three. Both guilds were wiped `wipes` times.
std::string Challenge(const std::string& me, int wipes) {
    // The arguments must follow the order of the empty braces. The ally is listed before the
    // player in the player's guild, so a test can see that the screen moves the player up. Bout
    // order also fixes the indices used with CardOf: 0 is the ally or the beaten rival-1, 1 is the
    // player or the untouched rival-2.
    return fmt::format(
        R"({{"guildChallengeId": "challenge-1", "preparationPhaseEndsOn": "{}", "startDuelEndsOn": "{}",
            "myTeam": "team1", "encounterTimeout": {{"minutes": 10}},
            "defensiveFortificationConfigId": "fortification_gate", "offensiveFortificationConfigId": "fortification_tower",
            "team1": {{"guildId": "guild-own", "teamName": "Night Owls", "numTimesWiped": {},
                      "teamMembers": [{{"userId": "ally"}}, {{"userId": "{}", "fortification": 1000}}],
                      "bouts": [{}, {}]}},
            "team2": {{"guildId": "guild-rival", "teamName": "Fjord Riders", "numTimesWiped": {},
                      "teamMembers": [{{"userId": "rival-1"}}, {{"userId": "rival-2"}}],
                      "bouts": [{}, {}]}}}})",
        Ms(kStart + TimeSpan::FromHours(1)), Ms(kStart + TimeSpan::FromDays(1)), wipes, me, Bout("ally", 1),
        Bout(me, 0), wipes, Bout("rival-1", 3), Bout("rival-2", 0));
}

// Holds one player's progression and one set of menus over it. A test that needs a fresh screen
// drops the menus, clears the live events, sets the clock back and calls MakeMenus again; the
// guild joined in the constructor stays.
class GuildChallengeBoutsTest : public testing::Test {
protected:
    GuildChallengeBoutsTest() {
        // The clock is set first, as joining the guild and starting the challenge count from it.
        // The content has to be loaded before the looks are bound to it, and the looks bound
        // before MakeMenus, which hands them to the menus.
        engine::DeviceClock::Set(kStart);
        SampleContent::Load(testProgression.Content());
        universe = &BindToSampleLooks(testProgression.Content());
        testProgression.Test().settings.SetAlwaysReportOnline(true);
        MakeMenus();
        JoinGuild();
    }

    /// A screen tall enough that every card is in view, and so holds its card.
    void MakeMenus() {
        // On a second call the assignment would build the new menus while the old ones still
        // stand, and destroy those after. Tests that call this again therefore reset the pointer
        // first, so that two sets of menus don't share the scene.
        menus =
            std::make_unique<TestMenus>(made, MenuRootServices{.universe = universe}, &testProgression.Test().settings);
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 2400});
    }

    void JoinGuild() { JoinGuildInItsFirstSeason(made, 1000, kStart); }

    /// In the duels unless `preparation`, every phase announced.
    std::shared_ptr<LiveEventProgressionData> StartChallenge(bool preparation, int wipes = 0) {
        // The event is put in the list before the message arrives, because the message is matched
        // to it by the id "gc" and fills its guildChallenge. That member is read further down and
        // by the tests, so it must be set by then.
        auto event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = "gc";
        event->type = LiveEventType::GuildChallenge;
        event->activeTimeSlot = TimeSlot{kStart, kStart + TimeSpan::FromDays(2)};
        event->startEncounterCooldown = std::make_shared<GeneralCooldownData>();
        // Six attempts for a player. The overview adds them up for the two members as "12/12", and
        // the bout test uses six activations to spend the player's own.
        event->startEncounterCooldown->config = CooldownConfig{.maxActivations = 6};
        made.userProgressionData.liveEvents.liveEvents.push_back(event);
        const auto message = FromJson<GuildChallengeDto>(Challenge(Me(), wipes));
        made.guildChallengeProgression->NewGuildChallengeDtoReceived("gc", &message);
        if (!preparation) {
            // Two hours go past the end of the preparation, which is one hour after the start. The
            // update below must follow, as the phase is worked out from the clock at that point.
            engine::DeviceClock::Advance(TimeSpan::FromHours(2));
        }
        made.guildChallengeProgression->UpdateGuildChallengeEvent(event.get());
        // Marks the current phase as announced already. Otherwise the popup for a change of phase
        // could open over the screen that a test wants to look at or tap.
        event->guildChallenge->lastShownPhaseInTransitionPopup = event->guildChallenge->GetState().phase;
        return event;
    }

    // The challenge names this id as a member of the player's guild and as the owner of a bout. It
    // has to be the logged-in user's id, or no card would count as the player's own.
    std::string Me() { return made.clientApi.GetLoginUser().userId; }

    // Shows the screen and gives it ten frames to lay out and fill its cards. The event may be
    // null, as in the test of the opt-in toggle, which needs no running challenge. The same menu
    // object is shown again on a later call.
    GuildChallengeMenu& Open(std::shared_ptr<LiveEventProgressionData> event) {
        GuildChallengeMenu& menu = Required(menus->Menus().GetGuildChallengeMenu());
        menu.Show(std::move(event), [] {});
        for (int frame = 0; frame < 10; ++frame) {
            Step();
        }
        return menu;
    }

    // The index follows the bouts of the message and not the order on screen, where the player's
    // card stands first. A cache entry holds a placeholder whose card exists while it is in view;
    // Required ends the test there if it holds none, and so does at() for a bad index.
    static GuildChallengeContestantElement& CardOf(
        const GuildChallengeOverviewMenu::CachedChallengeElementsPerGuild& cache, size_t index) {
        return Required(Required(cache.bouts.at(index).boutElement.Get()).Instance());
    }

    // Gives null for an id without a bout in that team. The tests dereference the result at once,
    // so they must pass an id that Challenge names, together with the team it belongs to.
    static std::shared_ptr<GuildChallengeBoutData> BoutOf(GuildChallengeTeamData& team, const std::string& userId) {
        for (const std::shared_ptr<GuildChallengeBoutData>& bout : team.bouts) {
            if (bout->opponent.userId == userId) {
                return bout;
            }
        }
        return nullptr;
    }

    // `made` refers into the progression above it and the menus refer to `made`, so the order of
    // these members matters. The menus are destroyed first, while the data they show is still
    // there.
    TestProgression testProgression;
    UserProgression& made = testProgression.Make();
    const Universe* universe = nullptr;
    std::unique_ptr<TestMenus> menus;
};

TEST_F(GuildChallengeBoutsTest, TheOverviewListsBothGuildsWithThePlayerFirstAndCountsTheLineupsLost) {
    GuildChallengeMenu& menu = Open(StartChallenge(false, 1));
    GuildChallengeOverviewMenu& overview = Required(menu.overviewMenu.Get());
    ASSERT_TRUE(overview.IsShowing());
    ASSERT_EQ(overview.OwnGuildCache().bouts.size(), 2u);
    ASSERT_EQ(overview.OpponentGuildCache().bouts.size(), 2u);

    // The same card is reached in two ways: it is the column's first child, but the cache's second
    // entry, since the message lists the ally before the player.
    const Node& ownCards = *overview.ownGuildColumn->aliveContestantsContainer.Get();
    EXPECT_EQ(&ownCards.GetChild(0), &overview.OwnGuildCache().bouts.at(1).boutElement->GetNode())
        << "the player's own card heads its column";
    // One wipe of two bouts of three line-ups, and the ally's one line-up down since.
    EXPECT_EQ(overview.lineupsLostText->Text(), "7");
    EXPECT_EQ(overview.phaseHeader->Text(), "PHASE II: DUELS");
    EXPECT_EQ(overview.ownGuildAttempts->Text(), "12/12");
    // The first rival's three line-ups stand at 0 from the start, so one opponent is defeated as
    // soon as the screen opens, and the topmost completed bout is that rival's, at index 0.
    EXPECT_TRUE(overview.IsOpponentDefeated()) << "the first rival has no line-up left";
    EXPECT_EQ(overview.GetTopMostCompletedBoutObject(),
              &overview.OpponentGuildCache().bouts.at(0).boutElement->GetNode());
}

TEST_F(GuildChallengeBoutsTest, TheCardsShowTheirStateAndAnOpponentsLineupsStayHiddenInThePreparation) {
    // A null teamPower stands for "any value but a question mark", which is checked on cards that
    // aren't defeated. The rows cover a rival in the preparation, a beaten rival and a standing
    // one in the duels, and the player's own card in the preparation.
    const struct {
        bool preparation;
        bool own;
        size_t index;
        const char* teamPower;
        bool tappable;
        bool defeated;
    } cases[] = {
        {true, false, 1, "?", false, false},
        {false, false, 0, nullptr, true, true},
        {false, false, 1, nullptr, true, false},
        {true, true, 1, nullptr, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "preparation " << c.preparation << " own " << c.own << " bout " << c.index);
        // Each row starts anew, and the clock has to go back with it. The second and third rows
        // advance it by two hours each; without the reset the last row would start at least four
        // hours in, past the preparation's one hour, and wouldn't be in the preparation it asks
        // for. The menus go before the events they show.
        menus.reset();
        made.userProgressionData.liveEvents.liveEvents.clear();
        engine::DeviceClock::Set(kStart);
        MakeMenus();
        GuildChallengeMenu& menu = Open(StartChallenge(c.preparation));
        GuildChallengeOverviewMenu& overview = Required(menu.overviewMenu.Get());
        GuildChallengeContestantElement& card =
            CardOf(c.own ? overview.OwnGuildCache() : overview.OpponentGuildCache(), c.index);
        EXPECT_EQ(card.button->IsInteractable(), c.tappable);
        EXPECT_EQ(card.defeatedContainer.container->IsActive(), c.defeated);
        // A rival's card in the preparation shows neither the defeated nor the regular container,
        // so it isn't enough to expect one to be the opposite of the other.
        EXPECT_EQ(card.regularContainer.container->IsActive(), !c.defeated && !(c.preparation && !c.own));
        if (c.teamPower != nullptr) {
            EXPECT_EQ(card.sharedBetweenRegularAndPreparation.teamPower->Text(), c.teamPower);
            EXPECT_EQ(card.regularContainer.scorePoints->Text(), "?");
            EXPECT_FALSE(card.sharedBetweenRegularAndPreparation.healthLip->IsActive())
                << "the line-up fought next is hidden too";
        } else if (!c.defeated) {
            EXPECT_NE(card.sharedBetweenRegularAndPreparation.teamPower->Text(), "?");
            EXPECT_TRUE(card.sharedBetweenRegularAndPreparation.healthLip->IsActive());
        }
    }
}

TEST_F(GuildChallengeBoutsTest, ReopeningShowsTheSameLineupsWithTheirCardsAndANewLineupWithItsOwn) {
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
    GuildChallengeMenu& menu = Open(event);
    GuildChallengeOverviewMenu& overview = Required(menu.overviewMenu.Get());
    // Index 1 is the second rival, whose line-up is standing. Inactive cards are counted too, so a
    // card that was merely hidden and replaced by a new one would show up.
    const auto unitCards = [&overview] {
        const GuildChallengeContestantElement& card = CardOf(overview.OpponentGuildCache(), 1);
        return card.regularContainer.unitView->GetNode().GetComponentsInChildren<UnitCard>(true);
    };
    // The creature cards are of one pool with the collection's, whose idle cards wait under its root: the screen
    // shown again takes none from it and makes none.
    const auto cardsOfTheScreen = [&menu] { return menu.GetNode().GetComponentsInChildren<UnitCard>(true).size(); };
    const auto idleCards = [] {
        return UiElementBlueprintPool<UnitCard>::PoolRoot()->GetComponentsInChildren<UnitCard>(true).size();
    };
    // The creatures are drawn: the screen's own frame is a full-screen modal, which covers nothing of it.
    const auto drawn = [&overview] {
        return CardOf(overview.OpponentGuildCache(), 1).regularContainer.unitView->GetNode().IsActiveInHierarchy();
    };
    // The pointers are kept, not the creatures' names. Comparing them after a reopening proves
    // that the very same card objects are in use; equal creatures on newly made cards would fail.
    const std::vector<UnitCard*> shown = unitCards();
    ASSERT_EQ(shown.size(), 4u);
    ASSERT_NE(shown[0]->GetUnit(), nullptr);
    EXPECT_TRUE(drawn());
    // The ally's, the player's and the second rival's line-ups of four; the first rival is beaten.
    ASSERT_EQ(cardsOfTheScreen(), 12u);
    // The idle count is taken after the first opening, as that is when cards are taken from the
    // pool. From here on it has to stay the same: a lower number means the screen took more cards,
    // a higher one that it gave some back or made spares.
    const size_t idle = idleCards();
    menu.Close();
    Step();

    // The screen is reopened twice, so that a change which comes with the second return to a used
    // screen is caught as well.
    for (int reopening = 1; reopening <= 2; ++reopening) {
        SCOPED_TRACE(testing::Message() << "reopening " << reopening);
        Open(event);
        EXPECT_EQ(unitCards(), shown) << "the same line-up keeps its cards";
        EXPECT_TRUE(drawn());
        EXPECT_EQ(cardsOfTheScreen(), 12u);
        EXPECT_EQ(idleCards(), idle);
        menu.Close();
        Step();
    }

    // The rival set another line-up first while the screen was closed.
    GuildChallengeEncounterData& next = *BoutOf(event->guildChallenge->opponentTeam, "rival-2")->encounters.at(0);
    // The first creature, the nisse, is overwritten by the second, the bear. The new line-up
    // therefore holds two bears and no nisse, a change that the ids alone can tell. The data is
    // changed while the screen is closed, so the next Open has to notice it.
    next.units[0] = next.units[1];
    Open(event);
    std::vector<std::string> ids;
    for (const UnitCard* card : unitCards()) {
        ids.push_back(card->GetUnit()->id);
    }
    EXPECT_EQ(std::ranges::count(ids, "unit_nisse"), 0);
    EXPECT_EQ(std::ranges::count(ids, "unit_bear"), 2);
    EXPECT_EQ(cardsOfTheScreen(), 12u);
    EXPECT_EQ(idleCards(), idle) << "the new line-up is shown on the card's own creature cards";
}

TEST_F(GuildChallengeBoutsTest, AFightThatBeganSinceTheLastRefreshFliesTheAttackerInOnce) {
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
    GuildChallengeMenu& menu = Open(event);
    GuildChallengeOverviewMenu& overview = Required(menu.overviewMenu.Get());

    // The ally attacks the second rival's first line-up.
    GuildChallengeEncounterData& attacked = *BoutOf(event->guildChallenge->opponentTeam, "rival-2")->encounters.at(0);
    // The start time equals the clock after StartChallenge's two hours, so with a timeout of ten
    // minutes the fight is still running throughout this test. It is written straight into the
    // data, as if a refresh had brought it.
    attacked.activeEncounter =
        GuildChallengeActiveEncounterData{.userId = "ally", .startedOn = kStart + TimeSpan::FromHours(2)};
    attacked.activeEncounter->SetTimeout(TimeSpan::FromMinutes(10));
    attacked.activeEncounter->attackingUser = SocialPlayerDto{.userId = "ally", .displayName = "Hilde"};
    // The refresh compares each bout with what was last seen of it. The attacker is new here, so
    // the avatar takes off from the ally's card, index 0, and the defender's avatars stay hidden
    // while it flies. The attacker is then remembered under the defender's id.
    overview.RefreshContent(false);

    GuildChallengeContestantElement& mine = CardOf(overview.OwnGuildCache(), 0);
    GuildChallengeContestantElement& defender = CardOf(overview.OpponentGuildCache(), 1);
    EXPECT_TRUE(mine.HasFlyingAvatar()) << "the attacker's avatar flies to the defender";
    EXPECT_FALSE(defender.animatedAvatars.container->IsActive()) << "until it lands";
    EXPECT_EQ(overview.LastSeenByUser().at("rival-2").attackerId, "ally");

    // One and a half seconds outlast the flight. The refresh that follows finds the same attacker
    // as last time, so it must neither start a second flight nor take the landed fighter away.
    engine::FrameLoop::StepSeconds(1.5f);
    EXPECT_FALSE(mine.HasFlyingAvatar());
    EXPECT_TRUE(defender.animatedAvatars.container->IsActive()) << "it landed as a fighter";

    overview.RefreshContent(false);
    EXPECT_FALSE(mine.HasFlyingAvatar()) << "a running fight flies nothing";
    EXPECT_TRUE(defender.animatedAvatars.container->IsActive());
}

// A battle hides every screen: a card whose health drops meanwhile, or while its bar counts down, shows the new health
// once the screen is back, and its bar never tries to count out of sight.
TEST_F(GuildChallengeBoutsTest, ACardHiddenAsItsHealthDropsShowsTheNewHealthOnceBack) {
    // Two moments of hiding are tried: before the health changes, where the refresh meets a hidden
    // bar, and 0.8 seconds into the count, which is then cut off. Both must end at the same fill
    // and text.
    for (const bool midCount : {false, true}) {
        SCOPED_TRACE(midCount ? "hidden while the bar counts" : "hidden before the health drops");
        menus.reset();
        made.userProgressionData.liveEvents.liveEvents.clear();
        engine::DeviceClock::Set(kStart);
        MakeMenus();
        std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
        GuildChallengeMenu& menu = Open(event);
        GuildChallengeOverviewMenu& overview = Required(menu.overviewMenu.Get());
        const SegmentedProgressBar& bar =
            Required(CardOf(overview.OpponentGuildCache(), 1).sharedBetweenRegularAndPreparation.healthBar.Get());
        // The bar's image may fill from either end, so its amount at full health is noted as 0 or
        // 1. After the loss 240 of the bout's 300 health are left: the image then stands at 0.8,
        // or at 0.2 if it started from 0.
        const float full = bar.fillImage->FillAmount();
        ModalManager& modals = menus->Menus().modalManager;

        if (!midCount) {
            modals.HideAll();
            Step();
        }
        // The second rival's first line-up falls from 100 health to 40, of the bout's 300.
        BoutOf(event->guildChallenge->opponentTeam, "rival-2")->encounters.at(0)->currentHp = 40;
        overview.UpdateState(event);
        if (midCount) {
            engine::FrameLoop::StepSeconds(0.8f);
            modals.HideAll();
            Step();
        }
        // Two seconds go by while the screen is hidden, more than the count would need, and then
        // it is brought back. One frame has to be enough to show the end state.
        engine::FrameLoop::StepSeconds(2);
        modals.UnHideAll();
        Step();

        ASSERT_TRUE(bar.GetNode().IsActiveInHierarchy());
        EXPECT_NEAR(bar.fillImage->FillAmount(), full == 0 ? 0.2f : 0.8f, 0.001f);
        // The text tells the health of the line-up fought now, 40 of 100, while the fill tells
        // that of the whole bout, so the two don't stand for the same fraction.
        EXPECT_EQ(bar.progressText->Text(), "40/100");
        EXPECT_FALSE(TestLog::Contains("cannot start a routine"));
    }
}

TEST_F(GuildChallengeBoutsTest, AHealthRefreshedWhileItsBarCountsCountsOnOnceToTheNewestHealth) {
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
    GuildChallengeMenu& menu = Open(event);
    GuildChallengeOverviewMenu& overview = Required(menu.overviewMenu.Get());
    const SegmentedProgressBar& bar =
        Required(CardOf(overview.OpponentGuildCache(), 1).sharedBetweenRegularAndPreparation.healthBar.Get());
    const bool fillsFromTheRight = bar.fillImage->FillAmount() == 0;
    // Turns the image's amount into the share of health shown, whichever end it fills from, so
    // that 1 means full and a falling value means a loss in the checks below.
    const auto shown = [&] {
        const float fill = bar.fillImage->FillAmount();
        return fillsFromTheRight ? 1 - fill : fill;
    };
    std::shared_ptr<GuildChallengeBoutData> bout = BoutOf(event->guildChallenge->opponentTeam, "rival-2");

    // The second rival's first line-up falls to 40 health, then, as its bar counts, a refresh brings 10.
    bout->encounters.at(0)->currentHp = 40;
    overview.UpdateState(event);
    engine::FrameLoop::StepSeconds(0.8f);
    const float midway = shown();
    // The midway value must lie strictly between the start and the first goal, 1 and 240/300 =
    // 0.8. This proves that the second refresh really comes while the bar is counting, without
    // which the test would say nothing.
    ASSERT_LT(midway, 1);
    ASSERT_GT(midway, 0.8f);
    bout->encounters.at(0)->currentHp = 10;
    overview.UpdateState(event);

    float last = shown();
    // A count that began again from full would make the bar jump up. Comparing every frame with
    // the one before catches that, where a look at the end alone would not. The goal is now 10 +
    // 100 + 100 of 300, which is 0.7.
    for (int frame = 0; frame < 150; ++frame) {
        Step();
        EXPECT_LE(shown(), last + 0.001f) << "frame " << frame;
        last = shown();
    }
    EXPECT_FALSE(bar.IsCounting());
    EXPECT_NEAR(shown(), 0.7f, 0.001f);
    EXPECT_EQ(bar.progressText->Text(), "10/100");
}

TEST_F(GuildChallengeBoutsTest, ABoutShowsItsLineupsAsDuelsAndItsAttackFollowsTheAttemptsAndThePhase) {
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
    GuildChallengeMenu& menu = Open(event);
    GuildChallengeProgressionData& challenge = *event->guildChallenge;
    std::shared_ptr<GuildChallengeBoutData> rival = BoutOf(challenge.opponentTeam, "rival-2");
    // The beaten line-up and its top attacker are set before the bout opens, so the first duel is
    // drawn from them. That makes the second line-up the current one and the third one still to
    // come, which is the order the checks below follow.
    rival->encounters.at(0)->currentHp = 0;
    rival->encounters.at(0)->mostDamage =
        GuildChallengeEncounterMostDamageData{.userId = "ally", .displayName = "Hilde"};

    menu.HandleOnContestantElementClicked(rival);
    GuildChallengeBoutMenu& bout = Required(menu.boutMenu.Get());
    ASSERT_TRUE(bout.IsShowing());
    EXPECT_FALSE(menu.IsOnOverviewMenu());
    EXPECT_FALSE(bout.IsSpectating());

    // GetPreviousOptions gives the options with which the duel card was last drawn, so the checks
    // look at what the bout decided and not at the card's nodes.
    const auto& first = bout.duelElements.at(0)->GetPreviousOptions();
    EXPECT_EQ(first.middle_displayName, "Hilde") << "a beaten line-up shows who hurt it most";
    EXPECT_EQ(first.additional_showAsCompleted, PvpTournamentMatchElement::CompletedStatus::Won);
    const auto& second = bout.duelElements.at(1)->GetPreviousOptions();
    EXPECT_TRUE(second.left.showSlots) << "the current line-up waits for the player's team";
    EXPECT_EQ(second.right.currentHealth, 100);
    EXPECT_TRUE(second.middle_rewardPoints.has_value());
    EXPECT_EQ(bout.duelElements.at(2)->GetPreviousOptions().left.info, "Line-up 3");
    EXPECT_TRUE(bout.playButtonGroup->IsActive());
    EXPECT_TRUE(bout.playButton->button->IsInteractable());

    // Every attempt used.
    for (int i = 0; i < 6; ++i) {
        // Six activations use up the six that StartChallenge allows. The count is changed in the
        // data, so the bout has to be refreshed before its button can follow.
        event->startEncounterCooldown->ActivateCooldown(kStart + TimeSpan::FromHours(2));
    }
    bout.Refresh(false);
    EXPECT_FALSE(bout.playButton->button->IsInteractable());

    // The last duels: no new one starts.
    engine::DeviceClock::Advance(TimeSpan::FromDays(1));
    made.guildChallengeProgression->UpdateGuildChallengeEvent(event.get());
    ASSERT_EQ(challenge.GetState().phase, GuildChallengePhase::DuelsEnding);
    bout.Refresh(false);
    EXPECT_TRUE(bout.boutNotAvailableInfo->IsActive());
    EXPECT_EQ(bout.boutNotAvailableInfoText->Text(), "No more duels start: the last ones are being fought.");
}

// A line-up scrolled under the screen's head is cut at the list's edge, its creatures' models and plates with it, which
// are drawn beside the list's canvas.
TEST_F(GuildChallengeBoutsTest, ABoutsCreaturesAreCutAtTheEdgeOfTheList) {
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
    GuildChallengeMenu& menu = Open(event);
    menu.HandleOnContestantElementClicked(BoutOf(event->guildChallenge->opponentTeam, "rival-2"));
    // The creatures' models need some frames to be there, and without them there would be no
    // renderers to look at.
    for (int frame = 0; frame < 10; ++frame) {
        Step();
    }

    const RectTransform& list = menu.scrollRect->GetNode().GetRect();
    int renderers = 0;
    for (const Ref<PvpTournamentMatchElement>& duel : Required(menu.boutMenu.Get()).duelElements) {
        for (const UnitCard* card : duel->rightUnits->GetUnitCards()) {
            for (const engine::Renderer* renderer : card->lookRoot->GetComponentsInChildren<engine::Renderer>(true)) {
                // Each renderer must be clipped by the list's own rect, compared by address. The
                // models aren't drawn by the list's canvas, so the canvas's clipping doesn't reach
                // them. Inactive renderers are included, because they may be switched on later.
                EXPECT_EQ(renderer->clipArea.Get(), &list) << card->GetUnit()->id;
                ++renderers;
            }
        }
    }
    // The loops above would pass with nothing in them, so at least one renderer must have been
    // checked.
    EXPECT_GT(renderers, 0);
}

// Other players' names are theirs to type: the cards and the bout's heads show them as typed, never as markup.
TEST_F(GuildChallengeBoutsTest, NamesMadeOfMarkupShowAsTheirCharacters) {
    const std::string colour = "<color=red>x</color>";
    const std::string sprite = "<sprite name=a>";
    OrderedMap<std::string, PlayerInfoDto> profiles;
    // The names are put in the profiles before the screen is opened, as the challenge message
    // holds user ids alone. The first rival is beaten and the second is not, so the two names test
    // two different labels of the card.
    profiles.insert_or_assign("rival-1", PlayerInfoDto{.displayName = sprite, .avatar = "avatar_wolf"});
    profiles.insert_or_assign("rival-2", PlayerInfoDto{.displayName = colour, .avatar = "avatar_boar"});
    made.userProgressionData.playerProfiles.AddProfiles(profiles);
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
    GuildChallengeMenu& menu = Open(event);
    GuildChallengeOverviewMenu& overview = Required(menu.overviewMenu.Get());

    // Text() returns the string as it was set and would be equal either way. ReadsTags tells
    // whether the label would take the string as markup, which is the difference that matters
    // here.
    const auto expectPlain = [](const engine::Label& label, const std::string& text) {
        EXPECT_EQ(label.Text(), text);
        EXPECT_FALSE(label.Block().ReadsTags()) << text;
    };
    GuildChallengeContestantElement& beaten = CardOf(overview.OpponentGuildCache(), 0);
    ASSERT_TRUE(beaten.defeatedContainer.container->IsActive());
    expectPlain(Required(beaten.defeatedContainer.name.Get()), sprite);
    expectPlain(Required(CardOf(overview.OpponentGuildCache(), 1).sharedBetweenRegularAndPreparation.name.Get()),
                colour);

    menu.HandleOnContestantElementClicked(BoutOf(event->guildChallenge->opponentTeam, "rival-2"));
    GuildChallengeBoutMenu& bout = Required(menu.boutMenu.Get());
    ASSERT_TRUE(bout.IsShowing());
    expectPlain(Required(Required(bout.opponent.Get()).name.Get()), colour);
}

// A card takes the width of its column at either size, the player's tag stands clear of the avatar and the bar, and
// the creatures stand between the bar and the card's foot.
TEST_F(GuildChallengeBoutsTest, ContestantCardsFillTheirColumnsAndKeepTheirPartsApartAtEitherWidth) {
    GuildChallengeMenu& menu = Open(StartChallenge(false));
    GuildChallengeOverviewMenu& overview = Required(menu.overviewMenu.Get());
    RectTransform& canvas = menus->SafeCanvas().GetOrAddComponent<RectTransform>();
    for (const ScreenSize screen : kScreenSizes) {
        SCOPED_TRACE(screen.width);
        // The canvas is resized under an open screen, so the cards have to follow a new width
        // without being made anew. Three frames let the layout settle before places are measured.
        canvas.SetSize({static_cast<float>(screen.width), 2400});
        for (int frame = 0; frame < 3; ++frame) {
            Step();
        }

        for (const auto* column : {overview.ownGuildColumn.Get(), overview.opponentGuildColumn.Get()}) {
            const GuildChallengeOverviewMenu::CachedChallengeElementsPerGuild& cache =
                column == overview.ownGuildColumn.Get() ? overview.OwnGuildCache() : overview.OpponentGuildCache();
            const Rect cards = engine::WorldRectOf(column->aliveContestantsContainer->GetRect());
            for (size_t i = 0; i < cache.bouts.size(); ++i) {
                SCOPED_TRACE(i);
                GuildChallengeContestantElement& card = CardOf(cache, i);
                const Rect shown = engine::WorldRectOf(card.GetNode().GetRect());
                EXPECT_NEAR(shown.x, cards.x, kPixel) << "a card starts where its column does";
                EXPECT_NEAR(shown.Max().x, cards.Max().x, kPixel) << "and ends where it ends";
                // A beaten bout's card shows its defeated container and has no bar, points or
                // creatures to measure, so it is checked for its width alone.
                if (!card.regularContainer.container->IsActive()) {
                    continue;
                }

                const Rect bar = engine::WorldRectOf(card.sharedBetweenRegularAndPreparation.healthBar->GetRect());
                const Rect points =
                    engine::WorldRectOf(card.regularContainer.scorePoints->GetNode().Parent()->GetRect());
                const std::vector<UnitCard*> creatures = card.regularContainer.unitView->GetUnitCards();
                ASSERT_EQ(creatures.size(), 4U);
                for (const UnitCard* creature : creatures) {
                    // World y grows upwards, so y is a rect's foot and Max().y its top. From
                    // below, the order is the card's foot, the creatures, the bar. The points
                    // stand beside the creatures at the same height, which is why they are tested
                    // for overlap and not for order.
                    const Rect tile = engine::WorldRectOf(creature->GetNode().GetRect());
                    EXPECT_GE(tile.y, shown.y + kFoot) << "a creature stands clear of the card's foot";
                    EXPECT_LE(tile.Max().y, bar.y + kPixel) << "and under the bar";
                    EXPECT_FALSE(tile.Overlaps(points)) << "and beside the points";
                }
            }
        }

        // The player's card is the second in the cache. Its tag must be visible at first, as a
        // hidden tag would keep clear of everything without proving anything.
        GuildChallengeContestantElement& mine = CardOf(overview.OwnGuildCache(), 1);
        const Node& tag = Required(mine.sharedBetweenRegularAndPreparation.containerMeInOwnTeam.Get());
        ASSERT_TRUE(tag.IsActiveInHierarchy()) << "the player's card is tagged";
        const Rect tagShown = engine::WorldRectOf(tag.GetRect());
        const Rect card = engine::WorldRectOf(mine.GetNode().GetRect());
        EXPECT_FALSE(tagShown.Overlaps(engine::WorldRectOf(mine.avatar->GetNode().GetRect())));
        EXPECT_FALSE(
            tagShown.Overlaps(engine::WorldRectOf(mine.sharedBetweenRegularAndPreparation.healthBar->GetRect())));
        EXPECT_FALSE(
            tagShown.Overlaps(engine::WorldRectOf(mine.sharedBetweenRegularAndPreparation.name->GetNode().GetRect())));
        EXPECT_LE(tagShown.Max().x, card.Max().x);
    }
}

// Each duel card of a bout holds all that it shows, and is no taller than that with its padding and a bar's row: a
// line-up still to come shows one row, a running duel its attacker over the creatures.
TEST_F(GuildChallengeBoutsTest, ABoutsDuelCardsAreAsTallAsWhatTheyShowAtEitherWidth) {
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
    std::shared_ptr<GuildChallengeBoutData> rival = BoutOf(event->guildChallenge->opponentTeam, "rival-2");
    // A reference into the bout's data, filled before the screen is opened, so that the first duel
    // is drawn as running, with its attacker and two creatures. The other two line-ups have no
    // fight, and the three cards show different amounts of content.
    std::optional<GuildChallengeActiveEncounterData>& running = rival->encounters.at(0)->activeEncounter;
    running = GuildChallengeActiveEncounterData{.userId = "ally", .startedOn = kStart + TimeSpan::FromHours(2)};
    running->SetTimeout(TimeSpan::FromMinutes(10));
    running->attackingUser = SocialPlayerDto{.userId = "ally", .displayName = "Hilde"};
    running->units = {UnitInfo{.unitId = "unit_nisse"}, UnitInfo{.unitId = "unit_bear"}};
    GuildChallengeMenu& menu = Open(event);
    menu.HandleOnContestantElementClicked(rival);
    GuildChallengeBoutMenu& bout = Required(menu.boutMenu.Get());
    ASSERT_TRUE(bout.IsShowing());

    RectTransform& canvas = menus->SafeCanvas().GetOrAddComponent<RectTransform>();
    for (const ScreenSize screen : kScreenSizes) {
        SCOPED_TRACE(screen.width);
        canvas.SetSize({static_cast<float>(screen.width), 2400});
        for (int frame = 0; frame < 3; ++frame) {
            Step();
        }

        for (size_t i = 0; i < bout.duelElements.size(); ++i) {
            SCOPED_TRACE(i);
            PvpTournamentMatchElement& duel = *bout.duelElements.at(i);
            const Rect card = engine::WorldRectOf(duel.GetNode().GetRect());
            std::optional<Rect> content;
            // Walks down the card and grows one rect around the nodes that are active and have an
            // image or a label. Containers without either are passed over: they may be larger than
            // what is seen, and would hide both content that hangs out and empty space.
            duel.unitsRenderingContainer->Visit([&content](Node& node) {
                const bool drawn =
                    node.GetComponent<engine::UiImage>() != nullptr || node.GetComponent<engine::Label>() != nullptr;
                if (!drawn || !node.IsActiveInHierarchy()) {
                    return;
                }
                const Rect shown = engine::WorldRectOf(node.GetRect());
                content = content ? Rect::FromMinMax(glm::min(content->Min(), shown.Min()),
                                                     glm::max(content->Max(), shown.Max()))
                                  : shown;
            });
            ASSERT_TRUE(content.has_value());
            EXPECT_GE(content->y, card.y - kPixel) << "nothing hangs out of its foot";
            EXPECT_LE(content->Max().y, card.Max().y + kPixel) << "nor out of its head";
            // World units per layout unit. The card's height is measured in the world while the
            // padding and the bar row are layout sizes, so their sum of 36 has to be scaled before
            // it can be compared. At a scale of 0.5 the card may be 18 taller than its content.
            const float scale = card.height / duel.GetNode().GetRect().Size().y;
            EXPECT_LE(card.height - content->height, (kCardPadding + kBarRow) * scale)
                << "a card " << card.height << " tall shows " << content->height;
        }
    }
}

// A duel card's creatures stand clear of its middle on either side at either width, where a phone's card drew its
// fourth creature over the middle's team power, and a beaten line-up's challenger's name under the creatures across.
TEST_F(GuildChallengeBoutsTest, ADuelCardsCreaturesStandClearOfItsMiddleOnEitherSideAtEitherWidth) {
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
    GuildChallengeMenu& menu = Open(event);
    RectTransform& canvas = menus->SafeCanvas().GetOrAddComponent<RectTransform>();
    // A rival's bout has its defenders on the right, the ally's, which the rivals attack, on the left.
    for (const auto& [team, userId] : {std::pair(&event->guildChallenge->opponentTeam, "rival-2"),
                                       std::pair(&event->guildChallenge->ownTeam, "ally")}) {
        SCOPED_TRACE(userId);
        menu.HandleOnContestantElementClicked(BoutOf(*team, userId));
        GuildChallengeBoutMenu& bout = Required(menu.boutMenu.Get());
        ASSERT_TRUE(bout.IsShowing());
        for (const float width : {540.0F, 720.0F}) {
            SCOPED_TRACE(width);
            canvas.SetSize({width, 2400});
            engine::FrameLoop::StepFrames(3);
            for (const Ref<PvpTournamentMatchElement>& duel : bout.duelElements) {
                // The middle part is found by its node's name, so renaming it in the layout ends
                // this test in Required. Its direct children are measured one by one, because the
                // parent's own rect may span room that nothing is drawn in.
                const Node& middle = Required(duel->GetNode().FindDescendant("Middle"));
                std::vector<Rect> shown;
                for (const Node* part : middle.Children()) {
                    if (part->IsActive()) {
                        shown.push_back(engine::WorldRectOf(part->GetRect()));
                    }
                }
                for (const FilteredUnitView* side : {duel->leftUnits.Get(), duel->rightUnits.Get()}) {
                    for (const UnitCard* card : side->GetAllUnitCards()) {
                        const Rect creature = engine::WorldRectOf(card->GetNode().GetRect());
                        for (const Rect& part : shown) {
                            // Creature and middle are compared as whole rects, so standing above
                            // or below the middle is fine. The message gives both horizontal
                            // ranges, as it is the width that runs out first on a narrow screen.
                            EXPECT_FALSE(creature.Overlaps(part))
                                << card->GetUnit()->id << " from " << creature.x << " to " << creature.Max().x
                                << ", the middle from " << part.x << " to " << part.Max().x;
                        }
                    }
                }
            }
        }
        // The bout is closed before the next one opens from the overview, so that the second user
        // starts from the same state as the first.
        menu.boutMenu->Close();
        Step();
    }
}

// A gauge's tooltip stands over its gauge each time it opens, its enemies under its title, where the last tier's
// icons, gone only at the frame's end, made the frame it was placed by taller than it then was.
TEST_F(GuildChallengeBoutsTest, AGaugesTooltipStandsOverItsGaugeEachTimeItOpens) {
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
    GuildChallengeMenu& menu = Open(event);
    menu.HandleOnContestantElementClicked(BoutOf(event->guildChallenge->opponentTeam, "rival-2"));
    GuildChallengeFortificationElement& gauge =
        Required(Required(menu.boutMenu.Get()).opponentFortificationElement.Get());

    // Empty on the first opening and then the height at which the tooltip stood. The second
    // opening is compared with it, since a tooltip that is placed well once may still be off when
    // icons of the previous opening are around.
    std::optional<float> firstFoot;
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        gauge.Button_Fortification();
        engine::FrameLoop::StepSeconds(1);

        const GuildChallengeFortificationTooltip& tooltip = Required(gauge.GetFortificationTooltip());
        const Rect frame = engine::WorldRectOf(tooltip.stingerPopUp->popup->GetRect());
        const Rect bar = engine::WorldRectOf(gauge.stingerTarget->GetRect());
        // The frame's foot must lie between the top of the bar and 24 above it. Too low, it would
        // cover the gauge; too high, its pointer would no longer reach the bar.
        EXPECT_GE(frame.y, bar.Max().y - kPixel) << "it stands over the bar";
        EXPECT_LE(frame.y, bar.Max().y + kPointerRoom) << "with room for its pointer alone";
        if (firstFoot) {
            EXPECT_NEAR(frame.y, *firstFoot, kPixel) << "where it stood the first time";
        }
        firstFoot = frame.y;

        const Rect title = engine::WorldRectOf(tooltip.headerText->GetNode().GetRect());
        const std::vector<UnitIcon*> icons = tooltip.unitIconsRoot->GetComponentsInChildren<UnitIcon>();
        EXPECT_FALSE(icons.empty());
        for (const UnitIcon* icon : icons) {
            EXPECT_FALSE(engine::WorldRectOf(icon->GetNode().GetRect()).Overlaps(title));
        }
        // The tooltip is hidden and one frame passes, so that the next turn of the loop really
        // opens it again.
        gauge.TryToHideTooltip();
        Step();
    }
}

// The first rival's line-ups are all at 0, so there is nothing left to attack: the bout opens for
// watching, with the won group and without the play button. The line-ups still show their
// creatures on the right, while no place is held on the left for the player's team.
TEST_F(GuildChallengeBoutsTest, ABeatenBoutIsWonAndOnlyWatched) {
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
    GuildChallengeMenu& menu = Open(event);
    menu.HandleOnContestantElementClicked(BoutOf(event->guildChallenge->opponentTeam, "rival-1"));
    GuildChallengeBoutMenu& bout = Required(menu.boutMenu.Get());
    EXPECT_TRUE(bout.IsSpectating());
    EXPECT_TRUE(bout.boutWonGroup->IsActive());
    EXPECT_FALSE(bout.boutLostGroup->IsActive());
    EXPECT_TRUE(bout.victoryRewardGroupWonBg->IsActive());
    EXPECT_FALSE(bout.playButtonGroup->IsActive());
    for (const Ref<PvpTournamentMatchElement>& card : bout.duelElements) {
        EXPECT_FALSE(card->GetPreviousOptions().left.showSlots) << "no line-up waits for a team";
        EXPECT_FALSE(card->GetPreviousOptions().right.unitConfigs.empty());
    }
}

// The ribbon of a beaten bout stands in a band of its own between the gauges and the bout's bonus, where it stood over
// the foot of both gauges.
TEST_F(GuildChallengeBoutsTest, ABeatenBoutsRibbonStandsClearOfTheGaugesAndTheBonusAtEitherWidth) {
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
    GuildChallengeMenu& menu = Open(event);
    menu.HandleOnContestantElementClicked(BoutOf(event->guildChallenge->opponentTeam, "rival-1"));
    GuildChallengeBoutMenu& bout = Required(menu.boutMenu.Get());
    ASSERT_TRUE(bout.boutWonGroup->IsActiveInHierarchy());
    ASSERT_TRUE(bout.fortificationGroup->IsActiveInHierarchy());

    RectTransform& canvas = menus->SafeCanvas().GetOrAddComponent<RectTransform>();
    for (const ScreenSize screen : kScreenSizes) {
        SCOPED_TRACE(screen.width);
        canvas.SetSize({static_cast<float>(screen.width), 2400});
        engine::FrameLoop::StepFrames(3);

        const Rect ribbon = engine::WorldRectOf(bout.boutWonGroup->GetRect());
        EXPECT_GT(ribbon.height, kPixel);
        // The ribbon is compared with the two gauges and with the row around the bonus text, whose
        // parent is taken so that its background counts too.
        for (const Node* clear :
             {&bout.ownFortificationElement->GetNode(), &bout.opponentFortificationElement->GetNode(),
              &Required(bout.scoreForDefeatingBoutText->GetNode().Parent())}) {
            SCOPED_TRACE(clear->Name());
            const Rect other = engine::WorldRectOf(clear->GetRect());
            // True if the ribbon is wholly above or wholly below the other part. The horizontal
            // places are left out on purpose of the check: a ribbon beside a gauge at the same
            // height would fail, as it has to have a band of its own.
            EXPECT_TRUE(ribbon.y >= other.Max().y - kPixel || ribbon.Max().y <= other.y + kPixel)
                << "the ribbon from " << ribbon.y << " to " << ribbon.Max().y << ", the other from " << other.y
                << " to " << other.Max().y;
        }
    }
}

TEST_F(GuildChallengeBoutsTest, ATapOnARivalsCardShowsItsBoutWithTheAttack) {
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
    GuildChallengeMenu& menu = Open(event);
    GuildChallengeOverviewMenu& overview = Required(menu.overviewMenu.Get());
    const Node& card = CardOf(overview.OpponentGuildCache(), 1).GetNode();
    engine::Canvas& canvas = Required(card.GetComponentInParent<engine::Canvas>());
    // The tap goes through the screen and not to the handler that other tests call, so it also
    // proves that the card is on top at its centre and takes the touch. The camera is needed to
    // turn the card's place in the world into a point of the screen.
    TestInput::Click(ScreenRectOf(card, Required(canvas.FindCamera())).Center());
    for (int frame = 0; frame < 10; ++frame) {
        Step();
    }

    EXPECT_FALSE(menu.IsOnOverviewMenu());
    const GuildChallengeBoutMenu& bout = Required(menu.boutMenu.Get());
    EXPECT_TRUE(bout.playButton->GetNode().IsActiveInHierarchy());
}

TEST_F(GuildChallengeBoutsTest, TheCardsOpenWhatThePhaseAllowsAndBackReturnsToTheOverview) {
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(true);
    GuildChallengeMenu& menu = Open(event);
    GuildChallengeProgressionData& challenge = *event->guildChallenge;

    // The preparation has the rivals' line-ups hidden, so the tap on their card must leave the
    // overview in place. The same handler, given the player's own bout, opens the picker instead
    // of a bout.
    menu.HandleOnContestantElementClicked(BoutOf(challenge.opponentTeam, "rival-2"));
    EXPECT_TRUE(menu.IsOnOverviewMenu()) << "an opponent's bout is closed in the preparation";
    menu.HandleOnContestantElementClicked(BoutOf(challenge.ownTeam, Me()));
    GuildChallengePickDefensiveLineupMenu* picker = menus->Menus().GetGuildChallengePickDefensiveLineupMenu(false);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->IsOpen()) << "the player's own card sets the defences";
}

TEST_F(GuildChallengeBoutsTest, BackFromABoutReturnsToTheOverviewAndThenLeaves) {
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(true);
    // The screen is opened in the preparation and the phase changes while it is open, unlike in
    // the tests that start in the duels. The new phase is then marked as announced, as
    // StartChallenge does, so that no popup stands in the way of the back button.
    GuildChallengeMenu& menu = Open(event);
    GuildChallengeProgressionData& challenge = *event->guildChallenge;
    engine::DeviceClock::Advance(TimeSpan::FromHours(2));
    made.guildChallengeProgression->UpdateGuildChallengeEvent(event.get());
    challenge.lastShownPhaseInTransitionPopup = challenge.GetState().phase;
    menu.HandleOnContestantElementClicked(BoutOf(challenge.opponentTeam, "rival-2"));
    ASSERT_TRUE(menu.boutMenu->IsShowing());

    GameModeMenu& frame = Required(menu.GetNode().GetComponent<GameModeMenu>());
    // The first press leaves the bout but not the mode: the bout is hidden, the overview is back
    // and the remembered bout is cleared. With the overview showing, the same button closes the
    // whole screen, so the order of the two presses is what is tested.
    frame.OnBackButton();
    Step();
    EXPECT_TRUE(menu.IsOnOverviewMenu());
    EXPECT_FALSE(menu.boutMenu->IsShowing());
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_FALSE(menus->Menus().states.guildChallenge.currentBoutMenuEncounterId.has_value());

    frame.OnBackButton();
    Step();
    EXPECT_FALSE(menu.IsOpen());
}

TEST_F(GuildChallengeBoutsTest, ADuelOnAnotherDeviceAsksFirstAndACancelKeepsTheBout) {
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
    GuildChallengeMenu& menu = Open(event);
    // The player's own duel against the rival's second line-up runs on another device.
    GuildChallengeEncounterData& elsewhere = *BoutOf(event->guildChallenge->opponentTeam, "rival-2")->encounters.at(1);
    // The user is the player, but the install id isn't this device's, which makes the duel one
    // that runs elsewhere. It is held against the second line-up, so the question must come
    // although the first line-up is the one to be fought. Ten minutes of timeout from the current
    // time keep it running.
    elsewhere.activeEncounter = GuildChallengeActiveEncounterData{.userId = Me(),
                                                                  .startedOn = kStart + TimeSpan::FromHours(2),
                                                                  .clientInstallId = "another-device",
                                                                  .gameRoundId = "round-1",
                                                                  .wasReceivedFromServer = true};
    elsewhere.activeEncounter->SetTimeout(TimeSpan::FromMinutes(10));
    menu.HandleOnContestantElementClicked(BoutOf(event->guildChallenge->opponentTeam, "rival-2"));
    GuildChallengeBoutMenu& bout = Required(menu.boutMenu.Get());

    bout.HandleOnPickTeamButtonPressed();
    MessagePopup* popup = menus->Menus().GetMessagePopup(false);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->Text(), "You have a duel under way on another device. Give it up to play here?");
    popup->OnCancel();
    Step();
    // Cancelling must leave everything as it was. The bout would be gone if the press had moved on
    // to picking a team before the answer.
    EXPECT_TRUE(bout.IsShowing()) << "no pre-game screen opened, so the bout stays";
}

TEST_F(GuildChallengeBoutsTest, OptingOutIsAskedFirstAndACancelKeepsThePlayerIn) {
    made.guildProgression->SetGuildChallengeOptIn(true);
    // No event is passed, as opting in doesn't depend on a running challenge. `optIn` below is a
    // reference to the stored value, so it shows each change without being read again.
    GuildChallengeMenu& menu = Open(nullptr);
    const bool& optIn = made.userProgressionData.guild.guildChallenge.optIn;

    // Reports the toggle as switched off. The stored value has to wait for the answer, and a
    // cancel must also set the toggle back, since the player has moved it by then.
    menu.HandleOnOptInToggleChanged(false);
    MessagePopup& popup = Required(menus->Menus().GetMessagePopup(false));
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_TRUE(optIn) << "nothing changes before the answer";
    popup.OnCancel();
    Step();
    EXPECT_TRUE(optIn);
    EXPECT_TRUE(menu.optInToggles.at(0)->IsOn()) << "the toggle is back on";

    // Asks a second time; the same popup object is used again, so the reference from above still
    // holds. With OK both the stored value and the toggle follow.
    menu.HandleOnOptInToggleChanged(false);
    popup.OnOk();
    Step();
    EXPECT_FALSE(optIn);
    EXPECT_FALSE(menu.optInToggles.at(0)->IsOn());
}

// A player's tap is found by the ray through its point of the screen: the gauge's own icons, texts and bar take no
// touch, and in the overview it stands in a scrolled list over the backdrop, which took the tap whole. A tap beside
// the tooltip, anywhere on the screen, hides it, where its shade covered the gauge alone.
TEST_F(GuildChallengeBoutsTest, ATapAtAGaugesPlaceOpensItsTooltipAndATapBesideItHidesIt) {
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
    // The rival guild's defence is destroyed: its gauge shows its header alone.
    event->guildChallenge->opponentTeam.fortification = 0;
    GuildChallengeMenu& menu = Open(event);
    GuildChallengeOverviewMenu& overview = Required(menu.overviewMenu.Get());

    // Taps the gauge in two places and after each one taps the foot of the screen. Run for a gauge
    // that is hidden it would find nothing to hit, so the gauge must be active first. A failed
    // ASSERT leaves just this lambda, and the test goes on with the next gauge.
    const auto tapOpens = [this](GuildChallengeFortificationElement& gauge) {
        const Node& node = gauge.GetNode();
        ASSERT_TRUE(node.IsActiveInHierarchy());
        engine::Canvas& canvas = Required(node.GetComponentInParent<engine::Canvas>());
        const Rect place = ScreenRectOf(node, Required(canvas.Root().FindCamera()));
        // Its middle, and the header's number at its right.
        for (const Vector2& point : {place.Center(), Vector2(place.Max().x - 8, place.Max().y - 8)}) {
            SCOPED_TRACE(fmt::format("{} {}", point.x, point.y));
            TestInput::Click(point);
            engine::FrameLoop::StepSeconds(1);
            const GuildChallengeFortificationTooltip* tooltip = gauge.GetFortificationTooltip();
            ASSERT_NE(tooltip, nullptr) << "the tap reached the gauge";
            EXPECT_TRUE(tooltip->GetNode().IsActiveInHierarchy());

            // On the stack, as the running client's tooltip puts itself there as it shows; the screen's foot, far
            // from the gauge and the frame over it.
            Required(tooltip->modalComponent.Get()).Add(menus->Menus().modalManager);
            Step();
            // The middle of the screen's width, 4 pixels above its foot. If the shade behind the
            // tooltip covered no more than the gauge, this tap would miss it and the tooltip would
            // stay.
            TestInput::Click(Vector2(engine::Screen::Width() / 2.0F, 4));
            engine::FrameLoop::StepSeconds(1);
            EXPECT_FALSE(tooltip->GetNode().IsActiveInHierarchy()) << "a tap beside it hid it";
        }
    };
    {
        SCOPED_TRACE("own guild's defence in the overview");
        tapOpens(Required(overview.ownGuildColumn->fortificationElement.Get()));
    }
    {
        SCOPED_TRACE("the rival guild's destroyed defence in the overview");
        GuildChallengeFortificationElement& destroyed =
            Required(overview.opponentGuildColumn->fortificationElement.Get());
        EXPECT_TRUE(destroyed.destroyedGroup->IsActiveInHierarchy());
        tapOpens(destroyed);
    }

    // The bout's gauges are other objects than the overview's two, so they are tapped as well. The
    // ten frames let the bout lay itself out, because the taps are aimed by the places of the
    // nodes.
    menu.HandleOnContestantElementClicked(BoutOf(event->guildChallenge->opponentTeam, "rival-2"));
    for (int frame = 0; frame < 10; ++frame) {
        Step();
    }
    GuildChallengeBoutMenu& bout = Required(menu.boutMenu.Get());
    {
        SCOPED_TRACE("the bout's two gauges");
        tapOpens(Required(bout.ownFortificationElement.Get()));
        tapOpens(Required(bout.opponentFortificationElement.Get()));
    }
}

// The creatures' models load after the tooltip took its place on the modal stack, and a reopened screen keeps its
// tooltip, sorted anew: each model must be drawn in the tooltip's own layer, or its frame covers it.
TEST_F(GuildChallengeBoutsTest, AReopenedScreensTooltipDrawsItsCreaturesOverItsFrame) {
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
    // Taps a node's centre on the screen and waits a second, so that the screen it opens is there
    // for the next step. The camera is that of the root canvas, as the node's nearest canvas may
    // be a nested one.
    const auto tap = [](const Node& node) {
        engine::Canvas& canvas = Required(node.GetComponentInParent<engine::Canvas>());
        TestInput::Click(ScreenRectOf(node, Required(canvas.Root().FindCamera())).Center());
        engine::FrameLoop::StepSeconds(1);
    };
    // The first turn makes the tooltip and the second meets it again on a reopened screen, where
    // it is sorted anew. The layers must match in both.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        GuildChallengeMenu& menu = Open(event);
        tap(CardOf(Required(menu.overviewMenu.Get()).OpponentGuildCache(), 1).GetNode());
        GuildChallengeFortificationElement& gauge =
            Required(Required(menu.boutMenu.Get()).opponentFortificationElement.Get());
        // What a tap on the gauge runs.
        gauge.Button_Fortification();
        engine::FrameLoop::StepSeconds(1);

        const GuildChallengeFortificationTooltip& tooltip = Required(gauge.GetFortificationTooltip());
        ASSERT_TRUE(tooltip.GetNode().IsActiveInHierarchy());
        const engine::Canvas& canvas = Required(tooltip.GetNode().GetComponent<engine::Canvas>());
        const std::vector<UnitIcon*> icons = tooltip.unitIconsRoot->GetComponentsInChildren<UnitIcon>();
        ASSERT_FALSE(icons.empty());
        for (const UnitIcon* icon : icons) {
            const Node& model = Required(icon->menuUnitView->unitModelRoot.Get());
            int drawn = 0;
            for (const engine::Renderer* renderer : model.GetComponentsInChildren<engine::Renderer>()) {
                if (renderer->IsActiveAndEnabled()) {
                    // Compared by name with the layer of the tooltip's own canvas. A model left in
                    // the layer of the screen below would be drawn behind the frame, present but
                    // not visible.
                    EXPECT_EQ(renderer->sortingLayer.Name(), canvas.sortingLayer.Name()) << renderer->GetNode().Name();
                    ++drawn;
                }
            }
            // Without a renderer that is active and enabled the check above would never run, and
            // an icon with no model would pass.
            EXPECT_GT(drawn, 0) << icon->GetNode().Name() << " has its model";
        }

        // Back to the overview, which hides the tooltip, and out of the screen.
        for (int back = 0; back < 2; ++back) {
            // The first Escape leads from the bout to the overview, the second closes the screen.
            // The tooltip is hidden and not destroyed on the way, so the reference to it can still
            // be read afterwards.
            TestInput::PressKey(engine::KeyCode::Escape);
            engine::FrameLoop::StepSeconds(1);
        }
        EXPECT_FALSE(tooltip.GetNode().IsActiveInHierarchy());
        ASSERT_FALSE(menu.IsOpen());
    }
}

// A reopened overview stands at the first rival with line-ups left where the list laid out in full puts it, when what
// the list shows changed while the screen was closed.
TEST_F(GuildChallengeBoutsTest, AReopenedOverviewStandsAtTheFirstRivalWithLineupsLeftWhereAFullLayoutPutsIt) {
    // Replaces the fixture's tall canvas of 2400 by one of 640, because a list that fits its
    // window has no position to compare.
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 640});
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
    GuildChallengeMenu& menu = Open(event);
    menu.Close();
    Step();
    // The first rival's line-ups stand again: its card is no longer a beaten bout's, and it is the one to show.
    for (const std::shared_ptr<GuildChallengeEncounterData>& encounter :
         BoutOf(event->guildChallenge->opponentTeam, "rival-1")->encounters) {
        encounter->currentHp = 100;
    }

    // No frame passes between Show and the reading below. The position has to be right at once,
    // which is hard just after the list's content has changed: the sizes from the last layout no
    // longer fit.
    menu.Show(event, [] {});
    engine::ScrollView& list = Required(menu.scrollRect.Get());
    const Vector2 shown = list.Content().AnchoredPosition();
    const Node& first =
        Required(Required(menu.overviewMenu.Get()).GetSceneNodeOfFirstOpponentWithUnfinishedEncountersLeft());
    // Lays the list out in full, scrolls to the rival's middle by the same helper, and compares.
    // `shown` is a copy taken before, so this scrolling doesn't change it.
    engine::Layout::RebuildNow(list.GetNode());
    ASSERT_GT(list.Content().Size().y, list.Viewport().Size().y + 100) << "the list scrolls";
    list.SetVerticalPosition(
        UIUtils::GetNormalizedVerticalScrollValue(list, Required(first.FindRect()), UIUtils::FocusOn::Middle));
    EXPECT_NEAR(shown.y, list.Content().AnchoredPosition().y, kPixel);
}

// How far below the list's top a node's top and foot stand, in the list's units.
struct RowSpan {
    // Both values grow downwards from the list's top, against the world's y, so top is smaller
    // than foot. They are in the same units as a scroll depth and can be compared with one
    // directly.
    float top = 0;
    float foot = 0;
};

// Dividing by the scale turns world distances into the list's units. With a content 200 high in
// the world and 100 in the list, the scale is 2; if its top is at 300 and a node reaches from 240
// to 280, the node's top is at 10 and its foot at 30. The content must have a height, as it is
// divided by.
RowSpan SpanInList(const engine::ScrollView& list, const Node& node) {
    const Rect content = engine::WorldRectOf(list.Content());
    const Rect shown = engine::WorldRectOf(Required(node.FindRect()));
    const float scale = content.height / list.Content().Height();
    return {.top = (content.Max().y - shown.Max().y) / scale, .foot = (content.Max().y - shown.Min().y) / scale};
}

/// The list's rows and the rows of its columns, which a heading, a bar or a card each stand in.
std::vector<const Node*> RowsOf(const engine::ScrollView& list) {
    // A column is added before the rows inside it, so the inner rows come later in the list.
    // RowCutAt depends on that order. Hidden rows and nodes without a rect are left out, as they
    // take up no place.
    std::vector<const Node*> rows;
    for (const Node* row : list.Content().GetNode().Children()) {
        if (!row->IsActiveInHierarchy() || row->FindRect() == nullptr) {
            continue;
        }
        rows.push_back(row);
        if (row->GetComponent<engine::Column>() != nullptr) {
            for (const Node* inner : row->Children()) {
                if (inner->IsActiveInHierarchy() && inner->FindRect() != nullptr) {
                    rows.push_back(inner);
                }
            }
        }
    }
    return rows;
}

/// The deepest of those rows that the line at `depth` below the list's top runs through, if any.
std::optional<RowSpan> RowCutAt(const engine::ScrollView& list, float depth) {
    // Later rows overwrite earlier ones, so a card is preferred to the column around it. A row
    // from 90 to 130 is cut at a depth of 100 but not at 90.2 or 129.8: within half a unit of an
    // edge the line counts as running along it. Without such a row the result is empty.
    std::optional<RowSpan> cut;
    for (const Node* row : RowsOf(list)) {
        const RowSpan span = SpanInList(list, *row);
        if (span.top < depth - kPixel && depth + kPixel < span.foot) {
            cut = span;
        }
    }
    return cut;
}

// The list that the screen opens on the first rival with line-ups left starts on a row's top, where centring the rival
// would leave a heading or a card half under the mode's header, whenever the rival's card stays whole in view so.
TEST_F(GuildChallengeBoutsTest, TheListOpenedOnTheFirstRivalLeavesNoRowHalfUnderItsTopEdge) {
    std::shared_ptr<LiveEventProgressionData> event = StartChallenge(false);
    // Counts the sizes at which the list had to be moved to a row's top. The checks in the loop
    // hold just as well where centring cuts nothing, so the test needs at least one size where it
    // does.
    int raised = 0;
    for (const float height : {560.0F, 600.0F, 640.0F, 680.0F, 720.0F, 760.0F}) {
        SCOPED_TRACE(height);
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, height});
        GuildChallengeMenu& menu = Open(event);
        const engine::ScrollView& list = Required(menu.scrollRect.Get());
        const Node& rival =
            Required(Required(menu.overviewMenu.Get()).GetSceneNodeOfFirstOpponentWithUnfinishedEncountersLeft());
        const float window = list.GetRect().Height();
        // The farthest that the list can be scrolled. It turns normalized positions into depths,
        // and with no room the list would have no choice of where to stand.
        const float room = list.Content().Height() - window;
        ASSERT_GT(room, 0) << "the list scrolls";
        // A normalized position is 1 at the list's top and 0 at its foot, so it is turned round
        // before it is multiplied. With a room of 400, a value of 0.75 means that 100 of the list
        // lie above the window.
        const float centred = (1 - UIUtils::GetNormalizedVerticalScrollValue(list, Required(rival.FindRect()),
                                                                             UIUtils::FocusOn::Middle)) *
                              room;
        const RowSpan card = SpanInList(list, rival);
        const std::optional<RowSpan> cut = RowCutAt(list, centred);
        // Starting on the cut row's top moves the window up, so the rival's card may fall out at
        // the bottom. With a cut row at 90 and a window of 400, a card whose foot is at 480 still
        // fits above 490 and the list starts at 90; with its foot at 500 the list stays centred.
        const bool staysWhole = cut && card.foot <= cut->top + window;
        raised += staysWhole ? 1 : 0;

        const float viewTop = (1 - list.VerticalPosition()) * room;
        EXPECT_NEAR(viewTop, staysWhole ? cut->top : centred, kPixel);
        // A card taller than the window can't be whole in view, so it is left out. For the others
        // both edges are checked, whichever of the two positions was taken.
        if (card.foot - card.top <= window) {
            EXPECT_GE(card.top, viewTop - kPixel) << "the rival's card stands in view";
            EXPECT_LE(card.foot, viewTop + window + kPixel) << "whole";
        }
        menu.Close();
        Step();
    }
    EXPECT_GT(raised, 0) << "at none of the sizes tried does centring the rival cut a row that it could stand on";
}

}  // namespace
}  // namespace grix
