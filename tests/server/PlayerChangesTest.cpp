/*
 * Checks how a player's state changes when loot is granted, locations are started and won,
 * cooldowns are used, buffs run and locks are tested. A fixture builds the content, a database, a
 * new player and an event context that ties them together, and tests either call PlayerChanges
 * directly or send an event through the standard handlers. Changes go in through the context and
 * are read back from the fixture's player, or from the shared rows for a guild. Time is the
 * context's nowMs, which the tests move by hand. The last part compares the gold that bosses pay
 * with the range that the reward preview shows.
 */
#include <algorithm>
#include <climits>

#include <gmock/gmock.h>

#include "base/Json.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/FiltersConfig.h"
#include "content/loot/Reward.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/settings/StandardRecords.h"
#include "content/store/Product.h"
#include "content/tuning/BuffConfig.h"
#include "content/world/LocationConfig.h"
#include "content/world/LockConfig.h"
#include "core/files/ZTFileUtil.h"
#include "core/time/TimeManager.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/config/GameConfigWrapperDto.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "progress/rewards/ItemAmount.h"
#include "progress/rewards/RewardUtil.h"
#include "progression/GlobalData.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/HandlerTest.h"
#include "server/PlayerChanges.h"
#include "server/PlayerStates.h"
#include "server/ServerChannels.h"
#include "server/ServerDatabase.h"
#include "server/ServerGuilds.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

using namespace servertest;

/// A new player's state, changed as the handlers change it, against the packaged content as the back end loads it,
/// bound to the designed assets (the levels that its battle checks read): whatever ran before in the process.
class PlayerChangesTest : public testing::Test {
protected:
    // Expects an id that the content has, as the pointer found is dereferenced at once.
    const ItemConfig& Item(const std::string& itemId) const { return *content->GetItem(itemId); }

    // Adds up amounts, not entries, so entries of 2 and 1 rare stones count as 3. Items of another
    // type or rarity add 0, and the result's chest items are not looked at.
    int Count(const RewardResultDto& result, Rarity rarity) const {
        int count = 0;
        for (const ItemAmountDto& item : result.otherItems) {
            const ItemConfig& config = Item(item.itemId);
            count += config.itemType == ItemType::CreatureStone && config.rarity == rarity ? item.amount : 0;
        }
        return count;
    }

    // Null means that the inventory has no entry for the item. The pointer leads into the player's
    // own inventory, so look the item up again after a change instead of keeping it.
    const EquipmentItemDto* Owned(const std::string& itemId) const {
        for (const EquipmentItemDto& entry : player.hero->equipment->equipmentInventory) {
            if (entry.itemId == itemId) {
                return &entry;
            }
        }
        return nullptr;
    }

    // Turns an outcome into one string, so that a failed check prints the failure's type and not
    // just that something failed.
    std::string Handle(const GameEvent& event) {
        const GameEventOutcome outcome = GameEventHandlers::Standard().Handle(context, event);
        return outcome.failure ? outcome.failure->failureType : "SUCCESS";
    }

    // Each test gets its own fixture, and so its own content object, to which it may add buffs and
    // products.
    std::unique_ptr<GameConfig> content = PackagedContent(true);
    // The context points into this wrapper, so it has to live as long as the context does.
    GameConfigWrapperDto wrapper = FromJson<GameConfigWrapperDto>(
        ZTFileUtil::ReadAllBytes(ProjectFolders::Build() / "package" / LocalServer::kGameConfigFile));
    // Members are built from top to bottom and destroyed in reverse, so the database's folder is
    // there before the database opens and outlives it.
    TempFolder folder;
    ServerDatabase database{folder.Path() / "server.sqlite"};
    std::string userId = "user";
    GameRounds rounds{database, userId};
    PlayerStateDto player = PlayerStates::NewPlayer();
    ServerChannels channels;
    // Declared last because it borrows from the members above, which must exist before it and
    // outlive it. With a fixed start time, expected times can be worked out exactly.
    GameEventContext context{.userId = userId,
                             .player = player,
                             .channels = channels,
                             .config = &*wrapper.clientGameConfig,
                             .content = content.get(),
                             .rounds = &rounds,
                             .nowMs = 1'900'000'000'000};
};

// Ten stones at a rare share of 0.3 and an epic share of 0 make 3 rare ones, and the 7 left over
// are common. The filter holds one rare stone, so all three rare ones must be that stone.
TEST_F(PlayerChangesTest, AnItemTypeIsSpreadOverTheRaritiesAndTakesTheFiltersStonesWhereTheyMayDrop) {
    // A stone held may drop whatever the campaign's progress.
    ASSERT_TRUE(PlayerChanges::Put(context, "summon_shard_valkyrie", 1));
    // The counts below rest on this stone being rare, so a change of the content stops the test
    // here and not at a puzzling count.
    ASSERT_EQ(Item("summon_shard_valkyrie").rarity, Rarity::Rare);
    Reward reward;
    // A reference into the reward: the probability changed through it at the end of the test
    // changes what the later grant reads.
    Loot& loot = reward.loot.emplace();
    // Equal least and most amounts and a probability of 1 leave chance no say in the total, only
    // in which stones make it up.
    loot.types.insert_or_assign(ItemType::CreatureStone,
                                LootItemType{.probability = 1, .min = 10, .max = 10, .rare = 0.3F, .epic = 0});
    reward.filteredGems = {{.item = content->GetItem("summon_shard_valkyrie"), .explicitFilter = true}};

    // The split by rarity must hold for each seed, not just on average.
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        const RewardResultDto result = PlayerChanges::Grant(context, reward, seed);
        EXPECT_EQ(Count(result, Rarity::Rare), 3);
        EXPECT_EQ(Count(result, Rarity::Common), 7) << "what the rarer grades leave is common";
        for (const ItemAmountDto& item : result.otherItems) {
            if (Item(item.itemId).rarity == Rarity::Rare) {
                EXPECT_EQ(item.itemId, "summon_shard_valkyrie") << "a rare stone of the filter may drop";
            }
        }
    }

    // A probability of 0 must give an empty list, not an entry with an amount of 0.
    loot.types.at(ItemType::CreatureStone).probability = 0;
    EXPECT_TRUE(PlayerChanges::Grant(context, reward, 1).otherItems.empty()) << "a type that never drops";
}

// A variant can be granted without its item. The inventory then has an entry for the variants
// while the owned amount stays 0, so an entry alone does not prove that the item is owned.
TEST_F(PlayerChangesTest, EquipmentIsOwnedWithItsVariantsAndAVariantAloneAddsNoItem) {
    const ItemConfig& weapon = Item("item_gear_wanderer_weapon");
    // The sum further down needs the default to be exactly the lowest bit: 0b01 joined with the
    // granted 0b10 gives 0b11.
    ASSERT_TRUE(weapon.equipment && weapon.equipment->defaultUnlockedVariants == 1);
    Reward reward;
    LootItem variant{.item = &weapon, .probability = 1, .min = 1, .max = 1};
    variant.variantsConfig = ItemVariantsConfig::Create(0b10, true);
    reward.loot.emplace().items.insert_or_assign(weapon.id, variant);

    const RewardResultDto result = PlayerChanges::Grant(context, reward, 1);
    ASSERT_EQ(result.otherItems.size(), 1u);
    // The result has to say that the item itself did not come along, since it still lists the
    // item's id.
    EXPECT_TRUE(result.otherItems[0].itemNotIncluded);
    EXPECT_EQ(result.otherItems[0].variants, 0b10u);
    EXPECT_EQ(PlayerChanges::Amount(*player.hero, weapon.id), 0) << "the variant alone";
    ASSERT_NE(Owned(weapon.id), nullptr);
    EXPECT_EQ(Owned(weapon.id)->unlockedVariants, 0b11) << "with the item's own default";

    // The whole item, by contrast, arrives with just its default variant and is stamped with the
    // context's time.
    ASSERT_TRUE(PlayerChanges::Put(context, "item_gear_wanderer_head", 1));
    ASSERT_NE(Owned("item_gear_wanderer_head"), nullptr);
    EXPECT_EQ(Owned("item_gear_wanderer_head")->unlockedVariants, 1);
    EXPECT_EQ(Owned("item_gear_wanderer_head")->receivedOn, context.nowMs);
}

TEST_F(PlayerChangesTest, AScheduledLocationsRunIsCountedFromItsLatestStartUntilItIsWon) {
    // The content's records are made to be filled in, and are handed out read-only once they are.
    auto& location = const_cast<LocationConfig&>(*content->GetLocation("world1_ms_0010"));
    // A scheduler with default values is all that the test adds to make this a scheduled location.
    location.scheduler = std::make_shared<SchedulerConfig>();
    // Gives nothing both when the player has no entry for the location and when the entry has no
    // lock, so the check before the win asserts that a lock is there.
    const auto lock = [&]() -> std::optional<LocationLockStatusPlayerStateDto> {
        for (const LocationPlayerStateDto& entry : player.hero->progress->locations) {
            if (entry.locationId == location.id) {
                return entry.lock;
            }
        }
        return std::nullopt;
    };
    // Set ahead of the start, so that the outcome does not hang on the energy that a new player
    // happens to have.
    PlayerChanges::SetEnergy(context, 100);
    const std::string start = R"({"locationId":"world1_ms_0010","levelId":"","encounterIndex":0,"gameRoundId":"r1"})";
    ASSERT_EQ(Handle(Plain("start", "START_LOCATION_3", start)), "SUCCESS");
    ASSERT_TRUE(lock().has_value());
    // The start time is kept as text in Unix milliseconds, here "1900000000000".
    EXPECT_EQ(lock()->startedOn, std::to_string(context.nowMs));

    // The lock is expected to go because this location is open again once won. For another state
    // after completion the last check would not follow.
    ASSERT_EQ(location.afterCompleteState, LocationConfig::AfterCompleteState::Available);
    // The win names the same round, r1, as the start before it.
    ASSERT_EQ(Handle(Plain("won", "COMPLETE_LOCATION_3",
                           R"({"locationId":"world1_ms_0010","gameRoundId":"r1","lootData":{"lootEvents":[]}})")),
              "SUCCESS");
    EXPECT_FALSE(lock().has_value()) << "a location open after it is won starts a new run at its next start";
}

// Three starts at a time, one back every four hours, counted on the back end's clock alone: however far a device
// beside it puts the server's clock from its own (as it last heard it, late or early), and however close together
// the starts come.
TEST_F(PlayerChangesTest, BufferedAttemptsAreCountedOnTheBackEndsClockWhateverTheDevicesOffset) {
    const int64_t kSecondMs = 1000;
    const int64_t kHourMs = 60 * 60 * kSecondMs;
    const int64_t startMs = context.nowMs;
    // The offsets reach past the cooldown itself: with the server's clock taken to be 5 hours
    // ahead, a 4 hour wait would seem over at once if the two clocks were mixed.
    for (const int64_t offsetMs : {int64_t{0}, -30 * kSecondMs, 30 * kSecondMs, -3 * kHourMs, 5 * kHourMs}) {
        SCOPED_TRACE(offsetMs);
        const DateTime device = DateTime::FromUnixMilliseconds(startMs);
        // The time manager's clock is static and outlives the test, which is why the end of the
        // test sets it back.
        TimeManager::SetServerTime(device + TimeSpan::FromMilliseconds(offsetMs), device);
        // Built anew for each offset, so every round begins with all three attempts in hand.
        GeneralCooldownDto cooldown{.cooldownConfig = CooldownConfigDto{.duration = DurationDto{.hours = 4},
                                                                        .maxBufferedAttempts = 3,
                                                                        .startBufferedAttempts = 3}};
        context.nowMs = startMs;
        for (int start = 0; start < 3; ++start) {
            EXPECT_TRUE(PlayerChanges::CanActivate(context, cooldown, "a duel")) << start;
            // The two calls answer in opposite ways: CanActivate is true when a start is allowed,
            // while Activate returns a value when it is refused.
            EXPECT_FALSE(PlayerChanges::Activate(context, cooldown, "a duel").has_value()) << start;
            // The starts fall at 0, 1 and 2 seconds, which lets the later checks tell whether the
            // wait runs from the first start or from the last.
            context.nowMs += kSecondMs;
        }
        EXPECT_FALSE(PlayerChanges::CanActivate(context, cooldown, "a duel"));
        EXPECT_TRUE(PlayerChanges::Activate(context, cooldown, "a duel").has_value()) << "three at a time";
        // One second short of four hours after the first start, when a try must still be refused.
        context.nowMs = startMs + 4 * kHourMs - kSecondMs;
        EXPECT_TRUE(PlayerChanges::Activate(context, cooldown, "a duel").has_value()) << "not before four hours";
        // Exactly four hours after the first start, though the third came 2 seconds later: the
        // wait runs from the first. The refused tries in between have not pushed it back.
        context.nowMs = startMs + 4 * kHourMs;
        EXPECT_FALSE(PlayerChanges::Activate(context, cooldown, "a duel").has_value()) << "one back after four hours";
        // A second try at the same moment is refused, so just one attempt came back and not all
        // three.
        EXPECT_TRUE(PlayerChanges::Activate(context, cooldown, "a duel").has_value());
    }
    // Leaves the shared clock with no offset between device and server for whatever runs next in
    // the process.
    TimeManager::SetServerTime(DateTime::FromUnixMilliseconds(startMs), DateTime::FromUnixMilliseconds(startMs));
    context.nowMs = startMs;
}

// A use is spent only when the buff's trigger is the start of a location. The second buff has a
// count but no such trigger and serves as the control.
TEST_F(PlayerChangesTest, ACountedBuffLosesAUseAtEachStartThatAppliesItAndGoesWithItsLast) {
    BuffConfig counted{.buffId = "buff_three_battles", .trigger = BuffTrigger::StartLocation, .numUsages = 3};
    BuffConfig untriggered{.buffId = "buff_two_uses", .numUsages = 2};
    // The content is given the addresses of these local configs, so they have to outlive every
    // call that looks them up. An id already taken would keep its old config, as try_emplace does
    // not replace.
    content->buffs.try_emplace(counted.buffId, &counted);
    content->buffs.try_emplace(untriggered.buffId, &untriggered);
    PlayerChanges::AddBoughtBuffs(context, {&counted, &untriggered});
    PlayerChanges::SetEnergy(context, 100);

    // Returns 0 both for a buff that is gone and for one with no uses left. The size check after
    // the fourth start is what tells them apart.
    const auto usesLeft = [&](const std::string& buffId) {
        for (const BuffStateDto& entry : player.hero->buffs->buffs) {
            if (entry.buffId == buffId) {
                return entry.numUsagesLeft;
            }
        }
        return 0;
    };
    // Each call has its own event id and round id, such as start2 and r2, so that it counts as a
    // new start. It asks for both buffs and returns those that the response says were applied.
    const auto start = [&](int round) {
        const GameEventOutcome outcome = GameEventHandlers::Standard().Handle(
            context, Plain(fmt::format("start{}", round), "START_LOCATION_3",
                           fmt::format(R"({{"locationId":"world1_ms_0010","encounterIndex":0,"gameRoundId":"r{}",)"
                                       R"("buffIds":["buff_three_battles","buff_two_uses"]}})",
                                       round)));
        EXPECT_FALSE(outcome.failure) << round;
        return FromJson<StartEncounterResponseDto>(outcome.responseData).buffIds;
    };

    // Each start spends one use of the buff that starts count, as the device does; the other keeps its uses.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // The third start still lists the counted buff although it spends the last use: the count
        // goes 2, 1, 0 over the three rounds.
        EXPECT_THAT(start(round), testing::ElementsAre("buff_three_battles", "buff_two_uses"));
        EXPECT_EQ(usesLeft("buff_three_battles"), 3 - round);
        EXPECT_EQ(usesLeft("buff_two_uses"), 2);
    }
    // The request still names the spent buff. The start succeeds and leaves it out of the answer
    // instead of failing.
    EXPECT_THAT(start(4), testing::ElementsAre("buff_two_uses"));
    ASSERT_EQ(player.hero->buffs->buffs.size(), 1U);

    // Bought again, it has its uses once more.
    PlayerChanges::AddBoughtBuffs(context, {&counted, &counted});
    // Two of the same buff in one purchase join in one entry, 3 + 3 = 6. Since usesLeft reads the
    // first match, two separate entries would show 3.
    EXPECT_EQ(usesLeft("buff_three_battles"), 6);
}

// The guild's buff lives in the shared rows and not in the player's state, so a start has to find
// it through the player's guild and write the spent use back there.
TEST_F(PlayerChangesTest, AGuildsCountedBuffIsSpentByItsMembersStartsAndGoesWithItsLastUse) {
    BuffConfig counted{.buffId = "buff_guild_two_battles",
                       .owner = BuffOwner::Guild,
                       .trigger = BuffTrigger::StartLocation,
                       .numUsages = 2};
    content->buffs.try_emplace(counted.buffId, &counted);
    PlayerChanges::SetEnergy(context, 100);
    SharedRows rows(database, channels, userId, context.nowMs);
    // The context must have the shared rows before buffs are shared or a start is sent. It keeps a
    // pointer to this local object, which has to last until the final call.
    context.shared = &rows;
    // The guild comes first, then its member, then the buffs: ShareBuffs is given no guild id,
    // just the context and the buffs.
    ServerGuilds::Put(rows, GuildStateDto{.guildId = "g1", .name = "Night Owls"});
    ServerGuilds::PutMember(rows, "g1", ServerGuilds::MemberOf(userId, player, ServerGuilds::kLeader, context.nowMs),
                            context.nowMs);
    ServerGuilds::ShareBuffs(context, {&counted});

    // Reads the guild from the rows on each call, so it sees what a start stored. An empty result
    // means that the buff is gone, which is kept apart from a count of 0.
    const auto usesLeft = [&]() -> std::optional<int> {
        const std::optional<GuildStateDto> guild = ServerGuilds::Find(rows, "g1");
        for (const BuffStateDto& entry : guild->buffs->buffs) {
            if (entry.buffId == counted.buffId) {
                EXPECT_TRUE(entry.start.empty() && entry.end.empty()) << "a counted buff has no time slot";
                return entry.numUsagesLeft;
            }
        }
        return std::nullopt;
    };
    const auto start = [&](int round) {
        const GameEventOutcome outcome = GameEventHandlers::Standard().Handle(
            context, Plain(fmt::format("start{}", round), "START_LOCATION_3",
                           fmt::format(R"({{"locationId":"world1_ms_0010","encounterIndex":0,"gameRoundId":"r{}",)"
                                       R"("buffIds":["buff_guild_two_battles"]}})",
                                       round)));
        EXPECT_FALSE(outcome.failure) << round;
        return FromJson<StartEncounterResponseDto>(outcome.responseData).buffIds;
    };

    EXPECT_EQ(usesLeft(), 2);
    EXPECT_THAT(start(1), testing::ElementsAre(counted.buffId));
    EXPECT_EQ(usesLeft(), 1);
    EXPECT_THAT(start(2), testing::ElementsAre(counted.buffId));
    // The second start spends the last use and removes the entry, so nothing is found here, not a
    // count of 0.
    EXPECT_EQ(usesLeft(), std::nullopt);
    // With the buff gone the start itself still succeeds, and no buff is applied.
    EXPECT_THAT(start(3), testing::IsEmpty());
}

// Buying a running buff again moves its end and keeps its start. Buying it after it has ended
// begins a new slot at the time of purchase.
TEST_F(PlayerChangesTest, ATimedBuffBoughtWhileItRunsRunsLonger) {
    BuffConfig timed{.buffId = "buff_an_hour", .duration = {.hours = 1}};
    content->buffs.try_emplace(timed.buffId, &timed);
    const int64_t hourMs = 3'600'000;
    const int64_t boughtMs = context.nowMs;
    using Slot = std::pair<int64_t, int64_t>;
    // Turns the stored text times into offsets from the first purchase. It reads the first entry,
    // so a new slot must take the place of the ended one there.
    const auto slot = [&] {
        const BuffStateDto& entry = player.hero->buffs->buffs.at(0);
        return Slot(std::stoll(entry.start) - boughtMs, std::stoll(entry.end) - boughtMs);
    };

    PlayerChanges::AddBoughtBuffs(context, {&timed});
    EXPECT_EQ(slot(), Slot(0, hourMs));
    context.nowMs += hourMs / 2;
    PlayerChanges::AddBoughtBuffs(context, {&timed});
    // Bought half an hour in, the second hour is added to the old end: 1 + 1 = 2 hours, not 0.5 +
    // 1.
    EXPECT_EQ(slot(), Slot(0, 2 * hourMs));
    // At 3 hours the buff, which ended at 2, has lapsed, so the next slot runs from 3 to 4 and
    // owes nothing to the old one.
    context.nowMs = boughtMs + 3 * hourMs;
    PlayerChanges::AddBoughtBuffs(context, {&timed});
    EXPECT_EQ(slot(), Slot(3 * hourMs, 4 * hourMs));
}

// A product lock looks at the product that it names and, beside it, at every product that its filters match: the
// content's, the player's offers and those of the player's live events, a child event's too. Any one of them bought
// a count within the range meets it.
TEST_F(PlayerChangesTest, AProductLockIsMetByItsNamedProductOrAnyThatItsFiltersMatch) {
    // The test plants one product in each place that a filter has to search: the content, the
    // player's offers and a child of a live event. Each has its own tag, so a match shows which
    // place was searched.
    auto chest = std::make_shared<Product>();
    chest->productId = "lock_chest";
    chest->tags = {"LockChest"};
    content->products.insert_or_assign(chest->productId, chest);
    const auto tagged = [](const std::string& id, const std::string& tag) {
        ProductConfigDto config;
        config.tags = {tag};
        return DynamicProductDto{.productId = id, .product = config};
    };
    player.hero->products->dynamicProducts.push_back(tagged("lock_offer", "LockBundle"));
    LiveEventPlayerStateDto child{.liveEventId = "child"};
    child.config.emplace().products.emplace().configs.push_back(tagged("lock_event_chest", "LockEventChest"));
    LiveEventPlayerStateDto festival{.liveEventId = "festival"};
    // Each event is copied as it is added, so the child has to be filled in before it goes into
    // the festival, and the festival before it goes to the player.
    festival.childEvents.push_back(child);
    player.hero->liveEvents->liveEvents.push_back(festival);

    const auto filters = [](const std::string& tag) {
        return std::optional<FiltersConfig>(FiltersConfig{.filters = {FilterConfig{.tags = {tag}}}});
    };
    struct Case {
        std::string what;
        std::optional<FiltersConfig> filters;
        std::map<std::string, int> bought;
        // A most of 0 stands for no upper bound: three purchases of the chest meet a lock of 2 to
        // 0.
        int maxActivations = 0;
        bool met;
    };
    // Every case needs at least 2 purchases of one product. One of the named product and one of
    // the offer do not add up to 2, and with a most of 3 the offer's 3 meets the lock though the
    // named product's 4 is over it.
    const std::vector<Case> cases = {
        {"the named product alone, bought twice", std::nullopt, {{"lock_named", 2}}, 0, true},
        {"the named product alone, bought once", std::nullopt, {{"lock_named", 1}, {"lock_offer", 2}}, 0, false},
        {"an offer of the filters, bought twice", filters("LockBundle"), {{"lock_offer", 2}}, 0, true},
        {"a content product of the filters", filters("LockChest"), {{"lock_chest", 3}}, 0, true},
        {"a child event's product of the filters", filters("LockEventChest"), {{"lock_event_chest", 2}}, 0, true},
        {"neither the named one nor one of the filters",
         filters("LockBundle"),
         {{"lock_named", 1}, {"lock_offer", 1}, {"lock_chest", 5}},
         0,
         false},
        {"one over the bound, the other within it",
         filters("LockBundle"),
         {{"lock_named", 4}, {"lock_offer", 3}},
         3,
         true},
        {"filters that match no product", filters("NoSuchTag"), {{"lock_named", 1}}, 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Purchases of the case before would otherwise count towards this one.
        player.hero->products->products.clear();
        for (const auto& [productId, count] : test.bought) {
            player.hero->products->products.push_back(ProductPlayerStateDto{
                .productId = productId, .purchaseCooldown = CooldownStateDto{.numActivations = count}});
        }
        LockConfig lock;
        lock.products.push_back(ProductLockConfig{.productFilters = test.filters,
                                                  .productId = "lock_named",
                                                  .minActivations = 2,
                                                  .maxActivations = test.maxActivations});
        // UnmetLock returns a value when a lock is not met, so the result is turned round before
        // it is compared.
        EXPECT_EQ(!PlayerChanges::UnmetLock(context, lock).has_value(), test.met);
    }

    // A lock of filters alone, with no product named, is met by what the filters match.
    LockConfig byFilters;
    byFilters.products.push_back(ProductLockConfig{.productFilters = filters("LockBundle"), .minActivations = 2});
    player.hero->products->products = {
        ProductPlayerStateDto{.productId = "lock_offer", .purchaseCooldown = CooldownStateDto{.numActivations = 2}}};
    EXPECT_FALSE(PlayerChanges::UnmetLock(context, byFilters).has_value());
    // With no purchase record at all, the product counts as not bought and the lock stays shut.
    player.hero->products->products.clear();
    EXPECT_TRUE(PlayerChanges::UnmetLock(context, byFilters).has_value());
}

/// The same player at the level at which a player meets the bosses, with the content's looks, which the pre-game
/// screen's reward preview reads.
class BossRewardsTest : public PlayerChangesTest {
protected:
    // The grant works from the player's level while the preview is passed a level, so both take
    // the same constant. With two different levels the ranges could not be compared.
    BossRewardsTest() { player.hero->level = kHeroLevel; }

    /// The hero's level as a player meets the bosses, which the loot nodes read.
    static constexpr int kHeroLevel = 6;
    /// Draws of each reward, enough for a chest's picks to reach both ends of what it may hold.
    static constexpr int kDraws = 300;
};

// What the pre-game screen lists for a boss's first win is what the back end pays: over many draws the gold paid,
// the chest's and the battle's own together, stays within the range that the screen shows, from its least.
TEST_F(BossRewardsTest, TheGoldOfABossFightsFirstWinStaysWithinWhatItsScreenShows) {
    const GlobalData* global = GlobalDataProvider::GetGlobalData();
    ASSERT_TRUE(global != nullptr && global->multiverse != nullptr);
    const Universe& universe = Required(global->multiverse->universe);
    const ItemConfig& gold = Required(content->standardItems.goldItem);
    int bosses = 0;
    // Follows the story's own links from the first location until there is no next one.
    for (const LocationConfig* place = content->standardLocations.firstLocation; place != nullptr;
         place = place->GetNextMainStoryLocation()) {
        if (place->type != LocationType::CampaignBoss || place->encounters.size() < 2) {
            continue;
        }
        SCOPED_TRACE(place->id);
        ++bosses;
        const std::shared_ptr<const Reward> reward = place->GetReward(0, true);
        ASSERT_NE(reward, nullptr);
        RewardPreviewInfo preview = RewardUtil::GetRewardPreviewInfo(universe, *content, reward.get());
        // Adds its ranges to the preview, so it has to run before the gold is looked up. It also
        // must not come after, as the iterator found points into that list.
        RewardUtil::AddLootNodeRanges(universe, reward.get(), kHeroLevel, preview);
        // The preview names items by their asset and the paid result by their id, hence the two
        // different comparisons for the same gold.
        const auto shown = std::ranges::find_if(
            preview.guaranteedLoot, [&](const ItemMinMaxAmount& entry) { return entry.item == gold.GetItemAsset(); });
        ASSERT_NE(shown, preview.guaranteedLoot.end()) << "the screen shows the gold of the win";

        // Starting values that the first draw replaces, whatever it pays.
        int least = INT_MAX;
        int most = 0;
        // Fixed seeds from 1 up make the draws the same in each run, so a failure can be repeated.
        for (int seed = 1; seed <= kDraws; ++seed) {
            const RewardResultDto paid = PlayerChanges::Grant(context, *reward, seed);
            int amount = 0;
            // Gold may come in either list, and the screen's range covers the two together, so
            // they are summed for each draw.
            for (const auto* items : {&paid.otherItems, &paid.chestItems}) {
                for (const ItemAmountDto& item : *items) {
                    amount += item.itemId == gold.id ? item.amount : 0;
                }
            }
            least = std::min(least, amount);
            most = std::max(most, amount);
        }
        // The least shown has to be paid exactly in some draw, while the most shown is a bound
        // that the draws may stay below.
        EXPECT_EQ(least, shown->minAmount);
        EXPECT_LE(most, shown->maxAmount);
    }
    // Without this count the test would pass with nothing checked if the walk found no boss.
    EXPECT_EQ(bosses, 8) << "the campaign's five bosses and three mini bosses";
}

}  // namespace
}  // namespace grix
