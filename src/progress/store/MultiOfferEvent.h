#pragma once

#include <string>
#include <vector>

namespace grix {

class Archive;
class GameConfig;

/// The frame around a live event's store.
struct StorePopupConfig {
    static constexpr int kDefaultHeaderHeight = 134;

    std::string headerTerm;
    std::string productAvailableHeaderTerm;
    std::string promotionalAssetId;
    std::string productVisualId;
    /// -1 for the default.
    int headerHeight = -1;
    int bottomHeight = 0;

    int GetHeaderHeight() const { return headerHeight == -1 ? kDefaultHeaderHeight : headerHeight; }
    int GetBottomHeight() const { return bottomHeight; }

    void Describe(Archive& archive);
};

/// A live event that brings a store of its own, shown at up to two display locations. Part of the event's record.
struct MultiOfferEvent {
    std::string atDisplayLocation;
    std::string atDisplayLocation2;
    int displayPriority = 0;
    // The store layout for each of the two. Without a second, the first serves both.
    std::string storeId;
    std::string storeId2;
    // Within the store screen, and as a popup.
    StorePopupConfig storePopupConfigStore;
    StorePopupConfig storePopupConfigPopup;

    /// Empty for any other location.
    std::string GetStoreIdForAtDisplayLocation(std::string_view displayLocation) const;
    /// Appends those of the sections of the store that is shown there.
    void GetDisplayLocationsForAtDisplayLocation(std::string_view displayLocation, std::vector<std::string>& result,
                                                 const GameConfig& gameConfig) const;

    void Describe(Archive& archive);
};

}  // namespace grix
