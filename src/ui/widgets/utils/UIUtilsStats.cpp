/*
 * Turns unit stat blocks and modifiers into display text, stat records and buff icons. The tables
 * of StatField pair a stat with its look in the menu setup, and their order decides which stat is
 * found first or listed first. Sentences about modifiers go through GetStat, whereas icons go
 * through ModifiedStat records, whose text carries a leading sign for relative changes that the
 * icon functions may cut off. The records point at looks inside the MenuSetup, so it must outlive
 * them. The last functions write coloured values into labels and list a whole block as text.
 */
#include "ui/widgets/utils/UIUtilsStats.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/definitions/UnitStatModifier.h"
#include "battle/definitions/UnitType.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/stats/StatBuffIcon.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix::UIUtils {
namespace {

// Absolute stat blocks mark a stat they leave alone with a large negative number.
constexpr int kLowestSetIntStat = -8999;
// Compared with a strict "greater than", while the int limit is tested with "less than". For whole
// numbers both agree: -8999 is the lowest set value and -9000 already means untouched.
constexpr float kLowestSetFloatStat = -9000;
// The bound for ModifiedStat records: -9998 is still shown, -9999 is not.
constexpr int kLowestShownStat = -9998;

/// A stat of the block with the menu setup's look of it.
struct StatField {
    // Pointers to members let one loop read the same stat from whichever block it is given. Both
    // halves of a row must belong together, or a value appears under another stat's name and icon.
    int UnitStats::* field;
    DisplayableStat MenuSetup::* look;
};

/// The order in which records of changed stats are made.
constexpr StatField kModifiedStatOrder[] = {
    {&UnitStats::attackDelay, &MenuSetup::unitStatHold},      {&UnitStats::blockChance, &MenuSetup::unitStatBlock},
    {&UnitStats::critChance, &MenuSetup::unitStatCrit},       {&UnitStats::fuseBonus, &MenuSetup::unitStatMerge},
    {&UnitStats::growth, &MenuSetup::unitStatGrowth},         {&UnitStats::linkedBonus, &MenuSetup::unitStatSync},
    {&UnitStats::spellPower, &MenuSetup::unitStatSpellPower}, {&UnitStats::strength, &MenuSetup::unitStatStrength},
    {&UnitStats::large, &MenuSetup::unitStatLarge},           {&UnitStats::shape, &MenuSetup::unitStatShape},
};

/// The order in which a modifier's description looks for the stat it names.
constexpr StatField kAdditiveScanOrder[] = {
    {&UnitStats::strength, &MenuSetup::unitStatStrength}, {&UnitStats::spellPower, &MenuSetup::unitStatSpellPower},
    {&UnitStats::growth, &MenuSetup::unitStatGrowth},     {&UnitStats::linkedBonus, &MenuSetup::unitStatSync},
    {&UnitStats::attackDelay, &MenuSetup::unitStatHold},  {&UnitStats::large, &MenuSetup::unitStatLarge},
    {&UnitStats::shape, &MenuSetup::unitStatShape},       {&UnitStats::critChance, &MenuSetup::unitStatCrit},
    {&UnitStats::blockChance, &MenuSetup::unitStatBlock}, {&UnitStats::fuseBonus, &MenuSetup::unitStatMerge},
};

/// Set stats are read as numbers, then the two chances as percentages; the merge bonus cannot be set.
constexpr StatField kAbsoluteNumberScanOrder[] = {
    {&UnitStats::strength, &MenuSetup::unitStatStrength}, {&UnitStats::spellPower, &MenuSetup::unitStatSpellPower},
    {&UnitStats::growth, &MenuSetup::unitStatGrowth},     {&UnitStats::linkedBonus, &MenuSetup::unitStatSync},
    {&UnitStats::attackDelay, &MenuSetup::unitStatHold},  {&UnitStats::large, &MenuSetup::unitStatLarge},
    {&UnitStats::shape, &MenuSetup::unitStatShape},
};
constexpr StatField kAbsolutePercentScanOrder[] = {
    {&UnitStats::critChance, &MenuSetup::unitStatCrit},
    {&UnitStats::blockChance, &MenuSetup::unitStatBlock},
};

/// A changed stat's text without the sign in front. A set stat has no sign to drop, and keeps its whole text.
std::string WithoutSign(const std::string& displayText) {
    // Relative texts carry one extra sign in front: "+5" becomes "5" and "--5" becomes "-5". A set
    // stat's "-5" or "12" comes back whole.
    const bool signed_ = displayText.starts_with('+') || displayText.starts_with("--");
    return signed_ ? displayText.substr(1) : displayText;
}

// Only opens the tag. Callers close it themselves or let the colour run to the end of the label.
std::string ColorTag(const Color& color) {
    return fmt::format("<color=#{}>", color.ToHex());
}

// An empty function object tests false, and the plain decimal number is used.
std::string FormatNumber(int value, const NumberFormatFunction& numberFormatFunction) {
    return numberFormatFunction ? numberFormatFunction(value) : std::to_string(value);
}

/// Whom a modifier is for: its race, its role, or its units' plural names joined by commas.
std::string ModifierTarget(const UnitStatModifier& statModifier, const MenuSetup& menuSetup) {
    // Race goes before role and role before the unit list; the first one present decides alone.
    // AppliesTo keeps the same order, so the text names the same units that the modifier is
    // matched against.
    if (statModifier.unitRace.has_value()) {
        return menuSetup.GetHighlightedUnitRaceDisplayName(*statModifier.unitRace);
    }
    if (statModifier.unitRole.has_value()) {
        return menuSetup.GetHighlightedUnitRoleDisplayName(*statModifier.unitRole);
    }
    const auto& units = statModifier.units;
    return GetListAsCommaSeparatedString(static_cast<int>(units.size()), [&units](int index) {
        // A missing config or asset yields an empty name instead of a dereferenced null.
        const UnitTypeConfig* unit = units[static_cast<std::size_t>(index)];
        const UnitType* asset = unit != nullptr ? unit->GetUnitAsset() : nullptr;
        return asset != nullptr ? asset->GetDisplayNamePlural() : std::string();
    });
}

bool AppliesTo(const UnitStatModifier& modifier, const UnitTypeConfig& unit) {
    // Once a race is given its comparison is final: on a mismatch neither the role nor the unit
    // list is tried.
    if (modifier.unitRace.has_value()) {
        return *modifier.unitRace == unit.race;
    }
    if (modifier.unitRole.has_value()) {
        return *modifier.unitRole == unit.role;
    }
    // Compares addresses, so `unit` must be the very config object that the list refers to; an
    // equal copy does not match.
    return std::ranges::find(modifier.units, &unit) != modifier.units.end();
}

// `amount` is passed separately from the record because callers differ in whether they keep the
// leading sign. The result is null when no icon could be made.
StatBuffIcon* AddStatBuffIcon(const Node& blueprint, Node& parent, const ModifiedStat& modifiedStat,
                              const std::string& amount) {
    auto* icon = RenderUtil::InstantiateBlueprint<StatBuffIcon>(&blueprint, &parent);
    if (icon == nullptr) {
        return nullptr;
    }
    if (icon->icon) {
        icon->icon->SetSprite(modifiedStat.stat->icon);
    }
    icon->SetAmount(amount, modifiedStat.comparisonState);
    return icon;
}

// The item's own idol wins over the one its mold leads to. The pointer refers into the configs and
// stays valid only as long as they do.
const IdolConfig* IdolOf(const ItemConfig& item) {
    if (item.idol.has_value()) {
        return &*item.idol;
    }
    if (item.mold.has_value() && item.mold->idol != nullptr && item.mold->idol->idol.has_value()) {
        return &*item.mold->idol->idol;
    }
    return nullptr;
}

}  // namespace

std::string GetStatModifierString(const UnitStatModifier& statModifier, const MenuSetup& menuSetup,
                                  std::string_view prefix) {
    const std::string target = ModifierTarget(statModifier, menuSetup);
    std::string stat;
    StatChange change = StatChange::IncreasedBy;
    std::string value;
    GetStat(statModifier.additiveStats ? &*statModifier.additiveStats : nullptr,
            statModifier.absoluteStats ? &*statModifier.absoluteStats : nullptr, menuSetup, stat, change, value);

    // Indexed by the numeric value of StatChange, so the order must follow the enum: increased,
    // reduced, set.
    constexpr std::string_view terms[] = {
        "term:ui/creature_stat_modifier_increased_by",
        "term:ui/creature_stat_modifier_reduced_by",
        "term:ui/creature_stat_modifier_set_to",
    };
    const std::string text = LocalizationUtil::GetString2(terms[static_cast<int>(change)])
                                 .Replace("creature_race", target)
                                 .Replace("stat", stat)
                                 .Replace("value", value);
    return fmt::format("{}{}", prefix, text);
}

std::string GetStatModifierString(std::span<const UnitStatModifier> statModifiers, const MenuSetup& menuSetup,
                                  std::string_view prefix) {
    std::vector<std::string> lines;
    for (const UnitStatModifier& modifier : statModifiers) {
        lines.push_back(GetStatModifierString(modifier, menuSetup, prefix));
    }
    // Lines are joined without a trailing break, and an empty span gives an empty string.
    return fmt::format("{}", fmt::join(lines, "\n"));
}

std::string GetStatModifierString(const UnitStat& unitStat, const MenuSetup& menuSetup) {
    const DisplayableStat* stat = menuSetup.GetUnitStat(unitStat.type);
    // A stat type without an entry in the menu setup is formatted with a default DisplayableStat,
    // so the text never depends on a null look.
    const DisplayableStat plain;
    const DisplayableStat& look = stat != nullptr ? *stat : plain;
    // Only a rise needs a sign added, as a negative number brings its own. For a plain number,
    // change 3 gives "+3" and change -2 gives "-2", while change 0 with value 7 gives the value
    // itself, "7".
    if (unitStat.change > 0) {
        return "+" + StatToString(look, unitStat.change);
    }
    if (unitStat.change == 0) {
        return StatToString(look, unitStat.value);
    }
    return StatToString(look, unitStat.change);
}

// Reports a single stat, the first hit in scan order, and additive changes go before set values.
// An additive block of zeros only does not end the search; the absolute block is still tried.
void GetStat(const UnitStats* additiveStats, const UnitStats* absoluteStats, const MenuSetup& menuSetup,
             std::string& stat, StatChange& change, std::string& value) {
    if (additiveStats != nullptr) {
        for (const StatField& field : kAdditiveScanOrder) {
            if (GetAdditiveStat(additiveStats->*field.field, change, value)) {
                stat = (menuSetup.*field.look).GetDisplayName();
                return;
            }
        }
    }

    if (absoluteStats != nullptr) {
        // Numbers are scanned before percentages, so a block that sets both strength and critical
        // chance is described by its strength.
        for (const StatField& field : kAbsoluteNumberScanOrder) {
            if (GetAbsoluteStat(absoluteStats->*field.field, value)) {
                stat = (menuSetup.*field.look).GetDisplayName();
                change = StatChange::SetTo;
                return;
            }
        }
        for (const StatField& field : kAbsolutePercentScanOrder) {
            // The cast picks the float overload, which formats the value as a percentage; without
            // it the int overload would print a bare number.
            if (GetAbsoluteStat(static_cast<float>(absoluteStats->*field.field), value)) {
                stat = (menuSetup.*field.look).GetDisplayName();
                change = StatChange::SetTo;
                return;
            }
        }
    }

    // Nothing was found: all three outputs are overwritten, so a caller's old values cannot end up
    // in the sentence.
    stat.clear();
    value.clear();
    change = StatChange::IncreasedBy;
}

// Zero means no change and returns false. The value keeps its sign in both directions: 5 gives
// "+5" with IncreasedBy, -3 gives "-3" with ReducedBy.
bool GetAdditiveStat(int intValue, StatChange& change, std::string& value) {
    if (intValue > 0) {
        change = StatChange::IncreasedBy;
        value = "+" + std::to_string(intValue);
        return true;
    }
    if (intValue < 0) {
        change = StatChange::ReducedBy;
        value = std::to_string(intValue);
        return true;
    }
    change = StatChange::IncreasedBy;
    value.clear();
    return false;
}

bool GetAbsoluteStat(int intValue, std::string& value) {
    // Zero and ordinary negative numbers are valid set values; only those below the limit count as
    // untouched.
    if (intValue < kLowestSetIntStat) {
        value.clear();
        return false;
    }
    value = std::to_string(intValue);
    return true;
}

bool GetAbsoluteStat(float floatValue, std::string& value) {
    // Written as a negation so that NaN, for which every comparison is false, is rejected too. The
    // cast below drops the fraction, so 12.7 is shown as 12 percent.
    if (!(floatValue > kLowestSetFloatStat)) {
        value.clear();
        return false;
    }
    value = ToPercentString(static_cast<int>(floatValue));
    return true;
}

std::string StatToString(const DisplayableStat& stat, int value) {
    return stat.percent ? ToPercentString(value) : std::to_string(value);
}

// Zero and the large negative markers produce no record. The sign is put in front of text that may
// already have one: for a plain number, 5 becomes "+5" and -5 becomes "--5". Code that cuts the
// first character relies on this and gets "5" and "-5".
std::optional<ModifiedStat> GetModifiedRelativeStat(const DisplayableStat& statSetup, int value) {
    if (value == 0 || value < kLowestShownStat) {
        return std::nullopt;
    }
    return ModifiedStat{.stat = &statSetup, .displayText = (value > 0 ? "+" : "-") + StatToString(statSetup, value)};
}

std::optional<ModifiedStat> GetModifiedRelativeStatWithComparison(const DisplayableStat& statSetup, int value,
                                                                  int compareValue) {
    std::optional<ModifiedStat> modifiedStat = GetModifiedRelativeStat(statSetup, value);
    if (modifiedStat) {
        // The comparison uses the raw numbers, not the text. A value that gives no record is not
        // compared at all.
        modifiedStat->comparisonState = GetComparisonState(value, compareValue);
    }
    return modifiedStat;
}

// The larger number counts as better for whichever stat is passed in: 5 against 3 is Better, -2
// against 0 is Worse.
ComparisonState GetComparisonState(int value, int compareValue) {
    if (value == compareValue) {
        return ComparisonState::Same;
    }
    return value > compareValue ? ComparisonState::Better : ComparisonState::Worse;
}

std::optional<ModifiedStat> GetModifiedAbsoluteStat(const DisplayableStat& statSetup, int value) {
    // Unlike the relative form, zero is kept, because setting a stat to 0 is a real effect. The
    // text gets no extra sign, so its first character must not be cut blindly.
    if (value < kLowestShownStat) {
        return std::nullopt;
    }
    return ModifiedStat{.stat = &statSetup, .displayText = StatToString(statSetup, value)};
}

// Returns one record even if several stats change, and additive stats go first. This order differs
// from GetStat's: with strength 5 and critical chance 10 the record is about the critical chance,
// while the sentence names strength.
std::optional<ModifiedStat> GetModifiedStat(const UnitStatModifier& unitStatModifier, const MenuSetup& menuSetup) {
    if (unitStatModifier.additiveStats.has_value()) {
        for (const StatField& field : kModifiedStatOrder) {
            if (auto modifiedStat =
                    GetModifiedRelativeStat(menuSetup.*field.look, *unitStatModifier.additiveStats.*field.field)) {
                return modifiedStat;
            }
        }
    }
    if (unitStatModifier.absoluteStats.has_value()) {
        for (const StatField& field : kModifiedStatOrder) {
            if (auto modifiedStat =
                    GetModifiedAbsoluteStat(menuSetup.*field.look, *unitStatModifier.absoluteStats.*field.field)) {
                return modifiedStat;
            }
        }
    }
    return std::nullopt;
}

std::optional<ModifiedStat> GetModifiedStat(const UnitTypeConfig& unitTypeConfig,
                                            const std::vector<UnitStatModifier>* unitStatModifiers,
                                            const MenuSetup& menuSetup) {
    if (unitStatModifiers == nullptr) {
        return std::nullopt;
    }
    for (const UnitStatModifier& modifier : *unitStatModifiers) {
        if (AppliesTo(modifier, unitTypeConfig)) {
            // The first modifier that applies decides. If it has no stat to show the result is
            // empty, and later modifiers are not consulted.
            return GetModifiedStat(modifier, menuSetup);
        }
    }
    return std::nullopt;
}

std::vector<ModifiedStat> GetModifiedStats(const UnitStats& unitStats, const MenuSetup& menuSetup,
                                           const UnitStats* unitStatsToCompareTo) {
    std::vector<ModifiedStat> modifiedStats;
    AddNonZeroStatsWithComparison(unitStats, menuSetup, unitStatsToCompareTo, modifiedStats);
    return modifiedStats;
}

// Appends to the list without clearing it, so several blocks can be gathered into one. Stats are
// picked by this block alone: one that is 0 here but 5 in the compared block gets no entry.
void AddNonZeroStatsWithComparison(const UnitStats& unitStats, const MenuSetup& menuSetup,
                                   const UnitStats* unitStatsToCompareTo, std::vector<ModifiedStat>& modifiedStats) {
    for (const StatField& field : kModifiedStatOrder) {
        const int value = unitStats.*field.field;
        if (value == 0) {
            continue;
        }
        const DisplayableStat& look = menuSetup.*field.look;
        std::optional<ModifiedStat> modifiedStat =
            unitStatsToCompareTo != nullptr
                ? GetModifiedRelativeStatWithComparison(look, value, unitStatsToCompareTo->*field.field)
                : GetModifiedRelativeStat(look, value);
        if (modifiedStat) {
            modifiedStats.push_back(std::move(*modifiedStat));
        }
    }
}

void PopulateUnitStatModifierIcons(std::span<const UnitStatModifier> statModifiers, Node& parent,
                                   const MenuSetup& menuSetup) {
    if (!menuSetup.statBuffIcon) {
        return;
    }
    // Gives at most one icon per modifier and leaves the parent's existing children in place, so
    // repeated calls add up. The texts may be relative or set, hence WithoutSign rather than a
    // fixed cut.
    for (const UnitStatModifier& modifier : statModifiers) {
        if (const std::optional<ModifiedStat> modifiedStat = GetModifiedStat(modifier, menuSetup)) {
            AddStatBuffIcon(*menuSetup.statBuffIcon, parent, *modifiedStat, WithoutSign(modifiedStat->displayText));
        }
    }
}

bool PopulateIdolBuffIconList(const ItemConfig& item, Node& root, const Node& statBuffIconBlueprint,
                              const MenuSetup& menuSetup, bool flipIcon, const IdolConfig* idolConfigToCompareTo) {
    // Cleared before the idol is looked up, so an item without one leaves an empty root instead of
    // the previous item's icons.
    RenderUtil::DestroyChildren(&root, true);
    const IdolConfig* idol = IdolOf(item);
    if (idol == nullptr) {
        return false;
    }

    const UnitStats stats = idol->GetStats();
    // Holds the compared stats in this scope, because GetModifiedStats takes them by pointer;
    // empty means no comparison.
    std::optional<UnitStats> compared;
    if (idolConfigToCompareTo != nullptr) {
        compared = idolConfigToCompareTo->GetStats();
    }
    bool madeAny = false;
    for (const ModifiedStat& modifiedStat : GetModifiedStats(stats, menuSetup, compared ? &*compared : nullptr)) {
        // Cutting one character is valid here because GetModifiedStats makes relative texts only,
        // and those start with an added sign.
        StatBuffIcon* icon =
            AddStatBuffIcon(statBuffIconBlueprint, root, modifiedStat, modifiedStat.displayText.substr(1));
        if (icon == nullptr) {
            continue;
        }
        if (flipIcon) {
            Vector3 scale = icon->GetNode().LocalScale();
            // Mirrors the icon by negating its own x scale, which keeps a blueprint's size: 0.8
            // becomes -0.8.
            scale.x = -scale.x;
            icon->GetNode().SetLocalScale(scale);
        }
        madeAny = true;
    }
    // True only if an icon was really made, so an idol whose stats are all zero answers false,
    // like an item without an idol.
    return madeAny;
}

void PopulateBuffIconList(const UnitStats& unitStats, const MenuSetup& menuSetup, const Node& statBuffIconBlueprint,
                          Node& root, bool additive) {
    // The root is not emptied here, so icons join what it already holds. `additive` decides
    // whether the added sign stays: strength 5 reads "+5" with it and "5" without.
    for (const ModifiedStat& modifiedStat : GetModifiedStats(unitStats, menuSetup)) {
        AddStatBuffIcon(statBuffIconBlueprint, root, modifiedStat,
                        additive ? modifiedStat.displayText : modifiedStat.displayText.substr(1));
    }
}

// Writes value and bonus into one label. Without a number format, a final value of 12 and a bonus
// of 3 read "12 (+3)", the 12 in the changed colour and the bonus smaller in the normal one. The
// value is shown as given; the bonus is not added to it.
void SetBuffedTextInline(engine::Label& text, int finalStatValue, int buffedAmount, const MenuSetup& menuSetup,
                         const NumberFormatFunction& numberFormatFunction) {
    const Color& color = buffedAmount >= 1 ? menuSetup.statChangedColor : menuSetup.statNormalColor;
    std::string value = ColorTag(color) + FormatNumber(finalStatValue, numberFormatFunction);
    if (buffedAmount > 0) {
        // The bonus's colour and size tags stay open to the end of the label.
        value += "</color>" + ColorTag(menuSetup.statNormalColor) + "<size=30>" +
                 fmt::format(" (+{})", FormatNumber(buffedAmount, numberFormatFunction));
    }
    text.SetText(value);
}

void SetBuffedStatText(engine::Label* text, engine::Label* buffAmountText, int finalStatValue, int buffedAmount,
                       bool isBuffed, bool isBuffRelative, const MenuSetup& menuSetup,
                       const DisplayableStat& displayableStat) {
    // The colour follows `isBuffed` alone and not the amount, so a value can be highlighted while
    // the bonus label stays hidden. Either label may be null, and the other is still filled.
    const Color& color = isBuffed ? menuSetup.statChangedColor : menuSetup.statNormalColor;
    if (text != nullptr) {
        text->SetText(ColorTag(color) + StatToString(displayableStat, finalStatValue));
    }
    if (buffAmountText == nullptr) {
        return;
    }
    // Amounts of 0 or below hide the bonus label's whole node and leave its old text in place.
    if (buffedAmount < 1) {
        buffAmountText->GetNode().SetActive(false);
        return;
    }

    std::string amount;
    // A relative bonus is a percentage whatever the stat's own format; otherwise it is formatted
    // like the stat. The error below is only logged, and the text is still written.
    if (isBuffRelative) {
        if (displayableStat.percent) {
            GrixLogger::LogError("Can't display a percentage increase of a percentage stat.");
        }
        amount = ToPercentString(buffedAmount);
    } else {
        amount = StatToString(displayableStat, buffedAmount);
    }
    buffAmountText->SetText(fmt::format("{}(+{})", ColorTag(menuSetup.statNormalColor), amount));
    // An earlier call with no bonus may have switched this node off, so it is switched on again.
    buffAmountText->GetNode().SetActive(true);
}

}  // namespace grix::UIUtils

namespace grix::UnitStatsExtension {

std::string GetStatsText(const UnitStats& stats) {
    struct Line {
        int UnitStats::* field;
        std::string_view term;
        bool percent;
    };
    // Row order is the order of the output, and `percent` chooses the helper that formats the
    // value. Zero values are not filtered in this function but passed on like the others.
    constexpr Line lines[] = {
        {&UnitStats::strength, "term:skill_creature/strength", false},
        {&UnitStats::attackDelay, "term:skill_creature/hold", false},
        {&UnitStats::spellPower, "term:skill_hero/spell_power", false},
        {&UnitStats::growth, "term:skill_creature/growth", false},
        {&UnitStats::fuseBonus, "term:skill_creature/merge_bonus", false},
        {&UnitStats::linkedBonus, "term:skill_creature/sync_bonus", false},
        {&UnitStats::critChance, "term:skill_creature/critical_hit_chance", true},
        {&UnitStats::blockChance, "term:skill_creature/block", true},
        {&UnitStats::large, "term:skill_creature/big_creature_bonus", false},
        {&UnitStats::shape, "term:skill_creature/shape_bonus", false},
    };

    std::string text;
    for (const Line& line : lines) {
        const std::string label = LocalizationUtil::GetString(line.term) + ": ";
        const int value = stats.*line.field;
        text += line.percent ? StatsUtil::AddStatPercent(label, static_cast<float>(value))
                             : StatsUtil::AddStat(label, value);
    }
    return text;
}

}  // namespace grix::UnitStatsExtension
