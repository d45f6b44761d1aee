#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Enum.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "core/math/GlobalRandom.h"
#include "progress/rewards/RewardContentCalculator.h"
#include "progress/rewards/RewardUtil.h"
#include "progression/HeadlessGlobals.h"
#include "support/TestHook.h"
#include "support/tools/HeadlessPackageTest.h"
#include "tools/headless/LevelTestResult.h"

namespace grix {
namespace {

const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

constexpr int kWorlds = 5;
constexpr int kLocationsPerWorld = 6;

std::string LocationId(int world, int location) {
    return fmt::format("world{}_ms_00{}0", world, location);
}

/// The package's own content and catalogue, played by the balancing simulator in a folder of its own.
class CampaignLevels : public HeadlessPackageTest {
protected:
    /// Plays `runs` battles of each location at one encounter, with a team at the encounter's power.
    /// With `levels`, those levels are played at the one location instead of its encounter.
    std::vector<LevelTestResult> Play(const std::vector<std::string>& locations, int encounterIndex, int runs,
                                      const char* bot, const std::vector<std::string>& levels = {}) {
        const auto quoted = [](const std::vector<std::string>& list) {
            std::string ids;
            for (const std::string& id : list) {
                ids += fmt::format("{}\"{}\"", ids.empty() ? "" : ", ", id);
            }
            return ids;
        };
        return PlayBotRuns(fmt::format(R"({{"locationIds": [{}], "levelIds": [{}], "encounterIndex": {}, "numRuns": {},
                                     "aiDifficulty": "{}", "enemyAiDifficulty": "{}", "validateReplay": true,
                                     "timeoutMs": 60000,
                                     "playerTeam": {{"autoTeam": true, "autoTeamPowerFromEncounter": true}}}})",
                                       quoted(locations), quoted(levels), encounterIndex, runs, bot, bot));
    }

public:
    static std::vector<std::string> World(int world) {
        std::vector<std::string> ids;
        for (int location = 1; location <= kLocationsPerWorld; ++location) {
            ids.push_back(LocationId(world, location));
        }
        return ids;
    }
};

/// The map starts a campaign place's first encounter, and the second, heroic one of a boss or elite place; never a
/// third.
bool TheMapStarts(const LocationConfig& location, size_t index) {
    return index == 0 || (index == 1 && location.HasHeroic());
}

// A boss place's marker starts its first encounter, which its intro announces: the boss is fought there, and again
// only in the place's heroic battle.
TEST_F(CampaignLevels, EveryBossOfTheCampaignIsABattleThatTheMapStarts) {
    std::set<std::string> bosses;
    for (const LocationConfig* location : root->gameConfig->allLocations) {
        if (!location->id.starts_with("world")) {
            continue;
        }
        SCOPED_TRACE(location->id);
        for (size_t index = 0; index < location->encounters.size(); ++index) {
            const Level* level = location->encounters[index]->asset;
            if (level == nullptr || !level->data.bossLevel) {
                continue;
            }
            bosses.insert(level->data.id);
            EXPECT_TRUE(TheMapStarts(*location, index)) << level->data.id << " is encounter " << index
                                                        << " of a place of the type " << EnumName(location->type);
            const Level* first = location->encounters.front()->asset;
            EXPECT_TRUE(first != nullptr && first->data.bossLevel)
                << "the place's marker starts a battle without its boss, " << location->encounters.front()->levelId;
        }
    }
    EXPECT_EQ(bosses.size(), static_cast<size_t>(kWorlds + 3))
        << "each world's boss and the last three worlds' mini bosses";
}

// The later encounters of a plain place are played by the balancing runs alone: what they held would never reach a
// player. A first win takes the place of the battle's own reward, so it hands out the battle's items too.
TEST_F(CampaignLevels, OnlyTheBattlesThatTheMapStartsGiveRewardsOrTeach) {
    for (const LocationConfig* location : root->gameConfig->allLocations) {
        if (!location->id.starts_with("world")) {
            continue;
        }
        for (size_t index = 0; index < location->encounters.size(); ++index) {
            const EncounterConfig& encounter = *location->encounters[index];
            SCOPED_TRACE(fmt::format("{}, encounter {} ({})", location->id, index, encounter.levelId));
            if (!TheMapStarts(*location, index)) {
                EXPECT_EQ(encounter.reward, nullptr) << "a reward that no win brings";
                EXPECT_EQ(encounter.firstTimeReward, nullptr) << "a first win's reward that no win brings";
                ASSERT_NE(encounter.asset, nullptr);
                EXPECT_FALSE(encounter.asset->tutorial.IsSet()) << "a lesson that no battle shows";
                continue;
            }
            if (encounter.reward == nullptr || encounter.firstTimeReward == nullptr ||
                encounter.firstTimeReward->GetLoot() == nullptr) {
                continue;
            }
            for (const auto& [itemId, item] : encounter.reward->GetItems()) {
                EXPECT_TRUE(encounter.firstTimeReward->GetItems().contains(itemId))
                    << "the first win leaves out " << itemId << " of every other win";
            }
        }
    }
}

// The pre-game's "Win to get" names every kind of thing that the win pays: a first win's chest or loot node as well
// as its table, whose stones may be any creature's and so are counted among the creature shards.
TEST_F(CampaignLevels, TheRewardsPreviewNamesEverythingThatTheWinOfABattleCanPay) {
    const GameConfig& content = *root->gameConfig;
    const StandardItems* standard = root->universe->standardItems;
    ASSERT_NE(standard, nullptr);
    for (const LocationConfig* location : content.allLocations) {
        if (!location->id.starts_with("world")) {
            continue;
        }
        for (size_t index = 0; index < location->encounters.size(); ++index) {
            const EncounterConfig& encounter = *location->encounters[index];
            if (!TheMapStarts(*location, index)) {
                continue;
            }
            for (const bool firstTime : {true, false}) {
                const std::shared_ptr<const Reward> reward = encounter.GetReward(firstTime);
                if (reward == nullptr) {
                    continue;
                }
                SCOPED_TRACE(
                    fmt::format("{}, encounter {}, {} win", location->id, index, firstTime ? "first" : "later"));
                const int heroLevel = encounter.enemyLevel;
                RewardPreviewInfo preview = RewardUtil::GetRewardPreviewInfo(*root->universe, content, reward.get());
                RewardUtil::AddLootNodeRanges(*root->universe, reward.get(), heroLevel, preview);
                const auto shows = [&preview](const Item* asset) {
                    return std::ranges::any_of(preview.guaranteedLoot,
                                               [asset](const ItemMinMaxAmount& entry) {
                                                   return entry.item == asset && entry.maxAmount > 0;
                                               }) ||
                           std::ranges::any_of(preview.atLeastLoot,
                                               [asset](const ItemAmount& entry) { return entry.item == asset; });
                };
                if (reward->xp > 0) {
                    EXPECT_TRUE(shows(standard->xpItem)) << "the hero's experience";
                }
                const LootContent pays = RewardContentCalculator::GetContent(
                    content, *reward, heroLevel, nullptr, LootNodeContentCalculator::Filter::ShowAll);
                EXPECT_FALSE(pays.possibleItems.empty());
                for (const ItemMinMax& paid : pays.possibleItems) {
                    ASSERT_NE(paid.item, nullptr);
                    const bool shown = shows(paid.item->GetItemAsset()) ||
                                       (paid.item->itemType == ItemType::CreatureStone && shows(standard->sunGemsItem));
                    EXPECT_TRUE(shown) << "leaves out " << paid.item->id;
                }
            }
        }
    }
}

TEST_F(CampaignLevels, EveryEncounterHasItsDesignedLevelAndEveryUnitItsAsset) {
    const GameConfig& content = *root->gameConfig;
    int campaignLevels = 0;
    for (const LocationConfig* location : content.allLocations) {
        SCOPED_TRACE(location->id);
        ASSERT_FALSE(location->encounters.empty());
        for (const auto& encounter : location->encounters) {
            SCOPED_TRACE(encounter->levelId);
            const Level* level = encounter->asset;
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(level->data.id, encounter->levelId);
            if (location->id.starts_with("world")) {
                EXPECT_GT(level->playerUnitColors.size(), 1u) << "a line-up of more than one colour can play it";
                campaignLevels += 1;
            }
        }
    }
    EXPECT_EQ(campaignLevels, 2 * kLocationsPerWorld + 3 * kLocationsPerWorld * (kWorlds - 1));

    for (const Level* level : root->universe->levels) {
        ASSERT_NE(level, nullptr);
        SCOPED_TRACE(level->data.id);
        for (const GridDefinition* grid : {&level->gridDefinition, &level->enemyGridDefinition}) {
            for (const Wave& wave : grid->waves) {
                for (const auto& item : wave.units_new.Values()) {
                    if (item != nullptr && item->unitType != nullptr) {
                        EXPECT_NE(content.GetUnit(item->unitType->data.id), nullptr)
                            << item->unitType->data.id << " has no numbers in the content";
                    }
                }
            }
        }
    }
    for (const UnitType* type : root->universe->units) {
        ASSERT_NE(type, nullptr);
        EXPECT_NE(content.GetUnit(type->data.id), nullptr) << type->data.id;
    }
}

/// One encounter of a set of locations: the levels are played in batches, so that they spread over the test run.
struct LevelBatch {
    std::string name;
    std::vector<std::string> locations;
    int encounterIndex = 0;
    /// The levels of a game mode's own, played at its location.
    std::vector<std::string> levels;

    size_t Size() const { return levels.empty() ? locations.size() : levels.size(); }
};

void PrintTo(const LevelBatch& batch, std::ostream* out) {
    *out << batch.name;
}

std::vector<LevelBatch> AllLevelBatches() {
    std::vector<LevelBatch> batches;
    for (int world = 1; world <= kWorlds; ++world) {
        // The first world has two levels a location, the others three.
        for (int encounterIndex = 0; encounterIndex < (world == 1 ? 2 : 3); ++encounterIndex) {
            batches.push_back({fmt::format("World{}Level{}", world, encounterIndex + 1), CampaignLevels::World(world),
                               encounterIndex});
        }
    }
    // The proving ground's boss and behaviour fights are played by the developer levels' own test.
    // The treasure caves' tiers, three sets each, and the guild challenge's gate and tower.
    for (const char* rarity : {"common", "rare", "epic"}) {
        LevelBatch caves{fmt::format("TreasureCaves_{}", rarity), {"location_treasure_caves"}};
        for (int tier = 1; tier <= 3; ++tier) {
            for (int set = 1; set <= 3; ++set) {
                caves.levels.push_back(fmt::format("treasure_caves_{}_{}_{}", rarity, tier, set));
            }
        }
        batches.push_back(caves);
    }
    LevelBatch challenge{"GuildChallenge", {"location_guild_challenge"}};
    for (const char* fortification : {"gate", "tower"}) {
        for (int tier = 1; tier <= 2; ++tier) {
            challenge.levels.push_back(fmt::format("guild_challenge_{}_{}", fortification, tier));
        }
    }
    batches.push_back(challenge);
    return batches;
}

class CampaignLevelBatches : public CampaignLevels, public testing::WithParamInterface<LevelBatch> {};

TEST_P(CampaignLevelBatches, TheHardBotPlaysEachToItsEndAndItsReplaysHold) {
    const LevelBatch& batch = GetParam();
    std::map<std::string, int> played;
    for (const LevelTestResult& result : Play(batch.locations, batch.encounterIndex, 1, "Hard", batch.levels)) {
        ASSERT_NE(result.level, nullptr);
        SCOPED_TRACE(result.level->data.id);
        EXPECT_TRUE(result.levelOk);
        ASSERT_NE(result.gameResult, nullptr) << "the battle ended";
        EXPECT_FALSE(result.crash);
        EXPECT_TRUE(result.validationDone);
        EXPECT_TRUE(result.validationResult.validationSuccessful);
        EXPECT_TRUE(result.validationResult.scoresIdentical);
        played[result.level->data.id] += 1;
    }
    EXPECT_EQ(played.size(), batch.Size());
}

INSTANTIATE_TEST_SUITE_P(EveryCampaignLevel, CampaignLevelBatches, testing::ValuesIn(AllLevelBatches()),
                         [](const testing::TestParamInfo<LevelBatch>& info) { return info.param.name; });

TEST(CampaignLevelBatchList, HoldsEveryCampaignAndModeTierLevelOnce) {
    size_t levels = 0;
    for (const LevelBatch& batch : AllLevelBatches()) {
        levels += batch.Size();
    }
    EXPECT_EQ(levels, 84u + 27u + 4u);
}

TEST_F(CampaignLevels, TheFirstWorldIsWonByTheHardBotAndItsTurnChallengesClearlyLessOftenByTheDumbOne) {
    constexpr int kRuns = 4;
    // The battles and wins of each bot, of all the world's battles and of its turn challenges alone.
    std::map<std::string, int> wins;
    std::map<std::string, int> battles;
    std::map<std::string, int> challengeWins;
    std::map<std::string, int> challenges;
    for (const char* bot : {"Hard", "Dumb"}) {
        for (int encounterIndex = 0; encounterIndex < 2; ++encounterIndex) {
            // Fixed seeds for the battles and the bot's line-ups, the same for each bot and pass whatever the battles
            // before them took, so that the rates are the same on every run.
            SeedGenerator::Initialize(20);
            GlobalRandom::Initialize(20);
            for (const LevelTestResult& result : Play(World(1), encounterIndex, kRuns, bot)) {
                ASSERT_NE(result.gameResult, nullptr);
                ASSERT_NE(result.level, nullptr);
                if (!result.level->gridDefinition.waves.empty()) {
                    // A lesson's designed board is there to be won by anyone.
                    continue;
                }
                const bool won = result.gameResult->IsVictory();
                battles[bot] += 1;
                wins[bot] += won ? 1 : 0;
                if (result.level->data.gameEndConditions.loseAfterTurns > 0 && !result.level->data.bossLevel) {
                    challenges[bot] += 1;
                    challengeWins[bot] += won ? 1 : 0;
                }
            }
        }
    }
    ASSERT_EQ(battles["Hard"], battles["Dumb"]);
    ASSERT_GE(battles["Hard"], kLocationsPerWorld * kRuns) << "most of the world's battles are no lessons";
    ASSERT_GT(challenges["Hard"], 0) << "the world has turn challenges";
    const double hard = static_cast<double>(wins["Hard"]) / battles["Hard"];
    const double dumb = static_cast<double>(wins["Dumb"]) / battles["Dumb"];
    EXPECT_GE(hard, 0.8) << wins["Hard"] << " of " << battles["Hard"];
    EXPECT_GT(hard, dumb) << "hard " << hard << ", dumb " << dumb;
    // The rest of the world, its boss too, is a fight that a newcomer wins; what the dumb bot loses are the turn
    // challenges, which the hard one meets clearly more often.
    const double hardInTime = static_cast<double>(challengeWins["Hard"]) / challenges["Hard"];
    const double dumbInTime = static_cast<double>(challengeWins["Dumb"]) / challenges["Dumb"];
    EXPECT_GE(hardInTime - dumbInTime, 0.4) << "hard " << challengeWins["Hard"] << " of " << challenges["Hard"]
                                            << ", dumb " << challengeWins["Dumb"] << " of " << challenges["Dumb"];
}

}  // namespace
}  // namespace grix
