#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "content/items/ItemType.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

class InventoryItemSection;
class SwipeToClose;

/// Everything the player holds in the inventory, sliding up from below: one collapsible section for each family of
/// item types, in a fixed order, each headed by how many the player has. Tapping an item opens its card. Every showing
/// builds the sections anew and the sheet's close takes them down again.
class InventoryMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kTrackingId = "InventoryMenu";
    static constexpr int kModalDepth = 1000;

    /// The item types of one section and the term of its header.
    struct SectionSetup {
        std::vector<ItemType> itemTypes;
        std::string_view headerLocaKey;
    };
    /// The sections, top first. Equipment, creature stones, energy, play passes and hero spells have none.
    static const std::vector<SectionSetup>& Sections();

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);
    void Show();
    /// Puts the sheet away and takes the sections down.
    void Close() override;
    void Back() { Close(); }
    bool IsOpen() const override { return IsOpen(false); }
    OpenState GetOpenState() const override;
    void OnModalBackButtonPressed(bool& consume) override;

    const std::vector<Ref<InventoryItemSection>>& GetSections() const { return inventoryItemSections; }

    Ref<Node> sectionsRoot;
    Ref<InventoryItemSection> inventoryItemSection;
    Ref<SwipeToClose> swipeToClose;

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    void AddSectionForItemType(const std::vector<ItemType>& itemTypes, std::string_view headerLocaKey);
    void ClearSections();
    void OnClosed();

    MenuSystems* menuSystems = nullptr;
    MenuReference menuReference;
    std::vector<Ref<InventoryItemSection>> inventoryItemSections;
    bool swipeAllowed = true;
};

/// A button of a screen's template that opens the inventory.
class ToInventoryButton : public Component {
public:
    void Describe(Archive& archive) override;

    void OnPressed();
};

}  // namespace grix
