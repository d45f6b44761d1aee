/*
 * Fills one spellbook entry for a hero spell and handles its equip, improve, craft and cheat
 * actions. Init stores the services and hands them to the craft widget; it must run before Show,
 * which dereferences them. Show sets the spell, the callbacks and the flags that the text,
 * background and equip checks share, then draws everything. Refresh redraws the same spell after
 * its progression changed. Crafting comes back through CraftHeroSpellTransition, equipping goes
 * out through onEquip, and Clear drops both callbacks.
 */
#include "features/hero/screens/HeroSpellbookItem.h"

#include <utility>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/hero/logic/HeroSpellsProgression.h"
#include "features/hero/screens/CraftWidget.h"
#include "features/hero/screens/HeroSpellMasteryImprovementPopup.h"
#include "features/hero/screens/SpellSlotEquipAndCraftView.h"
#include "presentation/effects/Effects.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/GrixLocalizationUtil.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix {

void HeroSpellbookItem::SpellbookItemSlotVisuals::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spellSlotType, buttonBackground, noButtonBackground, lockedBackground, equippedBackground);
}

void HeroSpellbookItem::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, spellbookItemSlotVisuals, itemIconContainer, spellName, spellLevel, lockedText, spellManaCost,
                spellAtunementXpPerCast, spellDescription, equipButton, equipButtonText, improveButton, statsGroup,
                lockedSpellContainer, buttonGroup, cannotCraftInfo, redDot, backgrounds, buttonBackground,
                noButtonBackground, lockedBackground, equippedBackground, craftWidget, craftRelatedObjects,
                popupTextContainer, effects, cheatGroup);
    GRIX_METHODS(archive, OnEquip, OnImprove, HandleCheatMasteryLevelUp, HandleCheatMasteryLevelDown,
                 HandleCheatAddCharge, HandleCheatRemoveCharge);
}

// The references are kept as pointers, so the objects behind them must outlive this item. Settings
// may be null; Show then keeps the cheat group hidden.
void HeroSpellbookItem::Init(const MenuSetup& newMenuSetup, const GameConfig& newGameConfig,
                             MenuSystems& newMenuSystems, UserProgression& newUserProgression,
                             const Settings* newSettings, std::string newAssetBundleGroup) {
    menuSetup = &newMenuSetup;
    gameConfig = &newGameConfig;
    menuSystems = &newMenuSystems;
    userProgression = &newUserProgression;
    settings = newSettings;
    assetBundleGroup = std::move(newAssetBundleGroup);
    if (craftWidget) {
        craftWidget->Init(
            *userProgression, *gameConfig, *menuSystems, *menuSetup, settings, assetBundleGroup,
            Bind(this, [this](int oldAmount, int newAmount) { CraftHeroSpellTransition(oldAmount, newAmount); }), true);
    }
}

void HeroSpellbookItem::Show(const ItemConfig* newSpellItem, SpellAction newOnCraft, SpellAction newOnEquip,
                             std::optional<GameMode> newGameMode, bool showRedDot, bool newIsEquipped,
                             bool showEquipButton) {
    spellItem = newSpellItem;
    gameMode = newGameMode;
    // Without the button the caller's action is dropped. An empty onEquip then makes CanEquip
    // false, whatever the charges and game mode say.
    onEquip = showEquipButton ? std::move(newOnEquip) : SpellAction{};
    onCraft = std::move(newOnCraft);
    // Depends on the onEquip set just above: a list shown without equip buttons never marks its
    // spell as equipped, so RefreshBackground picks the plain background there.
    isEquipped = newIsEquipped && onEquip != nullptr;
    const HeroSpellsProgressionData& spells = userProgression->userProgressionData.heroSpells;
    spellProgressionData = spells.GetSpell(spellItem);
    // The item is reused for other spells, so whatever an earlier spell left in the popup
    // container is destroyed first.
    if (popupTextContainer) {
        RenderUtil::DestroyChildren(popupTextContainer.Get(), true);
    }

    const HeroSpellConfig& spell = *spellItem->heroSpell;
    // Levels are stored from 0. A spell without a progression entry is drawn with the values of
    // level 0, and the record may still be null, which the code below checks for.
    const int level = spellProgressionData != nullptr ? spellProgressionData->level : 0;
    const SpellLevelConfig* record = spell.GetSpellLevelConfig(level);
    spellName->SetText(spellItem->GetDisplayName());

    showCrafting = !spell.HasInfiniteAmount();
    const bool unlocked = spells.IsUnlocked(spellItem);
    // Reads the spell, game mode, equip action and isEquipped, so it has to come after all four
    // are assigned.
    RefreshEquipButtonText();
    equipButton->GetNode().SetActive(showEquipButton && onEquip != nullptr);
    buttonGroup->SetActive(unlocked);
    spellLevel->GetNode().SetActive(unlocked);
    statsGroup->SetActive(unlocked);
    lockedSpellContainer->SetActive(!unlocked);
    lockedText->GetNode().SetActive(!unlocked);
    if (cannotCraftInfo) {
        cannotCraftInfo->SetActive(spell.HasInfiniteAmount());
    }
    for (const Ref<Node>& node : craftRelatedObjects) {
        node->SetActive(showCrafting);
    }
    if (craftWidget) {
        // A level without an activation recipe has nothing to craft: its charges come from rewards only.
        const bool craftable = unlocked && showCrafting && record != nullptr && record->activationRecipe != nullptr;
        // This active state also serves as a memory: Refresh checks it instead of working out
        // craftable again, so a widget hidden here is left alone there.
        craftWidget->GetNode().SetActive(craftable);
        if (craftable) {
            craftWidget->ShowSpellItem(spellItem);
        }
    }
    if (cheatGroup) {
        cheatGroup->SetActive(settings != nullptr && settings->IsCheatMode());
    }
    RefreshStats();
    if (unlocked) {
        RefreshSpellLevel();
        spellAtunementXpPerCast->GetNode().SetActive(true);
    } else {
        // For a locked spell without a progression entry this is the attunement level asked by the
        // record of level 0. A missing record puts 0 in the text.
        lockedText->SetText(LocalizationUtil::GetString2("term:disk_attunement/spell_required_attunement_level")
                                .Replace("level", record != nullptr ? record->minAttunementLevel : 0)
                                .ToString());
    }

    // The icon is created on the first Show and kept. Later calls only fill it again for the new
    // spell.
    if (!itemIcon) {
        itemIcon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), itemIconContainer.Get());
        itemIcon->GetNode().SetActive(true);
    }
    ItemIconExtensions::InitForHeroSpell(*itemIcon, *spellItem, *menuSetup, userProgression->userProgressionData,
                                         assetBundleGroup);
    RefreshBackground(unlocked);
    if (redDot) {
        // The dot needs an unlocked spell with nothing left to cast. With an amount of 0 it can
        // show, with 1 it cannot, and a spell of infinite amount never gets it.
        redDot->SetActive(showRedDot && unlocked && !HasCharges());
    }
    GetNode().SetActive(true);
}

// An infinite spell passes before its stored amount is read, so an amount of 0 does not block it.
// Other spells need at least one item.
bool HeroSpellbookItem::HasCharges() const {
    return spellItem->heroSpell->HasInfiniteAmount() ||
           userProgression->userProgressionData.items.GetAmountOf(spellItem) >= 1;
}

// Without a game mode there is nothing to restrict, so every spell counts as usable.
bool HeroSpellbookItem::IsUsable() const {
    return !gameMode.has_value() || spellItem->heroSpell->CanBeUsedInGameMode(*gameMode);
}

bool HeroSpellbookItem::EquipButtonShown() const {
    return equipButton->GetNode().IsActive();
}

// One check serves both sides: RefreshEquipButtonText uses it to enable the button and OnEquip
// uses it again when the press is handled. A new condition added here therefore reaches both.
bool HeroSpellbookItem::CanEquip() const {
    return HasCharges() && IsUsable() && !isEquipped && onEquip != nullptr;
}

// The order decides which reason the player reads. An equipped spell with 0 charges still reads as
// equipped, and a spell with no charges in an unsuitable game mode reports the charges, not the
// mode.
void HeroSpellbookItem::RefreshEquipButtonText() {
    std::string term;
    if (isEquipped) {
        term = "term:ui/item_equipped";
    } else if (HasCharges()) {
        term = IsUsable() ? "term:buttons/equip" : "term:disk_attunement/equip_button_invalid_gamemode";
    } else {
        term = "term:disk_attunement/equip_button_no_charges";
    }
    equipButtonText->SetText(LocalizationUtil::GetString(term));
    equipButton->SetInteractable(CanEquip());
}

void HeroSpellbookItem::RefreshSpellLevel() {
    // The label counts from 1 while the data counts from 0: stored level 2 reads as 3, and a spell
    // without an entry reads as 1.
    const int level = spellProgressionData != nullptr ? spellProgressionData->level + 1 : 1;
    spellLevel->SetText(LocalizationUtil::GetString2("term:disk_attunement/spell_mastery_level_short")
                            .Replace("level", level)
                            .ToString());
}

// Each label is written even without a level record, with an empty description and zeros, so no
// text of the spell shown before stays on a reused item.
void HeroSpellbookItem::RefreshStats() {
    const int level = spellProgressionData != nullptr ? spellProgressionData->level : 0;
    const SpellLevelConfig* record = spellItem->heroSpell->GetSpellLevelConfig(level);
    spellDescription->SetText(record != nullptr ? GrixLocalizationUtil::HeroSpells::HeroSpellDescription(
                                                      *spellItem, record->stats, *menuSetup)
                                                : std::string());
    spellManaCost->SetText(LocalizationUtil::GetString2("term:disk_attunement/spell_mana_cost")
                               .Replace("cost", record != nullptr ? record->stats.manaCost : 0)
                               .ToString());
    spellAtunementXpPerCast->SetText(LocalizationUtil::GetString2("term:disk_attunement/atunementXpPerCast")
                                         .Replace("atunementXp", record != nullptr ? record->usageAttunementXpGain : 0)
                                         .ToString());
}

// Switches all backgrounds off before turning one on, so a reused item never shows two. It relies
// on isEquipped and showCrafting, which Show sets earlier.
void HeroSpellbookItem::RefreshBackground(bool unlocked) {
    for (Node* child : backgrounds->Children()) {
        child->SetActive(false);
    }
    Node* button = buttonBackground.Get();
    Node* noButton = noButtonBackground.Get();
    Node* locked = lockedBackground.Get();
    Node* equipped = equippedBackground.Get();
    const SpellSlotType slot =
        spellItem != nullptr && spellItem->heroSpell ? spellItem->heroSpell->slotType : SpellSlotType::Sun;
    // The first entry for the slot wins and replaces all four defaults together. A background left
    // empty in that entry shows nothing; it does not fall back to the default.
    for (const SpellbookItemSlotVisuals& visuals : spellbookItemSlotVisuals) {
        if (visuals.spellSlotType == slot) {
            button = visuals.buttonBackground.Get();
            noButton = visuals.noButtonBackground.Get();
            locked = visuals.lockedBackground.Get();
            equipped = visuals.equippedBackground.Get();
            break;
        }
    }
    // Locked comes before equipped, and equipped before the crafting choice. An unlocked,
    // unequipped spell gets the button background if its charges are crafted and the other one if
    // its amount is infinite.
    Node* shown = !unlocked ? locked : isEquipped ? equipped : showCrafting ? button : noButton;
    if (shown != nullptr) {
        shown->SetActive(true);
    }
}

// Redraws what a level or charge change affects. The locked groups, background and red dot stay as
// the last Show left them, so a change of those needs another Show.
void HeroSpellbookItem::Refresh() {
    if (spellItem == nullptr) {
        return;
    }
    // Fetched again because a spell that had no entry at Show may have one by now, and the level
    // and stats below read this pointer.
    spellProgressionData = userProgression->userProgressionData.heroSpells.GetSpell(spellItem);
    RefreshSpellLevel();
    // A new mastery level changes what a cast costs and gives.
    RefreshStats();
    if (itemIcon) {
        ItemIconExtensions::InitForHeroSpell(*itemIcon, *spellItem, *menuSetup, userProgression->userProgressionData,
                                             assetBundleGroup);
    }
    if (showCrafting && craftWidget && craftWidget->GetNode().IsActive()) {
        craftWidget->ShowSpellItem(spellItem);
    }
    // Without an equip action Show has hidden the button, so its text needs no update.
    if (onEquip) {
        RefreshEquipButtonText();
    }
}

// Afterwards the item can no longer call its owner: OnEquip does nothing and a finished craft only
// updates the item itself. The icon is kept for the next Show.
void HeroSpellbookItem::Clear() {
    onEquip = nullptr;
    onCraft = nullptr;
    if (craftWidget) {
        craftWidget->Clear();
    }
}

void HeroSpellbookItem::CraftHeroSpellTransition(int oldAmount, int newAmount) {
    if (popupTextContainer && itemIcon) {
        // It rises from the charges' count and goes.
        const ItemIconAmountText* amount = itemIcon->GetAmountText();
        // An icon without an amount text still gets the popup, which then starts at the icon
        // itself. Going from 2 to 5 charges passes a change of 3.
        const Vector3 from = amount != nullptr && amount->amountText ? amount->amountText->GetNode().Position()
                                                                     : itemIcon->GetNode().Position();
        UIUtils::TextChangePopup(from, 0, newAmount - oldAmount, *popupTextContainer, *menuSetup);
    }
    if (itemIcon) {
        itemIcon->InitAmount(newAmount);
    }
    if (effects) {
        // Any slot other than Sun plays the Moon event.
        effects->PlayEffect(std::string(spellItem->heroSpell->slotType == SpellSlotType::Sun ? startCraftEventSun
                                                                                             : startCraftEventMoon));
    }
    // The first crafted charge can turn the no-charges text into the equip text, so the button is
    // worked out again before the owner is told through onCraft.
    RefreshEquipButtonText();
    if (onCraft) {
        onCraft(*this);
    }
}

void HeroSpellbookItem::OnImprove() {
    HeroSpellMasteryImprovementPopup* popup = menuSystems->GetHeroSpellMasterImprovementPopup();
    if (popup == nullptr || spellItem == nullptr) {
        return;
    }
    // The first callback redraws this item once the popup reports a change; the second closes the
    // spellbook view when the player goes looking for a material.
    popup->Show(*spellItem, Bind(this, [this] { Refresh(); }), Bind(this, [this] { HandleOnFindItemCallback(); }));
}

void HeroSpellbookItem::HandleOnFindItemCallback() {
    // The player leaves the spellbook to find a material.
    if (SpellSlotEquipAndCraftView* view = menuSystems->GetSpellSlotEquipAndCraftView(false)) {
        view->Close();
    }
}

void HeroSpellbookItem::HandleCheatMasteryLevelUp() {
    // A missing entry counts as level 0, so the request is for 1; a stored level 3 asks for 4. The
    // progression decides whether the level is possible.
    const int level = spellProgressionData != nullptr ? spellProgressionData->level + 1 : 1;
    userProgression->heroSpellsProgression->CheatSetSpellMasteryLevelIfPossible(spellItem, level);
    Refresh();
}

void HeroSpellbookItem::HandleCheatMasteryLevelDown() {
    // Both a missing entry and a stored level 0 ask for -1, so the lower bound is left to the
    // progression call.
    const int level = spellProgressionData != nullptr ? spellProgressionData->level - 1 : -1;
    userProgression->heroSpellsProgression->CheatSetSpellMasteryLevelIfPossible(spellItem, level);
    Refresh();
}

void HeroSpellbookItem::HandleCheatAddCharge() {
    // The standard spell of a slot is ruled out before the progression is asked, and the redraw
    // happens only if a charge was really added.
    if (!IsFallbackSpell() && userProgression->heroSpellsProgression->Cheat_AddChargeIfPossible(spellItem)) {
        Refresh();
    }
}

void HeroSpellbookItem::HandleCheatRemoveCharge() {
    if (!IsFallbackSpell() && userProgression->heroSpellsProgression->Cheat_RemoveChargeIfPossible(spellItem)) {
        Refresh();
    }
}

void HeroSpellbookItem::OnEquip() {
    UIUtils::HandleButtonPressed(*this, [this] {
        // CanEquip is asked again when the press is handled, as charges may have changed since the
        // button was drawn. The item passes itself, so the receiver can read its spell.
        if (onEquip && CanEquip()) {
            onEquip(*this);
        }
    });
}

bool HeroSpellbookItem::IsFallbackSpell() const {
    // Compares addresses, not contents: the spell must be the very config object that the standard
    // items hold for its slot.
    return spellItem != nullptr && spellItem->heroSpell &&
           gameConfig->standardItems.GetSpell(spellItem->heroSpell->slotType) == spellItem;
}

}  // namespace grix
