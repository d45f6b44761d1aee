#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/definitions/UnitStatModifier.h"
#include "battle/definitions/skills/SpellConfig.h"
#include "content/heroes/EquipmentMap.h"
#include "content/lineups/LineupRestriction.h"
#include "content/units/UnitConfig.h"

namespace grix {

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

    // TODO(EncounterProgression): the constructors, the scaling to a power and the queries over the mode parts.
};

}  // namespace grix
