#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "content/Rarity.h"
#include "content/store/Cost.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitElement.h"
#include "messages/state/GameModeStateDtos.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "progress/small/SacrificerState.h"

namespace grix {

class Archive;
class GameConfig;
class UserProgressionData;
struct CooldownConfig;
struct CrusadeBattleProgressionData;
struct CrusadeConfig;
struct CrusadeSetConfig;
struct CrusadeTierConfig;
struct Encounter;
struct ItemConfig;
struct LockConfig;
struct Product;
struct Reward;
struct RewardResult;
struct UnitTypeConfig;

/// The prizes of the crusade's spin wheel, by their place in a chance table.
GRIX_ENUM(CrusadeSpinReward, HpRefill, SacrificerTimerReset, CreatureBox, Tombstone, PlayPass, Nothing);

/// One crusade: where the player stands in its tiers, sets and encounters, and the run in progress with its line-up of
/// one unit per colour, the player's hit points, the imprisoned units, the sacrificer and enemies that carry over, the
/// spin draws and the cooldowns. Held by the crusades' record, and read by the screens through the queries below.
struct CrusadeProgressionData : std::enable_shared_from_this<CrusadeProgressionData> {
    static constexpr int kLineupSize = 4;

    std::string crusadeProgressId;
    /// A synchronisation replaced the container's records and this one was not among those it kept; see Refresh.
    bool invalid = false;
    int tier = 0;
    int set = 0;
    /// The next encounter of the current set.
    int encounter = 0;
    /// Below 1 in a started run: the run is lost.
    int playerHp = 0;
    /// In the order in which they were taken.
    std::vector<std::string> sacrificedUnits;
    /// One slot per colour; an empty id is an empty slot.
    std::vector<std::string> lineup;
    /// By line-up slot: what its unit added to the player's maximum hit points. Shared with the battle in progress.
    std::shared_ptr<std::vector<int>> lineupPlayerHpContribution;
    /// The last encounter of the set is won and its reward waits.
    bool setCompleted = false;
    /// The last set of the tier is claimed; `tier` is already the next one.
    bool tierCompleted = false;
    /// The next encounter carries the creature-box side quest.
    bool creatureBoxSideQuest = false;
    SacrificerState sacrificer;
    std::vector<CrusadePersistentUnitData> enemies;
    /// Each start of a run activates it, so no activation means never started.
    CooldownState startCrusadeCooldownState;
    std::optional<GeneralCooldownData> startEncounterCooldown;
    /// Activated at each encounter start; the completion gives one attempt back.
    std::optional<GeneralCooldownData> startEncounterLockCooldown;
    /// The server's, at the start of the run. Seeds the wheel.
    int rewardSeed = 0;
    int spinCounter = 0;
    /// The player confirmed the defeat. Only this device knows it.
    bool okDefeatedPressed = false;

    // Not saved.
    const CrusadeConfig* crusadeConfig = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;

    CrusadeProgressionData();

    void Describe(Archive& archive);

    // Binding and life cycle

    void OnLoad(UserProgressionData& root);
    void InitModel(const GameConfig& newGameConfig);
    /// Without `resetUnsynced` the defeat confirmation stays.
    void Reset(bool resetUnsynced);
    /// This record, or the container's current one of the same id once a synchronisation has replaced this.
    std::shared_ptr<CrusadeProgressionData> Refresh();
    void InitLineupPlayerHpContribution();

    // Run transitions

    /// Once the server has accepted the start of a run. Saves.
    void StartNewCrusade(int newRewardSeed);
    /// For bots and tools. Does not save.
    void StartNewBotCrusade(int newTier, int newPlayerHp);
    /// Starts a run on the same tier.
    void RestartTier(const CooldownConfig& cooldownConfig);
    void ResetCrusadeProducts();
    /// Hands the run to the battle that starts.
    void OnStartCrusadeEncounter(const std::string& gameRoundId);
    /// Takes in the battle that ended. The caller saves.
    void CompleteEncounter(const Encounter& completedEncounter, bool victory);
    /// Applies what happened in a battle.
    void ConsumeCrusadeGameRoundData(CrusadeBattleProgressionData& round);
    /// Once the server has granted the set reward. Saves.
    void ClaimSetReward(const std::shared_ptr<RewardResult>& rewardResult);
    /// False, with Nothing, when there is no spin to use. Saves.
    bool ClaimSpin(CrusadeSpinReward& reward, bool cheat);
    /// Below 0 the table follows the spin product's purchases.
    CrusadeSpinReward GenerateSpinReward(int forceSpinIndex);
    /// -1 when the roll lies beyond the table's chances.
    static int GetSpinResult(const std::vector<int>& chances, int seed);
    void HandOutNewSpin();

    // Line-up and hit points

    /// From the server: overwrites, with a log, a slot that holds a unit already.
    void AddUnitToLineup(const UnitTypeConfig& unit);
    /// Refused units are logged and make the answer false; the others are placed. Saves.
    bool ReplaceUnits(const std::vector<const UnitTypeConfig*>& units, bool updateHp);
    /// Only a unit of the current rarity; with `updateHpContribution` the player gains what it adds over its slot's
    /// recorded contribution.
    bool ReplaceUnit(const UnitTypeConfig& unit, bool updateHpContribution);
    int ReplaceUnit2(const UnitTypeConfig& unit, bool updateHpContribution);
    /// Places the unit, and answers what it adds to the maximum hit points.
    int ReplaceUnit(const UnitTypeConfig& unit);
    int UpdateHpContributionForUnit(int lineupIndex, int unitHpContribution);
    /// Never lowers the hit points.
    void RefillHp();

    // Imprisonment

    void SacrificeUnit(const std::string& unitId);
    void ReviveUnits(const std::vector<std::string>* revivedUnits, bool updateHp);
    /// Takes all the boxes held, however few units it frees. Saves.
    bool ClaimCreatureBoxes(const std::vector<std::string>* revivedUnits, bool updateHp);

    // Small setters

    void EnableCreatureBoxSideQuestOnNextEncounter() { creatureBoxSideQuest = true; }
    void ResetSacrificerAttackDelay() { sacrificer.attackDelay = SacrificerState().attackDelay; }
    void ActivateCooldown(DateTime clientTime);
    void ActivateStartCrusadeCooldown(DateTime clientTime);

    // Developer tools

    void Cheat_SetState(int newTier, int newSet, int newEncounter, bool sideQuest);
    void Cheat_SetState(int newTier, int newSet, int newEncounter, bool newSetCompleted, bool newCreatureBoxSideQuest);
    void Cheat_Reset();

    // Position in the content; the stored indices are clamped.

    int GetCurrentTierIndex() const;
    int GetCurrentSetIndex() const;
    int GetCurrentSetIndex(const CrusadeTierConfig& tierConfig) const;
    int GetCurrentEncounterIndex() const;
    /// Null past the last tier.
    const CrusadeTierConfig* GetTierConfiguration(int tierIndex) const;
    const CrusadeTierConfig* GetCurrentTierConfiguration() const;
    const CrusadeSetConfig* GetSetConfiguration(int tierIndex, int setIndex) const;
    const CrusadeSetConfig* GetCurrentSetConfiguration() const;
    const CrusadeSetConfig* GetCurrentSet() const { return GetCurrentSetConfiguration(); }
    int GetNumEncountersInCurrentSet() const;
    int GetNumSetsOnCurrentTier() const;
    bool IsOnLastSet() const;
    bool IsOnLastTier() const;
    /// Null until the set is completed.
    std::shared_ptr<const Reward> GetSetReward() const;
    /// By the number of encounters at which each coming set's reward is reached; the tier's last set is left out.
    std::map<int, const CrusadeSetConfig*> GetUpcomingSets() const;

    // Rarity

    Rarity GetRarity() const;
    /// At the stored encounter index, unclamped.
    Rarity GetCurrentRarity() const;
    Rarity GetCurrentEncounterRarity() const;
    Rarity GetFirstRarity() const;

    // Line-up and units

    /// Builds four empty slots when there are none.
    std::vector<std::string>& GetLineup();
    int GetNumUnitsInLineup() const;
    const UnitTypeConfig* GetUnitInLineup(UnitElement element) const;
    /// One per slot; an empty slot gives none.
    std::vector<std::optional<UnitConfig>> GetUnitConfigs() const;
    std::vector<UnitConfig> GetNonNullLineupUnits(const Encounter& forEncounter) const;
    int GetMaxHp() const;
    /// The health that the player fights the next battle with: the run's, up to the line-up's maximum. A sacrifice
    /// that empties a slot lowers the maximum and leaves the run's health, which can then stand above it.
    int GetHp() const;
    int GetMaxHp(const std::vector<UnitConfig>& units, const std::vector<UnitModifierConfig>* unitModifiers) const;
    bool IsUnitSacrificed(const std::string& unitId) const;
    const std::vector<std::string>& GetSacrificedUnits() const { return sacrificedUnits; }
    int GetNumImprisonedCreatures() const { return static_cast<int>(sacrificedUnits.size()); }
    int GetMaxImprisonedUnits() const;
    bool IsPrisonFull() const;
    const std::vector<CrusadePersistentUnitData>& GetPersistentUnits() const { return enemies; }
    std::vector<const UnitTypeConfig*> GetAvailableUnits() const;
    // By colour, in the order RED, YELLOW, GREEN, PURPLE; other colours are not counted. A unit counts when whether it
    // is imprisoned (in `overrideSacrificed` when given) equals `sacrificed`.
    OrderedMap<UnitElement, int> GetNumUnits(bool sacrificed, const std::vector<std::string>* overrideSacrificed) const;
    OrderedMap<UnitElement, int> GetNumUnitsWithRarity(Rarity rarity, bool sacrificed,
                                                       const std::vector<std::string>* overrideSacrificed) const;
    OrderedMap<UnitElement, int> GetNumUnitsWithCurrentRarity(bool sacrificed,
                                                              const std::vector<std::string>* overrideSacrificed) const;
    int GetNumCreatureBoxes() const;
    int GetNumSpins() const;
    int GetNumActivationsForSpinProduct() const;
    /// While no spin is held, the table one further along.
    int GetCurrentSpinChance(CrusadeSpinReward reward) const;

    // The sacrificer

    int GetSacrificerHp() const { return sacrificer.hp; }
    int GetSacrificerAttackDelay() const { return sacrificer.attackDelay; }
    int GetSacrificerMaxHpAtStartOfTier() const;
    int GetSacrificerCurrentMaxHp() const;

    // Run state

    bool HasNeverStarted() const { return startCrusadeCooldownState.numActivations == 0; }
    bool IsPlayerDefeated() const { return playerHp < 1 && startCrusadeCooldownState.numActivations != 0; }
    bool WaitingForTierUp() const;

    // Locks and availability

    const LockConfig* GetAvailabilityLock() const;
    bool IsCrusadeUnlocked() const;
    bool CanPickLineUpForRarity(Rarity rarity) const;
    bool IsLocked() const;
    bool CanStartNewCrusade() const;
    bool CanPlay() const;
    bool CanPlayOrStart() const;
    bool CanPlayIgnoreCooldown() const;
    bool CanPlayIgnoreLockout() const;
    bool CanAffordToPlayWithPasses() const;
    /// Free without a start product.
    CostAmount GetPlayWithPassesCost() const;
    std::shared_ptr<const Product> GetStartEncounterProduct() const;

    // Cooldowns and attempts

    bool IsOnCooldown(DateTime serverNow) const;
    bool HasEnergyToPlay(DateTime serverNow) const;
    bool IsOnCooldownOrOutOfEnergy() const;
    bool IsOnLockout() const;
    TimeUntilTimerReady GetCrusadeLockoutTime() const;
    TimeUntilTimerReady GetStartEncounterCooldown() const;
    int GetNumRemainingAttempts(DateTime serverTime) const;
    int GetMaxNumAttempts() const;
    TimeUntilTimerReady GetTimeToNewAttempts() const;
    TimeUntilTimerReady GetStartNewCrusadeCooldown() const;

    // Progress shown in the menus

    int GetNumCompletedEncounters(int& total, int& nextSet) const;
    void GetVisibleProgressInTier(int& current, int& total, int& nextSet) const;
    int GetVisibleTierIndex() const;

private:
    UserProgressionData& Root() const;
    // Null while the crusade is not bound to its content.
    const ItemConfig* BoxItem() const;
    const ItemConfig* SpinItem() const;
    void GiveItem(const ItemConfig* item, int amount);
    const UnitTypeConfig* GetUnitType(const std::string& unitId) const;
    std::optional<UnitConfig> CreateUnitConfig(const UnitTypeConfig& unit) const;
    /// The line-up's units as the hero's stats see them.
    int GetMaxHpOfLineup() const;
    std::vector<const UnitTypeConfig*> GetUnlockedUnitsForRarity(Rarity rarity) const;
    void NewEmptyLineup();
};

}  // namespace grix
