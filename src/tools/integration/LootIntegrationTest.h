#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "content/items/ItemAmountConfig.h"
#include "tools/integration/IIntegrationTestable.h"

namespace grix {

class GameConfig;
class PlatformIntegrationTest;
class UserProgression;
class UserProgressionData;
enum class UnitElement;
struct ItemConfig;
struct UnitTypeConfig;

/// Checks the shards that chests give against the server's drop weights: a fresh player buys a chest a thousand times,
/// asking for the weights before each, and after each the table of shards collected per creature, by rarity and
/// element, with each shard's share of its rarity's weight, goes to the log and to the test scene's status text.
class LootIntegrationTest : public IIntegrationTestable {
public:
    static constexpr int kChestsPerRun = 1000;
    static constexpr const char* kChestProductId = "product_chest_1";

    LootIntegrationTest(PlatformIntegrationTest& platformIntegrationTest, GameConfig& gameConfig,
                        UserProgression& userProgression);

    void OnUpdate() override {}
    std::vector<NamedTestMethod> GetTests() override;
    void RunTests(TestCallback callback);

    /// The chest run.
    void Test(TestCallback callback);
    /// "Chests Opened: N" and the table, in a rich-text size tag.
    std::string GetDisplay() const;
    /// Writes the table into the text, or to the debug log without one.
    void Log(std::string* sb) const;

    /// The shards that take the unit from nothing to the rank.
    int GetShardsNeeded(const UnitTypeConfig* unit, int rank) const;
    /// Spent on the unit, and held.
    int GetGemsCollected(const UnitTypeConfig* unit) const;
    /// The rarity's name of the unit that the shard unlocks.
    static std::string GetTotalWeightId(const ItemConfig* item);
    /// RRGGBBAA.
    static std::string GetColor(UnitElement element, Rarity rarity, bool available);

    PlatformIntegrationTest& platformIntegrationTest;
    GameConfig& gameConfig;
    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    std::map<std::string, int> weights;
    std::map<std::string, int> totalWeights;
    std::map<std::string, int> totalCollected;
    std::map<std::string, int> gemsCollected;
    std::vector<ItemAmountConfig> sortedGemsCollected;
    int numOpenedChests = 0;
    int chestCount = 0;

private:
    void PurchaseChest(TestCallback callback);
    void OnWeights(TestCallback callback, const std::map<std::string, int>* newWeights);
    void OnChestOpened(TestCallback callback, const struct RewardResult& rewardResult);
    void LogRarity(std::string* sb, Rarity rarity, UnitElement element) const;
};

}  // namespace grix
