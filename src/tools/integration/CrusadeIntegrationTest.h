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
struct CrusadeProgressionData;
struct RewardResult;
struct Universe;

/// Plays every crusade of the player's record to the end of its last tier against the back end: each crusade is
/// started, its spins and creature boxes claimed, its encounters won with generated results, each completed set's
/// reward claimed (the first choice of each draft) and the next tier started. Run on demand; the root suite ticks it.
class CrusadeIntegrationTest : public IIntegrationTestable, public Tracked {
public:
    CrusadeIntegrationTest(PlatformIntegrationTest& platformIntegrationTest, GameConfig& gameConfig,
                           UserProgression& userProgression, const Universe& universe);
    ~CrusadeIntegrationTest() override;

    /// The step driver: starts the next crusade action once the one before it has answered.
    void OnUpdate() override;
    std::vector<NamedTestMethod> GetTests() override;
    void RunTests(TestCallback callback);

    /// The hero at level 12 and every unit, by cheat.
    void CheatCompletePrerequisites(TestCallback callback);
    /// Arms the driver, which completes the callback once every crusade is completed.
    void ProgressAsync(TestCallback callback);
    void StartAndWinNextEncounter(TestCallback callback);
    void StartFailEncounter(TestCallback callback);
    /// Checks nothing.
    void VerifyCrusadeStateUpdated(TestCallback callback, int expectedTier, int expectedHighScore);

    /// On its last tier with that tier completed.
    static bool IsCompleted(const CrusadeProgressionData& crusade);

    PlatformIntegrationTest& platformIntegrationTest;
    GameConfig& gameConfig;
    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    const Universe& universe;
    std::string crusadeProgressId;
    TestCallback testCallback;
    bool startNextStep = false;

private:
    /// False when the test ends successfully.
    bool NextStep();
    void StartNewCrusade(const CrusadeProgressionData& crusade, TestCallback callback);
    void StartAndCompleteNextEncounter(TestCallback callback, bool victory);
    /// Takes the first choice of each draft before the result is claimed.
    void ClaimRewardResult(const std::shared_ptr<RewardResult>& rewardResult);
    /// Re-arms the driver, or ends the test with the error.
    TestCallback StepAnswer();
    void Fail(const Error& error);
};

}  // namespace grix
