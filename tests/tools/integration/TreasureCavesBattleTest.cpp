#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Bind.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/loot/LootResult.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/tuning/AiConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "support/tools/BackEndBattle.h"
#include "support/tools/TestGrixServer.h"
#include "tools/headless/LevelTestResult.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

constexpr const char* kCave = "treasure_caves_common";
constexpr const char* kScoreItem = "currency_treasurecaves_common";
using BackEndBattle::kAnswerSeconds;
constexpr int kBattleLimitMs = 120'000;
/// The attempts a cave holds at the start.
constexpr int kAttempts = 3;

/// What the device counted of one caves fight, taken before the back end's full state replaces it.
struct CaveTally {
    int scoreItems = 0;
    int bestScore = 0;
    int encounterIndex = 0;
};

CaveTally Tally(const UserProgressionData& player) {
    const std::shared_ptr<TreasureCaveProgressionData> cave = player.treasureCaves.GetTreasureCave(kCave);
    return CaveTally{.scoreItems = player.items.GetAmountOf(kScoreItem),
                     .bestScore = cave != nullptr ? cave->highestScoreOnCurrentSet : -1,
                     .encounterIndex = cave != nullptr ? cave->encounterIndex : -1};
}

/// The first creature of each element in the slot order that the cave lets in, summoned by the developers' cheat
/// where the player has none.
std::vector<const UnitTypeConfig*> CaveLineup(UserProgression& progression, const Encounter& encounter) {
    const LineupFiltersConfig* restriction = encounter.lineupRestriction ? &*encounter.lineupRestriction : nullptr;
    std::vector<const UnitTypeConfig*> lineup;
    for (const UnitElement element : {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE}) {
        const UnitTypeConfig* chosen = nullptr;
        for (const UnitTypeConfig* unit : progression.gameConfig.playerUnits) {
            if (unit->element == element && unit->available &&
                (restriction == nullptr || restriction->MatchesAllFilters(unit, unit->startRank))) {
                chosen = unit;
                break;
            }
        }
        if (chosen != nullptr && !progression.userProgressionData.units.HasCollectedUnit(chosen)) {
            progression.unitProgression->Cheat_SummonUnit(chosen, true, true);
        }
        lineup.push_back(chosen);
    }
    return lineup;
}

// A whole fight of a cave, played by the bots on the device with the seeds that the back end gave its start: the
// battle's score, the cave's record on the device and the back end's roll of the same kills agree, and the full state
// that the back end then sends finds the device where it already was.
TEST(TreasureCavesBattle, AFightPlayedOnTheDeviceIsScoredAlikeByTheBattleTheRecordAndTheBackEnd) {
    TestGrixServer backEnd;

    bool started = false;
    int battleScore = -1;
    int foundInBattle = -1;
    std::optional<CaveTally> onDevice;
    std::optional<CaveTally> onBackEnd;
    std::vector<std::string> errors;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        if (started) {
            const int errorsBefore = client.ErrorCount();
            UserProgression& progression = client.Progression();
            UserProgressionData& player = progression.userProgressionData;
            // The seeds that the back end rolls decide whether the bots reach any urn: a fight that finds none proves
            // little, so the next of the cave's three attempts is played.
            for (int fight = 0; fight < kAttempts && foundInBattle <= 0; ++fight) {
                const std::shared_ptr<Encounter> encounter =
                    player.treasureCaves.CreateEncounter(kCave, progression.universe);
                ASSERT_NE(encounter, nullptr);
                const std::vector<const UnitTypeConfig*> lineup = CaveLineup(progression, *encounter);
                encounter->UpdatePlayerUnits(lineup, lineup, player, progression.gameConfig);

                const std::optional<StartEncounterResponse> answer = BackEndBattle::Start(progression, encounter);
                ASSERT_TRUE(answer.has_value());
                const AiConfig* ai = progression.gameConfig.GetAiConfig(BotType::Hard);
                const LevelTestResult result =
                    BackEndBattle::Play(progression, encounter, *answer, *ai, *ai, kBattleLimitMs);
                const std::shared_ptr<GameEndData> end = result.gameResult;
                ASSERT_NE(end, nullptr);
                battleScore = encounter->treasureCavesEncounter->battleConfig->state.currentScore;
                foundInBattle = end->gameStats.enemiesKilledLoot.CountItem(std::vector<std::string>{kScoreItem});
                ASSERT_TRUE(BackEndBattle::Complete(progression, encounter, *answer, end));
                onDevice = Tally(player);

                ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
                onBackEnd = Tally(player);
                errors = client.ErrorsSince(errorsBefore);
            }
        }
    }

    ASSERT_TRUE(started);
    ASSERT_TRUE(onDevice && onBackEnd);
    EXPECT_GE(foundInBattle, 0);
    EXPECT_EQ(battleScore, foundInBattle) << "one point a find";
    EXPECT_EQ(onDevice->bestScore, battleScore);
    EXPECT_EQ(onBackEnd->bestScore, onDevice->bestScore);
    EXPECT_EQ(onBackEnd->encounterIndex, onDevice->encounterIndex);
    EXPECT_EQ(onBackEnd->scoreItems, onDevice->scoreItems);
    EXPECT_TRUE(errors.empty()) << errors.front();
    if (foundInBattle == 0) {
        // The three fights agreed, but on nothing found: the back end's seeds kept the bots from every urn.
        GTEST_SKIP() << "the bots broke no urn in the cave's three fights";
    }
}

}  // namespace
}  // namespace grix
