/*
 * Sends store events as a logged-in player and checks the outcome code of each answer, then the
 * player state read back afterwards. Most purchases are PURCHASE_PRODUCT_3 events whose JSON comes
 * from Buy, and amounts are compared as differences from a snapshot taken earlier in the same
 * test. Events within a test run in order against one player, so a later step relies on the
 * currency, stock or offers that the earlier ones left. Every separate purchase needs an event id
 * of its own, because an id sent twice counts as one event and grants nothing more.
 */
#include <gmock/gmock.h>

#include "content/GameConfig.h"
#include "content/store/Product.h"
#include "engine/device/DeviceClock.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/channels/UserChannelEvents.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/StoreResponses.h"
#include "server/HandlerTest.h"
#include "server/ServerOffers.h"

namespace grix {
namespace {

using namespace servertest;

// GoogleTest makes a new fixture object for each TEST_F, so a test that needs the start state
// claims it for itself.
class StoreHandlersTest : public HandlerTest {};

/// The offers that the developers' cheat made, without the back end's own.
std::vector<DynamicProductDto> CheatOffers(const HeroPlayerStateDto& hero) {
    // A copy, so that the filtering leaves the caller's state whole. The products of the state are
    // read unchecked and must be present.
    std::vector<DynamicProductDto> offers = hero.products->dynamicProducts;
    // The weekly offer would otherwise be counted in the checks for exactly one cheat offer or
    // none.
    std::erase_if(offers, [](const DynamicProductDto& offer) { return ServerOffers::IsOwnOffer(offer.productId); });
    return offers;
}

// The costs are the inside of a JSON object, such as "currency_diamonds":20, and an empty string
// gives an empty object. They are the price of the whole purchase and not of one piece: ten chests
// at 100 gems are bought with 1000 and an amount of 10. Nothing is escaped, so ids and costs must
// already be valid inside JSON.
std::string Buy(const std::string& productId, const std::string& costs, int amount = 1) {
    // Doubled braces are literal ones in fmt. The triple braces at the costs are therefore one
    // literal brace, the inserted text and a closing literal brace.
    return fmt::format(R"({{"productId":"{}","purchaseContext":{{"context":"Store","costs":{{{}}},"amount":{}}}}})",
                       productId, costs, amount);
}

// One table of events runs from top to bottom on the same player. The refusals come first, so the
// exact balances checked at the end also show that none of them took anything.
TEST_F(StoreHandlersTest, ProductsAreSoldForTheirPriceWithinTheirStockAndNeverForRealMoney) {
    ASSERT_EQ(Outcome(Send(Plain("claim", "CLAIM_START_STATE", "{}"))), "SUCCESS");
    const HeroPlayerStateDto start = *raw.State(login).hero;
    // The gold purchase further down costs 20 gems. Without them its failure would look like a
    // fault of the purchase.
    ASSERT_GE(Held(start, "currency_diamonds"), 20);

    // An event and the outcome code that it must answer with.
    struct Case {
        GameEvent event;
        std::string expected;
    };
    // The order matters. The 50 lots of gold offer the right price, 50 times 20 gems, so only the
    // balance can refuse them. The gold bought and the gold from the cheat together cover the 2000
    // of the daily product, whose second purchase then meets its used-up stock. The chest needs
    // the token given just before it, and it must stay last because its answer is read after the
    // loop.
    const std::vector<Case> cases = {
        {Plain("unknown", "PURCHASE_PRODUCT_3", Buy("product_nothing", "")), "bad_request"},
        {Plain("real-money", "PURCHASE_PRODUCT_3", Buy("product_diamonds_small", "")), "not_served"},
        {Plain("underpaid", "PURCHASE_PRODUCT_3", Buy("product_gold_1", R"("currency_diamonds":1)")), "bad_request"},
        {Plain("none", "PURCHASE_PRODUCT_3", Buy("product_gold_1", R"("currency_diamonds":0)", 0)), "bad_request"},
        {Plain("too-many", "PURCHASE_PRODUCT_3", Buy("product_gold_1", R"("currency_diamonds":1000)", 50)),
         "not_enough"},
        {Plain("gold", "PURCHASE_PRODUCT_3", Buy("product_gold_1", R"("currency_diamonds":20)")), "SUCCESS"},
        {Cheat("more-gold", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":1000})"), "SUCCESS"},
        {Plain("daily", "PURCHASE_PRODUCT_3", Buy("product_daily_shards", R"("currency_gold":2000)")), "SUCCESS"},
        {Plain("daily-again", "PURCHASE_PRODUCT_3", Buy("product_daily_shards", R"("currency_gold":2000)")),
         "not_allowed"},
        {Cheat("token", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_chest_token_main","amount":1})"), "SUCCESS"},
        {Plain("chest", "PURCHASE_PRODUCT_3", Buy("product_chest_main", R"("currency_chest_token_main":1)")),
         "SUCCESS"},
    };
    std::vector<EventResultDto> results;
    // A wrong outcome does not stop the loop, and the event id printed with it tells which row
    // failed.
    for (const Case& entry : cases) {
        results.push_back(Send(entry.event));
        EXPECT_EQ(Outcome(results.back()), entry.expected) << entry.event.eventId;
    }

    // The last row is the chest, so the last result holds its rewards.
    const auto chest = FromJson<PurchaseProductResponseDto>(results.back().eventResponseData.text);
    ASSERT_EQ(chest.rewardResults.size(), 1u);
    EXPECT_EQ(chest.rewardResults[0].chests, std::vector<std::string>{"chest_oak"});
    EXPECT_FALSE(chest.rewardResults[0].chestItems.empty());

    const HeroPlayerStateDto hero = *raw.State(login).hero;
    // Only the one gold purchase was paid in gems. The underpaid, the empty and the oversized one
    // left the balance alone.
    EXPECT_EQ(Held(hero, "currency_diamonds"), Held(start, "currency_diamonds") - 20);
    // The daily product's loot may hold gold too.
    EXPECT_GE(Held(hero, "currency_gold"), Held(start, "currency_gold") + 1000 + 1000 - 2000);
    // The one token given was spent, and the check needs a player who held none at the start.
    EXPECT_EQ(Held(hero, "currency_chest_token_main"), 0);
    const auto daily =
        std::ranges::find(hero.products->products, "product_daily_shards", &ProductPlayerStateDto::productId);
    ASSERT_NE(daily, hero.products->products.end());
    EXPECT_TRUE(daily->purchasedOnce);
    // The refused second purchase is not counted as an activation.
    EXPECT_EQ(daily->purchaseCooldown->numActivations, 1);
}

// Each free product is tried three times: a hundred at once, then one, then one more. The first
// refusal must not use up the single grant, or the purchase after it would fail.
TEST_F(StoreHandlersTest, AProductThatCostsNothingIsGivenOnceAndOneAtATime) {
    ASSERT_EQ(Outcome(Send(Plain("claim", "CLAIM_START_STATE", "{}"))), "SUCCESS");
    const int start = Held(*raw.State(login).hero, "currency_diamonds");
    // The gems of the rating popup and of the tutorial's seeding, the dust offer and the tutorial's spell dust.
    for (const std::string productId : {"product_rate_reward", "product_direct_hc_seed", "product_dust_offer",
                                        "produce_free_herospell_sunspear_upgrade"}) {
        // Names the product in any failure below, since all four run through the same lines.
        SCOPED_TRACE(productId);
        // The event ids are built from the product id, so no two purchases of the loop share one.
        EXPECT_EQ(Outcome(Send(Plain(productId + "-many", "PURCHASE_PRODUCT_3", Buy(productId, "", 100)))),
                  "not_allowed");
        EXPECT_EQ(Outcome(Send(Plain(productId, "PURCHASE_PRODUCT_3", Buy(productId, "")))), "SUCCESS");
        EXPECT_EQ(Outcome(Send(Plain(productId + "-again", "PURCHASE_PRODUCT_3", Buy(productId, "")))), "not_allowed");
    }
    // 20 for the rating and 100 for the seeding, once each.
    EXPECT_EQ(Held(*raw.State(login).hero, "currency_diamonds"), start + 120);
}

// These purchases carry the context PreGame instead of the Store that Buy writes, so they check
// that products are also sold outside the store screen.
TEST_F(StoreHandlersTest, TheEnergyPopupsRefillsAreSoldForGemsForThePreGame) {
    ASSERT_EQ(Outcome(Send(Plain("claim", "CLAIM_START_STATE", "{}"))), "SUCCESS");
    const HeroPlayerStateDto start = *raw.State(login).hero;
    // Builds the purchase with its price as a number, always in gems and always for an amount of
    // one.
    const auto refill = [](const std::string& productId, int gems) {
        return fmt::format(R"({{"productId":"{}","purchaseContext":{{"context":"PreGame",)"
                           R"("costs":{{"currency_diamonds":{}}},"amount":1}}}})",
                           productId, gems);
    };

    ASSERT_EQ(Outcome(Send(Plain("energy", "PURCHASE_PRODUCT_3", refill("product_refill_energy", 30)))), "SUCCESS");
    ASSERT_EQ(Outcome(Send(Plain("tickets", "PURCHASE_PRODUCT_3", refill("product_raid_ticket_4x", 10)))), "SUCCESS");

    const HeroPlayerStateDto bought = *raw.State(login).hero;
    // 30 gems for the energy and 10 for the tickets.
    EXPECT_EQ(Held(bought, "currency_diamonds"), Held(start, "currency_diamonds") - 40);
    // Energy is kept in a field of its own, while raid tickets are held like the other currencies.
    EXPECT_EQ(bought.energy->currentAmount, start.energy->currentAmount + 30);
    EXPECT_EQ(Held(bought, "currency_raid_ticket"), Held(start, "currency_raid_ticket") + 4);
}

TEST_F(StoreHandlersTest, ATokenBoughtWithGemsOpensTheChestAndTenChestsShareTheirEvent) {
    ASSERT_EQ(Outcome(Send(Plain("claim", "CLAIM_START_STATE", "{}"))), "SUCCESS");
    // 1100 gems cover the token for 50 and the ten chests for 1000, yet leave too few for the ten
    // more that must be refused at the end.
    ASSERT_EQ(Outcome(Send(Cheat("gems", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_diamonds","amount":1100})"))),
              "SUCCESS");
    // Taken after the cheat, so the differences below are spending alone.
    const HeroPlayerStateDto start = *raw.State(login).hero;

    // As the client converts: the token first, then the chest that it pays.
    ASSERT_EQ(Outcome(Send(Plain("token", "PURCHASE_PRODUCT_3",
                                 Buy("product_buy_chest_token_main", R"("currency_diamonds":50)")))),
              "SUCCESS");
    // The start state's tokens do not matter here: the one just bought is enough to pay.
    const EventResultDto chest =
        Send(Plain("chest", "PURCHASE_PRODUCT_3", Buy("product_chest_main", R"("currency_chest_token_main":1)")));
    ASSERT_EQ(Outcome(chest), "SUCCESS");
    const auto one = FromJson<PurchaseProductResponseDto>(chest.eventResponseData.text);
    ASSERT_EQ(one.rewardResults.size(), 1u);
    EXPECT_FALSE(one.rewardResults[0].properties.contains("multiChestOpening")) << "one chest opens on its own";

    // One event with an amount of ten, which must answer with ten separate reward results instead
    // of one merged result.
    const EventResultDto ten =
        Send(Plain("ten", "PURCHASE_PRODUCT_3", Buy("product_chest_1", R"("currency_diamonds":1000)", 10)));
    ASSERT_EQ(Outcome(ten), "SUCCESS");
    const auto answer = FromJson<PurchaseProductResponseDto>(ten.eventResponseData.text);
    ASSERT_EQ(answer.rewardResults.size(), 10u);
    for (const RewardResultDto& result : answer.rewardResults) {
        // All ten carry the id of the one purchase, which together with the property below marks
        // them as a single opening.
        EXPECT_EQ(result.eventId, "ten");
        EXPECT_EQ(result.chests, std::vector<std::string>{"chest_oak"});
        EXPECT_FALSE(result.chestItems.empty());
        EXPECT_EQ(result.properties.GetOr("multiChestOpening"), "true") << "the ten open together";
    }
    const HeroPlayerStateDto hero = *raw.State(login).hero;
    // 50 for the token and 1000 for the ten chests.
    EXPECT_EQ(Held(hero, "currency_diamonds"), Held(start, "currency_diamonds") - 1050);
    EXPECT_EQ(Held(hero, "currency_chest_token_main"), 0);

    // A refusal takes nothing: ten more are more gems than are left.
    EXPECT_EQ(
        Outcome(Send(Plain("again", "PURCHASE_PRODUCT_3", Buy("product_chest_1", R"("currency_diamonds":1000)", 10)))),
        "not_enough");
    // Compared with the state read just before the refusal, so even a partial charge would show.
    EXPECT_EQ(Held(*raw.State(login).hero, "currency_diamonds"), Held(hero, "currency_diamonds"));
}

// The upgrade is a roll, so twenty chests are opened and only the spread of the results is
// checked. Each answer must still name the bought chest first and, if it upgraded, the better one
// second.
TEST_F(StoreHandlersTest, AChestUpgradesByItsChanceAndGivesTheLootOfTheBetterChest) {
    ASSERT_EQ(Outcome(Send(Plain("claim", "CLAIM_START_STATE", "{}"))), "SUCCESS");
    // Twenty chests at three tokens each use exactly these 60.
    ASSERT_EQ(
        Outcome(Send(Cheat("tokens", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_chest_token_main","amount":60})"))),
        "SUCCESS");
    // At an even chance, twenty equal results in a row come about once in 500,000 runs, so a
    // failure of the final bounds points to the roll and not to bad luck.
    int upgraded = 0;
    for (int index = 0; index < 20; ++index) {
        // The index gives each chest its own event id. A repeated id would be taken for the same
        // purchase and not roll again.
        const EventResultDto sent = Send(Plain(fmt::format("chest-{}", index), "PURCHASE_PRODUCT_3",
                                               Buy("product_chest_draft", R"("currency_chest_token_main":3)")));
        ASSERT_EQ(Outcome(sent), "SUCCESS");
        const auto answer = FromJson<PurchaseProductResponseDto>(sent.eventResponseData.text);
        ASSERT_EQ(answer.rewardResults.size(), 1u);
        const std::vector<std::string>& chests = answer.rewardResults[0].chests;
        // Stops here on an empty list, since reading its front would be undefined.
        ASSERT_FALSE(chests.empty());
        EXPECT_EQ(chests.front(), "chest_wood");
        if (chests.size() == 2) {
            EXPECT_EQ(chests.back(), "chest_gold") << "the upgrade chest follows the one bought";
            upgraded++;
        }
    }
    // Half of twenty by chance: anything from one to nineteen is a working roll.
    EXPECT_GT(upgraded, 0);
    EXPECT_LT(upgraded, 20);
}

// A video product has no costs, so what limits it is the count of ad views in the player's state.
// The test takes the gold of one view as its measure and later checks the total against the number
// of views counted.
TEST_F(StoreHandlersTest, AProductPaidByAVideoGrantsOncePerEventAndOnlyWhileAViewIsLeft) {
    ASSERT_EQ(Outcome(Send(Plain("claim", "CLAIM_START_STATE", "{}"))), "SUCCESS");
    const HeroPlayerStateDto start = *raw.State(login).hero;

    // One video pays for one product, so an amount of two is a malformed request and not a lack of
    // views. It must not count as a view either, or the count below would be two.
    EXPECT_EQ(Outcome(Send(Plain("two", "PURCHASE_PRODUCT_3", Buy("product_ad_gold", "", 2)))), "bad_request");
    const EventResultDto first = Send(Plain("video-1", "PURCHASE_PRODUCT_3", Buy("product_ad_gold", "")));
    ASSERT_EQ(Outcome(first), "SUCCESS");
    EXPECT_EQ(FromJson<PurchaseProductResponseDto>(first.eventResponseData.text).rewardResults.size(), 1u);
    // The difference from the start is the gold of one view, which the last check multiplies.
    const int afterOne = Held(*raw.State(login).hero, "currency_gold");
    EXPECT_GT(afterOne, Held(start, "currency_gold"));

    // The same event sent again, as after a lost answer, grants nothing more.
    Send(Plain("video-1", "PURCHASE_PRODUCT_3", Buy("product_ad_gold", "")));
    EXPECT_EQ(Held(*raw.State(login).hero, "currency_gold"), afterOne);
    // The event sent again is not counted as a view.
    EXPECT_EQ(raw.State(login).hero->ads->viewCooldown->numActivations, 1);

    // Past the content's allowance of views no video can have paid, and nothing is granted.
    std::string last;
    // Stops at the first refusal, whatever the allowance is. The limit of ten keeps the loop
    // finite if no refusal ever comes, and the check after it then fails.
    for (int video = 2; video <= 10 && last != "not_allowed"; ++video) {
        last = Outcome(Send(Plain(fmt::format("video-{}", video), "PURCHASE_PRODUCT_3", Buy("product_ad_gold", ""))));
    }
    EXPECT_EQ(last, "not_allowed");
    const HeroPlayerStateDto hero = *raw.State(login).hero;
    const int views = hero.ads->viewCooldown->numActivations;
    EXPECT_GE(views, 1);
    // Holds only if each view pays the same. With 100 gold at the start and 150 after one view,
    // three views must give 100 + 3 * 50 = 250, so gold from the refused attempt or a view without
    // its gold would show.
    EXPECT_EQ(Held(hero, "currency_gold"),
              Held(start, "currency_gold") + views * (afterOne - Held(start, "currency_gold")));
}

// The sample's offer for clearing the first world sells once.
TEST_F(StoreHandlersTest, AnOfferIsGrantedOnce) {
    ASSERT_EQ(Outcome(Send(Plain("claim", "CLAIM_START_STATE", "{}"))), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Cheat("gems", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_diamonds","amount":1000})")),
              "SUCCESS");
    // Read after the cheat, so the gems given do not enter the sums below.
    const int gems = Held(Hero(), "currency_diamonds");
    const int gold = Held(Hero(), "currency_gold");
    // The device unlocks the offer at its trigger, as it pops up; an offer without a duration stays on sale after.
    ASSERT_EQ(
        OutcomeOf(Plain("unlock", "UNLOCK_PRODUCT",
                        R"({"productId":"product_offer_world1_cleared","triggerPointId":"trigger_world1_cleared"})")),
        "SUCCESS");

    // Both purchases send this same text under different event ids. The second is thus a new
    // purchase refused by the offer's limit, not a repeat of the first event.
    const std::string offer = Buy("product_offer_world1_cleared", R"("currency_diamonds":150)");
    EXPECT_EQ(OutcomeOf(Plain("offer", "PURCHASE_PRODUCT_3", offer)), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("offer-again", "PURCHASE_PRODUCT_3", offer)), "not_allowed");

    const HeroPlayerStateDto hero = Hero();
    EXPECT_EQ(Held(hero, "currency_diamonds"), gems - 150) << "only the one offer was paid for";
    EXPECT_EQ(Held(hero, "currency_gold"), gold + 5000) << "and its reward granted once";
}

// Walks the offer cheats in order: refused as plain events, listed, refused for wrong products,
// set twice, heard on the channel, discarded. The expected offers come from the packaged content,
// so the test follows the content as it changes.
TEST_F(StoreHandlersTest, TheDevelopersOfferCheatsListTheOffersMakeOneActiveAndDiscardIt) {
    const std::unique_ptr<GameConfig> content = PackagedContent();
    std::vector<std::string> offers;
    std::string plainProduct;
    // Splits the content by type: milestone and scheduled products are the offers, and the first
    // product of another type serves as the one that the cheat must refuse.
    for (const auto& [id, product] : content->products) {
        if (product == nullptr) {
            continue;
        }
        if (product->type == ProductType::MilestoneOffer || product->type == ProductType::Scheduled) {
            offers.push_back(id);
        } else if (plainProduct.empty()) {
            plainProduct = id;
        }
    }
    ASSERT_FALSE(offers.empty());
    const std::string offer = offers.front();
    const std::string setOffer = fmt::format(R"({{"productId":"{}"}})", offer);
    // The same event types sent without the cheat's marking must be refused, whatever their body
    // holds.
    for (const char* type :
         {"CHEAT__LIST_ALL_OFFERS", "CHEAT__SET_PRODUCT_ID_FOR_OFFER", "CHEAT__DISCARD_CURRENT_OFFER"}) {
        EXPECT_EQ(OutcomeOf(Plain(std::string("plain-") + type, type, setOffer)), "not_allowed") << type;
    }

    // fmt writes a bool as true or false, so the one value serves as the JSON field and also keeps
    // the two event ids apart.
    const auto listed = [this](bool onlyIds) {
        const EventResultDto result = Send(Cheat(fmt::format("list-{}", onlyIds), "CHEAT__LIST_ALL_OFFERS",
                                                 fmt::format(R"({{"onlyProductIds":{}}})", onlyIds)));
        EXPECT_EQ(Outcome(result), "SUCCESS");
        return FromJson<GetAllOffersResponseDto>(result.eventResponseData.text).products;
    };
    std::vector<std::string> ids;
    for (const DynamicProductDto& listedOffer : listed(true)) {
        ids.push_back(listedOffer.productId);
        EXPECT_FALSE(listedOffer.product.has_value()) << "ids alone";
    }
    // The order of the list is left open, but a missing, extra or repeated id fails.
    EXPECT_THAT(ids, testing::UnorderedElementsAreArray(offers)) << "every offer, and only offers";
    const std::vector<DynamicProductDto> whole = listed(false);
    ASSERT_FALSE(whole.empty());
    EXPECT_TRUE(whole.front().product.has_value());

    EXPECT_EQ(OutcomeOf(Cheat("no-offer", "CHEAT__SET_PRODUCT_ID_FOR_OFFER", R"({"productId":"product_nothing"})")),
              "bad_request");
    EXPECT_EQ(OutcomeOf(Cheat("not-an-offer", "CHEAT__SET_PRODUCT_ID_FOR_OFFER",
                              fmt::format(R"({{"productId":"{}"}})", plainProduct))),
              "bad_request");
    EXPECT_TRUE(CheatOffers(Hero()).empty()) << "a refused cheat offers nothing";

    // Asks for one product by its id as the client does. An empty answer means that it is not on
    // offer.
    const auto offered = [this](const std::string& id, const std::string& productId) {
        const EventResultDto result =
            Send(Plain(id, "GET_PRODUCTS_2", fmt::format(R"({{"dynamicProductIds":["{}"]}})", productId)));
        EXPECT_EQ(Outcome(result), "SUCCESS");
        return FromJson<GetDynamicProductsResponseDto>(result.eventResponseData.text).dynamicProducts;
    };
    ASSERT_EQ(OutcomeOf(Cheat("set", "CHEAT__SET_PRODUCT_ID_FOR_OFFER", setOffer)), "SUCCESS");
    const std::vector<DynamicProductDto> active = CheatOffers(Hero());
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active.front().productId, offer);
    EXPECT_FALSE(active.front().uniqueOfferId.empty());
    EXPECT_TRUE(active.front().product.has_value()) << "the client builds the offer from it";
    ASSERT_EQ(offered("products", offer).size(), 1u) << "what the client asks for once told";
    // Setting the offer again must leave one entry and not add a second, yet it is told on the
    // channel a second time, as checked below.
    ASSERT_EQ(OutcomeOf(Cheat("set-again", "CHEAT__SET_PRODUCT_ID_FOR_OFFER", setOffer)), "SUCCESS");
    EXPECT_EQ(CheatOffers(Hero()).size(), 1u) << "one active offer at a time";
    const std::vector<DynamicProductDto> all = Hero().products->dynamicProducts;
    EXPECT_NE(std::ranges::find(all, ServerOffers::kWeeklyOffer, &DynamicProductDto::productId), all.end())
        << "the back end's own offer stays beside it";

    // The client hears of each new offer on its own channel, after the last event that it has.
    const auto poll = [this](int64_t seq) {
        // The poll returns the events after the given number, so zero reads the channel from its
        // start.
        std::vector<ChannelEventDto> cheats = raw.UserChannel(login, seq);
        // The week's offer, which the back end made at the player's first event, is told as well, and so are the
        // live events that joined then.
        std::erase_if(cheats, [](const ChannelEventDto& told) {
            return told.type != "NewOfferAvailable" ||
                   FromJson<NewOfferAvailableChannelEventDto>(told.data.text).productIds ==
                       std::vector<std::string>{ServerOffers::kWeeklyOffer};
        });
        return cheats;
    };
    const std::vector<ChannelEventDto> told = poll(0);
    // One for each of the two times that the offer was set. The refused cheats told nothing.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told.front().type, "NewOfferAvailable");
    EXPECT_THAT(FromJson<NewOfferAvailableChannelEventDto>(told.front().data.text).productIds,
                testing::ElementsAre(offer));
    // Polling from the first event's number leaves out that event and returns only the second.
    const std::vector<ChannelEventDto> after = poll(told.front().seq);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.front().seq, told.back().seq);
    const Login other = raw.Register("other");
    // The other player uses a valid session of their own but names this player's channel in the
    // body, so only a check of the channel's owner can keep the events back.
    const auto overheard = raw.client.Post(
        fmt::format("/lp/userId/{}/sessionId/{}", other.userId, other.sessionId),
        fmt::format(R"({{"channels":[{{"name":"user.{}","seq":0}}]}})", login.userId), "application/json");
    ASSERT_TRUE(overheard);
    EXPECT_FALSE(FromJson<GetChannelEventsResponseDto>(overheard->body).HasEvents()) << "nor by another user";

    ASSERT_EQ(OutcomeOf(Cheat("discard", "CHEAT__DISCARD_CURRENT_OFFER", "{}")), "SUCCESS");
    EXPECT_TRUE(CheatOffers(Hero()).empty());
    // The discarded offer must be gone for a client that still asks for it by its id, not just
    // from the state.
    EXPECT_TRUE(offered("products-after", offer).empty());
}

/// The back end's weekly offer: each week from Monday to Monday, made at the first event or full state in the week,
/// told on the player's channel, sold once in its week and again in the next, with a state of the week's own.
TEST_F(StoreHandlersTest, TheWeeksOfferIsOnSaleThatWeekOnceAndAgainTheNextWeek) {
    const std::string offerId = ServerOffers::kWeeklyOffer;
    // Used in both weeks. The 1000 gems given below cover the two purchases of 200.
    const std::string buy = Buy(offerId, R"("currency_diamonds":200)");
    // A Wednesday: its week began on Monday, 27 May 2030, at midnight UTC.
    engine::DeviceClock::Set(DateTime(2030, 5, 29, 12, 0, 0));
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Cheat("gems", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_diamonds","amount":1000})")),
              "SUCCESS");
    // Gives an empty product if the offer is missing, so the checks that follow fail cleanly
    // instead of reading past the end of the list.
    const auto weekly = [this, &offerId]() -> DynamicProductDto {
        const std::vector<DynamicProductDto> offers = Hero().products->dynamicProducts;
        const auto found = std::ranges::find(offers, offerId, &DynamicProductDto::productId);
        return found != offers.end() ? *found : DynamicProductDto{};
    };
    const DynamicProductDto first = weekly();
    // Both optionals are tested before the slot is read.
    ASSERT_TRUE(first.product && first.product->activeTimeSlot);
    // The slot's bounds are texts of Unix milliseconds, so the expected times are turned into text
    // as well.
    EXPECT_EQ(first.product->activeTimeSlot->start, std::to_string(DateTime(2030, 5, 27).ToUnixMilliseconds()));
    EXPECT_EQ(first.product->activeTimeSlot->end, std::to_string(DateTime(2030, 6, 3).ToUnixMilliseconds()));

    EXPECT_EQ(OutcomeOf(Plain("buy", "PURCHASE_PRODUCT_3", buy)), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("buy-again", "PURCHASE_PRODUCT_3", buy)), "not_allowed") << "once a week";
    // Sunday at 23:00, one hour before the week ends.
    engine::DeviceClock::Set(DateTime(2030, 6, 2, 23, 0, 0));
    EXPECT_EQ(weekly().uniqueOfferId, first.uniqueOfferId) << "the same week's offer to its end";

    // Monday at 01:00, one hour into the next week.
    engine::DeviceClock::Set(DateTime(2030, 6, 3, 1, 0, 0));
    // This purchase is the first event of the new week, with no state read before it, so the new
    // offer must be made before the purchase is handled. Last week's purchase must not count
    // against it.
    ASSERT_EQ(OutcomeOf(Plain("buy-next-week", "PURCHASE_PRODUCT_3", buy)), "SUCCESS");
    const DynamicProductDto second = weekly();
    EXPECT_NE(second.uniqueOfferId, first.uniqueOfferId);
    ASSERT_TRUE(second.product && second.product->activeTimeSlot);
    EXPECT_EQ(second.product->activeTimeSlot->start, std::to_string(DateTime(2030, 6, 3).ToUnixMilliseconds()));
    const HeroPlayerStateDto hero = Hero();
    // The new offer has the same product id as the old one, so a leftover would show only in the
    // number of entries.
    EXPECT_EQ(hero.products->dynamicProducts.size(), 1u) << "the week before's offer is gone";
    const auto state = std::ranges::find(hero.products->products, offerId, &ProductPlayerStateDto::productId);
    ASSERT_NE(state, hero.products->products.end());
    ASSERT_TRUE(state->purchaseCooldown.has_value());
    // The product id is the same in both weeks, so a count carried over would be 2 here.
    EXPECT_EQ(state->purchaseCooldown->numActivations, 1) << "this week's purchase alone";
}

}  // namespace
}  // namespace grix
