#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/GameMode.h"
#include "content/Rarity.h"
#include "content/store/PurchaseContext.h"

namespace grix {

class GameConfig;

/// The display locations and game-mode stores that the code knows by name. The GameConfig owns one, which never
/// changes.
struct ProductDisplayLocationConfig {
    using StoreIdsByRarity = OrderedMap<Rarity, std::string>;

    /// A panel that opens a menu link in place of showing products.
    struct MenuLinkPanelConfig {
        std::string promotionalAssetId;
        std::string menuLink;
        std::string visualId;

        /// Two nulls are equal.
        static bool IsEqual(const MenuLinkPanelConfig* m1, const MenuLinkPanelConfig* m2);
        bool operator==(const MenuLinkPanelConfig&) const = default;
    };

    struct GameModeStorePopupConfig {
        std::string uiTrackingId;
        StoreIdsByRarity storeIdsByRarity;
        std::string storeTrackingId;
        PurchaseContext purchaseContext = PurchaseContext::Unknown;
    };

    static inline const std::string freeChestProductDisplayLocation = "Main_FreeChests";
    static inline const std::string conversionCurrencySectionDisplayLocation = "ConversionCurrencySection";
    static inline const std::string dailyDealsProductDisplayLocation = "StoreDailyProducts";
    static inline const std::string pvpGameModeStoreProductDisplayLocation = "GameModeStorePvp";
    static inline const std::string guildGameModeStoreProductDisplayLocation = "GameModeStoreGuild";
    static inline const std::string heroChallengeGameModeStoreProductDisplayLocation = "GameModeStoreHeroChallenge";
    static inline const std::string offerPopupProductDisplayLocation = "OfferPopup";
    static inline const std::string customProductPopupDisplayLocation = "CustomProductPopup";
    static inline const std::string gameModesMenuProductDisplayLocation = "GameModesMenu";
    static inline const std::string eventOverviewMenuProductDisplayLocation = "EventOverview";
    static inline const std::string dailyRewardsSubscriptionsLocation = "DailyRewardsSubscriptions";
    static inline const std::string dailyRewardsActiveSubscriptionsLocation = "DailyRewardsActiveSubscriptions";
    static inline const std::string dailyRewardsRefillSubscriptionsLocation = "DailyRewardsRefillSubscriptions";
    static inline const std::string purchasePopupDisplayLocation = "PurchasePopup";
    static inline const std::string lootNodeInspectorDisplayLocation = "LootNodeInspector";
    static inline const std::string battlePassVipProductDisplayLocation = "BattlePassVipProductDisplayLocation";
    static inline const std::string debugShowAllOffersDisplayLocation = "debug_all";

    static const StoreIdsByRarity heroChallengeGameModeStoreStoreIdsByRarity;
    static const StoreIdsByRarity treasureCavesGameModeStoreStoreIdsByRarity;
    static const StoreIdsByRarity crusadeStoreIdsByRarity;
    static const StoreIdsByRarity pvpStoreIdsByRarity;
    static const StoreIdsByRarity guildStoreIdsByRarity;

    OrderedSet<std::string> productDisplayLocationsUsingRedDot;
    OrderedMap<std::string, GameMode> gameModeLinkDisplayLocations;
    OrderedMap<std::string, MenuLinkPanelConfig> panelDisplayLocations;
    OrderedSet<std::string> alwaysVisibleDisplayLocations;

    /// The currency's item id by store layout id.
    OrderedMap<std::string, std::string> gameModeStoreSpecificCurrencies;

    // Where the store scrolls to when it opens with a focus.
    OrderedSet<std::string> storeFocusOnDiamondsPreferredProductDisplayLocations;
    OrderedSet<std::string> storeFocusOnGoldPreferredProductDisplayLocations;
    OrderedSet<std::string> storeFocusOnDailyDealsPreferredProductDisplayLocations;
    OrderedSet<std::string> storeFocusOnConversionStorePreferredProductDisplayLocations;
    OrderedSet<std::string> storeFocusOnFreeChestsPreferredProductDisplayLocations;

    /// Where to look for chests that give a wanted item.
    std::vector<std::string> itemFindChestLocations;

    std::string mainTabFirstDisplayLocation;
    OrderedMap<GameMode, GameModeStorePopupConfig> gameModeStorePopupConfigs;

    ProductDisplayLocationConfig();

    /// Whether it is shown even without products.
    bool IsDisplayLocationAlwaysVisible(const std::string& displayLocation) const;

    /// Finds the first of the stores that has a section for the location. Without one, `storeId` becomes empty and
    /// `rarity` Common.
    static bool HasDisplayLocation(const StoreIdsByRarity& storeIds, const std::string& displayLocation,
                                   const GameConfig& gameConfig, std::string& storeId, Rarity& rarity);

    /// The game mode whose store shows the first of these locations that any shows. Without one it is Campaign,
    /// `usedStoreId` becomes empty and `rarity` Poor.
    static GameMode GetGameModeFromDisplayLocations(const std::vector<std::string>& displayLocations,
                                                    const GameConfig& gameConfig, Rarity& rarity,
                                                    std::string& usedStoreId);
};

/// What the poster strip of a menu shows.
struct DisplayLocationConfig {
    static const DisplayLocationConfig GameModesMenuConfig;
    static const DisplayLocationConfig EventOverviewConfig;

    std::string productDisplayLocation;
    bool showCallToActionPosters = false;
    bool showZereviVoruPoster = false;
};

}  // namespace grix
