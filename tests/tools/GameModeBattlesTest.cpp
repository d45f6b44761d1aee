/*
 * Plays a table of game modes with hard bots on both sides and checks that each battle ends the
 * way its mode's rules allow; a second test builds the battles without playing them and checks the
 * health they start from. Each table entry carries its own end check and, where the mode's plain
 * battle is not enough, a builder and a stop condition. The first test builds the encounter, plays
 * it, checks the replay validation and hands the last result to the entry's check. Those checks
 * dereference the result freely, because the test body has already asserted that a game result and
 * a replay exist. Some of them also read the global headless player and catalogue.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Enum.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/flow/InGameEvents.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/ReplayData.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/catalogue/Universe.h"
#include "content/tuning/AiConfig.h"
#include "content/tuning/BuffConfig.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progression/HeadlessGlobals.h"
#include "settings/GlobalGameData.h"
#include "support/TestHook.h"
#include "support/tools/HeadlessPackageTest.h"
#include "tools/headless/BotLevelTester.h"
#include "tools/headless/GameModeEncounters.h"
#include "tools/headless/ReplayValidator2.h"

namespace grix {
namespace {

const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

// Both tests build their encounters at this power, and so do the builders in the table, so the
// cases differ by mode and not by strength.
constexpr int kTeamPower = 1500;
// Serves two ends: the revive case sets the player's health to it, and the start-health test
// demands strictly more than it from a normal line-up.
constexpr int kFrailHeroHealth = 1;

/// One game mode, and how its battle must end.
struct ModeCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits. Two cases may share a mode but not a name.
    const char* name;
    // Also holds for a case with its own builder: the encounter that `make` returns must report
    // this mode, or the test stops before playing.
    GameMode mode;
    // Called once, with the last battle played, after the test has asserted that `gameResult` and
    // `replay` are set.
    std::function<void(const LevelTestResult&)> checkEnd;
    /// Another battle of the mode than its own location's.
    std::function<BotEncounter(const GameConfig&, const Universe&)> make;
    /// Battles are played until one gives what this asks for, at most `attempts` of them.
    std::function<bool(const LevelTestResult&)> until;
    // Has to be at least 1, since the end check dereferences the result of a played battle.
    // Without `until` the loop stops after the first battle whatever this says. Running out of
    // attempts is no failure in itself, so the end check has to ask for the event again, as the
    // revive case does.
    int attempts = 1;
};

// Used both as the stop condition and inside the end check of the revive case. A result without a
// game result counts as not revived.
bool Revived(const LevelTestResult& result) {
    return result.gameResult != nullptr && result.gameResult->gameStats.numberOfEgpPurchases >= 1;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `ModeCase`. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const ModeCase& mode, std::ostream* out) {
    *out << mode.name;
}

// Needs a result whose battle ended, as nothing is checked here. The reference points into data
// the result holds, so it must not outlive the result.
const BattleConfig& BattleOf(const LevelTestResult& result) {
    return *result.gameResult->gameRoundValues.battleConfig;
}

/// A battle that ends by the board's health: its score is the damage dealt.
void EndsByHealth(const LevelTestResult& result) {
    const GameEndData& end = *result.gameResult;
    EXPECT_TRUE(end.gameResultReason == ResultReason::HpAtZero || end.gameResultReason == ResultReason::NoMoreTurns)
        << EnumName(end.gameResultReason);
    // A win can also come with the turns running out, and then the enemy may have health left.
    // Only a win by health demands an emptied bar, and the last hit may take it below zero.
    if (end.IsVictory() && end.gameResultReason == ResultReason::HpAtZero) {
        EXPECT_LE(end.enemyHpLeft, 0);
    }
    // Ties the replay to the live battle: the score stored at the replay's end must be the very
    // damage that the game result reports.
    EXPECT_EQ(result.replay->endState.score, end.damageDealtToEnemy);
}

/// A duel: the opponent's line-up is played by its AI like a player, hits back, and sudden death ends a long duel.
void DuelEndsByHealth(const LevelTestResult& result) {
    // A duel keeps all the rules of a battle by health; the checks below only add to them.
    EndsByHealth(result);
    const GameEndData& end = *result.gameResult;
    const Level& level = *end.gameRoundValues.encounter->level;
    EXPECT_TRUE(level.data.aiBattle) << level.data.id << ": the opponent is played by the AI";
    EXPECT_NE(level.gameChanger, nullptr) << level.data.id << ": a duel has its sudden death";
    // Strictly less, so a duel that the player finishes at full health fails here even when it was
    // won.
    EXPECT_LT(end.playerHpLeft, BattleOf(result).playerStartHp) << "the opponent dealt damage";
    EXPECT_FALSE(BattleOf(result).enemyAiId.empty());
}

// The table is built when GoogleTest registers the tests, before any fixture has loaded content.
// Whatever needs content or the headless player therefore sits inside a lambda, which runs only
// during a test. Members left out of an entry stay empty, and `attempts` stays 1.
std::vector<ModeCase> AllModes() {
    return {
        {"Campaign", GameMode::Campaign, EndsByHealth},
        {"Bounties", GameMode::Bounties,
         [](const LevelTestResult& result) {
             EndsByHealth(result);
             EXPECT_EQ(BattleOf(result).enemyAiId, "ai_hard") << "the villain is played by its own bot";
         }},
        {"Pvp", GameMode::Pvp, DuelEndsByHealth},
        {"Crusade", GameMode::Crusade,
         [](const LevelTestResult& result) {
             const CrusadeBattleConfig& crusade = *BattleOf(result).crusade;
             EXPECT_FALSE(crusade.botMode);
             // The counter and the list of sacrificed units are kept side by side, so they are
             // compared with each other first; the next check then rules out that they agree on
             // zero.
             EXPECT_EQ(crusade.state.numUnitsSacrificed, static_cast<int>(crusade.sacrificedUnits.size()));
             EXPECT_GT(crusade.state.numUnitsSacrificed, 0) << "the sacrificer took creatures";
             // Searches the battle's event log for one event of the given type, wherever in the
             // battle it came.
             const auto happened = [&](CrusadeGameRoundEventType type) {
                 return std::ranges::any_of(crusade.state.events,
                                            [type](const CrusadeGameRoundEvent& event) { return event.type == type; });
             };
             EXPECT_TRUE(happened(CrusadeGameRoundEventType::SacrificeUnits));
             EXPECT_TRUE(happened(CrusadeGameRoundEventType::ReplaceUnits)) << "the line-up was drafted anew";
             EXPECT_EQ(result.replay->endState.score, result.gameResult->damageDealtToEnemy);
         }},
        {"CrusadeRevive", GameMode::Crusade,
         [](const LevelTestResult& result) {
             const CrusadeBattleConfig& crusade = *BattleOf(result).crusade;
             EXPECT_TRUE(Revived(result)) << "the player's health ran out and creatures were given for a revive";
             EXPECT_EQ(crusade.state.numUnitsSacrificed, static_cast<int>(crusade.sacrificedUnits.size()));
             // Counts by projecting each event onto its `type`, so the enum value can be compared
             // directly.
             EXPECT_GE(std::ranges::count(crusade.state.events, CrusadeGameRoundEventType::SacrificeUnits,
                                          &CrusadeGameRoundEvent::type),
                       1);
         },
         [](const GameConfig& content, const Universe& universe) {
             // A run whose player has little health left soon falls.
             const std::shared_ptr<CrusadeProgressionData> run =
                 HeadlessGlobals::GetHeadless().userProgressionData->crusades.GetCrusade("crusade_epic", false);
             // An ASSERT cannot be used in a function that returns a value, so a missing crusade
             // is recorded as a failure and the null check below keeps the builder from
             // dereferencing it.
             EXPECT_NE(run, nullptr) << "the player's record holds the crusade";
             if (run != nullptr) {
                 // Written into the player's record before the encounter is made below. The
                 // builder runs anew for each of the up to 16 attempts, so each one starts again
                 // from this health, whatever the battle before did to the record.
                 run->playerHp = kFrailHeroHealth;
             }
             return GameModeEncounters::Make(GameMode::Crusade, kTeamPower, content, universe);
         },
         Revived, 16},
        {"GuildBoss", GameMode::GuildBoss,
         [](const LevelTestResult& result) {
             EndsByHealth(result);
             EXPECT_EQ(BattleOf(result).enemyStartHp, 5000) << "the boss starts with what the guild left of it";
         }},
        {"HeroChallenge", GameMode::HeroChallenge, DuelEndsByHealth},
        {"TeamChallenge", GameMode::TeamChallenge,
         [](const LevelTestResult& result) {
             DuelEndsByHealth(result);
             const GuildChallengeBattleConfig& challenge = *BattleOf(result).guildChallenge;
             // The plain challenge only rules out a negative count; the fortified case below
             // checks the exact amounts.
             EXPECT_GE(challenge.state.defensiveFortificationDamage, 0);
         }},
        {"TeamChallengeFortified", GameMode::TeamChallenge,
         [](const LevelTestResult& result) {
             DuelEndsByHealth(result);
             const GuildChallengeEncounterState& state = BattleOf(result).guildChallenge->state;
             // What the post-game counts and what the back end takes off the two fortifications: the battle's tally,
             // hit by hit in its score events.
             int offensive = 0;
             // The conditional in the loop picks the tally to add to: a hit with `player` set goes
             // to the offensive one, any other to the defensive one. Hits of 30 and 5 with the
             // flag and one of 20 without it give 35 and 20.
             int defensive = 0;
             for (const ScoreInGameEvent& hit :
                  result.gameResult->gameStats.inGameEvents.GetEvents<ScoreInGameEvent>()) {
                 EXPECT_EQ(hit.damageSource, "dummy");
                 const UnitType* target = HeadlessGlobals::GetHeadless().universe->GetUnit(hit.damageTarget);
                 // Leaves only this lambda, not the test, and does so before the next line would
                 // read through a null unit.
                 ASSERT_NE(target, nullptr) << hit.damageTarget;
                 EXPECT_TRUE(HasFlag(target->unitTags, UnitTags::Fortification)) << hit.damageTarget;
                 (hit.player ? offensive : defensive) += hit.damage;
             }
             EXPECT_EQ(state.offensiveFortificationDamage, offensive);
             EXPECT_EQ(state.defensiveFortificationDamage, defensive);
             EXPECT_GT(state.offensiveFortificationDamage, 0) << "the opponent hit the back line beside the wyrms";
             EXPECT_GT(state.defensiveFortificationDamage, 0) << "the player's creatures hit the gate";
         },
         [](const GameConfig& content, const Universe& universe) {
             // As the challenge's screen builds a duel: the opponent's gate of the first tier and the member's wyrms
             // of the top one.
             BotEncounter battle = GameModeEncounters::Make(GameMode::TeamChallenge, kTeamPower, content, universe);
             // A missing encounter is not reported here: the test body asserts it right after the
             // builder returns.
             if (battle.encounter != nullptr && battle.encounter->guildChallenge != nullptr) {
                 GuildChallengeEncounter& challenge = *battle.encounter->guildChallenge;
                 // The changes go through the pointer that the returned battle holds, so the
                 // battle played is the fortified one.
                 challenge.defensiveFortificationLevel = universe.GetLevel("guild_challenge_gate_1", true, "test");
                 challenge.offensiveFortificationLevel = universe.GetLevel("guild_challenge_tower_2", true, "test");
                 challenge.battleConfig->offensiveFortification = 1000;
                 challenge.battleConfig->defensiveFortificationEnemyLevel = 10;
                 challenge.battleConfig->offensiveFortificationEnemyLevel = 15;
             }
             return battle;
         }},
        {"DwarvenDwellings", GameMode::DwarvenDwellings,
         [](const LevelTestResult& result) {
             const TreasureCavesBattleConfig& caves = *BattleOf(result).treasureCaves;
             const TreasureCavesEncounterState& state = caves.state;
             EXPECT_GT(state.currentScore, 0) << "the urns dropped their treasure";
             // The three urn sizes have to account for the whole score. Treasure of 10, 20 and 50
             // must show as 80, and points from anywhere else would break the sum.
             EXPECT_EQ(state.scoreFromSmallUrn + state.scoreFromMediumUrn + state.scoreFromLargeUrn,
                       state.currentScore);
             // Victory and reason have to agree: a win means the target score was reached, a loss
             // means the turns ran out. A battle that ended because health reached zero fails
             // either way.
             if (result.gameResult->IsVictory()) {
                 EXPECT_EQ(result.gameResult->gameResultReason, ResultReason::TargetsKilled);
                 EXPECT_GE(state.currentScore, caves.targetScore);
             } else {
                 EXPECT_EQ(result.gameResult->gameResultReason, ResultReason::NoMoreTurns);
             }
         }},
        {"TreasureCavesEvent", GameMode::DwarvenDwellings,
         [](const LevelTestResult& result) {
             const GameEndData& end = *result.gameResult;
             EXPECT_TRUE(end.gameResultReason == ResultReason::NoMoreTurns ||
                         end.gameResultReason == ResultReason::HpAtZero)
                 << EnumName(end.gameResultReason);
             // This case and the one before share a game mode, and the absent caves configuration
             // is what tells them apart.
             EXPECT_EQ(BattleOf(result).treasureCaves, nullptr) << "the event's own rules, not the caves' score";
         },
         [](const GameConfig& content, const Universe& universe) {
             return GameModeEncounters::MakeTreasureCavesEvent(kTeamPower, content, universe);
         }},
        {"TreasureHunt", GameMode::TreasureHunt,
         [](const LevelTestResult& result) {
             const TreasureHuntBattleConfig& hunt = *BattleOf(result).treasureHunt;
             const TreasureHuntEncounterState& state = hunt.state;
             EXPECT_GT(state.currentScore, 0);
             EXPECT_EQ(state.scoreFromGnomeHits + state.scoreFromGnomeKill + state.scoreFromUnitHits +
                           state.scoreFromBaselineHits,
                       state.currentScore)
                 << "every score has its source";
             if (result.gameResult->IsVictory()) {
                 EXPECT_EQ(result.gameResult->gameResultReason, ResultReason::TargetsKilled);
                 EXPECT_GE(state.currentScore, hunt.targetScore);
             } else {
                 EXPECT_EQ(result.gameResult->gameResultReason, ResultReason::NoMoreTurns);
             }
             // Of the four sources of score, only what was dealt to the baseline counts as damage
             // to the enemy.
             EXPECT_EQ(result.gameResult->damageDealtToEnemy, state.baselineDamageDealt);
         }},
        {"BossArena", GameMode::BossArena,
         [](const LevelTestResult& result) {
             const BossArenaBattleConfig& arena = *BattleOf(result).bossArena;
             EXPECT_FALSE(result.gameResult->IsVictory()) << "the arena's boss is not beaten, only scored on";
             EXPECT_GT(arena.state.currentScore, 0);
             // Unlike the battles by health, the replay's score here is not compared with the
             // damage dealt.
             EXPECT_EQ(result.replay->endState.score, arena.state.currentScore) << "scored by the arena's own count";
         }},
    };
}

/// The package's own content, each mode's designed level played by the hard bots to its end.
class GameModeBattles : public HeadlessPackageTest, public testing::WithParamInterface<ModeCase> {
protected:
    GameModeBattles() : HeadlessPackageTest(RefusedDrops::Allowed) {}
};

// Plays until a battle satisfies `until` or the attempts are used up. Every battle must pass the
// checks in the loop, but only the last one is judged by the mode: if the third attempt brings the
// revive, three are played and the end check sees the third.
TEST_P(GameModeBattles, AreEachPlayedToTheirOwnEndAndReplayTheSame) {
    const ModeCase& mode = GetParam();
    const GameConfig& content = *root->gameConfig;
    const AiConfig& hard = *content.GetAiConfig(BotType::Hard);

    // The bots' line-ups and seeds differ from battle to battle; a case that needs some event plays until it comes.
    LevelTestResult result;
    for (int attempt = 0; attempt < mode.attempts; ++attempt) {
        // An empty `make` converts to false, which selects the mode's ordinary encounter.
        const BotEncounter battle = mode.make
                                        ? mode.make(content, *root->universe)
                                        : GameModeEncounters::Make(mode.mode, kTeamPower, content, *root->universe);
        ASSERT_NE(battle.encounter, nullptr)
            << "the sample offers the mode at " << GameModeEncounters::LocationOf(mode.mode);
        ASSERT_EQ(battle.encounter->GetGameMode(), mode.mode);

        BotLevelTester tester;
        tester.SetSliceCount(2);
        result = tester.TestPlay(battle.encounter, battle.hero, true, 120000, hard, hard);

        ASSERT_TRUE(result.levelOk);
        // Has to come before `BattleOf`, which reads through the game result, just as the replay
        // is asserted before the end check reads its final state.
        ASSERT_NE(result.gameResult, nullptr) << "the battle ended";
        EXPECT_FALSE(result.crash);
        EXPECT_EQ(BattleOf(result).gameMode, mode.mode);
        ASSERT_NE(result.replay, nullptr);
        EXPECT_TRUE(result.validationDone);
        EXPECT_TRUE(result.validationResult.validationSuccessful);
        EXPECT_TRUE(result.validationResult.scoresIdentical);
        // Asked only after the assertions, so a stop condition may count on a finished battle.
        if (!mode.until || mode.until(result)) {
            break;
        }
    }
    mode.checkEnd(result);

    // The replay check rebuilds a duel's opponent through the player's league records, which the headless player has
    // only for that check.
    EXPECT_FALSE(root->userProgressionData->pvp.HasLeagueData());
    if (mode.mode == GameMode::Pvp) {
        ASSERT_NE(GlobalGameData::encounter, nullptr);
        ASSERT_NE(GlobalGameData::encounter->pvp, nullptr);
        // Compares addresses, not contents: `hard` refers to the entry inside the game's
        // configuration, so an equal copy of that AI would not pass.
        EXPECT_EQ(GlobalGameData::encounter->pvp->match->aiConfig, &hard)
            << "an opponent at the head of its group is played by the first league's top AI";
    }
}

TEST_P(GameModeBattles, StartWithTheHealthOfThePlayersLineup) {
    const ModeCase& mode = GetParam();
    // The skip goes by the presence of a builder, so it takes in the fortified challenge and the
    // caves event as well as the revive case.
    if (mode.make) {
        GTEST_SKIP() << "the case sets the player's health of its own";
    }
    const BotEncounter battle = GameModeEncounters::Make(mode.mode, kTeamPower, *root->gameConfig, *root->universe);
    ASSERT_NE(battle.encounter, nullptr);
    auto context = std::make_shared<StartEncounterContext>(
        "modes", 1, 2, TimeManager::ServerTimeUtc(), std::vector<std::string>{}, std::vector<BuffConfig>{}, false);
    // No battle is played: constructing the round values is enough to have the battle
    // configuration filled in.
    const GameRoundValues round(context, battle.encounter, *root->universe, *root->userProgressionData,
                                *root->gameConfig);
    const BattleConfig& config = *round.battleConfig;
    // Keeps the equality below from being met by two zeros or by the frail health of the revive
    // case.
    EXPECT_GT(config.playerHeroStats.health(), kFrailHeroHealth);
    EXPECT_EQ(config.playerStartHp, config.playerHeroStats.health());
}

// Each entry yields one instance of both tests, named for example
// `EveryGameMode/GameModeBattles.StartWithTheHealthOfThePlayersLineup/Pvp`.
INSTANTIATE_TEST_SUITE_P(EveryGameMode, GameModeBattles, testing::ValuesIn(AllModes()),
                         [](const testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace grix
