#pragma once

#include "base/Owned.h"
#include "sdk/events/PlayerEventSender.h"

namespace grix {

class GameConfig;
class GameConfigUpgradeManager;
class GameEventService;
class GameServices;
class IClientAPI;
class LogAutoUploadManager;
class Settings;
class UserProgressionData;
enum class UnitElement;
struct Universe;

class AchievementsProgression;
class AdsProgression;
class BattlePassProgression;
class BountyMobProgression;
class BountyProgression;
class BuffProgression;
class ChannelEventProgression;
class ChannelPoller;
class CraftingProgression;
class CrusadeProgression;
class DebugProgression;
class EgpProgression;
class EncounterProgression;
class EnergyProgression;
class ExperimentProgression;
class ExperimentSynchronizer;
class FtueProgression;
class GuildBossBuffProgression;
class GuildBossProgression;
class GuildChallengeProgression;
class GuildProgression;
class HeroChallengeProgression;
class HeroProgression;
class HeroSpellsProgression;
class InboxProgression;
class ItemProgression;
class LeaderboardPeriodProgression;
class LeaderboardProgression;
class LiveEventsProgression;
class LoyaltyProgression;
class PlayerProfileProgression;
class ProductProgression;
class PvpPeriodProgression;
class PvpProgression;
class QuestsProgression;
class RaidProgression;
class ReferralProgression;
class RewardScheduleProgression;
class RightToBeForgottenProgression;
class TermsOfServiceProgression;
class TreasureCavesEventProgression;
class TreasureCavesProgression;
class TreasureCavesSimulationProgression;
class UnitProgression;
class UserChannelEventProgression;

/// The one owner of the game's feature logic. Built once per run, after the player record has been loaded and bound
/// to the content, and kept until the process ends. Screens, services and other logic objects reach a feature
/// through the members below, each built exactly once by the constructor, in the order of its declaration, and
/// never null afterwards. A logic object may read the members built before it while it is constructed, never one
/// built after it.
class UserProgression {
public:
    UserProgression(GameServices& gameServices, GameEventService& gameEventService,
                    UserProgressionData& userProgressionData, const Universe& universe, Settings& settings,
                    GameConfig& gameConfig, LogAutoUploadManager& logAutoUploadManager,
                    GameConfigUpgradeManager& gameConfigUpgradeManager, IClientAPI& clientApi);
    UserProgression(const UserProgression&) = delete;
    UserProgression& operator=(const UserProgression&) = delete;
    ~UserProgression();

    /// Grants the start state when the record has not claimed it yet and only then sends its claim. When the record
    /// had claimed before, nothing is sent and `callback` is never called. `callback` may be empty.
    void ClaimStartState(EmptyEventCallback callback = {});

    /// The per-frame tick: brings the polled channels up to date, asks for ended schedules, starts and claims timed
    /// things. The composition root calls it once per frame.
    void Update();

    /// The number of owned units whose unit config has exactly this element.
    int GetOwnedUnitOfElementAmount(UnitElement element) const;
    /// How many of red, purple, green and yellow occur among the owned units (0 to 4).
    int GetOwnedUnitElementsAmount() const;

    // Developer operations, for the debug menus, developer keys, cheat buttons and integration tests. They check
    // nothing beyond what the operations they call check.
    void Debug_NewUser();
    void Debug_SetStartState(EmptyEventCallback callback, bool clearQueue);
    void Debug_SetStartState2(EmptyEventCallback callback);
    void Cheat_Ftue();
    void Cheat_Next(bool summonAvailableUnits, bool elite);
    /// Makes one step of progress; false when nothing could be done.
    bool Cheat_Next2(bool summonAvailableUnits, bool elite);

    // Shared references, set by the constructor and never replaced; the facade does not own them.
    UserProgressionData& userProgressionData;
    GameConfig& gameConfig;
    GameConfigUpgradeManager& gameConfigUpgradeManager;
    GameServices& gameServices;
    const Universe& universe;
    Settings& settings;
    GameEventService& gameEventService;
    LogAutoUploadManager& logAutoUploadManager;
    IClientAPI& clientApi;

    // Owned logic objects, in the order of construction.
    Owned<ChannelPoller> channelPoller;
    Owned<PlayerProfileProgression> playerProfiles;
    Owned<ChannelEventProgression> channelEventProgression;
    Owned<InboxProgression> inboxProgression;
    Owned<EncounterProgression> encounterProgression;
    Owned<RaidProgression> raidProgression;
    Owned<RewardScheduleProgression> rewardScheduleProgression;
    Owned<FtueProgression> ftueProgression;
    Owned<QuestsProgression> questsProgression;
    Owned<HeroProgression> heroProgression;
    Owned<UnitProgression> unitProgression;
    Owned<ItemProgression> itemProgression;
    Owned<ProductProgression> productProgression;
    Owned<EnergyProgression> energyProgression;
    Owned<ExperimentProgression> experimentsProgression;
    Owned<GuildProgression> guildProgression;
    Owned<GuildBossProgression> guildBossProgression;
    Owned<GuildBossBuffProgression> guildBossBuffProgression;
    Owned<BountyProgression> bountyProgression;
    Owned<BountyMobProgression> bountyMobProgression;
    Owned<PvpProgression> pvpProgression;
    Owned<PvpPeriodProgression> pvpPeriodProgression;
    Owned<LeaderboardPeriodProgression> leaderboardPeriodProgression;
    Owned<CrusadeProgression> crusadeProgression;
    Owned<EgpProgression> egpProgression;
    Owned<TreasureCavesProgression> treasureCavesProgression;
    Owned<TreasureCavesSimulationProgression> treasureCavesSimulationProgression;
    Owned<TreasureCavesEventProgression> treasureCavesEventProgression;
    Owned<LiveEventsProgression> liveEventsProgression;
    Owned<HeroChallengeProgression> heroChallengeProgression;
    Owned<GuildChallengeProgression> guildChallengeProgression;
    Owned<LeaderboardProgression> leaderboardProgression;
    Owned<UserChannelEventProgression> userChannelEventProgression;
    Owned<AchievementsProgression> achievementsProgression;
    Owned<LoyaltyProgression> loyaltyProgression;
    Owned<CraftingProgression> craftingProgression;
    Owned<HeroSpellsProgression> heroSpellsProgression;
    Owned<ReferralProgression> referralProgression;
    Owned<BuffProgression> buffProgression;
    Owned<TermsOfServiceProgression> termsOfServiceProgression;
    Owned<DebugProgression> debugProgression;
    Owned<RightToBeForgottenProgression> rtbf;
    Owned<AdsProgression> adsProgression;
    Owned<BattlePassProgression> battlePassProgression;

private:
    /// The experiment logic holds it by reference, so it lives here beside it.
    Owned<ExperimentSynchronizer> experimentSynchronizer;
};

}  // namespace grix
