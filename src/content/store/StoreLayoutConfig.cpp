/*
 * Gathers the display locations of a store's tabs, finds tabs by id and keeps a list of red-dot
 * locations. Gathering goes depth first through stores nested in tabs, while tab lookup goes one
 * level down and the red-dot list reads only a tab's own sections. That list is built in the
 * constructor that takes tabs, so later changes to the tabs don't reach it.
 */
#include "content/store/StoreLayoutConfig.h"

#include <algorithm>

#include "core/collections/ListExtensions.h"
#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

constexpr size_t kMaxNestedStores = 10;

/// `enclosing` holds the stores that the walk is inside of.
void AddDisplayLocations(const StoreTabConfig& tab, std::vector<const StoreLayoutConfig*>& enclosing,
                         std::vector<std::string>& displayLocations) {
    AddRange(displayLocations, Map(tab.sections, &StoreSectionConfig::displayLocation));
    if (tab.store == nullptr) {
        return;
    }
    // The vector is a stack of the current path, not a record of visited stores: if two sibling
    // tabs show the same store, its locations are added twice. Ten enclosing stores end the walk
    // in the same way as a cycle.
    if (Contains(enclosing, tab.store) || enclosing.size() >= kMaxNestedStores) {
        ZTLogger::LogError("Circular reference in nested stores at tab: {}", tab.tabId);
        return;
    }

    enclosing.push_back(tab.store);
    for (const StoreTabConfig& nestedTab : tab.store->tabs) {
        AddDisplayLocations(nestedTab, enclosing, displayLocations);
    }
    // Without this, a sibling tab that shows the same store would be taken for a cycle.
    enclosing.pop_back();
}

const StoreTabConfig* FindOwnTab(const StoreLayoutConfig& store, std::string_view tabId) {
    const auto tab = std::ranges::find(store.tabs, tabId, &StoreTabConfig::tabId);
    return tab != store.tabs.end() ? &*tab : nullptr;
}

}  // namespace

std::vector<std::string> StoreTabConfig::GetDisplayLocations() const {
    std::vector<std::string> displayLocations;
    std::vector<const StoreLayoutConfig*> enclosing;
    AddDisplayLocations(*this, enclosing, displayLocations);
    return displayLocations;
}

StoreLayoutConfig::StoreLayoutConfig(std::vector<StoreTabConfig> tabs) : tabs(std::move(tabs)) {
    // The parameter is already moved from; the method reads the member of the same name.
    SetRedDotDisplayLocations();
}

const StoreTabConfig* StoreLayoutConfig::GetTab(std::string_view tabId) const {
    if (const StoreTabConfig* tab = FindOwnTab(*this, tabId)) {
        return tab;
    }
    for (const StoreTabConfig& tab : tabs) {
        if (tab.store != nullptr && FindOwnTab(*tab.store, tabId) != nullptr) {
            return &tab;
        }
    }
    return nullptr;
}

std::vector<std::string> StoreLayoutConfig::GetDisplayLocations() const {
    std::vector<std::string> displayLocations;
    // Starting with this store catches a tab that leads straight back here. It also takes one of
    // the ten places, which leaves nine for nested stores.
    std::vector<const StoreLayoutConfig*> enclosing = {this};
    for (const StoreTabConfig& tab : tabs) {
        AddDisplayLocations(tab, enclosing, displayLocations);
    }
    return displayLocations;
}

void StoreLayoutConfig::GetTabDisplayLocations(std::vector<std::string>& displayLocations,
                                               const StoreTabConfig& tabConfig) {
    for (const StoreSectionConfig& section : tabConfig.sections) {
        if (section.parameters && section.parameters->ShowRedDots) {
            AddUnique(displayLocations, section.displayLocation);
        }
    }
}

void StoreLayoutConfig::SetRedDotDisplayLocations() {
    for (const StoreTabConfig& tab : tabs) {
        if (!tab.isConversionTab) {
            GetTabDisplayLocations(redDotDisplayLocations, tab);
        }
    }
}

}  // namespace grix
