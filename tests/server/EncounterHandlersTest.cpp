/*
 * Plays campaign battles and raids as game events against a back end and checks what each leaves
 * in the player's record: energy, items, experience, spell charges, unlocked locations and the
 * offer that follows a first defeat. Small functions build the JSON of a battle's start and end;
 * the round id ties the two together, and an end counts once, for a round that was started. Each
 * test claims the start state first, since the starting energy and items come from it. Where the
 * device works out the same result by itself, its own classes run beside the server and the two
 * are compared; prices and limits are in part read from the packaged content.
 */
#include <algorithm>
#include <map>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/Json.h"
#include "battle/modes/UnitLootDecider.h"
#include "content/GameConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/schedules/EnergyConfig.h"
#include "content/world/LocationConfig.h"
#include "core/files/ZTFileUtil.h"
#include "core/time/DateTimeExtension.h"
#include "engine/device/DeviceClock.h"
#include "messages/config/GameConfigWrapperDto.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/StoreResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/LootNodeResultParser.h"
#include "sdk/MultiConfigDataDto.h"
#include "server/HandlerTest.h"
#include "server/ReportedBattles.h"
#include "server/ServerOffers.h"
#include "settings/Settings.h"

namespace grix {
namespace {

using namespace servertest;

// The seeds are a piece of JSON placed right after the round id, so a non-empty one has to begin
// with a comma, as in ,"offlineGameplaySeed":11. The default adds nothing and leaves the object
// well formed.
std::string Start(const std::string& locationId, int index, const std::string& round, const std::string& seeds = "") {
    return fmt::format(R"({{"locationId":"{}","levelId":"","encounterIndex":{},"gameRoundId":"{}"{}}})", locationId,
                       index, round, seeds);
}

// The kills are the inside of the lootEvents array: objects parted by commas, with none at the
// end. The same body also serves FAIL_LOCATION where the details of the lost battle do not matter,
// as it has no levelPlayData.
std::string Complete(const std::string& locationId, const std::string& round, const std::string& kills = "") {
    return fmt::format(R"({{"locationId":"{}","gameRoundId":"{}","lootData":{{"lootEvents":[{}]}}}})", locationId,
                       round, kills);
}

/// The report of a battle lost on the board, as the device sends it; `level` empty, the report of a battle that ended
/// unplayed, as the device tells a battle cut short by a kill of the game.
std::string Lost(const std::string& locationId, const std::string& round, const std::string& level) {
    // Of the four closing braces fmt leaves two, which end levelPlayData and then the whole
    // report.
    return fmt::format(R"({{"locationId":"{}","gameRoundId":"{}","lootData":{{"lootEvents":[]}},)"
                       R"("levelPlayData":{{"levelId":"{}","levelEndReason":"LOSE"}}}})",
                       locationId, round, level);
}

class EncounterHandlersTest : public HandlerTest {};

TEST_F(EncounterHandlersTest, TheStartStateIsGrantedOnceHoweverOftenItIsClaimed) {
    ASSERT_EQ(OutcomeOf(Plain("claim-1", "CLAIM_START_STATE", "{}")), "SUCCESS");
    const HeroPlayerStateDto first = *raw.State(login).hero;
    EXPECT_TRUE(first.claimedStartState);
    EXPECT_GT(first.energy->currentAmount, 0);
    EXPECT_FALSE(first.energy->lastUpdatedThreshold.empty());

    // A reinstalled client claims again with a new event: it succeeds and grants nothing more.
    ASSERT_EQ(OutcomeOf(Plain("claim-2", "CLAIM_START_STATE", "{}")), "SUCCESS");
    const HeroPlayerStateDto second = *raw.State(login).hero;
    // The lists are compared as JSON text, so the second claim may neither change an amount nor
    // reorder or add an item.
    EXPECT_EQ(ToJson(second.inventory->items), ToJson(first.inventory->items));
    EXPECT_EQ(second.energy->currentAmount, first.energy->currentAmount);
}

TEST_F(EncounterHandlersTest, TheStartStateHoldsWhatTheClientsRecordGrantsItself) {
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    const auto content = PackagedContent();
    const HeroPlayerStateDto hero = *raw.State(login).hero;
    // The client grants its start state on the device and compares its inventory with the next full state.
    Settings settings;
    // A player record as the device keeps it, run here without a server. It is set up from the
    // same packaged content, so any difference from the served state lies in how the two grant it.
    UserProgressionData client;
    client.InitModel(nullptr, *content, settings);
    ASSERT_TRUE(client.SetStartState(*content));
    // Both inventories become maps sorted by item id, so the comparison does not depend on the
    // order in which either side lists its items.
    std::map<std::string, int> served;
    for (const ItemAmountDto& held : hero.inventory->items) {
        served[held.itemId] = held.amount;
    }
    const std::map<std::string, int> granted(client.items.items.begin(), client.items.items.end());
    EXPECT_EQ(served, granted);
    ASSERT_EQ(Held(hero, "item_gear_wanderer_head"), 1);
    EXPECT_EQ(hero.energy->currentAmount, content->energy->initialMaxAmount);

    // Energy won later raises the energy record, never the inventory, where the client takes it for a fault; gear
    // past its maximum is not stacked.
    ASSERT_EQ(Outcome(Send(Cheat("gifts", "CHEAT__GIVE_ITEMS",
                                 R"({"items":[{"itemId":"currency_energy","amount":4},)"
                                 R"({"itemId":"item_gear_wanderer_head","amount":3}]})"))),
              "SUCCESS");
    // Energy stood at its initial maximum, and the gift of 4 is still added in full. The gear was
    // held once and three more were given, yet the amount stops at the item's maxOwned.
    const HeroPlayerStateDto after = *raw.State(login).hero;
    EXPECT_EQ(Held(after, "currency_energy"), 0);
    EXPECT_EQ(after.energy->currentAmount, content->energy->initialMaxAmount + 4);
    EXPECT_EQ(Held(after, "item_gear_wanderer_head"), content->GetItem("item_gear_wanderer_head")->maxOwned);

    // A full state names the packaged config, which the client would otherwise take for a fault.
    ASSERT_TRUE(after.gameConfigState.has_value());
    const auto package = ProjectFolders::Build() / "package";
    const auto wrapper =
        FromJson<GameConfigWrapperRawDto>(ZTFileUtil::ReadAllBytes(package / LocalServer::kGameConfigFile));
    // The version and the hash come from two different files of the package, so the served state
    // has to draw on both.
    const auto manifest =
        FromJson<MultiConfigDataDto>(ZTFileUtil::ReadAllBytes(package / LocalServer::kMultiConfigFile));
    EXPECT_EQ(after.gameConfigState->gameConfigVersion, wrapper.clientGameConfigVersion);
    EXPECT_EQ(after.gameConfigState->multiHashVersion, manifest.multiConfigHash);
    EXPECT_TRUE(after.gameConfigState->variations.empty());
}

TEST_F(EncounterHandlersTest, TheHeroWearsOwnedEquipmentInItsOwnSlot) {
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    // One request is sent twice under different event ids: refused while the weapon is not owned,
    // accepted once it is. Only the ownership changes in between.
    const std::string skald = R"({"equipmentSlot":"Weapon","itemId":"item_gear_skald_weapon"})";
    EXPECT_EQ(OutcomeOf(Plain("unowned", "APPLY_EQUIPMENT", skald)), "not_allowed");
    ASSERT_EQ(OutcomeOf(Cheat("gear", "CHEAT__GIVE_ITEM", R"({"itemId":"item_gear_skald_weapon","amount":1})")),
              "SUCCESS");
    // The weapon is owned by now, so this refusal can only be about the slot. It is a bad request,
    // unlike the not_allowed for an item the hero does not have.
    EXPECT_EQ(Outcome(Send(Plain("wrong-slot", "APPLY_EQUIPMENT",
                                 R"({"equipmentSlot":"Head","itemId":"item_gear_skald_weapon"})"))),
              "bad_request");
    ASSERT_EQ(OutcomeOf(Plain("apply", "APPLY_EQUIPMENT", skald)), "SUCCESS");
    EXPECT_EQ(raw.State(login).hero->equipment->equipmentItems->weapon->itemId, "item_gear_skald_weapon");
    ASSERT_EQ(OutcomeOf(Plain("remove", "REMOVE_EQUIPMENT", R"({"equipmentSlot":"Weapon"})")), "SUCCESS");
    EXPECT_FALSE(raw.State(login).hero->equipment->equipmentItems->weapon.has_value());
}

TEST_F(EncounterHandlersTest, AColourVariantOfOwnedEquipmentIsUnlockedOnceForItsPrice) {
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Cheat("gems", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_diamonds","amount":60})")), "SUCCESS");
    // Read after the gems are given, so that the difference at the end is the cost of the unlocks
    // alone.
    const HeroPlayerStateDto before = Hero();
    const auto unlock = [](const std::string& itemId, int variant) {
        return fmt::format(R"({{"itemId":"{}","variantIndex":{}}})", itemId, variant);
    };
    struct Case {
        std::string id;
        std::string request;
        std::string expected;
    };
    // The cases run in this order on one player, and the last depends on the one before it: the
    // same variant is bought and then refused. The ids double as event ids, so they have to
    // differ.
    const std::vector<Case> cases = {
        {"unowned", unlock("item_gear_skald_weapon", 0), "not_allowed"},
        {"no-such-variant", unlock("item_gear_wanderer_weapon", 5), "bad_request"},
        {"no-equipment", unlock("currency_gold", 0), "bad_request"},
        {"owned-from-the-start", unlock("item_gear_wanderer_weapon", 0), "not_allowed"},
        {"bought", unlock("item_gear_wanderer_weapon", 1), "SUCCESS"},
        {"bought-again", unlock("item_gear_wanderer_weapon", 1), "not_allowed"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(OutcomeOf(Plain(test.id, "UNLOCK_EQUIPMENT_VARIANT", test.request)), test.expected) << test.id;
    }
    const HeroPlayerStateDto after = Hero();
    // One unlock costs 50. The exact difference also shows that the five refused requests took no
    // gems.
    EXPECT_EQ(Held(after, "currency_diamonds"), Held(before, "currency_diamonds") - 50);
    const auto& owned = after.equipment->equipmentInventory;
    const auto weapon = std::ranges::find(owned, "item_gear_wanderer_weapon", &EquipmentItemDto::itemId);
    ASSERT_NE(weapon, owned.end());
    // One bit for each variant: variant 0, owned from the start, is 0b01, and buying variant 1
    // adds 0b10, which makes 0b11.
    EXPECT_EQ(weapon->unlockedVariants, 0b11);
}

TEST_F(EncounterHandlersTest, ABattleCostsEnergyPaysItsRewardOnceAndRollsTheKillLootFromTheClientsSeed) {
    const auto content = PackagedContent();
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    // One point short of the next level, whatever the level table, so that the reward's experience levels up.
    const int shortOfLevel = content->playerLevelXpTable->GetXpFromStartToEndOfLevel(raw.State(login).hero->level) - 1;
    // This comes before the record is read as the starting point, so the experience given here is
    // not counted as part of the battle's reward.
    ASSERT_EQ(OutcomeOf(Cheat("xp", "CHEAT__GAIN_EXPERIENCE", fmt::format(R"({{"experience":{}}})", shortOfLevel))),
              "SUCCESS");
    const HeroPlayerStateDto before = *raw.State(login).hero;

    // Four refusals before any battle begins: a location not yet reached, a further encounter of
    // the first one, an unknown location, and the end of a round that was not started. The energy
    // is compared after them, so a refusal that cost energy would show.
    EXPECT_EQ(OutcomeOf(Plain("locked", "START_LOCATION_3", Start("world1_ms_0020", 0, "r0"))), "locked");
    EXPECT_EQ(OutcomeOf(Plain("heroic", "START_LOCATION_3", Start("world1_ms_0010", 1, "r0"))), "locked");
    EXPECT_EQ(OutcomeOf(Plain("nowhere", "START_LOCATION_3", Start("no_such_location", 0, "r0"))), "bad_request");
    EXPECT_EQ(OutcomeOf(Plain("unstarted", "COMPLETE_LOCATION_3", Complete("world1_ms_0010", "r9"))), "not_allowed");

    // Started offline with the client's seeds, which the answer keeps.
    const EventResultDto started =
        Send(Plain("start", "START_LOCATION_3",
                   Start("world1_ms_0010", 0, "r1", R"(,"offlineGameplaySeed":11,"offlineUnitLootSeed":4242)")));
    ASSERT_EQ(Outcome(started), "SUCCESS");
    const auto startAnswer = FromJson<StartEncounterResponseDto>(started.eventResponseData.text);
    EXPECT_EQ(startAnswer.gameplaySeed, 11);
    EXPECT_EQ(startAnswer.unitLootSeed, 4242);
    // The first battle of the game costs nothing, as the client starts it without waiting for the answer.
    EXPECT_EQ(raw.State(login).hero->energy->currentAmount, before.energy->currentAmount);

    // Kills are reported as a unit and a count, not one by one: three of the first unit, then two
    // of the second.
    const std::string kills =
        R"({"lootEventType":"unitKilled","params":{"unitId":"unit_enemy_draugr","unitLevel":1},"amount":3},)"
        R"({"lootEventType":"unitKilled","params":{"unitId":"unit_enemy_imp","unitLevel":1},"amount":2})";
    const GameEvent complete = Plain("complete", "COMPLETE_LOCATION_3", Complete("world1_ms_0010", "r1", kills));
    const EventResultDto completed = Send(complete);
    ASSERT_EQ(Outcome(completed), "SUCCESS");
    const auto answer = FromJson<CompleteEncounterResponseDto>(completed.eventResponseData.text);

    // The client's own decider, with the same seed and an offline start's empty list of droppable units.
    LootCalculatorContext offline;
    // emplace() sets the value to an empty list, which is not the same as leaving it unset.
    offline.availableUnitItemIds.emplace();
    UnitLootDecider decider(4242, offline, std::nullopt, nullptr);
    // The decider is told of each kill singly, in the order and number of the report. With a
    // seeded roll, another order or count could give other loot.
    for (int kill = 0; kill < 3; ++kill) {
        decider.UnitKilled(content->GetUnit("unit_enemy_draugr"), 1);
    }
    for (int kill = 0; kill < 2; ++kill) {
        decider.UnitKilled(content->GetUnit("unit_enemy_imp"), 1);
    }
    std::vector<ItemAmountDto> expected;
    for (const ItemAmountConfig& item : decider.GetEnemiesKilledLoot().items) {
        expected.push_back(ItemAmountDto{.itemId = item.item->id, .amount = item.amount});
    }
    // Compared as text, so the items, their amounts and their order all have to agree with the
    // device's own roll.
    EXPECT_EQ(ToJson(answer.inGameLootItems), ToJson(expected));

    ASSERT_TRUE(answer.rewardResult.has_value());
    // The reward's loot node comes with what each of its rolls gave, which the client checks against its content.
    const std::shared_ptr<const Reward> reward = content->GetLocation("world1_ms_0010")->GetReward(0, true);
    // Makes sure that this reward has a loot node at all; without one, the check of the rolls
    // below would prove nothing.
    ASSERT_NE(reward->GetLootNodeReward(), nullptr);
    const std::optional<LootNodeResult> rolled =
        LootNodeResultParser::ParseLootNodeResult(answer.rewardResult->lootNodeResult, *content, true);
    ASSERT_TRUE(rolled.has_value());
    EXPECT_TRUE(LootNodeResultParser::ValidateLootNodeResult(reward.get(), rolled, *content));
    // Gold is summed over all entries, so it does not matter whether the reward lists it once or
    // in several parts.
    int rewardGold = 0;
    for (const ItemAmountDto& item : answer.rewardResult->otherItems) {
        if (item.itemId == "currency_gold") {
            rewardGold += item.amount;
        }
    }
    // A lower bound, so that the balance check further down cannot pass with a reward that paid no
    // gold.
    EXPECT_GE(rewardGold, 10);
    int killGold = 0;
    for (const ItemAmountDto& item : answer.inGameLootItems) {
        killGold += item.itemId == "currency_gold" ? item.amount : 0;
    }

    const HeroPlayerStateDto after = *raw.State(login).hero;
    // The balance has to be explained completely by the two parts of the answer: what the client
    // is told it won is what the record holds.
    EXPECT_EQ(Held(after, "currency_gold"), Held(before, "currency_gold") + rewardGold + killGold);
    // The reward's experience levels the hero up, and each level brings its energy.
    ASSERT_GT(after.level, before.level);
    // The energy from before the battle can serve as the base because this first start cost
    // nothing.
    EXPECT_EQ(after.energy->currentAmount, before.energy->currentAmount + content->energy->GetBonusEnergyBump(2) + 1);
    ASSERT_EQ(after.progress->locations.size(), 1u);
    EXPECT_TRUE(after.progress->locations[0].encounters.at(0).completedOnce);

    // A resend gets the stored answer; the ended battle cannot be completed again under a new id.
    EXPECT_EQ(Send(complete).eventResponseData.text, completed.eventResponseData.text);
    // The event is new but the round r1 has ended. The gold is compared once more after it, to
    // show that the refused end paid nothing.
    EXPECT_EQ(OutcomeOf(Plain("again", "COMPLETE_LOCATION_3", Complete("world1_ms_0010", "r1"))), "not_allowed");
    EXPECT_EQ(Held(raw.State(login).hero.value(), "currency_gold"), Held(after, "currency_gold"));

    // Once won, the first location costs its energy as every other does; the next location is open now, and a lost
    // battle ends its round too.
    const auto energyNow = [&] { return raw.State(login).hero->energy->currentAmount; };
    const int beforeReplay = energyNow();
    // Round r3 is left without an end, and the next location can still be started after it.
    ASSERT_EQ(OutcomeOf(Plain("replay", "START_LOCATION_3", Start("world1_ms_0010", 0, "r3"))), "SUCCESS");
    EXPECT_EQ(energyNow(), beforeReplay - content->energy->GetStartEncounterEnergyCost(
                                              content->GetLocation("world1_ms_0010")->GetEnergyCost(0), ""));
    const int beforeNext = energyNow();
    ASSERT_EQ(OutcomeOf(Plain("start-2", "START_LOCATION_3", Start("world1_ms_0020", 0, "r2"))), "SUCCESS");
    EXPECT_EQ(energyNow(), beforeNext - content->energy->GetStartEncounterEnergyCost(
                                            content->GetLocation("world1_ms_0020")->GetEnergyCost(0), ""));
    // A defeat is reported under the same round id as the start. The second report finds the round
    // ended and is refused, just like a second win.
    EXPECT_EQ(OutcomeOf(Plain("fail-2", "FAIL_LOCATION", Complete("world1_ms_0020", "r2"))), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("fail-again", "FAIL_LOCATION", Complete("world1_ms_0020", "r2"))), "not_allowed");
}

/// The back end's own offer: the first lost battle makes it the player's, once, and it sells for its hour from when the
/// device unlocks it, as the device shows it.
TEST_F(EncounterHandlersTest, TheFirstDefeatBringsAnOfferOfAnHourOnce) {
    const std::string offerId = ServerOffers::kFirstDefeatOffer;
    // Plays one battle from start to defeat. The round id is part of both event ids, so each call
    // sends new events and not a resend of earlier ones.
    const auto lose = [this](const std::string& round) {
        ASSERT_EQ(OutcomeOf(Plain("start-" + round, "START_LOCATION_3", Start("world1_ms_0010", 0, round))), "SUCCESS");
        ASSERT_EQ(OutcomeOf(Plain("fail-" + round, "FAIL_LOCATION", Lost("world1_ms_0010", round, "world1_ms_0010_1"))),
                  "SUCCESS");
    };
    // The request states the price the device believes it pays, here in gems, along with the place
    // in the game where the purchase was made.
    const auto buy = [&offerId](int gems) {
        return fmt::format(R"({{"productId":"{}","purchaseContext":{{"context":"SpecialOfferPopup",)"
                           R"("costs":{{"currency_diamonds":{}}},"amount":1}}}})",
                           offerId, gems);
    };
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    // With 500 gems, at least 440 remain after the purchase at 60, so the refusal of the second
    // purchase is not for want of gems.
    ASSERT_EQ(OutcomeOf(Cheat("gems", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_diamonds","amount":500})")),
              "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("unlock-before", "UNLOCK_PRODUCT", fmt::format(R"({{"productId":"{}"}})", offerId))),
              "bad_request")
        << "no such offer before a defeat";

    // Keeps only this offer, since the player may hold other dynamic products. Each call reads the
    // state again, so it shows the effect of the latest defeat.
    const auto offers = [this, &offerId] {
        std::vector<DynamicProductDto> made = Hero().products->dynamicProducts;
        std::erase_if(made, [&offerId](const DynamicProductDto& offer) { return offer.productId != offerId; });
        return made;
    };
    lose("r1");
    const std::vector<DynamicProductDto> made = offers();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front().productId, offerId);
    ASSERT_TRUE(made.front().product.has_value()) << "the device builds the offer from it";
    // The device can also ask for the offer by its id, and has to get exactly the one that the
    // player's state lists.
    const EventResultDto asked =
        Send(Plain("ask", "GET_PRODUCTS_2", fmt::format(R"({{"dynamicProductIds":["{}"]}})", offerId)));
    ASSERT_EQ(Outcome(asked), "SUCCESS");
    EXPECT_EQ(FromJson<GetDynamicProductsResponseDto>(asked.eventResponseData.text).dynamicProducts.size(), 1u);
    lose("r2");
    ASSERT_EQ(offers().size(), 1u);
    // The product id would be the same for a new offer too; the unchanged unique id shows that the
    // first one was kept and not replaced.
    EXPECT_EQ(offers().front().uniqueOfferId, made.front().uniqueOfferId) << "a second defeat makes no second offer";

    // Seen on the device, it sells for its hour and once.
    ASSERT_EQ(OutcomeOf(Plain("unlock", "UNLOCK_PRODUCT", fmt::format(R"({{"productId":"{}"}})", offerId))), "SUCCESS");
    const int gems = Held(Hero(), "currency_diamonds");
    // The hour runs from the unlock, so after 59 minutes the offer is still on sale. The clock is
    // moved forward instead of waiting, and a later test goes to 61 minutes to see the other side
    // of the limit.
    engine::DeviceClock::Advance(TimeSpan::FromMinutes(59));
    EXPECT_EQ(OutcomeOf(Plain("buy", "PURCHASE_PRODUCT_3", buy(60))), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("buy-again", "PURCHASE_PRODUCT_3", buy(60))), "not_allowed");
    // Exactly one price is gone, so the refused second purchase took nothing.
    EXPECT_EQ(Held(Hero(), "currency_diamonds"), gems - 60);
}

/// A new player whose first battle was cut short by a kill of the game: the device tells it at the next start as lost,
/// with an empty report, and that brings no offer; the first battle lost on the board does.
TEST_F(EncounterHandlersTest, ABattleEndedUnplayedBringsNoFirstDefeatOffer) {
    const std::string offerId = ServerOffers::kFirstDefeatOffer;
    // Counts this offer in the player's current state: 0 before a real defeat, 1 after it.
    const auto offered = [this, &offerId] {
        return std::ranges::count(Hero().products->dynamicProducts, offerId, &DynamicProductDto::productId);
    };
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("start-1", "START_LOCATION_3", Start("world1_ms_0010", 0, "r1"))), "SUCCESS");
    // This report and the one for r2 below differ, apart from the round, only in the level id,
    // which is empty here. That alone decides whether the defeat brings the offer.
    ASSERT_EQ(OutcomeOf(Plain("fail-1", "FAIL_LOCATION", Lost("world1_ms_0010", "r1", ""))), "SUCCESS");
    EXPECT_EQ(offered(), 0);
    // The offer is not merely absent from the state: unlocking it by its id is refused as well.
    EXPECT_EQ(OutcomeOf(Plain("unlock-1", "UNLOCK_PRODUCT", fmt::format(R"({{"productId":"{}"}})", offerId))),
              "bad_request");

    ASSERT_EQ(OutcomeOf(Plain("start-2", "START_LOCATION_3", Start("world1_ms_0010", 0, "r2"))), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("fail-2", "FAIL_LOCATION", Lost("world1_ms_0010", "r2", "world1_ms_0010_1"))), "SUCCESS");
    EXPECT_EQ(offered(), 1);
}

/// A creature's try-out, left by the pause menu as its lesson invites, loses nothing: the offer waits for a real
/// defeat.
TEST_F(EncounterHandlersTest, ALeftTryOutBattleBringsNoFirstDefeatOffer) {
    const std::string offerId = ServerOffers::kFirstDefeatOffer;
    const auto offered = [this, &offerId] {
        return std::ranges::count(Hero().products->dynamicProducts, offerId, &DynamicProductDto::productId);
    };
    // Unlike the unplayed battle of the test above, this report names a level, so the empty level
    // id cannot be what holds the offer back. It differs from a defeat in its location and in
    // ending with QUIT.
    const auto left = [](const std::string& round) {
        return fmt::format(R"({{"locationId":"location_ability_tutorial","gameRoundId":"{}","lootData":{{)"
                           R"("lootEvents":[]}},"levelPlayData":{{"levelId":"ability_tutorial_bear",)"
                           R"("levelEndReason":"QUIT"}}}})",
                           round);
    };
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    // The try-out can be started without winning any campaign location first.
    ASSERT_EQ(OutcomeOf(Plain("start-1", "START_LOCATION_3", Start("location_ability_tutorial", 0, "r1"))), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("fail-1", "FAIL_LOCATION", left("r1"))), "SUCCESS");
    EXPECT_EQ(offered(), 0);
    EXPECT_EQ(OutcomeOf(Plain("unlock-1", "UNLOCK_PRODUCT", fmt::format(R"({{"productId":"{}"}})", offerId))),
              "bad_request");

    ASSERT_EQ(OutcomeOf(Plain("start-2", "START_LOCATION_3", Start("world1_ms_0010", 0, "r2"))), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("fail-2", "FAIL_LOCATION", Lost("world1_ms_0010", "r2", "world1_ms_0010_1"))), "SUCCESS");
    EXPECT_EQ(offered(), 1) << "the first real defeat still brings it";
}

/// An offer seen and left alone is no longer for sale once its hour is over.
TEST_F(EncounterHandlersTest, TheFirstDefeatOfferEndsAnHourAfterItWasSeen) {
    const std::string offerId = ServerOffers::kFirstDefeatOffer;
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Cheat("gems", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_diamonds","amount":500})")),
              "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("start", "START_LOCATION_3", Start("world1_ms_0010", 0, "r1"))), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("fail", "FAIL_LOCATION", Lost("world1_ms_0010", "r1", "world1_ms_0010_1"))), "SUCCESS");
    // The hour counts from this unlock, so it has to come before the clock is moved.
    ASSERT_EQ(OutcomeOf(Plain("unlock", "UNLOCK_PRODUCT", fmt::format(R"({{"productId":"{}"}})", offerId))), "SUCCESS");
    // One minute past the hour. The purchase below states the same price of 60, and the player has
    // 500 gems, so the time is what makes it fail.
    engine::DeviceClock::Advance(TimeSpan::FromMinutes(61));
    EXPECT_EQ(OutcomeOf(Plain("late", "PURCHASE_PRODUCT_3",
                              fmt::format(R"({{"productId":"{}","purchaseContext":{{"context":"Store",)"
                                          R"("costs":{{"currency_diamonds":60}},"amount":1}}}})",
                                          offerId))),
              "not_allowed");
}

TEST_F(EncounterHandlersTest, WithoutEnergyOrTicketsNothingStartsAndARaidIsPaidFor) {
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("start", "START_LOCATION_3", Start("world1_ms_0010", 0, "r1"))), "SUCCESS");
    // A raid needs a location that was won before, so the first one is started and completed here.
    ASSERT_EQ(OutcomeOf(Plain("complete", "COMPLETE_LOCATION_3", Complete("world1_ms_0010", "r1"))), "SUCCESS");

    // The second location is open after the win but has not been won itself, and for raiding it
    // still counts as locked.
    EXPECT_EQ(OutcomeOf(Plain("unwon", "RAID_LOCATION_3", R"({"locationId":"world1_ms_0020","encounterIndex":0})")),
              "locked");
    const int tickets = Held(*raw.State(login).hero, "currency_raid_ticket");
    // The start state has to bring at least one ticket, or the raid below would fail for another
    // reason than the ones tested.
    ASSERT_GT(tickets, 0);
    const EventResultDto raided =
        Send(Plain("raid", "RAID_LOCATION_3", R"({"locationId":"world1_ms_0010","encounterIndex":0})"));
    ASSERT_EQ(Outcome(raided), "SUCCESS");
    EXPECT_EQ(FromJson<RaidLocationResponseDto>(raided.eventResponseData.text).raidState->numRaids, 1);
    const HeroPlayerStateDto hero = *raw.State(login).hero;
    EXPECT_EQ(Held(hero, "currency_raid_ticket"), tickets - 1);
    // The count is checked twice: in the answer, which the device reads at once, and in the stored
    // record.
    EXPECT_EQ(hero.progress->locations[0].encounters[0].raid->numRaids, 1);

    const int energy = hero.energy->currentAmount;
    // Takes away exactly what is left, for example a delta of -7 from an energy of 7, so that both
    // refusals below meet an energy of zero.
    ASSERT_EQ(OutcomeOf(Cheat("drain", "CHEAT__ENERGY", fmt::format(R"({{"delta":{}}})", -energy))), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("tired", "START_LOCATION_3", Start("world1_ms_0020", 0, "r2"))), "not_enough");
    EXPECT_EQ(
        OutcomeOf(Plain("tired-raid", "RAID_LOCATION_3", R"({"locationId":"world1_ms_0010","encounterIndex":0})")),
        "not_enough");
    // The raid refused for lack of energy has not used up its ticket: nothing is taken unless the
    // raid takes place.
    EXPECT_EQ(Held(*raw.State(login).hero, "currency_raid_ticket"), tickets - 1);
    // The refused start leaves no entry for the second location in the player's progress.
    EXPECT_EQ(raw.State(login).hero->progress->locations.size(), 1u);
}

TEST_F(EncounterHandlersTest, ALocationRaidedToItsLimitIsRaidedAgainOnceItsRestartIsBought) {
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    // Enough tickets to reach the raid limit and to raid once more after the restart. Without them
    // the refusal at the limit might only mean that the tickets ran out.
    ASSERT_EQ(OutcomeOf(Cheat("tickets", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_raid_ticket","amount":20})")),
              "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("start", "START_LOCATION_3", Start("world1_ms_0010", 0, "r1"))), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("complete", "COMPLETE_LOCATION_3", Complete("world1_ms_0010", "r1"))), "SUCCESS");
    const std::string raid = R"({"locationId":"world1_ms_0010","encounterIndex":0})";
    // The limit is read from the content, so the test follows a change to it as long as the
    // tickets and the energy last.
    const int limit = PackagedContent()->raid.numRaidsPerRestart;
    ASSERT_GT(limit, 0);
    // Each raid has an event id of its own. A repeated id would get the stored answer of the first
    // raid and would not count towards the limit.
    for (int index = 0; index < limit; ++index) {
        ASSERT_EQ(OutcomeOf(Plain(fmt::format("raid{}", index), "RAID_LOCATION_3", raid)), "SUCCESS") << index;
    }
    EXPECT_EQ(OutcomeOf(Plain("over", "RAID_LOCATION_3", raid)), "not_allowed");

    // The restart is bought like any product, and the location in the purchase context tells which
    // raid count to clear. This test gives no gems, so the 20 come from what the player already
    // has.
    const std::string restart = R"({"productId":"product_restart_raid","purchaseContext":{"context":"PreGame",)"
                                R"("locationId":"world1_ms_0010","costs":{"currency_diamonds":20},"amount":1}})";
    ASSERT_EQ(OutcomeOf(Plain("restart", "PURCHASE_PRODUCT_3", restart)), "SUCCESS");
    // The raid count returns to 0 while the restarts are counted separately, so the record still
    // shows that one was bought.
    const RaidStateDto restarted = *raw.State(login).hero->progress->locations[0].encounters[0].raid;
    EXPECT_EQ(restarted.numRaids, 0);
    EXPECT_EQ(restarted.numRestarts, 1);

    const EventResultDto again = Send(Plain("again", "RAID_LOCATION_3", raid));
    ASSERT_EQ(Outcome(again), "SUCCESS");
    // The count begins again at 1 and does not go on from the limit.
    EXPECT_EQ(FromJson<RaidLocationResponseDto>(again.eventResponseData.text).raidState->numRaids, 1);
}

TEST_F(EncounterHandlersTest, TheSpellsCastInABattleAreUsedUpAndAttuneTheHero) {
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    // A hero whose level lets the attunement rise past its first level.
    ASSERT_EQ(OutcomeOf(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":2})")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Cheat("spells", "CHEAT__GIVE_ITEM", R"({"itemId":"item_spell_sunspear","amount":2})")),
              "SUCCESS");
    const HeroPlayerStateDto before = *raw.State(login).hero;
    ASSERT_EQ(OutcomeOf(Plain("start", "START_LOCATION_3", Start("world1_ms_0010", 0, "r1"))), "SUCCESS");
    // The report is built from the player's state as it is after the start. The last entry of its
    // events is the cast of one charge.
    const std::string report = CampaignEnd(*PackagedContent(), raw.State(login), "world1_ms_0010", "r1", true,
                                           "1;1;0;30;9;x;y;1|2;1;item_spell_sunspear;0|");
    ASSERT_EQ(OutcomeOf(Plain("complete", "COMPLETE_LOCATION_3", report)), "SUCCESS");
    const HeroPlayerStateDto after = *raw.State(login).hero;
    EXPECT_EQ(Held(after, "item_spell_sunspear"), Held(before, "item_spell_sunspear") - 1);
    // Level and experience are joined into one number, because a level gained may lower the
    // experience shown. From level 1 with 900 to level 2 with 50, for example, goes from 1900 to
    // 2050 and counts as a rise. This holds while the experience within a level stays below 1000.
    EXPECT_GT(after.spells->attunementXp + after.spells->attunementLevel * 1000,
              before.spells->attunementXp + before.spells->attunementLevel * 1000);
}

TEST_F(EncounterHandlersTest, CastsFromTheStartStateAttuneTheBackEndAsTheClientsRecord) {
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    const auto content = PackagedContent();
    Settings settings;
    UserProgressionData client;
    client.InitModel(nullptr, *content, settings);
    ASSERT_TRUE(client.SetStartState(*content));
    // The first full state unlocks the spells that need no attunement.
    client.heroSpells.TryUnlockNewSpells();
    // A hero whose level lets the attunement rise past its first level, on both sides.
    ASSERT_EQ(OutcomeOf(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":2})")), "SUCCESS");
    // The device's record is set by hand to the level the cheat gave the server's player. With
    // different levels the two could attune differently from the same casts.
    client.hero.level = 2;
    const HeroPlayerStateDto before = *raw.State(login).hero;
    // Both sides have to begin with the same number of charges, or the final comparison would show
    // a difference that no battle made.
    ASSERT_EQ(Held(before, "item_spell_sunspear"), client.items.GetAmountOf(content->GetItem("item_spell_sunspear")));

    // Battle after battle both spells are cast, the first time with the start charges, then with charges given to
    // both sides alike; the device spends each and takes its attunement from the same report. Enough battles are
    // played that attunement passes a level.
    const std::vector<std::string> cast = {"item_spell_sunspear", "item_spell_moonshield"};
    // The loop ends when the device's record reaches attunement level 2. The limit of 20 battles
    // keeps it from running on if the content makes attunement slower; the check after the loop
    // then fails and shows it.
    for (int battle = 0; client.heroSpells.attunementLevel < 2 && battle < 20; ++battle) {
        // The first battle uses the charges of the start state. Before each later one, both sides
        // get one charge of each spell, which is then cast, so neither side runs out.
        if (battle > 0) {
            for (const std::string& spell : cast) {
                ASSERT_EQ(OutcomeOf(Cheat(fmt::format("give-{}-{}", battle, spell), "CHEAT__GIVE_ITEM",
                                          fmt::format(R"({{"itemId":"{}","amount":1}})", spell))),
                          "SUCCESS");
                client.items.AddItem(content->GetItem(spell), 1, true);
            }
        }
        std::string events = "1;1;0;30;9;x;y;1|";
        // The server's report and the device's record are fed by the same loop: each cast is
        // written into the events and spent on the device, in the same order. With two spells the
        // slots are 0 and 1.
        for (size_t slot = 0; slot < cast.size(); ++slot) {
            events += fmt::format("2;{};{};0|", slot, cast[slot]);
            client.heroSpells.ConsumeHeroSpell(content->GetItem(cast[slot]), 1, false);
        }
        // The battle number makes a new round id each time, because an ended round cannot be
        // completed again. The event ids built from it differ as well.
        const std::string round = fmt::format("r{}", battle);
        ASSERT_EQ(OutcomeOf(Plain("start-" + round, "START_LOCATION_3", Start("world1_ms_0010", 0, round))), "SUCCESS");
        const std::string report = CampaignEnd(*content, raw.State(login), "world1_ms_0010", round, true, events);
        ASSERT_EQ(OutcomeOf(Plain("complete-" + round, "COMPLETE_LOCATION_3", report)), "SUCCESS");
    }
    ASSERT_EQ(client.heroSpells.attunementLevel, 2);

    const HeroPlayerStateDto after = *raw.State(login).hero;
    // The client reads the served level as it does a full state.
    EXPECT_EQ(std::max(1, after.spells->attunementLevel), client.heroSpells.attunementLevel);
    // Equal levels alone would hide small differences in how a cast is counted; the experience
    // within the level has to agree too.
    EXPECT_EQ(after.spells->attunementXp, client.heroSpells.attunementXp);
    for (const std::string& spell : cast) {
        // The remaining charges show that the server spent as many as the device did, over all the
        // battles played.
        EXPECT_EQ(Held(after, spell), client.items.GetAmountOf(content->GetItem(spell))) << spell;
    }
}

TEST_F(EncounterHandlersTest, ABattleStartedBeforeAResetEndsWithIt) {
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("start", "START_LOCATION_3", Start("world1_ms_0010", 0, "r1"))), "SUCCESS");
    // The reset comes while round r1 is still open, and the same login is used afterwards. The
    // round must therefore be dropped with the player's state, as nothing else separates the old
    // player from the new one.
    ASSERT_EQ(OutcomeOf(Cheat("reset", "CHEAT__RESET_ALL", "{}")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("claim-again", "CLAIM_START_STATE", "{}")), "SUCCESS");

    // The new player has begun no battle: the old one pays nothing and opens nothing.
    EXPECT_EQ(OutcomeOf(Plain("complete", "COMPLETE_LOCATION_3", Complete("world1_ms_0010", "r1"))), "not_allowed");
    // The refused win has left no progress, so the second location is not opened by a battle from
    // before the reset.
    EXPECT_TRUE(raw.State(login).hero->progress->locations.empty());
    // A battle started after the reset is kept and ends as ever.
    ASSERT_EQ(OutcomeOf(Plain("start-again", "START_LOCATION_3", Start("world1_ms_0010", 0, "r2"))), "SUCCESS");
    // Shows that the refusal above concerns the old round only, and that a reset does not keep the
    // player from finishing new battles.
    EXPECT_EQ(OutcomeOf(Plain("complete-again", "COMPLETE_LOCATION_3", Complete("world1_ms_0010", "r2"))), "SUCCESS");
}

}  // namespace
}  // namespace grix
