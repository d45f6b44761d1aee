#pragma once

#include <string>
#include <vector>

#include "base/Tracked.h"
#include "content/store/PurchaseContext.h"
#include "platform/tracking/AnalyticsService.h"

namespace grix {

class BuildSettings;
class GameConfig;
class Settings;
class UserProgressionData;
struct GameEndData;
struct Product;

/// The events that advertising networks judge player acquisition by, sent straight to the analytics service when
/// the build tracks at all. Owned by GameServices.
class UserAcquisitionAlgorithmsTrackingService : public Tracked {
public:
    UserAcquisitionAlgorithmsTrackingService(UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                                             const BuildSettings& buildSettings, const Settings& settings);

    void TrackLevelUp(int level);
    void TrackJoinGuild(const std::string& guildId);
    void TrackGoogleConnect();
    void TrackGameCenterConnect();
    void TrackTutorialBegin();
    void TrackTutorialComplete();
    /// Only while the content asks for offer impressions.
    void TrackOfferShown(const std::string& offerId, const std::string& screenId);
    void TrackOfferInspected(const std::string& offerId);
    void TrackStoreTabOpened(const std::string& screenId);
    void TrackDiamondStorePopupOpened(PurchaseContext context);
    void TrackDailyQuestsCompleted();
    void TrackDonatedToGuild(const std::string& guildId);
    void TrackRegisterReferral();
    void TrackCopyReferralCode();
    /// Only for campaign locations.
    void TrackEncounterComplete(const GameEndData& gameEndData);
    /// Nothing for a product that the store does not know.
    void TrackInAppPurchaseCustom(const std::string& productId, int price);
    /// Reports subscriptions only.
    void TrackInAppPurchase(const std::string& productId);
    void TrackPurchaseSubscription(const Product& product);
    void TrackAdStarted();
    void TrackAdRewarded();
    void TrackAdClosed(int result);

private:
    void TrackEventInFirebase(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters = {});

    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
    const BuildSettings& buildSettings;
    const Settings& settings;
};

}  // namespace grix
