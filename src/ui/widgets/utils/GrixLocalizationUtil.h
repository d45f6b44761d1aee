#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace grix {

class MenuSetup;
class StringReplaceParameters;
struct ItemConfig;
struct SpellStatsConfig;
struct UnitAbilityStats;

/// The game's own additions to localised texts.
namespace GrixLocalizationUtil {

/// The stat parameters of ability and hero-spell descriptions: numbers in the colour of their stat, with the glyph
/// of the game's font that draws the stat's icon set inside the number.
namespace StringReplacement {

/// The stats that a description can name. Ability cards fill power, luck, bonus (the roll), evolve and the two maxima;
/// hero spells fill evolve and percent_splp.
struct Values {
    int power = 0;
    int max_power = 0;
    int luck = 0;
    int bonus = 0;
    int evolve = 0;
    int max_evolve = 0;
    int percent = 0;
    int total_splp = 0;
    int percent_splp = 0;
};

inline constexpr std::string_view powerColor = "FF6060";
inline constexpr std::string_view luckColor = "B8EB3D";
inline constexpr std::string_view bonusColor = "AFF5FF";

// A number with an odd count of characters carries the odd glyph, any other the even one.
inline constexpr std::string_view powerOddMarkup = "\u212E";
inline constexpr std::string_view powerEvenMarkup = "\u2202";
inline constexpr std::string_view luckOddMarkup = "\u2206";
inline constexpr std::string_view luckEvenMarkup = "\u220F";
inline constexpr std::string_view evolveOddMarkup = "\u221A";
inline constexpr std::string_view evolveEvenMarkup = "\u222B";
inline constexpr std::string_view bonusOddMarkup = "\u2211";
inline constexpr std::string_view bonusEvenMarkup = "\u25CA";
inline constexpr std::string_view spellPowerOddMarkup = "\u221B";
inline constexpr std::string_view spellPowerEvenMarkup = "\u221C";

/// Adds "power", "luck", "luck_empty", "bonus", "evolve", "max_power", "max_evolve", "total_splp" and
/// "percent_splp" as marked numbers; a key that the set holds already is the caller's error.
void PopulateStringReplaceParametersWithSymbols(StringReplaceParameters& srr, const Values& values,
                                                const MenuSetup& menuSetup);
/// The same keys as plain numbers, luck as a percentage.
void PopulateStringReplaceParametersWithoutSymbols(StringReplaceParameters& srr, const Values& values);

/// The number in `color` (six hexadecimal digits of RGB) with the stat's glyph after the first half of its digits;
/// a percentage keeps the glyph at that place of its percent text.
std::string ToMarkedString(int value, std::string_view oddMarkup, std::string_view evenMarkup, std::string_view color,
                           bool isValuePercentage);
std::string ToMarkedString(int value, std::string_view oddMarkup, std::string_view evenMarkup, const Color& color,
                           bool isValuePercentage);

}  // namespace StringReplacement

namespace HeroSpells {

/// The spell item's description with its stat parameters, evolve and spell power, filled in as marked numbers.
std::string HeroSpellDescription(const ItemConfig& spell, const SpellStatsConfig& spellStats,
                                 const MenuSetup& menuSetup);

}  // namespace HeroSpells
}  // namespace GrixLocalizationUtil
namespace UnitAbilityStatsExtensions {

/// What an ability card's description reads of the ability's stats: the roll is its bonus.
GrixLocalizationUtil::StringReplacement::Values ToStringReplacementValues(const UnitAbilityStats& stats);

}  // namespace UnitAbilityStatsExtensions
}  // namespace grix
