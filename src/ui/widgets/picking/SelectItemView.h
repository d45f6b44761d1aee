#pragma once

#include <functional>
#include <string>

#include "content/items/ItemType.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"

namespace grix {

namespace engine {
class Button;
}

class GameConfig;
class ItemIcon;
class ItemIconSelect;
class MenuSetup;
class MenuSystems;
class UserProgression;
struct ItemConfig;
struct Universe;

/// A slide-up with a grid of the player's items of one type, a frame over the chosen one and an apply button. It
/// closes only through apply or dismiss. The hero profile owns one.
class SelectItemView : public AModal {
public:
    static constexpr std::string_view uiTrackingId = "SelectItemView";

    enum class ItemFilterResult { Show = 0, ShowUnavailable = 1, Hide = 2 };

    using OnSelect = std::function<void(const ItemConfig* item)>;
    using OnSelectDismiss = std::function<void()>;
    using OnSelectItem = std::function<void(const ItemConfig& item)>;
    using ItemFilter = std::function<ItemFilterResult(const ItemConfig& item)>;

    void Describe(Archive& archive) override;

    /// Hides the view and makes its frame.
    void Init(const MenuSetup& menuSetup, MenuSystems& menuSystems, UserProgression& userProgression,
              const Universe& universe, const GameConfig& gameConfig, std::string assetBundleGroup);
    /// Offers the owned items of that type, or every item of the content in cheat mode, with nothing chosen.
    void Show(ItemType type, OnSelect onSelect, OnSelectDismiss onDismiss, ItemFilter itemFilter = {});
    void Hide();
    bool IsItemSelect() const { return selectedItem != nullptr; }
    /// Moves the frame onto the icon; apply is allowed for an item that is not locked.
    void SelectItem(ItemIcon& icon, const ItemConfig& item);
    void OnApply();
    void OnDismiss();

    /// The back key is taken and does nothing: the player applies or dismisses.
    void OnModalBackButtonPressed(bool& consume) override { consume = true; }

    Ref<engine::Button> applyButton;
    Ref<Node> grid;
    /// Runs for every tapped item, before apply.
    OnSelectItem onSelectItem = [](const ItemConfig&) {};

private:
    void AddItem(ItemType type, const ItemFilter& itemFilter, const ItemConfig& item);

    const ItemConfig* selectedItem = nullptr;
    OptionalRef<ItemIcon> selectedIcon;
    OptionalRef<ItemIconSelect> itemIconSelect;
    OnSelect onSelect = [](const ItemConfig*) {};
    OnSelectDismiss onDismiss = [] {};

    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::string assetBundleGroup;
};

}  // namespace grix
