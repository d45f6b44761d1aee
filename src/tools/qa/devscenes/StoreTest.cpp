/*
 * Fills the store screen from a fixed table of tabs, handed over through a product source that
 * reads this scene's own layout.
 */
#include "tools/qa/devscenes/StoreTest.h"

#include <fmt/format.h>

#include "base/Strings.h"
#include "features/store/screens/StoreMenu.h"
#include "progression/Globals.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void Store_test::Describe(Archive& archive) {
    BaseTest::Describe(archive);
    GRIX_FIELDS(archive, storeMenu, ThingsToDisableWhenEnteringPlayMode);
}

void Store_test::OnStart() {
    if (ThingsToDisableWhenEnteringPlayMode) {
        ThingsToDisableWhenEnteringPlayMode->SetActive(false);
    }

    std::vector<StoreTabConfig> tabs;
    for (const FixedTab& fixed : kTabs) {
        StoreTabConfig& tab = tabs.emplace_back();
        tab.tabId = fixed.tabId;
        // For the tab id Offers the name becomes term:store_test/tab_offers.
        tab.name = fmt::format("term:store_test/tab_{}", ToLower(fixed.tabId));
        tab.sections.push_back({.displayLocation = std::string(fixed.displayLocation)});
    }
    layout = StoreLayoutConfig(std::move(tabs));
    // The callback holds this and returns a pointer into layout, so the component must outlive
    // each use of it. It has to be set before Init, where the source is moved away.
    storeProductsSource->getTabs = [this] { return &layout.tabs; };

    Globals& root = Required(Globals::Get(), "the composition root");
    MenuSystems& menus = Required(root.menuSystems.get(), "the menus of a root with views");
    storeMenu->Init(menus, Required(root.menuSetup(), "the menu set-up"), *root.userProgression, root.universe,
                    *root.gameConfig, root.soundPlayer.Get(), root.soundSetup(), root.settings, root.adsManager.get(),
                    std::move(storeProductsSource), initializationHelper.get());
    storeMenu->Populate();
    storeMenu->GetNode().SetActive(true);
    storeMenu->ShowTab(0, false);
}

}  // namespace grix
