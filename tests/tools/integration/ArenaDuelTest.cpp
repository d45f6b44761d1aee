#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "battle/definitions/BattleEnums.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameStats.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/tuning/AiConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/events/GlobalEvents.h"
#include "engine/device/DeviceClock.h"
#include "features/pvp/logic/PvpProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "services/GameServices.h"
#include "support/TestLog.h"
#include "support/tools/BackEndBattle.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

using BackEndBattle::kAnswerSeconds;

/// The arena's standing as one side holds it.
struct Standing {
    int rating = 0;
    int score = 0;
    int leagueIndex = 0;

    bool operator==(const Standing&) const = default;
};

Standing StandingOf(const PvpProgressionData& pvp) {
    return {.rating = pvp.rating, .score = pvp.score, .leagueIndex = pvp.leagueIndex};
}

void PrintTo(const Standing& standing, std::ostream* out) {
    *out << "rating " << standing.rating << ", score " << standing.score << ", league " << standing.leagueIndex;
}

/// The damage that one side's attacks dealt, as the battle counted it: to the other hero, and to the walls and
/// creatures that stood in their way.
int DamageDealtBy(Side side, const GameStats& stats) {
    int damage = side == Side::Player ? stats.playerStats.damageGiven : stats.enemyStats.damageGiven;
    for (const GameUnitStats* units : {&stats.red, &stats.green, &stats.yellow, &stats.purple, &stats.other}) {
        damage += side == Side::Player ? units->damageDealt : units->damageTaken;
    }
    return damage;
}

class Counter : public Tracked {
public:
    int count = 0;
    void Count() { ++count; }
};

// A whole arena duel on the device against a real back end: the offer of four-unit defences, the start, the
// opponent played by its league's AI, sudden death, the end, and the standing that the back end moved, which the
// device's arena record shows at once and again after a full state.
TEST(ArenaDuel, ADuelPlayedOnTheDeviceMovesTheStandingAlikeOnTheBackEndAndInTheArenasRecord) {
    // A bot whose board has no move left ends its turn and says so: the duel goes on.
    constexpr std::string_view kNoMoveLeft = "no possible moves";
    TestLog::AllowErrors(kNoMoveLeft);
    // The back end bounds the duel's turns by the time since its start, on the clock that the bots' turns move on.
    engine::DeviceClock::Set(DateTime(2030, 5, 1));
    // A players' back end, which checks the duel's report as it checks every player's.
    TestGrixServer backEnd([](LocalServer::Options& options) { options.allowCheats = false; });

    bool started = false;
    std::optional<Standing> before;
    std::optional<Standing> afterAnswer;
    std::optional<Standing> afterSync;
    int ratingGain = 0;
    int ratingLoss = 0;
    std::shared_ptr<GameEndData> end;
    int suddenDeathTurn = 0;
    std::string enemyAi;
    const AiConfig* leagueAi = nullptr;
    // The content goes with the client: what is checked after it closes is copied out.
    std::string leagueAiId;
    std::vector<std::string> errors;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        if (started) {
            const int errorsBefore = client.ErrorCount();
            UserProgression& progression = client.Progression();
            UserProgressionData& player = progression.userProgressionData;
            const std::vector<const UnitTypeConfig*> lineup =
                BackEndBattle::SummonTheLineup(progression, GameMode::Pvp);
            ASSERT_EQ(lineup.size(), 4U);
            // The back end keeps the line-up as the player's defence before it is asked for duels.
            ASSERT_TRUE(QaClient::StepUntil([&] { return client.Root().clientApi->GetGameEventQueueSize() == 0; },
                                            kAnswerSeconds));

            // The offer, as the arena's duel panel asks for it.
            std::vector<PvpEncounterProgressionData> offered;
            std::string setId;
            bool answered = false;
            Tracked listener;
            progression.pvpProgression->onGetPvpData.Subscribe(
                &listener, [&](bool success, const std::vector<PvpEncounterProgressionData>* duels,
                               const std::string* encounterSetId) {
                    answered = true;
                    if (success && duels != nullptr && encounterSetId != nullptr) {
                        offered = *duels;
                        setId = *encounterSetId;
                    }
                });
            progression.pvpProgression->RequestPvpData(true, false);
            ASSERT_TRUE(QaClient::StepUntil([&] { return answered; }, kAnswerSeconds));
            ASSERT_FALSE(offered.empty()) << "the back end offered no duel";
            before = StandingOf(player.pvp);
            ratingGain = offered.front().ratingGain;
            ratingLoss = offered.front().ratingLoss;

            const std::shared_ptr<Encounter> encounter =
                BackEndBattle::Duel(progression, offered.front(), setId, lineup);
            ASSERT_NE(encounter, nullptr);
            ASSERT_EQ(encounter->pvp->match->unitConfigs.size(), 4U);
            leagueAi = encounter->pvp->match->aiConfig;
            ASSERT_NE(leagueAi, nullptr) << "the league's AI plays the opponent";
            leagueAiId = leagueAi->aiConfigId;

            const std::optional<StartEncounterResponse> answer = BackEndBattle::Start(progression, encounter);
            ASSERT_TRUE(answer.has_value());
            const AiConfig* hard = progression.gameConfig.GetAiConfig(BotType::Hard);
            const LevelTestResult result = BackEndBattle::Play(progression, encounter, *answer, *hard, *leagueAi);
            end = result.gameResult;
            ASSERT_NE(end, nullptr);
            BackEndBattle::TakeThePlayersTime(*end);
            enemyAi = end->gameRoundValues.battleConfig->enemyAiId;
            suddenDeathTurn = progression.universe.pvpConfiguration->suddenDeathUnitTurn;
            ASSERT_TRUE(BackEndBattle::Complete(progression, encounter, *answer, end));
            afterAnswer = StandingOf(player.pvp);

            Counter syncs;
            GlobalEvents::onGameStateSynced.Subscribe(&syncs, &Counter::Count);
            progression.gameServices.SyncGameState();
            ASSERT_TRUE(QaClient::StepUntil([&] { return syncs.count > 0; }, kAnswerSeconds));
            GlobalEvents::onGameStateSynced.Unsubscribe(&syncs, &Counter::Count);
            afterSync = StandingOf(player.pvp);
            for (std::string& error : client.ErrorsSince(errorsBefore)) {
                if (error.find(kNoMoveLeft) == std::string::npos) {
                    errors.push_back(std::move(error));
                }
            }
        }
    }

    ASSERT_TRUE(started);
    ASSERT_TRUE(before && afterAnswer && afterSync && end);
    EXPECT_EQ(enemyAi, leagueAiId) << "the opponent is played by its league's AI";
    // Both sides fought, as the battle counted it. The hero's health need not show the opponent's hits: a weak league
    // AI may never get an attack past the player's defence, and the two sudden-death creatures, each dropped into a
    // column of its own draw, may draw the same one and spend each other there.
    EXPECT_GT(DamageDealtBy(Side::Player, end->gameStats), 0) << "the player hit";
    EXPECT_GT(DamageDealtBy(Side::Enemy, end->gameStats), 0) << "the opponent hit back";
    EXPECT_GT(end->numberOfRoundsPlayed, suddenDeathTurn) << "the duel went into sudden death";

    Standing expected = *before;
    if (end->IsVictory()) {
        expected.rating += ratingGain;
        expected.score += 1;
    } else {
        expected.rating += ratingLoss;
    }
    EXPECT_EQ(*afterAnswer, expected) << (end->IsVictory() ? "won" : "lost");
    EXPECT_EQ(*afterSync, expected) << "the back end's standing";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

/// The back end's offer of duels, as the arena's duel panel asks for it; empty when none came.
std::vector<PvpEncounterProgressionData> AskForDuels(UserProgression& progression, std::string& encounterSetId) {
    std::vector<PvpEncounterProgressionData> offered;
    bool answered = false;
    Tracked listener;
    progression.pvpProgression->onGetPvpData.Subscribe(
        &listener, [&](bool success, const std::vector<PvpEncounterProgressionData>* duels, const std::string* setId) {
            answered = true;
            if (success && duels != nullptr && setId != nullptr) {
                offered = *duels;
                encounterSetId = *setId;
            }
        });
    progression.pvpProgression->RequestPvpData(true, false);
    EXPECT_TRUE(QaClient::StepUntil([&] { return answered; }, kAnswerSeconds));
    return offered;
}

// The common win: the last strike takes the opponent past zero, and the device reports the health it left as it
// stands, below 0, with the damage down to there. The back end records the win and pays it, and the standing that the
// device shows is the back end's.
TEST(ArenaDuel, ADuelWonByALastStrikePastZeroIsRecordedAndPaid) {
    constexpr std::string_view kNoMoveLeft = "no possible moves";
    TestLog::AllowErrors(kNoMoveLeft);
    // Duels played until one is won so; the opponent's weakest bot loses most, and most wins pass zero.
    constexpr int kMostDuels = 8;
    engine::DeviceClock::Set(DateTime(2030, 5, 1));
    // A players' back end, which checks the duel's report as it checks every player's.
    TestGrixServer backEnd([](LocalServer::Options& options) { options.allowCheats = false; });

    bool started = false;
    std::shared_ptr<GameEndData> end;
    bool recorded = false;
    bool paid = false;
    std::optional<Standing> expected;
    std::optional<Standing> afterAnswer;
    std::optional<Standing> afterSync;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        if (started) {
            UserProgression& progression = client.Progression();
            UserProgressionData& player = progression.userProgressionData;
            const std::vector<const UnitTypeConfig*> lineup =
                BackEndBattle::SummonTheLineup(progression, GameMode::Pvp);
            ASSERT_EQ(lineup.size(), 4U);
            ASSERT_TRUE(QaClient::StepUntil([&] { return client.Root().clientApi->GetGameEventQueueSize() == 0; },
                                            kAnswerSeconds));
            const AiConfig* hard = progression.gameConfig.GetAiConfig(BotType::Hard);
            const AiConfig* dumb = progression.gameConfig.GetAiConfig(BotType::Dumb);
            ASSERT_TRUE(hard != nullptr && dumb != nullptr);
            for (int duel = 0; duel < kMostDuels && !(end && end->IsVictory() && end->enemyHpLeft < 0); ++duel) {
                std::string setId;
                const std::vector<PvpEncounterProgressionData> offered = AskForDuels(progression, setId);
                ASSERT_FALSE(offered.empty()) << "the back end offered no duel";
                const Standing before = StandingOf(player.pvp);
                const std::shared_ptr<Encounter> encounter =
                    BackEndBattle::Duel(progression, offered.front(), setId, lineup);
                ASSERT_NE(encounter, nullptr);
                const std::optional<StartEncounterResponse> answer = BackEndBattle::Start(progression, encounter);
                ASSERT_TRUE(answer.has_value());
                end = BackEndBattle::Play(progression, encounter, *answer, *hard, *dumb).gameResult;
                ASSERT_NE(end, nullptr);
                BackEndBattle::TakeThePlayersTime(*end);
                std::optional<CompleteEncounterResponse> completed;
                recorded = BackEndBattle::Complete(progression, encounter, *answer, end, &completed);
                ASSERT_TRUE(recorded) << "duel " << duel << " ended at " << end->enemyHpLeft;
                paid = completed && completed->rewardResult != nullptr;
                expected = before;
                if (end->IsVictory()) {
                    expected->rating += offered.front().ratingGain;
                    expected->score += 1;
                } else {
                    expected->rating += offered.front().ratingLoss;
                }
                afterAnswer = StandingOf(player.pvp);
            }
            ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
            afterSync = StandingOf(player.pvp);
        }
    }

    ASSERT_TRUE(started);
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->IsVictory() && end->enemyHpLeft < 0) << "no duel of " << kMostDuels << " was won past zero";
    EXPECT_EQ(end->damageDealtToEnemy, end->gameRoundValues.battleConfig->enemyStartHp - end->enemyHpLeft)
        << "the device reports the damage down to where the last strike left the opponent";
    EXPECT_TRUE(recorded);
    EXPECT_TRUE(paid) << "a win pays the arena's reward";
    EXPECT_EQ(afterAnswer, expected);
    EXPECT_EQ(afterSync, expected) << "the back end's standing";
}

}  // namespace
}  // namespace grix
