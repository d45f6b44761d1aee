#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Tracked.h"
#include "tools/integration/IIntegrationTestable.h"

namespace grix {

class GameConfig;
class PlatformIntegrationTest;
class UserProgression;
class UserProgressionData;
struct Encounter;

/// Checks the tier rules of the treasure hunts against the back end: four hunt events started by cheat one after the
/// other, the first encounter of each played with a generated result (a win, then three defeats one kill short of the
/// score target), and the hunt's tier, highest tier, score target, power and high score checked after each; then one
/// more battle of the hunt under test, played out as a player plays it.
class TreasureHuntIntegrationTest : public IIntegrationTestable, public Tracked {
public:
    /// The hunt event under test and its encounter under test.
    struct TreasureHuntTestState {
        std::string liveEventId;
        int encounterIndex = 0;
    };

    /// The event configurations of the four starts, by the event number.
    static const std::vector<std::string> kEventConfigIds;

    TreasureHuntIntegrationTest(PlatformIntegrationTest& platformIntegrationTest, UserProgression& userProgression,
                                UserProgressionData& userProgressionData, GameConfig& gameConfig);
    ~TreasureHuntIntegrationTest() override;

    void OnUpdate() override {}
    std::vector<NamedTestMethod> GetTests() override;
    /// Runs the tests one after the other.
    void RunTests(TestCallback callback);

    /// The main story's locations completed on the back end by cheat and on the device.
    void CheatCompletePrerequisitesLocations(TestCallback callback);
    void DoDebugStartTreasureHuntEvent(TestCallback callback, int liveEventNumber);
    /// The first running hunt event whose start cooldown lets a start through now.
    void GetTreasureHuntLiveEventState(TestCallback callback);
    void StartWinTreasureHuntEncounter(TestCallback callback);
    void StartFailTreasureHuntEncounter(TestCallback callback);
    /// The hunt's encounter played out by the bot and reported as the device reports it, won or lost.
    void PlayTreasureHuntEncounter(TestCallback callback);
    /// A win reports as many kills of the hunt's loot unit as the score target, plus the offset.
    void StartEndTreasureHuntEncounter(TestCallback callback, const std::string& liveEventId, int encounterIndex,
                                       bool victory, int scoreTargetOffset);
    /// The event's encounter with the player's treasure-hunt line-up; null without it.
    std::shared_ptr<Encounter> CreateTreasureHuntEncounter(const std::string& liveEventId, int encounterIndex);
    void VerifyStateUpdated(TestCallback callback, int expectedTier, int expectedHighScoreOffset,
                            int expectedHighscoreFromTier);

    TreasureHuntTestState treasureHuntTestState;
    PlatformIntegrationTest& platformIntegrationTest;
    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    GameConfig& gameConfig;
};

}  // namespace grix
