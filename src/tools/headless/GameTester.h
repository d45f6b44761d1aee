#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Tracked.h"
#include "battle/definitions/BattleEnums.h"
#include "battle/definitions/skills/SpellConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/units/UnitConfig.h"
#include "engine/scene/Routine.h"
#include "progress/hero/HeroStats.h"
#include "tools/headless/BattleFigures.h"
#include "tools/headless/BotData.h"
#include "tools/headless/GameTesterConfig.h"
#include "tools/headless/GameTesterResults.h"

namespace grix {

class Board;
class Bot;
class GameConfig;
class GameLogic;
class HeadlessGlobals;
struct BattleProgressionData;
struct CrusadeProgressionData;
struct Encounter;
struct Level;
struct LiveEventEncounterProgressionData;
struct LiveEventProgressionData;
struct LocationConfig;

/// The balancing simulator: plays a batch of headless bot battles against the real content, keeps windows of the
/// newest results, lets the batch's program measure them and adjust the next battle, and writes tab-separated result
/// files into "tools_output". One per batch; the whole batch runs inside `Go`, once the programs that play the back
/// end's encounters have fetched them through the full composition root.
class GameTester : public Tracked {
public:
    // The built-in power keyframes
    static constexpr std::array<int, 6> campaignPowers = {1200, 2600, 4000, 7000, 12500, 20000};
    static constexpr std::array<int, 5> campaignPowersHigh = {7500, 14000, 21000, 28000, 35000};
    static constexpr std::array<int, 7> treasureCavesPowers = {1400, 2600, 4500, 8000, 14500, 25000, 35000};
    /// Also those of the treasure-hunt and boss-arena programs.
    static constexpr std::array<int, 6> crusadePowers = {2200, 4000, 7500, 13000, 25000, 35000};
    static constexpr std::array<int, 5> spellLevelThresholds = {0, 6000, 15000, 25000, 35000};

    // The test powers of teams of one or two rarities
    static constexpr std::array<int, 3> commonPowers = {1200, 2350, 3500};
    static constexpr std::array<int, 3> commonRarePowers = {1200, 3400, 5600};
    static constexpr std::array<int, 3> rarePowers = {2100, 3800, 5600};
    static constexpr std::array<int, 3> rareEpicPowers = {2100, 6400, 10800};
    static constexpr std::array<int, 3> epicPowers = {3300, 7100, 10800};
    static constexpr std::array<int, 3> epicLegendaryPowers = {3300, 11300, 19500};
    static constexpr std::array<int, 3> legendaryPowers = {6200, 13000, 19500};
    static constexpr std::array<int, 3> legendaryMythicalPowers = {6200, 18000, 36000};
    static constexpr std::array<int, 3> mythicalPowers = {10000, 23000, 36000};
    /// A treasure-cave battle reaches its target with this share of the available score.
    static constexpr int treasureCavesTargetScorePercent = 40;

    /// The three test powers of a team of these rarities.
    static std::vector<int> GetTestPowersForRarities(const std::vector<Rarity>& unitRarities);
    /// The enemy level at which a crusade level takes its target of sacrifices, scaled from the mean level played.
    /// With no unit sacrificed at all there is nothing to scale by, and the level stays as it was played.
    static int GetCorrectedCrusadeLevel(float meanEnemyLevel, float sacrificeTarget, float meanSacrificed);

    /// The built-in configuration of the debug menu's campaign bot.
    static constexpr std::string_view kCampaignBotConfig = "campaign_bot_config";
    static constexpr int crusadeSacrificesFixedEnemyLevel = 26;
    static constexpr int crusadeSacrificesFixedTeamPower = 4000;
    /// Logic ticks per fixed step of a battle played on screen.
    static constexpr int liveSpeed = 8;

    /// The share of the event encounter's power that `BossArenaValidation` gives the player, in turn.
    static constexpr std::array<int, 5> bossArenaTeamPowerPercent = {65, 85, 100, 125, 150};
    /// The schedule that the boss-arena set-up starts, whose boss fights it plays.
    static constexpr std::string_view kBossArenaScheduleId = "festival_18_event";

    explicit GameTester(GameTesterConfig config);
    ~GameTester();

    using BattleCallback = std::function<void(const GameTester&, const LevelTestResult&)>;

    /// Throws, with the failure logged, for a configuration that does not read.
    static std::unique_ptr<GameTester> RunWithConfig(std::string_view configJson, BattleCallback onBattle = {});
    /// Starts the batch and, outside live play, runs it to its end before it returns. `onBattle` follows each battle.
    static std::unique_ptr<GameTester> RunWithConfig(GameTesterConfig config, BattleCallback onBattle = {});
    /// The debug menu's campaign bot: the run of the built-in configuration `kCampaignBotConfig`. Null, with the
    /// failure logged, when the build has none or it does not read.
    static std::unique_ptr<GameTester> RunCampaignBot();

    /// Outside live play, plays the whole batch; in live play, hands the simulator to the live component, whose fixed
    /// steps play it.
    void Go();
    /// Plays one battle.
    void Step();
    /// Live play, one fixed step: loads the next battle, starts it with the bot once the battle scene is there, and
    /// ends with the live component once no run is left.
    void UpdateLive();
    void OnLiveGameResultDecided(ResultType resultType, ResultReason reason);
    bool IsRunning() const { return runsRemaining > 0; }
    void Stop();
    void SetConfig(GameTesterConfig newConfig) { config = std::move(newConfig); }
    void SetFixedBountyEncounters(std::string bountyProgressId, std::vector<std::shared_ptr<Encounter>> fixed);
    void SetEventEncounters(std::vector<std::shared_ptr<LiveEventEncounterProgressionData>> fixed) {
        eventEncounters = std::move(fixed);
    }

    // The set-ups of the programs whose encounters only the back end hands out, over the full composition root. Each
    // reports what it does in `debugState`, and starts the batch once its encounters are in.
    /// All encounters of the bounty `bountyProgressId`, from `indexFrom` up to `indexTo`.
    void GetAndStartBounties();
    /// Lists the bounty mobs of every live event; no battle is played.
    void GetAndStartBountyMobs();
    /// Every encounter of every guild-boss tier, into the guild-boss bot data.
    void GetAndStartGuildBoss();
    /// A fresh player with only the boss-arena festival's events, whose boss fights are played.
    void GetAndStartBossArenaEvents();

    /// The boss fights of the player's encounter events, in order, each level and power once.
    static std::vector<std::shared_ptr<LiveEventEncounterProgressionData>> CollectEventEncounters(
        const std::vector<std::shared_ptr<LiveEventProgressionData>>& liveEvents);
    /// The fights from `indexFrom` up to `indexTo` + 1, as the boss-arena set-up cuts them.
    static void TrimEventEncounters(std::vector<std::shared_ptr<LiveEventEncounterProgressionData>>& fights,
                                    int indexFrom, int indexTo);
    /// The bounty encounters from `indexFrom` up to, not including, `indexTo`.
    static std::vector<std::shared_ptr<Encounter>> SliceBountyEncounters(
        const std::vector<std::shared_ptr<Encounter>>& all, int indexFrom, int indexTo);
    /// The search's work of each battle is split this many ways; 0 lets the machine decide.
    void SetSliceCount(int count) { sliceCount = count; }

    static int GetReasonableEnemyLevelForPower(int power) { return power / 120; }
    static void AppendAllTextIfNotOnDevice(std::string_view path, std::string_view contents);

    const GameTesterConfig& GetConfig() const { return config; }
    const std::vector<LevelTestResult>& GetResults() const { return results; }
    /// What the batch's battles came to so far, for the lines that a tool prints of them.
    const BatchFigures& Figures() const { return figures; }
    int BattlesPlayed() const { return battlesPlayed; }

    /// Called after each battle, for a progress line.
    BattleCallback onBattle;
    /// Called with each battle after each of its ticks, for a tool that follows how the battles go.
    std::function<void(const GameLogic&)> onTick;
    /// Where set, makes the bot that plays the player's side of each battle in place of `aiDifficulty`'s.
    std::function<std::unique_ptr<Bot>(Board& board, GameLogic& gameLogic)> playerBot;

    /// What the simulator is setting up, for a tool to show.
    static inline std::string debugState;

private:
    struct LiveBattle;

    void StartLiveBattle();
    void StartLiveLevel();
    void StopLive();

    /// Runs the set-up of a program that plays the back end's encounters, when the running game is there to ask.
    void StartSetupOfProgram();
    void StartServerSetup();
    void OnBountiesReceived(bool success);
    Routine BossArenaSetup();
    Routine StartBossArenaWhenEventIsStarted(std::string liveEventId);
    /// The boss fights of the started festival, cut as the configuration asks; false while it has not started.
    bool PrepareBossArenaTest(const std::string& liveEventId);

    void StepEncounter();
    void StepLocation();
    void StartPosition();
    std::shared_ptr<Encounter> CreateEncounter();
    void AddResult(LevelTestResult& result);
    void OnDone();
    void UpdateLatestResults(const LevelTestResult& result, size_t numLatest, size_t numLatest2);
    int GetStreak() const;
    bool IsTestable(const LocationConfig* location) const;
    const std::vector<const LocationConfig*>& TestableLocations();
    void SaveReplay(const LevelTestResult& result, const std::string& name) const;
    int CurrentSpellLevel(int teamPower) const;
    /// The positions that a batch walks through, at least 1.
    int PositionCount() const;

    // The programs' own steps
    void StepEncounterPower(LevelTestResult& result);
    void StepLevelPowerScaling(LevelTestResult& result);
    int GetCurrentCampaignHpForEnemyLevel(int enemyLevel) const;
    /// The given power is that of the location's encounter, 6000 when it has none.
    std::vector<int> GetCampaignPowersToUse(int encounterConfigEnemyPower) const;
    int GetEncounterConfigEnemyPower() const;
    std::string Verdict(int wins, int losses, int threshold) const;
    void NextKeyframe(size_t keyframes);
    /// The program's values at a new position; false for a program without any.
    bool StartProgramPosition();
    /// The PvP program walks its own way; true when it has taken the position.
    bool StepPvpPosition();
    void StepAbilityPosition();
    void AddProgramEncounter(Encounter& encounter);
    void StepProgram(LevelTestResult& result);
    /// Moves the enemy level towards battles of the target length, once five results are in. True when it did.
    bool SteerByTurnDifference(float targetTurns);
    void StepBossArenaScaling(LevelTestResult& result);
    void StepTreasureCavesPowerScaling(LevelTestResult& result);
    /// Plays on a copy of the test level whose treasure-hunt rows the measurement then moves.
    void StartTreasureHuntLevel();
    void StepTreasureHuntPowerScaling(LevelTestResult& result);
    void StepAbilityPower(LevelTestResult& result);
    void StepPvp(LevelTestResult& result);
    /// Takes the bounty template of the level id, its level and its test powers; false when there is none.
    bool StartBountyTemplate(const std::string& templateId);
    void StepBountyTemplatePowerContribution(LevelTestResult& result);
    void SetBountyTemplatePowers();
    bool IsCrusadeProgram() const;
    /// The player record's crusade of the bots, made on first use; `reset` starts a new run at the current tier.
    std::shared_ptr<CrusadeProgressionData> GetCrusadeProgression(bool reset);
    /// Takes the crusade level of the bot data and its level; false when there is none.
    bool StartCrusadeLevel(const std::string& crusadeLevelId);
    void AddCrusadeEncounter(Encounter& encounter);
    void CompleteBotCrusadeEncounter(const LevelTestResult& result);
    void StepCrusadeSacrifices(LevelTestResult& result);
    void StepCrusadePowerScaling(LevelTestResult& result);
    /// Null without the crusade of the configuration or that tier.
    const CrusadeTierConfig* CurrentCrusadeTier() const;
    void StepCrusadeTierPosition();
    /// Between the encounters of a tier: a spin's reward, when they are on, and a debug line.
    void ApplyCrusadeSpin(CrusadeProgressionData& crusade);
    void StepValidateCrusadeTier(LevelTestResult& result);
    void StepFixedBountyPosition();
    bool IsGuildBossProgram() const;
    void StepGuildBossPosition();
    void AddGuildBossEncounter(Encounter& encounter);
    void StepGuildBoss(LevelTestResult& result);
    void StepBossArenaValidationPosition();
    /// The boss-arena fight to play, or null when the set-up found none.
    const LiveEventEncounterProgressionData* CurrentEventEncounter() const;
    void AddBossArenaValidationEncounter(Encounter& encounter);
    void StepBossArenaValidation(LevelTestResult& result);
    /// Aborts the batch on a win against an enemy that cannot be beaten; true when it did.
    bool AbortOnVictory(const LevelTestResult& result, std::string_view error);

    GameTesterConfig config;
    HeadlessGlobals* headlessGlobals = nullptr;
    const GameConfig* gameConfig = nullptr;
    int sliceCount = 0;

    // Live play
    bool livePlaying = false;
    bool startLiveNow = false;
    /// Seconds until live play goes on.
    float timer = 0;
    std::unique_ptr<LiveBattle> live;

    // Where the batch is
    bool stepNextEncounter = true;
    int runsRemaining = 0;
    int battlesPlayed = 0;
    bool firstRun = true;
    size_t locationIndex = 0;
    size_t levelIndex = 0;
    size_t allCampaignIndex = 0;
    /// The walk over every campaign location has come back to its start; the next pick begins a new run.
    bool campaignPassOver = false;
    std::vector<const LocationConfig*> allCampaignLocations;
    bool allCampaignLocationsBuilt = false;
    int encounterIndex = -1;
    int tierIndex = 0;
    size_t powerKeyframeIndex = 0;
    size_t abilityIndex = 0;
    bool abilityEnabled = false;
    const LocationConfig* testLocation = nullptr;
    const Level* testLevel = nullptr;

    // What is played
    std::vector<UnitConfig> playerUnits;
    std::vector<SpellConfig> playerSpells;
    HeroStats playerHeroStats;
    std::vector<UnitConfig> enemyUnits;
    int enemyLevel = 0;
    int enemyTeamPower = 0;
    int enemyHp = 0;
    int playerPower = 0;
    int powerOffset = 0;
    int64_t totalPowerOffsetAbilityDisabled = 0;
    int64_t totalPowerOffsetAbilityEnabled = 0;
    std::vector<int> currentTestPowers;
    std::string progressId;
    std::vector<std::shared_ptr<Encounter>> encounters;
    std::vector<std::shared_ptr<LiveEventEncounterProgressionData>> eventEncounters;
    /// The set-up's routine on the composition root, which ends with this simulator.
    ScopedRoutine setupRoutine;
    ScopedRoutine eventWaitRoutine;
    std::optional<BountyTemplatesBotData> bountyTemplates;
    const BountyTemplateBotData* bountyTemplate = nullptr;
    std::optional<CrusadeLevelsBotData> crusadeLevels;
    const CrusadeLevelBotData* crusadeLevelBotData = nullptr;
    /// The crusade levels and encounters that the battles point to, kept for the batch.
    std::deque<CrusadeLevelConfig> crusadeLevelConfigs;
    std::deque<CrusadeEncounterConfig> crusadeEncounterConfigs;
    /// The simulator's own copies of levels whose rows it changes.
    std::deque<std::unique_ptr<Level>> ownLevels;
    Level* treasureHuntLevel = nullptr;
    /// The round of the next crusade battle, started from the bots' crusade.
    std::shared_ptr<BattleProgressionData> crusadeRound;
    int crusadeRevives = 0;
    float crusadeExpectedSacrifices = 0;

    // Results
    std::vector<LevelTestResult> results;
    BatchFigures figures;
    GameTesterResults latestResultsFew;
    GameTesterResults latestResultsMany;
    std::chrono::steady_clock::time_point lastGcTime;
    int64_t gcTimeSpent = 0;
    int unplayableInARow = 0;
};

}  // namespace grix
