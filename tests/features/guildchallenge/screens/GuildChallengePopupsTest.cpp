/*
 * Drives the guild challenge's screens through the test menu stack and checks the texts, gauges
 * and saved state that they end up with. Two fixtures each build one live event around a shared
 * challenge record, put it among the player's live events and let a test change that record before
 * a screen's Show reads it. Time and frames are stepped by hand, so a figure that counts up is
 * read only after enough simulated seconds have passed. Most popups get the live event, a parent
 * modal and a callback, and the post-game block gets a battle's end built by the first fixture.
 * The second fixture adds the sample creatures and their looks, which the picker's cards and
 * powers need.
 */
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Require.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/catalogue/Universe.h"
#include "content/guilds/FortificationConfig.h"
#include "content/guilds/GuildChallengeConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/screens/GuildChallengeDefensiveLineupRow.h"
#include "features/guildchallenge/screens/GuildChallengeDuelRewardsPopup.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationElement.h"
#include "features/guildchallenge/screens/GuildChallengePickDefensiveLineupMenu.h"
#include "features/guildchallenge/screens/GuildChallengeProgressWidget.h"
#include "features/guildchallenge/screens/GuildChallengeScoreRewardChestProgressBar.h"
#include "features/guildchallenge/screens/GuildChallengeSeasonResetPopup.h"
#include "features/guildchallenge/screens/GuildChallengeWipeOutPopup.h"
#include "features/guildchallenge/screens/PostGameGuildChallengeContent.h"
#include "features/pregame/screens/UnitSelectMenu.h"
#include "features/pregame/screens/UnitSlot.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/GuildChallengeDto.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "support/ScreenSizes.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/collection/StatDetailsTooltip.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {
namespace {

/// Archers of 20 strength and 2 growth at tier 1, which a wipe lowers to tier 0 with 12 and 1.
FortificationConfig Defence() {
    // Points pick the tier whose minimum they reach: 399 stands in tier 0 and 400 in tier 1. The
    // wipe tests and the post-game tests share this ladder, so a changed number here moves the
    // expected texts in both.
    FortificationConfig config;
    config.maxPoints = 999;
    config.tiers.push_back({.tierIndex = 0,
                            .minPoints = 0,
                            .archerConfig = ArcherConfig{.strength = 12, .growth = 1, .wipeTierReduction = 1}});
    config.tiers.push_back({.tierIndex = 1,
                            .minPoints = 400,
                            .archerConfig = ArcherConfig{.strength = 20, .growth = 2, .wipeTierReduction = 1}});
    return config;
}

/// The player's guild against a rival, in the player's record, with the wipes given.
class GuildChallengePopupsTest : public testing::Test {
protected:
    // The order matters: the progression has to exist before the menus that are built from it, and
    // the live event has its challenge record before Record() is first called.
    GuildChallengePopupsTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        progression = &testProgression.Make();
        menus = std::make_unique<TestMenus>(*progression);
        liveEvent = std::make_shared<LiveEventProgressionData>();
        liveEvent->liveEventId = "challenge";
        liveEvent->type = LiveEventType::GuildChallenge;
        liveEvent->guildChallenge = std::make_shared<GuildChallengeProgressionData>();
        GuildChallengeProgressionData& record = Record();
        record.myTeamString = "team1";
        // Both guilds get the same ladder and stand at 500 points, which is tier 1, so one wipe
        // has a lower tier to fall to: archers go from 20 to 12 strength and from 2 to 1 growth.
        for (GuildChallengeTeamData* team : {&record.ownTeam, &record.opponentTeam}) {
            team->defensiveFortificationConfig = Defence();
            team->startFortification = 500;
        }
        // The wipes name a team by its string, so "team1" has to equal myTeamString for a wipe to
        // count as one of the player's own guild, and "team2" stands for the rival.
        record.ownTeam.isOwnTeam = true;
        record.ownTeam.teamString = "team1";
        record.ownTeam.displayName = "Night Owls";
        record.opponentTeam.teamString = "team2";
        record.opponentTeam.displayName = "Iron Wyrms";
        // The player's list and the fixture share this one event, so what a test later writes
        // through Record() is also what the player's progress holds.
        testProgression.Player().liveEvents.liveEvents.push_back(liveEvent);
    }

    // Dereferences two pointers unchecked, which holds because the constructor fills both and no
    // test here resets them.
    GuildChallengeProgressionData& Record() { return *liveEvent->guildChallenge; }
    GuildChallengeWipeOutPopup& WipeOut() { return Required(menus->Menus().GetMenu<GuildChallengeWipeOutPopup>()); }
    // Adds a screen on each call, so a test that needs the same parent twice has to keep the
    // reference, as the back key test does.
    AModal& Parent() { return menus->AddScreen("ChallengeScreen"); }

    /// The challenge's block of the post-game, on a shown post-game screen.
    PostGameGuildChallengeContent& PostGameContent() {
        // The screen's node is made active before the content is put under it, as a node under an
        // inactive parent is not active in the hierarchy.
        TestScreen& postGame = menus->AddScreen("PostGame");
        postGame.GetNode().SetActive(true);
        Node& node = engine::Instantiate(
            Required(engine::Assets::Load<Node>("ui/guildchallenge/post_game_guild_challenge_content.xml")),
            &postGame.GetNode());
        PostGameGuildChallengeContent& content = Required(node.GetComponent<PostGameGuildChallengeContent>());
        // Init has to come before Show, which the tests call on the returned content. The two null
        // arguments are collaborators that these tests do without.
        content.Init(*progression, testProgression.Content(), nullptr, menus->Menus(), universe, nullptr);
        return content;
    }

    /// What a battle of the challenge reports at its end: the two fortifications as they stood at its start, what its
    /// tally of hits took off each, and the defender's health.
    struct BattleEnd {
        int offensiveFortification = 0;
        int offensiveDamage = 0;
        int defensiveFortification = 0;
        int defensiveDamage = 0;
        // The defaults describe a defender at full health that took no damage, so a test on the
        // fortifications alone can leave the health out.
        int enemyMaxHp = 1000;
        // This is the health after the battle. What stood before is this plus damageDealt: 400
        // left after 200 dealt means that the bar starts from 600.
        int enemyHpLeft = 1000;
        int damageDealt = 0;
    };

    // Splits the figures as the game end carries them: the encounter holds the fortifications at
    // the start, the battle's state holds the damage tally, and the end data itself holds the
    // health. The tally goes in as given, even above what stood, so capping it is left to the
    // content under test.
    std::shared_ptr<GameEndData> Ended(const BattleEnd& end) const {
        auto encounter = std::make_shared<Encounter>();
        encounter->liveEventId = liveEvent->liveEventId;
        encounter->guildChallenge = std::make_shared<GuildChallengeEncounter>();
        encounter->guildChallenge->offensiveFortification = end.offensiveFortification;
        encounter->guildChallenge->defensiveFortification = end.defensiveFortification;
        auto battle = std::make_shared<BattleConfig>();
        battle->enemyMaxHp = end.enemyMaxHp;
        battle->guildChallenge = std::make_shared<GuildChallengeBattleConfig>();
        battle->guildChallenge->state.offensiveFortificationDamage = end.offensiveDamage;
        battle->guildChallenge->state.defensiveFortificationDamage = end.defensiveDamage;
        auto ended = std::make_shared<GameEndData>();
        ended->gameRoundValues.encounter = encounter;
        ended->gameRoundValues.battleConfig = battle;
        ended->enemyHpLeft = end.enemyHpLeft;
        ended->damageDealtToEnemy = end.damageDealt;
        return ended;
    }

    // Members are destroyed in reverse order, so the menus go before testProgression, which made
    // the progression that they were built from. Keep this one declared first.
    TestProgression testProgression;
    const Universe universe;
    UserProgression* progression = nullptr;
    std::unique_ptr<TestMenus> menus;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
};

TEST_F(GuildChallengePopupsTest, OneWipeOfTheOpponentShowsBothEffectsAndIsClaimedOnClose) {
    // The count of wipes decides which tier the archers stand in, while the list below decides
    // what is still to be shown. Both are needed for the popup to work out the loss.
    Record().opponentTeam.numTimesWiped = 1;
    Record().wipes = std::vector<GuildChallengeWipeData>{
        {.wipeIndex = 4, .wipedTeam = "team2", .scoreReward = 100, .offensiveFortificationPercentage = 15}};
    bool closed = false;

    // Without a fourth argument Show claims the wipes when the popup closes; the preview test
    // passes false there to prevent it.
    WipeOut().Show(liveEvent, Parent(), [&] { closed = true; });

    ASSERT_TRUE(WipeOut().IsOpen());
    EXPECT_EQ(WipeOut().headerText->Text(), "You wiped out the opponent!");
    EXPECT_TRUE(WipeOut().effects->IsActive());
    EXPECT_EQ(WipeOut().ownEffect->offensiveChangeText->Text(), "+15%");
    // The loss is the new tier less the old one: 12 - 20 = -8 strength, and 1 - 2 = -1 growth on
    // the next line.
    EXPECT_EQ(WipeOut().opponentEffect->archerStrengthText->Text(), "-8");
    EXPECT_EQ(WipeOut().opponentEffect->archerGrowthText->Text(), "-1");
    EXPECT_EQ(WipeOut().opponentWipeOutCounter->Text(), "1");

    WipeOut().Close();

    EXPECT_TRUE(closed);
    EXPECT_FALSE(GuildChallengeWipeOutPopup::NeedsToShow(Record()));
    // The claim is stored as the wipe's index, 4, and not as the number of wipes shown, which is
    // 1.
    EXPECT_EQ(Record().wipeIndexClaimed, 4);
}

// A guild's defence starts at the top of the content's ladder, scaled to its members: its first wipe moves its archers
// a tier down, and the popup tells what they lost, where the top tier had no archers and the popup read 0 and 0.
TEST_F(GuildChallengePopupsTest, AWipeOfTheContentsDefenceTellsWhatItsArchersLost) {
    // The content has to be loaded before the guild's challenge is read from it, as the gate's
    // ladder comes from there.
    SampleContent::Load(testProgression.Content());
    const GuildChallengeConfig& challenge = Required(testProgression.Content().guild->guildChallenge);
    // Scaling returns a ladder for a guild of 4, held here by value, so the cases can copy it into
    // the record without changing the content.
    const FortificationConfig gate =
        Required(challenge.GetFortificationConfig("fortification_gate")).ScaledToMembers(4);
    const struct {
        int numTimesWiped;
        const char* strength;
        // The first wipe costs 10 strength and 1 growth. The second costs nothing more and reads a
        // plain "0", without a sign.
        const char* growth;
    } cases[] = {{1, "-10", "-1"}, {2, "0", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numTimesWiped);
        Record().opponentTeam.defensiveFortificationConfig = gate;
        // The defence starts at the ladder's full points, so the first wipe is counted from the
        // top tier.
        Record().opponentTeam.startFortification = gate.maxPoints;
        Record().opponentTeam.numTimesWiped = c.numTimesWiped;
        // Claiming up to one below the new index leaves exactly one wipe pending: for the second
        // case 1 is claimed and wipe 2 is shown. With two pending, the popup would hide the
        // effects that are read below.
        Record().wipeIndexClaimed = c.numTimesWiped - 1;
        Record().wipes = std::vector<GuildChallengeWipeData>{{.wipeIndex = c.numTimesWiped,
                                                              .wipedTeam = "team2",
                                                              .scoreReward = 500,
                                                              .offensiveFortificationPercentage = 10}};

        WipeOut().Show(liveEvent, Parent(), {});
        EXPECT_EQ(WipeOut().opponentEffect->archerStrengthText->Text(), c.strength);
        EXPECT_EQ(WipeOut().opponentEffect->archerGrowthText->Text(), c.growth);
        WipeOut().Close();
        // The same popup is shown again in the next case, so a frame runs between its close and
        // that Show.
        engine::FrameLoop::Step();
    }
}

TEST_F(GuildChallengePopupsTest, SeveralWipesShowNoEffectsAndAPreviewClaimsNothing) {
    // One wipe for each guild. With more than one pending there is no single change to tell, so
    // the header turns general and the effects are hidden.
    Record().wipes = std::vector<GuildChallengeWipeData>{{.wipeIndex = 1, .wipedTeam = "team1"},
                                                         {.wipeIndex = 2, .wipedTeam = "team2"}};

    // The last argument makes this a preview: Close leaves wipeIndexClaimed as it was, and both
    // wipes still need to be shown afterwards.
    WipeOut().Show(liveEvent, Parent(), {}, false);

    EXPECT_EQ(WipeOut().headerText->Text(), "Wipe-outs!");
    EXPECT_FALSE(WipeOut().effects->IsActive());
    WipeOut().Close();
    EXPECT_TRUE(GuildChallengeWipeOutPopup::NeedsToShow(Record()));
}

TEST_F(GuildChallengePopupsTest, NoPendingWipeShowsNothingButStillCallsBack) {
    bool closed = false;

    // The record has no wipes here. Show must run the callback itself, as no popup opens whose
    // close could do it; a caller that waits for the callback would otherwise never go on.
    WipeOut().Show(liveEvent, Parent(), [&] { closed = true; });

    EXPECT_FALSE(WipeOut().IsOpen());
    EXPECT_TRUE(closed);
}

TEST_F(GuildChallengePopupsTest, TheBackKeyPassesTheWipeOutToTheScreenBelow) {
    Record().wipes = std::vector<GuildChallengeWipeData>{{.wipeIndex = 1, .wipedTeam = "team2"}};
    TestScreen& parent = menus->AddScreen("ChallengeScreen");
    // The parent is entered in the modal manager first and the popup is shown after it, so the
    // popup is the upper one when the key comes.
    menus->Menus().modalManager.Show(parent, "ChallengeScreen", 100, false, true, false, false, ModalGroup::GameModes);
    WipeOut().Show(liveEvent, parent, {});

    TestInput::PressKey(engine::KeyCode::Escape);

    // Exactly one press reaches the parent: the popup neither swallows the key nor lets it through
    // twice.
    EXPECT_EQ(parent.backPresses, 1);
}

/// The guild's one chest with the points that it holds and the challenges' points that wait to go into it.
GuildChallengeGameModeDto Chest(int score, const std::vector<GuildChallengeProgressionRewardEntryDto>& waiting) {
    // The chest needs 20 points, so the 4 held and the 6 waiting make 10 and do not fill it. That
    // keeps the test to one count, with no second chest begun.
    GuildChallengeGameModeDto mode;
    GuildChallengeProgressionRewardDto& chest = mode.rewards.emplace_back();
    chest.currentScore = score;
    chest.scoreNeeded = 20;
    chest.challengeRewardConfigId = "GuildChest";
    chest.unclaimedChallenges = waiting;
    return mode;
}

// The end is told to each member's device a moment after its result: the result's chest shows no figure until the
// challenge's points have come, then counts them from what the chest held; a guild state that comes without them
// shows the chest as it stands.
TEST_F(GuildChallengePopupsTest, TheResultsChestWaitsForTheChallengesPointsAndCountsThemUpFromWhatItHeld) {
    // The start is 4 in both cases, so only the arrival of the points differs, and with it the
    // participation text.
    const struct {
        const char* name;
        bool pointsCome;
        int start;
        const char* participation;
    } cases[] = {{"the points come", true, 4, "20%"}, {"no points for this member", false, 4, "0%"}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The waiting entry carries this same id, which is what ties its points to the challenge
        // whose result is shown.
        Record().guildChallengeId = "challenge-1";
        Record().result = GuildChallengeResult::Victory;
        GetGuildStateResponseDto joined;
        GuildStateDto& guild = joined.guild.emplace();
        guild.guildId = "guild-own";
        guild.guildSettings.emplace();
        guild.donations.emplace();
        // The member list holds the logged-in user, so the guild state is that of a guild which
        // the player belongs to.
        guild.members = {GuildMemberDto{.userId = progression->gameServices.GetLoginUser().userId, .role = "MEMBER"}};
        // The first state has a chest with nothing waiting, as when the result is known but the
        // points have not come. The popup must not take its 4 for the final figure.
        guild.challengeGameMode = Chest(c.start, {});
        guild.guildBossGameMode.emplace().season = GuildSeasonDto{.season = 1};
        progression->guildProgression->SetGuildState(joined, false);
        // Five of the guild's 24 duels: 20%.
        const std::vector<GuildChallengeProgressionRewardEntryDto> points = {{.guildChallengeId = "challenge-1",
                                                                              .participation = ParticipationDto{5, 24},
                                                                              .victory = true,
                                                                              .points = 6}};
        // The answer is set before the popup is shown, so it is ready whenever the request for the
        // guild's state goes out.
        testProgression.services.backEnd.SetResponseData(
            "GET_GUILD_CHALLENGE_GUILD_STATE",
            ToJson(GetGuildChallengeGuildStateResponseDto{
                .challengeGameMode =
                    Chest(c.start, c.pointsCome ? points : std::vector<GuildChallengeProgressionRewardEntryDto>{})}));
        GuildChallengeSeasonResetPopup& popup = *menus->Menus().GetGuildChallengeSeasonResetPopup();
        GuildChallengeScoreRewardChestProgressBar& bar = *popup.guildChestProgressBar;

        popup.Show(liveEvent, testProgression.Player().guild, liveEvent->guildChallenge, Parent(), {});
        // Read straight after Show, before any frame has run, when the answer cannot have been
        // taken in yet.
        EXPECT_TRUE(popup.guildChestWaiting->IsActiveInHierarchy());
        EXPECT_FALSE(bar.GetNode().IsActiveInHierarchy()) << "no figure before the points";

        // The condition itself steps the frames, so the wait ends on the first frame in which the
        // bar is active. The progress below is therefore read before the count has moved on.
        ASSERT_TRUE(testProgression.services.Run([&] {
            engine::FrameLoop::Step();
            return bar.GetNode().IsActiveInHierarchy();
        }));
        EXPECT_FALSE(popup.guildChestWaiting->IsActiveInHierarchy());
        // With 6 points come the bar must still begin at 4; a bar that began at 10 would have
        // jumped to the end of the count.
        EXPECT_EQ(bar.CurrentProgress(), c.start) << "counted up from what the chest held";
        EXPECT_EQ(bar.MaxProgress(), 20);
        EXPECT_EQ(bar.participationText->Text(), c.participation);
        popup.Close();
        engine::FrameLoop::Step();
    }
}

// The results' bar is the own guild's share by its lead in duels of the line-ups' 100 points, either way.
TEST_F(GuildChallengePopupsTest, TheResultsScoreBarSplitsByTheLeadInDuels) {
    // Each encounter gives 60 for damage and 40 for the win, so one duel is worth 100 points and a
    // lead in score divided by 100 is a lead in duels.
    for (GuildChallengeTeamData* team : {&Record().ownTeam, &Record().opponentTeam}) {
        auto bout = std::make_shared<GuildChallengeBoutData>();
        for (int lineup = 0; lineup < 3; ++lineup) {
            auto encounter = std::make_shared<GuildChallengeEncounterData>();
            encounter->duelDamageScore = 60;
            encounter->duelWinScore = 40;
            bout->encounters.push_back(encounter);
        }
        team->bouts.push_back(bout);
    }
    Record().guildChallengeId = "challenge-1";
    // 2.25 duels either way, between the curve's keys at 1 (0.58) and 3 (0.72), or at -1 (0.42) and -3 (0.28).
    const struct {
        GuildChallengeResult result;
        int own;
        int opponent;
        int share;
        bool measured = true;
    } cases[] = {{GuildChallengeResult::Victory, 1840, 1615, 6675},
                 {GuildChallengeResult::Loss, 1615, 1840, 3325},
                 // 1.59 duels behind, between -3 (0.28) and -1 (0.42); 18.59, between -20 (0.04) and -8 (0.12).
                 {GuildChallengeResult::Loss, 0, 159, 3787},
                 {GuildChallengeResult::Loss, 0, 1859, 494},
                 {GuildChallengeResult::Victory, 1859, 0, 9506},
                 // Line-ups that carry no scores measure nothing: the guild ahead takes the curve's end.
                 {GuildChallengeResult::Loss, 0, 1859, 400, false},
                 {GuildChallengeResult::Victory, 1859, 0, 9600, false},
                 {GuildChallengeResult::Unknown, 0, 0, 5000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} vs {}{}", c.own, c.opponent, c.measured ? "" : " unmeasured"));
        // The encounters are shared by all cases, so their scores are written anew for each one;
        // otherwise the unmeasured cases would inherit 60 and 40. Zeros leave no points per duel
        // to divide the lead by.
        for (GuildChallengeTeamData* team : {&Record().ownTeam, &Record().opponentTeam}) {
            for (const auto& encounter : team->bouts.back()->encounters) {
                encounter->duelDamageScore = c.measured ? 60 : 0;
                encounter->duelWinScore = c.measured ? 40 : 0;
            }
        }
        Record().result = c.result;
        Record().ownTeam.score = c.own;
        Record().opponentTeam.score = c.opponent;
        // In the case of 0 to 0 this names team2, yet the bar must stay at the middle, 5000, as
        // neither guild leads.
        Record().winningTeam = c.own > c.opponent ? "team1" : "team2";
        GuildChallengeSeasonResetPopup& popup = *menus->Menus().GetGuildChallengeSeasonResetPopup();
        popup.Show(liveEvent, testProgression.Player().guild, liveEvent->guildChallenge, Parent(), {});
        engine::FrameLoop::Step();

        const GuildChallengeProgressWidget& bar = *popup.progressWidget;
        EXPECT_EQ(bar.GetScoreProgress().roundedProgress, c.share);
        // The image must follow the rounded share and not merely the number behind it: 6675 is a
        // fill of 0.6675.
        EXPECT_NEAR(bar.progressBar->progressImage->FillAmount(), c.share / 10000.0F, 1e-4);
        popup.Close();
        engine::FrameLoop::Step();
    }
}

// A win with both its chest and duel rewards, the popup's tallest face, stands within the screen with room around it
// on a phone and on a tablet.
TEST_F(GuildChallengePopupsTest, AWinWithItsChestAndDuelRewardsFitsTheScreen) {
    Record().guildChallengeId = "challenge-1";
    Record().result = GuildChallengeResult::Victory;
    for (const auto [width, height] : kScreenSizes) {
        SCOPED_TRACE(width);
        // The size is set before the menus are built, so that they are laid out for this screen
        // from the start. The assignment replaces the menus of the last size.
        engine::Screen::SetSize(width, height);
        menus = std::make_unique<TestMenus>(*progression);
        // The safe area across the whole screen, as on a device without a notch.
        menus->SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
        menus->SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetOffsets({0, 0}, {0, 0});
        GuildChallengeSeasonResetPopup& popup = *menus->Menus().GetGuildChallengeSeasonResetPopup();
        popup.Show(liveEvent, testProgression.Player().guild, liveEvent->guildChallenge, Parent(), {});
        // Both parts are turned on by hand after Show, as the record here carries no chest or duel
        // rewards of its own. Done before Show, the popup could set them again.
        popup.rewardContainer->SetActive(true);
        popup.duelRewardsRoot->SetActive(true);
        // The sections have only just been turned on, so a few frames pass to let the layout
        // settle before the panel is measured.
        engine::FrameLoop::StepFrames(3);

        const Node& frame = Required(popup.GetNode().FindDescendant("Panel"));
        // One camera turns both rectangles into screen coordinates, which makes them comparable.
        const engine::Camera& camera = Required(Required(frame.GetComponentInParent<engine::Canvas>()).FindCamera());
        const Rect safe = ScreenRectOf(menus->SafeCanvas(), camera);
        const Rect shown = ScreenRectOf(frame, camera);
        // The margin is 24 units on a screen 960 high and grows with it: a safe area 1920 high
        // asks for 48. It is asked for above and below only; at the sides the panel may touch the
        // edge.
        const float margin = 24.0f * safe.height / 960.0f;
        EXPECT_GE(shown.y, safe.y + margin) << "its foot";
        EXPECT_LE(shown.y + shown.height, safe.y + safe.height - margin) << "its top";
        EXPECT_GE(shown.x, safe.x);
        EXPECT_LE(shown.x + shown.width, safe.x + safe.width);
        popup.Close();
        engine::FrameLoop::Step();
    }
    // The screen's size is shared by the whole process, so it goes back to the default for the
    // tests that run after this one.
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

TEST_F(GuildChallengePopupsTest, DuelRewardsNumberTheCycleFromTheDuelsWon) {
    std::vector<std::shared_ptr<const Reward>> rewards;
    Record().numDuelsWonByGuild = 7;
    GuildChallengeDuelRewardsPopup& popup = *menus->Menus().GetGuildChallengeDuelRewardsPopup();
    bool back = false;

    // The popup is given the address of the fixture's record, which outlives it here, and the 7
    // duels won appear unchanged in the text.
    popup.Show(&Record(), [&] { back = true; });

    EXPECT_TRUE(popup.IsOpen());
    EXPECT_EQ(popup.defeatedLineupsText->Text(), "Line-ups defeated: 7");
    EXPECT_FALSE(popup.noRewardText->IsActive());
    // The back key must both close the popup and run the callback, since the caller relies on the
    // callback to return to its own screen.
    TestInput::PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(back);
    EXPECT_FALSE(popup.IsOpen());
}

TEST_F(GuildChallengePopupsTest, LineupsThatTheServiceRefusesStayToBeApplied) {
    // The player's bout, with three line-ups and no creature to fill them with: what is applied is incomplete.
    GuildChallengeProgressionData& record = Record();
    record.myUserId = progression->gameServices.GetLoginUser().userId;
    record.currentPhase = GuildChallengePhase::Preparation;
    auto bout = std::make_shared<GuildChallengeBoutData>();
    // The player's bout is recognised by the user id on it, so it has to be the same id as the
    // record's myUserId.
    bout->opponent.userId = record.myUserId;
    for (int i = 0; i < 3; ++i) {
        bout->encounters.push_back(std::make_shared<GuildChallengeEncounterData>());
    }
    record.ownTeam.bouts.push_back(bout);
    // Runs after the bout is in place, as it can only link the bouts and encounters that the teams
    // already hold.
    record.SetParentReferencesOnTeams();
    GuildChallengePickDefensiveLineupMenu& picker = *menus->Menus().GetGuildChallengePickDefensiveLineupMenu();
    picker.Show(liveEvent, nullptr, false);
    ASSERT_TRUE(picker.LineupsAlreadySaved());

    // Picking changes the line-up to be applied, so the menu no longer counts it as saved, even
    // with no creature to place.
    picker.HandleAutoPick(0);
    EXPECT_FALSE(picker.LineupsAlreadySaved());
    picker.SaveDefensiveLineups();

    // The flag may turn back only when the line-ups were accepted. Marking them saved at the
    // attempt would lose the player's changes without a word.
    EXPECT_FALSE(picker.LineupsAlreadySaved());
}

TEST_F(GuildChallengePopupsTest, LineupsAreReadOnlyOnceThePreparationIsOver) {
    // The phase alone locks the line-ups; the record has no bout here, and the menu must open
    // regardless.
    Record().currentPhase = GuildChallengePhase::Duels;
    GuildChallengePickDefensiveLineupMenu& picker = *menus->Menus().GetGuildChallengePickDefensiveLineupMenu();
    picker.Show(liveEvent, nullptr, false);
    EXPECT_TRUE(picker.IsLineupsLocked());

    picker.SaveDefensiveLineups();

    // Saving in a locked phase must change nothing, so the menu still reports no changes waiting.
    EXPECT_TRUE(picker.LineupsAlreadySaved());
}

// The post-game counts each fortification's loss from the battle's own tally, the player's wyrms first and the
// rival's gate after, each for 0.02 s a point and at most 1.2 s, which is what the back end takes off them from the
// battle's report.
TEST_F(GuildChallengePopupsTest, ThePostGameCountsBothFortificationsFromTheBattlesTallyInTurn) {
    // The fixture gives both guilds only a defensive ladder, so the wyrms' gauge needs this one
    // before Show reads it.
    Record().ownTeam.offensiveFortificationConfig = Defence();
    PostGameGuildChallengeContent& content = PostGameContent();

    content.Show(Ended(
        {.offensiveFortification = 600, .offensiveDamage = 30, .defensiveFortification = 450, .defensiveDamage = 100}));
    // Both losses start at "0", so nothing of the tally shows before its own step begins.
    EXPECT_EQ(content.yourOffensiveText->Text(), "0");
    EXPECT_EQ(content.opponentDefensiveText->Text(), "0");

    // Set-up 0.6 s, no health dealt 0.2 s, then 0.6 s of the wyrms' 30 points and its pause.
    engine::FrameLoop::StepSeconds(1.5f);
    EXPECT_EQ(content.yourOffensiveText->Text(), "-30");
    EXPECT_EQ(content.opponentDefensiveText->Text(), "0") << "the gate counts once the wyrms have";

    // The gate's 100 points take the most, 1.2 s.
    engine::FrameLoop::StepSeconds(1.5f);
    EXPECT_EQ(content.opponentDefensiveText->Text(), "-100");
    EXPECT_EQ(content.yourOffensiveText->Text(), "-30");
    content.OnClose();
}

// The defender's bar shows the health that its line-up has left: a line-up beaten from 950 reads "0/950" over an empty
// bar, where the bar filled with the health lost and stood full under that 0.
TEST_F(GuildChallengePopupsTest, ThePostGameDefendersBarFillsWithTheHealthLeft) {
    PostGameGuildChallengeContent& content = PostGameContent();
    // The fills are health over the most health, 950: the third case starts at 600 / 950 and ends
    // at 400 / 950. It starts below full, which tells a bar of health left from one that begins
    // full whatever happened before.
    const struct {
        int hpLeftBefore;
        int damage;
        float fillBefore;
        float fillAfter;
    } cases[] = {{950, 950, 1, 0}, {950, 420, 1, 530.0f / 950}, {600, 200, 600.0f / 950, 400.0f / 950}};

    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hpLeftBefore << " hit for " << c.damage);
        // The end data has no health from before the battle, so the content has to add the damage
        // back to what is left: 530 + 420 = 950.
        content.Show(Ended({.enemyMaxHp = 950, .enemyHpLeft = c.hpLeftBefore - c.damage, .damageDealt = c.damage}));
        // Read before any time is stepped, so this is the bar's starting fill and not a point
        // along its way.
        EXPECT_NEAR(content.hpBar->progressImage->FillAmount(), c.fillBefore, 1e-3);
        engine::FrameLoop::StepSeconds(2.5f);
        EXPECT_NEAR(content.hpBar->progressImage->FillAmount(), c.fillAfter, 1e-3);
        EXPECT_EQ(content.hpLeftProgressText->Text(), std::to_string(c.hpLeftBefore - c.damage) + "/950");
        // The same content serves all cases, so each one is closed before the next Show starts the
        // count afresh.
        content.OnClose();
    }
}

// A battle's tally of hits takes no more off a fortification than stood, as the back end takes it: the loss counted
// and the gauge after it read the back end's figures, where a gate of 450 hit for 500 read "-500" over a gauge that
// had lost 450.
TEST_F(GuildChallengePopupsTest, ThePostGameTakesNoMoreOffAFortificationThanStoodAndItsGaugeShowsWhatIsLeft) {
    Record().ownTeam.offensiveFortificationConfig = Defence();
    PostGameGuildChallengeContent& content = PostGameContent();

    // Both ladders: tier 0 ("destroyed", "defeated") below 400, tier 1 from 400.
    const struct {
        int wyrms;
        int wyrmsHit;
        int gate;
        int gateHit;
        std::string wyrmsLoss;
        std::string wyrmsLeft;
        std::string gateLoss;
        std::string gateLeft;
        std::string gateHeader;
    } cases[] = {
        {600, 30, 450, 20, "-30", "570", "-20", "430", "Defence tier 1"},
        {600, 30, 450, 100, "-30", "570", "-100", "350", "Defence destroyed"},
        {20, 30, 450, 500, "-20", "0", "-450", "0", "Defence destroyed"},
        {0, 30, 0, 86, "0", "0", "0", "0", "Defence destroyed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wyrms << " hit " << c.wyrmsHit << ", " << c.gate << " hit " << c.gateHit);
        content.Show(Ended({.offensiveFortification = c.wyrms,
                            .offensiveDamage = c.wyrmsHit,
                            .defensiveFortification = c.gate,
                            .defensiveDamage = c.gateHit}));
        // Each step takes at most 1.2 s and its pause.
        engine::FrameLoop::StepSeconds(4.5f);

        EXPECT_EQ(content.yourOffensiveText->Text(), c.wyrmsLoss);
        EXPECT_EQ(content.yourOffensiveWidget->totalFortification->Text(), c.wyrmsLeft);
        EXPECT_EQ(content.opponentDefensiveText->Text(), c.gateLoss);
        // The loss and what is left must add up to what stood at the start: 100 + 350 = 450.
        EXPECT_EQ(content.opponentDefensiveWidget->totalFortification->Text(), c.gateLeft);
        EXPECT_EQ(content.opponentDefensiveWidget->headerText->Text(), c.gateHeader);
        content.OnClose();
    }
}

/// The player's bout of a challenge in its preparation, one line-up to set, with the sample's creatures all owned.
class GuildChallengeLineupPickerTest : public testing::Test {
protected:
    GuildChallengeLineupPickerTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        // The content and its looks are loaded before the progression and the menus are made, so
        // that both find the creatures in place.
        SampleContent::Load(testProgression.Content());
        // The creatures' looks, which their cards need.
        BindToSampleLooks(testProgression.Content());
        progression = &testProgression.Make();
        menus = std::make_unique<TestMenus>(*progression);
        liveEvent = std::make_shared<LiveEventProgressionData>();
        liveEvent->liveEventId = "challenge";
        liveEvent->type = LiveEventType::GuildChallenge;
        liveEvent->guildChallenge = std::make_shared<GuildChallengeProgressionData>();
        GuildChallengeProgressionData& record = *liveEvent->guildChallenge;
        record.myTeamString = "team1";
        record.ownTeam.isOwnTeam = true;
        record.ownTeam.teamString = "team1";
        record.opponentTeam.teamString = "team2";
        record.myUserId = progression->gameServices.GetLoginUser().userId;
        record.currentPhase = GuildChallengePhase::Preparation;
        auto bout = std::make_shared<GuildChallengeBoutData>();
        bout->opponent.userId = record.myUserId;
        // The one encounter is left without units: the line-up starts empty, and a test that needs
        // powers to compare fills in its own.
        bout->encounters.push_back(std::make_shared<GuildChallengeEncounterData>());
        record.ownTeam.bouts.push_back(bout);
        record.SetParentReferencesOnTeams();
        testProgression.Player().liveEvents.liveEvents.push_back(liveEvent);
        // Adds every creature of the content, so that whichever one a test looks for is owned and
        // has a card in the picker.
        for (const UnitTypeConfig* unit : testProgression.Content().playerUnits) {
            testProgression.Player().units.AddUnit(unit, false, false);
        }
    }

    TestProgression testProgression;
    UserProgression* progression = nullptr;
    std::unique_ptr<TestMenus> menus;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
};

// Each line-up's row reads its own line-up's power, and the third's follows the creature picked for it: the one
// line-up's view reads the third's while the picker stands over it, and the list the new power once back.
TEST_F(GuildChallengeLineupPickerTest, EachRowReadsItsOwnLineupsPowerAndFollowsACreaturePickedForIt) {
    // The taps are aimed at screen rectangles, so the canvas gets a definite size for the cards to
    // be laid out in.
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    // Three line-ups of the sample's creatures, each of the next creature of each element.
    std::vector<std::vector<const UnitTypeConfig*>> byElement(4);
    // The position in this list is the index into byElement, so byElement[0] holds the red
    // creatures. The checks further down rely on that.
    const UnitElement elements[] = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE};
    for (const UnitTypeConfig* unit : testProgression.Content().playerUnits) {
        for (size_t e = 0; e < 4; ++e) {
            if (unit->element == elements[e]) {
                byElement[e].push_back(unit);
            }
        }
    }
    GuildChallengeProgressionData& record = *liveEvent->guildChallenge;
    GuildChallengeBoutData& bout = *record.ownTeam.bouts.front();
    // The fixture's empty line-up goes, so that exactly three filled ones remain.
    bout.encounters.clear();
    for (size_t lineup = 0; lineup < 3; ++lineup) {
        auto encounter = std::make_shared<GuildChallengeEncounterData>();
        for (const std::vector<const UnitTypeConfig*>& units : byElement) {
            // The line-ups use the creatures at 0, 1 and 2 of each element, which leaves the one
            // at 3 unused and free to be picked later.
            ASSERT_GT(units.size(), 3U) << "the sample has four creatures of each element";
            // Units go in by element in the order of the list, so the red one stands first, and
            // front() of a line-up is its red creature.
            encounter->units.push_back(UnitInfo{.unitId = units[lineup]->id});
        }
        bout.encounters.push_back(encounter);
    }
    // The encounters were replaced after the fixture had set the parent references, so they are
    // set again for the new ones.
    record.SetParentReferencesOnTeams();
    // Works out the expected text apart from the rows: each creature's config from the player's
    // progress, the hero's stats with those creatures in this game mode, then the team power with
    // the hero's part. Calling it again after the pick gives the new line-up's figure.
    const auto power = [this](const std::vector<const UnitTypeConfig*>& units) {
        std::vector<UnitConfig> configs;
        for (const UnitTypeConfig* unit : units) {
            configs.push_back(*UnitConfigFactory::CreateFromProgression(unit, testProgression.Player(),
                                                                        testProgression.Content(), nullptr, true));
        }
        const HeroStats stats =
            testProgression.Player().hero.GetHeroStatsIncludingBuffsEquipmentUnits(GameMode::TeamChallenge, configs);
        return std::to_string(UnitCalculator::GetTeamPowerFromHeroStatsWithHeroContribution(
            configs, stats.stats, testProgression.Content(), true));
    };

    GuildChallengePickDefensiveLineupMenu& lineups = *menus->Menus().GetGuildChallengePickDefensiveLineupMenu();
    lineups.Show(liveEvent, nullptr, false);
    engine::FrameLoop::StepSeconds(1);
    for (const Ref<GuildChallengeDefensiveLineupRow>& row : lineups.lineupRows) {
        SCOPED_TRACE(row->GetLineupIndex());
        EXPECT_EQ(row->teamPowerText->Text(), power(row->GetCurrentLineup()));
    }
    // If the first and third powers were equal, a row that read the wrong line-up would pass
    // unnoticed, so the test stops here.
    ASSERT_NE(lineups.lineupRows[0]->teamPowerText->Text(), lineups.lineupRows[2]->teamPowerText->Text());

    // The third line-up's red slot, and the sample's fourth red creature for it.
    GuildChallengeDefensiveLineupRow& third = *lineups.lineupRows[2];
    UnitSlot* red = nullptr;
    // The slots are searched by element and not by position, so the test does not depend on how
    // the row orders them.
    for (UnitSlot* slot : third.GetNode().GetComponentsInChildren<UnitSlot>()) {
        if (slot->Data().unitElement == UnitElement::RED) {
            red = slot;
        }
    }
    ASSERT_NE(red, nullptr);
    // The slot's handler is called directly; the tap under test is the later one, on the
    // creature's card.
    lineups.HandleOnSlotClicked(third, red);
    engine::FrameLoop::StepSeconds(1);
    ASSERT_TRUE(lineups.unitSelectMenu->IsOpen());
    EXPECT_EQ(lineups.selectedLineupRow->teamPowerText->Text(), third.teamPowerText->Text())
        << "the one line-up's view reads the third's power";
    UnitCard* picked = nullptr;
    for (UnitCard* card : lineups.unitSelectMenu->GetUnitGrid().GetUnitCards()) {
        // Compares addresses, which works because the player's creatures were added from the same
        // config objects that byElement points to.
        if (card->GetUnit() == byElement[0][3]) {
            picked = card;
        }
    }
    ASSERT_NE(picked, nullptr);
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    // A click at the card's place on the screen goes through the input as a player's would, so a
    // card that is covered or lies off the screen fails the test.
    TestInput::Click(ScreenRectOf(picked->GetNode(), camera).Center());
    engine::FrameLoop::StepSeconds(0.5f);
    ASSERT_FALSE(lineups.unitSelectMenu->IsOpen());
    // The line-up changes as soon as the creature is picked, while the text of its power follows
    // later, so the two are checked at different times.
    ASSERT_EQ(third.GetCurrentLineup().front(), byElement[0][3]);

    // The new power counts in after a moment.
    engine::FrameLoop::StepSeconds(2.5f);
    EXPECT_EQ(third.teamPowerText->Text(), power(third.GetCurrentLineup()));
    EXPECT_NE(third.teamPowerText->Text(), lineups.lineupRows[0]->teamPowerText->Text());
    // A pick for the third line-up must not reach the first, though both were shown by the same
    // menu.
    EXPECT_EQ(lineups.lineupRows[0]->teamPowerText->Text(), power(lineups.lineupRows[0]->GetCurrentLineup()))
        << "the first keeps its own";
}

TEST_F(GuildChallengeLineupPickerTest, AStatOfTheOneLineUpOpensItsBreakdownByATapOverThePickersShade) {
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    GuildChallengePickDefensiveLineupMenu& lineups = *menus->Menus().GetGuildChallengePickDefensiveLineupMenu();
    lineups.Show(liveEvent, nullptr, false);
    engine::FrameLoop::StepSeconds(1);
    GuildChallengeDefensiveLineupRow& row = Required(lineups.lineupRows.front().Get());
    // The row has slots even though its line-up is empty, and the first of them is enough to open
    // the picker.
    const std::vector<UnitSlot*> slots = row.GetNode().GetComponentsInChildren<UnitSlot>();
    ASSERT_FALSE(slots.empty());
    lineups.HandleOnSlotClicked(row, slots.front());
    engine::FrameLoop::StepSeconds(1);
    ASSERT_TRUE(lineups.unitSelectMenu->IsOpen());

    // A finger on the health of what the line-up gives the hero, which stands over the picker's shade.
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    // The search starts from the one line-up's view, as the rows of the list may have stats of the
    // same name.
    const Node& single = Required(lineups.GetNode().FindDescendant("Single"));
    TestInput::Click(ScreenRectOf(Required(single.FindDescendant("HpDetails")), camera).Center());
    engine::FrameLoop::Step();
    // A tap that falls on the shade opens no tooltip, so the pointer is checked for null before it
    // is used.
    const StatDetailsTooltip* breakdown = menus->Menus().GetStatDetailsTooltip(false);
    ASSERT_NE(breakdown, nullptr) << "the tap reached the stat, not the picker's shade";
    EXPECT_TRUE(breakdown->IsOpen());
    EXPECT_TRUE(lineups.unitSelectMenu->IsOpen()) << "and left the picker open";
}

}  // namespace
}  // namespace grix
