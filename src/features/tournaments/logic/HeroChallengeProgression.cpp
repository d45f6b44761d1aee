/*
 * Carries the player's hero challenge actions to the game event service and writes the answers
 * into the live event's record. A player joins, which fetches the opponents to pick from, selects
 * one to get a bout, sets a lineup, and at the end claims the bout or forfeits an encounter.
 * Requests that wait for an answer find the event again through a weak pointer, as it may be gone
 * by then. Three flags on this object, requestingOpponents, selectingOpponent and joining, keep
 * the same request from running twice at once, whichever event it is for.
 */
#include "features/tournaments/logic/HeroChallengeProgression.h"

#include "base/Bind.h"
#include "core/logging/GrixLogger.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/profiles/logic/PlayerProfileProgression.h"
#include "messages/responses/GameModeResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionDataParser.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix {

namespace {

// The code of refusals made here before a request is sent; errors that come back from the service
// are passed on unchanged.
constexpr const char* kNotAllowed = "NOT_ALLOWED";

// Answers with no value and an error. It runs the callback before the refusing method returns, so
// a caller must be ready for an answer during its own call.
template <class T>
void Refuse(const EventCallback<T>& callback, std::string message) {
    if (callback) {
        callback(std::nullopt, Error(kNotAllowed, std::move(message)));
    }
}

// Gives an empty id for a null event, so that the messages below can be built before the event has
// been checked.
std::string IdOf(const LiveEventProgressionData* liveEvent) {
    return liveEvent != nullptr ? liveEvent->liveEventId : std::string();
}

}  // namespace

// The parameters share their names with fields, and inside the initialisers those names mean the
// parameters, so no initialiser here depends on a field set before it.
HeroChallengeProgression::HeroChallengeProgression(UserProgression& userProgression, const GameConfig& gameConfig)
    : gameEventService(userProgression.gameEventService),
      userProgression(userProgression),
      userProgressionData(userProgression.userProgressionData),
      gameConfig(gameConfig),
      attemptProductProgression(gameConfig, userProgression.userProgressionData) {}

void HeroChallengeProgression::Init() {
    // The constructor gave this part only the configuration and the player's data; the whole user
    // progression follows here, so Init belongs before its use.
    attemptProductProgression.Init(userProgression);
}

void HeroChallengeProgression::GetState(LiveEventProgressionData* liveEvent,
                                        EventCallback<HeroChallengeStateDto> callback) {
    if (!userProgressionData.liveEvents.IsValidInstance(liveEvent, "GetState", true)) {
        Refuse(callback, "GetState: Invalid LiveEvent instance " + IdOf(liveEvent));
        return;
    }
    // Held weakly so that a waiting request does not keep an event alive that has been removed in
    // the meantime.
    std::weak_ptr<LiveEventProgressionData> event = userProgressionData.liveEvents.GetLiveEvent(liveEvent->liveEventId);
    gameEventService.GetHeroChallengeState(
        liveEvent->liveEventId,
        Bind(this, [this, event, callback = std::move(callback)](std::optional<GetHeroChallengeStateResponseDto> answer,
                                                                 const MaybeError& error) {
            if (error) {
                if (callback) {
                    callback(std::nullopt, error);
                }
                return;
            }
            // An answer without a body counts as one without a state, and the record below is then
            // replaced by what the parser makes of that.
            std::optional<HeroChallengeStateDto> state = answer ? answer->heroChallenge : std::nullopt;
            if (std::shared_ptr<LiveEventProgressionData> live = event.lock()) {
                live->heroChallenge = HeroChallengeProgressionDataParser::GetHeroChallenge(
                    state, gameConfig, userProgressionData, live->parameters);
            }
            // Saving and answering happen even when the event is gone; the caller then gets the
            // state although no record took it.
            userProgressionData.SaveNow(true);
            if (callback) {
                // The state is moved only now, since the parser above still had to read it.
                callback(std::move(state), std::nullopt);
            }
        }));
}

// True means that the call was passed to GetOpponents, which may still refuse it or answer from
// the record. On false the callback is never called.
bool HeroChallengeProgression::RefreshOpponents(LiveEventProgressionData* liveEvent,
                                                EventCallback<std::vector<HeroChallengePickableBoutData>> callback) {
    if (liveEvent == nullptr || liveEvent->heroChallenge == nullptr || !liveEvent->heroChallenge->NeedsNewOpponents()) {
        return false;
    }
    GetOpponents(liveEvent, std::move(callback));
    return true;
}

void HeroChallengeProgression::GetOpponents(LiveEventProgressionData* liveEvent,
                                            EventCallback<std::vector<HeroChallengePickableBoutData>> callback) {
    const std::string id = IdOf(liveEvent);
    if (!userProgressionData.liveEvents.IsValidInstance(liveEvent, "GetOpponents", true) ||
        liveEvent->heroChallenge == nullptr) {
        Refuse(callback, "Invalid LiveEvent instance " + id);
        return;
    }
    HeroChallengeProgressionData& record = *liveEvent->heroChallenge;
    // Choices already in the record are handed out at once, with a warning and no request. This
    // comes before the test for an active bout, so such choices are returned even when there is
    // one.
    if (record.HasPickableBouts()) {
        if (callback) {
            callback(record.pickableBouts, std::nullopt);
        }
        GrixLogger::LogWarning("Trying to get opponents when already having opponents for {}", id);
        return;
    }
    if (record.HasActiveBout()) {
        const std::string message = "Trying to get opponents when having a bout for " + id;
        GrixLogger::LogError(message);
        Refuse(callback, message);
        return;
    }
    if (requestingOpponents) {
        const std::string message =
            "Trying to request opponents for hero challenge when already requesting opponents for " + id;
        GrixLogger::LogError(message);
        Refuse(callback, message);
        return;
    }
    // Set before the request goes out, so that a second call is refused while the first waits for
    // its answer.
    requestingOpponents = true;
    std::weak_ptr<LiveEventProgressionData> event = userProgressionData.liveEvents.GetLiveEvent(id);
    gameEventService.GetHeroChallengeOpponents(
        id, Bind(this, [this, event, callback = std::move(callback)](std::optional<GetBoutOpponentsResponseDto> answer,
                                                                     const MaybeError& error) {
            // Cleared before the error is looked at, or one failed request would block later ones.
            // It also precedes the callback, which may therefore ask again.
            requestingOpponents = false;
            if (error) {
                if (callback) {
                    callback(std::nullopt, error);
                }
                return;
            }
            std::vector<HeroChallengePickableBoutData> bouts = HeroChallengeProgressionDataParser::GetPickableBouts(
                answer ? answer->possibleOpponents : std::vector<HeroChallengeBoutPreviewDto>());
            std::shared_ptr<LiveEventProgressionData> live = event.lock();
            if (live != nullptr && live->heroChallenge != nullptr) {
                live->heroChallenge->pickableBouts = std::move(bouts);
                // The list was just moved into the record, so it is copied back for the caller;
                // without this line the callback would get the emptied vector. If the event is
                // gone, the parsed list goes to the caller as it is.
                bouts = live->heroChallenge->pickableBouts;
            }
            userProgressionData.SaveNow(true);
            userProgression.playerProfiles->RequestAndRefreshPlayerProfiles();
            if (callback) {
                callback(std::move(bouts), std::nullopt);
            }
        }));
}

void HeroChallengeProgression::SelectOpponent(LiveEventProgressionData* liveEvent, int opponentIndex,
                                              EventCallback<HeroChallengeBoutData> callback) {
    const std::string id = IdOf(liveEvent);
    // The flag is tested before the event, so while one selection waits, a second is refused for
    // other events too.
    if (selectingOpponent) {
        const std::string message =
            "Trying to select opponent for hero challenge when already selecting opponent for " + id;
        GrixLogger::LogError(message);
        Refuse(callback, message);
        return;
    }
    if (!userProgressionData.liveEvents.IsValidInstance(liveEvent, "SelectOpponent", true)) {
        Refuse(callback, "Select Opponent: Invalid LiveEvent instance " + id);
        return;
    }
    selectingOpponent = true;
    std::weak_ptr<LiveEventProgressionData> event = userProgressionData.liveEvents.GetLiveEvent(id);
    // The id is captured by value, because the answer arrives after this method's locals are gone
    // and still needs it to name the cooldown.
    gameEventService.SelectHeroChallengeOpponent(
        id, opponentIndex,
        Bind(this, [this, event, id, callback = std::move(callback)](
                       std::optional<SelectBoutOpponentResponseDto> answer, const MaybeError& error) {
            selectingOpponent = false;
            if (error) {
                if (callback) {
                    callback(std::nullopt, error);
                }
                return;
            }
            // Stays empty when the event or its record is gone, or when the answer brings no bout.
            // The callback then gets neither a bout nor an error, so no error does not by itself
            // mean that there is a bout.
            std::optional<HeroChallengeBoutData> bout;
            std::shared_ptr<LiveEventProgressionData> live = event.lock();
            if (live != nullptr && live->heroChallenge != nullptr) {
                HeroChallengeProgressionData& record = *live->heroChallenge;
                record.bout =
                    HeroChallengeProgressionDataParser::GetBout(answer ? answer->bout : std::nullopt, gameConfig);
                // The choice is made, so the other bouts go; GetOpponents answers from this list
                // as long as the record has bouts to pick.
                record.pickableBouts.clear();
                record.pickBoutCooldown = ResponseDtoTranslator::GetGeneralCooldown(
                    answer ? answer->pickBoutCooldown : std::nullopt, userProgressionData,
                    "HeroChallenge pickBoutCooldown " + id);
                bout = record.bout;
            }
            userProgressionData.SaveNow(true);
            if (callback) {
                callback(std::move(bout), std::nullopt);
            }
        }));
}

void HeroChallengeProgression::UpdateHeroChallengeLineup(LiveEventProgressionData* liveEvent,
                                                         const std::vector<std::string>& unitIds) {
    if (liveEvent == nullptr || liveEvent->heroChallenge == nullptr) {
        return;
    }
    // The record decides first: only a lineup that it reports as updated is sent and saved, and
    // the service's answer is not waited for.
    if (liveEvent->heroChallenge->UpdateLineup(&unitIds, liveEvent->liveEventId)) {
        gameEventService.UpdateHeroChallengeLineup(liveEvent->liveEventId, unitIds);
        userProgressionData.SaveNow(true);
    }
}

void HeroChallengeProgression::UpdateHeroChallengeLineupSpells(LiveEventProgressionData* liveEvent,
                                                               const std::vector<std::string>& newSpellItemIds) {
    if (liveEvent == nullptr || liveEvent->heroChallenge == nullptr) {
        return;
    }
    // Works like the unit lineup above: when the record returns false, nothing is sent or saved.
    if (liveEvent->heroChallenge->UpdateLineupSpell(&newSpellItemIds)) {
        gameEventService.UpdateHeroChallengeLineupSpell(liveEvent->liveEventId, newSpellItemIds);
        userProgressionData.SaveNow(true);
    }
}

void HeroChallengeProgression::Join(LiveEventProgressionData* liveEvent,
                                    EventCallback<std::vector<HeroChallengePickableBoutData>> callback) {
    const std::string id = IdOf(liveEvent);
    // Captures the callback by reference, so it may be used only for the checks below, before the
    // callback is moved into the request.
    auto refuse = [&callback](const std::string& message) {
        GrixLogger::LogError(message);
        Refuse(callback, message);
    };
    if (joining) {
        refuse("Trying to join hero challenge when already joining for " + id);
        return;
    }
    if (!HeroChallengeProgressionData::HasEnoughUnitsToJoin(gameConfig, userProgressionData.units.units)) {
        refuse("Trying to join hero challenge with too few units for " + id);
        return;
    }
    if (!LiveEventsProgressionData::IsLiveEventAvailableToPlay(liveEvent)) {
        refuse("Trying to join hero challenge event when not unlocked for " + id);
        return;
    }
    // Must be set before the call, because GetOpponents can answer before it returns. Set
    // afterwards, the flag would stay true after such an answer and block joining for good.
    joining = true;
    GetOpponents(liveEvent, [this, callback = std::move(callback)](
                                std::optional<std::vector<HeroChallengePickableBoutData>> bouts, MaybeError error) {
        // Early refusals by GetOpponents pass through here as well, so they also end the joining.
        // The flag is cleared before the caller's callback, which may thus try to join again.
        joining = false;
        if (callback) {
            callback(std::move(bouts), std::move(error));
        }
    });
}

void HeroChallengeProgression::ClaimBout(const LiveEventProgressionData* liveEvent) {
    if (liveEvent == nullptr) {
        return;
    }
    // The event passed in is const and serves only for its id; the claim changes the instance that
    // the player's data holds under that id.
    const std::shared_ptr<LiveEventProgressionData> live =
        userProgressionData.liveEvents.GetLiveEvent(liveEvent->liveEventId, false);
    // The lines below use the record and its bout without a further test, so this check has to
    // come first.
    if (live == nullptr || !HeroChallengeProgressionData::ValidateCanClaimBout(live.get())) {
        return;
    }
    HeroChallengeProgressionData& record = *live->heroChallenge;
    // Sent while the bout still has the id that the service needs; only then is the record told of
    // the claim. No answer is awaited, so the claim shows locally at once.
    gameEventService.ClaimHeroChallengeBout(live->liveEventId, record.bout->encounterSetId);
    record.ClaimBout();
    userProgressionData.SaveNow(true);
}

// Does nothing unless an encounter of this event is in progress, and limits the forfeit to one
// started on this client.
bool HeroChallengeProgression::TryAutoForfeitCurrentEncounter(LiveEventProgressionData* liveEvent) {
    if (!userProgressionData.liveEvents.IsHeroChallengeEncounterInProgress(liveEvent)) {
        return false;
    }
    return ForfeitCurrentEncounter(liveEvent, true);
}

bool HeroChallengeProgression::ForfeitCurrentEncounter(LiveEventProgressionData* liveEvent,
                                                       bool onlyForfeitStartedOnThisClient) {
    // The player's live events choose and forfeit the encounter; null means that there was none to
    // forfeit, and then nothing is failed or saved.
    const HeroChallengeEncounterData* encounter =
        userProgressionData.liveEvents.ForfeitCurrentHeroChallengeEncounter(liveEvent, onlyForfeitStartedOnThisClient);
    if (encounter == nullptr) {
        return false;
    }
    // The same round is also failed in the general encounter progress, found by the event's
    // location and the round's id, before one save covers both changes.
    userProgression.encounterProgression->FailEncounterSilently(liveEvent->locationId, encounter->gameRoundId);
    userProgressionData.SaveNow(true);
    return true;
}

}  // namespace grix
