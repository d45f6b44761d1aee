/*
 * Walks catalogue data and logs what is missing, without changing it or returning a result. The
 * checks of UniverseValidator that are not static read the universe it refers to, so that universe
 * must outlive it; the static ones work on the list or skill they are given. MultiverseValidator
 * makes sure there is a universe and then runs the null check of its lists. The game config
 * functions form a separate chain, from the config to each product to its name, and look names up
 * in the loaded term table. No check relies on another having run, so they can be called in any
 * order.
 */
#include "content/catalogue/UniverseValidator.h"

#include "base/Strings.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/store/Product.h"
#include "core/text/Localization.h"
#include "engine/scene/EngineLog.h"

namespace grix {
namespace {

constexpr std::string_view kTermPrefix = "term:";

// Takes a reference, so callers rule out a null level before they build a message.
std::string LevelText(const Level& level) {
    return fmt::format("Level {}", level.data.id);
}

}  // namespace

void UniverseValidator::ValidateUniverse() const {
    ValidateListDoesNotContainNull(universe.items, "universe.items");
    ValidateListDoesNotContainNull(universe.units, "universe.units");
    ValidateListDoesNotContainNull(universe.locations, "universe.locations");
    ValidateListDoesNotContainNull(universe.levels, "universe.levels");
}

// An empty cell is legal and passes; the error is an item that is present but has no unit type.
// Cells are counted from 0, so a bad third entry of units_new is logged as cell 2. The message
// names the level but not which of its waves.
void UniverseValidator::ValidateLevelEnemyWaves(const std::vector<const Level*>& levels) const {
    for (const Level* level : levels) {
        if (level == nullptr) {
            continue;
        }
        for (const Wave& wave : level->enemyGridDefinition.waves) {
            for (int slot = 0; slot < wave.units_new.size(); ++slot) {
                const std::shared_ptr<WaveItem> item = wave.units_new[slot];
                if (item != nullptr && item->unitType == nullptr) {
                    ZTLogger::LogError("Unit is null in enemy wave item: cell {} of a wave, In Level: {}", slot,
                                       LevelText(*level));
                }
            }
        }
    }
}

void UniverseValidator::ValidateUnlockProgression() const {
    // Without the table there are no fields to look at, so this ends the check. The same text is
    // logged for a missing table and for a missing unit below.
    const Unlocks* unlocks = universe.GetUnlocks();
    if (unlocks == nullptr) {
        ZTLogger::LogError("Missing field in unlock progression");
        return;
    }
    ValidateListDoesNotContainNull(unlocks->ftueUnlockedUnits, "FtueUnlockedUnits");
    // GetMatchFiveUnit returns this pointer when newSunBurst is set, so a null here would reach
    // its caller.
    if (unlocks->matchFiveUnitNerfEnabled == nullptr) {
        ZTLogger::LogError("Missing field in unlock progression");
    }
}

void UniverseValidator::ValidateForcedLineups() const {
    for (const Level* level : universe.levels) {
        if (level == nullptr) {
            continue;
        }
        // Logs once per null unit: a line-up with two of them gives the same message twice.
        for (const UnitType* unit : level->forcedUnitsInLineup) {
            if (unit == nullptr) {
                ZTLogger::LogError("{} has a null unit in its forced lineup.", LevelText(*level));
            }
        }
    }
}

// Only a null skill stops the check. The other findings are independent, so a skill with neither
// name nor description logs two errors, plus one for each override whose term is empty.
void UniverseValidator::ValidateSkill(const SkillDefinition* skill, std::string_view prefix) {
    if (skill == nullptr) {
        ZTLogger::LogError("{} is null", prefix);
        return;
    }
    if (skill->name.empty()) {
        ZTLogger::LogError("{} has no name.", prefix);
    }
    if (skill->description.empty()) {
        ZTLogger::LogError("{} has no description.", prefix);
    }
    for (const SkillDescriptionOverride& descriptionOverride : skill->descriptionOverrides) {
        if (descriptionOverride.term.empty()) {
            ZTLogger::LogError("{} has an override with no text.", prefix);
        }
    }
}

void UniverseValidator::ValidateSkillStrings(const std::vector<const UnitType*>& units) {
    for (const UnitType* unit : units) {
        if (unit == nullptr || !unit->player) {
            continue;
        }
        if (!unit->attacks.empty()) {
            // The joined prefix is a temporary that lives until the call returns. ValidateSkill
            // takes it as a view and must not keep it.
            ValidateSkill(unit->attacks.front(), unit->data.id + " attack skill");
        }
        if (!unit->spells.empty()) {
            ValidateSkill(unit->spells.front(), unit->data.id + " spell skill");
        }
    }
}

void UniverseValidator::ValidateUnitSkillsAreNotOverlapping(const std::vector<const UnitType*>& /*units*/) {}

void MultiverseValidator::ValidateMultiverse() const {
    if (multiverse.universe == nullptr) {
        ZTLogger::LogError("Null object in universe, update data multiverse.universe");
        return;
    }
    UniverseValidator(*multiverse.universe).ValidateUniverse();
}

namespace GameConfigLocalizationValidator {

void ValidateGameConfig(const GameConfig& gameConfig) {
    // With no localization folder loaded the whole check is skipped silently, so an empty log does
    // not prove that the names have texts.
    if (Localization::LoadedFolder().empty()) {
        return;
    }
    for (const auto& [id, product] : gameConfig.products) {
        ValidateProduct(*product);
    }
}

void ValidateProduct(const Product& product) {
    ValidateTerm(product.name, "product " + product.productId);
}

// An empty term is accepted without a message. A name without the prefix is a warning if the table
// knows it as a key, and an error if it does not, since it is then taken for plain text.
void ValidateTerm(std::string_view term, std::string_view logItem) {
    if (term.empty()) {
        return;
    }
    const TermTable& terms = Localization::MainTerms();
    if (!term.starts_with(kTermPrefix)) {
        if (terms.ContainsTerm(term)) {
            engine::EngineLog::Write(
                engine::LogSeverity::Warning,
                fmt::format("GameConfig {}, prefer adding 'term:' at the start of localization keys.", logItem));
        } else {
            engine::EngineLog::Write(engine::LogSeverity::Error,
                                     fmt::format("GameConfig {} is not localized.", logItem));
        }
        return;
    }

    // The table is searched without the prefix: "term:shop_gems" is looked up as "shop_gems".
    const std::string_view key = term.substr(kTermPrefix.size());
    if (!terms.ContainsTerm(key)) {
        engine::EngineLog::Write(engine::LogSeverity::Error,
                                 fmt::format("GameConfig {} is localized but the key '{}' is missing.", logItem, key));
    }
}

}  // namespace GameConfigLocalizationValidator
}  // namespace grix
