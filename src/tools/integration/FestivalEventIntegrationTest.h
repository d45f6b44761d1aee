#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Tracked.h"
#include "tools/integration/IIntegrationTestable.h"
#include "tools/integration/PlatformIntegrationTest.h"

namespace grix {

class GameConfig;
class UserProgression;
struct Encounter;
struct LiveEventEncounterProgressionData;
struct LiveEventProgressionData;

/// The festival live event against the back end: a strong player synchronised with the server, and the building
/// blocks that start the festival by cheat, check it, choose a line-up for one of its boss-arena encounters, play such
/// an encounter with a chosen outcome and damage while expecting given errors, play one out as a player does, and
/// check an encounter's score.
class FestivalEventIntegrationTest : public IIntegrationTestable, public Tracked {
public:
    struct FestivalEventTestState {
        std::shared_ptr<LiveEventProgressionData> mainEvent;
    };

    FestivalEventIntegrationTest(PlatformIntegrationTest& platformIntegrationTest, UserProgression& userProgression,
                                 GameConfig& gameConfig);
    ~FestivalEventIntegrationTest() override;

    void OnUpdate() override {}
    std::vector<NamedTestMethod> GetTests() override;
    void RunTests(TestCallback callback);

    void CheatAll(TestCallback callback);
    void DebugStartFestivalEvent(TestCallback callback);
    void ValidateFestivalEventStarted(TestCallback callback);
    void SetFestivalEventLineup(int childEventIndex, int encounterIndex, TestCallback callback);
    /// An empty expected error means none is expected.
    void StartCompleteBossArenaEncounter(PlatformIntegrationTest::CompleteType completeType, int damageDealt,
                                         int childEventIndex, int encounterIndex, TestCallback callback,
                                         const std::string& expectedStartError,
                                         const std::string& expectedCompleteError);
    /// The boss-arena encounter as the festival makes it of the child event's record, with the campaign line-up, played
    /// out by the bot and reported as the device reports it, won or lost (`PlatformIntegrationTest::StartAndPlay`).
    void PlayBossArenaEncounter(int childEventIndex, int encounterIndex, TestCallback callback);
    /// A score other than the expected one fails the step.
    void ValidateEncounterScore(int expectedScore, int childEventIndex, int encounterIndex, TestCallback callback);
    /// True when the check completed the callback.
    static bool CallbackHandleExpectedError(const TestCallback& callback, const std::string& expectedError,
                                            const MaybeError& actualError, bool onlyCallbackOnFail);

    PlatformIntegrationTest& platformIntegrationTest;
    UserProgression& userProgression;
    GameConfig& gameConfig;
    std::optional<FestivalEventTestState> festivalEventTestState;
    int counter = 0;

private:
    /// The child event's encounter under test; null, after failing the step with a reason, when there is none.
    LiveEventEncounterProgressionData* EncounterOrFail(int childEventIndex, int encounterIndex,
                                                       const TestCallback& callback,
                                                       LiveEventProgressionData** childEvent = nullptr);
    std::shared_ptr<Encounter> GetBossArenaEncounter(const LiveEventProgressionData& childEvent,
                                                     const LiveEventEncounterProgressionData& record,
                                                     int encounterIndex);
};

}  // namespace grix
