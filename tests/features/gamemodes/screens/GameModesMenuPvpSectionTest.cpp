#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/schedules/CooldownConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/GameModesMenuPvpSection.h"
#include "features/gamemodes/screens/GameModesMenuPvpTournamentSection.h"
#include "features/gamemodes/screens/GameModesMenuUnlockablePanel.h"
#include "features/gamemodes/screens/GameModesSectionTest.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// The play area of a hero of the arena's level, whose league of three tiers (10, 20 and 30 points) promotes the first
/// three places and demotes those below the eleventh.
class GameModesMenuPvpSectionTest : public GameModesSectionTest {
protected:
    GameModesMenuPvpSectionTest() {
        Record().hero.level = 5;
        // Its duels were asked for already, so the section has no need to ask.
        Record().pvp.didGetEncounters = true;
    }

    void GiveTheLeague(int score, std::optional<int64_t> position) {
        PvpLeagueDto league;
        league.leagueVisualId = "league_1";
        league.overPositionPromoted = 3;
        league.underPositionDemoted = 10;
        for (const int delta : {10, 20, 30}) {
            league.tiers.push_back({.scoreDelta = delta});
        }
        PvpProgressionData& pvp = Record().pvp;
        pvp.pvpLeagues = {league};
        pvp.leagueIndex = 0;
        pvp.score = score;
        pvp.playerPosition = position;
        pvp.InitExtendedPvpTiers(league.tiers);
    }

    GameModesMenuPvpSection& ShowTheSection() {
        return ShowSection<GameModesMenuPvpSection>(GameMode::Pvp, "the arena's section");
    }

    static std::string TextOf(const Node& node, const char* name) {
        return Required(Required(node.FindDescendant(name), name).GetComponent<engine::Label>()).Text();
    }

    static bool Shows(const Node& node, const char* name) {
        return Required(node.FindDescendant(name), name).IsActive();
    }

    /// Creatures of the sample game until the player has three of every colour, the tournament's three teams.
    void GiveThreeTeams() {
        for (const UnitTypeConfig* unit : progression.Content().playerUnits) {
            if (HeroChallengeProgressionData::HasEnoughUnitsToJoin(progression.Content(), Record().units.units)) {
                return;
            }
            if (unit != nullptr && unit->available && !Record().units.HasCollectedUnit(unit)) {
                Record().units.AddUnit(unit, false, false);
            }
        }
        ASSERT_TRUE(HeroChallengeProgressionData::HasEnoughUnitsToJoin(progression.Content(), Record().units.units));
    }

    std::shared_ptr<LiveEventProgressionData> AddTournament(const std::string& id, const std::string& panel) {
        auto event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = id;
        event->liveEventConfigId = id;
        event->type = LiveEventType::Bout;
        event->activeTimeSlot = TimeSlot{kNow.AddHours(-1), kNow.AddHours(48)};
        event->heroChallenge = std::make_shared<HeroChallengeProgressionData>();
        event->heroChallenge->gmsPanelBlueprintId = panel;
        // A tournament rests the creatures that fought, through the pools that the back end names.
        GameConfig& content = progression.Content();
        if (content.cooldownPools == nullptr) {
            content.cooldownPools = std::make_unique<CooldownPoolsConfig>();
        }
        content.cooldownPools->cooldownPools["tournament_resting"].cooldownConfig.maxActivations = 1;
        UnitExhaustionConfig& pools = Record().liveEvents.unitExhaustionConfigs["tournament_pools"];
        pools.unitCooldownPoolId = "tournament_resting";
        pools.unitCooldownPoolConfigId = "tournament_resting";
        pools.unitPurchasePoolId = "tournament_paid";
        event->exhaustedUnitsConfigId = "tournament_pools";
        event->OnLoad(Record());
        EXPECT_TRUE(Record().liveEvents.Add(event, nullptr));
        return event;
    }
};

TEST_F(GameModesMenuPvpSectionTest, ThePlaceInTheLeagueHintsAtTheMoveThatItEarns) {
    const struct {
        std::optional<int64_t> position;
        const char* shown;
        const char* hint;
    } cases[] = {{0, "1", "Up"},     {2, "3", "Up"},     {3, "4", "Stay"},
                 {10, "11", "Stay"}, {11, "12", "Down"}, {std::nullopt, "-", nullptr}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        GiveTheLeague(15, c.position);
        GameModesMenuPvpSection& section = ShowTheSection();
        section.normalSection->UpdatePvpProgress();

        const Node& panel = section.normalSection->GetNode();
        EXPECT_EQ(TextOf(panel, "Position"), c.shown);
        for (const char* hint : {"Up", "Stay", "Down"}) {
            EXPECT_EQ(Shows(panel, hint), c.hint != nullptr && std::string(hint) == c.hint) << hint;
        }
        screen->Hide();
    }
}

TEST_F(GameModesMenuPvpSectionTest, ADuelsMoveInTheLeagueWaitsForTheArenaToShowIt) {
    // Won from place 124 to 119: the arena shows the move when the player next opens it, and until then the card
    // reads the place the arena last showed, as its score does.
    GiveTheLeague(15, 118);
    Record().pvp.lastSeenPosition = 123;
    GameModesMenuPvpSection& section = ShowTheSection();
    section.normalSection->UpdatePvpProgress();
    EXPECT_EQ(TextOf(section.normalSection->GetNode(), "Position"), "124");

    Record().pvp.ClaimPositionChange();
    section.normalSection->UpdatePvpProgress();
    EXPECT_EQ(TextOf(section.normalSection->GetNode(), "Position"), "119");
}

TEST_F(GameModesMenuPvpSectionTest, TheScoreReadsAgainstTheNextTierAndTheLastTiersRewardGoesOnceItIsReached) {
    GiveTheLeague(15, 4);
    GameModesMenuPvpSubSection& panel = *ShowTheSection().normalSection;
    EXPECT_TRUE(panel.HasState());
    EXPECT_TRUE(Shows(panel.GetNode(), "HasState"));
    EXPECT_FALSE(Shows(panel.GetNode(), "NoState"));
    EXPECT_EQ(panel.ratingText->Text(), "15/30");
    EXPECT_TRUE(panel.finalTierRewardGroup->IsActive());

    GiveTheLeague(60, 4);
    panel.UpdatePvpProgress();
    EXPECT_EQ(panel.ratingText->Text(), "60");
    EXPECT_FALSE(panel.finalTierRewardGroup->IsActive()) << "every tier is reached";
}

// The card's tier bar reads as the arena's does: its one figure on the bar's own plate, which an empty plate in the
// middle of the bar never stands in for, in the wide panel and in the small one beside a tournament.
TEST_F(GameModesMenuPvpSectionTest, TheScoreStandsOnTheTierBarsOwnPlate) {
    GiveTheLeague(15, 4);
    GameModesMenuPvpSection& section = ShowTheSection();
    for (GameModesMenuPvpSubSection* panel : {section.normalSection.Get(), section.smallNormalSection.Get()}) {
        SCOPED_TRACE(panel->GetNode().Name());
        panel->UpdatePvpProgress();
        const SegmentedProgressBar& bar = Required(panel->progressBar.Get());
        ASSERT_TRUE(bar.progressText);
        EXPECT_EQ(bar.progressText.Get(), panel->ratingText.Get()) << "the score is the bar's own figure";
        EXPECT_EQ(bar.progressText->Text(), "15/30");
    }
}

TEST_F(GameModesMenuPvpSectionTest, TheClocksRowShowsOnlyWhileTheNextDuelWaits) {
    GiveTheLeague(15, 4);
    GameModesMenuPvpSubSection& panel = *ShowTheSection().normalSection;
    const Node& row = Required(Required(panel.cooldownClockLockHolder.Get()).GetNode().Parent());
    panel.SetCooldownState(true, false, TimeSpan::Zero());
    EXPECT_FALSE(row.IsActive()) << "no empty band at the panel's foot";
    panel.SetCooldownState(false, true, TimeSpan::FromMinutes(20));
    EXPECT_TRUE(row.IsActive());
    EXPECT_TRUE(Shows(panel.GetNode(), "Passes"));

    // The lock's pill is one line high: both units of the wait stand on it side by side.
    const TimeSpan wait = TimeSpan::FromHours(5) + TimeSpan::FromMinutes(58);
    panel.SetCooldownState(false, false, wait);
    const std::string shown = TextOf(Required(panel.cooldownClockLockHolder.Get()).GetNode(), "TimeLeft");
    EXPECT_EQ(shown, TimeStringUtil::GetPrimaryTimeLeft(wait, &CooldownClockLock::SingleLineFormat, false));
    EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
}

TEST_F(GameModesMenuPvpSectionTest, WithoutItsLeagueThePanelWaitsAndShowsItOnceItArrives) {
    GameModesMenuPvpSubSection& panel = *ShowTheSection().normalSection;
    EXPECT_FALSE(panel.HasState());
    EXPECT_TRUE(Shows(panel.GetNode(), "NoState"));

    GiveTheLeague(15, 4);
    Step();
    Step();

    EXPECT_TRUE(panel.HasState());
    EXPECT_TRUE(Shows(panel.GetNode(), "HasState"));
    EXPECT_EQ(panel.ratingText->Text(), "15/30");
}

// A player whose campaign line-up lacks a colour gets no league, since the arena asks for none until it is full: the
// panel says what is missing, as the arena does, where it read "Finding your league…" for as long as the line-up stood.
TEST_F(GameModesMenuPvpSectionTest, WithALineupLackingAColourThePanelSaysWhatIsMissing) {
    ASSERT_FALSE(Record().units.ValidateFullCampaignLineupSet());
    GameModesMenuPvpSubSection& panel = *ShowTheSection().normalSection;
    Step();
    ASSERT_TRUE(Shows(panel.GetNode(), "NoState"));
    EXPECT_EQ(TextOf(panel.GetNode(), "NoState"), LocalizationUtil::GetString("gamemodes/pvp_needs_lineup"));
    EXPECT_NE(TextOf(panel.GetNode(), "NoState"), LocalizationUtil::GetString("gamemodes/pvp_finding_league"));
}

TEST_F(GameModesMenuPvpSectionTest, ASeasonThatEndedNamesItselfInPlaceOfTheScore) {
    GiveTheLeague(15, 4);
    PvpProgressionData& pvp = Record().pvp;
    pvp.season.season = 7;
    pvp.season.seasonEndOn = kNow.AddHours(-1);
    PvpSeasonResult result;
    result.season = 7;
    pvp.seasonResults = {result};
    GameModesMenuPvpSubSection& panel = *ShowTheSection().normalSection;
    panel.UpdatePvpProgress();

    EXPECT_EQ(panel.ratingText->Text(), "Season 7 has ended");
    EXPECT_FALSE(Shows(panel.GetNode(), "Place"));
}

TEST_F(GameModesMenuPvpSectionTest, ATournamentSplitsTheSlotAndOnlyAnotherOneReplacesItsPanel) {
    GiveThreeTeams();
    GiveTheLeague(15, 4);
    GameModesMenuPvpSection& section = ShowTheSection();
    EXPECT_FALSE(section.HasEvent());
    EXPECT_TRUE(section.normalPanelGroup->IsActive());
    EXPECT_FALSE(screen->isShowingPvpTournament);

    const std::shared_ptr<LiveEventProgressionData> first = AddTournament("tournament_a", "ui_gms_panel_tournament");
    section.UpdateState();
    ASSERT_TRUE(section.HasEvent());
    GameModesMenuPvpTournamentSection* shown = section.GetTournamentSection();
    EXPECT_TRUE(section.IsCurrentEvent(first));
    EXPECT_TRUE(section.splitPanelGroup->IsActive());
    EXPECT_FALSE(section.normalPanelGroup->IsActive());
    EXPECT_TRUE(screen->isShowingPvpTournament);

    section.UpdateState();
    EXPECT_EQ(section.GetTournamentSection(), shown) << "the same event is not built again";
    EXPECT_TRUE(shown->notStartedGroup->IsActive()) << "not joined yet";
    EXPECT_FALSE(shown->lockedGroup->IsActive());

    Record().liveEvents.RemoveLiveEvent(first.get(), true);
    section.UpdateState();
    EXPECT_FALSE(section.HasEvent());
    EXPECT_TRUE(section.normalPanelGroup->IsActive());
    EXPECT_FALSE(screen->isShowingPvpTournament);
}

// A player whom the tournament's join screen would refuse for want of creatures is not asked to join on the card:
// the card stands locked and says what is lacking, until the creatures for three teams are there.
TEST_F(GameModesMenuPvpSectionTest, ATournamentTooFewCreaturesCanJoinSaysWhatIsLackingInPlaceOfJoin) {
    GiveTheLeague(15, 4);
    GameModesMenuPvpSection& section = ShowTheSection();
    AddTournament("tournament_a", "ui_gms_panel_tournament");
    section.UpdateState();
    GameModesMenuPvpTournamentSection& card = Required(section.GetTournamentSection());

    EXPECT_TRUE(card.LacksTeamsToJoin());
    EXPECT_TRUE(card.lockedGroup->IsActive());
    EXPECT_EQ(card.lockedText->Text(), LocalizationUtil::GetString("term:gamemodes/tournament_needs_teams"));
    EXPECT_FALSE(card.notStartedGroup->IsActive()) << "no Join the tournament for a player who cannot";

    GiveThreeTeams();
    card.UpdateInternal(true);
    EXPECT_FALSE(card.LacksTeamsToJoin());
    EXPECT_FALSE(card.lockedGroup->IsActive());
    EXPECT_TRUE(card.notStartedGroup->IsActive());
}

// The content may name a template that this build lacks: the arena keeps its wide panel rather than half a split.
TEST_F(GameModesMenuPvpSectionTest, ATournamentWhoseTemplateIsMissingKeepsTheWidePanel) {
    GiveTheLeague(15, 4);
    GameModesMenuPvpSection& section = ShowTheSection();
    AddTournament("tournament_b", "ui_gms_panel_nowhere");
    section.UpdateState();

    EXPECT_FALSE(section.HasEvent());
    EXPECT_TRUE(section.normalPanelGroup->IsActive());
    EXPECT_FALSE(section.splitPanelGroup->IsActive());
    EXPECT_FALSE(screen->isShowingPvpTournament);
}

}  // namespace
}  // namespace grix
