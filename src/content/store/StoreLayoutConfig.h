#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "messages/config/StoreConfigDto.h"

namespace grix {

struct ItemConfig;
struct StoreLayoutConfig;

GRIX_ENUM(TimerVisibility, DontShowTimer, ShowSectionTimer, ShowExternalTimer);

/// A stretch of a tab that shows the products of one display location.
struct StoreSectionConfig {
    std::string header;
    std::string displayLocation;
    TimerVisibility timerVisibility = TimerVisibility::ShowSectionTimer;
    bool hasDailyProducts = false;
    std::optional<StoreSectionConfigParametersDto> parameters;
};

struct StoreTabConfig {
    std::string tabId;
    std::string name;
    std::vector<StoreSectionConfig> sections;

    /// A whole store shown inside this tab.
    const StoreLayoutConfig* store = nullptr;

    bool isConversionTab = false;

    /// The tab's currency.
    const ItemConfig* item = nullptr;
    std::string tabVisualId;

    /// Those of the sections, then those of the tab's own store. A store inside itself is logged and not entered again.
    std::vector<std::string> GetDisplayLocations() const;
};

/// A store screen or popup: tabs of sections. Owned by the content load.
struct StoreLayoutConfig {
    // The ids of the layouts that are shown as popups.
    static inline const std::string zereviVoruPopup = "mimirs_well";
    static inline const std::string energyAndRaidPopup = "energy_and_raid_ticket_popup";
    static inline const std::string energyPopup = "energy_popup";
    static inline const std::string raidPopup = "raid_ticket_popup";
    static inline const std::string endGameHintPopup = "end_game_hint_popup";
    static inline const std::string guildBossBoosterPopup = "guild_boss_booster_popup";
    static inline const std::string pvpBoosterPopup = "pvp_booster_popup";
    static inline const std::string emberCavesBoosterPopup = "ember_caves_booster_popup";

    std::vector<StoreTabConfig> tabs;
    std::vector<std::string> redDotDisplayLocations;

    StoreLayoutConfig() = default;
    explicit StoreLayoutConfig(std::vector<StoreTabConfig> tabs);

    /// The tab with this id, else the tab whose own store has one, else null.
    const StoreTabConfig* GetTab(std::string_view tabId) const;

    /// Those of every tab in order, repeats kept.
    std::vector<std::string> GetDisplayLocations() const;

    /// Appends the locations of the tab's red-dot sections that are not listed yet.
    static void GetTabDisplayLocations(std::vector<std::string>& displayLocations, const StoreTabConfig& tabConfig);

private:
    void SetRedDotDisplayLocations();
};

}  // namespace grix
