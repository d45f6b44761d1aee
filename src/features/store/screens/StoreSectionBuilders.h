#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/store/screens/StoreSection.h"

namespace grix {

class AdsManager;
class AModal;
class GameConfig;
class MenuSetup;
class MenuSystems;
class Settings;
class SoundPlayer;
class UserProgression;
class UserProgressionData;
struct StoreSectionConfig;
struct Universe;

/// The store functions that put a store section into a popup.
namespace StoreUtil {

/// Fills a section that the popup holds with what its location shows now and may show, locked products left out;
/// it does not scroll, has no scroll covers and rebuilds only when the popup shows it again.
void PopulateStoreSection(StoreSection& storeSection, const StoreSectionConfig& storeSectionConfig,
                          StoreSection::OnPurchaseOfferCallback onPurchase, const GameConfig& gameConfig,
                          UserProgressionData& userProgressionData, const std::string& uiTrackingId,
                          const std::string& assetBundleGroup);

/// Makes a section from the template as the last child of `storeRoot` and shows the caller's lists in it, with
/// dynamic products and the config's timer.
StoreSection* AddStoreSection(const StoreSectionConfig& storeSectionConfig, const Node& storeSectionBlueprint,
                              bool nonScrollingStore, const StoreSection::Products* visibleProducts,
                              const StoreSection::Products* products, Node& storeRoot,
                              StoreSection::OnPurchaseOfferCallback onPurchaseOffer, StoreSection::Action onRepopulate,
                              const std::string& trackingId, const std::string& assetBundleGroup, AModal* modal,
                              UserProgression& userProgression, const GameConfig& gameConfig, MenuSystems& menuSystems);

}  // namespace StoreUtil
}  // namespace grix
