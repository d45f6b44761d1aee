/*
 * Converts unit configs to and from a form an archive can hold, with unit types and idols replaced
 * by ids. The constructor derives the id lists from live configs, Describe writes or reads the
 * plain values and the ids, and OnLoaded turns the ids into pointers again. After reading,
 * OnLoaded has to run before the types and idols can be used. The lists are matched by index, so
 * their order must stay the same.
 */
#include "battle/flow/SerializableUnitConfigs.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {

namespace {

/// What a saved line-up keeps of a unit config: everything but its type and idols, which go by id.
struct SavedUnitConfig {
    int rank = 0;
    int attackLevel = 0;
    int spellLevel = 0;
    std::vector<int> filledRuneSlots;
    UnitAbilityStats attackStats;
    UnitAbilityStats spellStats;
    UnitStats additiveStats;
    std::optional<UnitStats> absoluteStats;
    UnitAbilityStats addedAttackStats;
    UnitAbilityStats addedSpellStats;
    UnitAbilityStats finalAttackStats;
    UnitAbilityStats finalSpellStats;
    bool forceSkillsUnlocked = false;

    // The values go in by position, so their order must be that of the fields above; swapping two
    // of the leading ints would still compile. A new field has to be added here, in ToConfig and
    // in Describe.
    static SavedUnitConfig From(const UnitConfig& config) {
        return {config.rank,
                config.attackLevel,
                config.spellLevel,
                config.filledRuneSlots,
                config.attackStats,
                config.spellStats,
                config.additiveStats,
                config.absoluteStats,
                config.addedAttackStats,
                config.addedSpellStats,
                config.finalAttackStats,
                config.finalSpellStats,
                config.forceSkillsUnlocked};
    }

    // Leaves the type and idols as a new UnitConfig has them; OnLoaded fills them in.
    UnitConfig ToConfig() const {
        UnitConfig config;
        config.rank = rank;
        config.attackLevel = attackLevel;
        config.spellLevel = spellLevel;
        config.filledRuneSlots = filledRuneSlots;
        config.attackStats = attackStats;
        config.spellStats = spellStats;
        config.additiveStats = additiveStats;
        config.absoluteStats = absoluteStats;
        config.addedAttackStats = addedAttackStats;
        config.addedSpellStats = addedSpellStats;
        config.finalAttackStats = finalAttackStats;
        config.finalSpellStats = finalSpellStats;
        config.forceSkillsUnlocked = forceSkillsUnlocked;
        return config;
    }

    void Describe(Archive& archive) {
        GRIX_FIELDS(archive, rank, attackLevel, spellLevel, filledRuneSlots, attackStats, spellStats, additiveStats,
                    absoluteStats, addedAttackStats, addedSpellStats, finalAttackStats, finalSpellStats,
                    forceSkillsUnlocked);
    }
};

}  // namespace

SerializableUnitConfigs::SerializableUnitConfigs(std::vector<UnitConfig> configs) : unitConfigs(std::move(configs)) {
    // Runs over the member because the parameter has been moved from. A null unit or idol still
    // adds an entry, so index 2 means the same config in all three lists.
    for (const UnitConfig& config : unitConfigs) {
        unitIds.push_back(config.unit != nullptr ? config.unit->id : std::string());
        std::vector<std::string>& idols = unitIdols.emplace_back();
        for (const ItemConfig* idol : config.idols) {
            idols.push_back(idol != nullptr ? idol->id : std::string());
        }
    }
}

void SerializableUnitConfigs::OnLoaded(const GameConfig& gameConfig) {
    // The shorter list sets the bound: 4 configs with 3 ids leave the last config untouched.
    const size_t count = std::min(unitIds.size(), unitConfigs.size());
    for (size_t index = 0; index < count; ++index) {
        UnitConfig& config = unitConfigs[index];
        config.unit = gameConfig.GetUnit(unitIds[index], true);
        if (index < unitIdols.size()) {
            // Clearing first keeps a second call from doubling the idols.
            config.idols.clear();
            for (const std::string& idolId : unitIdols[index]) {
                config.idols.push_back(gameConfig.GetItem(idolId, false));
            }
        }
    }
}

void SerializableUnitConfigs::Describe(Archive& archive) {
    std::vector<SavedUnitConfig> saved;
    if (archive.IsWriting()) {
        for (const UnitConfig& config : unitConfigs) {
            saved.push_back(SavedUnitConfig::From(config));
        }
    }
    // The saved values replace the list only when reading and when Field answers true; otherwise
    // the configs stay as they are.
    if (archive.Field("unitConfigs", saved) && archive.IsReading()) {
        unitConfigs.clear();
        for (const SavedUnitConfig& config : saved) {
            unitConfigs.push_back(config.ToConfig());
        }
    }
    GRIX_FIELDS(archive, unitIds, unitIdols);
}

}  // namespace grix
