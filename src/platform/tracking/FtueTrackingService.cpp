/*
 * Builds a step id for each moment of the early game and sends it with the time since the previous
 * step. The step methods compose an id and hand it to TrackFtue, which reads the clock, adds the
 * player's progress and moves the shared lastEventTime forward. Each step therefore restarts the
 * timing for the next one, whichever method sent it. The ids are joined from fixed text and the
 * caller's values, so changing a prefix changes the reported step.
 */
#include "platform/tracking/FtueTrackingService.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/world/LocationConfig.h"
#include "engine/scene/Time.h"
#include "platform/tracking/TrackingEventService.h"
#include "progress/UserProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"

namespace grix {
namespace {

// Capitalised, unlike fmt's own text for a bool, so the ids read "autobattle_True" and
// "autobattle_False".
std::string BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

FtueTrackingService::FtueTrackingService(TrackingEventService& trackingEventService,
                                         UserProgressionData& userProgressionData)
    : trackingEventService(trackingEventService), userProgressionData(userProgressionData) {}

// For a location "forest", index 0 leads to "location_start_forest", index 1 to
// "location_start_forest_heroic" and index 2 to "location_start_forest_2".
std::string FtueTrackingService::EncounterSuffix(int encounterIndex) {
    if (encounterIndex < 1) {
        return {};
    }
    if (encounterIndex == 1) {
        return "_heroic";
    }
    return fmt::format("_{}", encounterIndex);
}

// The first step is timed from the start of the engine clock, as lastEventTime is still 0. A first
// step at 8.5 seconds reports 8500 ms with the first-event flag set; the next one at 10 seconds
// reports 1500 ms without it.
void FtueTrackingService::TrackFtue(const std::string& stepId) {
    const float now = engine::Time::UnscaledNow();
    const LocationConfig* lastLocation = userProgressionData.locations.GetLastCompletedMainStoryLocation(false);
    // The order of the last completed location serves as the count, so the two agree only while
    // orders run from 1 without gaps. 0 is sent when no location is completed.
    const int numCompletedLocations = lastLocation != nullptr ? lastLocation->order : 0;
    const auto duration = static_cast<int64_t>((static_cast<double>(now) - lastEventTime) * 1000.0);
    // Read before lastEventTime is moved below, else the flag would be false at the first step
    // too.
    const bool firstEventSinceAppStart = lastEventTime <= 0;

    lastEventTime = now;
    // The lower bound sends 0 instead of a negative duration should the clock reading be below the
    // previous one.
    trackingEventService.TrackFtue(stepId, std::max<int64_t>(duration, 0), firstEventSinceAppStart,
                                   numCompletedLocations);
}

void FtueTrackingService::TrackFirstAppStartLoading() {
    if (userProgressionData.appStarted) {
        return;
    }
    TrackFtue("loading_completed");
    // The flag belongs to the player's progress, so it has to be saved: if it were lost with the
    // run, the next start would report the step again.
    userProgressionData.appStarted = true;
    userProgressionData.SaveAfterFrame();
}

void FtueTrackingService::TrackTutorialComplete(const std::string& tutorialDialogId) {
    TrackFtue("tut_" + tutorialDialogId);
}

void FtueTrackingService::TrackTutorialSkipped(const std::string& tutorialDialogId) {
    TrackFtue("skip_tut_" + tutorialDialogId);
}

// The state goes last, after the quest id: quest "q7" gives "view_map_chest_q7", or
// "view_map_chest_q7_completed" once completed.
void FtueTrackingService::TrackWorldChestDialogOpened(const std::string& questId, bool completed) {
    TrackFtue("view_map_chest_" + questId + (completed ? "_completed" : ""));
}

// The attempt and the success are separate steps whose prefixes differ by two letters only,
// "open_map_chest_" here and "opened_map_chest_" below.
void FtueTrackingService::TrackWorldChestTryOpen(const std::string& questId) {
    TrackFtue("open_map_chest_" + questId);
}

void FtueTrackingService::TrackWorldChestOpened(const std::string& questId) {
    TrackFtue("opened_map_chest_" + questId);
}

void FtueTrackingService::TrackWorldChestDialogClosed(const std::string& questId, bool isClaimingQuest) {
    TrackFtue("close_map_chest_" + questId + (isClaimingQuest ? "_claiming" : ""));
}

// The index is written as a number, not through EncounterSuffix: index 1 of "forest" gives
// "pregame_show_forest_1", where TrackStartEncounter would end in "_heroic".
void FtueTrackingService::TrackPreGameShow(const std::string& locationId, int encounterIndex) {
    TrackFtue(fmt::format("pregame_show_{}_{}", locationId, encounterIndex));
}

void FtueTrackingService::TrackPreGameClose(const std::string& locationId, int encounterIndex) {
    TrackFtue(fmt::format("pregame_close_{}_{}", locationId, encounterIndex));
}

void FtueTrackingService::TrackLevelUpShow(int level) {
    TrackFtue(fmt::format("level_up_show_{}", level));
}

void FtueTrackingService::TrackLevelUpShowUnlockPanel(int level) {
    TrackFtue(fmt::format("level_up_show_unlock_panel_{}", level));
}

void FtueTrackingService::TrackLevelUpClose(int level) {
    TrackFtue(fmt::format("level_up_close_{}", level));
}

void FtueTrackingService::TrackAutoBattle(bool enabled) {
    TrackFtue("autobattle_" + BoolText(enabled));
}

void FtueTrackingService::TrackGameSpeedPressed(int speedSetting) {
    TrackFtue(fmt::format("game_speed_changed_{}", speedSetting));
}

void FtueTrackingService::TrackStartEncounterGameSpeed(int speedSetting) {
    TrackFtue(fmt::format("start_encounter_game_speed_{}", speedSetting));
}

// Start, load and completion share EncounterSuffix, so the three ids of one encounter differ only
// in their prefix.
void FtueTrackingService::TrackStartEncounter(const std::string& locationId, int encounterIndex) {
    TrackFtue("location_start_" + locationId + EncounterSuffix(encounterIndex));
}

void FtueTrackingService::TrackLocationLoaded(const std::string& locationId, int encounterIndex) {
    TrackFtue("location_loaded_" + locationId + EncounterSuffix(encounterIndex));
}

void FtueTrackingService::TrackCompleteEncounter(const std::string& locationId, int encounterIndex) {
    TrackFtue("location_complete_" + locationId + EncounterSuffix(encounterIndex));
}

void FtueTrackingService::TrackPostGame(const std::string& locationId) {
    TrackFtue("loot_" + locationId);
}

void FtueTrackingService::TrackUnitSummoned(const std::string& unitId) {
    TrackFtue("summon_" + unitId);
}

void FtueTrackingService::TrackSummonSequenceCompleted(const std::string& unitId) {
    TrackFtue("summon_sequence_completed_" + unitId);
}

void FtueTrackingService::TrackCloseUnitCardAfterTryInBattleTutorial(const std::string& unitId) {
    TrackFtue("try_in_battle_close_unit_card_" + unitId);
}

void FtueTrackingService::TrackBackToMapAfterCollectionTutorial() {
    TrackFtue("collection_tutorial_back_to_map");
}

// Reported as the forum page, though the method's name speaks of a web page in general.
void FtueTrackingService::TrackViewWebPage() {
    TrackFtue("view_forum_page");
}

void FtueTrackingService::TrackOpenHelpCenter() {
    TrackFtue("view_help_center");
}

void FtueTrackingService::TrackViewFacebookPage() {
    TrackFtue("view_facebook_page");
}

void FtueTrackingService::TrackViewPrivacyPolicyPage() {
    TrackFtue("view_privacy_policy_page");
}

void FtueTrackingService::TrackViewTermsOfUsePage() {
    TrackFtue("view_terms_of_use_page");
}

void FtueTrackingService::TrackShowingATTPrePopup() {
    TrackFtue("ATTShowPrePopup");
}

void FtueTrackingService::TrackATTPrePopupAccepted() {
    TrackFtue("ATTPrePopupAccepted");
}

void FtueTrackingService::TrackATTPrePopupDenied() {
    TrackFtue("ATTPrePopupDenied");
}

void FtueTrackingService::TrackShowingATTPopup() {
    TrackFtue("ATTShowPopup");
}

// From here on, calls go straight to TrackingEventService. They leave lastEventTime as it is, so
// the duration of the next step runs across them.
void FtueTrackingService::TrackPopupAction(const std::string& actionType, int64_t actionResult) {
    trackingEventService.TrackPopupAction(actionType, actionResult);
}

// The enumerator's name becomes the reported text, so renaming an enumerator changes the event.
void FtueTrackingService::TrackReferralAction(ReferralActionType actionType) {
    trackingEventService.TrackReferralAction(std::string(EnumName(actionType)));
}

void FtueTrackingService::TrackRegisterNotification(bool wantsNotifications) {
    trackingEventService.TrackRegisterNotification(wantsNotifications);
}

void FtueTrackingService::TrackFps(int fps, const std::string& context) {
    trackingEventService.TrackFps(fps, context);
}

void FtueTrackingService::TrackViewPlayerProfile(bool isOwnProfile, const std::string& inspectedUserId,
                                                 const std::string& inspectedUserAvatar, const std::string& context) {
    trackingEventService.TrackViewPlayerProfile(isOwnProfile, inspectedUserId, inspectedUserAvatar, context);
}

void FtueTrackingService::TrackLiveEventReceived(const std::string& liveEventId) {
    trackingEventService.TrackLiveEventReceived(liveEventId);
}

void FtueTrackingService::TrackProductUnlock(const std::string& productId, const std::string& triggerPoint) {
    trackingEventService.TrackProductUnlock(productId, triggerPoint);
}

void FtueTrackingService::TrackSetPlayerProfile(const std::string& /*name*/, const std::string& /*avatar*/) {}

}  // namespace grix
