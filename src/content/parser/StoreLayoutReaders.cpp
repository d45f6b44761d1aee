/*
 * Turns store layout messages into configs in two passes and collects the display locations of
 * find-item sections. GetStoreLayouts first converts each layout with its tabs and sections, then
 * walks the same messages again to link tabs to the stores they show. The link waits for the
 * second pass because a tab may name a layout that comes later in the map. GetFindItemLocations
 * works on the messages alone and needs no finished layout.
 */
#include "content/parser/SectionReaders.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/collections/ListExtensions.h"

namespace grix::GameConfigParser {
namespace {

// The match is exact, so "external" in lower case is logged and falls back to the section timer.
// An absent text and "SECTION" give the same result without a log.
TimerVisibility GetStoreSectionTimerVisibility(const std::optional<std::string>& timer) {
    if (timer == "NONE") {
        return TimerVisibility::DontShowTimer;
    }
    if (timer == "EXTERNAL") {
        return TimerVisibility::ShowExternalTimer;
    }
    // An empty optional also compares unequal to "SECTION", so the first test is what keeps *timer
    // from being read when there is no text.
    if (timer && timer != "SECTION") {
        ZTLogger::LogDebug("Failed to parser timerVisibility: {}", *timer);
    }
    return TimerVisibility::ShowSectionTimer;
}

// Takes only the display location at index 0, while GetFindItemLocations gathers all of a
// section's locations.
StoreSectionConfig GetStoreSection(const StoreSectionConfigDto& dto) {
    return {
        .header = dto.header,
        .displayLocation = Get(dto.displayLocations, 0),
        .timerVisibility = GetStoreSectionTimerVisibility(dto.timer),
        .hasDailyProducts = dto.refreshDaily,
        .parameters = dto.parameters,
    };
}

// Null entries are dropped, so later sections move up: a, null, b becomes a, b. An index here need
// not match one in the message.
std::vector<StoreSectionConfig> GetStoreSections(const StoreTabConfigDto& tabDto) {
    std::vector<StoreSectionConfig> sections;
    for (const auto& dto : RequiredPart(tabDto.sections, "sections", tabDto.tabId)) {
        if (dto) {
            sections.push_back(GetStoreSection(*dto));
        } else {
            ZTLogger::LogError("StoreSection is null");
        }
    }
    return sections;
}

// Leaves the tab's store unset, since InitializeStoreInTab fills it once the table is complete.
StoreTabConfig GetStoreTab(const GameConfig& gameConfig, const StoreTabConfigDto& dto) {
    return {
        .tabId = dto.tabId,
        .name = dto.header,
        .sections = GetStoreSections(dto),
        .isConversionTab = dto.tabId == "Conversion" || dto.tabId == "ConversionIdol",
        .item = gameConfig.GetItem(dto.item, false),
        .tabVisualId = dto.parameters ? dto.parameters->tabVisualId : "",
    };
}

StoreLayoutConfig GetStoreLayout(const GameConfig& gameConfig, std::string_view id, const StoreLayoutConfigDto& dto) {
    const auto& tabDtos = RequiredPart(dto.tabs, "tabs", id);
    return StoreLayoutConfig(Map(tabDtos, [&](const auto& tabDto) { return GetStoreTab(gameConfig, tabDto); }));
}

// The caller must have checked that tabDto.parameters is present, as it is dereferenced here.
void InitializeStoreInTab(const Table<StoreLayoutConfig>& layouts, const std::string& layoutId,
                          const StoreTabConfigDto& tabDto) {
    StoreLayoutConfig& layout = Edit(layouts.at(layoutId));
    const StoreTabConfig* tab = layout.GetTab(tabDto.tabId);
    if (tab == nullptr) {
        ZTLogger::LogError("Failed to find tab for store-in-tab: {} {}", layoutId, tabDto.tabId);
        return;
    }

    const StoreLayoutConfig* store = layouts.GetOr(tabDto.parameters->storeId);
    Edit(tab).store = store;
    // A tab may show its own layout, whose list must not be read while it is being added to.
    if (store != nullptr && store != &layout) {
        // Each location once, or a chain of stores that show one another twice would double the list at every link.
        AddRangeUnique(layout.redDotDisplayLocations, store->redDotDisplayLocations);
    }
}

void InitializeStoresInTabs(const Table<StoreLayoutConfig>& layouts, const ById<StoreLayoutConfigDto>& layoutDtos) {
    for (const auto& [id, layoutDto] : layoutDtos) {
        for (const StoreTabConfigDto& tabDto : RequiredPart(layoutDto.tabs, "tabs", id)) {
            if (tabDto.parameters && !tabDto.parameters->storeId.empty()) {
                InitializeStoreInTab(layouts, id, tabDto);
            }
        }
    }
}

}  // namespace

Table<StoreLayoutConfig> GetStoreLayouts(GameConfig& gameConfig, const ById<StoreLayoutConfigDto>& layoutDtos) {
    Table<StoreLayoutConfig> layouts;
    for (const auto& [id, dto] : layoutDtos) {
        layouts[id] = Keep(gameConfig, GetStoreLayout(gameConfig, id, dto));
    }
    InitializeStoresInTabs(layouts, layoutDtos);
    return layouts;
}

// The set keeps a location once even when several sections name it. Null sections and those
// without parameters are passed over.
std::vector<std::string> GetFindItemLocations(const ById<StoreLayoutConfigDto>& layoutDtos) {
    OrderedSet<std::string> locations;
    for (const auto& [id, layout] : layoutDtos) {
        for (const StoreTabConfigDto& tab : RequiredPart(layout.tabs, "tabs", id)) {
            for (const auto& section : RequiredPart(tab.sections, "sections", tab.tabId)) {
                if (section && section->parameters && section->parameters->FindItem) {
                    locations.insert(section->displayLocations.begin(), section->displayLocations.end());
                }
            }
        }
    }
    return locations.values_container();
}

}  // namespace grix::GameConfigParser
