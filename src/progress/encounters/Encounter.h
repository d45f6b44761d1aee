#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/TimeSpan.h"
#include "battle/definitions/UnitStatModifier.h"
#include "battle/definitions/skills/SpellConfig.h"
#include "content/heroes/EquipmentMap.h"
#include "content/lineups/LineupRestriction.h"
#include "content/units/UnitConfig.h"

namespace grix {

class GameConfig;
class UserProgressionData;
enum class GameMode;
struct GuildChallengeActiveEncounterData;
struct ItemConfig;
struct LiveEventsProgressionData;
struct PvpMatch;

enum class FtueStep;
enum class LiveEventType;
struct BossArenaEncounter;
struct BountyEncounter;
struct CrusadeEncounter;
struct GuildBossEncounter;
struct GuildChallengeEncounter;
struct HeroChallengeEncounter;
struct Item;
struct Level;
struct LevelPowerScale;
struct MaxLootConfigDto;
struct Product;
struct PvpEncounter;
struct QuestEncounter;
struct Reward;
struct SkillTutorial;
struct SkillTutorialMetaData;
struct TreasureCavesEncounter;
struct TreasureCavesEventEncounter;
struct TreasureHuntEncounter;
struct UnitLootNodeOverrides;

/// One battle that the player is about to fight, or is fighting: where, against what, with whom and for what.
/// Made by the screen that offers it, and shared from there to the end of the battle.
struct Encounter {
    // What only one mode needs. At most one of these is set.
    std::shared_ptr<BountyEncounter> bounty;
    std::shared_ptr<PvpEncounter> pvp;
    std::shared_ptr<HeroChallengeEncounter> heroChallenge;
    std::shared_ptr<GuildChallengeEncounter> guildChallenge;
    std::shared_ptr<CrusadeEncounter> crusade;
    std::shared_ptr<GuildBossEncounter> guildBoss;
    std::shared_ptr<TreasureCavesEventEncounter> treasureCavesEvent;
    std::shared_ptr<TreasureHuntEncounter> treasureHuntEncounter;
    std::shared_ptr<TreasureCavesEncounter> treasureCavesEncounter;
    std::shared_ptr<BossArenaEncounter> bossArenaEncounter;

    std::shared_ptr<QuestEncounter> questEncounter;
    const SkillTutorial* skillTutorial = nullptr;
    std::shared_ptr<SkillTutorialMetaData> skillTutorialMeta;

    const LocationConfig* location = nullptr;
    const Level* level = nullptr;
    /// Null when the encounter is not scaled to `power`.
    std::shared_ptr<LevelPowerScale> powerScale;
    int power = 0;
    // Below 0 these follow from the level.
    int enemyMaxHp = -1;
    int enemyStartHp = -1;
    int enemyLevel = -1;
    /// In the campaign, 0 is normal and 1 heroic.
    int encounterIndex = 0;
    /// Given back when the start fails.
    int totalEnergyCost = 0;
    /// The enemy's health carries over between attempts.
    bool persistedEnemyHp = false;
    std::string prePostGameVisualOverrideId;

    std::optional<LineupFiltersConfig> lineupRestriction;
    LineupRestriction simpleLineupRestriction;
    FtueStep collectionLockId{};
    std::optional<FiltersConfig> equippedSpellsFilters;
    std::vector<UnitModifierConfig> unitModifiers;
    /// The same, as the screens show them.
    std::optional<std::vector<UnitStatModifier>> playerUnitStatModifiers;

    /// Null for the location's own.
    std::shared_ptr<const Reward> reward;
    bool noLootOnFail = false;
    /// Empty outside a live event, and the type then means nothing.
    std::string liveEventId;
    LiveEventType liveEventType{};
    std::shared_ptr<const MaxLootConfigDto> maxLoot;

    /// Those of the line-up that the level lets take part.
    std::vector<UnitConfig> playerUnits;
    std::vector<const UnitTypeConfig*> playerUnitTypes;
    /// The whole line-up.
    std::vector<UnitConfig> playerUnitsForHeroStatsContribution;
    std::vector<SpellConfig> playerHeroSpells;
    std::vector<SpellConfig> opponentHeroSpells;
    std::vector<SpellConfig> defaultSpells;
    std::optional<EquipmentMap> playerEquipment;
    std::optional<EquipmentMap> opponentEquipment;
    int playerTeamPower = 0;

    /// Paid for to start.
    std::shared_ptr<const Product> startEncounterProduct;
    /// Offered to a player who is out of passes.
    std::shared_ptr<const Product> playPassProduct;
    Rarity rarity = Rarity::Common;
    std::shared_ptr<const UnitLootNodeOverrides> unitLootNodeOverrides;
    /// Null for the standard energy.
    const Item* energyItem = nullptr;

    bool autoStartFromMain = true;
    /// A term key.
    std::string encounterName;
    bool hasAutoPick = false;
    bool skipIntro = false;
    bool isTutorialEncounter = false;

    Encounter() = default;
    Encounter(const LocationConfig* location, const Level* level, int encounterIndex);
    /// The next encounter of the same road: the place, level, mode records of the bounty, the arena and the
    /// tournament, the restrictions, modifiers, reward, live event, costs, spells and gear. Units, power, hit points,
    /// the other mode records and the costs paid are left as new.
    static std::shared_ptr<Encounter> CreateNext(const Encounter& encounter);

    GameMode GetGameMode() const;
    /// The location's own when none is set.
    std::shared_ptr<const Reward> GetReward(bool firstTime) const;
    const ItemConfig* GetStartEncounterProductItem(const GameConfig& gameConfig) const;
    int GetEnemyLevel() const;
    /// A power below 1 keeps the scale there is.
    void ScaleToPower(int newPower);
    int GetEnemyMaxHp() const;
    bool ShouldShowTutorialInLevel(const UserProgressionData& userProgressionData, bool showCompletedTutorials) const;
    /// Whether the player's buffs go with this encounter.
    bool UseBuffs(const UserProgressionData& userProgressionData, bool showCompletedTutorials) const;
    bool StartEncounterRequiresOnline(bool cheat) const;

    // The line-up

    /// Every unit of the contribution line-up feeds the hero's stats; only those of the line-up whose elements the
    /// level allows fight.
    void UpdatePlayerUnits(const std::vector<const UnitTypeConfig*>& lineup,
                           const std::vector<const UnitTypeConfig*>& heroStatContributionLineup,
                           const UserProgressionData& userProgressionData, const GameConfig& gameConfig);
    /// From ready units. Only the level's required elements count here, unless restrictions are ignored.
    void UpdatePlayerUnits(const std::vector<UnitConfig>& units, bool ignoreLevelLineupRestrictions);
    /// Sun, then Moon, once.
    void InitDefaultSpells(const UserProgressionData& userProgressionData, const GameConfig& gameConfig);
    /// Sun at 0 and Moon at 1; either may be null. Levels and charges come from the player's record.
    void UpdatePlayerSpells(const UserProgressionData& userProgressionData,
                            const std::vector<const ItemConfig*>& spellLineup);
    void UpdatePlayerSpells(const UserProgressionData& userProgressionData,
                            const std::vector<SpellConfig>& spellConfigs);
    /// A slot beyond `charges` has no limit.
    void SetPlayerSpells(const std::vector<const ItemConfig*>& spellItems, const std::vector<int>& levels,
                         const std::vector<int>& charges);
    /// No opponent spells before the player begins to attune, the second from attunement level 4.
    void SetOpponentSpellsLimitedByPlayerProgression(const std::vector<SpellConfig>& spellConfigs,
                                                     const UserProgressionData& userProgressionData);
    void SetOpponentSpells(std::vector<SpellConfig> spellConfigs) { opponentHeroSpells = std::move(spellConfigs); }

    bool PlayerLineupMatchesRestrictions(const UserProgressionData& userProgressionData) const;
    bool PlayerSpellsMatchesRestrictions() const;
    std::vector<std::string> GetEquippedSpellsTags() const;
    bool HasLineupRestrictions() const { return simpleLineupRestriction.HasRestrictions(); }
    /// Asks about the derived stat modifiers.
    bool HasUnitModifiers() const { return playerUnitStatModifiers && !playerUnitStatModifiers->empty(); }

    // The opponent

    bool ShouldCoinFlip() const;
    /// That of the arena, else of the tournament, else of the guild challenge: the first of them that is set decides.
    const PvpMatch* GetPvPMatch() const;
    /// Null for a mode without opponent units.
    const std::vector<UnitConfig>* GetOpponentUnitConfigs() const;

    // Progress ids; empty for none

    std::string GetBountyProgressId() const;
    std::string GetGameModeProgressId() const;
    std::string GetTreasureCaveProgressId() const;
    std::string GetCrusadeProgressId() const;
    /// The running battle against this encounter's bout in its live event's guild challenge; null when there is none.
    const GuildChallengeActiveEncounterData* GetGuildChallengeActiveEncounter(
        const LiveEventsProgressionData& liveEvents) const;
    /// Zero without a running battle.
    TimeSpan GetGuildChallengeTimeUntilActiveEncounterTimeout(const LiveEventsProgressionData& liveEvents) const;

    /// The content's own list.
    const std::vector<std::string>& GetTags() const;
    std::vector<std::string> GetTagsFromLineup() const;
    std::vector<std::string> GetPlayerUnitIds() const;
};

}  // namespace grix
