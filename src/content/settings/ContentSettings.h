#pragma once

#include <string>
#include <vector>

#include "base/TimeSpan.h"

namespace grix {

/// The switches and limits that the content sets through named properties, read once for each load so that the game
/// reads a field and never a name. Part of GameConfig. The values here hold when the content lacks the property.
struct ContentSettings {
    int gameConfigVersion = 0;
    int maxHeroNameChanges = 2;
    bool androidUseApplicationQuit = false;
    bool onlyDownloadMissingUnitOnPreGame = true;
    int encounterStatsOverrideGroup = 0;
    /// How long after a time that the server announced the client waits before it asks again.
    TimeSpan requestGracePeriodLong;
    /// Offer popups buy without asking again.
    bool offerInstantPurchase = false;
    bool devUnits = false;
    bool autoPlayEnabled = false;
    bool pvpDailyRewardsEnabled = false;
    /// The battle speed is scaled between this campaign position and the next field's.
    int scaleGameSpeedFromCampaignLevel = 0;
    int scaleGameSpeedToCampaignLevel = 0;
    bool bossArenaEnabled = false;
    bool guildChallengeLevelVisible = false;
    bool playAgainButtonVisible = false;
    /// The catalogue uses its alternative unlock tables.
    bool newFtueFlowEnabled = false;
    /// The speed button unlocks early in the tutorial.
    bool quickUnlockSpeedButton = false;
    TimeSpan offerTimedFallbackTriggerDuration;
    int offerTimedFallbackTriggerMinHeroLevel = 0;
    /// The level from which experience is capped softly.
    int heroLevelSoftCap = 0;
    int storeLowMemoryDeviceThresholdMb = 1500;
    /// Low-memory warnings are recorded only on devices with more memory than this.
    int lowMemoryWarningLogUploadThresholdMb = 1500;
    /// A warning this recent at the next start uploads the logs.
    TimeSpan lowMemoryWarningLogUploadTimespan = TimeSpan::FromSeconds(120);
    bool modalManagerLogModalAdded = false;
    bool modalManagerLogModalRemoved = false;
    bool featureToggleCacheGameConfigProducts = false;
    bool featureToggleCacheDynamicProducts = false;
    int maxNumMenusToKeepOnMemoryWarning = 2;
    int maxNumMenusToKeepAfterMemoryWarning = 3;
    int maxNumMenusToKeepOnLowMemoryDevice = 2;
    int logMemoryIntervalSeconds = 10;
    int hideRedDotOnOffersAfterMillis = 1000;
    int hideRedDotOnMenuLinkPanelAfterMillis = 2000;
    bool enableDefaultGuildChallengeNotifications = true;
    int maxNumLocalLiveEventNotifications = 4;
    /// How long before its start a limited product is shown.
    int limitedProductTeaseDurationInDays = 5;
    int manaGainPerMatch = 1;
    int manaGainPerMove = 0;
    int manaGainPerTurn = 0;
    /// The places to find an item come from the store layouts.
    bool featureToggleFindItemLocationsConfig = false;
    bool featureToggleIronSourceTrackNetwork = true;
    bool featureToggleHideReferralProgram = true;
    bool featureToggleUseIdolPopupForMolds = true;
    /// How long a loaded ad counts as fresh.
    TimeSpan adsCacheDuration = TimeSpan::FromSeconds(600);
    bool adsOverrideOnDemandAdsExperimentLive = false;
    bool adsOverrideOnDemandAdsExperimentQA = false;
    bool adsRunOnDemandAdsExperimentLive = false;
    std::string adsOverrideOnDemandInstanceIdLiveIos;
    std::string adsOverrideOnDemandInstanceIdLiveAndroid;
    std::string adsOverrideOnDemandInstanceIdQAIos;
    std::string adsOverrideOnDemandInstanceIdQAAndroid;
    /// On the game-modes screen.
    int maxNumGmsPosters = 0;
    int numSilentHoursBeforeAutoShowingZereviVoru = 24;
    int downloadYuleGearOnHeroLevel = 8;
    int downloadSolsticeGearOnHeroLevel = 4;
    int downloadVikingGearOnHeroLevel = 4;
    int minBattlePassTierToOfferVipOnEndPopup = 5;
    bool includeDebugDataInReplays = false;
    bool showDisconnectButtonInSettings = true;
    /// Added to the world number of elite locations.
    int eliteCampaignStartOrder = 2000;
    bool eliteCampaignEnabled = true;
    bool sunBurstUpdateEnabled = false;
    bool touchPressureSupportEnabled = false;
    bool platformGameServiceAutoSignInEnabled = true;
    // The steps of the battle's speed button, and their labels.
    std::vector<float> gameSpeeds;
    std::vector<std::string> gameSpeedTexts;
    std::string guildChallengeAiConfigId;
    TimeSpan translationCheckInterval = TimeSpan::FromMinutes(20);
    std::string settingsMenuTimeTravelDate;
};

}  // namespace grix
