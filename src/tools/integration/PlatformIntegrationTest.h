#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/Tracked.h"
#include "core/math/IntBasedMersenneTwister.h"
#include "progress/pvp/PvpOpponentProgressionData.h"
#include "tools/integration/IIntegrationTestable.h"
#include "tools/integration/IntegrationTest.h"

namespace grix {

class BuildSettings;
class CrusadeIntegrationTest;
class FestivalEventIntegrationTest;
class FullSyncIntegrationTest;
class GameConfig;
class GameServices;
class IClientAPI;
class LootIntegrationTest;
class Settings;
class TreasureHuntIntegrationTest;
class UnitPowerIntegrationTest;
class UserProgression;
class UserProgressionData;
enum class UnitAbility;
struct Encounter;
struct ItemConfig;
struct Product;
struct LiveEventProgressionData;
struct UnitTypeConfig;
struct Universe;

/// The root of the back-end integration suites: it owns the member suites, starts the default run after a successful
/// connect, drives the timed and event-driven waits each frame and offers the waits and set-up steps that every suite
/// shares. It works only through the game's own progression objects and services, never talking to the server itself.
class PlatformIntegrationTest : public IntegrationTest, public Tracked {
public:
    /// The live event under test in the hero-challenge sequence.
    struct HeroChallengeTestState {
        std::shared_ptr<LiveEventProgressionData> liveEvent;
    };

    /// The last PvP opponents that the server offered.
    struct PvpResponseData {
        std::vector<PvpEncounterProgressionData> pvpEncounters;
        std::string encounterSetId;
    };

    struct WaitCallback {
        DateTime triggerTime;
        TestCallback callback;
    };

    enum class CompleteType { WIN = 0, LOSE = 1, FORFEIT = 2 };

    /// The steps that the run-all entry starts.
    static const std::array<IntegrationTestAttribute<PlatformIntegrationTest>, 1> markedMethods;

    // Raised by the tick. Process-wide, so that any suite can wait on them.
    static inline StaticEvent<> onEmptyQueue;
    static inline StaticEvent<> onEmptyTrackingQueue;
    static inline StaticEvent<> onUpdate;

    PlatformIntegrationTest(GameConfig& gameConfig, const Universe& universe, UserProgression& userProgression,
                            Settings& settings, const BuildSettings& buildSettings);
    ~PlatformIntegrationTest() override;
    PlatformIntegrationTest(const PlatformIntegrationTest&) = delete;
    PlatformIntegrationTest& operator=(const PlatformIntegrationTest&) = delete;

    /// The per-frame tick: timed waits, member suites, the queue events, then `onUpdate`.
    void Update();
    /// The loot suite's table, for the test scene's status text.
    std::string GetDisplay() const;

    /// The sequences that can be run by name, such as "TestAll" or "StressTestTracking".
    std::vector<std::string> GetSequenceNames() const;
    /// Runs the named sequences one after the other as one run, which ends as Success or Failed. False, and nothing
    /// runs, while a run is going or when a name is unknown.
    bool RunSequences(const std::vector<std::string>& names);

    // Shared waits. None fails; each fires once.
    static void WaitForEmptyGameEventQueue(TestCallback callback);
    static void WaitForEmptyTrackingQueue(TestCallback callback);
    void WaitForFullSync(TestCallback callback);
    void WaitForNextUpdate(TestCallback callback);
    void Wait(TestCallback callback, double seconds);
    /// Starts the encounter, plays it as a player does (`PlayedBattle`) and, once the back end's clock has run the
    /// battle's time, sends its report as the device does; `callback` gets the back end's refusal, if any. The start
    /// spends `startProduct` where one is given.
    void StartAndPlay(const std::shared_ptr<Encounter>& encounter, TestCallback callback,
                      std::shared_ptr<const Product> startProduct = nullptr);
    void Wait2(TestCallback callback) { Wait(std::move(callback), 2); }
    void Wait5(TestCallback callback) { Wait(std::move(callback), 5); }
    void DoFullSync(TestCallback callback);
    void EmptyGameEventQueue(TestCallback callback);

    // The default run and its sequences.
    void TestAll(TestCallback callback);
    void TestMisc(TestCallback callback);
    void TestCampaign(TestCallback callback);
    void TestTreasureCaves(TestCallback callback);
    void StressTestTracking(TestCallback callback);
    /// On demand: the festival's player set-up, its start by cheat and one boss-arena fight of its first phase.
    void RunFestival(TestCallback callback);

    // The arena and the legend league.
    void TestPvp(TestCallback callback);
    /// A load tool that no sequence runs: 200 fresh players put into the legend league.
    void FillLegendLeague(TestCallback callback);
    void TestNewUserAndPutInLegendLeague(TestCallback callback);
    /// Asks for the arena's opponents and keeps them in `pvpState`.
    void GetPvps(TestCallback callback);
    /// Reports a duel against the opponents in `pvpState` as won, without a battle.
    void PlayWinPvpGame(TestCallback callback);
    /// Fights a duel against the opponents in `pvpState` as a player does, and reports how it ended.
    void PlayPvpGame(TestCallback callback);
    void FailClaimPvpPeriodReward(TestCallback callback);
    void SucceedClaimPvpPeriodReward(TestCallback callback);
    void ClaimPvpPeriodReward(TestCallback callback, bool shouldClaim);
    void CheatSetInLegendLeague(TestCallback callback);
    void CheatSetRatingABitRandomly(TestCallback callback);
    void GetPvpLeaderboard(TestCallback callback);
    void GetPvpTrophyLeaderboard(TestCallback callback);

    // The hero challenge: three bouts, each started for real; the last bout's first duel is played out as a player
    // plays it, the others reported won or lost at once.
    void TestHeroChallengeLiveEvent(TestCallback callback);
    void DebugStartPvpTournamentEvent(TestCallback callback);
    void ValidatePvpTournamentRunEventStarted(TestCallback callback);
    void Join(TestCallback callback);
    void GetHeroChallengeState(TestCallback callback);
    void SelectBoutOpponent(TestCallback callback);
    void GetBouts(TestCallback callback);
    void SetHeroChallengeLineup(TestCallback callback);
    void StartWinHeroChallengeMatch(TestCallback callback);
    void StartLoseHeroChallengeMatch(TestCallback callback);
    void StartForfeitHeroChallengeMatch(TestCallback callback);
    void StartEndHeroChallengeMatch(TestCallback callback, CompleteType completeType);
    /// The bout's next duel, against the opponent that the back end named, played out and reported as a player does.
    void PlayHeroChallengeMatch(TestCallback callback);
    void ClaimBout(TestCallback callback);
    void CleanPvpTournamentTestState(TestCallback callback);
    /// Not scheduled: a start without units must be refused.
    void StartEndHeroChallengeMatchWithoutLineup(TestCallback callback);
    /// The match to play next in the event's current bout; null without a bout.
    std::shared_ptr<Encounter> GetHeroChallengeEncounter(const LiveEventProgressionData& liveEvent);

    // Guilds: membership, chat, the donation and the guild boss's bomb on the first day and the next.
    void TestGuilds(TestCallback callback);
    /// The first listed guild with room, or nothing.
    void FindAGuildToJoin(std::function<void(std::optional<std::string>)> answer);
    void JoinGuild(TestCallback callback);
    void SendChatMessage(TestCallback callback);
    void DonateToGuildExpectFailure(TestCallback callback);
    void DonateToGuildExpectSuccess(TestCallback callback);
    void DonateToGuild(TestCallback callback, bool expectFailure);
    void LeaveGuild(TestCallback callback);
    void CreateGuild(TestCallback callback);
    void RefreshGuildStateIfNeeded(TestCallback callback);
    /// The guild's state asked for anew, as a client that comes back a day later asks for it: the raid that the guild
    /// fights then, which a new season of the guild boss may have begun since.
    void RefreshGuildState(TestCallback callback);
    void SetGuildBossEncounterHp(TestCallback callback);
    void UseGuildBossBombExpectFailure(TestCallback callback);
    void UseGuildBossBombExpectSuccess(TestCallback callback);
    /// Fights a battle of the guild's raid as a player does (a crystal where the set has one) and reports it.
    void PlayGuildBossBattle(TestCallback callback);
    void UseGuildBossBomb(TestCallback callback, bool expectFailure);
    void TimeTravelOneDay(TestCallback callback);

    // Player set-up.
    void ResetProgress(TestCallback callback);
    void NewUser(TestCallback callback);
    void CompleteFirstLocation(TestCallback callback);
    /// The first location's battle played out by the bot and reported as a player's (`StartAndPlay`); where the bot
    /// lost it, the location is then completed as `CompleteFirstLocation` completes it.
    void PlayFirstLocation(TestCallback callback);
    void Get4UnitLineupAndSetForPvpAndCampaign(TestCallback callback);
    void SummonAllUnits(TestCallback callback);
    void TestUnknownEvent(TestCallback callback);
    void TestLoyalty(TestCallback callback);
    /// The locations completed by the developers' progress cheat on the back end, and on the device's record as the
    /// cheat completes them there.
    static void CompleteLocationsByCheat(UserProgression& userProgression, const std::vector<std::string>& locationIds);
    /// False, without calling back, while energy is above 11 or purchases are pending.
    bool BuyEnergy(TestCallback callback);

    // Units, idols and crafting.
    void UpgradeAllUnits(TestCallback callback);
    void TestCrafting(TestCallback callback);
    void EquipRemoveDismantleEquippedIdol(TestCallback callback);
    void DismantleIdol(TestCallback callback);
    void CraftAllRecipes(TestCallback callback);
    // An idol's life as a player lives it, each step checked against a full synchronisation: crafted from its mold,
    // equipped on a unit, replaced there by another, refused a second equip into the taken slot, and dismantled.
    void CraftIdolFromItsMold(TestCallback callback);
    void EquipCraftedIdol(TestCallback callback);
    void ReplaceEquippedIdol(TestCallback callback);
    void RefusedEquipChangesNothing(TestCallback callback);
    void DismantleReplacedIdol(TestCallback callback);
    void FullSyncChangesNothing(TestCallback callback);
    /// Whether the unit reached its top rank.
    bool UpgradeUnitToMaxRank(const UnitTypeConfig* unit);
    bool LevelUpUnitAbilityToMax(const UnitTypeConfig* unit, UnitAbility ability);
    bool EquipIdol(const UnitTypeConfig* unit, const ItemConfig* idol);
    static void AddItem(std::map<const ItemConfig*, int>& itemsNeeded, const ItemConfig* item, int amount);

    /// A step of this suite, by name, for a list of the runner.
    NamedTestMethod Step(std::string name, void (PlatformIntegrationTest::*method)(TestCallback callback));

    std::optional<HeroChallengeTestState> heroChallengeTestState;
    GameConfig& gameConfig;
    const Universe& universe;
    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    IntBasedMersenneTwister random;
    std::optional<PvpResponseData> pvpState;
    std::vector<WaitCallback> waits;
    /// How long a step may go without progress before the watchdog fails it.
    TimeSpan stallLimit = IntegrationTestRunner::kDefaultStallLimit;

    // Member suites.
    std::unique_ptr<LootIntegrationTest> lootIntegrationTest;
    /// Run on demand: every crusade to the end of its last tier.
    std::unique_ptr<CrusadeIntegrationTest> crusadeIntegrationTest;
    std::unique_ptr<TreasureHuntIntegrationTest> treasureHuntIntegrationTest;
    std::unique_ptr<UnitPowerIntegrationTest> unitPowerIntegrationTest;
    /// Not part of the default run: it proves that a full synchronisation keeps what the client holds.
    std::unique_ptr<FullSyncIntegrationTest> fullSyncIntegrationTest;
    /// Run on demand: the festival's player set-up and its boss-arena building blocks.
    std::unique_ptr<FestivalEventIntegrationTest> festivalEventIntegrationTest;
    std::unique_ptr<IIntegrationTestable> testCampaign;
    std::unique_ptr<IIntegrationTestable> testTreasureCaves;

private:
    void OnConnectCompleted(const MaybeError& error);
    void OnSyncWarningReceived(const std::string& eventId, const Error& error, const std::string& gameEventType,
                               const std::string& gameEventTimestamp, bool skipLogUpload);
    bool IsLiveRefused() const;
    /// The event under test; without one the step fails with a reason and null comes back.
    LiveEventProgressionData* HeroChallengeEventOrFail(const TestCallback& callback);
    /// Once the bout's last match is reported, the first reward lane's next claimable tier.
    void ClaimHeroChallengeTierRewardAfterBout(LiveEventProgressionData& liveEvent);
    /// Runs the list and then Finish, with the list's outcome, before the callback.
    void RunAndFinish(std::vector<NamedTestMethod> steps, TestCallback callback);
    void NoteQueueProgress();
    std::vector<NamedTestMethod> DefaultRunSteps();

    Settings& settings;
    const BuildSettings& buildSettings;
    GameServices& gameServices;
    IClientAPI& clientApi;
    int lastGameEventQueueSize = -1;
    int lastTrackingQueueSize = -1;
};

}  // namespace grix
