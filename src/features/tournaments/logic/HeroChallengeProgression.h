#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Tracked.h"
#include "sdk/events/PlayerEventSender.h"

namespace grix {

class GameConfig;
class GameEventService;
class UserProgression;
class UserProgressionData;
struct HeroChallengeBoutData;
struct HeroChallengePickableBoutData;
struct HeroChallengeStateDto;
struct LiveEventProgressionData;

/// The offers of tournament attempts. Holds no state of its own.
class HeroChallengeAttemptProductProgression {
public:
    HeroChallengeAttemptProductProgression(const GameConfig& gameConfig, UserProgressionData& userProgressionData)
        : gameConfig(gameConfig), userProgressionData(userProgressionData) {}

    void Init(UserProgression& /*userProgression*/) {}

    const GameConfig& gameConfig;
    UserProgressionData& userProgressionData;
};

/// The PvP tournament of a live event: joining, opponents, the bout's line-up and spells, bout claims and forfeits.
/// Applies the server's answers to the live event's tournament record and saves; refuses at once, with
/// "NOT_ALLOWED", what would double a pending request or what the record does not allow.
class HeroChallengeProgression : public Tracked {
public:
    HeroChallengeProgression(UserProgression& userProgression, const GameConfig& gameConfig);

    /// Called by the facade once every feature object exists.
    void Init();

    void GetState(LiveEventProgressionData* liveEvent, EventCallback<HeroChallengeStateDto> callback);
    /// False, without calling back, when the player has not joined or has opponents already.
    bool RefreshOpponents(LiveEventProgressionData* liveEvent,
                          EventCallback<std::vector<HeroChallengePickableBoutData>> callback);
    void GetOpponents(LiveEventProgressionData* liveEvent,
                      EventCallback<std::vector<HeroChallengePickableBoutData>> callback);
    /// `opponentIndex` is the chosen opponent's place in the server's list.
    void SelectOpponent(LiveEventProgressionData* liveEvent, int opponentIndex,
                        EventCallback<HeroChallengeBoutData> callback);
    void UpdateHeroChallengeLineup(LiveEventProgressionData* liveEvent, const std::vector<std::string>& unitIds);
    void UpdateHeroChallengeLineupSpells(LiveEventProgressionData* liveEvent,
                                         const std::vector<std::string>& newSpellItemIds);
    /// Joining is the first request for opponents.
    void Join(LiveEventProgressionData* liveEvent, EventCallback<std::vector<HeroChallengePickableBoutData>> callback);
    /// Applied locally before the server hears of it; a later full synchronisation corrects a refusal.
    void ClaimBout(const LiveEventProgressionData* liveEvent);
    bool TryAutoForfeitCurrentEncounter(LiveEventProgressionData* liveEvent);
    bool ForfeitCurrentEncounter(LiveEventProgressionData* liveEvent, bool onlyForfeitStartedOnThisClient);

    bool IsJoining() const { return joining; }
    bool IsSelectingOpponent() const { return selectingOpponent; }
    bool IsRequestingOpponents() const { return requestingOpponents; }

    GameEventService& gameEventService;
    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
    HeroChallengeAttemptProductProgression attemptProductProgression;

private:
    bool joining = false;
    bool selectingOpponent = false;
    bool requestingOpponents = false;
};

}  // namespace grix
