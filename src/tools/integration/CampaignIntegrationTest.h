#pragma once

#include <set>

#include "tools/integration/IIntegrationTestable.h"
#include "tools/integration/PlatformIntegrationTest.h"

namespace grix {

class GameConfig;
class UserProgression;
struct LocationConfig;
struct Universe;

/// Pushes a fresh player through the whole campaign against the back end: resources by cheat, every unit summoned
/// and upgraded, the free chest, the first-time experience, the daily reward, every main-story encounter and quest,
/// then every heroic encounter and raid, and at last the arena's opponents and the dynamic products. One per campaign
/// sequence of the root suite, which ticks it.
class CampaignIntegrationTest : public IIntegrationTestable, public Tracked {
public:
    CampaignIntegrationTest(GameConfig& gameConfig, UserProgression& userProgression, const Universe& universe);
    ~CampaignIntegrationTest() override;

    /// The step driver of the campaign test.
    void OnUpdate() override;
    std::vector<NamedTestMethod> GetTests() override;

    /// Arms the driver, which completes the callback.
    void CampaignProgressAsync(TestCallback callback);
    void GetPvps(TestCallback callback);
    void TestGetDynamicProducts(TestCallback callback);
    /// Raids the first won location to its limit, buys its restart and raids it once more.
    void TestRaidRestart(TestCallback callback);
    /// Whether the free chest was bought.
    bool OpenFreeChest(TestCallback callback);
    /// Starts at most one campaign action, which ends with the callback; false when nothing is left to do.
    bool NextCampaignStep(TestCallback callback);

    GameConfig& gameConfig;
    UserProgression& userProgression;
    const Universe& universe;
    std::set<const LocationConfig*> startedHeroicLocations;
    std::set<const LocationConfig*> startedRaidedLocations;
    TestCallback campaignTestCallback;
    TestCallback raidRestartCallback;
    const LocationConfig* raidRestartLocation = nullptr;
    bool raidRestartBought = false;
    bool startNextCampaignStep = false;
    int campaignRequests = 0;
    PlatformIntegrationTest::PvpResponseData pvpState;

private:
    void RaidAgain();
    void OnRaidRefused(const MaybeError& error);
    void OnGetPvpData(bool success, const std::vector<PvpEncounterProgressionData>* encounters,
                      const std::string* encounterSetId);
    void Prepare();
    bool StartMainStoryOrQuest(const TestCallback& callback);
    bool StartHeroicEncounter(const TestCallback& callback);
    bool StartRaid(const TestCallback& callback);

    TestCallback getPvpsCallback;
};

}  // namespace grix
