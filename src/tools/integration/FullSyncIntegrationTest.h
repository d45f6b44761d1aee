#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Tracked.h"
#include "tools/integration/IIntegrationTestable.h"
#include "tools/integration/ProgressSnapshot.h"

namespace grix {

class GameConfig;
class PlatformIntegrationTest;
class UserProgression;
struct LocationConfig;

/// Proves that the server keeps what the client keeps: a fresh player has the bots play the first world's battles,
/// summons and ranks up units, buys the free chest, crafts every recipe and claims its quests and its inbox, and then
/// a full synchronisation must change none of its progress and raise no discrepancy warning.
class FullSyncIntegrationTest : public IIntegrationTestable, public Tracked {
public:
    /// How often the bots may lose one battle before the step gives up. The start team meets the first world's
    /// harder battles with a fair chance, not a sure one, so the bots lose some of them a few times in a row.
    static constexpr int kTriesPerLocation = 10;

    FullSyncIntegrationTest(PlatformIntegrationTest& platformIntegrationTest, GameConfig& gameConfig,
                            UserProgression& userProgression);
    ~FullSyncIntegrationTest() override;

    void OnUpdate() override {}
    std::vector<NamedTestMethod> GetTests() override;

    /// Each main-story location of the first world, in the content's order, won by the bots in a battle played
    /// through the game's own start and completion, its rewards claimed.
    void PlayFirstWorld(TestCallback callback);
    /// Gold and missing shards by cheat; then every unit is summoned and every upgrade paid for, as a player does.
    void SummonAndRankUp(TestCallback callback);
    void BuyFreeChest(TestCallback callback);
    /// Every quest that can be claimed, or started, one after the other.
    void ClaimQuests(TestCallback callback);
    /// A gift from the server, seen at a full synchronisation and claimed with whatever else the inbox holds.
    void ClaimInbox(TestCallback callback);
    /// The record before and after a full synchronisation, which must hold the same progress, without a warning. The
    /// record is taken once the client's own rules are done with what the steps before left (a quest whose objective
    /// they completed is claimed, one that they opened is started, each in its turn of the quests' rotation): what
    /// changes after that moment is a change of the synchronisation's, not one that the client made meanwhile.
    void FullSyncChangesNothing(TestCallback callback);

    /// The record as the last full synchronisation left it.
    ProgressSnapshot synced;

private:
    void PlayLocation(size_t index, int tries, TestCallback callback);
    void ClaimNextQuest(TestCallback callback);
    /// Calls back once the record has stood still, with no game event left to send, over two rotations of the quests'
    /// automatic steps; fails once it has changed over that many tries.
    void WaitForSettledProgress(int triesLeft, TestCallback callback);
    void CheckSettled(const ProgressSnapshot& before, int triesLeft, TestCallback callback);
    void WaitForUpdates(int updates, TestCallback callback);
    void CompareAcrossAFullSync(TestCallback callback);

    PlatformIntegrationTest& platformIntegrationTest;
    GameConfig& gameConfig;
    UserProgression& userProgression;
    std::vector<const LocationConfig*> firstWorld;
};

}  // namespace grix
