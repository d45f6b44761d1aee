#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneFwd.h"

namespace grix {

namespace engine {
class Label;
}

class MenuSetup;
struct DisplayableStat;
struct ItemConfig;
struct IdolConfig;
struct UnitStat;
struct UnitStatModifier;
struct UnitStats;
struct UnitTypeConfig;

/// Creature stats and their modifiers in words and icons: modifier descriptions, signed change texts compared with
/// another block, rows of stat buff icons and stat values with their buff bonus as rich text.
namespace UIUtils {

/// How a value compares with the one it replaces.
enum class ComparisonState { Better = 0, Same = 1, Worse = 2 };

/// What a stat modifier does to its stat.
enum class StatChange { IncreasedBy = 0, ReducedBy = 1, SetTo = 2 };

/// One changed stat as a card or an icon row shows it: how the stat looks, and its text ("+5", "30%").
struct ModifiedStat {
    const DisplayableStat* stat = nullptr;
    std::string displayText;
    /// Better unless the record was compared with another block.
    ComparisonState comparisonState = ComparisonState::Better;
};

/// Formats a number for the rich-text stat values; empty means its decimal text.
using NumberFormatFunction = std::function<std::string(int value)>;

// Texts

/// The prefix, then "<race> get <stat> +5" in the language's words: the modifier's race, role or units, and its first
/// changed stat.
std::string GetStatModifierString(const UnitStatModifier& statModifier, const MenuSetup& menuSetup,
                                  std::string_view prefix);
/// The texts of all modifiers, each with the prefix, one a line.
std::string GetStatModifierString(std::span<const UnitStatModifier> statModifiers, const MenuSetup& menuSetup,
                                  std::string_view prefix);
/// "+3" for a change up, the value itself for no change, "-2" for a change down.
std::string GetStatModifierString(const UnitStat& unitStat, const MenuSetup& menuSetup);

/// The first stat that the additive block changes, or else the first that the absolute block sets. Either may be
/// null; with neither the stat and value are empty and the change is IncreasedBy.
void GetStat(const UnitStats* additiveStats, const UnitStats* absoluteStats, const MenuSetup& menuSetup,
             std::string& stat, StatChange& change, std::string& value);
/// "+5" and IncreasedBy, "-3" and ReducedBy; 0 gives the empty text and false.
bool GetAdditiveStat(int intValue, StatChange& change, std::string& value);
/// The number's text from -8999 up; below, the stat is not set.
bool GetAbsoluteStat(int intValue, std::string& value);
/// The percentage text of the value truncated to an integer, above -9000.
bool GetAbsoluteStat(float floatValue, std::string& value);
/// The percentage text for a percent stat, else the number's text.
std::string StatToString(const DisplayableStat& stat, int value);

// Modified-stat records

/// The value with its sign in front: "+5", and "-" followed by "-5" for -5, so that dropping the first character
/// always leaves the value. None for 0 and for values that are not set.
std::optional<ModifiedStat> GetModifiedRelativeStat(const DisplayableStat& statSetup, int value);
std::optional<ModifiedStat> GetModifiedRelativeStatWithComparison(const DisplayableStat& statSetup, int value,
                                                                  int compareValue);
ComparisonState GetComparisonState(int value, int compareValue);
/// The value's text; none for values that are not set.
std::optional<ModifiedStat> GetModifiedAbsoluteStat(const DisplayableStat& statSetup, int value);
/// The modifier's first added stat, or else its first set stat.
std::optional<ModifiedStat> GetModifiedStat(const UnitStatModifier& unitStatModifier, const MenuSetup& menuSetup);
/// The modified stat of the first modifier for that unit, by race, role or the unit itself.
std::optional<ModifiedStat> GetModifiedStat(const UnitTypeConfig& unitTypeConfig,
                                            const std::vector<UnitStatModifier>* unitStatModifiers,
                                            const MenuSetup& menuSetup);
/// One record per stat that is not 0, compared with the other block's same stat when one is given.
std::vector<ModifiedStat> GetModifiedStats(const UnitStats& unitStats, const MenuSetup& menuSetup,
                                           const UnitStats* unitStatsToCompareTo = nullptr);
void AddNonZeroStatsWithComparison(const UnitStats& unitStats, const MenuSetup& menuSetup,
                                   const UnitStats* unitStatsToCompareTo, std::vector<ModifiedStat>& modifiedStats);

// Icon rows; each icon is an instance of a stat buff icon template

/// One icon of the menu setup's template per modifier that changes a stat, with the change's amount.
void PopulateUnitStatModifierIcons(std::span<const UnitStatModifier> statModifiers, Node& parent,
                                   const MenuSetup& menuSetup);
/// Replaces what `root` holds by the idol's stats (a mold's idol for a mold), each compared with the other idol's
/// when one is given; `flipIcon` mirrors each icon. False when the item is no idol or it adds no stat.
bool PopulateIdolBuffIconList(const ItemConfig& item, Node& root, const Node& statBuffIconBlueprint,
                              const MenuSetup& menuSetup, bool flipIcon = false,
                              const IdolConfig* idolConfigToCompareTo = nullptr);
/// Adds an icon per stat that is not 0 after what `root` already holds; `additive` keeps the sign.
void PopulateBuffIconList(const UnitStats& unitStats, const MenuSetup& menuSetup, const Node& statBuffIconBlueprint,
                          Node& root, bool additive);

// Rich-text stat values

/// The final value in the changed colour when buffed, followed by the bonus in a smaller normal type: "12 (+3)".
void SetBuffedTextInline(engine::Label& text, int finalStatValue, int buffedAmount, const MenuSetup& menuSetup,
                         const NumberFormatFunction& numberFormatFunction = {});
/// The final value in `text`, and the bonus "(+3)" in `buffAmountText`, whose node shows only for a bonus. Either
/// label may be null.
void SetBuffedStatText(engine::Label* text, engine::Label* buffAmountText, int finalStatValue, int buffedAmount,
                       bool isBuffed, bool isBuffRelative, const MenuSetup& menuSetup,
                       const DisplayableStat& displayableStat);

}  // namespace UIUtils

/// The summary of a stat block, one line for each stat that is not 0: "Strength: +10".
namespace UnitStatsExtension {

std::string GetStatsText(const UnitStats& stats);

}  // namespace UnitStatsExtension
}  // namespace grix
