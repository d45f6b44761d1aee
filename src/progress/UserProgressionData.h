#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/Archive.h"
#include "base/DateTime.h"
#include "base/Event.h"
#include "base/TimeSpan.h"
#include "content/GameMode.h"

namespace grix {

class GameConfig;
class Settings;
struct AchievementsProgressionData;
struct ActiveGameRounds;
struct AdsProgressionData;
struct BattlePassProgressionData;
struct BattleProgressionData;
struct BountiesProgressionData;
struct BuffsProgressionData;
struct CooldownPoolsProgressionData;
struct CraftingProgressionData;
struct CrusadesProgressionData;
struct DebugProgressionData;
struct DynamicLongPollingChannelsProgressionData;
struct EnergyProgressionData;
struct ExperimentProgressionData;
struct FtueProgressionData;
struct GameConfigProgressionData;
struct GuildProgressionData;
struct HeroProgressionData;
struct HeroSpellsProgressionData;
struct HighScoreProgressionData;
struct InboxProgressionData;
struct ItemProgressionData;
struct LeaderboardsProgressionData;
struct LiveEventsProgressionData;
struct LocationStateResolver;
struct LocationsProgressionData;
struct LootProgressionData;
struct LoyaltyProgressionData;
struct PlayerProfileProgressionData;
struct PvpProgressionData;
struct QuestsDataView;
struct QuestsProgressionData;
struct RecipeAutoMigrationData;
struct ReferralProgressionData;
struct RewardSchedulesProgressionData;
struct RightToBeForgottenProgressionData;
struct ScorePoolsProgressionData;
struct StoreProgressionData;
struct TermsOfServiceProgressionData;
struct TreasureCavesProgressionData;
struct TreasureHuntsProgressionData;
struct UnitProgressionData;
struct Universe;
struct UserChannelEventProgressionData;

/// The root of the player's progress: owns one record per feature, each at a fixed address for the run, and decides
/// when the save file is written. Whoever changes a record asks the root to save, at once or after a delay.
///
/// The records are only declared here, so include the header of each one that you use. See also ProgressRecord.
class UserProgressionData : public Tracked {
    // First, because the records below are made into it.
    std::vector<std::shared_ptr<void>> ownedRecords;

public:
    /// The format that this build writes.
    static constexpr int currentVersion = 15;

    int version = 0;
    /// The first completed start of the app has been tracked.
    bool appStarted = false;
    /// The start items and the start equipment have been granted.
    bool claimedStartState = false;
    /// Switches saving off, for test runs.
    bool neverSave = false;

    // In the save file.
    TermsOfServiceProgressionData& tos = Own<TermsOfServiceProgressionData>();
    RightToBeForgottenProgressionData& rtbf = Own<RightToBeForgottenProgressionData>();
    LocationsProgressionData& locations = Own<LocationsProgressionData>();
    EnergyProgressionData& energy = Own<EnergyProgressionData>();
    QuestsProgressionData& quests = Own<QuestsProgressionData>();
    QuestsDataView& questsDataView = Own<QuestsDataView>();
    HeroProgressionData& hero = Own<HeroProgressionData>();
    BuffsProgressionData& buffs = Own<BuffsProgressionData>();
    FtueProgressionData& ftue = Own<FtueProgressionData>();
    LootProgressionData& loot = Own<LootProgressionData>();
    InboxProgressionData& inbox = Own<InboxProgressionData>();
    ExperimentProgressionData& experiment = Own<ExperimentProgressionData>();
    StoreProgressionData& store = Own<StoreProgressionData>();
    GuildProgressionData& guild = Own<GuildProgressionData>();
    ItemProgressionData& items = Own<ItemProgressionData>();
    UnitProgressionData& units = Own<UnitProgressionData>();
    RewardSchedulesProgressionData& rewardSchedules = Own<RewardSchedulesProgressionData>();
    LoyaltyProgressionData& loyalty = Own<LoyaltyProgressionData>();
    LiveEventsProgressionData& liveEvents = Own<LiveEventsProgressionData>();
    AchievementsProgressionData& achievements = Own<AchievementsProgressionData>();
    HeroSpellsProgressionData& heroSpells = Own<HeroSpellsProgressionData>();
    ReferralProgressionData& referral = Own<ReferralProgressionData>();
    AdsProgressionData& ads = Own<AdsProgressionData>();
    TreasureCavesProgressionData& treasureCaves = Own<TreasureCavesProgressionData>();
    PvpProgressionData& pvp = Own<PvpProgressionData>();
    BountiesProgressionData& bounties = Own<BountiesProgressionData>();
    CrusadesProgressionData& crusades = Own<CrusadesProgressionData>();
    TreasureHuntsProgressionData& treasureHunt = Own<TreasureHuntsProgressionData>();
    HighScoreProgressionData& highScore = Own<HighScoreProgressionData>();
    CooldownPoolsProgressionData& cooldownPools = Own<CooldownPoolsProgressionData>();
    ScorePoolsProgressionData& scorePools = Own<ScorePoolsProgressionData>();
    LeaderboardsProgressionData& leaderboards = Own<LeaderboardsProgressionData>();
    DebugProgressionData& debug = Own<DebugProgressionData>();
    GameConfigProgressionData& gameConfigData = Own<GameConfigProgressionData>();

    /// The battle in progress, which has a file of its own.
    BattleProgressionData& gameRound = Own<BattleProgressionData>();

    // Kept for the run only.
    BattlePassProgressionData& battlePass = Own<BattlePassProgressionData>();
    ActiveGameRounds& activeGameRounds = Own<ActiveGameRounds>();
    DynamicLongPollingChannelsProgressionData& dynamicLongPollingChannels =
        Own<DynamicLongPollingChannelsProgressionData>();
    UserChannelEventProgressionData& userChannelEventProgressionData = Own<UserChannelEventProgressionData>();
    LocationStateResolver& locationStateResolver = Own<LocationStateResolver>();
    RecipeAutoMigrationData& recipeMigrator = Own<RecipeAutoMigrationData>();
    CraftingProgressionData& crafting = Own<CraftingProgressionData>();
    PlayerProfileProgressionData& playerProfiles = Own<PlayerProfileProgressionData>();

    /// Raised by every save, with whether the file is to be written. A handler whose write fails calls SaveSoon.
    Event<UserProgressionData&, bool> onSave;

    UserProgressionData();
    UserProgressionData(const UserProgressionData&) = delete;
    UserProgressionData& operator=(const UserProgressionData&) = delete;
    ~UserProgressionData();

    void Describe(Archive& archive);

    /// Runs once, after loading and migration.
    void OnLoad();
    /// Binds the records to the content, after every load of it. The universe is null where no designed assets are
    /// loaded. All three must outlive the record.
    void InitModel(const Universe* newUniverse, const GameConfig& newGameConfig, const Settings& settings);
    /// Makes this the record of a new player.
    void Reset();
    /// Grants what a new player starts with. Returns false when that has been done before.
    bool SetStartState(const GameConfig& content);
    /// Whether this build can read the record.
    bool CheckVersion() const { return version <= currentVersion; }
    /// Drops what the server made from an earlier game config, and will send again.
    void ClearDynamicData();
    /// Once a frame, late.
    void Update();

    /// Null until InitModel.
    const GameConfig* GetGameConfig() const { return gameConfig; }
    const Universe* GetUniverse() const { return universe; }

    /// A full player state from the server has been applied during this run.
    bool DidGetPlayerStateOnce() const { return didGetPlayerStateOnce; }
    /// The same, since the content was last bound.
    bool DidGetPlayerStateForCurrentGameConfig() const { return didGetPlayerStateForCurrentGameConfig; }

    /// With false nothing is written, and a delayed save stays pending.
    void SaveNow(bool save = true);
    /// Within a few seconds, for changes of little value.
    void SaveSoon();
    /// For several changes that follow one another within a frame.
    void SaveAfterFrame();
    void SaveIfUnsaved();
    void SaveIfDelayedSaveTimePassed();
    bool IsSavePending() const { return saveAt.has_value(); }

    /// The rarity locks that the player could open now, in the modes whose locations are unlocked.
    int GetTotalAmountOfUnlockableRarityLocksInGameModes(const GameConfig& content) const;
    /// The modes that have such a lock, whether or not their locations are unlocked.
    std::vector<GameMode> GetGameModesWithUnlockableRarityLocks() const;

private:
    template <class Record>
    Record& Own();

    void OnGameStateSynced();
    void SaveLaterInternal(TimeSpan delay);
    void SaveInternal(bool save);

    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    bool didGetPlayerStateOnce = false;
    bool didGetPlayerStateForCurrentGameConfig = false;
    /// When the delayed save is due, by the device's clock.
    std::optional<DateTime> saveAt;
    int savesBatched = 0;
};

/// Spares the writer a second root to compare defaults with, which would listen to the game's events as well.
template <>
struct Codec<UserProgressionData> {
    static void Transfer(Archive& archive, UserProgressionData& data);
};

}  // namespace grix
