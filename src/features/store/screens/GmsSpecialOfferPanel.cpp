/*
 * Shows one store offer in a panel by building the layout template that the content names for the
 * product and its display location. Show stores what the caller passes and hands over to
 * ShowTemplate, which looks up the visual, empties the layout root and fills it again. Later
 * rebuilds run the same ShowTemplate on the stored objects, so they do nothing until Show has
 * supplied a product. Clicks go to the caller's callback, and full visibility goes to store
 * tracking. Two counters shared by the panels let a debug call request rebuilds, which OnFrame
 * carries out.
 */
#include "features/store/screens/GmsSpecialOfferPanel.h"

#include "base/Archive.h"
#include "content/store/Product.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/store/logic/StoreTrackingUtil.h"
#include "features/store/screens/SpecialOfferLayoutTemplate.h"
#include "progress/UserProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/widgets/lists/ScrollCulling.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix {

// Both counters are shared by all panels: refCount is how many are enabled, dirty how many
// rebuilds are still owed. With three enabled panels that each hold a product, a request adds 3
// and each panel takes one off in its next frame.
int GmsSpecialOfferPanel::refCount = 0;
int GmsSpecialOfferPanel::dirty = 0;

void GmsSpecialOfferPanel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, debugText, layoutRoot, cullableElement, cullableElement2);
    GRIX_METHODS(archive, OnClicked, OnFullyVisible);
}

bool GmsSpecialOfferPanel::Show(std::shared_ptr<const Product> shown, const std::string& location,
                                MenuSystems* registry, const MenuSetup& setup, const Universe& catalogue,
                                const GameConfig& content, UserProgression& progression, std::function<void()> click,
                                Settings* localSettings, const std::string& group) {
    // The copy has to come before the move on the next line, which leaves the parameter empty.
    originalProduct = shown;
    product = std::move(shown);
    GetNode().SetActive(true);
    productDisplayLocation = location;
    // The registry, setup, catalogue, config, progression and settings are kept as plain pointers,
    // so they must outlive the panel's use of them.
    menuSystems = registry;
    menuSetup = &setup;
    universe = &catalogue;
    gameConfig = &content;
    userProgression = &progression;
    onClick = std::move(click);
    settings = localSettings;
    assetBundleGroup = group;
    if (!ShowTemplate()) {
        return false;
    }
    // Nested canvases take the new content only once the panel has moved.
    UIUtils::NestedCanvasBugWorkaround(GetNode());
    return true;
}

// False means there is no product, no progression or no visual for the location. A visual without
// a blueprint still counts as success and leaves the layout root empty.
bool GmsSpecialOfferPanel::ShowTemplate() {
    if (product == nullptr || userProgression == nullptr) {
        return false;
    }
    UserProgressionData& player = userProgression->userProgressionData;
    std::optional<ProductVisual> visual = SpecialOfferLayoutTemplate::GetOfferVisual(
        product, nullptr, productDisplayLocation, ProductExtension::GetProductState(*product, player), *gameConfig,
        player, *universe);
    if (!visual) {
        return false;
    }
    // The old template goes only after a visual was found, so a failed lookup leaves the earlier
    // content standing. The reference is cleared with it, because its node was a child of the
    // root.
    RenderUtil::DestroyChildren(layoutRoot.Get(), true);
    layoutTemplate = {};
    if (visual->templateBlueprint == nullptr) {
        return true;
    }
    auto* made = RenderUtil::InstantiateBlueprint<SpecialOfferLayoutTemplate>(&visual->templateBlueprint->GetNode(),
                                                                              layoutRoot.Get());
    if (made == nullptr) {
        return true;
    }
    layoutTemplate = OptionalRef<SpecialOfferLayoutTemplate>(made);
    made->Show(product, nullptr, *visual, productDisplayLocation, *menuSetup, menuSystems, *universe, *gameConfig,
               userProgression, player, assetBundleGroup, settings);
    return true;
}

bool GmsSpecialOfferPanel::NeedsUpdate() const {
    const SpecialOfferLayoutTemplate* layout = layoutTemplate.Get();
    return layout != nullptr && layout->productCurrencyInventoryHolder;
}

void GmsSpecialOfferPanel::ManuelUpdate() {
    if (SpecialOfferLayoutTemplate* layout = layoutTemplate.Get()) {
        layout->RefreshState(true);
    }
}

void GmsSpecialOfferPanel::OnClicked() {
    if (onClick) {
        // The call runs on a copy, so a callback that shows another offer here can replace onClick
        // without destroying the function that is still running.
        std::function<void()> click = onClick;
        click();
    }
}

void GmsSpecialOfferPanel::OnFullyVisible(bool fullyVisible) {
    if (!fullyVisible || product == nullptr || userProgression == nullptr) {
        return;
    }
    StoreTrackingUtil::TrackOfferVisible(product->productId, product->trackingOfferId, product->uniqueOfferId,
                                         productDisplayLocation, *userProgression);
}

void GmsSpecialOfferPanel::OnEnable() {
    // The flag pairs each count with one removal, so a repeated enable or disable cannot shift
    // refCount.
    if (!enabledCounted) {
        enabledCounted = true;
        ++refCount;
    }
}

void GmsSpecialOfferPanel::OnDisable() {
    if (enabledCounted) {
        enabledCounted = false;
        --refCount;
    }
}

void GmsSpecialOfferPanel::OnFrame() {
    if (dirty > 0 && product != nullptr) {
        --dirty;
        ShowTemplate();
    }
    if (engine::Label* debug = debugText.Get()) {
        const bool cheats = settings != nullptr && settings->IsCheatMode() && product != nullptr;
        debug->GetNode().SetActive(cheats);
        if (cheats) {
            debug->SetText(product->productId);
        }
    }
}

}  // namespace grix
