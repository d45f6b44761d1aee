/*
 * Finishes the store side of a loaded GameConfig: it resolves configured ids to items and
 * products, runs the second setup step of each product, and indexes store sections by display
 * location. The functions read and write the same GameConfig, so items, products and store layouts
 * must be loaded before they run.
 */
#include "content/init/ContentInit.h"
#include "content/parser/TextReaders.h"
#include "content/store/Product.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix::ContentInit {

void InitGameModeStoreSpecificCurrencies(GameConfig& gameConfig) {
    for (const auto& [storeId, itemId] : gameConfig.productDisplayLocationConfig->gameModeStoreSpecificCurrencies) {
        gameConfig.gameModeStoreSpecificCurrency[storeId] = gameConfig.GetItem(itemId, false);
    }
}

void InitProducts(GameConfig& gameConfig) {
    // An entry may hold a null product, which is skipped. InitModel receives the whole config, so
    // a product can look up other records while it is set up.
    for (const auto& [id, product] : gameConfig.products) {
        if (product != nullptr) {
            Edit(product).InitModel(gameConfig);
        }
    }
}

void InitDirectGoldPurchaseLevels(GameConfig& gameConfig) {
    // Pairs of a product id and its gold limit.
    const std::vector<std::string> texts =
        gameConfig.GetListOfStringsOrEmpty("direct_gold_purchase_product_levels", true);
    // Comparing index + 1 with the size drops an unpaired last text and also copes with an empty
    // list, where size() - 1 would wrap around. Five texts give two levels, and the fifth is
    // ignored. Levels keep the order of the config.
    for (size_t index = 0; index + 1 < texts.size(); index += 2) {
        gameConfig.directGoldPurchaseLevels.push_back({
            .upperGoldLimit = GameConfigParser::GetInt(texts[index + 1], 0),
            .product = gameConfig.GetProduct(texts[index], false),
        });
    }
}

void InitDirectChestTokenProducts(GameConfig& gameConfig) {
    constexpr std::string_view kProperties[] = {
        "currency_direct_chest_main_token_purchase",
        "currency_direct_chest_progression1_token_purchase",
        "currency_direct_chest_progression2_token_purchase",
        "currency_direct_chest_progression3_token_purchase",
    };
    for (const std::string_view property : kProperties) {
        // Products that are not found are left out, so a position in the result does not tell
        // which property it came from.
        if (auto product = gameConfig.GetProduct(gameConfig.GetProperty(property, false, ""), false)) {
            gameConfig.directChestTokenPurchaseProducts.push_back(std::move(product));
        }
    }
}

void InitStoreLayoutCache(GameConfig& gameConfig) {
    // The map holds pointers into the layouts, so it is emptied before it is rebuilt and must be
    // rebuilt whenever the layouts change.
    gameConfig.firstStoreSectionsWithDisplayLocation.clear();
    for (const auto& [layoutId, layout] : gameConfig.storeLayouts) {
        for (const StoreTabConfig& tab : layout->tabs) {
            for (size_t index = 0; index < tab.sections.size(); ++index) {
                const StoreSectionConfig& section = tab.sections[index];
                if (section.displayLocation.empty()) {
                    GrixLogger::LogError("Missing displayLocation for store: {} tab: {} section: {}", layoutId,
                                         tab.tabId, index);
                } else {
                    // try_emplace keeps an existing entry, so the first section met for a display
                    // location wins and later ones are ignored.
                    gameConfig.firstStoreSectionsWithDisplayLocation.try_emplace(section.displayLocation, &section);
                }
            }
        }
    }
}

}  // namespace grix::ContentInit
