/*
 * Fills the four labels of an ability's buff row, turning each modifier of the passed stats into a
 * short text through one shared formatter.
 */
#include "features/units/screens/CreatureAbilityBuffGroup.h"

#include <string>

#include "base/Archive.h"
#include "content/units/UnitAbilityStats.h"
#include "core/text/LocalizationUtil.h"
#include "engine/ui/canvas/Label.h"

namespace grix {

void CreatureAbilityBuffGroup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, powerText, luckText, bonusText, evolveText);
}

void CreatureAbilityBuffGroup::Show(const UnitAbilityStatsModifier& buffs) {
    powerText->SetText(GetDisplayText(buffs.power, false));
    luckText->SetText(GetDisplayText(buffs.luck, true));
    bonusText->SetText(GetDisplayText(buffs.roll, false));
    evolveText->SetText(GetDisplayText(buffs.evolve, false));
}

std::string CreatureAbilityBuffGroup::GetDisplayText(std::optional<int> value, bool addPercentage) {
    // The empty check must come first, since reading an empty optional is undefined.
    if (!value || *value <= 0) {
        return "-";
    }
    if (addPercentage) {
        // The percent sign comes from the localized text, so its placement follows the language;
        // the leading plus is fixed here.
        return "+" + LocalizationUtil::GetString2("term:ui/to_percent").Replace("percent", *value).ToString();
    }
    return "+" + std::to_string(*value);
}

}  // namespace grix
