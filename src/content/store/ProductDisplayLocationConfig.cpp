/*
 * Maps display locations, meaning named spots where products are shown, to the game modes and
 * stores they belong to. The rarity maps name the store layouts of each mode, and one table pairs
 * these maps with their modes and currency prefixes. The constructor fills the lookup collections
 * once and derives the store currencies from that table. The static searches walk the same table
 * against the layouts in a GameConfig, so a mode missing from it gets no derived currencies and is
 * never found by location.
 */
#include "content/store/ProductDisplayLocationConfig.h"

#include <algorithm>
#include <utility>

#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/store/StoreLayoutConfig.h"

namespace grix {
namespace {

using StoreIdsByRarity = ProductDisplayLocationConfig::StoreIdsByRarity;

// One row of the table that both the constructor and the search by display location read. The map
// is held by address because the table is constexpr: the address of a static object is a constant,
// while the maps themselves are filled at run time. Code that follows the pointer must therefore
// run after the maps are initialised.
struct GameModeStores {
    GameMode gameMode;
    const StoreIdsByRarity* storeIds;
    // Kept as its own text because it can't be derived from the store ids: Pvp pairs
    // "game_mode_store_hero_arena_epic" with a prefix that spells "heroarena" without the
    // underscore.
    std::string_view currencyPrefix;
};

/// In the order in which a display location is looked for.
constexpr GameModeStores kGameModeStores[] = {
    {GameMode::HeroChallenge, &ProductDisplayLocationConfig::heroChallengeGameModeStoreStoreIdsByRarity,
     "currency_herochallenge_"},
    {GameMode::DwarvenDwellings, &ProductDisplayLocationConfig::treasureCavesGameModeStoreStoreIdsByRarity,
     "currency_treasurecaves_"},
    {GameMode::Crusade, &ProductDisplayLocationConfig::crusadeStoreIdsByRarity, "currency_crusade_"},
    {GameMode::Pvp, &ProductDisplayLocationConfig::pvpStoreIdsByRarity, "currency_heroarena_"},
    {GameMode::GuildBoss, &ProductDisplayLocationConfig::guildStoreIdsByRarity, "currency_guild_"},
};

// Looks through the sections of every tab for an exact match of the name. A store without tabs or
// sections yields false.
bool HasSection(const StoreLayoutConfig& store, const std::string& displayLocation) {
    return std::ranges::any_of(store.tabs, [&](const StoreTabConfig& tab) {
        return std::ranges::count(tab.sections, displayLocation, &StoreSectionConfig::displayLocation) > 0;
    });
}

}  // namespace

// Only the rarities listed have a store. The derived currencies and the search run over these
// entries alone, so a rarity left out here has neither.
const StoreIdsByRarity ProductDisplayLocationConfig::heroChallengeGameModeStoreStoreIdsByRarity = {
    {Rarity::Epic, "game_mode_store_herochallenge_epic"},
    {Rarity::Legendary, "game_mode_store_herochallenge_legendary"},
    {Rarity::Mythical, "game_mode_store_herochallenge_mythical"},
};

const StoreIdsByRarity ProductDisplayLocationConfig::treasureCavesGameModeStoreStoreIdsByRarity = {
    {Rarity::Common, "game_mode_store_treasurecaves_common"},
    {Rarity::Rare, "game_mode_store_treasurecaves_rare"},
    {Rarity::Epic, "game_mode_store_treasurecaves_epic"},
    {Rarity::Legendary, "game_mode_store_treasurecaves_legendary"},
    {Rarity::Mythical, "game_mode_store_treasurecaves_mythical"},
};

// Has no Mythical store, unlike the other four maps, so callers can't assume that a rarity is
// present for each mode.
const StoreIdsByRarity ProductDisplayLocationConfig::crusadeStoreIdsByRarity = {
    {Rarity::Epic, "game_mode_store_crusade_epic"},
    {Rarity::Legendary, "game_mode_store_crusade_legendary"},
};

const StoreIdsByRarity ProductDisplayLocationConfig::pvpStoreIdsByRarity = {
    {Rarity::Epic, "game_mode_store_hero_arena_epic"},
    {Rarity::Legendary, "game_mode_store_hero_arena_legendary"},
    {Rarity::Mythical, "game_mode_store_hero_arena_mythical"},
};

const StoreIdsByRarity ProductDisplayLocationConfig::guildStoreIdsByRarity = {
    {Rarity::Epic, "game_mode_store_guild_epic"},
    {Rarity::Legendary, "game_mode_store_guild_legendary"},
    {Rarity::Mythical, "game_mode_store_guild_mythical"},
};

// The flags are positional: showCallToActionPosters first, then showZereviVoruPoster. Reordering
// the fields of the struct would swap them silently, as both are bool.
const DisplayLocationConfig DisplayLocationConfig::GameModesMenuConfig = {"GameModesMenu", true, true};
const DisplayLocationConfig DisplayLocationConfig::EventOverviewConfig = {"EventOverview", false, false};

// Reads the static maps above, so an instance must not be built before they are initialised, for
// example by a global object in another source file.
ProductDisplayLocationConfig::ProductDisplayLocationConfig() {
    productDisplayLocationsUsingRedDot = {
        "GameModeStoreHeroChallengeEpic",
        "GameModeStoreHeroChallengeLegendary",
        "GameModeStoreHeroChallengeMythical",
        "GameModeStoreTreasureCavesCommon",
        "GameModeStoreTreasureCavesRare",
        "GameModeStoreTreasureCavesEpic",
        "GameModeStoreTreasureCavesLegendary",
        "GameModeStoreTreasureCavesMythical",
        "GameModeStoreCrusadeEpic",
        "GameModeStoreCrusadeLegendary",
        "GameModeStoreHeroArenaEpic",
        "GameModeStoreHeroArenaLegendary",
        "GameModeStoreHeroArenaMythical",
        "GameModeStoreGuildEpic",
        "GameModeStoreGuildLegendary",
        "GameModeStoreGuildMythical",
    };
    // Being a key here also makes a location always visible, since IsDisplayLocationAlwaysVisible
    // tests this map too. The same holds for the panels below.
    gameModeLinkDisplayLocations = {
        {"Redeem_GameMode_TreasureCaves", GameMode::DwarvenDwellings},
        {"Redeem_GameMode_Guilds", GameMode::GuildBoss},
        {"Redeem_GameMode_HeroArena", GameMode::Pvp},
        {"Redeem_GameMode_HeroChallenge", GameMode::HeroChallenge},
        {"Redeem_GameMode_Underworld", GameMode::Crusade},
    };
    // The promotionalAssetId is not set and stays empty; it still takes part when two panels are
    // compared.
    panelDisplayLocations["Redeem_Mimirs_Well"] = {
        .menuLink = "storePopup.zereviVoru",
        .visualId = "pv_mimirs_well_store_panel",
    };
    alwaysVisibleDisplayLocations = {"Redeem_GameMode_Links", debugShowAllOffersDisplayLocation};

    // Gives each store id its currency. For the Common entry of the treasure caves map, the id
    // "game_mode_store_treasurecaves_common" gets the prefix "currency_treasurecaves_" plus the
    // rarity's enum name in lower case, so "currency_treasurecaves_common". Renaming a Rarity
    // value would change these item ids. The store ids differ between the maps, so no entry
    // overwrites another.
    for (const GameModeStores& stores : kGameModeStores) {
        for (const auto& [rarity, storeId] : *stores.storeIds) {
            gameModeStoreSpecificCurrencies[storeId] = std::string(stores.currencyPrefix) + ToLower(EnumName(rarity));
        }
    }

    storeFocusOnDiamondsPreferredProductDisplayLocations = {"Currency_Diamonds"};
    storeFocusOnGoldPreferredProductDisplayLocations = {"Currency_Gold"};
    storeFocusOnDailyDealsPreferredProductDisplayLocations = {"Redeem_DailyProducts"};
    storeFocusOnConversionStorePreferredProductDisplayLocations = {"StoreMigrationConversionGold"};
    storeFocusOnFreeChestsPreferredProductDisplayLocations = {freeChestProductDisplayLocation};

    itemFindChestLocations = {
        "Main_Chests",
        "Main_MainChest",
        "Main_FreeChests",
        "Main_HighlightedOffers",
        "MultiOfferFestivalPhase1MainPopUp",
        "MultiOfferFestivalPhase2MainPopUp",
        "MultiOfferFestivalPhase3MainPopUp",
        "MultiOfferFestivalPhase4MainPopUp",
        "MultiOfferSnowflakeOfferCalendarBottom",
    };
    mainTabFirstDisplayLocation = "Main_HighlightedOffers";

    // The misspelt tracking ids are the ones that the reports know.
    gameModeStorePopupConfigs = {
        {GameMode::Crusade,
         {"GameModeStorePopup_Underworld", crusadeStoreIdsByRarity, "UnderworldStore", PurchaseContext::Crusade}},
        {GameMode::HeroChallenge,
         {"GameModeStorePopup_HeroChallenge", heroChallengeGameModeStoreStoreIdsByRarity, "HeroChallengedStore",
          PurchaseContext::HeroChallenge}},
        {GameMode::GuildBoss,
         {"GameModeStorePopup_Guild", guildStoreIdsByRarity, "GuilddStore", PurchaseContext::Guild}},
        {GameMode::Pvp, {"GameModeStorePopup_Pvp", pvpStoreIdsByRarity, "PvpStore", PurchaseContext::Pvp}},
        {GameMode::DwarvenDwellings,
         {"GameModeStorePopup_TreasureCaves", treasureCavesGameModeStoreStoreIdsByRarity, "TreasureCavesStore",
          PurchaseContext::TreasureCaves}},
    };
}

bool ProductDisplayLocationConfig::MenuLinkPanelConfig::IsEqual(const MenuLinkPanelConfig* m1,
                                                                const MenuLinkPanelConfig* m2) {
    // With at least one null, comparing the pointers is true only if both are null. This check has
    // to come before the dereference below; two real panels are then compared by their three
    // strings, not by address.
    if (m1 == nullptr || m2 == nullptr) {
        return m1 == m2;
    }
    return *m1 == *m2;
}

bool ProductDisplayLocationConfig::IsDisplayLocationAlwaysVisible(const std::string& displayLocation) const {
    // A location qualifies by being in any one of the three collections, so a new game mode link
    // or menu panel needs no second entry in alwaysVisibleDisplayLocations.
    return gameModeLinkDisplayLocations.contains(displayLocation) ||
           alwaysVisibleDisplayLocations.contains(displayLocation) || panelDisplayLocations.contains(displayLocation);
}

bool ProductDisplayLocationConfig::HasDisplayLocation(const StoreIdsByRarity& storeIds,
                                                      const std::string& displayLocation, const GameConfig& gameConfig,
                                                      std::string& storeId, Rarity& rarity) {
    for (const auto& [storeRarity, id] : storeIds) {
        const StoreLayoutConfig* store = gameConfig.GetStoreLayoutConfig(id);
        // An id for which the GameConfig returns no layout is skipped, and the search goes on with
        // the next rarity.
        if (store != nullptr && HasSection(*store, displayLocation)) {
            storeId = id;
            rarity = storeRarity;
            return true;
        }
    }
    storeId.clear();
    rarity = Rarity::Common;
    return false;
}

GameMode ProductDisplayLocationConfig::GetGameModeFromDisplayLocations(const std::vector<std::string>& displayLocations,
                                                                       const GameConfig& gameConfig, Rarity& rarity,
                                                                       std::string& usedStoreId) {
    // Locations are the outer loop, so their order outranks that of the modes. If the first
    // location is found only in a guild store and the second in a hero challenge store, the result
    // is GuildBoss, although HeroChallenge comes first in the table.
    for (const std::string& displayLocation : displayLocations) {
        for (const GameModeStores& stores : kGameModeStores) {
            if (HasDisplayLocation(*stores.storeIds, displayLocation, gameConfig, usedStoreId, rarity)) {
                return stores.gameMode;
            }
        }
    }
    // Needed for an empty list, where no search has touched the outputs. After failed searches it
    // also replaces the Common that HasDisplayLocation leaves, so Poor marks that no store was
    // found.
    usedStoreId.clear();
    rarity = Rarity::Poor;
    return GameMode::Campaign;
}

}  // namespace grix
