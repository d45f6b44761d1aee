/*
 * Asks the server for its offers, turns them into products and hands the list to whoever asked.
 * Init empties the list and notes the starting id; GetProducts then answers from the list, or
 * queues the caller and starts a request whose answer serves the waiting callers together. That
 * answer rebuilds the list and sets the current index, which SetCurrent can move afterwards.
 */
#include "features/store/screens/SpecialOfferTester.h"

#include <optional>

#include "content/parser/ProductReaders.h"
#include "content/store/Product.h"
#include "content/store/ProductContent.h"
#include "core/logging/GrixLogger.h"
#include "features/debug/screens/CheatInfoPopup.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/logic/StoreUtil.h"
#include "messages/responses/DeveloperResponses.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace {

/// Whether the content has a look for the offer in the offer popup.
bool HasVisualConfig(const Product& product) {
    // One tier with a default presentation at that location is enough; a product without tiers has
    // no look.
    for (const ProductContentTier& tier : product.content.contentTiers) {
        if (tier.presentations.GetDefaultPresentation(StoreUtil::offerPopupDisplayLocation) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

// A request already under way goes on, and its answer is matched against the new starting id.
void SpecialOfferTester::Init(const std::string& productId, UserProgression& progression, const GameConfig& config,
                              MenuSystems* registry) {
    userProgression = &progression;
    gameConfig = &config;
    menuSystems = registry;
    startProductId = productId;
    products.clear();
    fetched = false;
    currentIndex = 0;
}

void SpecialOfferTester::GetProducts(OnGetProducts onGetProducts) {
    if (fetched) {
        onGetProducts(products);
        return;
    }
    // Queued before the early return, so a call made during a fetch shares its answer instead of
    // starting another.
    waiting.push_back(std::move(onGetProducts));
    if (fetching || userProgression == nullptr || gameConfig == nullptr) {
        return;
    }
    fetching = true;
    GrixLogger::LogDevDebug("Offers Tester: Fetching all offers");
    CheatInfoPopup* info = menuSystems != nullptr ? menuSystems->GetCheatInfoPanel() : nullptr;
    if (info != nullptr) {
        info->ShowWithText("Offers Tester: Fetching all offers");
    }
    userProgression->productProgression->Cheat_GetAllOffers(
        false,
        [this, alive = std::weak_ptr<int>(lifetime)](std::optional<GetAllOffersResponseDto> answer, MaybeError error) {
            // The weak handle expires with the tester. It has to be tested first, because the
            // lines below use members through `this`.
            if (alive.expired()) {
                return;
            }
            fetching = false;
            fetched = true;
            if (CheatInfoPopup* info = menuSystems != nullptr ? menuSystems->GetCheatInfoPanel(false) : nullptr) {
                info->Close();
            }
            products.clear();
            currentIndex = 0;
            // A failure counts as fetched too: callers get an empty list, and so do later calls
            // until Init runs again.
            if (error || !answer) {
                GrixLogger::LogWarning("Offers Tester: the server sent no offers");
            } else {
                for (const DynamicProductDto& offer : answer->products) {
                    if (!offer.product) {
                        continue;
                    }
                    std::shared_ptr<Product> product = GameConfigParser::ParseProduct(
                        offer.productId, *offer.product, *gameConfig, ProductType::MilestoneOffer);
                    if (product == nullptr) {
                        continue;
                    }
                    product->InitModel(*gameConfig);
                    product->trackingOfferId = offer.trackingOfferId;
                    product->uniqueOfferId = offer.uniqueOfferId;
                    // The filter works while the list is built, so changing it takes effect with
                    // the next fetch.
                    if (onlyWithVisualConfig && !HasVisualConfig(*product)) {
                        continue;
                    }
                    // The index is taken before the push: with two products kept so far, a match
                    // gets index 2. Without a match it stays 0.
                    if (product->productId == startProductId) {
                        currentIndex = static_cast<int>(products.size());
                    }
                    products.push_back(std::move(product));
                }
            }
            // The callers are moved out first, so a callback that calls back into the tester can't
            // change the vector being walked.
            std::vector<OnGetProducts> callbacks = std::move(waiting);
            waiting.clear();
            for (OnGetProducts& callback : callbacks) {
                callback(products);
            }
        });
}

bool SpecialOfferTester::SetCurrent(const std::string& productId) {
    for (size_t index = 0; index < products.size(); ++index) {
        if (products[index]->productId == productId) {
            currentIndex = static_cast<int>(index);
            return true;
        }
    }
    return false;
}

}  // namespace grix
