/*
 * Maps game values such as an element, a rarity, a race or a crest type to what a menu shows for
 * them: a colour, material, sprite, template, catalogue item or localized name. The constructor
 * fills tables of text terms; name getters index them through Entry and pass the term to Localize.
 * Visual getters choose among members with ByUnitElement, ByRarity, ByCrystal or a switch. What an
 * unlisted value gives differs by getter: a neutral colour, a common or default entry, null or an
 * exception, so check the fallback before using a result.
 */
#include "ui/framework/MenuSetup.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/units/UnitStats.h"
#include "core/assets/GrixAssets.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/materials/Material.h"
#include "progression/HeadlessGlobals.h"
#include "ui/bundles/AssetBundleBlueprintReferences.h"

namespace grix {
namespace {

// An empty term stands for "no name" in the tables and gives empty text without a lookup, so
// callers need not test for it first.
std::string Localize(std::string_view term) {
    return term.empty() ? std::string() : LocalizationUtil::GetString(term, false);
}

/// The entry of a table by an enumerator's value; empty outside the table.
template <class Table, class Key>
std::string_view Entry(const Table& table, Key key) {
    // A negative key turns into a huge unsigned index here, so the single comparison below rejects
    // values on both sides of the table: -1 fails just as 7 does for a table of seven.
    const auto index = static_cast<std::size_t>(static_cast<int>(key));
    return index < table.size() ? std::string_view(table[index]) : std::string_view();
}

// The neutral answer of several colour getters for an element, crest type or difficulty without a
// colour of its own.
const Color kWhite = Color::White();

using RarityExtension::ByRarity;

// This overload takes views, so string literals of different lengths can be passed together; as
// arrays they would have different types and no common template argument could be deduced.
std::string_view ByRarity(Rarity rarity, std::string_view rare, std::string_view epic, std::string_view legendary,
                          std::string_view mythical, std::string_view other) {
    // The explicit template argument selects the template from RarityExtension. Without it the
    // call would prefer this very overload and recurse without end.
    return ByRarity<std::string_view>(rarity, rare, epic, legendary, mythical, other);
}

/// One of the five values of the guild-boss crystals, or `boss` for the boss itself.
template <class T>
T& ByCrystal(GuildBossEncounterType type, T& blue, T& green, T& purple, T& red, T& yellow, T& boss) {
    // The result is a reference to one of the arguments, so they must be lvalues of one type that
    // live as long as the result is used. A value outside the five colours gives `boss`.
    switch (type) {
        case GuildBossEncounterType::Blue:
            return blue;
        case GuildBossEncounterType::Green:
            return green;
        case GuildBossEncounterType::Purple:
            return purple;
        case GuildBossEncounterType::Red:
            return red;
        case GuildBossEncounterType::Yellow:
            return yellow;
        default:
            return boss;
    }
}

// Const itself, and not just pointing to const, so that its type equals that of a sprite member
// seen from a const method; ByCrystal deduces one T for its six references.
const engine::Sprite* const kNoSprite = nullptr;
// Lives at namespace scope because ByCrystal returns it by reference, and callers keep that
// reference after the call.
const std::string kNoTerm;

// The first entry with the id wins, so a later duplicate is not reached. The pointer leads into
// the list itself and goes stale when the list reallocates. Calling front() inside decltype is not
// evaluated, so an empty list is fine and gives null.
template <class List>
auto FindById(const List& list, std::string_view id) -> decltype(&list.front()) {
    for (const auto& entry : list) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

// The position is the numeric value of Rarity, so the order here must follow that enum. The table
// is static because the static rarity name getters read it without a MenuSetup.
const std::array<std::string_view, 7> MenuSetup::rarityName = {
    "term:rarity/poor", "term:rarity/common",    "term:rarity/uncommon", "term:rarity/rare",
    "term:rarity/epic", "term:rarity/legendary", "term:rarity/mythical"};

// The tables are indexed by enumerator value, so inserting or reordering enumerators means
// changing them too. An empty string holds the place of a value without a name, as at positions 0
// and 3 of the element tables, and keeps the later entries at their index.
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
    // Derived from the plural names, so a new race needs no second list:
    // "term:creature_info/race_beasts" becomes "term:creature_info/race_beasts_lowercase". The
    // text for that longer term must exist in the localization.
    for (std::size_t race = 0; race < unitRaceNames.size(); ++race) {
        unitRaceNamesLowercase[race] = unitRaceNames[race] + "_lowercase";
    }
    // The indices are the numeric values of ItemType, because GetItemCategoryDisplayName looks the
    // term up by that value.
    itemCategoryTerm[1] = "term:item_category/currency";
    itemCategoryTerm[3] = "term:item_category/equipment";
    itemCategoryTerm[6] = "term:item_category/gem";
    itemCategoryTerm[9] = "term:item_category/idol";
    itemCategoryTerm[12] = "Idol";
    itemCategoryTerm[13] = "Mold";
    for (std::size_t rank = 0; rank < rankTerms.size(); ++rank) {
        // The rank is padded to two digits: rank 7 gives "term:creature_info/rank_07" and rank 12
        // gives "term:creature_info/rank_12".
        rankTerms[rank] = fmt::format("term:creature_info/rank_{:02}", rank);
    }
}

Color MenuSetup::GetUnitGlowColor(UnitElement element) const {
    // The glow colours are a list and not named members, so its length is checked: with three
    // entries, purple at index 3 falls back to white.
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

// ByUnitElement takes its choices in the order red, green, yellow, purple, then the value for
// other elements. Swapping two arguments of the same type would compile and show the wrong colour.
Color MenuSetup::GetLockedUnitStoneColor(UnitElement element) const {
    return ByUnitElement(element, redLockedStoneColor, greenLockedStoneColor, yellowLockedStoneColor,
                         purpleLockedStoneColor, kWhite);
}

Color MenuSetup::GetUnitColor(UnitElement element) const {
    return ByUnitElement(element, unitColorRed, unitColorGreen, unitColorYellow, unitColorPurple, kWhite);
}

// The top, middle and bottom getters share white as their fallback, so an element without summon
// colours gets one even white background.
Color MenuSetup::GetSummonBackgroundTopColor(UnitElement element) const {
    return ByUnitElement(element, summonBGTopColorRed, summonBGTopColorGreen, summonBGTopColorYellow,
                         summonBGTopColorPurple, kWhite);
}

Color MenuSetup::GetSummonBackgroundMiddleColor(UnitElement element) const {
    return ByUnitElement(element, summonBGMiddleColorRed, summonBGMiddleColorGreen, summonBGMiddleColorYellow,
                         summonBGMiddleColorPurple, kWhite);
}

Color MenuSetup::GetSummonBackgroundBottomColor(UnitElement element) const {
    return ByUnitElement(element, summonBGBottomColorRed, summonBGBottomColorGreen, summonBGBottomColorYellow,
                         summonBGBottomColorPurple, kWhite);
}

// Falls back to purple and not to white. The outline getter does the same, which keeps text and
// outline a matching pair for other elements.
Color MenuSetup::GetUnitHeaderTextColor(UnitElement element) const {
    return ByUnitElement(element, unitHeaderTextColorRed, unitHeaderTextColorGreen, unitHeaderTextColorYellow,
                         unitHeaderTextColorPurple, unitHeaderTextColorPurple);
}

Color MenuSetup::GetUnitHeaderOutlineTextColor(UnitElement element) const {
    return ByUnitElement(element, unitHeaderOutlineTextColorRed, unitHeaderOutlineTextColorGreen,
                         unitHeaderOutlineTextColorYellow, unitHeaderOutlineTextColorPurple,
                         unitHeaderOutlineTextColorPurple);
}

// The slot's background, blur and frame all fall back to red, so a slot of another element still
// shows one consistent set. Change the three fallbacks together.
Color MenuSetup::GetPreGameUnitSlotBackgroundColor(UnitElement element) const {
    return ByUnitElement(element, preGameUnitSlotBackgroundColorRed, preGameUnitSlotBackgroundColorGreen,
                         preGameUnitSlotBackgroundColorYellow, preGameUnitSlotBackgroundColorPurple,
                         preGameUnitSlotBackgroundColorRed);
}

Color MenuSetup::GetPreGameUnitSlotBlurColor(UnitElement element) const {
    return ByUnitElement(element, preGameUnitSlotBlurColorRed, preGameUnitSlotBlurColorGreen,
                         preGameUnitSlotBlurColorYellow, preGameUnitSlotBlurColorPurple, preGameUnitSlotBlurColorRed);
}

Color MenuSetup::GetPreGameUnitSlotFrameColor(UnitElement element) const {
    return ByUnitElement(element, preGameUnitSlotFrameColorRed, preGameUnitSlotFrameColorGreen,
                         preGameUnitSlotFrameColorYellow, preGameUnitSlotFrameColorPurple,
                         preGameUnitSlotFrameColorRed);
}

// Naming the template argument converts the literals, which are arrays of different lengths, to
// views of one type. Localize uses the chosen view within the same full expression, before those
// temporary views end. An element without a name gives empty text.
std::string MenuSetup::GetUnitElementDisplayName(UnitElement element) {
    static constexpr std::string_view none;
    return Localize(ByUnitElement<const std::string_view>(
        element, "term:creature_info/creature_info_element_name_red",
        "term:creature_info/creature_info_element_name_green", "term:creature_info/creature_info_element_name_yellow",
        "term:creature_info/creature_info_element_name_purple", none));
}

// Uses the plural terms directly instead of the table unitElementPluralNames, and so needs no
// enumerator positions.
std::string MenuSetup::GetUnitElementDisplayNamePlural(UnitElement element) {
    static constexpr std::string_view none;
    return Localize(
        ByUnitElement<const std::string_view>(element, "term:creature_info/creature_info_element_name_red_plural",
                                              "term:creature_info/creature_info_element_name_green_plural",
                                              "term:creature_info/creature_info_element_name_yellow_plural",
                                              "term:creature_info/creature_info_element_name_purple_plural", none));
}

// A rarity outside the table gives empty text.
std::string MenuSetup::GetRarityDisplayName(Rarity rarity) {
    return Localize(Entry(rarityName, rarity));
}

std::string MenuSetup::GetRarityDisplayNameLowercase(Rarity rarity) {
    const std::string_view term = Entry(rarityName, rarity);
    // The empty case must be caught before the suffix is added; otherwise Localize would get
    // "_lowercase", which is not empty, and look it up. For an epic rarity the term becomes
    // "term:rarity/epic_lowercase".
    return term.empty() ? std::string() : Localize(fmt::format("{}_lowercase", term));
}

// Names exist for rare to mythical; other rarities give empty text, unlike the caves and bounties,
// which fall back to a common name.
std::string MenuSetup::GetTreasureGnomeRarityString(Rarity rarity) {
    return Localize(ByRarity(rarity, "term:treasurehunt/treasure_hunt_gnome_name_rare",
                             "term:treasurehunt/treasure_hunt_gnome_name_epic",
                             "term:treasurehunt/treasure_hunt_gnome_name_legendary",
                             "term:treasurehunt/treasure_hunt_gnome_name_mythical", ""));
}

// Rarities outside rare to mythical share the common name, so a result is always based on a term.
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

// There is no common name here: rarities outside the four named ones read as rare.
std::string MenuSetup::GetCrusadeRarityString(Rarity rarity) {
    return Localize(ByRarity(rarity, "term:crusade/crusade_name_rare", "term:crusade/crusade_name_epic",
                             "term:crusade/crusade_name_legendary", "term:crusade/crusade_name_mythical",
                             "term:crusade/crusade_name_rare"));
}

std::string MenuSetup::GetUnitRaceDisplayName(UnitRace race) const {
    return Localize(Entry(unitRaceNames, race));
}

// Reads the table built in the constructor, while the role and rarity versions append the suffix
// at each call.
std::string MenuSetup::GetUnitRaceDisplayNameLowercase(UnitRace race) const {
    return Localize(Entry(unitRaceNamesLowercase, race));
}

std::string MenuSetup::GetUnitRaceSingularDisplayName(UnitRace race) const {
    return Localize(Entry(unitRaceNamesSingular, race));
}

std::string MenuSetup::GetUnitRoleDisplayName(UnitRole role) const {
    return Localize(Entry(unitRoleName, role));
}

// The fourth role entry is empty, so the test is needed here as well to keep a bare suffix from
// being looked up.
std::string MenuSetup::GetUnitRoleDisplayNameLowercase(UnitRole role) const {
    const std::string_view term = Entry(unitRoleName, role);
    return term.empty() ? std::string() : Localize(fmt::format("{}_lowercase", term));
}

std::string MenuSetup::GetUnitRoleDisplayNamePlural(UnitRole role) const {
    return Localize(Entry(unitRolePluralName, role));
}

// A category whose entry is empty, or whose value lies beyond the table, gives empty text.
std::string MenuSetup::GetItemCategoryDisplayName(ItemType itemType) const {
    return Localize(Entry(itemCategoryTerm, itemType));
}

std::string MenuSetup::GetIdolSlotDisplayName(IdolSlot slot) const {
    return Localize(Entry(idolSlotTerms, slot));
}

// Same index as the short slot name, but from the collection's terms.
std::string MenuSetup::GetFullIdolSlotDisplayName(IdolSlot slot) const {
    return Localize(Entry(idolSlotFullTerms, slot));
}

// The rank is the index itself, counted from 0. A negative rank or one past the table gives empty
// text and is not clamped to the nearest rank.
std::string MenuSetup::GetRankDisplayName(int rank) const {
    return Localize(Entry(rankTerms, rank));
}

// Matches the whole config id, case included. An id outside the list gives empty text, so a new
// material needs a row here to get a name.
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

// Wraps the text in a rich-text colour tag. An empty name still returns the tags, so a caller
// cannot detect a missing name by testing this result for empty; test the plain name instead.
std::string MenuSetup::Highlighted(const std::string& name) const {
    return fmt::format("<color=#{}>{}</color>", ColorToHex(preGameEligibleCreatureRaceHighlihgtColor), name);
}

// The tag goes around the text after localization, so the lookup sees the plain term and the
// translation carries no markup.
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

// Highlights the lowercase form, for a rarity named in the middle of a sentence.
std::string MenuSetup::GetHighlightedUnitRarityDisplayNameLowercase(Rarity rarity) const {
    return Highlighted(GetRarityDisplayNameLowercase(rarity));
}

std::string MenuSetup::ColorToHex(const Color& color) {
    // A channel outside 0 to 1 still writes its truncated value, so the text may then be longer.
    const auto channel = [](float value) { return static_cast<int>(value * 255.0f); };
    // Writes red, green, blue, alpha with two digits each. Values are truncated and not rounded: a
    // colour of 1, 0.5, 0 and alpha 1 has the channels 255, 127, 0, 255 and gives "FF7F00FF".
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b),
                       channel(color.a));
}

// The first band whose bound lies strictly below the difference wins, so the list must run from
// the highest bound to the lowest. With bounds 10, 5 and 0, a difference of 7 takes the second
// band, 5 takes the third, and 0 matches none and gives white.
Color MenuSetup::GetEncounterDifficultyColor(int masteryLevelDiff) const {
    for (const EncounterDifficultyColor& band : encounterDifficultyColors) {
        if (band.masteryLevelDiff < masteryLevelDiff) {
            return band.color;
        }
    }
    return kWhite;
}

std::shared_ptr<engine::Material> MenuSetup::GetUnitColorMaterial(UnitElement element) const {
    // A static null pointer gives the fallback the same const type as the members and a lifetime
    // beyond the call.
    static const std::shared_ptr<engine::Material> none;
    return ByUnitElement(element, redUnitColorLutMaterial, greenUnitColorLutMaterial, yellowUnitColorLutMaterial,
                         purpleUnitColorLutMaterial, none);
}

// Unlike the colour and material getters, this one throws for an element outside the four colours,
// so a caller must make sure of the element first.
const Node* MenuSetup::GetUnitColorIcon(UnitElement element) const {
    switch (element) {
        case UnitElement::RED:
            return redUnitIcon.Get();
        case UnitElement::GREEN:
            return greenUnitIcon.Get();
        case UnitElement::YELLOW:
            return yellowUnitIcon.Get();
        case UnitElement::PURPLE:
            return purpleUnitIcon.Get();
        default:
            throw std::out_of_range(fmt::format("element: {} has no colour icon", EnumName(element)));
    }
}

// Null for an element without an item.
const Item* MenuSetup::GetUnitElementItem(UnitElement element) const {
    static const Item* const none = nullptr;
    return ByUnitElement(element, itemUnitsRed, itemUnitsGreen, itemUnitsYellow, itemUnitsPurple, none);
}

// Null when the setup has no blueprint references assigned. Otherwise the element picks a
// reference, with purple for other elements, and GrixAssets loads it from the given bundle group.
Node* MenuSetup::GetCreatureBoxBlueprint(UnitElement element, const std::string& menuAssetBundleGroup) const {
    if (assetBundleBlueprintReferences == nullptr) {
        return nullptr;
    }
    const AssetBundleBlueprintReferences& named = *assetBundleBlueprintReferences;
    const AssetBundleBlueprintReference& reference =
        ByUnitElement(element, named.creatureBoxRed, named.creatureBoxGreen, named.creatureBoxYellow,
                      named.creatureBoxPurple, named.creatureBoxPurple);
    return GrixAssets::LoadBlueprint(reference, menuAssetBundleGroup);
}

// The bright flag matters for mythical alone, where it swaps black for bright purple. The others
// go bronze for rare, silver for epic, gold for legendary and iron for the rest.
std::shared_ptr<engine::Material> MenuSetup::GetRarityMaterial(Rarity rarity, bool useBrightVersion) const {
    return ByRarity(rarity, bronzeLutMaterial, silverLutMaterial, goldLutMaterial,
                    useBrightVersion ? brightPurpleLutMaterial : blackLutMaterial, ironLutMaterial);
}

// Returns the template held by the setup, not a new node; the caller gets a const pointer and must
// not treat it as its own instance. Rarities outside rare to mythical use the common plate.
const Node* MenuSetup::GetBasePlateBlueprint(Rarity rarity) const {
    return ByRarity(rarity, basePlateBlueprintRare, basePlateBlueprintEpic, basePlateBlueprintLegendary,
                    basePlateBlueprintMythical, basePlateBlueprintCommon)
        .Get();
}

// Falls back in the same way as the plain plate, so both versions agree on the rarity they show.
const Node* MenuSetup::GetDetailedBasePlateBlueprint(Rarity rarity) const {
    return ByRarity(rarity, basePlateBlueprintRareDetailed, basePlateBlueprintEpicDetailed,
                    basePlateBlueprintLegendaryDetailed, basePlateBlueprintMythicalDetailed,
                    basePlateBlueprintCommonDetailed)
        .Get();
}

// Refers to a member, so the result is valid for as long as this MenuSetup is.
const IdolMaterials& MenuSetup::GetRarityMeshMaterials(Rarity rarity) const {
    return ByRarity(rarity, rareIdolMaterials, epicIdolMaterials, legendaryIdolMaterials, mythicalIdolMaterials,
                    commonIdolMaterials);
}

const Node* MenuSetup::GetItemRarityBlueprint(Rarity rarity) const {
    return ByRarity(rarity, itemRarityRare, itemRarityEpic, itemRarityLegendary, itemRarityMythical, itemRarityCommon)
        .Get();
}

// The common sprite also stands for rarities that have none of their own; the labelled version
// follows the same rule.
const engine::Sprite* MenuSetup::GetItemRaritySprite(Rarity rarity) const {
    return ByRarity(rarity, rareRaritySprite, epicRaritySprite, legendaryRaritySprite, mythicalRaritySprite,
                    commonRaritySprite);
}

const engine::Sprite* MenuSetup::GetLabelledItemRaritySprite(Rarity rarity) const {
    return ByRarity(rarity, rareLabelledRaritySprite, epicLabelledRaritySprite, legendaryLabelledRaritySprite,
                    mythicalLabelledRaritySprite, commonLabelledRaritySprite);
}

// The item kinds have no mythical template of their own: a mythical item shows as a common one.

const Node* MenuSetup::GetGemItemRarityBlueprint(Rarity rarity) const {
    return ByRarity(rarity, rareGemItemBlueprint, epicGemItemBlueprint, legendaryGemItemBlueprint,
                    commonGemItemBlueprint, commonGemItemBlueprint)
        .Get();
}

const Node* MenuSetup::GetMoldItemRarityBlueprint(Rarity rarity) const {
    return ByRarity(rarity, rareMoldItemBlueprint, epicMoldItemBlueprint, legendaryMoldItemBlueprint,
                    commonMoldItemBlueprint, commonMoldItemBlueprint)
        .Get();
}

const Node* MenuSetup::GetIdolItemRarityBlueprint(Rarity rarity) const {
    return ByRarity(rarity, rareIdolItemBlueprint, epicIdolItemBlueprint, legendaryIdolItemBlueprint,
                    commonIdolItemBlueprint, commonIdolItemBlueprint)
        .Get();
}

// Several crest types share a background. The grouping differs from GetBackgroundGradient: Bounty
// is red and Pvp is blue here, while there each has its own colour pair. A new crest type must be
// placed in both switches, or it gives null here.
std::shared_ptr<engine::Material> MenuSetup::GetBackgroundMaterial(CrestType crestType) const {
    switch (crestType) {
        case CrestType::Normal:
        case CrestType::Elite:
        case CrestType::Pvp:
            return blueBackgroundMaterial;
        case CrestType::Boss:
        case CrestType::Bounty:
        case CrestType::BossArena:
            return redBackgroundMaterial;
        case CrestType::TreasureCaves:
        case CrestType::RainbowEvent:
        case CrestType::TreasureHuntEvent:
            return purpleBackgroundMaterial;
        case CrestType::GuildBoss:
        case CrestType::GuildBossCrystal:
            return guildBackgroundMaterial;
        case CrestType::GuildChallenge:
            return guildChallengeBackgroundMaterial;
        default:
            return nullptr;
    }
}

void MenuSetup::GetBackgroundGradient(CrestType crestType, Color& top, Color& bottom) const {
    // Sets both outputs together, so each branch, the default included, leaves neither one
    // unassigned.
    const auto pair = [&](const Color& topColor, const Color& bottomColor) {
        top = topColor;
        bottom = bottomColor;
    };
    switch (crestType) {
        case CrestType::Normal:
        case CrestType::Elite:
            return pair(blueBackgroundTop, blueBackgroundBottom);
        case CrestType::Boss:
        case CrestType::BossArena:
            return pair(redBackgroundTop, redBackgroundBottom);
        case CrestType::TreasureCaves:
        case CrestType::RainbowEvent:
        case CrestType::TreasureHuntEvent:
            return pair(purpleBackgroundTop, purpleBackgroundBottom);
        case CrestType::Bounty:
            return pair(bountyBackgroundTop, bountyBackgroundBottom);
        case CrestType::Pvp:
            return pair(pvpTournamentBackgroundTop, pvpTournamentBackgroundBottom);
        case CrestType::GuildChallenge:
            return pair(guildChallengeBackgroundTop, guildChallengeBackgroundBottom);
        default:
            // Crest types without a case, such as GuildBoss and Crusade, get white at both ends
            // and thus no visible gradient.
            return pair(kWhite, kWhite);
    }
}

// Covers fewer crest types than GetBackgroundMaterial: Pvp, Bounty and the guild types have a
// background material but give null here, so callers need to allow for that.
std::shared_ptr<engine::Material> MenuSetup::GetLUTMaterial(CrestType crestType) const {
    switch (crestType) {
        case CrestType::Normal:
        case CrestType::Elite:
            return blueBackgroundLutMaterial;
        case CrestType::Boss:
        case CrestType::BossArena:
            return redBackgroundLutMaterial;
        case CrestType::TreasureCaves:
        case CrestType::RainbowEvent:
        case CrestType::TreasureHuntEvent:
            return purpleBackgroundLutMaterial;
        default:
            return nullptr;
    }
}

std::shared_ptr<engine::Material> MenuSetup::GetCrestMaterial(CrestType crestType, Rarity rarity, bool elite) const {
    // The flag overrides crest type and rarity. CrestType::Elite without the flag is a different
    // case and gets gold below.
    if (elite) {
        return blackLutMaterial;
    }
    switch (crestType) {
        case CrestType::Normal:
        case CrestType::Pvp:
        case CrestType::GuildChallenge:
            return ironLutMaterial;
        case CrestType::Elite:
        case CrestType::Boss:
        case CrestType::GuildBoss:
        case CrestType::GuildBossCrystal:
            return goldLutMaterial;
        case CrestType::TreasureCaves:
        case CrestType::Bounty:
        case CrestType::BossArena:
        case CrestType::RainbowEvent:
        case CrestType::TreasureHuntEvent:
        case CrestType::Crusade:
            // Rarity counts for this group alone: an epic Bounty crest is silver, while an epic
            // Normal crest stays iron. A mythical crest is black, the same material as an elite
            // one.
            return ByRarity(rarity, bronzeLutMaterial, silverLutMaterial, goldLutMaterial, blackLutMaterial,
                            ironLutMaterial);
        default:
            return nullptr;
    }
}

const engine::Sprite* MenuSetup::GetUniRaceIcon(UnitRace race) const {
    // The order must match UnitRace and the race name tables: warriors, beasts, small folk,
    // spirits, critters, wyrms, wights. A wrong order would still compile and pair a name with
    // another race's icon.
    const std::array icons = {raceWarriorSprite, raceBeastSprite, raceSmallFolkSprite, raceSpiritsSprite,
                              raceCritterSprite, raceWyrmSprite,  raceWightSprite};
    const auto index = static_cast<std::size_t>(race);
    // The unsigned index makes one comparison enough for values below and above the seven races.
    return index < icons.size() ? icons[index] : nullptr;
}

const Item* MenuSetup::GetUnitRaceItem(UnitRace race) const {
    // Same race order as in GetUniRaceIcon; the two arrays have to change together.
    const std::array items = {itemUnitsWarriors, itemUnitsBeasts, itemUnitsSmallfolks, itemUnitsSpirits,
                              itemUnitsCritters, itemUnitsWyrms,  itemUnitsWights};
    const auto index = static_cast<std::size_t>(race);
    return index < items.size() ? items[index] : nullptr;
}

// A role other than these three has no icon and gives null, as it has an empty entry in the role
// name tables.
const engine::Sprite* MenuSetup::GetUnitRoleIcon(UnitRole role) const {
    switch (role) {
        case UnitRole::Tank:
            return roleTankSprite;
        case UnitRole::Damage:
            return roleDamageSprite;
        case UnitRole::Support:
            return roleSupportSprite;
        default:
            return nullptr;
    }
}

// Tank leads to the defenders item and Damage to the attackers item, the words that the role names
// use too.
const Item* MenuSetup::GetUnitRoleItem(UnitRole role) const {
    switch (role) {
        case UnitRole::Tank:
            return itemUnitsDefenders;
        case UnitRole::Damage:
            return itemUnitsAttackers;
        case UnitRole::Support:
            return itemUnitsSupporters;
        default:
            return nullptr;
    }
}

// A two-way choice: a value other than Left counts as right, so there is no null for an unknown
// slot.
const engine::Sprite* MenuSetup::GetIdolSlotIcon(IdolSlot slot) const {
    return slot == IdolSlot::Left ? idolSlotLeftIcon : idolSlotRightIcon;
}

// A slot type other than Sun takes the blue material that normal crests use for their background.
std::shared_ptr<engine::Material> MenuSetup::GetSpellSlotMaterial(SpellSlotType slot) const {
    return slot == SpellSlotType::Sun ? goldLutMaterial : blueBackgroundLutMaterial;
}

// Null for a slot without a category sprite.
const engine::Sprite* MenuSetup::GetEquipmentSlotIcon(EquipmentSlot slot) const {
    switch (slot) {
        case EquipmentSlot::Weapon:
            return equipmentCategorySpriteWeapon;
        case EquipmentSlot::Head:
            return equipmentCategorySpriteHead;
        case EquipmentSlot::Body:
            return equipmentCategorySpriteBody;
        case EquipmentSlot::Hands:
            return equipmentCategorySpriteHands;
        case EquipmentSlot::Waist:
            return equipmentCategorySpriteWaist;
        case EquipmentSlot::Feet:
            return equipmentCategorySpriteFeet;
        case EquipmentSlot::Shoulder:
            return equipmentCategorySpriteShoulders;
        case EquipmentSlot::BodyLower:
            return equipmentCategorySpriteLegs;
        default:
            return nullptr;
    }
}

// Searches the global catalogue and not the members of this setup. The result is null when the
// globals or their universe are not there yet, as well as for an unknown id, so null does not
// prove that the id is wrong.
const Item* MenuSetup::GetItemVisuals(std::string_view itemVisualsId) {
    const HeadlessGlobals* globals = HeadlessGlobals::GetHeadlessDontCreate();
    if (globals == nullptr || globals->universe == nullptr) {
        return nullptr;
    }
    for (const Item* item : globals->universe->items) {
        // The item list may hold null entries, so the pointer is tested before its id is read.
        if (item != nullptr && item->id == itemVisualsId) {
            return item;
        }
    }
    return nullptr;
}

const TalkingCreature* MenuSetup::GetTalkingCreature(Dialog::Character character) const {
    // Characters count from 1 while the list counts from 0: character 3 is entry 2. Character 0
    // gives -1, which the signed comparison below turns into null.
    const int index = static_cast<int>(character) - 1;
    return index >= 0 && index < static_cast<int>(talkingCreatures.size()) ? &talkingCreatures[index] : nullptr;
}

const Node* MenuSetup::GetGameModeIconBlueprint(GameMode gameMode, int tierOrWorld) const {
    switch (gameMode) {
        case GameMode::Campaign: {
            // Must come before the clamp: an empty list would make the upper bound -1, below the
            // lower bound 0, which std::clamp does not allow.
            if (campaignIcons.empty()) {
                return nullptr;
            }
            const int last = static_cast<int>(campaignIcons.size()) - 1;
            // Worlds beyond the last icon reuse it: with five icons, world 7 shows entry 4 and -1
            // shows entry 0. The other game modes ignore tierOrWorld.
            return campaignIcons[std::clamp(tierOrWorld, 0, last)].Get();
        }
        case GameMode::DwarvenDwellings:
            return treasureCavesIcon.Get();
        case GameMode::Bounties:
            return bountyIcon.Get();
        case GameMode::Pvp:
            return pvpIcon.Get();
        case GameMode::Crusade:
            return crusadeIcon.Get();
        case GameMode::GuildBoss:
            return guildIcon.Get();
        case GameMode::HeroChallenge:
            return heroChallengeIcon.Get();
        default:
            return nullptr;
    }
}

// Throws for a mode without a row, while the icon getter returns null. The two cover different
// modes: TreasureHunt has a name here but no icon there.
std::string MenuSetup::GetGameModeName(GameMode gameMode) {
    static constexpr std::pair<GameMode, std::string_view> kNames[] = {
        {GameMode::Campaign, "menu_headers/campaign"},
        {GameMode::DwarvenDwellings, "menu_headers/treasure_caves"},
        {GameMode::Bounties, "menu_headers/bounties"},
        {GameMode::Pvp, "menu_headers/hero_arena"},
        {GameMode::Crusade, "crusade/crusade_name"},
        {GameMode::GuildBoss, "menu_headers/guild_boss"},
        {GameMode::TreasureHunt, "menu_headers/treasure_hunt"},
        {GameMode::HeroChallenge, "tournament/tournament_main_title"}};
    for (const auto& [mode, term] : kNames) {
        if (mode == gameMode) {
            return Localize(term);
        }
    }
    throw std::out_of_range(fmt::format("gameMode: {} has no name", EnumName(gameMode)));
}

// An unknown id gives the default icon, so the caller always has something to draw.
const AvatarEntry& MenuSetup::GetGuildIcon(std::string_view id) const {
    const AvatarEntry* icon = FindById(guildConfiguration.guildIcons, id);
    return icon != nullptr ? *icon : guildConfiguration.defaultGuildIcon;
}

int MenuSetup::GetGuildIconIndex(std::string_view id) const {
    const std::vector<AvatarEntry>& guildIcons = guildConfiguration.guildIcons;
    for (std::size_t index = 0; index < guildIcons.size(); ++index) {
        if (guildIcons[index].id == id) {
            return static_cast<int>(index);
        }
    }
    // An unknown id and an empty list also give 0, so the result alone does not show that the id
    // was found, and it must not index an empty list.
    return 0;
}

const engine::Sprite* MenuSetup::GetGuildBossCrystalIcon(GuildBossEncounterType type) const {
    // The boss itself has no crystal and gives null, as it does for the buff icon.
    return ByCrystal(type, guildBossBlueCrystal, guildBossGreenCrystal, guildBossPurpleCrystal, guildBossRedCrystal,
                     guildBossYellowCrystal, kNoSprite);
}

const engine::Sprite* MenuSetup::GetGuildBossCrystalBuffIcon(GuildBossEncounterType type) const {
    return ByCrystal(type, guildBossBlueBuffIcon, guildBossGreenBuffIcon, guildBossPurpleBuffIcon, guildBossRedBuffIcon,
                     guildBossYellowBuffIcon, kNoSprite);
}

// For the boss the chosen term is empty, and Localize turns that into empty text.
std::string MenuSetup::GetGuildBossCrystalName(GuildBossEncounterType type) const {
    return Localize(ByCrystal(type, guildBossBlueCrystalName, guildBossGreenCrystalName, guildBossPurpleCrystalName,
                              guildBossRedCrystalName, guildBossYellowCrystalName, kNoTerm));
}

// No value means that the encounter has no effect text, which a caller can tell apart from a text
// that happens to be empty.
std::optional<std::string> MenuSetup::GetGuildBossCrystalEffect(GuildBossEncounterType type, int current,
                                                                int total) const {
    const std::string& term = ByCrystal(type, guildBossBlueCrystalCurrentEffect, guildBossGreenCrystalCurrentEffect,
                                        guildBossPurpleCrystalCurrentEffect, guildBossRedCrystalCurrentEffect,
                                        guildBossYellowCrystalCurrentEffect, kNoTerm);
    if (term.empty()) {
        return std::nullopt;
    }
    // The yellow crystal's effect counts the hit that sets it off.
    const int shownTotal = type == GuildBossEncounterType::Yellow ? total + 1 : total;
    StringReplaceParameters parameters;
    // The current count goes in unchanged for all crystals; for yellow just the total moves, so 2
    // of 4 reads as 2 of 5.
    parameters.AddParameter("current", current);
    parameters.AddParameter("total", shownTotal);
    return LocalizationUtil::GetString(term, parameters, false);
}

std::string MenuSetup::GetGuildBossCrystalDescription(GuildBossEncounterType type, double damageLeftToEffect) const {
    const std::string& term = ByCrystal(type, guildBossBlueCrystalDescription, guildBossGreenCrystalDescription,
                                        guildBossPurpleCrystalDescription, guildBossRedCrystalDescription,
                                        guildBossYellowCrystalDescription, kNoTerm);
    // Tested here because the lookup with parameters does not pass through Localize, which would
    // catch an empty term.
    if (term.empty()) {
        return {};
    }
    StringReplaceParameters parameters;
    // Formatted as whole digits without an exponent, however large the damage is. Halves go to the
    // even neighbour: 2.5 is shown as 2 and 3.5 as 4.
    parameters.AddParameter("damage", fmt::format("{:.0f}", RoundHalfEven(damageLeftToEffect)));
    return LocalizationUtil::GetString(term, parameters, false);
}

// Returns a copy, so the caller may keep it after the setup changes. An unknown id gives the
// default visuals.
GuildBossTierVisuals MenuSetup::GetGuildBossTierVisuals(std::string_view visualsId) const {
    const GuildBossTierVisuals* visuals = FindById(guildBossTierVisuals, visualsId);
    return visuals != nullptr ? *visuals : guildBossTierVisualsDefault;
}

// Like the guild boss tiers: a copy, with the default league for an unknown id.
PvpLeagueVisuals MenuSetup::GetPvpLeagueVisuals(std::string_view visualsId) const {
    const PvpLeagueVisuals* visuals = FindById(pvpLeagueVisuals, visualsId);
    return visuals != nullptr ? *visuals : pvpLeagueVisualsDefault;
}

// There is no default here, so an unknown id gives null. The pointer leads into the setup's own
// list.
const GuildBuffVisuals* MenuSetup::GetGuildBuffVisuals(std::string_view id) const {
    return FindById(guildBuffVisuals, id);
}

// Walks the regions in order and returns the first match, so a country listed in two regions is
// found in the earlier one.
const CountryEntry* MenuSetup::GetCountryNoDefault(const std::optional<std::string>& countryCode) const {
    for (const RegionEntry& region : countrySetup.regions) {
        for (const CountryEntry& country : region.countries) {
            const std::optional<std::string> code = country.GetCountryCode();
            // Two present codes are compared without regard to case, so "de" finds "DE". When one
            // is missing, they match only if both are, so a request without a code finds the first
            // country that has none.
            const bool matches = code.has_value() && countryCode.has_value()
                                     ? EqualsIgnoreCase(*code, *countryCode)
                                     : code.has_value() == countryCode.has_value();
            if (matches) {
                return &country;
            }
        }
    }
    return nullptr;
}

// For callers that must show something: an unknown code gives the default country.
const CountryEntry& MenuSetup::GetCountry(const std::optional<std::string>& countryCode) const {
    const CountryEntry* country = GetCountryNoDefault(countryCode);
    return country != nullptr ? *country : countrySetup.defaultCountry;
}

// Returns the code as the table spells it and not as it was passed: "de" comes back as "DE" if the
// table holds that. An unknown code gives no value, not the default country's code.
std::optional<std::string> MenuSetup::GetValidCountryCode(const std::optional<std::string>& countryCode) const {
    const CountryEntry* country = GetCountryNoDefault(countryCode);
    return country != nullptr ? country->GetCountryCode() : std::nullopt;
}

// A missing code also counts as valid if the table has a country without a code.
bool MenuSetup::IsValidCountry(const std::optional<std::string>& countryCode) const {
    return GetCountryNoDefault(countryCode) != nullptr;
}

// Points to a member, so the result lives as long as the setup; null for a stat that has no
// display. Ability is shown with the spell power entry.
const DisplayableStat* MenuSetup::GetUnitStat(UnitStatType unitStatType) const {
    switch (unitStatType) {
        case UnitStatType::Strength:
            return &unitStatStrength;
        case UnitStatType::Ability:
            return &unitStatSpellPower;
        case UnitStatType::Growth:
            return &unitStatGrowth;
        case UnitStatType::SyncBonus:
            return &unitStatSync;
        case UnitStatType::MergeBonus:
            return &unitStatMerge;
        case UnitStatType::Hold:
            return &unitStatHold;
        case UnitStatType::Critical:
            return &unitStatCrit;
        case UnitStatType::Block:
            return &unitStatBlock;
        case UnitStatType::Large:
            return &unitStatLarge;
        case UnitStatType::Shape:
            return &unitStatShape;
        default:
            return nullptr;
    }
}

// Returns a reference and so has no null to give: a stat without a display throws.
const DisplayableStat& MenuSetup::GetHeroStatDisplayable(HeroStatsData::HeroStat heroStat) const {
    using HeroStat = HeroStatsData::HeroStat;
    switch (heroStat) {
        case HeroStat::Hp:
            return heroHp;
        case HeroStat::Mana:
            return heroMana;
        case HeroStat::Potency:
            return heroPotency;
        case HeroStat::WallPower:
            return heroWallPower;
        case HeroStat::ColorBombPower:
            return heroColorBombColor;
        case HeroStat::SpellPower:
            return heroSpellPower;
        default:
            throw std::out_of_range(fmt::format("heroStat: {} has no display", static_cast<int>(heroStat)));
    }
}

const DisplayableStat* MenuSetup::GetFirstUnitStat(const UnitStats& stats, UnitStat& unitStat) const {
    // In the order in which a unit's card names its most telling stat; chances count from 1 percent.
    const struct {
        // Bonuses count when they differ from 0, so a negative one is reported too, while a chance
        // below 1 is passed over.
        bool applies;
        UnitStatType type;
        int value;
    } candidates[] = {
        {stats.attackDelay != 0, UnitStatType::Hold, stats.attackDelay},
        {stats.blockChance >= 1, UnitStatType::Block, stats.blockChance},
        {stats.critChance >= 1, UnitStatType::Critical, stats.critChance},
        {stats.fuseBonus != 0, UnitStatType::MergeBonus, stats.fuseBonus},
        {stats.growth != 0, UnitStatType::Growth, stats.growth},
        {stats.linkedBonus != 0, UnitStatType::SyncBonus, stats.linkedBonus},
        {stats.spellPower != 0, UnitStatType::Ability, stats.spellPower},
        {stats.strength != 0, UnitStatType::Strength, stats.strength},
        {stats.large != 0, UnitStatType::Large, stats.large},
        {stats.shape != 0, UnitStatType::Shape, stats.shape},
    };
    // Reset first, so a caller who reuses the variable does not see an earlier stat when nothing
    // applies.
    unitStat = UnitStat();
    for (const auto& candidate : candidates) {
        // The order of the list decides, not the size of the value: with a critChance of 3 and a
        // strength of 50 the result is Critical with 3. Only with no earlier stat does Strength
        // get its turn.
        if (candidate.applies) {
            unitStat.type = candidate.type;
            unitStat.change = candidate.value;
            return GetUnitStat(candidate.type);
        }
    }
    return nullptr;
}

// isSetup is written on both paths and is true exactly when the result is not null. The first
// source of a type wins over later duplicates.
const DisplayableBuffSource* MenuSetup::GetStatBuffSource(BoostSourceType boostSourceType, bool& isSetup) const {
    for (const DisplayableBuffSource& source : displayableBuffSources) {
        if (source.boostSourceType == boostSourceType) {
            isSetup = true;
            return &source;
        }
    }
    isSetup = false;
    return nullptr;
}

}  // namespace grix
