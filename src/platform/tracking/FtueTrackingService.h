#pragma once

#include <cstdint>
#include <string>

#include "base/Enum.h"

namespace grix {

class TrackingEventService;
class UserProgressionData;

/// Reports the steps of a player's first days as "Ftue" events, each timed from the previous step of the run, and
/// passes a few other events through so that callers need only this service. Owned by GameTrackingServices.
class FtueTrackingService {
public:
    GRIX_NESTED_ENUM(ReferralActionType, CopyOwnCode, SubmitCode, SubmitCodeFailed);

    FtueTrackingService(TrackingEventService& trackingEventService, UserProgressionData& userProgressionData);

    /// Once per player record.
    void TrackFirstAppStartLoading();
    void TrackTutorialComplete(const std::string& tutorialDialogId);
    void TrackTutorialSkipped(const std::string& tutorialDialogId);
    void TrackWorldChestDialogOpened(const std::string& questId, bool completed);
    void TrackWorldChestTryOpen(const std::string& questId);
    void TrackWorldChestOpened(const std::string& questId);
    void TrackWorldChestDialogClosed(const std::string& questId, bool isClaimingQuest);
    void TrackPreGameShow(const std::string& locationId, int encounterIndex);
    void TrackPreGameClose(const std::string& locationId, int encounterIndex);
    void TrackLevelUpShow(int level);
    void TrackLevelUpShowUnlockPanel(int level);
    void TrackLevelUpClose(int level);
    void TrackAutoBattle(bool enabled);
    void TrackGameSpeedPressed(int speedSetting);
    void TrackStartEncounterGameSpeed(int speedSetting);
    void TrackStartEncounter(const std::string& locationId, int encounterIndex);
    void TrackLocationLoaded(const std::string& locationId, int encounterIndex);
    void TrackCompleteEncounter(const std::string& locationId, int encounterIndex);
    void TrackPostGame(const std::string& locationId);
    void TrackUnitSummoned(const std::string& unitId);
    void TrackSummonSequenceCompleted(const std::string& unitId);
    void TrackCloseUnitCardAfterTryInBattleTutorial(const std::string& unitId);
    void TrackBackToMapAfterCollectionTutorial();
    void TrackViewWebPage();
    void TrackOpenHelpCenter();
    void TrackViewFacebookPage();
    void TrackViewPrivacyPolicyPage();
    void TrackViewTermsOfUsePage();
    void TrackShowingATTPrePopup();
    void TrackATTPrePopupAccepted();
    void TrackATTPrePopupDenied();
    void TrackShowingATTPopup();

    // Pass-throughs, neither timed nor funnel steps.
    void TrackPopupAction(const std::string& actionType, int64_t actionResult);
    void TrackReferralAction(ReferralActionType actionType);
    void TrackRegisterNotification(bool wantsNotifications);
    void TrackFps(int fps, const std::string& context);
    void TrackViewPlayerProfile(bool isOwnProfile, const std::string& inspectedUserId,
                                const std::string& inspectedUserAvatar, const std::string& context);
    void TrackLiveEventReceived(const std::string& liveEventId);
    void TrackProductUnlock(const std::string& productId, const std::string& triggerPoint);
    /// Reports nothing.
    void TrackSetPlayerProfile(const std::string& name, const std::string& avatar);

    /// "" below index 1, "_heroic" for 1, else "_" and the index.
    static std::string EncounterSuffix(int encounterIndex);

private:
    void TrackFtue(const std::string& stepId);

    TrackingEventService& trackingEventService;
    UserProgressionData& userProgressionData;
    /// Real time since start of the previous step; 0 before the first step of the run.
    float lastEventTime = 0;
};

}  // namespace grix
