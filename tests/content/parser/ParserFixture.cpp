/*
 * Turns JSON text into a parsed `GameConfig` and sorts out which errors a test has to answer for.
 * `Parse` merges the changes into a fresh copy of the sound config, converts the result to the
 * message type and runs the parser on it. `SetUp` does this once without changes to learn the
 * usual errors, `TakeErrors` later filters these out and hands over each remaining line once, and
 * `TearDown` fails the test if any line is left.
 */
#include "ParserFixture.h"

#include <gmock/gmock.h>

#include "base/JsonValue.h"
#include "content/parser/GameConfigParser.h"
#include "core/collections/ListExtensions.h"
#include "messages/config/GameConfigWrapperDto.h"
#include "support/TestLog.h"

namespace grix {
namespace {

// The records refer to each other by id, so renaming or removing one can add errors to every test:
// the gem names `unit_fox`, the lineup filter names `red`, and the crusade names `purse`. Tests
// also count on exact values, such as the scheduler's end of 1.5e12 milliseconds and the boundary
// "6-10-99", of which only 6 and 10 are read.
constexpr std::string_view kSoundConfig = R"({
    "properties": {"raid_ticket_item_id": "ticket", "guild_dungeon_placement_filter_boundaries": "0-5, 6-10-99"},
    "chests": {"chests": {"wood": {"displayName": "Wooden chest"}}},
    "units": {
        "units": {
            "unit_troll": {"color": "green"},
            "unit_fox": {"player": true, "color": "red", "rarity": "Rare", "race": "Beasts", "role": "Damage",
                         "upgradeTable": {"ranks": [{"slots": [{"growth": 3, "strength": 2}]}, {}, {}, {}]},
                         "attack": [[10, 2, 0, 0, 100], [20, 2, 0, 0, 100]], "spell": [[1, 2, 3]]}},
        "unitAbilityLevelUpCosts": {"Rare": [{"cost": [{"itemId": "gold", "amount": 50}], "minRank": 1}]},
        "lineupFilters": {"one_red": [{"min": 1, "unitFilterId": "red"}]}},
    "filters": {"red": [{"tags": ["RED"]}]},
    "items": {
        "equipmentSets": {"knight": {"activeTimeSlot": {"start": "1000"}}},
        "items": {
            "gold": {"type": "currency", "displayName": "Gold", "available": true},
            "ticket": {"type": "Currency", "displayName": "Ticket"},
            "helmet": {"type": "Equipment", "available": true, "maxOwned": 1, "equipment": {"slot": "Head",
                "set": "knight"}},
            "bolt": {"type": "HeroSpell", "displayName": "Bolt", "spell": {"levels": [{}]}},
            "item_gem_red_fox": {"type": "CreatureStone", "rarity": "Rare", "available": true,
                "gem": {"unitId": "unit_fox"}}}},
    "loot": {"nodes": {"coins": {"rolls": [{"weight": 1, "itemId": "gold"}]}}},
    "schedulers": {"schedulers": {"daily": {"schedulerId": "daily", "openDuration": {"days": 1}, "closedDuration": {},
                                            "activeTimeSlot": {"start": "0", "end": "1.5e12"}}}},
    "store": {
        "productPlacements": {"shelf": {"displayLocation": "Shelf"}},
        "productVisualizations": {"card": {}, "card_variant_purchased": {}},
        "products": {"purse": {"contentTiers": [{"cost": {"costs": {"ticket": 2}},
            "reward": {"items": {"gold": {"min": 9}}}}]}},
        "storeLayouts": {}},
    "world": {"locations": {"meadow": {"encounterRewards": [{"levelId": "meadow_1", "lineupRestrictionId": "one_red"}]},
                            "arena": {"type": "Pvp"}}},
    "quests": {"quests": {"quest": {"objectives": [{"raid": {"numRaids": 1}}],
        "presentations": [{"displayLocation": "Daily"}]}},
               "questSequences": {}},
    "gameModes": {
        "treasureCaves": {},
        "guildChallenge": {},
        "bounties": {"bounties": {}},
        "crusades": {"levels": {"dunes": {"boss": true}}, "crusades": {"desert": {
            "tiers": [], "startEncounterProductId": "purse", "extraCreatureBoxProductId": "purse",
            "hpRefillProductId": "purse", "extraRewardProductId": "purse"}}}},
    "ads": {"viewCooldown": {}}
})";

void Merge(JsonValue& target, const JsonValue& changes) {
    // A key that the target lacks is created by `target[key]` and is no object yet, so it simply
    // takes the change. An empty object merged into an existing one changes nothing; to remove a
    // section, a test has to pass null.
    if (!target.IsObject() || !changes.IsObject()) {
        target = changes;
        return;
    }
    for (const auto& [key, change] : changes.AsObject()) {
        Merge(target[key], change);
    }
}

}  // namespace

void ParserTest::SetUp() {
    TestLog::AllowErrors("");
    Parse();
    // `usualErrors` is still empty here, so this call returns everything the unchanged config has
    // logged.
    usualErrors = TakeErrors();

    using testing::StartsWith;
    // Keeps a break in the sound config from passing as usual. A failure here is fatal, and
    // GoogleTest then skips the body of the test.
    ASSERT_THAT(usualErrors, testing::Each(testing::AnyOf(
                                 StartsWith("Missing required property"), StartsWith("Failed to get item: "),
                                 StartsWith("Failed to get list"), StartsWith("Failed to get required int property"))));
}

void ParserTest::TearDown() {
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

void ParserTest::Parse(std::string_view changes) {
    // Starts from the sound text on every call, so changes do not pile up. `content` is the same
    // object throughout, which makes a second call in one test a reload.
    JsonValue config = JsonValue::Parse(kSoundConfig);
    Merge(config, JsonValue::Parse(changes));

    const GameConfigWrapperDto message{"VERSION", config.To<GameConfigDto>({.strict = true})};
    // "Shop" selects the store whose real money products are read, and "com.grix" becomes the
    // prefix of their ids.
    GameConfigParser::Parse(content, &message, "Shop", "com.grix");
}

std::vector<std::string> ParserTest::TakeErrors() {
    std::vector<std::string> errors = TestLog::Lines(TestLog::Level::Error);
    const size_t numErrors = errors.size();
    // The log keeps growing, so the lines already handed over are cut off the front: after 5 lines
    // taken and 8 logged, the first 5 go and 8 is remembered. The count is read before the cut,
    // which shortens the list.
    errors.erase(errors.begin(), errors.begin() + std::exchange(numErrorsTaken, numErrors));
    std::erase_if(errors, [this](const std::string& error) { return Contains(usualErrors, error); });
    return errors;
}

}  // namespace grix
