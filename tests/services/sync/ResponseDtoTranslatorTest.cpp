/*
 * Parses short JSON messages and checks how ResponseDtoTranslator turns them into the game's own
 * records: which input yields nothing, which value wins, and what is refused. Some translator
 * functions return a new value while others write into a target that the caller supplies, so some
 * tests fill that target beforehand to see what survives. The PvP tests share a fixture with one
 * season and an older record, and both expect a state that does not fit the content to change
 * nothing in it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/modes/PvpConfig.h"
#include "core/files/Json.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/common/EquipmentDto.h"
#include "messages/config/PvpConfigDto.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "messages/state/PvpStateDto.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/store/ProductProgressionData.h"
#include "services/sync/ResponseDtoTranslator.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

// The message type has to be named at the call, because it cannot be deduced from the text.
template <class T>
T Read(std::string_view json) {
    return Json::DeserializeObject<T>(json, "");
}

// Any one of the three fields is enough to make a state, and an empty message makes none.
TEST(ResponseDtoTranslator, CooldownStatesThatWereNeverUsedAreNone) {
    const struct {
        const char* json;
        bool made;
    } cases[] = {{R"({})", false},
                 {R"({"numRestarts": 1})", true},
                 {R"({"numActivations": 2})", true},
                 {R"({"lastActivatedOn": "1700000000000"})", true}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto state = Read<CooldownStateDto>(c.json);
        EXPECT_EQ(ResponseDtoTranslator::ToCooldownState(state).has_value(), c.made);
    }
    const std::optional<CooldownState> restarted =
        ResponseDtoTranslator::ToCooldownState(Read<CooldownStateDto>(R"({"numRestarts": 1})"));
    // A state made from restarts alone leaves the activation time unset instead of inventing a
    // date.
    EXPECT_FALSE(restarted->lastActivatedOn.has_value());
    EXPECT_FALSE(ResponseDtoTranslator::ToCooldownState(nullptr).has_value());
}

// Four source entries end as two slots. "Star" names no slot and is dropped, while "moon" and
// "Moon" are separate keys in the source but the same slot in the target, where spell_a has to
// remain.
TEST(ResponseDtoTranslator, SpellSlotsAreNamedInAnyLetterCase) {
    OrderedMap<std::string, std::string> source;
    source["moon"] = "spell_a";
    source["SUN"] = "spell_b";
    source["Star"] = "spell_c";
    source["Moon"] = "";
    OrderedMap<SpellSlotType, std::string> target;

    ResponseDtoTranslator::ApplyUnitLineupSpells(source, target);

    EXPECT_EQ(target.size(), 2U);
    EXPECT_EQ(target.at(SpellSlotType::Moon), "spell_a");
    EXPECT_EQ(target.at(SpellSlotType::Sun), "spell_b");
}

// The last use wins over the receipt, so "used" gets 9 and not 5. A last use of 0 counts as not
// used and gives way to the receipt, and an item with neither gets no time stamp at all.
TEST(ResponseDtoTranslator, EquipmentInventoryTakesTheLastUseOrElseTheReceipt) {
    const auto equipment = Read<EquipmentDto>(R"({"equipmentInventory": [
        {"itemId": "used", "lastUsedOn": 9, "receivedOn": 5, "unlockedVariants": 3},
        {"itemId": "received", "lastUsedOn": 0, "receivedOn": 5},
        {"itemId": "untouched", "unlockedVariants": 1}]})");
    ItemProgressionData items;
    // This item is not in the message. Its time stamp must survive, because the inventory is
    // merged into the record and does not replace it.
    items.itemTimeStamps["kept"] = 1;

    ResponseDtoTranslator::ParseEquipmentInventory(equipment.equipmentInventory, items);

    EXPECT_EQ(items.itemTimeStamps.GetOr("used"), 9);
    EXPECT_EQ(items.itemTimeStamps.GetOr("received"), 5);
    EXPECT_FALSE(items.itemTimeStamps.contains("untouched"));
    EXPECT_EQ(items.itemTimeStamps.GetOr("kept"), 1);
    EXPECT_EQ(items.unlockedItemVisualVariants.GetOr("used"), 3U);
    // Variant counts are taken over independently of the time stamps, so an item without any stamp
    // still has its count.
    EXPECT_EQ(items.unlockedItemVisualVariants.GetOr("untouched"), 1U);
}

// For product states the later entry overwrites the earlier, so "p" ends as purchased. A repeated
// configuration is an error instead, logged once for the two entries of "d".
TEST(ResponseDtoTranslator, RepeatedProductsKeepTheLaterStateAndLogRepeatedConfigurations) {
    const auto products = Read<ProductsPlayerStateDto>(R"({
        "products": [{"productId": "p", "purchasedOnce": false}, {"productId": "p", "purchasedOnce": true}],
        "dynamicProducts": [{"productId": "d"}, {"productId": "d"}]})");
    OrderedMap<std::string, ProductProgressionData> states;
    TestLog::ExpectError("Duplicate dynamic product: d");

    ResponseDtoTranslator::ValidateNoDuplicateProducts(products.dynamicProducts);
    ResponseDtoTranslator::AddOrUpdateProducts(products.products, states);

    EXPECT_TRUE(states.at("p").purchasedOnce);
    const std::vector<std::string> errors = TestLog::Lines(TestLog::Level::Error);
    EXPECT_EQ(std::ranges::count(errors, std::string("Duplicate dynamic product: d")), 1);
}

// Rarities are read in any letter case here, and an unknown name falls back to Common. Adding
// "Epic" next to "epic" therefore gives two cost lists for one rarity, which throws instead of
// picking one.
TEST(ResponseDtoTranslator, RefreshCostsThatNameOneRarityTwiceAreRefused) {
    OrderedMap<std::string, std::vector<int>> costs;
    costs["epic"] = {1};
    costs["nonsense"] = {2};
    const OrderedMap<Rarity, std::vector<int>> read = ResponseDtoTranslator::GetUnitRefreshStaggeringCosts(costs);
    EXPECT_EQ(read.at(Rarity::Epic), std::vector<int>{1});
    EXPECT_EQ(read.at(Rarity::Common), std::vector<int>{2});

    costs["Epic"] = {3};
    EXPECT_THROW(ResponseDtoTranslator::GetUnitRefreshStaggeringCosts(costs), std::invalid_argument);
}

/// A PvP season of the content with the given number of leagues.
class PvpTranslation : public testing::Test {
protected:
    // TEST_F constructs the fixture without arguments, so its tests run with four leagues.
    explicit PvpTranslation(int leagues = 4) {
        auto config = std::make_shared<PvpConfigDto>();
        // This reference points into the vector of seasons, so appending another season could
        // invalidate it.
        PvpSeasonConfig& season = config->seasonConfigs.emplace_back();
        season.pvpSeasonConfigId = "s1";
        season.leagues.resize(static_cast<size_t>(leagues));
        // The game mode object has to exist before the configuration can be stored in it.
        test.content.pvpGameMode = std::make_unique<PvpGameModeConfig>();
        test.content.pvpGameMode->pvpGameModeConfig = config;
        test.Bind();
        // These old values differ from those in the messages, so a later check can tell an
        // untouched record from an overwritten one.
        pvp.titleId = "old_title";
        pvp.rating = 5;
    }

    TestPlayer test;
    PvpProgressionData pvp;
};

// The content knows just "s1", so the state for "s9" is refused, and its rating of 50 must not
// reach the record first.
TEST_F(PvpTranslation, UnknownSeasonLeavesTheRecordAsItWas) {
    TestLog::ExpectError("No season config found in gameConfig for seasonConfigId: s9");

    ResponseDtoTranslator::ApplyPvpState(
        test.content, Read<PvpStateDto>(R"({"rating": 50, "season": {"pvpSeasonConfigId": "s9"}})"), pvp);

    EXPECT_EQ(pvp.rating, 5);
    EXPECT_EQ(pvp.titleId, "old_title");
}

// The message brings three leagues for a season of four. Its rating, position, title and tier
// index all differ from the old ones, so a write made before the league count is checked would
// show up in one of the expectations.
TEST_F(PvpTranslation, LeaguesThatDoNotFitTheSeasonLeaveTheRecordAsItWas) {
    TestLog::ExpectError("Pvp state and config mismatch in number of leagues");
    pvp.eligibleForTierRewardIndex = 1;
    pvp.playerPosition = 3;

    ResponseDtoTranslator::ApplyPvpState(test.content, Read<PvpStateDto>(R"({"rating": 50, "titleId": "new",
        "playerPosition": 7, "tierReward": {"tierIndex": 2},
        "season": {"pvpSeasonConfigId": "s1"}, "pvpLeagues": [{}, {}, {}]})"),
                                         pvp);

    EXPECT_EQ(pvp.rating, 5);
    EXPECT_EQ(pvp.playerPosition, 3);
    EXPECT_EQ(pvp.titleId, "old_title");
    EXPECT_EQ(pvp.eligibleForTierRewardIndex, 1);
}

}  // namespace
}  // namespace grix
