#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/lists/IClearable.h"
#include "ui/widgets/lists/UiElementPool.h"

namespace grix {

namespace engine {
class Button;
class Label;
class UiImage;
}  // namespace engine

class MenuSetup;
class MenuSystems;
class RedDot;
class UserProgressionData;
struct ItemConfig;
struct UnitConfig;

/// One idol or mold of a list: its model with its rank, name, stats, role and owned amount with a badge and, by its
/// list, the equipped mark, the rank-up mark for a unit whose rank is too low, or how far its recipe is collected.
/// Pressing it marks the item seen and runs the action that its list gave it.
class IdolElement : public Component, public IClearable {
public:
    using Action = std::function<void()>;

    void Describe(Archive& archive) override;

    void Init(UserProgressionData& userProgressionData, const MenuSetup& menuSetup, MenuSystems& menuSystems,
              std::string assetBundleGroup);

    /// An owned idol of the idols tab.
    void ShowIdol(const ItemConfig* idol);
    /// An idol that an owned mold makes.
    void ShowCraftableIdol(const ItemConfig* idol);
    void ShowMold(const ItemConfig* mold);
    /// A mold the player has never had: no model and no amount.
    void ShowUncollectedMold(const ItemConfig* mold);
    /// The idols that a unit's slot could take; a press opens the idol in the popup's equip view for the unit.
    void ShowEquipableIdol(const ItemConfig* idol, const UnitConfig& selectedUnit);
    /// The idols that could be crafted for a unit; a press opens the popup's craft view for the unit.
    void ShowCraftableIdolForUnit(const ItemConfig* idol, const UnitConfig& unitConfig);

    void SetModel(const ItemConfig* shownItem, bool unseen);
    void ShowAmount(bool show);
    void SetVisibility(bool isEligibleRank, bool isEquipped);
    void ShowIdolCraftingProgress(bool show);
    void UpdateProgress();
    void SetProgress(int current, int needed);
    void UpdateDot();
    void SetupGlowColor(bool isDark);

    void OnButtonPressed();
    void OnCheatMoldButton();
    void OnCheatIdolButton();
    /// From the element's container while it scrolls.
    void OnSetVisible(bool visible);
    void Clear() override;

    const ItemConfig* Item() const { return item; }

    Action onPressed = [] {};
    Action onCheatIdol = [] {};
    Action onCheatMold = [] {};

    OptionalRef<Node> cullableContentRoot;
    Ref<engine::Label> idolName;
    Ref<Node> idolModelRoot;
    OptionalRef<Node> backgroundButtonGroup;
    OptionalRef<Node> backgroundFrameGroup;
    OptionalRef<Node> equippedGroup;
    OptionalRef<Node> rankUpGroup;
    OptionalRef<engine::UiImage> eligibleInnerButtonPanel;
    OptionalRef<engine::UiImage> equippedInnerButtonPanel;
    OptionalRef<engine::UiImage> grayedOutButtonPanel;
    Ref<engine::Button> mainButton;
    OptionalRef<Node> craftingGroup;
    OptionalRef<Node> readyGroup;
    OptionalRef<engine::UiImage> progressImage;
    OptionalRef<engine::Label> progressText;
    Ref<Node> buffRoot;
    OptionalRef<engine::Label> stackSizeText;
    Ref<Node> buffIconBlueprint;
    OptionalRef<RedDot> redDot;
    OptionalRef<engine::UiImage> glowImage;
    Color glowColorLight = Color::White();
    Color glowColorDark = Color::White();
    std::vector<Ref<engine::UiImage>> lutImages;
    OptionalRef<engine::Label> rankLabel;
    OptionalRef<engine::UiImage> sideIcon;
    OptionalRef<engine::UiImage> roleIcon;

protected:
    void OnDestroy() override;

private:
    void ShowItemShared();
    void SetupRoleIcon();
    void SubscribeToItemEvents();
    void UnsubscribeFromItemEvents();
    void OnItemAdded(const ItemConfig* added, int amount, bool isCheat, DateTime time);
    /// The idol popup, once the idol-crafting download is present.
    void OpenIdolPopup(std::function<void(class IdolPopup&)> show);

    UserProgressionData* userProgressionData = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::string assetBundleGroup;
    const ItemConfig* item = nullptr;
    bool subscribed = false;
};

/// The place of one idol element in a list; the element is made while the place is on screen.
class IdolElementContainer : public UiElementContainer<IdolElement> {};

}  // namespace grix
