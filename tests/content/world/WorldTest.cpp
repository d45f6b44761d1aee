/*
 * Checks reads by encounter index on a location, the online rule for starting an encounter, the
 * conversion of collection filters into a simple lock, and the parsing and building of deep links.
 * Two helpers build filters and turn a lock into text, so that a refused lock compares as "none".
 * Errors that are meant to be logged are announced to TestLog before the call that causes them.
 */
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/loot/Reward.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/DeepLink.h"
#include "content/world/LocationConfig.h"
#include "support/TestLog.h"

namespace grix {
namespace {

using Part = DeepLink::DeepLinkPart;

LineupFilterConfig OneUnit(std::vector<UnitFilterConfig> filters) {
    return {.min = 1, .unitFilters = UnitFiltersConfig{std::move(filters)}};
}

std::string SimpleLockOf(std::vector<LineupFilterConfig> filters) {
    const auto lock = CollectionLockConfigFactory::Create(LineupFiltersConfig{std::move(filters)}, "gate");
    return lock ? lock->GetDebugText() : "none";
}

TEST(LocationConfig, ReadsEncountersByIndex) {
    // Both rewards are empty, so the checks below tell them apart by pointer alone.
    const auto reward = std::make_shared<Reward>();
    const auto firstReward = std::make_shared<Reward>();
    const EncounterConfig encounter{
        .levelId = "glade", .enemyLevel = 3, .reward = reward, .firstTimeReward = firstReward};
    LocationConfig location{.encounters = {std::make_shared<EncounterConfig>(encounter)}};

    EXPECT_EQ(location.GetReward(0, true), firstReward);
    EXPECT_EQ(location.GetReward(0, false), reward);
    EXPECT_EQ(location.GetEnemyLevel(0), 3);
    // Index 5 lies past the single encounter and yields the level 10 instead; index -1 likewise
    // yields no reward.
    EXPECT_EQ(location.GetEnemyLevel(5), 10);
    EXPECT_EQ(location.GetReward(-1, true), nullptr);

    EXPECT_TRUE(location.CalcMainStory());
    location.dev = true;
    EXPECT_FALSE(location.CalcMainStory());
}

TEST(LocationConfig, OnlyTrainingAndFirstCampaignEncountersStartOffline) {
    EXPECT_FALSE((LocationConfig{.type = LocationType::CampaignBoss}.StartRequiresOnline(0)));
    EXPECT_TRUE((LocationConfig{.type = LocationType::Campaign}.StartRequiresOnline(1)));
    EXPECT_TRUE((LocationConfig{.type = LocationType::Bounty}.StartRequiresOnline(0)));
    EXPECT_FALSE((LocationConfig{.type = LocationType::Bounty, .training = true}.StartRequiresOnline(1)));
}

TEST(CollectionLockConfig, IsOneOfARarityOrOneOfEveryColour) {
    const UnitFilterConfig epic{.rarities = {{Rarity::Epic}}};
    std::vector<LineupFilterConfig> everyColour;
    for (const UnitElement element : LineupRestriction::allLineupElements) {
        // Each entry asks for one unit by two filters, its colour and the shared rarity. With one
        // entry for every element the lock becomes allEpic.
        everyColour.push_back(OneUnit({{.colors = {{element}}}, epic}));
    }
    EXPECT_EQ(SimpleLockOf({OneUnit({epic})}), "oneEpic");
    EXPECT_EQ(SimpleLockOf(everyColour), "allEpic");

    // Copied, and the extra entry added, only after the valid list was checked. That entry has no
    // colour while the others do, which makes the first fault; two colours out of the full set
    // make the second.
    const LineupFilterConfig red = everyColour[0];
    everyColour.push_back(OneUnit({epic}));
    const std::pair<std::vector<LineupFilterConfig>, const char*> faults[] = {
        {everyColour, "Collection restriction color failed - gate"},
        {{red, everyColour[1]}, "Collection restriction rarity failed - gate"},
        {{red, red}, "multiple units of same color - gate"},
        {{red, OneUnit({{.rarities = {{Rarity::Rare}}}})}, "multiple rarities - gate"},
        {{OneUnit({{.colors = {{UnitElement::BLUE}}}})}, "contains unknown color"},
        {{OneUnit({{.minRank = 2}})}, "contains min rank"},
        {{{.min = 2}}, "doesn't contain 1 min - gate"},
    };
    for (const auto& [filters, message] : faults) {
        TestLog::ExpectError(message);
        EXPECT_EQ(SimpleLockOf(filters), "none") << message;
    }
}

TEST(LockConfig, NeedsASimpleFormOnlyWhereAskedAndAProgressIdAlways) {
    const LockConfig collection{.collectionRequirements = LineupFiltersConfig()};
    EXPECT_TRUE(collection.Validate("gate", false));

    // The empty requirements pass while no simple form is asked for and fail once it is. A missing
    // progress id fails even with the flag off.
    TestLog::ExpectError("LockConfig: Collection requirements parsing error: gate");
    EXPECT_FALSE(collection.Validate("gate", true));
    TestLog::ExpectError("BountyProgressLock missing progressId");
    EXPECT_FALSE((LockConfig{.minBountyProgress = BountyProgressLockDto()}.Validate("gate", false)));
}

TEST(DeepLink, ParsesAsFarAsItCanAndElseFallsBack) {
    GameConfig content;
    const UnitTypeConfig& fox = content.Add(content.units, "fox");
    const auto parse = [&](std::string_view text) { return DeepLink::Create(text, content, Part::Campaign); };
    // Names match without regard to case, and numbers are accepted, 11 being Store. Parsing stops
    // at the first unknown part, so the Guild after Moon is dropped. If the first part is unknown
    // or the link: prefix is absent, the fallback Campaign is returned.
    const std::pair<const char*, const char*> cases[] = {
        {"link:guild/QUESTS", "Guild-Quests"},
        {"link:11", "Store"},
        {"link:Store/Moon/Guild", "Store"},
        {"link:Moon", "Campaign"},
        {"Store", "Campaign"},
        {"", "Campaign"},
    };

    TestLog::ExpectError("Failed to parse deep link part: Moon");
    for (const auto& [text, parts] : cases) {
        EXPECT_EQ(parse(text).ToString(), parts) << text;
    }
    EXPECT_EQ(parse("link:Collection/unit:fox").unit, &fox);
    EXPECT_TRUE(parse("link:Collection/unit:fox").IsValid());
    // The unit has to follow the part it belongs to; the other order is not valid.
    EXPECT_FALSE(parse("link:unit:fox/Collection").IsValid());
}

TEST(DeepLink, KnowsWhereAnItemIsObtained) {
    GameConfig content;
    // Ore and gold are also entered as standard items, which the lookup knows a place for, while
    // feather is in content only.
    const ItemConfig* ore = content.standardItems.treasureCavesRareCurrency = &content.Add(content.items, "ore");
    const ItemConfig* gold = content.standardItems.goldItem = &content.Add(content.items, "gold");
    const ItemConfig* feather = &content.Add(content.items, "feather");
    const auto find = [&](std::string_view text, const ItemConfig* item) {
        const DeepLink link = DeepLinkUtils::GetObtainItemLink(text, item, content);
        EXPECT_EQ(link.item, item);
        return link.ToString();
    };

    // Ore leads to its own place even when the text names the store; gold follows the text.
    EXPECT_EQ(find("link:Store", ore), "TreasureCaves");
    EXPECT_EQ(find("link:Store", gold), "Store");
    EXPECT_EQ(find("", gold), "None");
    EXPECT_EQ(find("", feather), "FindItemMenu");
    EXPECT_EQ(find("", nullptr), "None");
}

TEST(DeepLink, LeadsBackToTheGameModeItWasMadeFor) {
    for (const GameMode mode : {GameMode::Campaign, GameMode::DwarvenDwellings, GameMode::Bounties, GameMode::Pvp,
                                GameMode::Crusade, GameMode::HeroChallenge}) {
        const DeepLink link = DeepLink::Create(mode);
        EXPECT_EQ(DeepLinkUtils::GetGameMode(&link), mode);
    }

    // A guild boss has no link of its own: an error is logged and Campaign is returned.
    TestLog::ExpectError("Unsupported game mode in deep link.");
    EXPECT_EQ(DeepLink::Create(GameMode::GuildBoss).ToString(), "Campaign");
}

}  // namespace
}  // namespace grix
