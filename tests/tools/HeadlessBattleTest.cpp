/*
 * Plays whole battles between bots on a small sample campaign and checks that their recordings
 * replay to the same end. A battle comes back as a `LevelTestResult`, which carries the end data
 * and the recorded `ReplayData`. Later steps copy that recording, alter the copy and hand it to
 * `ReplayValidator2`, or write it to a file for `ReplayFileCheck`. Errors that a test provokes are
 * announced to `TestLog` before the step that logs them. The last battle's encounter stays in a
 * global after the battle, while the replay under validation does not.
 */
#include <gtest/gtest.h>

#include "battle/definitions/levels/Level.h"
#include "battle/definitions/tutorials/Tutorial.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameAction.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "core/files/Json.h"
#include "engine/assets/Assets.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/CrusadeEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/hero/HeroStats.h"
#include "progression/HeadlessGlobals.h"
#include "settings/GlobalGameData.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/tools/HeadlessCampaign.h"
#include "tools/headless/BotLevelTester.h"
#include "tools/headless/ReplayFileCheck.h"
#include "tools/headless/ReplayValidator2.h"

namespace grix {
namespace {

// gtest builds a new fixture for each test, so a test may change the campaign's level, tutorial or
// player without restoring them.
class HeadlessBattle : public testing::Test {
protected:
    void SetUp() override {
        // A search that finds nothing ends the turn; a replayed round has no game round id.
        TestLog::AllowErrors("no possible moves");
    }

    // Passes the same AI settings for both bots. The battle runs under the level's tutorial when
    // it has one and freely when it has none, so a test that wants forced moves needs to change
    // just the campaign's level before calling this.
    LevelTestResult Play(const AiConfig& ai, bool validate, int timeoutMs = 60000) {
        BotLevelTester tester;
        tester.SetSliceCount(2);
        tester.SetUnderTutorial(true);
        return tester.TestPlay(campaign.MakeEncounter(), HeroStats(1, {}), validate, timeoutMs, ai, ai);
    }

    HeadlessCampaign campaign;
};

TEST_F(HeadlessBattle, ABotBattleIsPlayedToItsEndAndItsRecordingReplaysTheSame) {
    // Both strengths share the assertions below, so the trace names the settings that a failure
    // belongs to.
    for (const AiConfig* ai : {&campaign.hardAi, &campaign.dumbAi}) {
        SCOPED_TRACE(ai->aiConfigId);
        const LevelTestResult result = Play(*ai, true);
        // Must hold before the pointers are used: a level that fails this check has neither a game
        // result nor a replay.
        ASSERT_TRUE(result.levelOk);
        ASSERT_NE(result.gameResult, nullptr);
        EXPECT_FALSE(result.crash);
        EXPECT_FALSE(result.timedOut);
        EXPECT_GE(result.endTurn, 3);
        ASSERT_NE(result.replay, nullptr);
        EXPECT_FALSE(result.replay->record.empty());
        // The recorded score is the damage dealt to the enemy, so comparing the scores of a battle
        // and its replay compares that damage.
        EXPECT_EQ(result.replay->endState.score, result.gameResult->damageDealtToEnemy);
        EXPECT_TRUE(result.validationDone);
        EXPECT_TRUE(result.validationResult.validationSuccessful);
        EXPECT_TRUE(result.validationResult.scoresIdentical);
        EXPECT_EQ(GlobalGameData::encounter->location, campaign.location) << "the last battle's stays set";
    }
    // Looked up after the loop, so one win by either bot is enough.
    EXPECT_TRUE(TestLog::Contains("result: WIN"));
}

TEST_F(HeadlessBattle, ALevelWithOneColourIsNotPlayed) {
    // A single colour makes the level fail the tester's own check. Validation was asked for, yet
    // there is no recording for it to work on; the location is still filled in, so a report can
    // name the place.
    campaign.level->playerUnitColors = {UnitElement::RED};
    const LevelTestResult result = Play(campaign.hardAi, true);
    EXPECT_FALSE(result.levelOk);
    EXPECT_EQ(result.gameResult, nullptr);
    EXPECT_EQ(result.replay, nullptr);
    EXPECT_EQ(result.location, campaign.location);
}

TEST_F(HeadlessBattle, ATimedOutBattleIsAbandonedAndNotValidated) {
    TestLog::ExpectError("BOT LEVEL PLAYER TIMEOUT (0s)");
    // A limit of 0 ms runs out however fast the machine is. Validation is requested but skipped,
    // because a recording that stops short cannot be compared with a finished battle.
    const LevelTestResult result = Play(campaign.hardAi, true, 0);
    EXPECT_EQ(result.gameResult, nullptr);
    EXPECT_TRUE(result.timedOut) << "its replay stops short of the battle's end";
    EXPECT_FALSE(result.validationDone);
}

TEST_F(HeadlessBattle, AReplayWithARefusedActionFailsAndOneWithoutActionsEndsUnfinished) {
    // Validation is off here because the test runs its own validators on altered copies of this
    // recording.
    const LevelTestResult played = Play(campaign.hardAi, false);
    ASSERT_NE(played.replay, nullptr);

    // No unit has that id, so the rebuilt battle refuses the selection.
    auto damaged = std::make_shared<ReplayData>(*played.replay);
    // Placed at the front, so the refusal happens before the first recorded move. A refused
    // selection leaves the battle as it was, and the untouched moves then meet the state they were
    // recorded in; that is why the scores agree although the validation fails.
    damaged->record.insert(damaged->record.begin(),
                           GameAction(Side::Player, GameActionType::Select, {}, 999, UnitElement::NONE));
    TestLog::ExpectError("tried to select unit that doesnt exist (unitId 999)");
    TestLog::ExpectError("replay failed to do move: Select, 999");
    // The rebuilt battle does not count the refused action. With 20 recorded actions the message
    // reads 20 for the validation and 21 for the replay.
    TestLog::ExpectError(
        fmt::format("validation action count:  {} replay: {}", played.replay->record.size(), damaged->record.size()));
    ReplayValidator2 refused;
    EXPECT_FALSE(refused.Validate(damaged));
    EXPECT_FALSE(refused.GetValidationResult().validationSuccessful);
    EXPECT_TRUE(refused.GetValidationResult().scoresIdentical) << "the rest of the battle is played the same";
    EXPECT_EQ(refused.DescribeFailure(), "the battle refused a recorded action");
    // The global replay is cleared after a failed validation too, not just after a successful one.
    EXPECT_EQ(GlobalGameData::activeReplay, nullptr);

    auto empty = std::make_shared<ReplayData>(*played.replay);
    empty->record.clear();
    ReplayValidator2 unfinished;
    // An empty record has no action that could be refused, so no failure is described, but the
    // battle stops where it began and misses the recorded score. The checks read the result's
    // fields, not the returned value.
    unfinished.Validate(empty);
    EXPECT_FALSE(unfinished.GetValidationResult().scoresIdentical);
    EXPECT_EQ(unfinished.DescribeFailure(), "") << "judged on its actions and the step limit alone";
    EXPECT_TRUE(TestLog::Contains("result: UNFINISHED"));

    ReplayValidator2 none;
    // A null replay is answered with false and a log line; it is not dereferenced.
    EXPECT_FALSE(none.Validate(nullptr));
    EXPECT_TRUE(TestLog::Contains("Tried to validate null replay"));
}

TEST_F(HeadlessBattle, ALevelsTutorialHasItsForcedMovesPlayedAndReplayedUnderIt) {
    // A welcome that pauses the battle until it is closed, then a turn that must be ended at once.
    engine::Assets::AddFile("content/tutorials/headless_end_turn.json", R"({"$type": "Tutorial",
        "modals": [{"trigger": "StartOfLevel", "dialog": {"closeButton": true}},
                   {"trigger": "StartOfTurn", "turn": 1, "pausesGame": false}],
        "forcedMoves": [{"type": "EndTurn", "turn": 1, "move": 1}]})");
    // Played before the level gets the tutorial. It shows that the bot does not end its first turn
    // by itself; without that, the check of the forced move further down would prove nothing.
    const LevelTestResult free = Play(campaign.hardAi, false);
    ASSERT_NE(free.replay, nullptr);
    ASSERT_FALSE(free.replay->record.empty());
    ASSERT_NE(free.replay->record.front().type, GameActionType::EndTurn) << "left alone, the bot makes a move";

    campaign.level->tutorial = engine::LazyAsset<Tutorial>("content/tutorials/headless_end_turn.json");
    const LevelTestResult taught = Play(campaign.hardAi, true);
    ASSERT_NE(taught.replay, nullptr);
    ASSERT_FALSE(taught.replay->record.empty());
    // The whole action is compared, not just its type: an end of turn names no unit and no colour,
    // hence the id 0 and `NONE`.
    EXPECT_EQ(taught.replay->record.front(),
              GameAction(Side::Player, GameActionType::EndTurn, {}, 0, UnitElement::NONE))
        << "the welcome was closed and the forced move made";
    EXPECT_TRUE(taught.validationResult.validationSuccessful);
    EXPECT_TRUE(taught.validationResult.scoresIdentical);

    // The battle recorded without the tutorial replays as it was played, though the level now has one; replayed
    // under the tutorial, it breaks its forced move.
    ReplayValidator2 freely;
    EXPECT_TRUE(freely.Validate(std::make_shared<ReplayData>(*free.replay))) << freely.DescribeFailure();
    // Once the forced end of turn is missed, which of the recorded moves are refused depends on
    // the battle, so these messages are allowed by their opening words and not spelled out with
    // ids and counts.
    TestLog::AllowErrors("replay failed to do move");
    TestLog::AllowErrors("validation action count");
    TestLog::AllowErrors("tried to select unit that doesnt exist");
    ReplayValidator2 refused;
    // The validator does not take the tutorial from the level by itself, as the replay just above
    // shows. It has to be handed over before `Validate`.
    refused.SetPlayedTutorial(campaign.level->tutorial.Get());
    EXPECT_FALSE(refused.Validate(std::make_shared<ReplayData>(*free.replay)));
    EXPECT_TRUE(refused.DidMoveFail());

    // The battle recorded under the tutorial replays without it too: what the tutorial allowed, the battle allows.
    ReplayValidator2 untaught;
    EXPECT_TRUE(untaught.Validate(std::make_shared<ReplayData>(*taught.replay))) << untaught.DescribeFailure();
}

TEST_F(HeadlessBattle, AReplayWhoseSnapshotDiffersFailsAndSaysSo) {
    // Uses a tester of its own because `Play` has no switch for snapshots.
    BotLevelTester tester;
    tester.SetSliceCount(2);
    tester.SetSaveSnapshots(true);
    const LevelTestResult played =
        tester.TestPlay(campaign.MakeEncounter(), HeroStats(1, {}), false, 60000, campaign.hardAi, campaign.hardAi);
    ASSERT_NE(played.replay, nullptr);
    ASSERT_TRUE(played.replay->HasSnapshots());

    // The hero's hit points at the first rest after the first move, as if the battle had gone otherwise.
    std::string text = Json::SerializeIgnoreDefaults(*played.replay);
    // The inner search makes the outer one start at the snapshots, so the same key earlier in the
    // text is not hit. If the snapshots are missing, the start is `npos`, the outer search finds
    // nothing and the assertion below stops the test.
    const size_t hp = text.find("\"playerHp\":", text.find("\"gameStateSnapshots\""));
    ASSERT_NE(hp, std::string::npos);
    // A 1 in front of the first digit turns 850 into 1850 and 0 into 10: the text stays valid JSON
    // and the value differs whatever it was.
    text.insert(text.find_first_of("0123456789", hp), "1");
    const HeadlessGlobals& globals = HeadlessGlobals::GetHeadless();
    const std::shared_ptr<ReplayData> tampered =
        ReplayManager::LoadReplayJson(*globals.gameConfig, *globals.universe, text);
    ASSERT_NE(tampered, nullptr);

    ReplayValidator2 validator;
    // The actions are untouched, so the moves go through and it is the comparison of states that
    // fails.
    EXPECT_FALSE(validator.Validate(tampered));
    EXPECT_EQ(validator.DescribeFailure(), "a snapshot differs");
}

TEST_F(HeadlessBattle, AMadeUpResultNeedsNoBattle) {
    BotLevelTester tester;
    const LevelTestResult result = tester.DummyPlay(campaign.MakeEncounter(), HeroStats(1, {}));
    ASSERT_NE(result.gameResult, nullptr);
    // The made-up figures are checked by range, with the lower bound included and the upper one
    // not: 8 to 11 turns pass, 12 do not.
    EXPECT_GE(result.timeMs, 40);
    EXPECT_LT(result.timeMs, 700);
    EXPECT_GE(result.endTurn, 8);
    EXPECT_LT(result.endTurn, 12);
    EXPECT_EQ(result.gameResult->numberOfRoundsPlayed, result.endTurn);
    EXPECT_EQ(result.gameResult->gameResultReason, ResultReason::HpAtZero);
    EXPECT_EQ(result.replay, nullptr);
}

TEST_F(HeadlessBattle, AMadeUpBossArenaBattleIsLostAndACrusadeSacrificesByItsEnemyLevel) {
    BotLevelTester tester;
    std::shared_ptr<Encounter> arena = campaign.MakeEncounter();
    arena->bossArenaEncounter = std::make_shared<BossArenaEncounter>();
    arena->bossArenaEncounter->battleConfig = std::make_shared<BossArenaBattleConfig>();
    arena->power = 0;
    // Repeated because one made-up result could meet the checks by chance.
    for (int round = 0; round < 10; ++round) {
        const LevelTestResult result = BotLevelTester().DummyPlay(arena, HeroStats(1, {}));
        ASSERT_NE(result.gameResult, nullptr);
        EXPECT_FALSE(result.gameResult->IsVictory());
        EXPECT_EQ(result.gameResult->gameRoundValues.battleConfig->bossArena->state.currentScore, 0);
    }

    std::shared_ptr<Encounter> crusade = campaign.MakeEncounter();
    crusade->crusade = std::make_shared<CrusadeEncounter>();
    crusade->crusade->battleConfig = std::make_shared<CrusadeBattleConfig>();
    crusade->crusade->battleConfig->botMode = true;
    crusade->crusade->battleConfig->crusadeProgressId = "bot";
    auto record = std::make_shared<CrusadeProgressionData>();
    // The same id stands in the battle config above. It joins the battle to this record, which
    // must be among the player's crusades before the first round is made up.
    record->crusadeProgressId = "bot";
    campaign.player.crusades.crusades.push_back(record);
    crusade->enemyLevel = 25;
    for (int round = 0; round < 10; ++round) {
        const LevelTestResult result = BotLevelTester().DummyPlay(crusade, HeroStats(1, {}));
        const BattleConfig& battle = *result.gameResult->gameRoundValues.battleConfig;
        ASSERT_NE(battle.crusade, nullptr);
        EXPECT_EQ(battle.GetEnemyLevel(), 25);
        // For an enemy level of 25 the made-up sacrifice is 3 or 4 units.
        EXPECT_GE(battle.crusade->state.numUnitsSacrificed, 3);
        EXPECT_LE(battle.crusade->state.numUnitsSacrificed, 4);
    }
}

TEST_F(HeadlessBattle, AReplayFilePassesOnlyWhenItReplaysToTheRecordedScore) {
    const LevelTestResult played = Play(campaign.hardAi, false);
    ASSERT_NE(played.replay, nullptr);
    const TempFolder folder;
    const auto write = [&](const char* name, const ReplayData& replay) {
        return folder.Write(name, Json::SerializeIgnoreDefaults(replay));
    };

    const ReplayFileCheck good = ReplayFileCheck::Run(write("good.json", *played.replay));
    EXPECT_TRUE(good.Passed()) << good.Describe();
    EXPECT_TRUE(good.Describe().starts_with("ok")) << good.Describe();

    // A copy, so the good recording stays as it was. If the battle scored 120, the file claims 125
    // while the replay still reaches 120, and the description has to name the claimed 125.
    ReplayData otherScore = *played.replay;
    otherScore.endState.score += 5;
    const ReplayFileCheck scored = ReplayFileCheck::Run(write("score.json", otherScore));
    EXPECT_FALSE(scored.Passed());
    EXPECT_NE(scored.Describe().find(fmt::format("recorded {}", otherScore.endState.score)), std::string::npos)
        << scored.Describe();

    TestLog::AllowErrors("");
    // The text breaks off inside a key, so reading fails before a battle can be rebuilt, and the
    // reason is kept in `readError`.
    const ReplayFileCheck broken = ReplayFileCheck::Run(folder.Write("broken.json", "{\"replayVersion\": 2, \"rec"));
    EXPECT_FALSE(broken.Passed());
    EXPECT_FALSE(broken.readError.empty());
}

}  // namespace
}  // namespace grix
