/*
 * Composes a promotional panel from its config and a product look, then keeps it current. Setup
 * must come first: it stores the pointers and composes the widgets that UpdateState later
 * refreshes from OnFrame. OnFullyVisible starts a timer that OnFrame advances, and when the
 * configured delay has passed ClearRedDot marks products and the ad attempt as seen. A press hands
 * the config's menu link to MenuSystems. Before Setup the handlers find null pointers and do
 * nothing.
 */
#include "ui/framework/MenuLinkPanel.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Time.h"
#include "features/store/logic/StoreUtil.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/AdsProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/WidgetInstantiator.h"
#include "ui/framework/composer/GrixUiComposer.h"
#include "ui/framework/composer/UiComposer.h"

namespace grix {

MenuLinkPanel::MenuLinkPanel() = default;

// Defined here because the header only forward-declares UiComposer, and the unique_ptr member
// needs the complete type to delete it.
MenuLinkPanel::~MenuLinkPanel() = default;

void MenuLinkPanel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, promotionalAssetRoot);
    GRIX_METHODS(archive, OnButtonPressed, OnFullyVisible);
}

void MenuLinkPanel::Setup(const ProductDisplayLocationConfig::MenuLinkPanelConfig& config, UserProgressionData& player,
                          MenuSystems& registry, const GameConfig& content, const MenuSetup& /*menuSetup*/,
                          const std::string& assetBundleGroup) {
    // The player, registry and content are kept as plain pointers, so they must outlive their use
    // by the panel; the config is copied.
    menuSystems = &registry;
    userProgressionData = &player;
    gameConfig = &content;
    menuLinkPanelConfig = config;
    isFullyVisible = false;
    isFullyVisibleTimer = 0;
    redDotCleared = false;

    visual = StorePopupVisual();
    // The config's own asset id is the fallback; a look found under visualId replaces it.
    std::string promotionalAssetId = config.promotionalAssetId;
    if (!config.visualId.empty()) {
        if (const ProductVisualizationConfig* look = content.GetProductVisualization(config.visualId, false)) {
            visual.promotionalAssetSlots.insert(visual.promotionalAssetSlots.end(), look->slots.begin(),
                                                look->slots.end());
            visual.headerTerm = look->headerTerm;
            promotionalAssetId = look->promotionalAssetId;
        }
    }
    visual.promotionalAssetId = promotionalAssetId;
    // The parameters must be filled before Compose, which receives their address.
    visual.UpdateDefaultParameters(player);

    widgetSlots = visual.promotionalAssetSlots;
    uiComposer = GrixUiComposer::Compose(*registry.widgetInstantiator, assetBundleGroup, promotionalAssetId,
                                         *promotionalAssetRoot, &widgetSlots, &visual.parameters, &GetNode());
    UpdateState();
    isZereviVoruStorePopup = IsZereviVoruPanel(config);
}

void MenuLinkPanel::UpdateState() {
    if (userProgressionData == nullptr) {
        return;
    }
    visual.UpdateDefaultParameters(*userProgressionData);
    // A panel without slots has nothing to reapply, so it is left as composed.
    if (uiComposer != nullptr && !widgetSlots.empty()) {
        uiComposer->ReapplyCommands(widgetSlots, &visual.parameters);
    }
}

bool MenuLinkPanel::IsZereviVoruPanel(const ProductDisplayLocationConfig::MenuLinkPanelConfig& config) {
    // Only the first link counts: a panel that opens this popup through its second link gives
    // false.
    const auto links = MenuSystems::ParseMenuLinks(config.menuLink, nullptr);
    return !links.empty() && links.front().first == "storePopup" && links.front().second == "zereviVoru";
}

void MenuLinkPanel::OnFrame() {
    const float delta = engine::Time::Delta();
    if (scheduler.IsScheduled(delta)) {
        UpdateState();
    }
    if (!isFullyVisible || redDotCleared || gameConfig == nullptr) {
        return;
    }
    // The cast comes before the division, so 1500 milliseconds give 1.5 seconds and not 1.
    const float limit = static_cast<float>(gameConfig->hideRedDotOnMenuLinkPanelAfterMillis) / 1000;
    isFullyVisibleTimer += delta;
    if (isFullyVisibleTimer >= limit) {
        // Set before the call so that the following frames skip the work until
        // OnFullyVisible(true) resets it.
        redDotCleared = true;
        ClearRedDot();
    }
}

void MenuLinkPanel::OnFullyVisible(bool fullyVisible) {
    if (!fullyVisible) {
        return;
    }
    isFullyVisible = true;
    isFullyVisibleTimer = 0;
    redDotCleared = false;
}

void MenuLinkPanel::OnButtonPressed() {
    if (menuSystems == nullptr || userProgressionData == nullptr) {
        return;
    }
    menuSystems->TriggerMenuLinks(MenuSystems::ParseMenuLinks(menuLinkPanelConfig.menuLink, nullptr),
                                  *userProgressionData);
}

void MenuLinkPanel::ClearRedDot() {
    if (!isZereviVoruStorePopup || gameConfig == nullptr || userProgressionData == nullptr) {
        return;
    }
    // Gathers the display locations of the first tab's sections that show red dots; without a
    // layout or tabs the list stays empty.
    const StoreLayoutConfig* layout = gameConfig->GetStoreLayoutConfig(StoreLayoutConfig::zereviVoruPopup);
    std::vector<std::string> locations;
    if (layout != nullptr && !layout->tabs.empty()) {
        for (const StoreSectionConfig& section : layout->tabs.front().sections) {
            if (section.parameters && section.parameters->ShowRedDots) {
                locations.push_back(section.displayLocation);
            }
        }
    }

    StoreUtil::Products products;
    StoreUtil::GetAllVisibleProductsForDisplayLocationsSlow(products, locations, *gameConfig, *userProgressionData);
    StoreProgressionData& store = userProgressionData->store;
    bool marked = false;
    for (const auto& product : products) {
        if (!store.IsProductSeen(product.get())) {
            store.SetProductSeen(product.get(), true);
            marked = true;
        }
    }

    AdsProgressionData& ads = userProgressionData->ads;
    // One moment serves both the test and the mark, so they cannot fall on different sides of a
    // time limit.
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    if (ads.HasUnseenAttempt(now)) {
        ads.SetAttemptSeen(now);
        marked = true;
    }
    // With nothing newly seen, neither a save nor a badge update is requested.
    if (marked) {
        userProgressionData->SaveSoon();
        // The badges that counted what is now seen (the store's tab, the bottom bar's store) count again.
        GlobalEvents::RequestRedDotUpdate();
    }
}

}  // namespace grix
