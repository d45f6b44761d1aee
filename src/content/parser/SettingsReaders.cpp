/*
 * Gathers settings from single properties and integer lists into small config structs. Most
 * readers look up fixed keys in the GameConfig, so its properties and lists have to be filled
 * before they run. The chest effects are read from the lists passed in, and the ads settings from
 * a record of their own. A missing setting leaves a default or an empty value in the result.
 */
#include "content/items/ChestOpeningVisualConfig.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/parser/ScheduleReaders.h"
#include "content/parser/SectionReaders.h"
#include "content/store/HeroRewardTiers.h"
#include "content/tuning/OfferReTriggerConfig.h"
#include "content/tuning/ServiceConfigs.h"

namespace grix::GameConfigParser {
namespace {

// Pairs each property with the UrlConfig member it fills, for GetUrls to walk through. The names
// do not always match, as with google_store_url and googlePlayStoreUrl, so the pairing has to be
// written out. A new URL needs its member and a line here.
constexpr std::pair<std::string_view, std::string UrlConfig::*> kUrlProperties[] = {
    {"support_url", &UrlConfig::supportUrl},
    {"banned_support_url", &UrlConfig::bannedSupportUrl},
    {"forum_url", &UrlConfig::forumUrl},
    {"terms_of_service_url", &UrlConfig::termsOfServiceUrl},
    {"privacy_url", &UrlConfig::privacyUrl},
    {"refund_info_url", &UrlConfig::refundInfoUrl},
    {"refund_info_korean_url", &UrlConfig::refundInfoKoreanUrl},
    {"ios_store_url", &UrlConfig::iosStoreUrl},
    {"google_store_url", &UrlConfig::googlePlayStoreUrl},
    {"samsung_store_url", &UrlConfig::samsungStoreUrl},
    {"crosspromo_pellowyn_storeurl_ios", &UrlConfig::crosspromoPellowynIosStoreUrl},
    {"crosspromo_pellowyn_storeurl_google", &UrlConfig::crosspromoPellowynGoogleStoreUrl},
    {"crosspromo_pellowyn_storeurl_samsung", &UrlConfig::crosspromoPellowynSamsungStoreUrl},
    {"crosspromo_ferrovane_storeurl_ios", &UrlConfig::crosspromoFerrovaneIosStoreUrl},
    {"crosspromo_ferrovane_storeurl_google", &UrlConfig::crosspromoFerrovaneGoogleStoreUrl},
    {"crosspromo_ferrovane_storeurl_samsung", &UrlConfig::crosspromoFerrovaneSamsungStoreUrl},
};

// Returns a copy, so the result does not depend on the GameConfig's list. A missing list gives an
// empty one, whether or not it was required; the flag only goes on to the lookup.
std::vector<int> GetInts(const GameConfig& gameConfig, std::string_view listId, bool required) {
    const std::vector<int>* list = gameConfig.GetListOfInts(listId, required);
    return list != nullptr ? *list : std::vector<int>();
}

}  // namespace

HeroRewardTiers GetRewardTiers(const GameConfig& gameConfig) {
    // Asked for as optional, unlike the gem lists below, so having no tiers is a normal state.
    return {GetInts(gameConfig, "hero_reward_tiers", false)};
}

GemTransmutationConfig GetGemTransmutationConfig(const GameConfig& gameConfig) {
    return {
        .gemAmounts = GetInts(gameConfig, "gem_transmutation_gem_amounts", true),
        .keyAmounts = GetInts(gameConfig, "gem_transmutation_key_amounts", true),
    };
}

ChestOpeningVisualConfig GetChestOpeningVisualConfig(const ById<std::vector<int>>& listsOfInts) {
    ChestOpeningVisualConfig config;
    for (const ItemType itemType : EnumValues<ItemType>()) {
        // The key ends in the enum value's name, so renaming an ItemType value also cuts its link
        // to the configured list.
        const std::vector<int> amounts = listsOfInts.GetOr("ChestOpening_MinAmountForEffect_" + EnumName(itemType));
        // The position decides the meaning: first mythical, then legendary. A list of 5 and 20
        // sets mythical to 5 and legendary to 20, a list of just 5 sets only mythical, and an
        // empty or missing one leaves the item type out of both maps.
        if (!amounts.empty()) {
            config.minRequireStackSizeForMythical[itemType] = amounts[0];
        }
        if (amounts.size() > 1) {
            config.minRequireStackSizeForLegendary[itemType] = amounts[1];
        }
    }
    return config;
}

OfferReTriggerConfig ParseOfferReTriggerConfig(const GameConfig& gameConfig) {
    // The default is in minutes like the property itself, so 240 stands for four hours.
    const auto readMinutes = [&gameConfig](std::string_view property, int defaultValue) {
        return TimeSpan::FromMinutes(GetRequiredInt(gameConfig, property, defaultValue));
    };

    OfferReTriggerConfig config;
    config.offerCooldown = readMinutes("offer_retrigger_cooldown_minutes", 240);
    config.reTriggerInterval = readMinutes("offer_retrigger_interval_minutes", 15);
    config.maxReTriggeredAtOnce = GetRequiredInt(gameConfig, "offer_retrigger_max_old_offers_per_trigger", 1);
    // Each count goes with a time window. The defaults are 6 offers in total and 4 re-triggered
    // ones, each per 240 minutes.
    config.maxTotalOffersTimeDelta = readMinutes("offer_retrigger_max_total_offers_interval_minutes", 240);
    config.maxTotalOffersToShowPerTimeDelta = GetRequiredInt(gameConfig, "offer_retrigger_max_total_offers", 6);
    config.maxReTriggerOffersTimeDelta = readMinutes("offer_retrigger_max_old_offers_interval_minutes", 240);
    config.maxReTriggerOffersToShowPerTimeDelta = GetRequiredInt(gameConfig, "offer_retrigger_max_old_offers", 4);
    // Runs once all fields are set; a new setting has to be read above this call for Init to see
    // it.
    config.Init();
    return config;
}

UrlConfig GetUrls(const GameConfig& gameConfig) {
    UrlConfig urls;
    for (const auto& [property, url] : kUrlProperties) {
        // Writes to the member that the pair points at. A missing property leaves an empty text,
        // so code that opens a URL has to expect one.
        urls.*url = gameConfig.GetProperty(property, true).value_or("");
    }
    return urls;
}

TermsOfServiceConfig GetTermsOfService(const GameConfig& gameConfig) {
    // GetIntProperty takes the default before the required flag, the reverse of GetPropertyAsInt,
    // so the two calls cannot be swapped by name alone.
    return {
        .termsVersion = gameConfig.GetIntProperty("terms_of_service_version", 0, true),
        .koreanTermsVersion = gameConfig.GetIntProperty("korean_terms_of_service_version", 0, true),
    };
}

TrackingConfig GetTracking(const GameConfig& gameConfig) {
    // The tracking frequency is optional and falls back to 120 seconds.
    return {
        .firebaseTrackOfferShown = gameConfig.GetPropertyAsBool("firebase_track_offer_shown", false, true),
        .collectInstallAttribution = gameConfig.GetPropertyAsBool("adjust_install_attribution", false, true),
        .performanceTrackingFrequencySeconds =
            gameConfig.GetPropertyAsInt("performance_tracking_frequency_seconds", false, 120),
    };
}

AdsConfig ParseAdsConfig(const std::optional<AdsConfigDto>& adsDto) {
    if (!adsDto) {
        ZTLogger::LogError("AdsConfigDto is null");
        return {};
    }
    // GetCooldown accepts an absent record without a word, so it takes this check to get the gap
    // into the log.
    if (!adsDto->viewCooldown) {
        ZTLogger::LogError("AdsConfigDto.viewCooldown is null");
        return {};
    }
    return {.viewCooldown = GetCooldown(adsDto->viewCooldown)};
}

}  // namespace grix::GameConfigParser
