#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/modes/BountiesConfig.h"
#include "content/tuning/AiConfig.h"
#include "core/math/GlobalRandom.h"
#include "features/bounties/logic/BountyProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progression/UserProgression.h"
#include "support/tools/BackEndBattle.h"
#include "support/tools/NewcomerLineup.h"
#include "support/tools/SlowNewcomer.h"
#include "support/tools/TestGrixServer.h"
#include "tools/headless/BotLevelTester.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterTeamConfig.h"
#include "tools/headless/LevelTestResult.h"
#include "tools/headless/TeamGeneratorTeams.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

using BackEndBattle::kAnswerSeconds;

constexpr int kRuns = 10;
/// The villains of a lane's first tier that are played: the first, one of the middle gang and the last gang's boss.
constexpr int kPlayed[] = {0, 4, 8};
/// A villain's card shows a power of the line-up that the lane is tuned for, at most this share above it: a figure
/// four times the player's over a fight that a newcomer wins says what the fight is not.
constexpr double kMostPowerAbove = 0.25;
/// The easiest bot's wins take on average at least and at most this many turns, as the battles of the campaign's
/// worlds where the lanes open do.
constexpr double kFewestTurnsToWin = 12;
constexpr double kMostTurnsToWin = 30;
/// The slow newcomer's wins take on average at most this many turns, as its battles of those worlds do.
constexpr double kMostTurnsOfASlowPlayer = 50;

/// The line-up of a newcomer who follows the map by taps where a lane first opens to it: past the first world, whose
/// boss opens the bounties, at the first place where its hero has the level that the lane asks for.
const NewcomerLineup& WhereTheLaneOpens(const BountyConfig& lane) {
    const int heroLevel = lane.availabilityLock ? lane.availabilityLock->minHeroLevel : 0;
    for (const NewcomerLineup& row : NewcomerLineups()) {
        if (row.world > 1 && row.heroLevel >= heroLevel) {
            return row;
        }
    }
    return NewcomerLineups().back();
}

/// What one player met at one villain over its battles.
struct Measured {
    int runs = 0;
    int wins = 0;
    double turnsToWin = 0;
    int mostTurns = 0;
    double healthLost = 0;
};

Measured Play(const GameConfig& content, const std::shared_ptr<Encounter>& villain, const NewcomerLineup& newcomer,
              bool slow) {
    const AiConfig& dumb = *content.GetAiConfig(BotType::Dumb);
    Measured measured;
    for (int run = 0; run < kRuns; ++run) {
        GameTesterTeamConfig team;
        ReadJson(NewcomerPlayerTeam(newcomer.world, newcomer.fromPlace), team);
        std::vector<UnitConfig> units;
        std::vector<SpellConfig> spells;
        HeroStats hero(1, {});
        TeamGenerator::GenerateTeam(content, villain->level->playerUnitColors, team, units, spells, hero, nullptr,
                                    false, false, false, false, GameTester::spellLevelThresholds);
        villain->UpdatePlayerUnits(units, false);
        villain->playerHeroSpells = spells;
        BotLevelTester tester;
        tester.SetSliceCount(1);
        if (slow) {
            tester.SetPlayerBot([](Board& board, GameLogic& logic) -> std::unique_ptr<Bot> {
                return std::make_unique<SlowNewcomer>(board, logic);
            });
        }
        const LevelTestResult result = tester.TestPlay(villain, hero, false, 120000, dumb, dumb);
        EXPECT_FALSE(result.crash);
        if (result.gameResult == nullptr) {
            ADD_FAILURE() << "a battle that did not end";
            continue;
        }
        const GameEndData& end = *result.gameResult;
        const int start = end.gameRoundValues.battleConfig->playerStartHp;
        measured.runs += 1;
        measured.mostTurns = std::max(measured.mostTurns, end.numberOfRoundsPlayed);
        measured.healthLost +=
            start > 0 ? std::clamp(start - end.playerHpLeft, 0, start) / static_cast<double>(start) : 0;
        if (end.IsVictory()) {
            measured.wins += 1;
            measured.turnsToWin += end.numberOfRoundsPlayed;
        }
    }
    if (measured.wins > 0) {
        measured.turnsToWin /= measured.wins;
    }
    if (measured.runs > 0) {
        measured.healthLost /= measured.runs;
    }
    return measured;
}

// Each lane's villains as the back end composes them for a newcomer, their power from the lane's set powers, which
// also give their health and the line-up whose power the pre-game shows under the crest, fought with the line-up of a
// newcomer where the lane opens: the card's power stands beside that line-up's own, not four times above it, and the
// fight is one of that power, which the easiest bot wins every time in battles of the campaign's length there and the
// slow newcomer at least every other time.
TEST(BountyVillains, ShowThePowerOfTheFightThatANewcomerMeets) {
    TestGrixServer backEnd;
    QaClient client({.server = backEnd.Url()});
    ASSERT_TRUE(client.Start());
    UserProgression& progression = client.Progression();
    UserProgressionData& player = progression.userProgressionData;
    BackEndBattle::WinTheFirstWorld(progression);
    // Every lane at once, as the developers' fetch hands them out: each is composed as it is for the player it opens
    // to.
    ASSERT_NE(progression.gameConfig.bounties, nullptr);
    const std::vector<const BountyConfig*> lanes = progression.gameConfig.bounties->GetBounties(true);
    ASSERT_FALSE(lanes.empty());
    progression.bountyProgression->GetBounties(true, true);
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            return std::ranges::all_of(lanes, [&](const BountyConfig* lane) {
                const std::shared_ptr<BountyProgressionData> held =
                    player.bounties.GetBounty(lane->bountyProgressId, false);
                return held != nullptr && !held->tierEncounters.empty();
            });
        },
        kAnswerSeconds))
        << "the back end hands out every lane";

    SeedGenerator::Initialize(5);
    GlobalRandom::Initialize(5);
    std::string table;
    for (const BountyConfig* lane : lanes) {
        const NewcomerLineup& newcomer = WhereTheLaneOpens(*lane);
        const std::shared_ptr<BountyProgressionData> held = player.bounties.GetBounty(lane->bountyProgressId, false);
        ASSERT_EQ(held->tierIndex, 0) << lane->bountyProgressId << " starts at its first tier";
        const std::vector<std::shared_ptr<Encounter>> villains = held->GetBountyEncounters(progression.universe);
        for (const int index : kPlayed) {
            ASSERT_LT(static_cast<size_t>(index), villains.size()) << lane->bountyProgressId;
            const std::shared_ptr<Encounter>& villain = villains[static_cast<size_t>(index)];
            SCOPED_TRACE(
                fmt::format("{} villain {} (power {}, health {}) against the line-up of world {} place {} "
                            "(power {})",
                            lane->bountyProgressId, index, villain->power, villain->GetEnemyMaxHp(), newcomer.world,
                            newcomer.fromPlace, newcomer.power));
            EXPECT_GE(villain->power, newcomer.power) << "a villain stands at least at the line-up's power";
            EXPECT_LE(villain->power, (1 + kMostPowerAbove) * newcomer.power) << "the card says what the fight is";
            ASSERT_NE(villain->bounty, nullptr);
            EXPECT_EQ(villain->bounty->teamPower, villain->power)
                << "the pre-game's crest and the villain's line-up under it read one power";

            const Measured bot = Play(progression.gameConfig, villain, newcomer, false);
            const Measured slow = Play(progression.gameConfig, villain, newcomer, true);
            table += fmt::format(
                "{} {}: power {}, health {}; easiest bot {}/{} in {:.1f} turns (most {}), {:.0f}% lost; "
                "slow newcomer {}/{} in {:.1f} (most {}), {:.0f}% lost\n",
                lane->bountyProgressId, index, villain->power, villain->GetEnemyMaxHp(), bot.wins, bot.runs,
                bot.turnsToWin, bot.mostTurns, 100 * bot.healthLost, slow.wins, slow.runs, slow.turnsToWin,
                slow.mostTurns, 100 * slow.healthLost);
            ASSERT_EQ(bot.runs, kRuns);
            ASSERT_EQ(slow.runs, kRuns);
            EXPECT_EQ(bot.wins, bot.runs) << "a villain of the line-up's power stops no newcomer";
            EXPECT_GE(bot.turnsToWin, kFewestTurnsToWin);
            EXPECT_LE(bot.turnsToWin, kMostTurnsToWin) << "the villain's health is that of its power";
            EXPECT_GE(2 * slow.wins, slow.runs);
            EXPECT_LE(slow.turnsToWin, kMostTurnsOfASlowPlayer);
        }
    }
    RecordProperty("villains", table);
}

}  // namespace
}  // namespace grix
