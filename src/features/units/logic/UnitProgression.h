#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "content/GameMode.h"
#include "content/items/ItemType.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitEnums.h"
#include "messages/responses/DeveloperResponses.h"

namespace grix {

class FtueTrackingService;
class GameConfig;
class GameEventService;
class Settings;
class UserProgression;
class UserProgressionData;
struct Encounter;
struct ItemConfig;
struct LiveEventProgressionData;
struct LocationConfig;
struct UnitTypeConfig;
struct UnitUpgradeSlot;

/// The one way the player's collection changes outside battles: summons, rune slots, rank-ups, ability level-ups,
/// idols and line-ups. Each action checks locally, takes its cost from the inventory, changes the unit, sends one game
/// event, saves and tells the screens; the server's later full state replaces whatever it disagrees with. A refusal
/// returns false and changes nothing.
class UnitProgression : public Tracked {
public:
    UnitProgression(UserProgression& userProgression, UserProgressionData& userProgressionData,
                    GameEventService& gameEventService, FtueTrackingService& ftueTrackingService,
                    const GameConfig& gameConfig, const Settings& settings);

    /// After every successful ability level-up.
    static inline StaticEvent<> onAbilityUpgraded;

    // Summons

    bool SummonUnit(const UnitTypeConfig* unit, bool save, bool online);
    /// Summons when possible, and puts the unit into the default line-up when its element has no unit there.
    bool SummonUnitIfAvailable(const UnitTypeConfig* unit);
    void SummonAllAvailableUnits();
    /// For a unit that the player does not own; checks nothing and costs nothing.
    void AddUnit(const UnitTypeConfig* unit, const std::string& itemId, bool save, bool online);
    void UnlockUnitLocally(const UnitTypeConfig* unit, bool save, bool onlyLocal);

    // Ranks and abilities

    /// Fills one rune slot of the unit's rank. `cheat` grants what is missing first; `skipDelayedXp` gives the hero
    /// experience at once instead of through the inbox.
    bool UpgradeUnit(const UnitTypeConfig* unit, int slot, bool cheat, bool skipDelayedXp);
    /// The caller checks CanRankUpUnit first, which also tests the top rank.
    bool RankUp(const UnitTypeConfig* unit);
    bool LevelUpAbility(const UnitTypeConfig* unit, UnitAbility ability);

    // Idols

    bool ApplyIdol(const UnitTypeConfig* unit, IdolSlot slot, const ItemConfig* idol);
    /// `idol` is the one in the slot; it goes back to the inventory for a ticket.
    bool RemoveIdol(const std::string& unitId, IdolSlot slot, const ItemConfig* idol, bool cheat);
    bool DismantleIdol(const ItemConfig* idol);
    bool DismantleEquippedIdol(const std::string& unitId, IdolSlot slot, const ItemConfig* idol);

    // What is affordable, at once

    /// Rank-ups, then slots, then spell and attack level-ups.
    void ApplyAllAvailableUpgradesForUnit(const UnitTypeConfig* unit);
    void ApplyAllAvailableUnitUpgrades();
    void ApplyAllAvailableRankUpsForUnit(const UnitTypeConfig* unit);
    void ApplyAllAvailableGemsForUnit(const UnitTypeConfig* unit);
    void ApplyAllAvailableLevelUpsForUnitAbility(const UnitTypeConfig* unit, UnitAbility ability);

    void ReportUnitProgressAchievement();
    /// With the auto-upgrade setting on, creature stones that arrive go into their unit.
    void OnItemAdded(const ItemConfig* item, int amount, bool isCheat, DateTime clientTime);

    /// Empty for an unknown upgrade.
    static std::string GetUnitUpgradeTrackingString(const UnitUpgradeSlot* slot);

    // Line-ups

    const UnitTypeConfig* GetUnitInLineup(UnitElement element, const std::string& lineupId) const;
    /// Some modes fall back on the default line-up, and copy its unit into their own.
    const UnitTypeConfig* GetUnitInLineup(UnitElement element, GameMode gameMode, const std::string& lineupId);
    /// The unit that the pre-game screen shows for the element.
    const UnitTypeConfig* GetUnitInLineup(UnitElement element, const LocationConfig* location,
                                          const LiveEventProgressionData* liveEvent, const Encounter& encounter,
                                          bool restrictionsOrStatModifiers);
    bool HasUnitInLineup(UnitElement element, GameMode gameMode, const std::string& lineupId);
    bool HasAllUnitsInLineup(GameMode gameMode, const std::string& lineupId);
    const UnitTypeConfig* GetFallBackUnitInLineup(UnitElement element, const std::string& lineupId);
    std::vector<const UnitTypeConfig*> GetUnitLineup(const std::vector<UnitElement>& requiredElements,
                                                     GameMode gameMode);
    void AddUnitsToLineupIfNotAlreadyAdded(GameMode gameMode);

    bool UpdateLineup(UnitElement element, const std::string& lineupId, const std::string& unitId, bool save,
                      bool sync);
    bool UpdateLineup(UnitElement element, LiveEventProgressionData* liveEvent, const Encounter& encounter,
                      const std::string& unitId);
    /// Changes nothing when any unit is not owned.
    void SetLineup(const std::vector<const UnitTypeConfig*>& units, LiveEventProgressionData* liveEvent,
                   const Encounter& encounter);
    // These two store without checks.
    void RequestUpdateLineup(UnitElement element, const std::string& lineupId, const std::string& unitId, bool save,
                             bool sync);
    void RequestSetLineup(const std::vector<const UnitTypeConfig*>& units, const std::string& lineupId, bool save,
                          bool sync);
    /// Where units of the encounter are written; empty with `isHandledInLiveEvent` for the event's own line-up.
    std::string GetLineupId(const LiveEventProgressionData* liveEvent, const Encounter& encounter,
                            bool& isHandledInLiveEvent) const;

    const ItemConfig* GetSpellInLineup(SpellSlotType slot, const std::string& lineupId);
    const ItemConfig* GetSpellInLineup(SpellSlotType slot, GameMode gameMode, const std::string& lineupId);
    const ItemConfig* GetSpellInLineup(SpellSlotType slot, const LiveEventProgressionData* liveEvent,
                                       const Encounter& encounter);
    /// The slot's standard spell when owned, stored into the line-up when an id is given.
    const ItemConfig* GetFallBackSpellInLineup(SpellSlotType slot, const std::optional<std::string>& lineupId);
    /// Moon first; null where no spell is available.
    std::array<const ItemConfig*, 2> GetSpellLineup(GameMode gameMode);
    bool UpdateLineupSpell(SpellSlotType slot, LiveEventProgressionData* liveEvent, const Encounter& encounter,
                           const ItemConfig* spell, bool save);
    bool UpdateLineupSpell(SpellSlotType slot, const std::string& lineupId, const ItemConfig* spell, bool save);
    void RequestUpdateLineupSpells(SpellSlotType slot, const std::string& lineupId, const std::string& spellItemId,
                                   bool save);

    // Developer cheats

    void Cheat_AddMissingItems(bool hasEnoughShards, const ItemConfig* shard, int numShards, bool hasEnoughGold,
                               int goldCost);
    void Cheat_SummonUnit(const UnitTypeConfig* unit, bool save, bool online);
    void Cheat_SummonAllUnits();
    void Cheat_RemoveUnit(const UnitTypeConfig* unit);
    void Cheat_SetUnitRank(const std::vector<const UnitTypeConfig*>& units, int rank, bool save);
    void Cheat_FillAllSlots(const UnitTypeConfig* unit);
    void Cheat_ClearRuneSlotOnUnit(const UnitTypeConfig* unit, int slot);
    void Cheat_SetAbilityLevel(const std::vector<std::string>& unitIds, std::optional<int> attackLevel,
                               std::optional<int> spellLevel, bool save);
    void Cheat_SetAbilityLevel(const std::string& unitId, UnitAbility ability, int level, bool save);
    void Cheat_GetUnitPower(const std::vector<const UnitTypeConfig*>& units,
                            std::function<void(std::optional<std::vector<UnitPowerDto>>)> callback);
    void Cheat_DebugUnitLootWeights(std::function<void(std::optional<UnitWeightsResponseDto>)> callback);
    void Cheat_RemoveUnitFromLineup(UnitElement element, const std::string& lineupId);

private:
    void TransmuteSurplusStones(const UnitTypeConfig* unit);
    void CheatAddItem(const ItemConfig* item, int amount, bool sendGameEvent);
    bool CanUseSpell(const ItemConfig* spell) const;
    /// The stored spell when it may be used in that mode, else the fallback.
    const ItemConfig* GetSpellInLineupForMode(SpellSlotType slot, const std::string& lineupId, GameMode gameMode);
    const UnitTypeConfig* LookUpUnit(const std::string& unitId) const;

    GameEventService& gameEventService;
    UserProgressionData& userProgressionData;
    FtueTrackingService& ftueTrackingService;
    const GameConfig& gameConfig;
    UserProgression& userProgression;
    const Settings& settings;
};

}  // namespace grix
