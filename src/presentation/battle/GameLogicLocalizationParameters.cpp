/*
 * Answers text placeholders during a battle from two sources: unit names, looked up in the
 * battle's line-up at each request, and ability values, computed once in the constructor. The
 * constructor ends by adding the object to the global parameter list, and Destroy takes it out
 * again. GetParameterValue tries the unit names first and then the stored values, while numeric
 * requests see the stored values alone.
 */
#include "presentation/battle/GameLogicLocalizationParameters.h"

#include <algorithm>
#include <array>

#include "battle/definitions/UnitType.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "content/units/UnitModifierConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/text/LocalizationUtil.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/SkillTutorialMetaData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

// Selects which of the unit type's four display names is returned.
enum class NameForm { Upper, Lower, PluralUpper, PluralLower };

struct UnitNameParameter {
    std::string_view name;
    UnitElement element;
    NameForm form;
};

// Four elements times four forms make the 16 rows. Names are matched exactly, so "RED_UNIT" and
// "red_unit" find different rows. An element without rows here cannot be named in a text.
constexpr std::array<UnitNameParameter, 16> kUnitNameParameters = {{
    {"YELLOW_UNIT", UnitElement::YELLOW, NameForm::Upper},
    {"RED_UNIT", UnitElement::RED, NameForm::Upper},
    {"GREEN_UNIT", UnitElement::GREEN, NameForm::Upper},
    {"PURPLE_UNIT", UnitElement::PURPLE, NameForm::Upper},
    {"yellow_unit", UnitElement::YELLOW, NameForm::Lower},
    {"red_unit", UnitElement::RED, NameForm::Lower},
    {"green_unit", UnitElement::GREEN, NameForm::Lower},
    {"purple_unit", UnitElement::PURPLE, NameForm::Lower},
    {"YELLOW_UNITS", UnitElement::YELLOW, NameForm::PluralUpper},
    {"RED_UNITS", UnitElement::RED, NameForm::PluralUpper},
    {"GREEN_UNITS", UnitElement::GREEN, NameForm::PluralUpper},
    {"PURPLE_UNITS", UnitElement::PURPLE, NameForm::PluralUpper},
    {"yellow_units", UnitElement::YELLOW, NameForm::PluralLower},
    {"red_units", UnitElement::RED, NameForm::PluralLower},
    {"green_units", UnitElement::GREEN, NameForm::PluralLower},
    {"purple_units", UnitElement::PURPLE, NameForm::PluralLower},
}};

}  // namespace

// Keeps a reference to the game logic, which must therefore outlive this object. The encounter and
// the progression are read only here, so later changes to them do not reach the stored values.
GameLogicLocalizationParameters::GameLogicLocalizationParameters(const GameLogic& gameLogic,
                                                                 const GameRoundValues& gameRoundValues,
                                                                 const UserProgressionData& userProgressionData)
    : gameLogic(gameLogic) {
    const SkillTutorialMetaData* meta =
        gameRoundValues.encounter ? gameRoundValues.encounter->skillTutorialMeta.get() : nullptr;
    // Without a try-out unit no ability values are added, but the object is still registered for
    // the unit names.
    if (meta != nullptr && meta->unit != nullptr) {
        const UnitTypeConfig& unit = *meta->unit;
        const UnitAbilityStats* designed = unit.GetAbilityStats(meta->ability, meta->abilityLevel);
        UnitAbilityStats stats = designed != nullptr ? *designed : UnitAbilityStats();
        const UnitProgress* progress = userProgressionData.units.GetUnitProgress(unit.id);
        // A unit without progress is looked up with rank -1.
        const int rank = progress != nullptr ? progress->rank : -1;
        // A copy takes the live events' additions; the designed stats stay as they are.
        for (const UnitModifierConfig& modifier : userProgressionData.liveEvents.GetActiveUnitModifiers(unit, rank)) {
            if (!modifier.addStats) {
                continue;
            }
            // Every ability other than Spell takes the attack additions.
            const std::optional<UnitAbilityStatsModifier>& added =
                meta->ability == UnitAbility::Spell ? modifier.addStats->spell : modifier.addStats->attack;
            if (added) {
                stats.Add(*added);
            }
        }
        srr.AddParameter("power", stats.power);
        srr.AddParameter("luck", stats.luck, UIUtils::ToPercentString(stats.luck));
        srr.AddParameter("luck_empty", "");
        srr.AddParameter("bonus", stats.roll);
        srr.AddParameter("evolve", stats.evolve);
        // The maxima are sums taken after the event additions. With power 10, roll 5 and evolve 3,
        // max_power is 15 and max_evolve is 8.
        srr.AddParameter("max_power", stats.power + stats.roll);
        srr.AddParameter("max_evolve", stats.roll + stats.evolve);
    }
    // The list holds a plain pointer to this object, which is why the class cannot be copied and
    // has to leave the list before it dies. Registering last means that the values are complete
    // when the first text asks.
    LocalizationUtil::globalLocalizationParameters.push_back(this);
    registered = true;
}

GameLogicLocalizationParameters::~GameLogicLocalizationParameters() {
    Destroy();
}

// May be called early and more than once: the flag turns later calls, the destructor's included,
// into no-ops.
void GameLogicLocalizationParameters::Destroy() {
    if (!registered) {
        return;
    }
    registered = false;
    std::erase(LocalizationUtil::globalLocalizationParameters, this);
}

// Gives no value for an unknown name, before the battle has a config, or when the line-up has no
// unit of the element.
std::optional<std::string> GameLogicLocalizationParameters::GetUnitName(std::string_view parameterName) const {
    const auto parameter = std::ranges::find(kUnitNameParameters, parameterName, &UnitNameParameter::name);
    if (parameter == kUnitNameParameters.end() || !gameLogic.battleConfig) {
        return std::nullopt;
    }
    for (const UnitTypeConfig* config : gameLogic.battleConfig->playerUnitTypes) {
        if (config == nullptr || config->element != parameter->element) {
            continue;
        }
        // The first unit of the element decides. If its asset is missing, the search ends here and
        // does not try a later unit of the same element.
        const UnitType* unitType = config->GetUnitAsset();
        if (unitType == nullptr) {
            return std::nullopt;
        }
        switch (parameter->form) {
            case NameForm::Upper:
                return unitType->GetDisplayNameUpper();
            case NameForm::Lower:
                return unitType->GetDisplayName();
            case NameForm::PluralUpper:
                return unitType->GetDisplayNamePluralUpper();
            case NameForm::PluralLower:
                return unitType->GetDisplayNamePlural();
        }
    }
    return std::nullopt;
}

// A unit name wins over a stored value of the same name. An empty result from the lookup, for
// whatever reason, falls through to the stored values.
std::optional<std::string> GameLogicLocalizationParameters::GetParameterValue(std::string_view parameterName) const {
    if (std::optional<std::string> name = GetUnitName(parameterName)) {
        return name;
    }
    return srr.GetParameterValue(parameterName);
}

std::optional<int> GameLogicLocalizationParameters::GetNumericParameterValue(std::string_view parameterName) const {
    return srr.GetNumericParameterValue(parameterName);
}

}  // namespace grix
