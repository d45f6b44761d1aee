#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Rarity.h"
#include "content/units/UnitConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Label;
class Sprite;
class UiImage;
}  // namespace engine

class ComparisonText;
class CostButton;
class CraftWidget;
class EligibleCreaturesList;
class GameConfig;
class IdolDismantleWidget;
class IdolEquipWidget;
class IdolSubHeader;
class ItemTabGroup;
class MenuSetup;
class MenuSystems;
class SoundPlayer;
class StingerPopUp;
class UnitCard;
class UserProgression;
class UserProgressionData;

struct IdolConfig;
struct ItemConfig;
struct MenuReference;
struct Product;
struct Recipe;

struct UnitTypeConfig;

/// The block at the top of the idol popup: the idol's model with its rank, its unit and hero stats (compared with
/// another idol when one is given), its power for a unit with that unit's card, and the amount owned.
class IdolInfoPanel : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, const GameConfig& gameConfig, const UserProgressionData& userProgressionData,
              std::string menuAssetBundleGroup);
    void ShowAsIdol(const ItemConfig* idol, const UnitConfig* selectedUnit, bool seen, bool isEquipped);
    /// The idol that the unit wears, compared with the one it would take.
    void ShowAsEquippedIdol(const ItemConfig* idol, const UnitConfig* selectedUnit, const ItemConfig* idolToCompareTo);
    void ShowAsMold(const ItemConfig* mold, const UnitConfig* selectedUnit, bool seen);
    void SetupIdolBlueprint(const ItemConfig& item, bool seen, Node& locator);
    void SetupStats(const ItemConfig* idol, const UnitConfig* unitConfig, const ItemConfig* idolToCompareTo);
    void PopulateHeroStats(const ItemConfig* idol, const IdolConfig* idolConfigToCompareTo);
    void SetCreaturePowerGroup(const ItemConfig* idol, const UnitTypeConfig* selectedUnit,
                               const ItemConfig* idolToCompareTo);
    void SetupCreature(const UnitConfig* selectedUnit);
    void ShowAmount(bool show);
    /// Shows the new amount and floats the change from the amount last shown.
    void AnimateNewItemAmount();

    const ItemConfig* CurrentItem() const { return currentItem; }

    Ref<Node> idolLocator;
    OptionalRef<Node> equippedIdolGroup;
    OptionalRef<engine::Label> equippedIdolName;
    Ref<Node> effectRoot;
    Ref<Node> heroStatsRoot;
    OptionalRef<Node> heroPowerGroup;
    OptionalRef<ComparisonText> heroPowerText;
    OptionalRef<Node> noHeroContributionGroup;
    Ref<Node> buffIconBlueprint;
    OptionalRef<UnitCard> unitCard;
    OptionalRef<Node> unitGroup;
    OptionalRef<Node> paddingGroup;
    OptionalRef<engine::Label> amountLabel;
    OptionalRef<Node> popupTextContainer;

private:
    void AddHeroStatIcon(const engine::Sprite* icon, int value, const IdolConfig* comparison, int comparisonValue);

    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    const UserProgressionData* userProgressionData = nullptr;
    std::string menuAssetBundleGroup;
    const ItemConfig* currentItem = nullptr;
    int cachedAmount = 0;
};

/// The one popup of a single idol or mold and all that can be done with it: its stats and its effect on a unit,
/// equipping, replacing or removing it on that unit, dismantling it, crafting it, the units that can wear it, and,
/// from the store, buying a mold. It never speaks to the server itself: the unit and crafting services do.
class IdolPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using Action = std::function<void()>;

    static constexpr std::string_view kTrackingId = "IdolPopup";
    static constexpr std::string_view assetBundleGroup = "idolPopup";
    static constexpr int kModalDepth = 450;
    /// The tabs' ids are the names of their content nodes.
    static constexpr std::string_view kEquipTab = "EquipTab";
    static constexpr std::string_view kDismantleTab = "DismantleTab";
    static constexpr std::string_view kEligibleTab = "EligibleTab";
    static constexpr std::string_view kFindTab = "FindTab";
    static constexpr std::string_view kCraftTab = "CraftTab";
    static constexpr std::string_view kTradeTab = "TradeTab";

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);

    void ShowIdol(const ItemConfig* shownIdol);
    void ShowIdolPopup(const ItemConfig* shownIdol, RectTransform* stingerTarget, bool showItemTabGroup);
    void ShowMoldPopup(const ItemConfig* shownMold, RectTransform* stingerTarget, bool showItemTabGroup);
    /// The idol for a unit, on the equip tab; `equippedIdol` is the one the unit wears in the idol's slot.
    void ShowIdolForEquipView(const ItemConfig* shownIdol, const ItemConfig* equippedIdol,
                              const UnitTypeConfig* selectedUnit);
    void ShowCraftableIdol(const ItemConfig* shownIdol, const UnitTypeConfig* selectedUnit);
    void ShowEquippedIdol(const ItemConfig* shownIdol, const UnitTypeConfig* selectedUnit);
    void ShowPurchaseableMold(const ItemConfig* shownMold, std::shared_ptr<const Product> product, Action purchase,
                              Action back);

    void Show(const std::string& uiTrackingId, Rarity lutRarity);
    void ShowIdolShared(const ItemConfig* shownIdol);
    void SetupHeader(const ItemConfig& item, const ItemConfig& idolItem);
    void SetVisibility(bool purchase, RectTransform* stingerTarget);
    void ShowItemTabGroup(const ItemConfig* idolOrMold, const ItemConfig* equippedIdol, const UnitConfig* unitConfig,
                          std::string_view defaultTabId);
    /// After a craft: the crafting sequence for an idol, then `onCraftDone`.
    void StartCraftSequence(int oldAmount, Action onCraftDone);
    void UpdateAmount(int oldAmount, Action onCompleted);
    void FinishCraftingFromIdolSlotView();
    void OnDismantleIdol();
    void Back();
    void Close() override;
    void OnBackButton() { Back(); }
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        Back();
    }
    void OnModalClosedInSnapshot() override {
        onBack = nullptr;
        Back();
    }
    void OnPurchaseButton();
    void OnViewIdolsButton();
    /// The craft tab's button.
    void OnCraftButton();
    bool IsOpen() const override { return IsOpen(false); }

    /// The id of the tab shown, empty while no tab shows.
    std::string ActiveTabId() const;
    bool IsTabVisible(std::string_view tabId) const;
    void SelectTab(std::string_view tabId);
    const ItemConfig* ShownIdol() const { return idol; }
    const ItemConfig* ShownMold() const { return mold; }
    IdolEquipWidget& EquipWidget() const { return *idolEquipWidget; }
    IdolDismantleWidget& DismantleWidget() const { return *dismantleWidget; }
    IdolInfoPanel& InfoPanel() const { return *idolInfoPanel; }

    Ref<engine::Label> headerText;
    OptionalRef<StingerPopUp> stingerPopUp;
    Ref<IdolSubHeader> idolSubHeader;
    Ref<IdolInfoPanel> idolInfoPanel;
    OptionalRef<IdolInfoPanel> equippedIdolInfoPanel;
    OptionalRef<Node> purchaseGroup;
    OptionalRef<CostButton> purchaseButton;
    std::vector<Ref<engine::UiImage>> lutImages;
    /// The item's tabs, with the equip and dismantle tabs of the popup among its contents.
    Ref<ItemTabGroup> itemTabGroup;
    /// The tab group's craft panel and its trade tab's buy and sell panels.
    Ref<CraftWidget> craftWidget;
    Ref<CraftWidget> buyWidget;
    Ref<CraftWidget> sellWidget;
    Ref<IdolEquipWidget> idolEquipWidget;
    Ref<IdolDismantleWidget> dismantleWidget;
    OptionalRef<EligibleCreaturesList> eligibleCreaturesList;

protected:
    void OnLateFrame() override;

private:
    void MarkViewed(const ItemConfig* item, bool saveNow);
    /// A tap on the info panel's card of the unit shows that unit's profile.
    void TapCardToOpenProfile(const UnitTypeConfig* unit);
    void OpenUnitProfile(const UnitTypeConfig* unit);
    std::optional<UnitConfig> UnitFromProgression(const UnitTypeConfig* unit) const;
    void ClearTabs();
    /// The tab group without a tab, as the popup shows no tabs.
    void HideTabs();
    const ItemConfig* ShownItem() const;

    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    SoundPlayer* soundPlayer = nullptr;

    const ItemConfig* idol = nullptr;
    const ItemConfig* mold = nullptr;
    const Recipe* idolRecipe = nullptr;
    const UnitTypeConfig* selectedUnitForEquip = nullptr;
    Action onPurchase;
    Action onBack;
    Action onViewIdolsButton;
    Action onCraftCompleted;
    /// The frame in which the tabs were set up without a tab to prefer.
    std::optional<std::int64_t> chooseFirstTabAfterFrame;
};

}  // namespace grix
