/*
 * Runs one offer element of the store: it shows a product at a display location, keeps it current
 * and passes purchases on. Init must come first, since Show needs the player's progression. Show
 * settles the visual, makes or reuses the layout template, updates the price button and buy area,
 * and ends with a first FrameUpdate. From then on FrameUpdate carries the element: it follows the
 * stock, refreshes the template and the lock about once a second, turns an offer whose time is up
 * into an expired one, and marks it as seen. Taps leave through the onPurchase callback.
 */
#include "features/store/screens/StoreSpecialOffer.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/store/ChestConfigExtension.h"
#include "content/store/ProductCost.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "content/store/ProductExtension.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "features/ads/screens/AdAttemptWidget.h"
#include "features/reddots/logic/RedDotCalculator.h"
#include "features/store/logic/StoreTrackingUtil.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/DebugInspectOffer.h"
#include "features/store/screens/SpecialOfferButtons.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/cooldowns/AdsProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/store/Subscription.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/UserProgression.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/lists/ScrollCulling.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix {

namespace {

/// The energy glyph of the game font.
constexpr const char* kEnergyGlyph = "∬";

/// Which harvest of which cave opens the offer; empty for a cave that the player does not have.
std::string TreasureCavesLockText(const TreasureCavesProgressLockDto& lock, const UserProgressionData& player) {
    // The lock names a cave, a tier and a set by index. A cave without a config, or an index
    // outside its list, gives an empty text, which UpdateProductLock takes as a reason to hide the
    // lock group.
    const std::shared_ptr<TreasureCaveProgressionData> cave = player.treasureCaves.GetTreasureCave(lock.progressId);
    const TreasureCaveConfig* config = cave != nullptr ? cave->treasureCaveConfig : nullptr;
    if (config == nullptr || lock.tier < 0 || lock.tier >= static_cast<int>(config->tiers.size())) {
        return {};
    }
    const std::vector<TreasureCavesSetConfig>& sets = config->tiers[static_cast<size_t>(lock.tier)].sets;
    if (lock.set < 0 || lock.set >= static_cast<int>(sets.size())) {
        return {};
    }
    // The harvest's index counts from zero over the whole cave and is shown counted from one: a
    // globalSetIndex of 4 reads as harvest 5.
    return LocalizationUtil::GetString2("ui/store_treasure_caves_product_lock")
        .Replace("harvest_num", sets[static_cast<size_t>(lock.set)].globalSetIndex + 1)
        .Replace("rarity", MenuSetup::GetRarityDisplayName(config->rarity))
        .ToString();
}

/// The visualisation at the location asks for a panel that cannot be tapped.
bool NotInteractive(const Product& product, const std::string& displayLocation, ProductState state,
                    const UserProgressionData& player) {
    // Without a content tier, or without a visualisation for this location and state, the answer
    // is false, so the panel stays open to taps.
    const ProductContentTier* tier = ProductExtension::GetContentTier(product, player);
    const ProductVisualizationConfig* look =
        tier != nullptr ? tier->presentations.GetVisualization(displayLocation, state) : nullptr;
    return look != nullptr && look->notInteractive;
}

}  // namespace

void StoreSpecialOffer::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, title, contents, notForSale, costButton, adAttemptWidget, purchaseStatusLocator,
                purchaseEffectLocator, purchaseGroup, infoButtonGroups);
    GRIX_FIELDS(archive, buttons, loyaltyRoot, debugText, debugValueText, progressLockGroup, progressLockText, redDot,
                specificRedDot, specialOfferLayoutLocator, cullableElement);
    GRIX_METHODS(archive, OnBuyButtonPressed, OnClicked);
}

// The number of elements that are enabled now, over all instances; OnEnable and OnDisable keep it.
int StoreSpecialOffer::refCount = 0;
// Shared by all elements as a count of rebuilds still to do. Each FrameUpdate that finds it above
// zero takes one off and rebuilds its own template, so a value of 3 is used up by three such
// updates.
int StoreSpecialOffer::dirty = 0;

// The form for callers with the menu systems at hand: it keeps them for the layout template and
// the debug inspector, then fills in the setup, and the universe if none is given.
void StoreSpecialOffer::Init(MenuSystems& registry, UserProgression& progression, AdsManager* ads,
                             const Universe* catalogue) {
    menuSystems = &registry;
    Init(progression, &registry.menuSetup, ads, catalogue != nullptr ? catalogue : registry.menuReference.universe);
}

// Sets what Show relies on. This form leaves menuSystems as it was, so the code that uses it must
// allow for null.
void StoreSpecialOffer::Init(UserProgression& progression, const MenuSetup* setup, AdsManager* ads,
                             const Universe* catalogue) {
    userProgression = &progression;
    adsManager = ads;
    if (setup == nullptr) {
        // An element made by a section without the registry at hand takes the running client's.
        HeadlessGlobals* headless = HeadlessGlobals::GetHeadlessDontCreate();
        // The cast gives null if the client's setup is of another type. The setup may thus stay
        // null, in which case ShowLayoutTemplate makes no template.
        setup = headless != nullptr ? dynamic_cast<const MenuSetup*>(headless->menuSetup) : nullptr;
    }
    menuSetup = setup;
    if (RedDotCounter* counter = specificRedDot.Get()) {
        counter->InitWithoutNumber();
    }
    // An explicit catalogue wins over the player's own universe.
    universe = catalogue != nullptr ? catalogue : progression.userProgressionData.GetUniverse();
    // The buy area takes the config by reference, so it is set up only when the player's data has
    // one.
    if (SpecialOfferButtons* area = buttons.Get(); area != nullptr && progression.userProgressionData.GetGameConfig()) {
        area->Init(&progression, progression.userProgressionData, setup,
                   *progression.userProgressionData.GetGameConfig(), ads, &progression.settings);
    }
}

// The short form, without a trigger and without a result. An element with a place for a layout
// goes through the full Show; a plain one only stores the values and updates its texts and button.
void StoreSpecialOffer::Show(std::shared_ptr<const Product> shown, const std::string& displayLocation,
                             ProductState productState, OnPurchase purchase, bool disableWhilePending,
                             const std::string& trackingId, bool cannotAfford) {
    if (specialOfferLayoutLocator) {
        // Passes the asset bundle group the element already has, since this form takes none.
        Show(nullptr, std::move(shown), displayLocation, productState, std::move(purchase), disableWhilePending,
             assetBundleGroup, trackingId, cannotAfford);
        return;
    }
    product = std::move(shown);
    productDisplayLocation = displayLocation;
    state = productState;
    onPurchase = std::move(purchase);
    disableButtonWhilePurchasePending = disableWhilePending;
    uiTrackingId = trackingId;
    showCannotAfford = cannotAfford;
    UpdateProduct(false);
}

// Returns false when there is no product, no Init or no look for this location and state. These
// exits come before the product, state and callback are replaced, so the element still holds the
// previous offer; ShowAsOver depends on that.
bool StoreSpecialOffer::Show(const Universe::OfferTrigger* offerTrigger, std::shared_ptr<const Product> shown,
                             const std::string& displayLocation, ProductState productState, OnPurchase purchase,
                             bool disableWhilePending, const std::string& bundleGroup, const std::string& trackingId,
                             bool cannotAfford) {
    if (shown == nullptr || userProgression == nullptr) {
        return false;
    }
    GrixLogger::AddBreadcrumb(LogTopic::Store, "Showing product {} at {}. State {}", shown->productId, displayLocation,
                              EnumName(productState));
    // A new Show counts as a new appearance: the next full view is tracked again and the time
    // until the offer counts as seen starts from zero.
    isFullyVisible = false;
    isFullyVisibleTimer = 0;
    bool keepTemplate = false;
    UserProgressionData& owner = userProgression->userProgressionData;
    if (specialOfferLayoutLocator) {
        const GameConfig* config = owner.GetGameConfig();
        // Compares the product and the trigger by identity, not by content, so a reloaded product
        // with the same id counts as another offer.
        const bool sameOffer = layoutTemplate && productVisual && product == shown && trigger == offerTrigger &&
                               productDisplayLocation == displayLocation && state == productState &&
                               assetBundleGroup == bundleGroup;
        const ProductVisualizationConfig* look = SpecialOfferLayoutTemplate::GetProductVisualizationConfig(
            *shown, productState, displayLocation, ProductExtension::GetHeroLevel(owner));
        if (sameOffer && look != nullptr && look == shownLook) {
            // The same offer in the same place and look keeps its template, which reads the player's state again
            // with the visual it was shown with: a new visual would be made from the same look.
            keepTemplate = true;
        } else {
            std::optional<ProductVisual> visual =
                config != nullptr && universe != nullptr
                    ? SpecialOfferLayoutTemplate::GetOfferVisual(shown, offerTrigger, displayLocation, productState,
                                                                 *config, owner, *universe)
                    : std::nullopt;
            // Nothing to draw for this state, and the old visual is still in place because the new
            // one is moved in only further down.
            if (!visual) {
                return false;
            }
            keepTemplate = sameOffer && productVisual->templateBlueprint == visual->templateBlueprint;
            productVisual = std::move(visual);
            shownLook = look;
        }
    } else {
        // A plain element needs no visual of its own, but the product must still have a
        // presentation for the location.
        const ProductContentTier* tier = ProductExtension::GetContentTier(*shown, owner);
        if (tier == nullptr || tier->presentations.GetDefaultPresentation(displayLocation) == nullptr) {
            GrixLogger::LogError("Failed to find visualization for {} in display location {}", shown->productId,
                                 displayLocation);
            return false;
        }
        productVisual.reset();
    }
    trigger = offerTrigger;
    assetBundleGroup = bundleGroup;
    // Cleared at each Show, so a popup has to call SetIsOnSpecialOfferPopup after Show and not
    // before it.
    isOnSpecialOfferPopup = false;
    product = std::move(shown);
    // The strings may be this element's own members, as ShowAsOver passes them by reference;
    // assigning such a string to itself leaves it unchanged.
    productDisplayLocation = displayLocation;
    state = productState;
    onPurchase = std::move(purchase);
    disableButtonWhilePurchasePending = disableWhilePending;
    uiTrackingId = trackingId;
    showCannotAfford = cannotAfford;
    // A kept template only reads the player's state again; otherwise it is shown anew, in a fresh
    // copy or in one that can be reused.
    if (SpecialOfferLayoutTemplate* kept = keepTemplate ? layoutTemplate.Get() : nullptr) {
        kept->RefreshState(true);
    } else {
        ShowLayoutTemplate(true);
    }
    // Has to run before the buy area below, because it works out forSale.
    UpdateProduct(false);
    if (Node* debugValue = debugValueText ? &debugValueText->GetNode() : nullptr) {
        debugValue->SetActive(false);
    }

    UserProgressionData& player = userProgression->userProgressionData;
    const GameConfig& content = (*player.GetGameConfig());
    // The dot is used if either the location is listed for dots or the section's parameters ask
    // for them. The choice is kept in showRedDot, which later decides whether the offer can be
    // marked as seen; null leaves the dot without a product.
    if (RedDot* dot = redDot.Get()) {
        const StoreSectionConfig* section = content.GetStoreSectionWithDisplayLocation(displayLocation);
        showRedDot =
            (content.productDisplayLocationConfig != nullptr &&
             content.productDisplayLocationConfig->productDisplayLocationsUsingRedDot.contains(displayLocation)) ||
            (section != nullptr && section->parameters && section->parameters->ShowRedDots);
        dot->InitProduct(showRedDot ? product : nullptr);
    }
    // The buy area needs three things at once: a price that is not real money, a panel that can be
    // tapped, and an active state. An expired or otherwise inactive offer shows without it.
    if (SpecialOfferButtons* area = buttons.Get()) {
        const bool interactive = productVisual ? !productVisual->panelVisual.notInteractive
                                               : !NotInteractive(*product, displayLocation, productState, player);
        const bool active = productState == ProductState::Active || productState == ProductState::ActivePurchased;
        area->GetNode().SetActive(forSale && interactive && active);
        if (forSale && interactive && active) {
            area->Show(product, disableButtonWhilePurchasePending, player.store.IsProductLockUnlocked(product.get()),
                       showCannotAfford);
        }
    }
    // The frame update runs once at once, and with it the refresh that is due each second and the lock.
    secondsToRefresh = 0;
    // Taken before the first FrameUpdate, which would otherwise see a changed stock and refresh
    // the template once more for nothing.
    shownStock = player.store.GetStock(product.get());
    // May find that the offer is already over and call Show again through ShowAsOver. That ends
    // after one round, since the second Show has an expired state, which IsOverWhileShown does not
    // look at.
    FrameUpdate();
    // The template and the buy area change what the element needs; its row sizes itself again.
    engine::Layout::MarkDirty(GetNode());
    return true;
}

namespace {

/// Whether a template shown with one visual shows another exactly as a new copy of it would: its Show sets every
/// text, group and item list again, but leaves in place what a promotional asset's modifiers changed, a header icon
/// and a draft widget of its own.
bool ShowsAnew(const ProductVisual& shown, const ProductVisual& next) {
    // Plain means that nothing from the last offer would stay behind: no promotional asset, no
    // icon of its own or from the trigger, and no draft widget on its own. With showDraftWidget
    // and showDraftWidgetWithItems both set the visual is still plain; with only the first set it
    // is not.
    const auto plain = [](const ProductVisual& visual) {
        const RewardVisualConfig& items = visual.rewardVisualConfig;
        return visual.panelVisual.promotionalAssetId.empty() && visual.panelVisual.iconId.empty() &&
               !visual.useIconFromTrigger && !(items.showDraftWidget && !items.showDraftWidgetWithItems);
    };
    // Both sides must be plain: the old one so that it leaves nothing behind, the new one because
    // it would change what a later reuse finds.
    return shown.templateBlueprint == next.templateBlueprint && plain(shown) && plain(next);
}

}  // namespace

// Puts the template of productVisual under the locator. With mayReuse false the old copy is thrown
// away in any case, as the rebuild in FrameUpdate asks for.
void StoreSpecialOffer::ShowLayoutTemplate(bool mayReuse) {
    Node* locator = specialOfferLayoutLocator.Get();
    if (locator == nullptr || !productVisual) {
        return;
    }
    UserProgressionData& player = userProgression->userProgressionData;
    const GameConfig* config = player.GetGameConfig();
    SpecialOfferLayoutTemplate* blueprint = productVisual->templateBlueprint;
    SpecialOfferLayoutTemplate* made = layoutTemplate.Get();
    // An element from the pool that last showed another offer in the same plain template shows this one in it, which
    // spares a copy of the template in the frame that it scrolls into view.
    const bool reuse = mayReuse && made != nullptr && made->GetProductVisual() != nullptr &&
                       layoutBlueprint == blueprint && ShowsAnew(*made->GetProductVisual(), *productVisual);
    // The old copy goes before the checks below, so if no new one can be made the place is left
    // empty and does not show the last offer.
    if (!reuse) {
        RenderUtil::DestroyChildren(locator, true);
        layoutTemplate = {};
        layoutBlueprint = nullptr;
        made = nullptr;
    }
    if (blueprint == nullptr || menuSetup == nullptr || universe == nullptr || config == nullptr) {
        return;
    }
    if (made == nullptr) {
        made = RenderUtil::InstantiateBlueprint<SpecialOfferLayoutTemplate>(&blueprint->GetNode(), locator);
    }
    if (made == nullptr) {
        return;
    }
    layoutTemplate = OptionalRef<SpecialOfferLayoutTemplate>(made);
    // Remembered to tell at the next Show whether the copy in place came from the same blueprint.
    layoutBlueprint = blueprint;
    made->Show(product, trigger, *productVisual, productDisplayLocation, *menuSetup, menuSystems, *universe, *config,
               userProgression, player, assetBundleGroup, &userProgression->settings);
}

// Shows the inspector only in cheat mode and in a development build. If no build settings can be
// found, that counts as not allowed.
void StoreSpecialOffer::ShowDebugInspector() {
    const BuildSettings* build = menuSystems != nullptr ? menuSystems->services.buildSettings : nullptr;
    // The running client's globals are asked only when the menu systems gave no build settings,
    // and they are not created for it.
    if (const Globals* globals = build == nullptr ? Globals::GetDontCreate() : nullptr) {
        build = globals->buildSettings();
    }
    const bool allowed = CheatMode() && build != nullptr && build->buildType == BuildType::Dev;
    DebugInspectOffer* inspector = debugInspector.Get();
    if (!allowed) {
        // Hidden and not destroyed, so that it can be used again when cheats come back on.
        if (inspector != nullptr) {
            inspector->GetNode().SetActive(false);
        }
        return;
    }
    // Made at the first need and kept for later products; Init below gives it the current one each
    // time.
    if (inspector == nullptr && menuSetup != nullptr && menuSetup->debugInspectOffer) {
        inspector = RenderUtil::InstantiateBlueprint<DebugInspectOffer>(menuSetup->debugInspectOffer.Get(), &GetNode());
        debugInspector = OptionalRef<DebugInspectOffer>(inspector);
        if (inspector != nullptr) {
            engine::RectTransform& rect = inspector->GetNode().GetRect();
            // Anchors from 0 to 1 with zero offsets stretch the inspector over the whole element.
            rect.SetAnchors(Vector2(0), Vector2(1));
            rect.SetOffsets(Vector2(0), Vector2(0));
        }
    }
    if (inspector == nullptr) {
        return;
    }
    inspector->Init(product, productDisplayLocation);
    inspector->GetNode().SetActive(true);
    // Over everything else of the offer, the layout template too.
    inspector->GetNode().SetAsLastSibling();
}

// Reads the player's state again for the same product. The visual and the template stay; a change
// of look needs Show.
void StoreSpecialOffer::RefreshProduct() {
    UpdateProduct(false);
    if (SpecialOfferLayoutTemplate* layout = layoutTemplate.Get()) {
        layout->RefreshState(true);
    }
}

void StoreSpecialOffer::OnEnable() {
    // The flag ties each count up to one count down, so a repeated enable does not add the same
    // element twice.
    if (!enabledCounted) {
        enabledCounted = true;
        ++refCount;
    }
    // Made while its section was still out of sight, it measures itself again once shown.
    OnParentChanged();
    engine::Layout::MarkDirty(GetNode());
}

void StoreSpecialOffer::OnParentChanged() {
    // In a row it shares the width with its neighbours; in a column it stands at its own height.
    const Node* parent = GetNode().Parent();
    // Decided by the parent's component, so it has to be worked out again after each move to
    // another parent; OnEnable calls it too. The layout element is added if the node has none.
    const bool inRow = parent != nullptr && parent->GetComponent<engine::Row>() != nullptr;
    GetNode().GetOrAddComponent<engine::LayoutElement>().SetFlex(inRow ? 1.0f : 0.0f);
}

void StoreSpecialOffer::OnDisable() {
    // Takes off only what OnEnable added, which keeps refCount from falling below the number of
    // enabled elements.
    if (enabledCounted) {
        enabledCounted = false;
        --refCount;
    }
}

// The flag is set before the update, because UpdateProduct reads it: on the popup the button no
// longer leads to the offer popup and is named as a buy button. The incremental update leaves the
// inspector and the ad attempts as they are. The buy area is told only while it is in use.
void StoreSpecialOffer::SetIsOnSpecialOfferPopup() {
    isOnSpecialOfferPopup = true;
    UpdateProduct(true);
    if (SpecialOfferButtons* area = buttons.Get(); area != nullptr && area->GetNode().IsActive()) {
        area->SetIsOnSpecialOfferPopup();
    }
}

// False before Init, when there are no settings to ask.
bool StoreSpecialOffer::CheatMode() const {
    return userProgression != nullptr && userProgression->settings.IsCheatMode();
}

// Writes why the product is still locked and sets the red dot's visibility. FrameUpdate calls it
// with its refresh of about once a second, so a lock that opens during play disappears without a
// new Show.
void StoreSpecialOffer::UpdateProductLock() {
    if (product == nullptr || userProgression == nullptr) {
        return;
    }
    UserProgressionData& player = userProgression->userProgressionData;
    const bool open = player.store.IsProductLockUnlocked(product.get());
    if (Node* group = progressLockGroup.Get(); group != nullptr && progressLockText) {
        std::string text;
        if (!open && product->availabilityLock) {
            // One reason is shown, taken in the order cave, hero level, energy. The choice depends
            // on which lock is present, so a cave lock whose text comes out empty does not fall
            // through to the hero level. A minimum or maximum below 1 means no lock of that kind.
            const LockConfig& lock = *product->availabilityLock;
            if (lock.minTreasureCavesProgress) {
                text = TreasureCavesLockText(*lock.minTreasureCavesProgress, player);
            } else if (lock.minHeroLevel >= 1) {
                text = LocalizationUtil::GetString2("term:ui/store_min_hero_level_product_lock")
                           .Replace("hero_level", lock.minHeroLevel)
                           .ToString();
            } else if (lock.maxEnergy >= 1) {
                // The lock holds the highest energy at which the product stays shut, while the
                // text names the first that opens it: maxEnergy 9 reads as 10.
                text = LocalizationUtil::GetString2("term:ui/requires_energy_level2")
                           .Replace("energy", lock.maxEnergy + 1)
                           .Replace("icon", kEnergyGlyph)
                           .ToString();
            }
        }
        // An open product, or a lock without a text, hides the whole group.
        group->SetActive(!text.empty());
        if (!text.empty()) {
            progressLockText->SetText(text);
        }
    }
    HeadlessGlobals* headless = HeadlessGlobals::GetHeadlessDontCreate();
    if (RedDot* dot = redDot.Get(); dot != nullptr && headless != nullptr && headless->redDotCalculator != nullptr) {
        bool green = false;
        // The colour result is not used here, only the count: at 0 the dot's node is on, from 1
        // upwards it is off.
        const bool holdsTokens = headless->redDotCalculator->ProductWithItemProgression(product, green) >= 1;
        dot->GetNode().SetActive(!holdsTokens);
    }
}

void StoreSpecialOffer::OnFrame() {
    FrameUpdate();
}

// Runs each frame through OnFrame, and once from Show so that a new offer is complete in its first
// frame. Without a product or progression it does nothing.
void StoreSpecialOffer::FrameUpdate() {
    if (product == nullptr || userProgression == nullptr) {
        return;
    }
    UserProgressionData& player = userProgression->userProgressionData;
    if (dirty > 0) {
        // Taken off before the attempt, so an element without a layout, or without a visual for
        // its state, uses up its share too.
        --dirty;
        if (specialOfferLayoutLocator && universe != nullptr && player.GetGameConfig() != nullptr) {
            if (std::optional<ProductVisual> rebuilt = SpecialOfferLayoutTemplate::GetOfferVisual(
                    product, nullptr, productDisplayLocation, state, *player.GetGameConfig(), player, *universe)) {
                productVisual = std::move(rebuilt);
                // The visual no longer comes from the look that Show compared. Clearing it makes
                // the next Show work out a new visual, even for the same offer.
                shownLook = nullptr;
                // False, because the point is a fresh copy even where the old template would do.
                ShowLayoutTemplate(false);
            }
        }
    }
    if (Node* loyalty = loyaltyRoot.Get()) {
        loyalty->SetActive(!player.store.OutOfStock(product.get()));
    }
    // Read each frame, so the debug texts follow the cheat setting at once, while the inspector
    // waits for the next full update.
    const bool cheats = CheatMode();
    if (engine::Label* debug = debugText.Get()) {
        debug->GetNode().SetActive(cheats);
        if (cheats) {
            debug->SetText(product->productId);
        }
    }
    // Show has switched this text off, but the FrameUpdate at its end switches it on again if
    // cheats are on. A cost of 4.5 reads as "COST: 4.50".
    if (engine::Label* debugValue = debugValueText.Get()) {
        debugValue->GetNode().SetActive(cheats);
        if (cheats) {
            const Cost cost = ProductExtension::GetCost(*product, player);
            debugValue->SetText(fmt::format("COST: {:.2f}", cost.GetValue()));
        }
    }
    // A purchase, here or anywhere else, changes what is left: the template writes its stock again at once.
    if (product->purchaseCooldown.maxActivations > 0) {
        const int left = player.store.GetStock(product.get());
        // Compared with the last stock written, so the template is refreshed only on a change and
        // not in each frame. Products without a limit on purchases skip the question.
        if (left != shownStock) {
            shownStock = left;
            if (SpecialOfferLayoutTemplate* layout = layoutTemplate.Get()) {
                layout->RefreshState(true);
            }
        }
    }
    // Counts down in real frame time and starts again from 1, so refreshes are at least about a
    // second apart. After Show it stands at 0, and the first frame update refreshes at once.
    secondsToRefresh -= engine::Time::Delta();
    if (secondsToRefresh <= 0) {
        secondsToRefresh = 1;
        if (IsOverWhileShown()) {
            // Show, called from there, has already run a frame update for the expired offer, so
            // the rest of this one is skipped.
            ShowAsOver();
            return;
        }
        if (SpecialOfferLayoutTemplate* layout = layoutTemplate.Get()) {
            layout->RefreshState(false);
        }
        UpdateProductLock();
    }

    // Seen once it has been in full view for a moment.
    const float seenAfter = static_cast<float>((*player.GetGameConfig()).hideRedDotOnOffersAfterMillis) / 1000.0f;
    // The timer stops once it has passed the limit, so the step below is reached in a single frame
    // for each Show. With a setting of 1500 milliseconds that is the first frame at or after 1.5
    // seconds.
    if (isFullyVisible && isFullyVisibleTimer < seenAfter) {
        isFullyVisibleTimer += engine::Time::Delta();
        if (isFullyVisibleTimer >= seenAfter && showRedDot && !player.store.IsProductSeen(product.get())) {
            const CostAmount first = ProductExtension::GetCost(*product, player).GetFirstCost();
            const bool gameModeCurrency = (*player.GetGameConfig()).IsGameModeStoreSpecificCurrency(first.item);
            // An offer priced in a game-mode store's own currency is marked only if the player can
            // buy one now; otherwise its dot stays. As the timer has then passed its limit, the
            // question comes up again only after another Show.
            if (!gameModeCurrency || player.store.CanPurchaseProduct(product.get(), 1)) {
                // The flag is set before the badges are asked to count, since they would otherwise
                // count this offer once more.
                player.store.SetProductSeen(product.get(), true);
                player.SaveSoon();
                // The badges that counted it (its own dot, the store's tab, the bottom bar's store) count again.
                GlobalEvents::RequestRedDotUpdate();
            }
        }
    }
}

// Asks only for offers shown as open, by the server's clock. One already shown as expired gives
// false, which keeps ShowAsOver from running again each second.
bool StoreSpecialOffer::IsOverWhileShown() const {
    const bool shownOpen = state == ProductState::Active || state == ProductState::ActivePurchased;
    return shownOpen &&
           !userProgression->userProgressionData.store.IsProductAvailable(product.get(), TimeManager::ServerTimeUtc());
}

void StoreSpecialOffer::ShowAsOver() {
    // Saved first, because Show clears the flag; it is put back at the end.
    const bool onPopup = isOnSpecialOfferPopup;
    // Keeps the difference between bought and not bought: ActivePurchased becomes
    // ExpiredPurchased, Active becomes Expired.
    const ProductState over =
        state == ProductState::ActivePurchased ? ProductState::ExpiredPurchased : ProductState::Expired;
    // An offer whose time ran out shows as one that has expired, without its buy area.
    if (!Show(trigger, product, productDisplayLocation, over, onPurchase, disableButtonWhilePurchasePending,
              assetBundleGroup, uiTrackingId, showCannotAfford)) {
        // Without a look of its own for an ended offer it keeps the one shown.
        state = over;
        // Show has failed before it changed the state or the buy area, so both are set by hand:
        // the new state stops further attempts, and the buy area goes although the old look stays.
        if (SpecialOfferButtons* area = buttons.Get()) {
            area->GetNode().SetActive(false);
        }
    }
    if (onPopup) {
        SetIsOnSpecialOfferPopup();
    }
}

void StoreSpecialOffer::OnFullyVisible(bool fullyVisible) {
    // Reports an appearance once for each Show: a report of not being visible is ignored, and a
    // repeated one finds the flag already set.
    if (!fullyVisible || isFullyVisible || product == nullptr || userProgression == nullptr) {
        return;
    }
    isFullyVisible = true;
    StoreTrackingUtil::TrackOfferVisible(product->productId, product->trackingOfferId, product->uniqueOfferId,
                                         uiTrackingId, *userProgression);
}

void StoreSpecialOffer::OnClicked() {
    if (!onPurchase) {
        return;
    }
    // The callback is tested again inside the handler, so one that has been cleared by then is not
    // called.
    UIUtils::HandleButtonPressed(*this, Bind(this, [this] {
        if (onPurchase) {
            // A copy is called, because the purchase may show this element again and so replace
            // onPurchase while it is still running.
            OnPurchase purchase = onPurchase;
            purchase(*this);
        }
    }));
}

void StoreSpecialOffer::HideChestDetailsButtons() {
    for (const Ref<Node>& group : infoButtonGroups) {
        // An entry in the list may be empty and is then passed over.
        if (group) {
            group->SetActive(false);
        }
    }
}

// Writes texts, price button and availability for the current product. A full update also sets up
// the inspector and the ad attempts and settles whether the button can be pressed; an incremental
// one leaves the first two alone, and the button too where a purchase may be pending.
void StoreSpecialOffer::UpdateProduct(bool incremental) {
    if (product == nullptr || userProgression == nullptr) {
        return;
    }
    UserProgressionData& player = userProgression->userProgressionData;
    if (!incremental) {
        // Cheats may have been turned on or off since the offer was made.
        ShowDebugInspector();
    }
    // With a layout its header names the offer and its items show the chest.
    const bool plain = layoutTemplate.Get() == nullptr;
    if (engine::Label* name = title.Get()) {
        name->GetNode().SetActive(plain);
        name->SetText(ProductExtension::GetDisplayName(*product));
    }
    // The reward is held in a local pointer because the chest is a plain pointer obtained from it
    // and is used below.
    const std::shared_ptr<const Reward> reward = ProductExtension::GetReward(*product, player);
    const ChestConfig* chest = reward != nullptr ? reward->GetChest() : nullptr;
    if (engine::Label* chestName = contents.Get()) {
        chestName->GetNode().SetActive(plain && chest != nullptr);
        if (chest != nullptr) {
            chestName->SetText(ChestConfigExtension::GetDisplayName(chest));
        }
    }

    // Money is outside the game: such a price is never shown as payable.
    const ProductCost* cost = ProductExtension::GetProductCost(*product, player);
    // A product without a cost counts as for sale, as does one whose cost names no real-money
    // product.
    forSale = cost == nullptr || cost->GetRealMoneyProductId().empty();
    // This label and the price button are used without a test, so each template of this element
    // must provide both; the other parts may be missing.
    notForSale->GetNode().SetActive(!forSale);
    costButton->GetNode().SetActive(forSale);
    const bool paidByAd = forSale && cost != nullptr && cost->ad;
    if (AdAttemptWidget* attempts = adAttemptWidget.Get()) {
        attempts->GetNode().SetActive(paidByAd);
        // The attempts are read from the player only in a full update.
        if (paidByAd && !incremental) {
            attempts->Init(player);
        }
    }
    // Reset first, so a product that is not for sale or is paid by a video leaves no price from
    // the offer shown before.
    purchaseCostAmount = {};
    if (!forSale) {
        return;
    }
    if (!paidByAd) {
        purchaseCostAmount = ProductExtension::GetCost(*product, player).GetFirstCost();
    }
    costButton->SetProduct(product, *userProgression, false);
    // Unless the caller wants a price out of reach to be shown as such, the button is told that
    // the player can pay. This comes after SetProduct, so it has the last word.
    if (!showCannotAfford) {
        costButton->SetCanAfford(true);
    }
    // Named after what it does, so that a tap finds the video's button, or an offer's, among the store's buy buttons.
    const bool opensOfferPopup = !isOnSpecialOfferPopup && StoreUtil::ShowAsSpecialOfferPopup(product.get(), player);
    // A video takes precedence over the popup: a product paid by ad is named for the video even if
    // it would open an offer popup.
    costButton->GetNode().SetName(paidByAd ? "WatchAdButton" : opensOfferPopup ? "OfferButton" : "BuyButton");
    if (engine::Label* caption = costButton->text.Get()) {
        // Free means neither a video nor a first cost item; the amount was left empty above in
        // both cases, so the video has to be ruled out separately.
        const bool free = !paidByAd && purchaseCostAmount.item == nullptr;
        caption->SetText(LocalizationUtil::GetString(paidByAd ? "term:store/watch_ad"
                                                     : free   ? "term:buttons/free"
                                                              : "term:store/buy"));
    }
    // A video pays only while the day has an attempt left.
    const bool available = player.store.IsProductAvailableForPurchase(product.get()) &&
                           (!paidByAd || player.ads.HasAdAttempts(TimeManager::CurrentClientTimeUtc()));
    // OnBuyButtonPressed may have switched the button off for a purchase that is still running. An
    // incremental update must not switch it on again; a full one does, if the product is
    // available.
    if (!incremental || !disableButtonWhilePurchasePending) {
        costButton->SetInteractable(available);
    }
}

// Tries the template's own place first, then the element's, and last the price button, so the
// status has a node to appear at even where neither place is set.
Node* StoreSpecialOffer::GetPurchaseStatusLocator() const {
    if (const SpecialOfferLayoutTemplate* layout = layoutTemplate.Get();
        layout != nullptr && layout->purchaseStatusLocator) {
        return layout->purchaseStatusLocator.Get();
    }
    return purchaseStatusLocator ? purchaseStatusLocator.Get() : &costButton->GetNode();
}

// The same order for the purchase effect, looked up on its own: a template may give a place for
// one and not for the other.
Node* StoreSpecialOffer::GetPurchaseEffectLocator() const {
    if (const SpecialOfferLayoutTemplate* layout = layoutTemplate.Get();
        layout != nullptr && layout->purchasedEffectLocator) {
        return layout->purchasedEffectLocator.Get();
    }
    return purchaseEffectLocator ? purchaseEffectLocator.Get() : &costButton->GetNode();
}

void StoreSpecialOffer::OnBuyButtonPressed() {
    // The tap is dropped if the product is not for sale or nobody takes the purchase, so the
    // button is not switched off for a purchase that never starts.
    if (!forSale || product == nullptr || !onPurchase) {
        return;
    }
    // Switched off before the callback runs, so that a second tap cannot start the same purchase
    // while the first is pending.
    if (disableButtonWhilePurchasePending) {
        costButton->SetInteractable(false);
    }
    // Called through a copy for the same reason as in OnClicked: the purchase may lead to a new
    // Show, which replaces the member.
    OnPurchase purchase = onPurchase;
    purchase(*this);
}

}  // namespace grix
