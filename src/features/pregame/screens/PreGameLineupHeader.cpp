/*
 * Fills the strip above the line-up with requirement icons, boosted-creature icons and the team's
 * power, and prepares the two tooltips behind its info buttons. Setup has to run first, because it
 * stores the menu setup that both tooltip builders read; it fills the icon rows, then builds each
 * tooltip and leaves it hidden. FitTitle counts the icons that ended up showing, so it belongs
 * after the last row is filled, the buffs that the screen adds included. The button handlers build
 * nothing: they reveal a prepared tooltip or call back into the screen, and only while the owning
 * menu says that it is fully open.
 */
#include "features/pregame/screens/PreGameLineupHeader.h"

#include <algorithm>
#include <string>

#include "base/Archive.h"
#include "base/Strings.h"
#include "battle/definitions/levels/Level.h"
#include "content/lineups/LineupUtil.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/popups/ToolTips.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/utils/UIUtilsBuffs.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsText.h"
#include "ui/widgets/utils/UnitAttributeMenuSetup.h"

namespace grix {

namespace {

/// Red, yellow, green, purple in that order; any other element sorts first.
int ElementSortValue(UnitElement element) {
    // A negative index means that the element has no place in the line-up. Adding one keeps 0 free
    // for that case: index 0 becomes 1, index 3 becomes 4, and -1 becomes 0.
    const int index = LineupUtil::GetLineupIndex(element);
    return index >= 0 ? index + 1 : 0;
}

// The first unit alone decides the place. A modifier without units, or whose first unit is null,
// gets 0 and so lands ahead of those for line-up elements.
int SortValue(const UnitStatModifier& modifier) {
    return modifier.units.empty() || modifier.units.front() == nullptr
               ? 0
               : ElementSortValue(modifier.units.front()->element);
}

// Same rule as the overload above, with the unit list held in a local so that the emptiness test
// and the element lookup read one and the same list.
int SortValue(const UnitModifierConfig& modifier) {
    const std::vector<const UnitTypeConfig*> units = modifier.GetUnits();
    return units.empty() || units.front() == nullptr ? 0 : ElementSortValue(units.front()->element);
}

// Null for an element without an icon; the tooltip builders then add a row without one instead of
// dereferencing it.
const Node* ElementIcon(const MenuSetup& menuSetup, UnitElement element) {
    switch (element) {
        case UnitElement::RED:
            return menuSetup.redUnitIcon.Get();
        case UnitElement::YELLOW:
            return menuSetup.yellowUnitIcon.Get();
        case UnitElement::GREEN:
            return menuSetup.greenUnitIcon.Get();
        case UnitElement::PURPLE:
            return menuSetup.purpleUnitIcon.Get();
        default:
            return nullptr;
    }
}

// The shared helper takes a list, so one value is passed as a span of length one over the
// parameter. The span need only last for the call, since the result is a string of its own.
std::string RarityName(Rarity rarity, const MenuSetup& menuSetup) {
    return UIUtils::GetCreatureRarityStringLowercase(std::span(&rarity, 1), menuSetup, UIUtils::ListType::And);
}

// Lowercased here, whereas RarityName asks its helper for lowercase directly and RoleName keeps
// the casing that it is given.
std::string RaceName(UnitRace race, const MenuSetup& menuSetup) {
    return ToLower(UIUtils::GetCreatureRaceString(std::span(&race, 1), menuSetup, UIUtils::ListType::And));
}

std::string RoleName(UnitRole role, const MenuSetup& menuSetup) {
    return UIUtils::GetCreatureRoleString(std::span(&role, 1), menuSetup, UIUtils::ListType::And);
}

/// The attribute rows of one restriction: its rarities, races and roles, each a row of a small badge and a name.
int AddAttributeGroups(ListToolTip& toolTip, const LineupRestriction& restriction, const MenuSetup& menuSetup,
                       const UnitAttributeMenuSetup& attributes, int groupIndex) {
    // A value without a badge gets no row at all, not a row with a bare name. The group index is
    // captured by reference, so the lambda writes into whichever group the counter has reached.
    auto addRow = [&](const Node* icon, const std::string& name) {
        if (icon != nullptr) {
            toolTip.AddGroupListElementSimple(*icon, name, groupIndex);
        }
    };
    // The index moves on only past an attribute that the restriction uses, which leaves no gaps.
    // Starting at 0 with two rarities, no races and one role, the rarities are group 0, the role
    // is group 1, and 2 is returned.
    if (!restriction.eligibleUnitRarities.empty()) {
        for (Rarity rarity : restriction.eligibleUnitRarities) {
            addRow(attributes.GetRaritySmallBlueprint(rarity), RarityName(rarity, menuSetup));
        }
        ++groupIndex;
    }
    if (!restriction.eligibleUnitRaces.empty()) {
        for (UnitRace race : restriction.eligibleUnitRaces) {
            addRow(attributes.GetRaceSmallBlueprint(race), RaceName(race, menuSetup));
        }
        ++groupIndex;
    }
    if (!restriction.eligibleUnitRoles.empty()) {
        for (UnitRole role : restriction.eligibleUnitRoles) {
            addRow(attributes.GetRoleSmallBlueprint(role), RoleName(role, menuSetup));
        }
        ++groupIndex;
    }
    // The next free group. It equals the index passed in when the restriction lists no attributes,
    // which is how the caller knows that nothing stands above its unit rows.
    return groupIndex;
}

}  // namespace

void PreGameLineupHeader::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, titleText, restrictionsRoot, manyRestrictionsRoot, boostsRoot, buffsRoot, teamPowerText,
                teamPowerGroup, popupTextContainer, infoStingerLocator, lutImages, requirementsTooltipContainer,
                boostTooltipContainer, requirementsToolTipStingerTarget, boostToolTipStingerTarget);
    GRIX_METHODS(archive, OnRequirementsInfoButtonPressed, OnBoostInfoButtonPressed, OnInfoButton);
}

// Without a restriction the requirement icons and their tooltip are skipped, and without stat
// modifiers the boosts are; the encounter's modifiers are sorted only when stat modifiers are
// there as well. A null menu is accepted too, but then no info button reacts.
void PreGameLineupHeader::Setup(const LineupRestriction* lineupRestriction,
                                std::vector<UnitStatModifier>* unitStatModifiers,
                                std::vector<UnitModifierConfig>* encounterUnitModifiers,
                                std::function<void(Node&)> newOnInfoButton, const MenuSetup& newMenuSetup,
                                std::shared_ptr<engine::Material> lutMaterial, PreGameMenu* preGameMenu,
                                const Level* level) {
    // Kept as a pointer, so the menu setup has to outlive this header. The tooltip builders read
    // it without a null test, which is why it is stored before they run.
    menuSetup = &newMenuSetup;
    onInfoButton = std::move(newOnInfoButton);
    pregameMenu = preGameMenu;
    teamPowerGroup->SetActive(true);

    // The elements playable on the level, without duplicates and with the player colours ahead of
    // the optional ones: RED, GREEN and GREEN, PURPLE give RED, GREEN, PURPLE. Without a level the
    // list stays empty, and the boost tooltip then drops the modifiers that name units.
    std::vector<UnitElement> validElements;
    if (level != nullptr) {
        for (const std::vector<UnitElement>* colours : {&level->playerUnitColors, &level->optionalPlayerUnitColors}) {
            for (UnitElement element : *colours) {
                if (std::ranges::find(validElements, element) == validElements.end()) {
                    validElements.push_back(element);
                }
            }
        }
    }

    if (lineupRestriction != nullptr) {
        // Both lists count together: 5 and 4 named units make 9, over the limit of 8, and switch
        // to the compact form, while exactly 8 still get their icons.
        const size_t named = lineupRestriction->eligibleAndUnits.size() + lineupRestriction->eligibleOrUnits.size();
        const bool many = named > kMaxRestrictionIcons;
        if (manyRestrictionsRoot) {
            manyRestrictionsRoot->SetActive(many);
        }
        if (restrictionsRoot) {
            restrictionsRoot->SetActive(!many);
            if (!many) {
                // The old icons go first, or a second Setup would add the new ones beside them.
                RenderUtil::DestroyChildren(restrictionsRoot.Get());
                UIUtils::PopulateRestrictionIcons(*lineupRestriction, *restrictionsRoot, *menuSetup, true);
            }
        }
        // Built for the compact form as well, where the tooltip is what still spells out the
        // single units.
        BuildRequirementsToolTip(*lineupRestriction);
    }

    if (unitStatModifiers != nullptr) {
        // Sorted before the icons and the tooltip are made, since the tooltip lists modifiers in
        // list order. A stable sort keeps modifiers of one element in the order in which they
        // came.
        std::ranges::stable_sort(*unitStatModifiers, {}, [](const UnitStatModifier& m) { return SortValue(m); });
        if (encounterUnitModifiers != nullptr) {
            std::ranges::stable_sort(*encounterUnitModifiers, {},
                                     [](const UnitModifierConfig& m) { return SortValue(m); });
        }
        if (boostsRoot) {
            RenderUtil::DestroyChildren(boostsRoot.Get());
            UIUtils::PopulateBoostedCreatureIcons(*unitStatModifiers, lineupRestriction, *boostsRoot, *menuSetup,
                                                  validElements);
        }
        BuildBoostToolTip(lineupRestriction, *unitStatModifiers, validElements);
    }

    for (const Ref<engine::Graphic>& image : lutImages) {
        image->SetMaterial(lutMaterial);
    }
}

void PreGameLineupHeader::FitTitle() {
    if (!titleText) {
        return;
    }
    // A hidden or absent row counts as 0 whatever its children say, because a child's own flag
    // does not tell whether its parent shows.
    const auto shownChildren = [](const OptionalRef<Node>& root) -> size_t {
        if (!root || !root->IsActive()) {
            return 0;
        }
        size_t shown = 0;
        for (int i = 0; i < root->ChildCount(); ++i) {
            shown += root->GetChild(i).IsActive() ? 1 : 0;
        }
        return shown;
    };
    // The compact form takes the room of one icon, however many units it stands for. Two boosts
    // beside it make 3, which reaches the limit and hides the title; one boost makes 2 and keeps
    // it.
    const size_t compactRestrictions = manyRestrictionsRoot && manyRestrictionsRoot->IsActive() ? 1 : 0;
    const size_t icons =
        shownChildren(restrictionsRoot) + compactRestrictions + shownChildren(boostsRoot) + shownChildren(buffsRoot);
    titleText->SetActive(icons < kMaxIconsBesideTitle);
}

// Rows come in up to three blocks that share one running group index: attributes, then named
// units, then slots. The member is assigned only at the very end, so an early return leaves the
// info button with what it had before, which is null after a first try.
void PreGameLineupHeader::BuildRequirementsToolTip(const LineupRestriction& restriction) {
    ListToolTip* toolTip = requirementsTooltipContainer ? requirementsTooltipContainer->Get<ListToolTip>() : nullptr;
    const UnitAttributeMenuSetup* attributes = menuSetup->unitAttributeMenuSetup;
    if (toolTip == nullptr || attributes == nullptr) {
        return;
    }
    toolTip->GetNode().SetActive(true);
    toolTip->Setup("term:ui/sub_header_eligible_creatures", "");
    int groupIndex = AddAttributeGroups(*toolTip, restriction, *menuSetup, *attributes, 0);

    // The units that the restriction names, by element in line-up order; an OR list is shown when there is one.
    const bool orList = !restriction.eligibleOrUnits.empty();
    const std::vector<const UnitTypeConfig*>& units =
        orList ? restriction.eligibleOrUnits : restriction.eligibleAndUnits;
    if (!units.empty()) {
        // The header only sets the units apart from attribute rows above them, so a list of units
        // alone goes without. After one attribute group the index is 1, and the header moves the
        // unit rows on to 2.
        if (groupIndex > 0) {
            toolTip->AddGroupHeader(orList ? "ui/header_or" : "ui/header_required");
            ++groupIndex;
        }
        for (UnitElement element : LineupRestriction::allLineupElements) {
            std::vector<const UnitTypeConfig*> bucket;
            for (const UnitTypeConfig* unit : units) {
                if (unit != nullptr && unit->element == element) {
                    bucket.push_back(unit);
                }
            }
            // An element without named units is left out when something stands above. When the
            // units open the tooltip, the same element gets a locked row instead, so that its
            // place in the line-up is still accounted for.
            if (bucket.empty() && groupIndex > 0) {
                continue;
            }
            const Node* icon = ElementIcon(*menuSetup, element);
            ListToolTipElement* row = icon != nullptr ? toolTip->AddGroupListElement(*icon, groupIndex)
                                                      : toolTip->AddGroupListElement(groupIndex);
            if (bucket.empty()) {
                row->SetDescription(LocalizationUtil::GetString("term:ui/locked"));
                if (row->iconLock) {
                    row->iconLock->SetActive(true);
                }
            } else {
                row->SetDescription("");
                if (row->creatureIconsRoot) {
                    UIUtils::PopulateCreatureIcons(bucket, *row->creatureIconsRoot);
                }
            }
        }
        ++groupIndex;
    }

    // One row per slot of a per-slot restriction: its element, and what it allows there.
    for (size_t slot = 0; slot < restriction.slotRestrictions.size() && slot < 4; ++slot) {
        // The slot number doubles as the index into the element order, and the loop's limit of 4
        // bounds that lookup even when more slots are restricted.
        const LineupRestriction& slotRestriction = restriction.slotRestrictions[slot];
        const Node* icon = ElementIcon(*menuSetup, LineupRestriction::allLineupElements[slot]);
        ListToolTipElement* row = icon != nullptr ? toolTip->AddGroupListElement(*icon, groupIndex)
                                                  : toolTip->AddGroupListElement(groupIndex);
        // Named units win over attributes: a slot that names units shows them alone and skips the
        // badges below. A slot with neither keeps a row with just its element.
        std::vector<const UnitTypeConfig*> slotUnits = !slotRestriction.eligibleOrUnits.empty()
                                                           ? slotRestriction.eligibleOrUnits
                                                           : slotRestriction.eligibleAndUnits;
        if (!slotUnits.empty()) {
            row->SetDescription("");
            if (row->creatureIconsRoot) {
                UIUtils::PopulateCreatureIcons(slotUnits, *row->creatureIconsRoot);
            }
            continue;
        }
        row->SetDescription("");
        for (Rarity rarity : slotRestriction.eligibleUnitRarities) {
            if (const Node* badge = attributes->GetRaritySmallBlueprint(rarity)) {
                row->AddSecondaryIcon(*badge, RarityName(rarity, *menuSetup));
            }
        }
        for (UnitRace race : slotRestriction.eligibleUnitRaces) {
            if (const Node* badge = attributes->GetRaceSmallBlueprint(race)) {
                row->AddSecondaryIcon(*badge, RaceName(race, *menuSetup));
            }
        }
        for (UnitRole role : slotRestriction.eligibleUnitRoles) {
            if (const Node* badge = attributes->GetRoleSmallBlueprint(role)) {
                row->AddSecondaryIcon(*badge, RoleName(role, *menuSetup));
            }
        }
    }

    toolTip->GetNode().SetActive(false);
    requirementsToolTip = toolTip;
}

void PreGameLineupHeader::BuildBoostToolTip(const LineupRestriction* restriction,
                                            const std::vector<UnitStatModifier>& modifiers,
                                            const std::vector<UnitElement>& validElements) {
    ListToolTip* toolTip = boostTooltipContainer ? boostTooltipContainer->Get<ListToolTip>() : nullptr;
    const UnitAttributeMenuSetup* attributes = menuSetup->unitAttributeMenuSetup;
    if (toolTip == nullptr || attributes == nullptr) {
        return;
    }
    toolTip->GetNode().SetActive(true);
    toolTip->Setup("term:pre_game/pre_game_header_boosted_creatures", "");
    for (const UnitStatModifier& modifier : modifiers) {
        // Two tests in one: the restriction must admit the unit, and its element must be playable
        // on the level.
        const auto eligibleAndValid = [&](const UnitTypeConfig* unit) {
            return unit != nullptr && LineupRestrictionExtension::IsUnitEligible(restriction, *unit) &&
                   std::ranges::find(validElements, unit->element) != validElements.end();
        };
        // A modifier that names no units is kept, since it may describe its creatures by race,
        // role or rarity. One that names units needs at least one that passes: with RED and GREEN
        // playable, a modifier for purple units only gets no row.
        if (!modifier.units.empty() && std::ranges::none_of(modifier.units, eligibleAndValid)) {
            continue;
        }
        ListToolTipElement* row = toolTip->AddGroupListElement(0);
        // The first that is set decides, in the order race, role, rarities, named units; a
        // modifier with both a race and a role is shown by its race alone.
        if (modifier.unitRace) {
            if (const Node* badge = attributes->GetRaceSmallBlueprint(*modifier.unitRace)) {
                row->SetIcon(*badge);
            }
            row->SetDescription(
                UIUtils::GetCreatureRaceString(std::span(&*modifier.unitRace, 1), *menuSetup, UIUtils::ListType::And));
        } else if (modifier.unitRole) {
            if (const Node* badge = attributes->GetRoleSmallBlueprint(*modifier.unitRole)) {
                row->SetIcon(*badge);
            }
            row->SetDescription(
                UIUtils::GetCreatureRoleString(std::span(&*modifier.unitRole, 1), *menuSetup, UIUtils::ListType::And));
        } else {
            if (!modifier.rarities.empty()) {
                UIUtils::PopulateCreatureRarityIcons(modifier.rarities, *row->iconRoot, *menuSetup, false);
            } else {
                std::vector<const UnitTypeConfig*> shown;
                // Units that the restriction rules out are left out of the row: a modifier for
                // three units of which one is barred shows two icons.
                std::ranges::copy_if(modifier.units, std::back_inserter(shown), [&](const UnitTypeConfig* unit) {
                    return unit != nullptr && LineupRestrictionExtension::IsUnitEligible(restriction, *unit);
                });
                UIUtils::PopulateCreatureIcons(shown, *row->iconRoot);
            }
            row->descriptionText->GetNode().SetActive(false);
        }
    }
    toolTip->GetNode().SetActive(false);
    boostToolTip = toolTip;
}

void PreGameLineupHeader::UpdateTeamPower(int newPower, int currentPower, bool showChange) {
    if (!showChange) {
        teamPowerText->SetText(std::to_string(newPower));
        return;
    }
    UIUtils::ChangeText(*teamPowerText, currentPower, newPower, kPowerChangeSeconds, kPowerChangeDelay);
    // The menu setup is null until Setup has run. The number on the label still counts up or down
    // in that case; only the popup is dropped.
    if (!popupTextContainer || menuSetup == nullptr) {
        return;
    }
    const int change = newPower - currentPower;
    // Only a rise needs its sign written, as std::to_string puts the minus itself: 120 to 150
    // gives "+30", 150 to 120 gives "-30", and no change gives "+/- 0".
    const std::string text = change > 0 ? "+" + std::to_string(change) : change == 0 ? "+/- 0" : std::to_string(change);
    UIUtils::TextChangePopup(popupTextContainer->Position(), 0, text, *popupTextContainer, *menuSetup);
}

void PreGameLineupHeader::ShowTeamPowerGroup(bool show) {
    teamPowerGroup->SetActive(show);
}

bool PreGameLineupHeader::IsShowingPopups() const {
    if (boostToolTip) {
        return boostToolTip->GetNode().IsActive();
    }
    return requirementsToolTip && requirementsToolTip->GetNode().IsActive();
}

// False when Setup was given no menu, and again once OnDestroy has cleared the pointer, which
// turns off all three info buttons.
bool PreGameLineupHeader::PanelFullyOpen() const {
    return pregameMenu != nullptr && pregameMenu->IsFullyOpen();
}

void PreGameLineupHeader::ShowToolTip(ListToolTip* toolTip, Node* /*target*/) const {
    // Null when the tooltip's builder returned early or was never called; the press then does
    // nothing.
    if (toolTip != nullptr) {
        toolTip->GetNode().SetActive(true);
    }
}

void PreGameLineupHeader::OnRequirementsInfoButtonPressed() {
    if (PanelFullyOpen()) {
        ShowToolTip(requirementsToolTip.Get(), requirementsToolTipStingerTarget.Get());
    }
}

void PreGameLineupHeader::OnBoostInfoButtonPressed() {
    if (PanelFullyOpen()) {
        ShowToolTip(boostToolTip.Get(), boostToolTipStingerTarget.Get());
    }
}

void PreGameLineupHeader::OnInfoButton() {
    // Calling an empty std::function throws, and the callback needs the locator as its target, so
    // both are tested before the call.
    if (PanelFullyOpen() && onInfoButton && infoStingerLocator) {
        onInfoButton(*infoStingerLocator);
    }
}

void PreGameLineupHeader::OnDestroy() {
    // Cleared before the base class tears down, so a press that still arrives finds no menu to ask
    // and no callback to run.
    pregameMenu = nullptr;
    onInfoButton = {};
    Component::OnDestroy();
}

}  // namespace grix
