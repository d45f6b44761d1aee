/*
 * Buys chests one after another and tallies the shards they bring against the drop weights. The
 * run is a loop made of callbacks: PurchaseChest asks for the weights, OnWeights stores them and
 * buys, and OnChestOpened claims the reward, recounts the shards and calls PurchaseChest again
 * until chestCount is zero. One TestCallback travels along that chain and is completed at its end
 * or at a failure. LogRarity reads the weights and the sorted list that the chain leaves behind,
 * so the log and GetDisplay show the same rows.
 */
#include "tools/integration/LootIntegrationTest.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/PurchaseContext.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitTypeConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "messages/responses/DeveloperResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/integration/PlatformIntegrationTest.h"
#include "ui/framework/NotificationView.h"

namespace grix {
namespace {

// Granted once, before the first purchase, so it has to last for the whole run: spread over 1000
// chests it comes to 9000 a chest.
constexpr int kHardCurrencyForTheRun = 9000000;
constexpr int kGoldForTheRun = 90000000;
constexpr int kHeroLevelForTheRun = 5;
// The needed column counts shards up to this rank; the last step it can include is the one from
// rank 3 to rank 4.
constexpr int kTableRank = 4;
constexpr int kDelayedXpPops = 4;
// This array and the next fix the order of the table's rows and also filter them: a shard whose
// rarity or unit element is not listed gets no row.
constexpr Rarity kTableRarities[] = {Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Legendary};
constexpr UnitElement kTableElements[] = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN,
                                          UnitElement::PURPLE};

// Channels are fractions, with 1 as full strength. They may rise above 1 while a shade is worked
// out; ToByte brings them back into range.
struct LineColor {
    double r = 1;
    double g = 1;
    double b = 1;
    double a = 1;
};

LineColor ElementColor(UnitElement element) {
    switch (element) {
        case UnitElement::RED:
            return {1, 0, 0, 1};
        case UnitElement::GREEN:
            return {0, 1, 0, 1};
        case UnitElement::YELLOW:
            return {1, 1, 0, 1};
        case UnitElement::PURPLE:
            return {1, 0, 1, 1};
        default:
            // An element without a colour of its own is drawn in opaque white, the defaults of
            // LineColor.
            return {};
    }
}

/// Rarer lines are paler and more transparent.
LineColor ForRarity(LineColor color, Rarity rarity) {
    // Each channel is scaled and then lifted by the offset, while the alpha is replaced, not
    // multiplied. Epic red turns (1, 0, 0) into (1.2, 0.4, 0.4) with alpha 0.8, which is printed
    // as FF6666CC.
    const struct {
        Rarity rarity;
        double scale;
        double offset;
        double alpha;
    } shades[] = {{Rarity::Rare, 0.9, 0.2, 0.9}, {Rarity::Epic, 0.8, 0.4, 0.8}, {Rarity::Legendary, 0.7, 0.6, 0.7}};
    for (const auto& shade : shades) {
        if (shade.rarity == rarity) {
            return {color.r * shade.scale + shade.offset, color.g * shade.scale + shade.offset,
                    color.b * shade.scale + shade.offset, shade.alpha};
        }
    }
    // Common has no entry among the shades and keeps the element's plain colour.
    return color;
}

// Rounds first and clamps afterwards: 0.5 gives 128, and an overshoot of 1.2 gives 255 instead of
// 306, so the result fits the two hex digits that GetColor prints.
int ToByte(double channel) {
    return static_cast<int>(std::clamp<long>(std::lround(channel * 255), 0, 255));
}

// Multiplies in 64 bits, because part * 100 leaves the int range once part passes 21,474,836. The
// division truncates, so 2 of 3 gives 66, and a whole of zero gives 0 instead of a division by
// zero.
int Percent(int part, int whole) {
    return whole == 0 ? 0 : static_cast<int>(static_cast<int64_t>(part) * 100 / whole);
}

}  // namespace

// The suite keeps references to these objects and owns none of them, so they must outlive it.
LootIntegrationTest::LootIntegrationTest(PlatformIntegrationTest& platformIntegrationTest, GameConfig& gameConfig,
                                         UserProgression& userProgression)
    : platformIntegrationTest(platformIntegrationTest),
      gameConfig(gameConfig),
      userProgression(userProgression),
      userProgressionData(userProgression.userProgressionData) {}

// The order matters: the player is reset and synchronised before the chests, and the closing wait
// lets the queued game events drain while a refusal can still fail this run. The lambda captures
// this, so the list must not outlive the suite.
std::vector<NamedTestMethod> LootIntegrationTest::GetTests() {
    PlatformIntegrationTest& root = platformIntegrationTest;
    return {root.Step("ResetProgress", &PlatformIntegrationTest::ResetProgress),
            root.Step("PlayFirstLocation", &PlatformIntegrationTest::PlayFirstLocation),
            root.Step("DoFullSync", &PlatformIntegrationTest::DoFullSync),
            root.Step("WaitForFullSync", &PlatformIntegrationTest::WaitForFullSync),
            {"Test", [this](TestCallback callback) { Test(std::move(callback)); }},
            {"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue}};
}

void LootIntegrationTest::RunTests(TestCallback callback) {
    IntegrationTestRunner::RunTests(GetTests(), std::move(callback));
}

void LootIntegrationTest::Test(TestCallback callback) {
    // Tallies are cleared here because the same suite object can run again. From here chestCount
    // counts down the purchases still to make, while numOpenedChests counts up the chests opened.
    gemsCollected.clear();
    weights.clear();
    totalWeights.clear();
    totalCollected.clear();
    numOpenedChests = 0;
    chestCount = kChestsPerRun;

    ItemProgression& items = *userProgression.itemProgression;
    items.Cheat_AddItem(gameConfig.standardItems.hcItem, kHardCurrencyForTheRun, true);
    items.Cheat_AddItem(gameConfig.standardItems.goldItem, kGoldForTheRun, true);
    userProgression.unitProgression->Cheat_SummonAllUnits();
    userProgression.heroProgression->Cheat_SetHeroLevel(kHeroLevelForTheRun);
    PurchaseChest(std::move(callback));
}

void LootIntegrationTest::PurchaseChest(TestCallback callback) {
    if (chestCount == 0) {
        // Completing without an error is what marks the step as passed.
        IntegrationTest::Complete(callback, std::nullopt);
        return;
    }
    --chestCount;
    userProgression.unitProgression->Cheat_DebugUnitLootWeights(
        [this, callback](const std::optional<UnitWeightsResponseDto>& answer) {
            if (!answer) {
                IntegrationTest::Complete(callback, Error("VALIDATION_ERROR", "The server gave no unit-loot weights"));
                return;
            }
            // This copy lives only until the handler returns, so OnWeights copies what it wants to
            // keep. An answer with no entries is passed on as null.
            std::map<std::string, int> newWeights(answer->weightMap.TOTAL.begin(), answer->weightMap.TOTAL.end());
            OnWeights(callback, answer->weightMap.TOTAL.empty() ? nullptr : &newWeights);
        });
}

void LootIntegrationTest::OnWeights(TestCallback callback, const std::map<std::string, int>* newWeights) {
    // The whole run is a single step to the runner, so progress is reported twice per chest to
    // keep the stall watchdog from failing it midway.
    IntegrationTestRunner::ReportProgress();
    if (newWeights == nullptr) {
        // Null does not end the run: the weights of the previous chest stay in use and the
        // purchase goes ahead.
        GrixLogger::LogError("Got no weights");
    } else {
        weights = *newWeights;
    }
    // The sums are rebuilt for each chest, since the loop adds to them. Two shards of the same
    // rarity with weights 30 and 90 give 120.
    totalWeights.clear();
    for (const auto& [itemId, weight] : weights) {
        // Ids that the content lacks and items that are not creature stones stay out of the sums,
        // so a shard's percentage is its share among shards alone.
        const ItemConfig* item = gameConfig.GetItem(itemId, false);
        if (item != nullptr && item->itemType == ItemType::CreatureStone) {
            totalWeights[GetTotalWeightId(item)] += weight;
        }
    }

    const std::shared_ptr<const Product> chest = gameConfig.GetProduct(kChestProductId, false);
    if (chest == nullptr) {
        IntegrationTest::Complete(callback, Error("VALIDATION_ERROR", "The content has no product product_chest_1"));
        return;
    }
    const bool started = userProgression.productProgression->PurchaseProduct(
        chest, true, PurchaseContext::Store, 1, nullptr, {},
        [this, callback](const std::shared_ptr<RewardResult>& rewardResult, const MaybeError& error) {
            if (error) {
                // The first refused purchase ends the run, and the remaining chests are not
                // bought.
                IntegrationTest::Complete(callback, error);
                return;
            }
            if (rewardResult == nullptr) {
                IntegrationTest::Complete(callback, Error("VALIDATION_ERROR", "The chest gave no reward"));
                return;
            }
            OnChestOpened(callback, *rewardResult);
        });
    // A purchase that does not start fails the step at once, so it is not left open until the
    // watchdog ends it.
    if (!started) {
        IntegrationTest::Complete(callback, Error("VALIDATION_ERROR", "The chest cannot be bought"));
    }
}

void LootIntegrationTest::OnChestOpened(TestCallback callback, const RewardResult& rewardResult) {
    IntegrationTestRunner::ReportProgress();
    // The order is claim, then summon and upgrade, then count. Shards spent by the upgrades are
    // not lost from the table, because GetGemsCollected adds what was used to what is still held.
    userProgression.inboxProgression->ClaimRewardResult(std::make_shared<RewardResult>(rewardResult));
    ++numOpenedChests;

    userProgression.unitProgression->SummonAllAvailableUnits();
    userProgression.unitProgression->ApplyAllAvailableUnitUpgrades();
    for (int i = 0; i < kDelayedXpPops; ++i) {
        userProgressionData.inbox.PopAndApplyDelayedXp();
    }

    for (const ItemAmountConfig& item : rewardResult.everything.items) {
        if (item.item != nullptr) {
            // This tally adds up over the run and covers all items of the rewards, unlike
            // gemsCollected, which is read afresh from the player's progress below.
            totalCollected[item.item->id] += item.amount;
        }
    }

    gemsCollected.clear();
    sortedGemsCollected.clear();
    for (const UnitTypeConfig* unit : gameConfig.playerUnits) {
        if (unit->gem == nullptr) {
            // Skipping these units also keeps null items out of the sorted list, whose comparison
            // reads item->id.
            continue;
        }
        const int collected = GetGemsCollected(unit);
        gemsCollected[unit->gem->id] = collected;
        sortedGemsCollected.emplace_back(unit->gem, collected);
    }
    // The highest amount comes first, and equal amounts are ordered by descending id: a with 5, b
    // with 5 and c with 9 come out as c, b, a. The tie rule keeps rows from swapping places
    // between chests.
    std::ranges::stable_sort(sortedGemsCollected, [](const ItemAmountConfig& a, const ItemAmountConfig& b) {
        if (a.amount != b.amount) {
            return a.amount > b.amount;
        }
        return a.item->id > b.item->id;
    });

    Log(nullptr);
    PurchaseChest(std::move(callback));
}

std::string LootIntegrationTest::GetDisplay() const {
    std::string table;
    Log(&table);
    // Before the first chest there are no rows, and the table consists only of the three newlines
    // that separate the four rarities.
    return fmt::format("<size=\"26\">Chests Opened: {}\n{}</size>", numOpenedChests, table);
}

void LootIntegrationTest::Log(std::string* sb) const {
    for (size_t i = 0; i < std::size(kTableRarities); ++i) {
        for (const UnitElement element : kTableElements) {
            LogRarity(sb, kTableRarities[i], element);
        }
        // The blank line goes between rarities, not after the last one, and only into the text;
        // the log gets rows alone.
        if (sb != nullptr && i + 1 < std::size(kTableRarities)) {
            *sb += '\n';
        }
    }
}

// Appends the rows of one rarity and element. It scans the whole sorted list and keeps its order,
// so within each group the most collected shard comes first.
void LootIntegrationTest::LogRarity(std::string* sb, Rarity rarity, UnitElement element) const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    for (const ItemAmountConfig& entry : sortedGemsCollected) {
        const ItemConfig* item = entry.item;
        // The null checks must stay ahead of the reads that depend on them, since the condition
        // stops at the first true part.
        if (item == nullptr || item->itemType != ItemType::CreatureStone || item->rarity != rarity || !item->gem ||
            item->gem->unlocks == nullptr || item->gem->unlocks->element != element) {
            continue;
        }
        const UnitTypeConfig* unit = item->gem->unlocks;
        const int needed = GetShardsNeeded(unit, kTableRank);
        const auto weight = weights.find(item->id);
        // A shard without a weight is still listed, with 0 and 0%.
        const int itemWeight = weight == weights.end() ? 0 : weight->second;
        const auto total = totalWeights.find(GetTotalWeightId(item));
        const int rarityWeight = total == totalWeights.end() ? 0 : total->second;
        const bool available = userProgressionData.units.IsUnitAvailable(unit, serverNow);

        // With 40 of 80 shards collected and a weight of 30 out of 120 for the rarity, the row
        // starts with "40/80 (50%)" and shows "30 25%" after the item id.
        const std::string line = fmt::format("{}/{} ({}%) {} {} {} {}%{}", entry.amount, needed,
                                             Percent(entry.amount, needed), EnumName(rarity), item->id, itemWeight,
                                             Percent(itemWeight, rarityWeight), available ? "" : " NOT DISCOVERED");
        const std::string colored = NotificationView::ColorText(line, GetColor(unit->element, unit->rarity, available));
        if (sb != nullptr) {
            *sb += colored;
            *sb += '\n';
        } else {
            GrixLogger::LogDebug(colored);
        }
    }
}

// Adds the shards that unlock the unit to the slot costs of each rank from its start rank up to,
// but not including, the target. With 80 to unlock, start rank 2, target 4, six slots per rank and
// slot costs of 5 and 10, the result is 80 + 30 + 60 = 170.
int LootIntegrationTest::GetShardsNeeded(const UnitTypeConfig* unit, int rank) const {
    if (unit == nullptr || unit->gem == nullptr || !unit->gem->gem) {
        return 0;
    }
    int needed = unit->gem->gem->numGemsToUnlockUnit;
    for (int atRank = unit->startRank; atRank < rank; ++atRank) {
        // A unit without an upgrade table or a cost table adds nothing for the rank, so the unlock
        // amount alone remains.
        const int slots = unit->upgradeTable ? unit->upgradeTable->GetNumSlots(atRank) : 0;
        const int costPerSlot =
            unit->unitRankCostReward ? unit->unitRankCostReward->GetCostRewardAtRank(atRank).slotInShardCost : 0;
        needed += costPerSlot * slots;
    }
    return needed;
}

int LootIntegrationTest::GetGemsCollected(const UnitTypeConfig* unit) const {
    return userProgressionData.units.GetGemsUsed(unit) + userProgressionData.items.GetAmountOf(unit->gem);
}

// OnWeights writes the sums and LogRarity reads them through this same key, so both sides must
// keep using it. It takes the rarity of the unlocked unit, not that of the item.
std::string LootIntegrationTest::GetTotalWeightId(const ItemConfig* item) {
    if (item == nullptr || !item->gem || item->gem->unlocks == nullptr) {
        return {};
    }
    return EnumName(item->gem->unlocks->rarity);
}

std::string LootIntegrationTest::GetColor(UnitElement element, Rarity rarity, bool available) {
    LineColor color = ForRarity(ElementColor(element), rarity);
    if (!available) {
        // Dimming happens before the clamp, so it works on the overshoot as well: epic red goes
        // from (1.2, 0.4, 0.4, 0.8) to (0.84, 0.28, 0.28, 0.56), printed as D647478F.
        color = {color.r * 0.7, color.g * 0.7, color.b * 0.7, color.a * 0.7};
    }
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
}

}  // namespace grix
