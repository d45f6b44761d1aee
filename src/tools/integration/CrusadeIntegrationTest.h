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
struct Encounter;
struct Product;
struct RewardResult;
struct Universe;

/// Plays every crusade of the player's record to the end of its last tier against the back end: each crusade is
/// started, its spins and creature boxes claimed, its encounters won with generated results, each completed set's
/// reward claimed (the first choice of each draft) and the next tier started. The run's first encounter is played out
/// instead, as a player plays it, and reported as the device reports it. Run on demand; the root suite ticks it.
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
    /// Whether the run's battle played out has been started.
    bool playedAnEncounter = false;

private:
    /// False when the test ends successfully.
    bool NextStep();
    void StartNewCrusade(const CrusadeProgressionData& crusade, TestCallback callback);
    void StartAndCompleteNextEncounter(TestCallback callback, bool victory);
    /// The crusade's next encounter played out by the bot and reported as the device reports it, won or lost.
    void PlayNextEncounter(TestCallback callback);
    /// The crusade's next encounter with the crusade line-up, and in `product` the start product that it needs when
    /// the crusade is on its cooldown or out of energy; null, after failing the step, when there is none.
    std::shared_ptr<Encounter> PrepareNextEncounter(std::shared_ptr<const Product>& product,
                                                    const TestCallback& callback);
    /// Takes the first choice of each draft before the result is claimed.
    void ClaimRewardResult(const std::shared_ptr<RewardResult>& rewardResult);
    /// Re-arms the driver, or ends the test with the error.
    TestCallback StepAnswer();
    void Fail(const Error& error);
};

}  // namespace grix
