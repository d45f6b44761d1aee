#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Enum.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/ReplayData.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Universe.h"
#include "content/tuning/AiConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/CrusadeEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/hero/HeroStats.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "progression/HeadlessGlobals.h"
#include "support/TempFolder.h"
#include "support/TestHook.h"
#include "support/TestLog.h"
#include "tools/headless/BotLevelTester.h"
#include "tools/headless/GameTesterTeamConfig.h"
#include "tools/headless/ReplayValidator2.h"
#include "tools/headless/TeamGeneratorTeams.h"

namespace grix {
namespace {

const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

constexpr int kTeamPower = 1500;

/// A line-up of the level's colours at a given power, from the package's creatures.
struct Team {
    std::vector<UnitConfig> units;
    std::vector<SpellConfig> spells;
    HeroStats hero;
};

Team MakeTeam(const GameConfig& content, const Level& level, int power) {
    Team team;
    GameTesterTeamConfig config;
    config.autoTeam = true;
    config.autoTeamPower = power;
    TeamGenerator::GenerateTeam(content, level.playerUnitColors, config, team.units, team.spells, team.hero, nullptr,
                                false, false, false, false, {});
    return team;
}

std::shared_ptr<PvpMatch> MakeMatch(const GameConfig& content, const Universe& universe, const Level& level) {
    Team opponent = MakeTeam(content, level, kTeamPower);
    std::shared_ptr<PvpEncounter> pvp =
        PvpEncounter::CreateWithoutProgression(opponent.hero.level, opponent.units, opponent.spells, universe, content);
    return pvp->match;
}

/// One game mode: the package's location that offers it, what its encounter carries, and how its battle must end.
struct ModeCase {
    const char* name;
    GameMode mode;
    const char* locationId;
    std::function<void(Encounter&, const GameConfig&, const Universe&)> addMode;
    std::function<void(const LevelTestResult&)> checkEnd;
};

void PrintTo(const ModeCase& mode, std::ostream* out) {
    *out << mode.name;
}

const BattleConfig& BattleOf(const LevelTestResult& result) {
    return *result.gameResult->gameRoundValues.battleConfig;
}

/// A battle that ends by the board's health: its score is the damage dealt.
void EndsByHealth(const LevelTestResult& result) {
    const GameEndData& end = *result.gameResult;
    EXPECT_TRUE(end.gameResultReason == ResultReason::HpAtZero || end.gameResultReason == ResultReason::NoMoreTurns)
        << EnumName(end.gameResultReason);
    if (end.IsVictory() && end.gameResultReason == ResultReason::HpAtZero) {
        EXPECT_LE(end.enemyHpLeft, 0);
    }
    EXPECT_EQ(result.replay->endState.score, end.damageDealtToEnemy);
}

std::vector<ModeCase> AllModes() {
    return {
        {"Campaign", GameMode::Campaign, "world1_ms_0010", {}, EndsByHealth},
        {"Bounties", GameMode::Bounties, "location_bounty",
         [](Encounter& encounter, const GameConfig& content, const Universe&) {
             Team villain = MakeTeam(content, *encounter.level, kTeamPower);
             encounter.bounty =
                 std::make_shared<BountyEncounter>(villain.units, villain.spells, villain.hero, BotType::Hard,
                                                   content.GetAiConfig(BotType::Hard), 10, true, content, nullptr);
         },
         [](const LevelTestResult& result) {
             EndsByHealth(result);
             EXPECT_EQ(BattleOf(result).enemyAiId, "ai_hard") << "the villain is played by its own bot";
         }},
        {"Pvp", GameMode::Pvp, "location_pvp",
         [](Encounter& encounter, const GameConfig& content, const Universe& universe) {
             Team opponent = MakeTeam(content, *encounter.level, kTeamPower);
             encounter.pvp = PvpEncounter::CreateWithoutProgression(opponent.hero.level, opponent.units,
                                                                    opponent.spells, universe, content);
             encounter.opponentHeroSpells = opponent.spells;
         },
         EndsByHealth},
        {"Crusade", GameMode::Crusade, "location_crusade",
         [](Encounter& encounter, const GameConfig& content, const Universe& universe) {
             Team roster = MakeTeam(content, *encounter.level, kTeamPower);
             std::vector<UnitConfig> unlocked = roster.units;
             for (const UnitConfig& extra : MakeTeam(content, *encounter.level, kTeamPower).units) {
                 unlocked.push_back(extra);
             }
             encounter.crusade = std::make_shared<CrusadeEncounter>(
                 "crusade_epic", universe, 0, 0, 0, false, std::vector<std::string>{}, false, content, unlocked);
             encounter.level = encounter.crusade->battleConfig->GetLevel();
         },
         [](const LevelTestResult& result) {
             const CrusadeBattleConfig& crusade = *BattleOf(result).crusade;
             EXPECT_FALSE(crusade.botMode);
             EXPECT_EQ(crusade.state.numUnitsSacrificed, static_cast<int>(crusade.sacrificedUnits.size()));
             EXPECT_EQ(result.replay->endState.score, result.gameResult->damageDealtToEnemy);
         }},
        {"GuildBoss", GameMode::GuildBoss, "location_guild_boss",
         [](Encounter& encounter, const GameConfig&, const Universe&) {
             auto boss = std::make_shared<GuildBossEncounter>();
             boss->currentHp = 5000;
             boss->setId = "guild_boss_set";
             encounter.guildBoss = boss;
             encounter.enemyMaxHp = 5000;
         },
         [](const LevelTestResult& result) {
             EndsByHealth(result);
             EXPECT_EQ(BattleOf(result).enemyStartHp, 5000) << "the boss starts with what the guild left of it";
         }},
        {"HeroChallenge", GameMode::HeroChallenge, "location_hero_challenge",
         [](Encounter& encounter, const GameConfig& content, const Universe& universe) {
             encounter.heroChallenge = std::make_shared<HeroChallengeEncounter>();
             encounter.heroChallenge->match = MakeMatch(content, universe, *encounter.level);
         },
         EndsByHealth},
        {"TeamChallenge", GameMode::TeamChallenge, "location_guild_challenge",
         [](Encounter& encounter, const GameConfig& content, const Universe& universe) {
             auto challenge = std::make_shared<GuildChallengeEncounter>();
             challenge->match = MakeMatch(content, universe, *encounter.level);
             challenge->battleConfig = std::make_shared<GuildChallengeBattleConfig>();
             encounter.guildChallenge = challenge;
         },
         [](const LevelTestResult& result) {
             EndsByHealth(result);
             const GuildChallengeBattleConfig& challenge = *BattleOf(result).guildChallenge;
             EXPECT_GE(challenge.state.defensiveFortificationDamage, 0);
         }},
        {"BossArena", GameMode::BossArena, "location_boss_event",
         [](Encounter& encounter, const GameConfig&, const Universe&) {
             auto arena = std::make_shared<BossArenaEncounter>();
             arena->battleConfig = std::make_shared<BossArenaBattleConfig>();
             arena->battleConfig->scoreMode = true;
             arena->battleConfig->scalePercentPerTurn = 10;
             encounter.bossArenaEncounter = arena;
             encounter.enemyMaxHp = 100000;
             encounter.enemyStartHp = 100000;
         },
         [](const LevelTestResult& result) {
             const BossArenaBattleConfig& arena = *BattleOf(result).bossArena;
             EXPECT_FALSE(result.gameResult->IsVictory()) << "the arena's boss is not beaten, only scored on";
             EXPECT_GT(arena.state.currentScore, 0);
             EXPECT_EQ(result.replay->endState.score, arena.state.currentScore) << "scored by the arena's own count";
         }},
    };
}

/// The package's own content, each mode's designed level played by the hard bots to its end.
class GameModeBattles : public testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override {
        RegisterLogicTypes();
        GrixAssets::InitHeadless();
        // A search that finds nothing ends the turn.
        TestLog::AllowErrors("no possible moves");
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        root = &HeadlessGlobals::GetHeadless();
        ASSERT_NE(root->gameConfig, nullptr);
        ASSERT_NE(root->universe, nullptr);
    }
    void TearDown() override { std::filesystem::current_path(previous); }

    TempFolder folder;
    std::filesystem::path previous;
    HeadlessGlobals* root = nullptr;
};

TEST_P(GameModeBattles, AreEachPlayedToTheirOwnEndAndReplayTheSame) {
    const ModeCase& mode = GetParam();
    const GameConfig& content = *root->gameConfig;
    const LocationConfig* location = content.GetLocation(mode.locationId, false);
    ASSERT_NE(location, nullptr) << "the sample offers the mode at " << mode.locationId;
    ASSERT_FALSE(location->encounters.empty());
    const Level* level = location->encounters.front()->asset;
    ASSERT_NE(level, nullptr);

    auto encounter = std::make_shared<Encounter>(location, level, 0);
    encounter->autoStartFromMain = false;
    encounter->ScaleToPower(kTeamPower);
    if (mode.addMode) {
        mode.addMode(*encounter, content, *root->universe);
    }
    ASSERT_NE(encounter->level, nullptr);
    ASSERT_EQ(encounter->GetGameMode(), mode.mode);
    const Team team = MakeTeam(content, *encounter->level, kTeamPower);
    encounter->UpdatePlayerUnits(team.units, false);

    const AiConfig& hard = *content.GetAiConfig(BotType::Hard);
    BotLevelTester tester;
    tester.SetSliceCount(2);
    const LevelTestResult result = tester.TestPlay(encounter, team.hero, true, 120000, hard, hard);

    ASSERT_TRUE(result.levelOk);
    ASSERT_NE(result.gameResult, nullptr) << "the battle ended";
    EXPECT_FALSE(result.crash);
    EXPECT_EQ(BattleOf(result).gameMode, mode.mode);
    ASSERT_NE(result.replay, nullptr);
    EXPECT_TRUE(result.validationDone);
    EXPECT_TRUE(result.validationResult.validationSuccessful);
    EXPECT_TRUE(result.validationResult.scoresIdentical);
    mode.checkEnd(result);
}

INSTANTIATE_TEST_SUITE_P(EveryGameMode, GameModeBattles, testing::ValuesIn(AllModes()),
                         [](const testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace grix
