#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "content/ZTContentAsset.h"
#include "core/logging/ZTLogger.h"
#include "engine/scene/Object.h"

namespace grix {

class GameConfig;
struct Level;
struct Multiverse;
struct Product;
struct SkillDefinition;
struct Universe;
struct UnitType;

/// The designers' checks of the catalogue: empty entries, units missing from waves and line-ups, missing fields of the
/// unlock table, skills without texts and repeated ids. They only log; the running game never calls them.
class UniverseValidator {
public:
    explicit UniverseValidator(const Universe& universe) : universe(universe) {}

    /// The lists of items, units, locations and levels hold no empty entry.
    void ValidateUniverse() const;
    void ValidateLevelEnemyWaves(const std::vector<const Level*>& levels) const;
    void ValidateUnlockProgression() const;
    void ValidateForcedLineups() const;

    template <class Entry>
    static void ValidateListDoesNotContainNull(const std::vector<const Entry*>& list, std::string_view logHint) {
        for (const Entry* entry : list) {
            if (entry == nullptr) {
                ZTLogger::LogError("Null object in universe, update data {}", logHint);
            }
        }
    }

    /// Each key after the first of its kind is an error that names both holders.
    template <class Entry, class Key>
    static void ValidateUniquenessInList(const std::vector<const Entry*>& itemsToValidate,
                                         const std::function<Key(const Entry&)>& uniquenessFieldGetter,
                                         std::string_view uniquenessDescriptor) {
        std::unordered_map<Key, const Entry*> first;
        for (const Entry* entry : itemsToValidate) {
            if (entry == nullptr) {
                continue;
            }
            const Key key = uniquenessFieldGetter(*entry);
            const auto [known, added] = first.emplace(key, entry);
            if (added) {
                continue;
            }
            const std::string typeName = engine::ShortTypeName(typeid(Entry));
            if constexpr (std::is_base_of_v<ZTContentAsset, Entry>) {
                ZTLogger::LogError("Asset of type {} has duplicate {}: {}. Name for asset1: {}. Name for asset2: {}",
                                   typeName, uniquenessDescriptor, key, entry->Name(), known->second->Name());
            } else {
                ZTLogger::LogError("Item of type {} has duplicate {}: {}", typeName, uniquenessDescriptor, key);
            }
        }
    }

    static void ValidateSkill(const SkillDefinition* skill, std::string_view prefix);
    /// The first attack and spell of every player unit.
    static void ValidateSkillStrings(const std::vector<const UnitType*>& units);
    /// Nothing to check: the battle tells overlapping skills apart by their unit.
    static void ValidateUnitSkillsAreNotOverlapping(const std::vector<const UnitType*>& units);

private:
    const Universe& universe;
};

/// Validates the catalogue that a multiverse holds.
class MultiverseValidator {
public:
    explicit MultiverseValidator(const Multiverse& multiverse) : multiverse(multiverse) {}

    void ValidateMultiverse() const;

private:
    const Multiverse& multiverse;
};

/// Reports the product names of a loaded content that have no text in the term table.
namespace GameConfigLocalizationValidator {

void ValidateGameConfig(const GameConfig& gameConfig);
void ValidateProduct(const Product& product);
void ValidateTerm(std::string_view term, std::string_view logItem);

}  // namespace GameConfigLocalizationValidator
}  // namespace grix
