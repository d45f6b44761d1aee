/*
 * Runs the sliding inventory sheet and the sections inside it. Init wires the sheet's callbacks
 * and has to come before Show, which clears leftovers, makes a section for each entry of Sections,
 * and then opens the sheet and registers the modal. Closing goes through Close, while OnClosed and
 * OnDisable take the sections down. OnFrame decides whether the sheet may be swiped while
 * something else lies over it.
 */
#include "features/units/screens/InventoryMenu.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "features/units/screens/InventoryItemSection.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progression/Globals.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/popups/SwipeToClose.h"

namespace grix {

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// The order of the entries is the order in which Show makes the sections. The header terms are
// views of string literals, which live as long as the program.
const std::vector<InventoryMenu::SectionSetup>& InventoryMenu::Sections() {
    static const std::vector<SectionSetup> sections = {
        {{ItemType::Idol}, "term:ui/inventory_header_idols"},
        {{ItemType::IdolMold}, "term:ui/inventory_header_molds"},
        {{ItemType::IdolCoreMaterial, ItemType::IdolSlotMaterial}, "term:ui/inventory_header_idol_crafting_basic"},
        {{ItemType::IdolMineralMaterial}, "term:ui/inventory_header_idol_crafting_minerals"},
        {{ItemType::IdolRoleMaterial}, "term:ui/inventory_header_idol_crafting_roles"},
        {{ItemType::AbilityLevelUpComponent}, "term:ui/inventory_header_unit_ability_components"},
        {{ItemType::AbilityLevelUpComponentRunin}, "term:ui/inventory_header_unit_ability_components_special"},
        {{ItemType::AbilityDust}, "term:ui/inventory_header_unit_ability_dust"},
        {{ItemType::SpellDust, ItemType::SpellReagent, ItemType::SpellMastery},
         "term:ui/inventory_header_spell_crafting_materials"},
        {{ItemType::Materials}, "term:ui/inventory_header_item_crafting_materials"},
        {{ItemType::Currency}, "term:ui/inventory_header_currencies"},
    };
    return sections;
}

void InventoryMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, sectionsRoot, inventoryItemSection, swipeToClose);
    GRIX_METHODS(archive, Back);
}

void InventoryMenu::Init(const MenuReference& newMenuReference) {
    menuReference = newMenuReference;
    menuSystems = newMenuReference.menuSystems;
    // Both callbacks capture this menu, so the sheet must not call them after the menu is gone.
    swipeToClose->onClose = [this] { Back(); };
    swipeToClose->onClosed = [this] { OnClosed(); };
    GetNode().SetActive(false);
}

void InventoryMenu::Show() {
    // A close that has not finished yet still holds the last sections.
    ClearSections();
    for (const SectionSetup& section : Sections()) {
        AddSectionForItemType(section.itemTypes, section.headerLocaKey);
    }
    GetNode().SetActive(true);
    swipeToClose->GetNode().SetActive(true);
    // From the closed place: a close takes the screen off at once, wherever the sheet then stood.
    swipeToClose->Open(true, false);
    menuSystems->modalManager.ShowDirection(*this, std::string(kTrackingId), kModalDepth, false, Direction::Up,
                                            ModalGroup::SlideUps);
}

// Copies the template section under the root. The copy is switched on explicitly, so the
// template's own node can stay off. If no copy can be made, the inventory opens without that
// section.
void InventoryMenu::AddSectionForItemType(const std::vector<ItemType>& itemTypes, std::string_view headerLocaKey) {
    auto* section =
        RenderUtil::InstantiateBlueprint<InventoryItemSection>(&inventoryItemSection->GetNode(), sectionsRoot.Get());
    if (section == nullptr) {
        return;
    }
    section->GetNode().SetActive(true);
    section->Init(menuReference);
    section->Populate(itemTypes, std::string(headerLocaKey));
    inventoryItemSections.emplace_back(section);
}

// Each section is cleared while it still exists, so that it drops its subscriptions and elements
// before its node goes. References whose section is already gone are skipped. The list ends up
// empty, which makes a repeated call harmless.
void InventoryMenu::ClearSections() {
    for (const Ref<InventoryItemSection>& section : inventoryItemSections) {
        if (section) {
            section->Clear();
            section->GetNode().Destroy();
        }
    }
    inventoryItemSections.clear();
}

void InventoryMenu::OnClosed() {
    ClearSections();
    // When the node is already off there is no modal left to close here.
    if (GetNode().IsActive()) {
        CloseModal();
    }
}

// Covers the node being switched off before the sheet reports that it has closed.
void InventoryMenu::OnDisable() {
    ClearSections();
    AModal::OnDisable();
}

// The sheet's own onClose leads here through Back, and so does the back button. The test for
// hiding keeps a second request from starting the close again.
void InventoryMenu::Close() {
    if (!GetNode().IsActive() || swipeToClose->IsHiding()) {
        return;
    }
    swipeToClose->Hide(false);
    CloseModal();
}

AModal::OpenState InventoryMenu::GetOpenState() const {
    return swipeToClose->GetOpenState();
}

void InventoryMenu::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    Back();
}

void InventoryMenu::OnFrame() {
    if (menuSystems == nullptr) {
        return;
    }
    // A card that doesn't exist counts as closed.
    const auto open = [](ItemCard* card) { return card != nullptr && card->IsOpen(); };
    const bool cardOpen = open(menuSystems->GetItemCardPopupSimple(false)) ||
                          open(menuSystems->GetItemCardPopupTooltip(false)) ||
                          WorldMenu::IsShowingWorldTutorial(*menuSystems);
    // With a card over it, a swipe on the card must not take the open inventory away with it.
    const bool allowed = !cardOpen || !swipeToClose->IsFullyOpen();
    // The sheet is told only when the answer changes, not on every frame.
    if (allowed != swipeAllowed) {
        swipeAllowed = allowed;
        swipeToClose->SetEnabled(allowed);
    }
}

void ToInventoryButton::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_METHODS(archive, OnPressed);
}

void ToInventoryButton::OnPressed() {
    // Looks up the globals without making them, so a press before they or the menus exist does
    // nothing.
    Globals* globals = Globals::GetDontCreate();
    MenuSystems* menus = globals != nullptr ? globals->menuSystems.get() : nullptr;
    if (menus == nullptr) {
        return;
    }
    if (InventoryMenu* inventory = menus->GetInventoryMenu()) {
        inventory->Show();
    }
}

}  // namespace grix
