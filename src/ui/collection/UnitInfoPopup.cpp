/*
 * Fills and opens a modal that sums up one unit: name, power, race, role, hold, its first spell
 * and first attack, and the idols in its two slots. Init stores the shared systems and hides the
 * node, then each Show rewrites the content before handing the popup to the modal manager. Leaving
 * through Back closes the popup first and then runs the callback given to Show. Idol blueprints
 * are loaded into the popup's own asset bundle group, which Close unloads, whereas ability icons
 * go into the group named by the caller.
 */
#include "ui/collection/UnitInfoPopup.h"

#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Require.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/popups/StingerPopUp.h"
#include "ui/widgets/stats/StatBuffIcon.h"
#include "ui/widgets/utils/UIUtilsStats.h"

namespace grix {

namespace {

/// "Label value", the label from its term.
std::string Attribute(std::string_view term, std::string_view value) {
    return LocalizationUtil::GetString(term) + " " + std::string(value);
}

}  // namespace

void UnitInfoAbilitySide::Describe(Archive& archive) {
    GRIX_FIELDS(archive, iconLocator, defaultIcon, nameText, levelText);
}

void UnitInfoIdolSide::Describe(Archive& archive) {
    GRIX_FIELDS(archive, emptyGroup, equippedGroup, idolContainer, idolNameText, effectsRoot);
}

void UnitInfoPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, header, subHeader, raceText, roleText, holdText, raceIcon, roleIcon, leftAbility, rightAbility,
                leftIdol, rightIdol, buffIconBlueprint, stingerPopUp);
    GRIX_METHODS(archive, OnCloseButton);
}

// Keeps the addresses of its arguments, so these objects have to outlive the popup's use of them.
// All four pointers are set together, which is why Show checks just the menu setup.
void UnitInfoPopup::Init(MenuSystems& systems, const MenuSetup& setup, const GameConfig& config,
                         const UserProgressionData& progressionData) {
    menuSystems = &systems;
    menuSetup = &setup;
    gameConfig = &config;
    userProgressionData = &progressionData;
    stingerPopUp->Init(false);
    GetNode().SetActive(false);
}

// Replaces the callback of an earlier Show, even when the new one is empty. The unit is read only
// during this call, so later changes to it appear only after another Show.
void UnitInfoPopup::Show(const UnitConfig& unitConfig, RectTransform* stingerTarget, std::function<void()> back,
                         const std::string& assetBundleGroup, const AModal* modalOwner) {
    const MenuSetup& setup = Required(menuSetup, "the unit info popup is initialised");
    onBack = std::move(back);
    const UnitTypeConfig& type = unitConfig.Type();
    const UnitType* asset = type.GetUnitAsset();

    // Power is computed afresh from the unit's config and the player's total hero gear level, so
    // it follows gear changes between two openings.
    const int power = UnitCalculator::GetTotalUnitPowerWithIdolsAndEquipment(
        unitConfig, userProgressionData->items.GetTotalHeroGearLevel(false), *gameConfig);
    header->SetText(asset != nullptr ? asset->GetDisplayNameUpper() : type.id);
    subHeader->SetText(Attribute("term:ui/creature_attribute_power", std::to_string(power)));

    // A race or role without an icon shows its text alone rather than a blank tile.
    const Item* raceItem = setup.GetUnitRaceItem(type.race);
    // The race's item takes precedence: when there is one, its icon is used even if null, and the
    // setup's race icon is consulted only when there is no item.
    const engine::Sprite* raceSprite = raceItem != nullptr ? raceItem->icon.Get() : setup.GetUniRaceIcon(type.race);
    raceIcon->SetSprite(raceSprite);
    raceIcon->GetNode().SetActive(raceSprite != nullptr);
    raceText->SetText(Attribute("term:ui/creature_attribute_race", setup.GetUnitRaceDisplayName(type.race)));
    const engine::Sprite* roleSprite = setup.GetUnitRoleIcon(type.role);
    roleIcon->SetSprite(roleSprite);
    roleIcon->GetNode().SetActive(roleSprite != nullptr);
    roleText->SetText(Attribute("term:ui/creature_attribute_role", setup.GetUnitRoleDisplayName(type.role)));
    // Hold is the type's base attack delay, and 0 for a type without base stats: a delay of 3 ends
    // the text in ": 3".
    const int hold = type.baseStats ? type.baseStats->attackDelay : 0;
    holdText->SetText(LocalizationUtil::GetString("term:skill_creature/hold") + ": " + std::to_string(hold));

    // Yields null both for a unit without an asset and for an empty skill list, and ShowAbility
    // takes null as a side to be blanked. Further skills in the list are not shown.
    const auto first = [](const std::vector<const SkillDefinition*>* skills) {
        return skills != nullptr && !skills->empty() ? skills->front() : nullptr;
    };
    ShowAbility(leftAbility, first(asset != nullptr ? &asset->spells : nullptr), unitConfig.spellLevel,
                assetBundleGroup);
    ShowAbility(rightAbility, first(asset != nullptr ? &asset->attacks : nullptr), unitConfig.attackLevel,
                assetBundleGroup);
    ShowIdol(leftIdol, unitConfig, IdolSlot::Left);
    ShowIdol(rightIdol, unitConfig, IdolSlot::Right);

    stingerPopUp->SetStingerTarget(stingerTarget);
    GetNode().SetActive(true);
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::Popups);
    // With an owner, the popup is also registered as its sub-modal, with Back as the handler, so
    // that way out runs the callback too.
    if (modalOwner != nullptr) {
        menuSystems->modalManager.AddSubModal(*modalOwner, GetNode(), Bind(this, &UnitInfoPopup::Back));
    }
}

// Clears the previous icon first, because the popup is reused and icons would otherwise pile up
// under the locator. A null skill leaves the side with empty texts and no icon.
void UnitInfoPopup::ShowAbility(const UnitInfoAbilitySide& side, const SkillDefinition* skill, int level,
                                const std::string& assetBundleGroup) {
    RenderUtil::DestroyChildren(side.iconLocator.Get(), true);
    // The default icon is for a skill that has no icon reference of its own; with no skill at all
    // it is hidden as well.
    if (side.defaultIcon) {
        side.defaultIcon->SetActive(skill != nullptr && !skill->icon.HasReference());
    }
    if (skill == nullptr) {
        side.nameText->SetText("");
        side.levelText->SetText("");
        return;
    }
    if (skill->icon.HasReference()) {
        RenderUtil::InstantiateAsync(skill->icon, assetBundleGroup, side.iconLocator.Get(), true);
    }
    side.nameText->SetText(skill->GetDisplayName());
    StringReplaceParameters parameters;
    parameters.AddParameter("level", level);
    side.levelText->SetText(LocalizationUtil::GetString("term:ui/ability_card_subheader_level", parameters));
}

void UnitInfoPopup::ShowIdol(const UnitInfoIdolSide& side, const UnitConfig& unitConfig, IdolSlot slot) const {
    const ItemConfig* shown = nullptr;
    const Node* blueprint = nullptr;
    // The loop does not stop at a match, so if two idols claim the same slot the later one in the
    // list is shown. Null entries and items without idol data are skipped.
    for (const ItemConfig* idol : unitConfig.idols) {
        if (idol != nullptr && idol->idol && idol->idol->slot == slot) {
            shown = idol;
        }
    }
    if (shown != nullptr && shown->GetItemAsset() != nullptr) {
        blueprint = shown->GetItemAsset()->LoadBlueprint(kAssetBundleGroup);
    }
    // An idol whose asset or blueprint cannot be had is treated as an empty slot, so the code
    // below can rely on both the idol and its blueprint being there.
    if (blueprint == nullptr) {
        shown = nullptr;
    }
    side.emptyGroup->SetActive(shown == nullptr);
    side.equippedGroup->SetActive(shown != nullptr);
    // Both containers are emptied before the early return, so an empty slot keeps nothing of the
    // unit shown before.
    RenderUtil::DestroyChildren(side.idolContainer.Get(), true);
    RenderUtil::DestroyChildren(side.effectsRoot.Get(), true);
    if (shown == nullptr) {
        return;
    }
    RenderUtil::InstantiateBlueprint(blueprint, side.idolContainer.Get());
    side.idolNameText->SetText(shown->GetDisplayName());
    UIUtils::PopulateIdolBuffIconList(*shown, *side.effectsRoot, buffIconBlueprint->GetNode(), *menuSetup);
}

// Does not run or clear the callback; that is left to Back. The next Show loads the idol
// blueprints again.
void UnitInfoPopup::Close() {
    GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
    GetNode().SetActive(false);
}

void UnitInfoPopup::Back() {
    Close();
    // The callback is moved to a local and the member cleared before the call. It therefore runs
    // at most once for each Show, and it may itself call Show again without its new callback being
    // wiped afterwards.
    if (auto back = std::move(onBack)) {
        onBack = nullptr;
        back();
    }
}

void UnitInfoPopup::OnModalBackButtonPressed(bool& consume) {
    // Marks the press as handled here, then leaves the same way as Back, with the callback.
    consume = true;
    Back();
}

}  // namespace grix
