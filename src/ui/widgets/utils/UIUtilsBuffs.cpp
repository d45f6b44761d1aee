/*
 * Turns buffs, line-up restrictions and stat modifiers into icons, badges and popups. One table
 * fixes the order of a buff's stats: SetupBuffEffects creates an icon for each row with a value,
 * and TriggerBuffCountUpEffects later walks the same rows to work out which child belongs to which
 * stat. SetupBuffEffect fills one existing image and label instead. The restriction and boost
 * functions are built from the smaller badge and unit helpers. Nothing here removes what a parent
 * already holds, so a caller that refills a row has to empty it first.
 */
#include "ui/widgets/utils/UIUtilsBuffs.h"

#include <algorithm>
#include <string>

#include "battle/definitions/UnitStatModifier.h"
#include "battle/definitions/UnitType.h"
#include "content/lineups/LineupRestriction.h"
#include "content/tuning/BuffConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/units/UnitUtils.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/stats/StatBuffIcon.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsText.h"
#include "ui/widgets/utils/UnitAttributeMenuSetup.h"

namespace grix::UIUtils {
namespace {

/// One stat of a buff as its icon row shows it.
struct BuffStat {
    // Plain function pointers, to which lambdas without captures convert, so the table below can
    // be constexpr.
    int (*value)(const SimpleBuffEffect& buff);
    // Looked up through the menu setup at the time of use, because the sprites are only known at
    // run time.
    const engine::Sprite* (*icon)(const MenuSetup& menuSetup);
    bool percent;
};

/// The order of a buff's icon row. The count-up walks the first eight rows.
constexpr BuffStat kBuffStats[] = {
    {[](const SimpleBuffEffect& buff) { return buff.unitBlockChance; },
     [](const MenuSetup& setup) { return setup.unitStatBlock.icon; }, true},
    {[](const SimpleBuffEffect& buff) { return buff.unitCritChance; },
     [](const MenuSetup& setup) { return setup.unitStatCrit.icon; }, true},
    {[](const SimpleBuffEffect& buff) { return buff.hero.statChange.absolute.health; },
     [](const MenuSetup& setup) { return setup.hpIcon; }, false},
    {[](const SimpleBuffEffect& buff) { return buff.hero.statChange.absolute.maxMana; },
     [](const MenuSetup& setup) { return setup.manaIcon; }, false},
    {[](const SimpleBuffEffect& buff) { return buff.hero.statChange.percentage.maxMana; },
     [](const MenuSetup& setup) { return setup.manaIcon; }, true},
    {[](const SimpleBuffEffect& buff) { return buff.hero.statChange.absolute.colorBombPower; },
     [](const MenuSetup& setup) { return setup.sunBurstIcon; }, false},
    {[](const SimpleBuffEffect& buff) { return buff.hero.statChange.percentage.health; },
     [](const MenuSetup& setup) { return setup.hpIcon; }, true},
    {[](const SimpleBuffEffect& buff) { return buff.hero.statChange.percentage.colorBombPower; },
     [](const MenuSetup& setup) { return setup.sunBurstIcon; }, true},
    {[](const SimpleBuffEffect& buff) { return buff.hero.statChange.absolute.potency; },
     [](const MenuSetup& setup) { return setup.potencyIcon; }, false},
    {[](const SimpleBuffEffect& buff) { return buff.hero.statChange.percentage.potency; },
     [](const MenuSetup& setup) { return setup.potencyIcon; }, true},
};
// Rows 8 and 9 are the potency rows. They come last, so stopping before them cannot shift the icon
// index of an earlier row. Inserting a row further up means raising this number.
constexpr int kCountedUpBuffStats = 8;
// An index into kBuffStats, so it has to move with its row when the table is reordered.
constexpr int kPercentageMaxManaRow = 4;

// Only percentages get a plus sign in front; a flat 30 reads "30".
std::string BuffText(int value, bool percent) {
    return percent ? "+" + ToPercentString(value) : std::to_string(value);
}

void AddBadge(const Node* blueprint, Node& parent) {
    RenderUtil::InstantiateBlueprint(blueprint, &parent);
}

// Null entries and units without an asset are skipped, so there can be fewer icons than entries.
void AddUnitIcons(const std::vector<const UnitTypeConfig*>& units, Node& parent) {
    for (const UnitTypeConfig* unit : units) {
        const UnitType* asset = unit != nullptr ? unit->GetUnitAsset() : nullptr;
        if (asset != nullptr) {
            RenderUtil::InstantiateBlueprint(asset->unitIcon, GrixAssets::GroupFor(false), &parent);
        }
    }
}

}  // namespace

// Tries the stats in a fixed order and returns at the first one present. A buff with crit chance 5
// and flat health 100 therefore shows the crit icon with 5 as a percentage, and the health is not
// shown.
void SetupBuffEffect(const BuffEffectConfig* buffEffect, engine::UiImage& icon, engine::Label& amount,
                     const MenuSetup& menuSetup) {
    if (buffEffect == nullptr) {
        return;
    }
    // Sets image and label together, so that the number never stands beside another stat's icon.
    const auto show = [&](const engine::Sprite* sprite, const std::string& text) {
        icon.SetSprite(sprite);
        amount.SetText(text);
    };

    // The unit stats may be absent altogether; the hero stats below are then tried straight away,
    // as they are when block and crit chance are both 0.
    if (const std::optional<UnitStats> unitStats = buffEffect->GetTotalUnitAddStats()) {
        if (unitStats->blockChance > 0) {
            show(menuSetup.unitStatBlock.icon, BuffText(unitStats->blockChance, true));
            return;
        }
        if (unitStats->critChance > 0) {
            show(menuSetup.unitStatCrit.icon, BuffText(unitStats->critChance, true));
            return;
        }
    }

    // Percentage max mana is left to the icon row.
    const HeroStatsChange& hero = buffEffect->heroBuffEffect.statChange;
    // The array order is the priority: flat health, mana and colour bomb power go before the
    // percentages, and potency is last.
    const struct {
        int value;
        const engine::Sprite* icon;
        bool percent;
    } heroStats[] = {
        {hero.absolute.health, menuSetup.hpIcon, false},
        {hero.absolute.maxMana, menuSetup.manaIcon, false},
        {hero.absolute.colorBombPower, menuSetup.sunBurstIcon, false},
        {hero.percentage.health, menuSetup.hpIcon, true},
        {hero.percentage.colorBombPower, menuSetup.sunBurstIcon, true},
        {hero.absolute.potency, menuSetup.potencyIcon, false},
        {hero.percentage.potency, menuSetup.potencyIcon, true},
    };
    for (const auto& stat : heroStats) {
        if (stat.value >= 1) {
            show(stat.icon, BuffText(stat.value, stat.percent));
            return;
        }
    }
}

// A stat below 1, negative ones included, gets no icon. TriggerBuffCountUpEffects repeats this
// test to count the icons, so the two thresholds have to stay the same.
void SetupBuffEffects(const SimpleBuffEffect* buffEffect, Node& root, const MenuSetup& menuSetup,
                      const Node& statBuffIconBlueprint) {
    if (buffEffect == nullptr) {
        return;
    }
    for (const BuffStat& stat : kBuffStats) {
        const int value = stat.value(*buffEffect);
        if (value < 1) {
            continue;
        }
        auto* icon = RenderUtil::InstantiateBlueprint<StatBuffIcon>(&statBuffIconBlueprint, &root);
        if (icon == nullptr) {
            continue;
        }
        if (icon->icon) {
            icon->icon->SetSprite(stat.icon(menuSetup));
        }
        icon->SetAmount(BuffText(value, stat.percent));
    }
}

// The stats, the change and the node references are taken by value because the routine goes on
// after the call has returned. `menuSetup` is a bare pointer and has to outlive the routine.
Routine TriggerBuffCountUpEffects(std::optional<SimpleBuffEffect> stats, Ref<Node> root, const MenuSetup* menuSetup,
                                  std::optional<SimpleBuffEffect> change, Ref<Node> textContainer, float delay) {
    if (!stats || menuSetup == nullptr) {
        co_return;
    }
    // The child index of the current row's icon. It starts at 0, so it fits only when the stat
    // icons are the first children of `root`.
    int iconIndex = 0;
    for (int row = 0; row < kCountedUpBuffStats; ++row) {
        const BuffStat& stat = kBuffStats[row];
        if (stat.value(*stats) < 1) {
            continue;
        }
        // Without a change nothing pops, yet the rows are still walked.
        const int changed = change ? stat.value(*change) : 0;
        // The nodes are tested again for each row, since they may have gone during the wait after
        // an earlier pop. The child count guards GetChild when `root` holds fewer icons than
        // `stats` calls for.
        const bool pops =
            row != kPercentageMaxManaRow && changed >= 1 && root && textContainer && iconIndex < root->ChildCount();
        if (pops) {
            const StatBuffIcon* icon = root->GetChild(iconIndex).GetComponent<StatBuffIcon>();
            // The wait belongs to the pop: a row that shows no popup costs no time.
            if (icon != nullptr && icon->amount) {
                TextChangePopup(icon->amount->GetNode().Position(), 0, changed, *textContainer, *menuSetup);
                co_await engine::Wait::Seconds(delay);
            }
        }
        // Counts each row that has an icon, popped or not. With block chance 5, percentage mana 10
        // and percentage health 20 the icons are children 0, 1 and 2; the mana row never pops but
        // must still count, or the health change would appear above the mana icon.
        ++iconIndex;
    }
}

void PopulateCreatureRarityIcons(std::span<const Rarity> rarities, Node& parent, const MenuSetup& menuSetup,
                                 bool small) {
    const UnitAttributeMenuSetup* setup = menuSetup.unitAttributeMenuSetup;
    if (setup == nullptr) {
        return;
    }
    for (const Rarity rarity : rarities) {
        AddBadge(small ? setup->GetRaritySmallBlueprint(rarity) : setup->GetRarityBlueprint(rarity), parent);
    }
}

void PopulateCreatureRaceIcons(std::span<const UnitRace> unitRaces, Node& parent, const MenuSetup& menuSetup,
                               bool small) {
    const UnitAttributeMenuSetup* setup = menuSetup.unitAttributeMenuSetup;
    if (setup == nullptr) {
        return;
    }
    for (const UnitRace race : unitRaces) {
        AddBadge(small ? setup->GetRaceSmallBlueprint(race) : setup->GetRaceBlueprint(race), parent);
    }
}

void PopulateCreatureRoleIcons(std::span<const UnitRole> unitRoles, Node& parent, const MenuSetup& menuSetup,
                               bool small) {
    const UnitAttributeMenuSetup* setup = menuSetup.unitAttributeMenuSetup;
    if (setup == nullptr) {
        return;
    }
    for (const UnitRole role : unitRoles) {
        AddBadge(small ? setup->GetRoleSmallBlueprint(role) : setup->GetRoleBlueprint(role), parent);
    }
}

// The sort works on the caller's own list, which stays reordered afterwards.
void PopulateCreatureIcons(std::vector<const UnitTypeConfig*>& units, Node& parent) {
    UnitUtils::SortByColor(units);
    AddUnitIcons(units, parent);
}

void PopulateRestrictionIcons(const LineupRestriction& lineupRestriction, Node& restrictionsRoot,
                              const MenuSetup& menuSetup, bool small) {
    // A local copy in both cases: PopulateCreatureIcons sorts the unit lists in place, and the
    // caller's restriction is const. Flattening is needed only when there are restrictions per
    // slot.
    LineupRestriction restriction =
        lineupRestriction.slotRestrictions.empty() ? lineupRestriction : LineupRestriction::Flatten(lineupRestriction);
    PopulateCreatureRarityIcons(restriction.eligibleUnitRarities, restrictionsRoot, menuSetup, small);
    PopulateCreatureRaceIcons(restriction.eligibleUnitRaces, restrictionsRoot, menuSetup, small);
    PopulateCreatureRoleIcons(restriction.eligibleUnitRoles, restrictionsRoot, menuSetup, small);
    PopulateCreatureIcons(restriction.eligibleOrUnits, restrictionsRoot);
    PopulateCreatureIcons(restriction.eligibleAndUnits, restrictionsRoot);
}

void PopulateBoostedCreatureIcons(std::span<const UnitStatModifier> unitStatModifiers,
                                  const LineupRestriction* lineupRestriction, Node& parent, const MenuSetup& menuSetup,
                                  std::span<const UnitElement> validElements) {
    // Collects units across all the modifiers, so their icons come after every role, race and
    // rarity badge, wherever their modifier stands in the list.
    std::vector<const UnitTypeConfig*> boostedUnits;
    for (const UnitStatModifier& modifier : unitStatModifiers) {
        // The chain takes one kind per modifier: with both a role and a race set, only the role
        // badge is added.
        if (modifier.unitRole.has_value()) {
            // Views the single value inside the optional as a list of length one, without copying
            // it.
            PopulateCreatureRoleIcons(std::span(&*modifier.unitRole, 1), parent, menuSetup, false);
        } else if (modifier.unitRace.has_value()) {
            PopulateCreatureRaceIcons(std::span(&*modifier.unitRace, 1), parent, menuSetup, false);
        } else if (!modifier.rarities.empty()) {
            PopulateCreatureRarityIcons(modifier.rarities, parent, menuSetup, false);
        } else if (!modifier.units.empty()) {
            // Copied because the sort works in place and the modifier is const. The order matters
            // to the loop below, which can end before the last unit.
            std::vector<const UnitTypeConfig*> units = modifier.units;
            UnitUtils::SortByColor(units);
            for (const UnitTypeConfig* unit : units) {
                // Null is tested before the element is read, and it ends the list as well. With
                // empty `validElements` no unit gets through.
                if (unit == nullptr || std::ranges::find(validElements, unit->element) == validElements.end()) {
                    break;
                }
                // An ineligible unit is only passed over; the ones after it are still looked at.
                if (LineupRestrictionExtension::IsUnitEligible(lineupRestriction, *unit, -1)) {
                    boostedUnits.push_back(unit);
                }
            }
        }
    }
    // Each modifier's units were sorted by themselves, so the joined list needs its own sort. A
    // unit named by two modifiers is in it twice.
    UnitUtils::SortByColor(boostedUnits);
    AddUnitIcons(boostedUnits, parent);
}

}  // namespace grix::UIUtils
