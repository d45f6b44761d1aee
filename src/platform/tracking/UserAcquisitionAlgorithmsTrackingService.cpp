/*
 * Translates game moments into Firebase analytics events. Each public method picks an event name,
 * builds its parameters and ends in TrackEventInFirebase, the one place that checks whether the
 * build tracks at all. Some methods first consult the game's content, the store or the feature
 * toggles and return without an event when a condition fails. Level ups arrive through a
 * subscription made in the constructor, while the other events depend on a direct call. The class
 * holds references to data owned elsewhere and reads them at the moment of each call.
 */
#include "platform/tracking/UserAcquisitionAlgorithmsTrackingService.h"

#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/tuning/ServiceConfigs.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/ProductProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"

namespace grix {

namespace Names = AnalyticsNames;

UserAcquisitionAlgorithmsTrackingService::UserAcquisitionAlgorithmsTrackingService(
    UserProgressionData& userProgressionData, const GameConfig& gameConfig, const BuildSettings& buildSettings,
    const Settings& settings)
    : userProgressionData(userProgressionData),
      gameConfig(gameConfig),
      buildSettings(buildSettings),
      settings(settings) {
    // Level ups report themselves from here on. Calling TrackLevelUp by hand for the same level up
    // would send the event twice.
    userProgressionData.hero.OnHeroLevelUp.Subscribe(this, &UserAcquisitionAlgorithmsTrackingService::TrackLevelUp);
}

void UserAcquisitionAlgorithmsTrackingService::TrackEventInFirebase(const std::string& eventName,
                                                                    const std::vector<AnalyticsParameter>& parameters) {
    // Checked on every event, so the methods above this call need no check of their own. With
    // tracking off, neither the event nor the debug line is produced.
    if (!buildSettings.IsTrackingEnabled()) {
        return;
    }
    FirebaseAnalyticsWrapper::LogEvent(eventName, parameters);
    GrixLogger::LogDebug(CommonLogCategory::Tracking, "Tracked firebase event " + eventName);
}

void UserAcquisitionAlgorithmsTrackingService::TrackLevelUp(int level) {
    // The braces widen the int to the 64-bit integer and would refuse to compile if the conversion
    // could lose digits.
    TrackEventInFirebase(Names::eventLevelUp,
                         {{Names::parameterCharacter, std::string()}, {Names::parameterLevel, int64_t{level}}});
}

void UserAcquisitionAlgorithmsTrackingService::TrackJoinGuild(const std::string& guildId) {
    TrackEventInFirebase(Names::eventJoinGroup, {{Names::parameterGroupId, guildId}});
}

// Shares the sign-up event with TrackGameCenterConnect; only the method parameter tells the two
// apart.
void UserAcquisitionAlgorithmsTrackingService::TrackGoogleConnect() {
    TrackEventInFirebase(Names::eventSignUp, {{Names::parameterMethod, std::string("google play")}});
}

void UserAcquisitionAlgorithmsTrackingService::TrackGameCenterConnect() {
    TrackEventInFirebase(Names::eventSignUp, {{Names::parameterMethod, std::string("game center")}});
}

void UserAcquisitionAlgorithmsTrackingService::TrackTutorialBegin() {
    TrackEventInFirebase(Names::eventTutorialBegin);
}

void UserAcquisitionAlgorithmsTrackingService::TrackTutorialComplete() {
    TrackEventInFirebase(Names::eventTutorialComplete);
}

void UserAcquisitionAlgorithmsTrackingService::TrackOfferShown(const std::string& offerId,
                                                               const std::string& screenId) {
    // The tracking config may be absent, and the null test has to come first because the second
    // half dereferences it. An absent config counts as switched off. Inspected offers are not tied
    // to this switch.
    if (gameConfig.tracking == nullptr || !gameConfig.tracking->firebaseTrackOfferShown) {
        return;
    }
    TrackEventInFirebase(Names::eventViewPromotion,
                         {{Names::parameterPromotionId, offerId}, {Names::parameterLocationId, screenId}});
}

void UserAcquisitionAlgorithmsTrackingService::TrackOfferInspected(const std::string& offerId) {
    TrackEventInFirebase(Names::eventSelectPromotion, {{Names::parameterPromotionId, offerId}});
}

void UserAcquisitionAlgorithmsTrackingService::TrackStoreTabOpened(const std::string& screenId) {
    TrackEventInFirebase("store_tab_opened", {{Names::parameterLocation, screenId}});
}

void UserAcquisitionAlgorithmsTrackingService::TrackDiamondStorePopupOpened(PurchaseContext context) {
    // The enumerator's name becomes the parameter value, so renaming a PurchaseContext entry
    // changes the reported data.
    TrackEventInFirebase("diamond_store_popup_opened", {{"purchase_context", std::string(EnumName(context))}});
}

void UserAcquisitionAlgorithmsTrackingService::TrackDailyQuestsCompleted() {
    TrackEventInFirebase("daily_quests_completed_reward_collected");
}

void UserAcquisitionAlgorithmsTrackingService::TrackDonatedToGuild(const std::string& guildId) {
    TrackEventInFirebase("donated_to_guild", {{Names::parameterGroupId, guildId}});
}

void UserAcquisitionAlgorithmsTrackingService::TrackRegisterReferral() {
    TrackEventInFirebase("register_referral");
}

void UserAcquisitionAlgorithmsTrackingService::TrackCopyReferralCode() {
    TrackEventInFirebase("copy_referral_code");
}

void UserAcquisitionAlgorithmsTrackingService::TrackEncounterComplete(const GameEndData& gameEndData) {
    const std::shared_ptr<Encounter>& encounter = gameEndData.gameRoundValues.encounter;
    // A round may have no encounter and an encounter may have no location. Both cases end as a
    // null pointer, so the single test below covers them.
    const LocationConfig* location = encounter != nullptr ? encounter->location : nullptr;
    if (location == nullptr || location->type != LocationType::Campaign) {
        return;
    }
    // The success parameter carries the name of the end reason, not a yes or no, so lost rounds
    // are reported by this event too.
    TrackEventInFirebase(Names::eventLevelEnd,
                         {{Names::parameterLevelName, location->id},
                          {Names::parameterSuccess, std::string(EnumName(gameEndData.endReason))}});
}

void UserAcquisitionAlgorithmsTrackingService::TrackInAppPurchaseCustom(const std::string& productId, int price) {
    // The product is looked up only to confirm that the store knows it; the values sent come from
    // the arguments.
    if (userProgressionData.store.GetProduct(productId) == nullptr) {
        return;
    }
    // Exactly one of the two names is used per purchase: "in_app_purchase" with the toggle on,
    // "in_app_purchase_custom" with it off.
    const char* eventName = settings.GetFeatureToggle(FeatureToggle::UseExistingPaymentsEvent)
                                ? "in_app_purchase"
                                : "in_app_purchase_custom";
    TrackEventInFirebase(eventName, {{"product_id", productId}, {"price", int64_t{price}}});
}

void UserAcquisitionAlgorithmsTrackingService::TrackInAppPurchase(const std::string& productId) {
    // Holding the shared pointer keeps the product alive while it is passed on by reference below.
    const std::shared_ptr<const Product> product = userProgressionData.store.GetProduct(productId);
    // The null test must stay first, since IsSubscription is given the dereferenced product. A
    // known product that is no subscription ends here as well.
    if (product == nullptr || !ProductExtension::IsSubscription(*product, userProgressionData)) {
        return;
    }
    TrackPurchaseSubscription(*product);
}

void UserAcquisitionAlgorithmsTrackingService::TrackPurchaseSubscription(const Product& product) {
    const ProductProgressionData* progression = userProgressionData.store.GetProductProgression(product);
    // Missing progress or a count of 0 or 1 is a conversion, and 2 or more is a renewal. The
    // result depends on whether the current purchase is already counted: a second purchase reads 2
    // and reports a renewal if it is, but reads 1 and reports a conversion if it is not.
    const bool renewed = progression != nullptr && progression->GetNumActivations() > 1;
    TrackEventInFirebase(renewed ? "purchase_in_game_subscription_renew" : "purchase_in_game_subscription_convert",
                         {{"product_id", product.productId}});
}

void UserAcquisitionAlgorithmsTrackingService::TrackAdStarted() {
    TrackEventInFirebase("ad_started");
}

void UserAcquisitionAlgorithmsTrackingService::TrackAdRewarded() {
    TrackEventInFirebase("ad_rewarded", {{"ad_type", std::string("rewarded_video")}});
}

void UserAcquisitionAlgorithmsTrackingService::TrackAdClosed(int /*result*/) {}

}  // namespace grix
