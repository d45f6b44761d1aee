/*
 * Declares a popup that shows a whole store layout, and the section component that lays the
 * products out in a column. Both take their dependencies through Init, which has to come before
 * the first Show or Populate because the stored pointers are null until then. The popup reaches
 * the section and the purchase status view through public Refs. Control comes back from the
 * section through two callbacks handed to its Init: one carries the product and the offer of a
 * purchase, the other carries no data.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/store/logic/StoreUtil.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/StorePopupVisual.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class AdsManager;
class GameConfig;
class MenuSetup;
class MenuSystems;
class PurchaseStatusView;
class Settings;
class SoundPlayer;
class StoreSection;
class StoreSpecialOffer;
class UiComposer;
class UserProgression;
class UserProgressionData;
struct Product;
struct Universe;

/// The first tab of a store layout as a column of store sections under a header and a composed promotional picture.
class MultiStoreSection : public Component {
public:
    using ProductPtr = std::shared_ptr<const Product>;
    using OnPurchase = std::function<void(const ProductPtr&, StoreSpecialOffer&)>;
    using Callback = std::function<void()>;

    // Constructor and destructor are defined out of line because UiComposer is only
    // forward-declared here. The unique_ptr below needs the complete type wherever it may have to
    // delete its object, so inlining either one would break files that include just this header.
    MultiStoreSection();
    ~MultiStoreSection() override;

    void Describe(Archive& archive) override;

    // Universe, sound player, settings and ads manager arrive as pointers, so a caller is able to
    // pass null for them; the other dependencies are references and have to exist.
    void Init(AModal& modal, const std::string& trackingId, UserProgression& userProgression,
              const GameConfig& gameConfig, const Universe* universe, MenuSystems& menuSystems,
              const MenuSetup& menuSetup, SoundPlayer* soundPlayer, Settings* settings, AdsManager* adsManager,
              const std::string& assetBundleGroup, OnPurchase onPurchase, Callback onRepopulate);
    void Populate(const StorePopupVisual& storePopupVisual, const StoreUtil::ProductMap& visibleProductsMap,
                  const StoreUtil::ProductMap& productMap, const std::string& storeId, bool productsAvailable);
    void Close();

    /// Whether a section of the store's first tab shows a product that scrolls sideways.
    static bool ContainsScrollableSection(const std::string& storeId, const GameConfig& gameConfig,
                                          UserProgressionData& userProgressionData);
    StoreSpecialOffer* GetStoreSpecialOfferIfPossible(const ProductPtr& product) const;
    Node* GetSceneNodeToFocusOnIfPossible(const ProductPtr& product) const;
    // Hands out a reference to the member itself, so it must not be kept beyond the section's
    // lifetime, and it shows later changes to the list.
    const std::vector<StoreSection*>& Sections() const { return storeSections; }
    /// The store layout of the last populate.
    const std::string& ShownStoreId() const { return shownStoreId; }

    // The root and the blueprint are plain Refs, while the header and the promotional root are
    // optional: code using those two has to cope with a layout that lacks them.
    Ref<Node> storeRoot;
    Ref<Node> sectionBlueprint;
    OptionalRef<engine::Label> header;
    OptionalRef<Node> promotionalAssetRoot;

protected:
    void OnFrame() override;

private:
    AModal* modal = nullptr;
    std::string trackingId;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::string assetBundleGroup;
    OnPurchase onPurchase;
    Callback onRepopulate;
    // Held by value, so the section does not depend on the caller's object staying alive after
    // Populate.
    StorePopupVisual storePopupVisual;
    std::unique_ptr<UiComposer> uiComposer;
    std::vector<UiComposerTargetCommand> widgetSlots;
    std::vector<StoreSection*> storeSections;
    float secondsToRefresh = 0;
    std::string shownStoreId;
};

/// A whole store layout in a popup: the multi-offer popups of live events, their wide form for sideways sections,
/// and the diamond store that the missing-gems popup opens.
class MultiOfferPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using Callback = std::function<void()>;
    using ProductPtr = std::shared_ptr<const Product>;

    static constexpr std::string_view kAssetBundleGroup = "MultiOfferPopup";
    static constexpr int kDepth = 450;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const GameConfig& gameConfig, const Universe* universe,
              MenuSystems& menuSystems, const MenuSetup& menuSetup, SoundPlayer* soundPlayer, Settings* settings,
              AdsManager* adsManager, std::string trackingId);
    /// A store layout by its id; the popup rebuilds itself from it when the products change.
    void Show(const std::string& storeId, const StorePopupVisual& visual, Callback onBack);
    void Show(const StorePopupVisual& visual, const StoreUtil::ProductMap& visibleProductsMap,
              const StoreUtil::ProductMap& productMap, const std::string& storeId,
              const StoreUtil::Products& productsToUnlock, const std::vector<const Universe::OfferTrigger*>& triggers,
              Callback onBack);
    /// The next completed purchase attempt closes the popup.
    void EnableCloseAfterPurchase() { closeAfterPurchase = true; }
    void RePopulate();
    void Back();
    void OnBackButton() { Back(); }

    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    // Forwards to the AModal overload that takes a flag. Declaring this override would hide that
    // overload, which is why the class pulls AModal::IsOpen in with a using-declaration.
    bool IsOpen() const override { return IsOpen(false); }

    const std::string& StoreId() const { return storeId; }
    // Dereferences without a check, as GetPurchaseStatusView does, so both Refs must be set before
    // either is called.
    MultiStoreSection& GetMultiStoreSection() { return *multiStoreSection; }
    PurchaseStatusView& GetPurchaseStatusView() { return *purchaseStatusView; }

    Ref<PurchaseStatusView> purchaseStatusView;
    Ref<MultiStoreSection> multiStoreSection;

private:
    // The parameters match MultiStoreSection::OnPurchase, so this method can serve as the purchase
    // callback of that section's Init.
    void OnPurchase(const ProductPtr& product, StoreSpecialOffer& offer);
    void Subscribe();
    void Unsubscribe();

    UserProgression* userProgression = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    AdsManager* adsManager = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    std::string trackingId;
    Callback onBack;
    bool closeAfterPurchase = false;
    StorePopupVisual visual;
    std::string storeId;
    bool supportRePopulate = false;
};

}  // namespace grix
