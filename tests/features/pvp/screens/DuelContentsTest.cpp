/*
 * Puts shipped duel templates on a test screen, feeds them hand-built duels and reads back labels,
 * icons and active nodes. ArenaDuel and TournamentDuel build the encounter, Played wraps it as a
 * finished battle, and Content loads a template and returns its component. A component needs its
 * Init before it is shown a duel. Results that depend on time or on frames are read after Step or
 * StepSeconds. The player's record and the menus' shared states belong to the fixture, so some
 * checks go through them rather than through the component.
 */
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/tuning/BuffConfig.h"
#include "content/world/LocationConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/assets/Assets.h"
#include "engine/render/images/Sprite.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/pregame/screens/PreGameMenuPvpOpponent.h"
#include "features/pregame/screens/PrePostGameMenuCrests.h"
#include "features/pvp/screens/PostGamePvpContent.h"
#include "features/pvp/screens/PostGamePvpTournamentContent.h"
#include "features/pvp/screens/PreGameMenuPvpContent.h"
#include "features/pvp/screens/PreGameMenuPvpTournamentContent.h"
#include "features/pvp/screens/PvpDuelMenu.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/pvp/PvpProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

// Played stores this id in the start context and the test's answer carries it too, so that the
// answer belongs to the battle on show.
constexpr const char* kGameRound = "round-7";

/// A duel against "Aiko" at place 0 of the league and rating 1234: 16 to win, 16 to lose or 8 with the buff.
std::shared_ptr<Encounter> ArenaDuel() {
    auto encounter = std::make_shared<Encounter>();
    encounter->enemyMaxHp = 900;
    encounter->pvp = std::make_shared<PvpEncounter>();
    PvpEncounter& pvp = *encounter->pvp;
    pvp.match = std::make_shared<PvpMatch>();
    pvp.match->opponentName = "Aiko";
    pvp.match->opponentTitle = "Duellist";
    pvp.match->opponentTeamPower = 140;
    // Places count from 0, so this one reads "1" on screen.
    pvp.opponentPosition = 0;
    pvp.opponentRating = 1234;
    pvp.ratingGain = 16;
    // Losses are stored as negative numbers. The pre-game block prints the sign (-16), while the
    // post-game block shows the bare amount (16).
    pvp.ratingLoss = -16;
    pvp.reducedRatingLoss = -8;
    return encounter;
}

// Wraps a duel as the end of a battle. The won flag sets just the end reason, so a test can
// combine a loss with whatever points or ratings the encounter holds. The battle config exists in
// both cases, and reducedLoss adds the buff that makes the post-game block show 8 instead of 16.
std::shared_ptr<GameEndData> Played(std::shared_ptr<Encounter> encounter, bool won, bool reducedLoss = false) {
    auto data = std::make_shared<GameEndData>();
    data->endReason = won ? LevelPlayData::LevelEndReason::Win : LevelPlayData::LevelEndReason::Loss;
    // The parameter is empty after this move. A caller that still needs the duel passes a copy of
    // its pointer, as the tests that reuse one do.
    data->gameRoundValues.encounter = std::move(encounter);
    data->gameRoundValues.startEncounterContext = std::make_shared<StartEncounterContext>();
    data->gameRoundValues.startEncounterContext->gameRoundId = kGameRound;
    data->gameRoundValues.battleConfig = std::make_shared<BattleConfig>();
    if (reducedLoss) {
        data->gameRoundValues.battleConfig->playerSpecialBuffEffects = SpecialBuffEffect::PvpReduceRatingLoss;
    }
    return data;
}

/// A running client with one screen on its stack, which holds the content of a shipped template.
class DuelContentsTest : public testing::Test {
protected:
    // Each call adds another screen and instantiates the template under it, so two calls give two
    // independent components. The type asked for has to sit on the template's root node, since the
    // lookup is made on that node.
    template <class T>
    T& Content(const char* path) {
        TestScreen& screen = menus.AddScreen("Screen");
        screen.GetNode().SetActive(true);
        Node& node = engine::Instantiate(Required(engine::Assets::Load<Node>(path)), &screen.GetNode());
        return Required(node.GetComponent<T>());
    }

    TestProgression progression;
    // The order of these members matters: made refers to what progression builds, and menus is
    // constructed from made. Destruction runs the other way, so the menus go first.
    UserProgression& made = progression.Make();
    TestMenus menus{made};
};

TEST_F(DuelContentsTest, ThePreGameBlockShowsTheOpponentAndTheRatingAtStakeAndFollowsTheLossEachSecond) {
    auto& content = Content<PreGameMenuPvpContent>("ui/pvp/pre_game_pvp_content.xml");
    // The block keeps hold of the duel given to UpdateShow, which lets a later change to the
    // encounter reach the labels without a second call.
    content.Init(menus.Menus().menuReference, "test", nullptr);
    const std::shared_ptr<Encounter> duel = ArenaDuel();

    content.UpdateShow(duel);

    EXPECT_EQ(content.opponent->opponentPosition->Text(), "1") << "places count from 0";
    EXPECT_EQ(content.opponent->opponentRating->Text(), "1234");
    EXPECT_EQ(content.opponent->opponentHp->Text(), "900");
    EXPECT_EQ(content.opponent->teamPower->Text(), "140");
    EXPECT_EQ(content.ratingGain->Text(), "16");
    EXPECT_EQ(content.ratingLoss->Text(), "-16");

    // A change of the loss shows within a second, not at once.
    duel->pvp->ratingLoss = -20;
    // 0.3 seconds is short of the refresh, so the old loss still stands. The full second after it
    // brings the total to 1.3 and has to include one.
    Step(0.3f);
    EXPECT_EQ(content.ratingLoss->Text(), "-16");
    StepSeconds(1);
    EXPECT_EQ(content.ratingLoss->Text(), "-20");
}

// A defence from beyond the player's league holds no place in it, and the duel's card and its pre-game block say so
// rather than name a place that the league's board gives someone else.
TEST_F(DuelContentsTest, AnOpponentWithoutAPlaceInTheLeagueShowsNone) {
    auto& block = Content<PreGameMenuPvpContent>("ui/pvp/pre_game_pvp_content.xml");
    block.Init(menus.Menus().menuReference, "test", nullptr);
    auto& card = Content<PvpDuelElement>("ui/pvp/pvp_duel_element.xml");
    // The unranked case comes last on purpose: block and card are reused, so a "91" left over from
    // the case before would show up as a failure.
    const struct {
        int64_t position;
        std::string shown;
    } cases[] = {{0, "1"}, {90, "91"}, {kUnrankedPosition, "-"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        const std::shared_ptr<Encounter> duel = ArenaDuel();
        duel->pvp->opponentPosition = c.position;
        block.UpdateShow(duel);
        EXPECT_EQ(block.opponent->opponentPosition->Text(), c.shown);
        card.Init(duel, menus.Menus().menuSetup, menus.Menus(), made, progression.Content(), {}, nullptr, 0, false,
                  "test");
        EXPECT_EQ(card.positionText->Text(), c.shown);
    }
}

// The pre-game sheet of a duel shows the opponent's power above the player's line-up and its power: one figure, which
// wears one icon wherever it stands on the sheet, the festival boss's auto-win power included.
TEST_F(DuelContentsTest, PowerWearsOneIconOnThePreGameSheet) {
    // The path starts at the first node of its first name below the root.
    const auto iconOf = [](const Node& root, std::string_view path) -> std::string {
        // "Head/Power/PowerIcon" splits into "Head", searched for at any depth, and
        // "Power/PowerIcon", followed from there. A path needs at least one slash: without it,
        // npos + 1 wraps to 0 and the whole name is looked up again below the node just found.
        const std::size_t slash = path.find('/');
        const Node* first = root.FindDescendant(path.substr(0, slash));
        const Node* icon = first != nullptr ? first->Find(path.substr(slash + 1)) : nullptr;
        const engine::UiImage* image = icon != nullptr ? icon->GetComponent<engine::UiImage>() : nullptr;
        // A missing node, a node without an image and an image without a sprite all come back as
        // "none".
        return image != nullptr && image->GetSprite() != nullptr ? image->GetSprite()->Name() : "none";
    };
    const auto& opponent = Content<PreGameMenuPvpContent>("ui/pvp/pre_game_pvp_content.xml");
    const std::string opponents = iconOf(opponent.GetNode(), "Head/Power/PowerIcon");
    // Has to stop the test here, because "none" on both sides would otherwise compare as equal
    // icons.
    ASSERT_NE(opponents, "none");
    const struct {
        const char* path;
        const char* icon;
    } sheets[] = {{"ui/pregame/lineup_header.xml", "TeamPowerGroup/PowerIcon"},
                  {"ui/pregame/pre_game_menu.xml", "AutoWin/Button/PowerIcon"}};
    for (const auto& sheet : sheets) {
        SCOPED_TRACE(sheet.path);
        TestScreen& screen = menus.AddScreen(sheet.path);
        // These templates are instantiated directly rather than through Content, since the icon
        // search needs a node and no particular component.
        const Node& node = engine::Instantiate(Required(engine::Assets::Load<Node>(sheet.path)), &screen.GetNode());
        EXPECT_EQ(iconOf(node, sheet.icon), opponents);
    }
}

TEST_F(DuelContentsTest, ThePostGameBlockShowsTheRatingWonOrLostAndWaitsForTheAnswer) {
    auto& content = Content<PostGamePvpContent>("ui/pvp/post_game_pvp_content.xml");
    content.Init(made, menus.Menus().menuSetup);
    // A win ignores the loss, though the hidden lost label is still filled with 16. The third case
    // has the buff on, so the loss comes from reducedRatingLoss: -8 shows as "8".
    const struct {
        bool won;
        bool reduced;
        bool gainedShown;
        std::string lost;
    } cases[] = {{true, false, true, "16"}, {false, false, false, "16"}, {false, true, false, "8"}};
    for (const auto& c : cases) {
        // Streams the two flags side by side, so "01" in a failure means lost with the reduced
        // loss.
        SCOPED_TRACE(testing::Message() << c.won << c.reduced);
        content.Show(*Played(ArenaDuel(), c.won, c.reduced));
        EXPECT_EQ(content.pvpRatingGainedRoot->IsActive(), c.gainedShown);
        EXPECT_EQ(content.pvpRatingLostRoot->IsActive(), !c.gainedShown);
        // Filled in on a loss too, where its root is hidden: both labels get their text whatever
        // the result.
        EXPECT_EQ(content.pvpRatingGained->Text(), "+16");
        EXPECT_EQ(content.pvpRatingLost->Text(), c.lost);
        EXPECT_EQ(content.opponentName->Text(), "Aiko");
        EXPECT_TRUE(content.waitingRoot->IsActive()) << "the answer has not come";
        EXPECT_FALSE(content.delayedRoot->IsActive());
    }
}

TEST_F(DuelContentsTest, TheAnswerShowsThePlaceAndTheClimb) {
    auto& content = Content<PostGamePvpContent>("ui/pvp/post_game_pvp_content.xml");
    content.Init(made, menus.Menus().menuSetup);
    PvpProgressionData& pvp = made.userProgressionData.pvp;
    // start is the place before the duel and position the one after, both from 0, so 4 reads "5".
    // Going from 10 to 4 is a climb. An equal place gets the header for an unchanged position, and
    // with either value absent there is nothing to compare, so no climb shows.
    const struct {
        std::optional<int64_t> start;
        std::optional<int64_t> position;
        std::string positionText;
        bool climbed;
        std::string header;
    } cases[] = {
        {10, 4, "5", true, "guild_boss/guild_boss_season_reset_position"},
        {4, 4, "5", false, "ui/sub_header_new_position"},
        {std::nullopt, 4, "5", false, "guild_boss/guild_boss_season_reset_position"},
        {10, std::nullopt, "-", false, "guild_boss/guild_boss_season_reset_position"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.value_or(-1) << " " << c.position.value_or(-1));
        const std::shared_ptr<Encounter> duel = ArenaDuel();
        duel->pvp->playerPositionAtStart = c.start;
        // The answer below carries no response data (nullopt), so the new place has to be in the
        // player's record before it arrives.
        pvp.playerPosition = c.position;

        content.Show(*Played(duel, true));
        content.OnEncounterCompletedWithResponse(*duel, DummyEncounterEndData(kGameRound, true, false), std::nullopt);

        EXPECT_FALSE(content.waitingRoot->IsActive());
        EXPECT_EQ(content.positionText->Text(), c.positionText);
        EXPECT_EQ(content.positionHeaderText->Text(), LocalizationUtil::GetString(c.header));
        EXPECT_EQ(content.leaderboardPositionIncreasedObjects.front()->IsActive(), c.climbed);
        // The message names the number of places climbed: 10 - 4 = 6. In the other cases no 6 may
        // appear in it.
        EXPECT_EQ(content.messageText->Text().find("6") != std::string::npos, c.climbed);

        // The same battle shown again keeps its answer rather than waiting once more.
        content.Show(*Played(duel, true));
        EXPECT_FALSE(content.waitingRoot->IsActive());
    }
}

/// The second duel of a bout at a win streak of 1.5: 40 points, or 60 with the streak.
std::shared_ptr<Encounter> TournamentDuel() {
    auto encounter = std::make_shared<Encounter>();
    encounter->heroChallenge = std::make_shared<HeroChallengeEncounter>();
    HeroChallengeEncounter& duel = *encounter->heroChallenge;
    duel.match = std::make_shared<PvpMatch>();
    duel.match->opponentName = "Tomas";
    // The streak multiplies the points: 40 * 1.5 = 60. Both totals are stored ready-made below,
    // and both loss values are 5, so a lost duel has nothing to count up.
    duel.streakBeforeBoutWon = 1.5f;
    duel.pointsAfterWin = 40;
    duel.pointsAfterWinIncludingStreakBonus = 60;
    duel.pointsAfterLoss = 5;
    duel.pointsAfterLossIncludingStreakBonus = 5;
    return encounter;
}

TEST_F(DuelContentsTest, ATournamentDuelShowsItsPointsWithTheStreakAndWhetherItsBoutWasWon) {
    auto& content = Content<PostGamePvpTournamentContent>("ui/pvp/post_game_pvp_tournament_content.xml");
    content.Init(made, menus.Menus().menuSetup, menus.Config(), nullptr, menus.Menus());
    // Show reports a won bout through this state, which the menus share, and not through a member
    // of the block.
    PvpTournamentState& state = menus.Menus().states.tournament;

    // Won: the points count up to the streak's once the streak has popped.
    content.Show(Played(TournamentDuel(), true));
    EXPECT_EQ(content.headerText->Text(),
              LocalizationUtil::GetString("tournament/tournament_post_game_duel_won_subheader"));
    EXPECT_TRUE(content.boutContent->IsActive());
    EXPECT_EQ(content.currentStreakText->Text(), "x1.50");
    // Read straight after Show, before time has passed, so it is the total without the streak. The
    // 3.5 seconds below cover both the streak's pop and the count up to 60.
    EXPECT_EQ(content.pointsGainedText->Text(), "40");
    EXPECT_FALSE(state.showBoutWonEffect) << "the bout goes on";
    StepSeconds(3.5f);
    EXPECT_EQ(content.pointsGainedText->Text(), "60");

    // Lost, but the bout counts as won: the bout's part shows under the lost header.
    const std::shared_ptr<Encounter> lostDuel = TournamentDuel();
    // Set on a duel that is then played as a loss, so the header and the bout's part must be
    // decided separately: the header follows the end reason, the bout's part this flag.
    lostDuel->heroChallenge->winBoutOnLoss = true;
    content.Show(Played(lostDuel, false));
    EXPECT_EQ(content.headerText->Text(),
              LocalizationUtil::GetString("tournament/tournament_post_game_duel_lost_subheader"));
    EXPECT_TRUE(content.boutContent->IsActive());
    EXPECT_TRUE(state.showBoutWonEffect);
    // The same points with and without the streak: nothing counts.
    StepSeconds(3.5f);
    EXPECT_EQ(content.pointsGainedText->Text(), "5");
}

TEST_F(DuelContentsTest, ATournamentOpponentsCardsShowWhichOfItsUnitsTheDuelsModifiersBoost) {
    auto& content = Content<PreGameMenuPvpTournamentContent>("ui/pvp/pre_game_pvp_tournament_content.xml");
    content.Init(made, menus.Config(), menus.Menus().menuSetup, menus.Menus(), "test", nullptr);
    // The duel stores a bare pointer to this local, so it has to stay in scope while the block is
    // being updated.
    LocationConfig tournament;
    tournament.type = LocationType::PvpTournament;
    const std::shared_ptr<Encounter> duel = TournamentDuel();
    duel->location = &tournament;
    const UnitTypeConfig* fox = &progression.Test().AddUnit("unit_fox", UnitElement::RED);
    const UnitTypeConfig* bear = &progression.Test().AddUnit("unit_bear", UnitElement::GREEN);
    // The cards follow this order, which is what lets the checks below read card 0 as the fox and
    // card 1 as the bear.
    duel->heroChallenge->match->unitConfigs = {UnitConfig{.unit = fox}, UnitConfig{.unit = bear}};
    UnitStatModifier foxBoost;
    // Naming the fox alone makes the bear the counter-check: a badge on both cards would mean that
    // the modifier's unit list is ignored.
    foxBoost.units = {fox};
    foxBoost.additiveStats = UnitStats{.strength = 20};
    duel->playerUnitStatModifiers = std::vector<UnitStatModifier>{foxBoost};

    content.UpdateShowForHeroChallenge(duel);

    const std::vector<UnitCard*> cards = content.opponent->unitCards->GetAllUnitCards();
    // Guards the two indexed reads that follow.
    ASSERT_EQ(cards.size(), 2U);
    EXPECT_TRUE(cards[0]->boostedBadge->IsActive()) << "the fox is boosted";
    EXPECT_FALSE(cards[1]->boostedBadge->IsActive());

    // Without modifiers no card is marked, not even a card that shows the same unit again.
    duel->playerUnitStatModifiers.reset();
    content.UpdateShowForHeroChallenge(duel);
    // The list is fetched again because the pointers taken before the second update need not be
    // the cards now on show.
    EXPECT_FALSE(content.opponent->unitCards->GetAllUnitCards()[0]->boostedBadge->IsActive());
}

TEST_F(DuelContentsTest, ATournamentBlockWithoutItsRecordHidesItself) {
    auto& content = Content<PostGamePvpTournamentContent>("ui/pvp/post_game_pvp_tournament_content.xml");
    content.Init(made, menus.Menus().menuSetup, menus.Config(), nullptr, menus.Menus());

    // An arena duel has its pvp part set and heroChallenge left null, so the tournament block
    // finds no record to draw. It has to cope with the null and switch its own node off.
    content.Show(Played(ArenaDuel(), true));

    EXPECT_FALSE(content.GetNode().IsActive());
}

TEST_F(DuelContentsTest, TheCrestShowsTheOpponentsAvatarOfAnArenaOrATournamentDuel) {
    // The matches store a pointer to this local entry, so it is declared ahead of the loop that
    // hands it out.
    AvatarEntry fox{.id = "avatar_fox", .blueprint = LazyBlueprint("ui/avatars/avatar_fox.xml")};
    const std::shared_ptr<Encounter> arena = ArenaDuel();
    const std::shared_ptr<Encounter> tournament = TournamentDuel();
    // The match sits under pvp in one kind of duel and under heroChallenge in the other. Pairing
    // it with its duel lets one loop body set the avatar for both, while the shared pointers above
    // keep the matches alive.
    const std::pair<std::shared_ptr<Encounter>, PvpMatch*> duels[] = {
        {arena, arena->pvp->match.get()}, {tournament, tournament->heroChallenge->match.get()}};
    for (const auto& [duel, match] : duels) {
        match->opponentAvatarEntry = &fox;
        // A new crest for each duel, so the first duel's avatar cannot be mistaken for the
        // second's.
        auto& crest = Content<PrePostGameMenuPvpCrest>("ui/pregame/crests/pvp_crest.xml");
        crest.Init(menus.Menus().menuSetup);
        crest.Show(*duel);
        // Children are counted after a frame has run, both when the avatar is added and when it is
        // removed, so neither has to happen inside Show.
        Step();
        // Stops the test before GetChild(0) if no avatar was built.
        ASSERT_EQ(crest.avatarRoot->ChildCount(), 1);
        EXPECT_EQ(crest.avatarRoot->GetChild(0).Name(), "avatar_fox");

        // An opponent without an avatar leaves no earlier one behind.
        match->opponentAvatarEntry = nullptr;
        crest.Show(*duel);
        Step();
        EXPECT_EQ(crest.avatarRoot->ChildCount(), 0);
    }
}

}  // namespace
}  // namespace grix
