#include "ui/framework/MenuSetup.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "core/text/LocalizationUtil.h"
#include "features/units/screens/CreatureGemSetup.h"

namespace grix {
namespace {

std::string Localize(std::string_view term) {
    return term.empty() ? std::string() : LocalizationUtil::GetString(term, false);
}

/// The entry of a table by an enumerator's value; empty outside the table.
template <class Table, class Key>
std::string_view Entry(const Table& table, Key key) {
    const auto index = static_cast<std::size_t>(static_cast<int>(key));
    return index < table.size() ? std::string_view(table[index]) : std::string_view();
}

/// One of the four per-element values, or the fall-back for any other element.
template <class T>
const T& ByElement(UnitElement element, const T& red, const T& green, const T& yellow, const T& purple,
                   const T& other) {
    switch (element) {
        case UnitElement::RED:
            return red;
        case UnitElement::GREEN:
            return green;
        case UnitElement::YELLOW:
            return yellow;
        case UnitElement::PURPLE:
            return purple;
        default:
            return other;
    }
}

const Color kWhite = Color::White();

std::string_view ByRarity(Rarity rarity, std::string_view rare, std::string_view epic, std::string_view legendary,
                          std::string_view mythical, std::string_view other) {
    switch (rarity) {
        case Rarity::Rare:
            return rare;
        case Rarity::Epic:
            return epic;
        case Rarity::Legendary:
            return legendary;
        case Rarity::Mythical:
            return mythical;
        default:
            return other;
    }
}

}  // namespace

const std::array<std::string_view, 7> MenuSetup::rarityName = {
    "term:rarity/poor", "term:rarity/common",    "term:rarity/uncommon", "term:rarity/rare",
    "term:rarity/epic", "term:rarity/legendary", "term:rarity/mythical"};

void EncounterDifficultyColor::Describe(Archive& archive) {
    GRIX_FIELDS(archive, masteryLevelDiff, color);
}

MenuSetup::MenuSetup()
    : unitRaceNames{"term:creature_info/race_warriors",    "term:creature_info/race_beasts",
                    "term:creature_info/race_small_folks", "term:creature_info/race_spirits",
                    "term:creature_info/race_critters",    "term:creature_info/race_wyrms",
                    "term:creature_info/race_wights"},
      unitRaceNamesSingular{"term:creature_info/race_warrior",    "term:creature_info/race_beast",
                            "term:creature_info/race_small_folk", "term:creature_info/race_spirit",
                            "term:creature_info/race_critter",    "term:creature_info/race_wyrm",
                            "term:creature_info/race_wight"},
      unitRoleName{"term:creature_info/role_defender", "term:creature_info/role_attacker",
                   "term:creature_info/role_supporter", ""},
      unitRolePluralName{"term:items/units_defenders_name", "term:items/units_attackers_name",
                         "term:items/units_supporters_name", ""},
      idolSlotTerms{"term:ui/idol_slot_left", "term:ui/idol_slot_right"},
      idolSlotFullTerms{"term:collection/collection_idol_slot_left", "term:collection/collection_idol_slot_right"},
      unitElementNames{"",
                       "term:creature_info/creature_info_element_name_red",
                       "term:creature_info/creature_info_element_name_green",
                       "",
                       "term:creature_info/creature_info_element_name_yellow",
                       "term:creature_info/creature_info_element_name_purple"},
      unitElementPluralNames{"",
                             "term:creature_info/creature_info_element_name_red_plural",
                             "term:creature_info/creature_info_element_name_green_plural",
                             "",
                             "term:creature_info/creature_info_element_name_yellow_plural",
                             "term:creature_info/creature_info_element_name_purple_plural"} {
    for (std::size_t race = 0; race < unitRaceNames.size(); ++race) {
        unitRaceNamesLowercase[race] = unitRaceNames[race] + "_lowercase";
    }
    itemCategoryTerm[1] = "term:item_category/currency";
    itemCategoryTerm[3] = "term:item_category/equipment";
    itemCategoryTerm[6] = "term:item_category/gem";
    itemCategoryTerm[9] = "term:item_category/idol";
    itemCategoryTerm[12] = "Idol";
    itemCategoryTerm[13] = "Mold";
    for (std::size_t rank = 0; rank < rankTerms.size(); ++rank) {
        rankTerms[rank] = fmt::format("term:creature_info/rank_{:02}", rank);
    }
}

void MenuSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, canvas);
#define GRIX_MENU_SETUP_DESCRIBE(name) archive.Field(#name, name);
    GRIX_MENU_SETUP_REFERENCES(GRIX_MENU_SETUP_DESCRIBE)
#undef GRIX_MENU_SETUP_DESCRIBE
    GRIX_FIELDS(archive, tutorialPopupPartFadeInTime, tutorialPopupPartFadeInDelay, tutorialPopupPartStartDelay,
                tutorialPopupPartFadeOutTime);
    GRIX_FIELDS(archive, creatureGemSetup);
    GRIX_FIELDS(archive, swipeToOpenCurve, swipeToCloseCurve);
    GRIX_FIELDS(archive, unitGlowColors, encounterDifficultyColors, statNormalColor, statChangedColor,
                statIconNormalColor, statIconChangedColor, statNumberNormalColor, statNormalColorGreen,
                statChangedColorGreen, statIconNormalColorGreen, statIconChangedColorGreen, statNumberNormalColorGreen,
                statNormalColorRed, statChangedColorRed, statIconNormalColorRed, statIconChangedColorRed,
                statNumberNormalColorRed, statNormalColorYellow, statChangedColorYellow, statIconNormalColorYellow,
                statIconChangedColorYellow, statNumberNormalColorYellow, statNormalColorPurple, statChangedColorPurple,
                statIconNormalColorPurple, statIconChangedColorPurple, statNumberNormalColorPurple);
    GRIX_FIELDS(archive, unitColorGreen, unitColorRed, unitColorYellow, unitColorPurple, unitHeaderTextColorGreen,
                unitHeaderTextColorRed, unitHeaderTextColorYellow, unitHeaderTextColorPurple,
                unitHeaderOutlineTextColorGreen, unitHeaderOutlineTextColorRed, unitHeaderOutlineTextColorYellow,
                unitHeaderOutlineTextColorPurple, summonBGTopColorGreen, summonBGTopColorRed, summonBGTopColorYellow,
                summonBGTopColorPurple, summonBGMiddleColorGreen, summonBGMiddleColorRed, summonBGMiddleColorYellow,
                summonBGMiddleColorPurple, summonBGBottomColorGreen, summonBGBottomColorRed, summonBGBottomColorYellow,
                summonBGBottomColorPurple);
    GRIX_FIELDS(archive, redLockedColor, purpleLockedColor, greenLockedColor, yellowLockedColor, redLockedStoneColor,
                purpleLockedStoneColor, greenLockedStoneColor, yellowLockedStoneColor,
                preGameUnitSlotBackgroundColorGreen, preGameUnitSlotBackgroundColorPurple,
                preGameUnitSlotBackgroundColorRed, preGameUnitSlotBackgroundColorYellow, preGameUnitSlotBlurColorGreen,
                preGameUnitSlotBlurColorPurple, preGameUnitSlotBlurColorRed, preGameUnitSlotBlurColorYellow,
                preGameUnitSlotFrameColorGreen, preGameUnitSlotFrameColorPurple, preGameUnitSlotFrameColorRed,
                preGameUnitSlotFrameColorYellow, preGameEligibleCreatureRaceHighlihgtColor, unitStatIncreasedColor,
                unitStatIncreasedOutlineColor, unitStatDecreasedColor, unitStatDecreasedOutlineColor,
                unitStatFixedColor, unitStatFixedOutlineColor, exhaustedColor, gemNotDiscoveredColor,
                gemNotDiscoveredTextColor);
    GRIX_FIELDS(archive, costTextColorCanAfford, costTextColorStoreCanAfford, costTextOutlineColorCanAfford,
                costTextOutlineColorCanAffordBlue, costTextColorCantAfford, costTextOutlineColorCantAfford,
                costTextColorCanAffordButLimit);
    GRIX_FIELDS(archive, redBackgroundTop, redBackgroundBottom, blueBackgroundTop, blueBackgroundBottom,
                bountyBackgroundTop, bountyBackgroundBottom, purpleBackgroundTop, purpleBackgroundBottom,
                pvpTournamentBackgroundTop, pvpTournamentBackgroundBottom, guildChallengeBackgroundTop,
                guildChallengeBackgroundBottom);
    GRIX_FIELDS(archive, unitRaceNames, unitRaceNamesLowercase, unitRaceNamesSingular, unitRoleName, unitRolePluralName,
                itemCategoryTerm, idolSlotTerms, idolSlotFullTerms, rankTerms, unitElementNames,
                unitElementPluralNames);
}

Color MenuSetup::GetUnitGlowColor(UnitElement element) const {
    const auto glow = [&](std::size_t index) { return index < unitGlowColors.size() ? unitGlowColors[index] : kWhite; };
    switch (element) {
        case UnitElement::RED:
            return glow(0);
        case UnitElement::GREEN:
            return glow(1);
        case UnitElement::YELLOW:
            return glow(2);
        case UnitElement::PURPLE:
            return glow(3);
        default:
            return kWhite;
    }
}

Color MenuSetup::GetLockedUnitStoneColor(UnitElement element) const {
    return ByElement(element, redLockedStoneColor, greenLockedStoneColor, yellowLockedStoneColor,
                     purpleLockedStoneColor, kWhite);
}

Color MenuSetup::GetUnitColor(UnitElement element) const {
    return ByElement(element, unitColorRed, unitColorGreen, unitColorYellow, unitColorPurple, kWhite);
}

Color MenuSetup::GetSummonBackgroundTopColor(UnitElement element) const {
    return ByElement(element, summonBGTopColorRed, summonBGTopColorGreen, summonBGTopColorYellow,
                     summonBGTopColorPurple, kWhite);
}

Color MenuSetup::GetSummonBackgroundMiddleColor(UnitElement element) const {
    return ByElement(element, summonBGMiddleColorRed, summonBGMiddleColorGreen, summonBGMiddleColorYellow,
                     summonBGMiddleColorPurple, kWhite);
}

Color MenuSetup::GetSummonBackgroundBottomColor(UnitElement element) const {
    return ByElement(element, summonBGBottomColorRed, summonBGBottomColorGreen, summonBGBottomColorYellow,
                     summonBGBottomColorPurple, kWhite);
}

Color MenuSetup::GetUnitHeaderTextColor(UnitElement element) const {
    return ByElement(element, unitHeaderTextColorRed, unitHeaderTextColorGreen, unitHeaderTextColorYellow,
                     unitHeaderTextColorPurple, unitHeaderTextColorPurple);
}

Color MenuSetup::GetUnitHeaderOutlineTextColor(UnitElement element) const {
    return ByElement(element, unitHeaderOutlineTextColorRed, unitHeaderOutlineTextColorGreen,
                     unitHeaderOutlineTextColorYellow, unitHeaderOutlineTextColorPurple,
                     unitHeaderOutlineTextColorPurple);
}

Color MenuSetup::GetPreGameUnitSlotBackgroundColor(UnitElement element) const {
    return ByElement(element, preGameUnitSlotBackgroundColorRed, preGameUnitSlotBackgroundColorGreen,
                     preGameUnitSlotBackgroundColorYellow, preGameUnitSlotBackgroundColorPurple,
                     preGameUnitSlotBackgroundColorRed);
}

Color MenuSetup::GetPreGameUnitSlotBlurColor(UnitElement element) const {
    return ByElement(element, preGameUnitSlotBlurColorRed, preGameUnitSlotBlurColorGreen,
                     preGameUnitSlotBlurColorYellow, preGameUnitSlotBlurColorPurple, preGameUnitSlotBlurColorRed);
}

Color MenuSetup::GetPreGameUnitSlotFrameColor(UnitElement element) const {
    return ByElement(element, preGameUnitSlotFrameColorRed, preGameUnitSlotFrameColorGreen,
                     preGameUnitSlotFrameColorYellow, preGameUnitSlotFrameColorPurple, preGameUnitSlotFrameColorRed);
}

std::string MenuSetup::GetUnitElementDisplayName(UnitElement element) {
    static constexpr std::string_view none;
    return Localize(ByElement<std::string_view>(element, "term:creature_info/creature_info_element_name_red",
                                                "term:creature_info/creature_info_element_name_green",
                                                "term:creature_info/creature_info_element_name_yellow",
                                                "term:creature_info/creature_info_element_name_purple", none));
}

std::string MenuSetup::GetUnitElementDisplayNamePlural(UnitElement element) {
    static constexpr std::string_view none;
    return Localize(ByElement<std::string_view>(element, "term:creature_info/creature_info_element_name_red_plural",
                                                "term:creature_info/creature_info_element_name_green_plural",
                                                "term:creature_info/creature_info_element_name_yellow_plural",
                                                "term:creature_info/creature_info_element_name_purple_plural", none));
}

std::string MenuSetup::GetRarityDisplayName(Rarity rarity) {
    return Localize(Entry(rarityName, rarity));
}

std::string MenuSetup::GetRarityDisplayNameLowercase(Rarity rarity) {
    const std::string_view term = Entry(rarityName, rarity);
    return term.empty() ? std::string() : Localize(fmt::format("{}_lowercase", term));
}

std::string MenuSetup::GetTreasureGnomeRarityString(Rarity rarity) {
    return Localize(ByRarity(rarity, "term:treasurehunt/treasure_hunt_gnome_name_rare",
                             "term:treasurehunt/treasure_hunt_gnome_name_epic",
                             "term:treasurehunt/treasure_hunt_gnome_name_legendary",
                             "term:treasurehunt/treasure_hunt_gnome_name_mythical", ""));
}

std::string MenuSetup::GetTreasureCavesRarityString(Rarity rarity) {
    return Localize(
        ByRarity(rarity, "term:treasure_caves/treasure_caves_name_rare", "term:treasure_caves/treasure_caves_name_epic",
                 "term:treasure_caves/treasure_caves_name_legendary",
                 "term:treasure_caves/treasure_caves_name_mythical", "term:treasure_caves/treasure_caves_name_common"));
}

std::string MenuSetup::GetBountyRarityString(Rarity rarity) {
    return Localize(ByRarity(rarity, "term:bounties/bounties_name_rare", "term:bounties/bounties_name_epic",
                             "term:bounties/bounties_name_legendary", "term:bounties/bounties_name_mythical",
                             "term:bounties/bounties_name_common"));
}

std::string MenuSetup::GetCrusadeRarityString(Rarity rarity) {
    return Localize(ByRarity(rarity, "term:crusade/crusade_name_rare", "term:crusade/crusade_name_epic",
                             "term:crusade/crusade_name_legendary", "term:crusade/crusade_name_mythical",
                             "term:crusade/crusade_name_rare"));
}

std::string MenuSetup::GetUnitRaceDisplayName(UnitRace race) const {
    return Localize(Entry(unitRaceNames, race));
}

std::string MenuSetup::GetUnitRaceDisplayNameLowercase(UnitRace race) const {
    return Localize(Entry(unitRaceNamesLowercase, race));
}

std::string MenuSetup::GetUnitRaceSingularDisplayName(UnitRace race) const {
    return Localize(Entry(unitRaceNamesSingular, race));
}

std::string MenuSetup::GetUnitRoleDisplayName(UnitRole role) const {
    return Localize(Entry(unitRoleName, role));
}

std::string MenuSetup::GetUnitRoleDisplayNameLowercase(UnitRole role) const {
    const std::string_view term = Entry(unitRoleName, role);
    return term.empty() ? std::string() : Localize(fmt::format("{}_lowercase", term));
}

std::string MenuSetup::GetUnitRoleDisplayNamePlural(UnitRole role) const {
    return Localize(Entry(unitRolePluralName, role));
}

std::string MenuSetup::GetItemCategoryDisplayName(ItemType itemType) const {
    return Localize(Entry(itemCategoryTerm, itemType));
}

std::string MenuSetup::GetIdolSlotDisplayName(IdolSlot slot) const {
    return Localize(Entry(idolSlotTerms, slot));
}

std::string MenuSetup::GetFullIdolSlotDisplayName(IdolSlot slot) const {
    return Localize(Entry(idolSlotFullTerms, slot));
}

std::string MenuSetup::GetRankDisplayName(int rank) const {
    return Localize(Entry(rankTerms, rank));
}

std::string MenuSetup::GetCraftingMaterialTypeName(std::string_view itemConfigId) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"item_material_link", "skill_creature/sync_bonus"},
        {"item_material_strength", "skill_creature/strength"},
        {"item_material_large", "skill_creature/big_bonus"},
        {"item_material_block", "skill_creature/block"},
        {"item_material_shape", "skill_creature/shape_bonus"},
        {"item_material_crit", "skill_creature/critical_hit_chance"},
        {"item_material_growth", "skill_creature/growth"},
        {"item_material_fuse", "skill_creature/merge_bonus"}};
    for (const auto& [id, term] : kNames) {
        if (id == itemConfigId) {
            return Localize(term);
        }
    }
    return {};
}

std::string MenuSetup::Highlighted(const std::string& name) const {
    return fmt::format("<color=#{}>{}</color>", ColorToHex(preGameEligibleCreatureRaceHighlihgtColor), name);
}

std::string MenuSetup::GetHighlightedUnitRaceDisplayName(UnitRace race) const {
    return Highlighted(GetUnitRaceDisplayName(race));
}

std::string MenuSetup::GetHighlightedUnitRaceSingularDisplayName(UnitRace race) const {
    return Highlighted(GetUnitRaceSingularDisplayName(race));
}

std::string MenuSetup::GetHighlightedUnitRoleDisplayName(UnitRole role) const {
    return Highlighted(GetUnitRoleDisplayName(role));
}

std::string MenuSetup::GetHighlightedUnitRoleDisplayNamePlural(UnitRole role) const {
    return Highlighted(GetUnitRoleDisplayNamePlural(role));
}

std::string MenuSetup::GetHighlightedUnitRarityDisplayName(Rarity rarity) const {
    return Highlighted(GetRarityDisplayName(rarity));
}

std::string MenuSetup::GetHighlightedUnitRarityDisplayNameLowercase(Rarity rarity) const {
    return Highlighted(GetRarityDisplayNameLowercase(rarity));
}

std::string MenuSetup::ColorToHex(const Color& color) {
    // A channel outside 0 to 1 still writes its truncated value, so the text may then be longer.
    const auto channel = [](float value) { return static_cast<int>(value * 255.0f); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b),
                       channel(color.a));
}

Color MenuSetup::GetEncounterDifficultyColor(int masteryLevelDiff) const {
    for (const EncounterDifficultyColor& band : encounterDifficultyColors) {
        if (band.masteryLevelDiff < masteryLevelDiff) {
            return band.color;
        }
    }
    return kWhite;
}

}  // namespace grix
