/*
 * Fills the stat parameters of ability and hero-spell descriptions. A caller gathers its stats
 * into Values, and one of the two populate functions registers them under fixed keys, either as
 * coloured numbers with an icon glyph inside or as plain ones. Hero spells go the whole way here,
 * from the spell's stats to the finished description. Both populate functions register the same
 * keys, so a description can be used with either.
 */
#include "ui/widgets/utils/GrixLocalizationUtil.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/catalogue/Item.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitAbilityStats.h"
#include "core/text/Localization.h"
#include "core/text/StringReplaceParameters.h"
#include "core/text/TextComposition.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix::GrixLocalizationUtil::StringReplacement {
namespace {

// Alpha is dropped, as the colour tag is written with six digits: bytes 255, 96, 96 give "FF6060".
std::string RgbHex(const Color& color) {
    const auto bytes = color.ToBytes();
    return fmt::format("{:02X}{:02X}{:02X}", bytes[0], bytes[1], bytes[2]);
}

}  // namespace

// The value 123 has three characters, so it takes the odd glyph after its second digit; 12 takes
// the even glyph between its digits. The sign counts too: -5 has length two, so the even glyph
// lands between the sign and the 5.
std::string ToMarkedString(int value, std::string_view oddMarkup, std::string_view evenMarkup, std::string_view color,
                           bool isValuePercentage) {
    std::string text = std::to_string(value);
    // This exit comes before the percent conversion, so a percentage also comes back as a bare
    // number here, while the fade exit below keeps the percent text.
    if (Localization::switches.disableLocalization) {
        return text;
    }
    // The glyph goes by the length of the plain number, sign included, even inside a percentage.
    const size_t length = text.size();
    if (isValuePercentage) {
        text = UIUtils::ToPercentString(value);
    }
    if (Localization::switches.fadeLocalizedText) {
        return text;
    }
    const std::string_view markup = length % 2 == 1 ? oddMarkup : evenMarkup;
    // Rounding up puts the glyph after the middle digit of an odd length. The minimum keeps the
    // position inside the text, since the length was taken before the percent conversion and
    // insert throws past the end.
    text.insert(std::min(text.size(), (length + 1) / 2), markup);
    return fmt::format("<color=#{}>{}</color>", color, text);
}

std::string ToMarkedString(int value, std::string_view oddMarkup, std::string_view evenMarkup, const Color& color,
                           bool isValuePercentage) {
    // The temporary hex string lives until the call returns, so passing it as a view is valid.
    return ToMarkedString(value, oddMarkup, evenMarkup, RgbHex(color), isValuePercentage);
}

void PopulateStringReplaceParametersWithSymbols(StringReplaceParameters& srr, const Values& values,
                                                const MenuSetup& menuSetup) {
    const auto add = [&srr](std::string_view key, int value, std::string_view odd, std::string_view even,
                            const std::string& color, bool percentage) {
        // Each key gets the raw number along with its marked text.
        srr.AddParameter(key, value, ToMarkedString(value, odd, even, color, percentage));
    };
    const std::string evolveColor = RgbHex(menuSetup.heroEvolve.textColor);
    const std::string spellPowerColor = RgbHex(menuSetup.heroSpellPower.textColor);

    add("power", values.power, powerOddMarkup, powerEvenMarkup, std::string(powerColor), false);
    add("luck", values.luck, luckOddMarkup, luckEvenMarkup, std::string(luckColor), true);
    srr.AddParameter("luck_empty", fmt::format("<color=#{}>{}</color>", luckColor, luckOddMarkup));
    add("bonus", values.bonus, bonusOddMarkup, bonusEvenMarkup, std::string(bonusColor), false);
    add("evolve", values.evolve, evolveOddMarkup, evolveEvenMarkup, evolveColor, false);
    // Both maxima include the roll, and they share the glyph and colour of the bonus.
    add("max_power", values.max_power, bonusOddMarkup, bonusEvenMarkup, std::string(bonusColor), false);
    add("max_evolve", values.max_evolve, bonusOddMarkup, bonusEvenMarkup, std::string(bonusColor), false);
    add("total_splp", values.total_splp, spellPowerOddMarkup, spellPowerEvenMarkup, spellPowerColor, false);
    add("percent_splp", values.percent_splp, spellPowerOddMarkup, spellPowerEvenMarkup, spellPowerColor, true);
}

void PopulateStringReplaceParametersWithoutSymbols(StringReplaceParameters& srr, const Values& values) {
    srr.AddParameter("power", values.power);
    srr.AddParameter("luck", values.luck, UIUtils::ToPercentString(values.luck));
    // Registered even though it is empty, so that the key exists here as it does in the version
    // with symbols.
    srr.AddParameter("luck_empty", "");
    srr.AddParameter("bonus", values.bonus);
    srr.AddParameter("evolve", values.evolve);
    srr.AddParameter("max_power", values.max_power);
    srr.AddParameter("max_evolve", values.max_evolve);
    srr.AddParameter("total_splp", values.total_splp);
    srr.AddParameter("percent_splp", values.percent_splp);
}

}  // namespace grix::GrixLocalizationUtil::StringReplacement

namespace grix::UnitAbilityStatsExtensions {

// With power 30, roll 10 and evolve 5, the bonus is 10, max_power 40 and max_evolve 15. The spell
// power fields keep their zero defaults. Designated initialisers must follow the order in which
// Values declares its fields.
GrixLocalizationUtil::StringReplacement::Values ToStringReplacementValues(const UnitAbilityStats& stats) {
    return {.power = stats.power,
            .max_power = stats.power + stats.roll,
            .luck = stats.luck,
            .bonus = stats.roll,
            .evolve = stats.evolve,
            .max_evolve = stats.roll + stats.evolve};
}

}  // namespace grix::UnitAbilityStatsExtensions

namespace grix::GrixLocalizationUtil::HeroSpells {

std::string HeroSpellDescription(const ItemConfig& spell, const SpellStatsConfig& spellStats,
                                 const MenuSetup& menuSetup) {
    StringReplaceParameters parameters;
    // The stats left out stay 0 but are still registered, so a description that names one of them
    // shows a zero.
    const StringReplacement::Values values{.evolve = spellStats.evolve, .percent_splp = spellStats.spellPowerPercent};
    StringReplacement::PopulateStringReplaceParametersWithSymbols(parameters, values, menuSetup);
    // A spell without an asset has an empty description to fill in.
    const std::string description = spell.asset != nullptr ? spell.asset->GetDescription(&spell) : std::string();
    return TextComposition::ReplaceAllParameters(description, &parameters);
}

}  // namespace grix::GrixLocalizationUtil::HeroSpells
