/*
 * Checks the top bar's counters, icon slots and slides inside a running set of menus, over a
 * player record that the tests change directly. A reward takes a fixed path: its amount is held
 * back with WillTriggerReward or by the last argument of TriggerReward, the record grows, and the
 * fly-in then releases the amount into the shown number. The currency slot is shared, so gold and
 * mode coins queue for it and fade into each other. Waits are computed from the bar's own timings,
 * so they hold when those are tuned.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/heroes/LevelXpTable.h"
#include "content/schedules/EnergyConfig.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/widgets/animation/MenuReward.h"
#include "ui/widgets/topbar/EnergyBar.h"
#include "ui/widgets/topbar/HeroXpCircle.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// A running client's top bar over a player with gold, gems, the mode coins and chest tokens, each with its look.
class TopBarTest : public testing::Test {
protected:
    // The order matters. The items and their looks are in place and the player owns 400 gold and
    // 30 gems before the menus are made, and the bar is then shown for one frame, so each test
    // starts with its numbers already written.
    TopBarTest() {
        standard::StandardItems& items = progression.Content().standardItems;
        items.raidTicketItem = &Add("raid_ticket");
        items.energyCampaign = &Add("energy");
        items.treasureCavesCommonCurrency = &Add("caves_common");
        items.treasureCavesRareCurrency = &Add("caves_rare");
        items.treasureCavesEpicCurrency = &Add("caves_epic");
        items.treasureCavesLegendaryCurrency = &Add("caves_legendary");
        items.treasureCavesMythicalCurrency = &Add("caves_mythical");
        items.crusadeRareCurrency = &Add("crusade_rare");
        items.crusadeEpicCurrency = &Add("crusade_epic");
        items.crusadeLegendaryCurrency = &Add("crusade_legendary");
        items.guildEpicCurrency = &Add("guild_epic");
        items.guildLegendaryCurrency = &Add("guild_legendary");
        items.guildMythicalCurrency = &Add("guild_mythical");
        items.chestTokenProgression1 = &Add("token_1");
        items.chestTokenProgression2 = &Add("token_2");
        items.chestTokenMain = &Add("token_main");
        // These three are not created here, so they only need a look. The loop sees them as const,
        // while Look writes their asset, hence the cast.
        for (const ItemConfig* standard : {items.goldItem, items.hcItem, items.gemTransmutationItem}) {
            Look(const_cast<ItemConfig&>(*standard));
        }
        // Hero and attunement experience have no ItemConfig in this fixture. The tests pass these
        // two looks straight to TriggerReward, and the bar tells them apart through the xpItem and
        // atunementXpItem entries.
        xpLook.id = "xp";
        looks.xpItem = &xpLook;
        attunementLook.id = "attunement";
        looks.atunementXpItem = &attunementLook;
        progression.services.universe.standardItems = &looks;
        progression.Test().Bind();
        progression.Player().items.AddItem(items.goldItem, 400);
        progression.Player().items.AddItem(items.hcItem, 30);

        // The bar pointer is borrowed from these menus and is valid only as long as they live.
        menus = std::make_unique<TestMenus>(progression.Make());
        bar = menus->Menus().TopBar();
        bar->Show();
        Step();
    }

    // Callers store the address of the returned item among the standard items, so it has to stay
    // put while further items are added.
    ItemConfig& Add(const std::string& id) { return Look(progression.Test().AddItem(id, ItemType::Currency)); }

    // Gives the item a look that carries the same id. Each look is allocated on its own, so the
    // pointer kept in item.asset stays valid when the vector of looks grows.
    ItemConfig& Look(ItemConfig& item) {
        Item& look = *itemLooks.emplace_back(std::make_unique<Item>());
        look.id = item.id;
        item.asset = &look;
        return item;
    }

    // Rewards are triggered with an item's look, not with its config. The item must have been
    // through Look first, as the pointer is dereferenced unchecked.
    const Item& LookOf(const ItemConfig* item) const { return *item->GetItemAsset(); }
    const standard::StandardItems& Items() { return progression.Content().standardItems; }
    // Returns a copy, so a text read before a step can still be compared after the label has
    // changed.
    std::string Shown(const Ref<engine::Label>& label) const { return std::string(label->Text()); }

    /// Seconds from a reward's start until its counter has counted up.
    float CountUpTime(const MenuReward& reward) const { return reward.GetCountupDelay() + reward.GetCountupDuration(); }

    TestProgression progression;
    std::vector<std::unique_ptr<Item>> itemLooks;
    Item xpLook;
    Item attunementLook;
    StandardItems looks;
    // Declared after the progression and the looks it works on, so it is destroyed before them.
    std::unique_ptr<TestMenus> menus;
    TopBar* bar = nullptr;
};

TEST_F(TopBarTest, ShowsEachContextsCurrencyAndGroups) {
    // The fixture has no uncommon caves coin and no common crusade coin, so those rows expect the
    // lowest coin of the mode: caves_common for Uncommon and crusade_rare for Common.
    const struct {
        TopBarContext context;
        Rarity rarity;
        const char* shownCurrency;
        bool energyShown;
        bool secondaryShown;
        bool ticketsShown;
    } cases[] = {
        {TopBarContext::Campaign, Rarity::Common, "gold", true, false, true},
        {TopBarContext::TreasureCaves, Rarity::Uncommon, "caves_common", true, false, true},
        {TopBarContext::TreasureCaves, Rarity::Epic, "caves_epic", true, false, true},
        {TopBarContext::Crusade, Rarity::Common, "crusade_rare", true, false, true},
        {TopBarContext::Store, Rarity::Common, "gold", false, true, true},
        {TopBarContext::Guild, Rarity::Common, "gold", true, false, false},
    };
    for (const auto& c : cases) {
        // The trace gives the context's number alone, which the two TreasureCaves rows share. The
        // expected coin in the failure message tells them apart.
        SCOPED_TRACE(static_cast<int>(c.context));
        // All rows run on the same bar, so each switch must also undo the one before it. The
        // secondary group that Store turns on has to be off again for Guild.
        bar->SetContext(c.context, c.rarity);

        EXPECT_EQ(bar->GetCurrentDisplayedCurrency()->id, c.shownCurrency);
        EXPECT_EQ(bar->energyGroup->IsActive(), c.energyShown);
        EXPECT_EQ(bar->secondaryCurrencyGroup->IsActive(), c.secondaryShown);
        EXPECT_EQ(bar->playTicketsGroup->IsActive(), c.ticketsShown);
    }
}

// A running event's item, as the festival's snowflakes, shows in its own pill in the event's gold rim, where a gold
// bar stood beside the pill as if it were a currency of its own.
TEST_F(TopBarTest, ARunningEventsItemWearsItsRimInsideItsPill) {
    bar->ShowLiveEventItem(&Add("snowflake"));
    // The frame lets the layout settle before the two world rectangles are compared.
    Step();

    ASSERT_TRUE(bar->liveItemGroup->IsActive());
    ASSERT_TRUE(bar->liveItemNotch->IsActive());
    const Rect pill = engine::WorldRectOf(bar->liveItemGroup->GetRect());
    const Rect rim = engine::WorldRectOf(bar->liveItemNotch->GetRect());
    EXPECT_EQ(rim, pill) << "the rim is the pill's own edge, and no bar beside it";

    // A null item takes the pill and its rim away within the call, with no frame in between.
    bar->ShowLiveEventItem(nullptr);
    EXPECT_FALSE(bar->liveItemGroup->IsActive());
    EXPECT_FALSE(bar->liveItemNotch->IsActive());
}

TEST_F(TopBarTest, WritesEveryNumberOnTheFirstFrameAndFollowsTheRecord) {
    // The fixture's single Step has written these. No raid ticket was ever added, so the tickets
    // read 0 rather than staying blank.
    EXPECT_EQ(Shown(bar->currencyText), "400");
    EXPECT_EQ(Shown(bar->hcText), "30");
    EXPECT_EQ(Shown(bar->playTicketsText), "0");

    // The gems go into the record without a word to the bar, which must notice them by itself on
    // the next frame.
    progression.Player().items.AddItem(Items().hcItem, 5);
    Step();
    EXPECT_EQ(Shown(bar->hcText), "35");
}

TEST_F(TopBarTest, ModeCoinsTakeTurnsAndAContextWithoutCurrencyKeepsThem) {
    // With Rarity::Poor the caves' coins take turns, beginning with the common one, and the slot
    // carries the info letter in place of the plus.
    bar->SetContext(TopBarContext::TreasureCaves, Rarity::Poor);
    EXPECT_EQ(bar->GetCurrentDisplayedCurrency()->id, "caves_common");
    EXPECT_TRUE(bar->currencyInfoLetter->IsActive());
    EXPECT_FALSE(bar->currencyPlusLetter->IsActive());

    // One turn lasts the show time plus the fade time. The extra tenth of a second carries the bar
    // past its end, so the second coin is the current one.
    StepSeconds(bar->rotatingItemsShowTime + bar->rotatingItemsFadeTime + 0.1f);
    EXPECT_EQ(bar->GetCurrentDisplayedCurrency()->id, "caves_rare");

    // The festival overview names no currency, so the guild's coins go on taking turns.
    bar->SetContext(TopBarContext::Guild, Rarity::Common);
    bar->SetContext(TopBarContext::EventOverview, Rarity::Common);
    // The guild's slot starts on gold, so one full turn after entering it brings up guild_epic.
    StepSeconds(bar->rotatingItemsShowTime + bar->rotatingItemsFadeTime + 0.1f);
    EXPECT_EQ(bar->GetCurrentDisplayedCurrency()->id, "guild_epic");
}

TEST_F(TopBarTest, TheStoreShowsOnlyTheFirstChestTokenUntilOthersAreOwned) {
    bar->SetContext(TopBarContext::Store, Rarity::Common);
    // The first token is listed although the player holds none. The other two must be owned to
    // appear, so token_2 stays out below as well.
    EXPECT_EQ(bar->GetActiveChestTokenCurrencies(), std::vector<const ItemConfig*>{Items().chestTokenProgression1});

    progression.Player().items.AddItem(Items().chestTokenMain, 1);
    EXPECT_EQ(bar->GetActiveChestTokenCurrencies(),
              (std::vector<const ItemConfig*>{Items().chestTokenProgression1, Items().chestTokenMain}));
}

TEST_F(TopBarTest, TheStoreTakesTurnsBetweenTheFirstChestTokenAndTheOthersHeld) {
    progression.Player().items.AddItem(Items().chestTokenMain, 2);
    bar->SetContext(TopBarContext::Store, Rarity::Common);
    Step();
    EXPECT_EQ(Shown(bar->secondaryCurrencyText), "0") << "the first token leads, held or not";

    // A turn starts after the show time and swaps the token halfway through its fade.
    const float turn = bar->rotatingItemsShowTime + bar->rotatingItemsFadeTime;
    // With show time s and fade time f, the swaps fall at s + f/2 and 2s + 3f/2. The two waits end
    // at s + 2f and 2s + 3f, so each check comes after its swap with the fade to spare.
    StepSeconds(turn + bar->rotatingItemsFadeTime);
    EXPECT_EQ(Shown(bar->secondaryCurrencyText), "2");
    StepSeconds(turn);
    EXPECT_EQ(Shown(bar->secondaryCurrencyText), "0");
}

TEST_F(TopBarTest, AChestTokenGainedWhileTheStoreShowsJoinsTheTurns) {
    bar->SetContext(TopBarContext::Store, Rarity::Common);
    Step();
    // No SetContext follows, so the bar has to find the new token while the store is already
    // showing.
    progression.Player().items.AddItem(Items().chestTokenMain, 3);
    const float turn = bar->rotatingItemsShowTime + bar->rotatingItemsFadeTime;
    StepSeconds(turn + bar->rotatingItemsFadeTime);
    EXPECT_EQ(Shown(bar->secondaryCurrencyText), "3");

    // Spent while it shows, it leaves the turns and the first token shows again.
    ASSERT_TRUE(progression.Player().items.TryConsumeItem(Items().chestTokenMain, 3));
    Step();
    EXPECT_EQ(Shown(bar->secondaryCurrencyText), "0");
    // Two more turns show that the spent token does not come round again with its old count.
    StepSeconds(2 * turn);
    EXPECT_EQ(Shown(bar->secondaryCurrencyText), "0");
}

TEST_F(TopBarTest, GoldHeldBackArrivesWithItsFlyIn) {
    bar->SetContext(TopBarContext::Campaign, Rarity::Common);
    // The hold must be in place before the record grows. The next frame then shows 500 - 100 =
    // 400, where the other order could let a frame show 500 before the coins have flown.
    bar->WillTriggerReward(LookOf(Items().goldItem), 100);
    progression.Player().items.AddItem(Items().goldItem, 100);
    Step();
    EXPECT_EQ(Shown(bar->currencyText), "400");

    bar->TriggerReward(LookOf(Items().goldItem), 100, Vector3(0));
    // Half the delay is too early for the count-up to have begun. The wait after it covers a whole
    // delay and duration, so together they end half a delay past the arrival.
    StepSeconds(bar->currencyReward->GetCountupDelay() * 0.5f);
    EXPECT_EQ(Shown(bar->currencyText), "400");
    StepSeconds(CountUpTime(*bar->currencyReward));
    EXPECT_EQ(Shown(bar->currencyText), "500");
}

TEST_F(TopBarTest, TwoRewardsHeldBackTogetherReleaseOneAfterTheOther) {
    bar->SetContext(TopBarContext::Campaign, Rarity::Common);
    bar->WillTriggerReward(LookOf(Items().goldItem), 100);
    progression.Player().items.AddItem(Items().goldItem, 100);
    // Two rewards of 50 share the single hold of 100, and each must release only its own half.
    bar->TriggerReward(LookOf(Items().goldItem), 50, Vector3(0));
    bar->TriggerReward(LookOf(Items().goldItem), 50, Vector3(0));
    EXPECT_FALSE(bar->RewardAnimationIsOver());

    // Time for one fly-in and a little more. The second reward waits for the first, so 50 is still
    // hidden and the record's 500 shows as 450.
    StepSeconds(CountUpTime(*bar->currencyReward) + 0.1f);
    EXPECT_EQ(bar->GetCounter("currency").HideAmount(), 50);
    EXPECT_EQ(Shown(bar->currencyText), "450");

    // Allows for the second fly-in and the pause after it, since RewardAnimationIsOver turns true
    // only when the queue is empty too.
    StepSeconds(2 * CountUpTime(*bar->currencyReward) + 0.5f);
    EXPECT_EQ(Shown(bar->currencyText), "500");
    EXPECT_TRUE(bar->RewardAnimationIsOver());
}

TEST_F(TopBarTest, AModeCoinRewardShowsTheCoinThenGoesBackToGold) {
    bar->SetContext(TopBarContext::Campaign, Rarity::Common);
    progression.Player().items.AddItem(Items().crusadeEpicCurrency, 7);
    // Campaign shows gold, so the coin has to borrow the slot. The displayed currency names the
    // coin at once, while the counter keeps the old item until the icon has faded out, half a fade
    // later. The tests below rely on that gap.
    bar->TriggerReward(LookOf(Items().crusadeEpicCurrency), 7, Vector3(0), true);
    EXPECT_EQ(bar->GetCurrentDisplayedCurrency()->id, "crusade_epic");
    // The number follows the coin once its icon has faded out.
    StepSeconds(bar->rotatingItemsFadeTime * 0.5f + 0.05f);
    EXPECT_EQ(bar->GetCounter("currency").ItemId(), "crusade_epic");
    EXPECT_EQ(Shown(bar->currencyText), "7");

    // The coin's stay is over by now and the slot has turned back to gold, which is the context's
    // own currency.
    StepSeconds(bar->rotatingItemsFadeTime + 0.6f);
    EXPECT_EQ(bar->GetCurrentDisplayedCurrency()->id, "gold");
}

TEST_F(TopBarTest, GoldQueuedBehindAnotherCoinCountsUnderTheGoldIconAgain) {
    bar->SetContext(TopBarContext::Campaign, Rarity::Common);
    progression.Player().items.AddItem(Items().crusadeEpicCurrency, 14);
    progression.Player().items.AddItem(Items().goldItem, 100);
    bar->TriggerReward(LookOf(Items().crusadeEpicCurrency), 14, Vector3(0), true);
    // No WillTriggerReward came before, so the last argument has the amounts held back. The record
    // already has 500 gold, yet only 400 may show until this second reward flies.
    bar->TriggerReward(LookOf(Items().goldItem), 100, Vector3(0), true);
    EXPECT_EQ(bar->GetCurrentDisplayedCurrency()->id, "crusade_epic");

    // The gold held back while the coin showed still arrives with its own fly-in.
    StepSeconds(bar->rotatingItemsFadeTime + 0.6f + bar->rotatingItemsFadeTime * 0.5f + 0.05f);
    ASSERT_EQ(bar->GetCounter("currency").ItemId(), "gold");
    EXPECT_EQ(Shown(bar->currencyText), "400");

    // Far longer than the queued fly-in needs. Afterwards nothing may be left running, hidden or
    // shown under the wrong icon.
    StepSeconds(10);
    EXPECT_TRUE(bar->RewardAnimationIsOver());
    EXPECT_EQ(bar->GetCurrentDisplayedCurrency()->id, "gold");
    EXPECT_EQ(bar->GetCounter("currency").ItemId(), "gold");
    EXPECT_EQ(Shown(bar->currencyText), "500");
}

TEST_F(TopBarTest, GoldHeldBackWhileACoinShowsIsTakenOffTheGoldAlone) {
    bar->SetContext(TopBarContext::Campaign, Rarity::Common);
    progression.Player().items.AddItem(Items().crusadeEpicCurrency, 7);
    bar->TriggerReward(LookOf(Items().crusadeEpicCurrency), 7, Vector3(0), true);
    StepSeconds(bar->rotatingItemsFadeTime * 0.5f + 0.05f);
    ASSERT_EQ(bar->GetCounter("currency").ItemId(), "crusade_epic");

    // A late loot arrives while the coin shows: its gold is held back for its fly-in.
    bar->WillTriggerReward(LookOf(Items().goldItem), 100);
    // The hold belongs to gold, although the counter shows the crusade coin at this moment. Taken
    // off whatever is on show, it would eat into the coin's 7.
    progression.Player().items.AddItem(Items().goldItem, 100);
    Step();
    EXPECT_EQ(Shown(bar->currencyText), "7");

    // The amount is already held by the call above, so the last argument is left out here. Passing
    // true as well would ask for the same 100 to be held again.
    bar->TriggerReward(LookOf(Items().goldItem), 100, Vector3(0));
    StepSeconds(bar->rotatingItemsFadeTime + 0.6f + bar->rotatingItemsFadeTime * 0.5f + 0.05f);
    ASSERT_EQ(bar->GetCounter("currency").ItemId(), "gold");
    EXPECT_EQ(Shown(bar->currencyText), "400");
    StepSeconds(10);
    EXPECT_EQ(Shown(bar->currencyText), "500");
}

TEST_F(TopBarTest, GoldArrivingAsTheSlotFadesBackToGoldFliesOnceTheGoldIconShows) {
    bar->SetContext(TopBarContext::Campaign, Rarity::Common);
    progression.Player().items.AddItem(Items().crusadeEpicCurrency, 7);
    bar->TriggerReward(LookOf(Items().crusadeEpicCurrency), 7, Vector3(0), true);
    // The coin has stayed its while and the slot has begun to fade back to gold, still showing the coin.
    StepSeconds(bar->rotatingItemsFadeTime + 0.6f);
    // These two checks pin the moment under test: the slot is already heading for gold while the
    // counter still belongs to the coin. Outside that half fade the test would pass without
    // touching the case.
    ASSERT_EQ(bar->GetCurrentDisplayedCurrency()->id, "gold");
    ASSERT_EQ(bar->GetCounter("currency").ItemId(), "crusade_epic");

    progression.Player().items.AddItem(Items().goldItem, 100);
    // The slot's target is already gold, so the bar must look at the counter too before it lets
    // the gold fly.
    bar->TriggerReward(LookOf(Items().goldItem), 100, Vector3(0), true);
    Step();
    EXPECT_EQ(Shown(bar->currencyText), "7") << "the gold counted into the coin's number";

    // The gold's fly-in starts under the gold icon, with its amount still held back.
    StepSeconds(bar->rotatingItemsFadeTime * 0.5f);
    ASSERT_EQ(bar->GetCounter("currency").ItemId(), "gold");
    // The count-up is running but still in its delay, so the number has not left 400.
    EXPECT_TRUE(bar->GetCounter("currency").IsCountingUp());
    EXPECT_EQ(Shown(bar->currencyText), "400");
    StepSeconds(10);
    EXPECT_EQ(Shown(bar->currencyText), "500");
    // A hold left over here would make every later gold amount read too low.
    EXPECT_EQ(bar->GetCounter("currency").HideAmount(), 0);
}

TEST_F(TopBarTest, ARewardCutShortByALevelUpLeavesGoldShownOnceTheBarComesBack) {
    bar->SetContext(TopBarContext::Campaign, Rarity::Common);
    progression.Player().items.AddItem(Items().crusadeEpicCurrency, 7);
    bar->TriggerReward(LookOf(Items().crusadeEpicCurrency), 7, Vector3(0), true);
    StepSeconds(bar->rotatingItemsFadeTime * 0.5f + 0.05f);
    ASSERT_EQ(bar->GetCounter("currency").ItemId(), "crusade_epic");

    // A level-up screen hides the bar while the coin shows, and shows it again once it closes.
    bar->GetNode().SetActive(false);
    // Longer than the coin would have stayed. The bar is inactive for all of it, so the way back
    // to gold has to be picked up after Show.
    StepSeconds(bar->rotatingItemsFadeTime + 1);
    bar->Show();
    StepSeconds(bar->rotatingItemsFadeTime + 1);
    EXPECT_EQ(bar->GetCurrentDisplayedCurrency()->id, "gold");
    EXPECT_EQ(bar->GetCounter("currency").ItemId(), "gold");
    // The coin reward never touched the gold, so the starting 400 must come back unchanged.
    EXPECT_EQ(Shown(bar->currencyText), "400");
}

TEST_F(TopBarTest, AHiddenBarTakesAContextAtOnceAndShowsTheRewardsQueuedMeanwhileOnceBack) {
    bar->SetContext(TopBarContext::Campaign, Rarity::Common);
    bar->TriggerReward(LookOf(Items().goldItem), 10, Vector3(0), true);
    // Hiding the bar cuts the gold's fly-in short.
    bar->GetNode().SetActive(false);
    StepSeconds(0.5f);

    // Nothing flies on a hidden bar, so neither a reward nor a context waits for one.
    progression.Player().items.AddItem(Items().crusadeEpicCurrency, 7);
    bar->TriggerReward(LookOf(Items().crusadeEpicCurrency), 7, Vector3(0), true);
    // On a visible bar this context would wait for the rewards to end, as the next test shows. The
    // coin's reward does stay queued, which is why the animation does not count as over.
    bar->SetContext(TopBarContext::Store, Rarity::Common);
    EXPECT_EQ(bar->GetContext(), TopBarContext::Store);
    EXPECT_FALSE(bar->RewardAnimationIsOver());

    bar->Show();
    // Half a fade after Show the coin is in the slot, so the queue goes on with the waiting coin
    // and does not play the interrupted gold again.
    StepSeconds(bar->rotatingItemsFadeTime * 0.5f + 0.05f);
    EXPECT_EQ(bar->GetCounter("currency").ItemId(), "crusade_epic");
    StepSeconds(10);
    EXPECT_TRUE(bar->RewardAnimationIsOver());
}

TEST_F(TopBarTest, AContextAskedForWhileRewardsFlyWaitsAndOnlyTheLastCounts) {
    bar->SetContext(TopBarContext::Campaign, Rarity::Common);
    bar->TriggerReward(LookOf(Items().goldItem), 10, Vector3(0), true);
    bar->SetContext(TopBarContext::Store, Rarity::Common);
    // Replaces the waiting Store request, so the bar goes from Campaign to Guild without passing
    // through the store.
    bar->SetContext(TopBarContext::Guild, Rarity::Common);
    EXPECT_EQ(bar->GetContext(), TopBarContext::Campaign);

    StepSeconds(CountUpTime(*bar->currencyReward) + 0.3f);
    EXPECT_TRUE(bar->RewardAnimationIsOver());
    // The context does not change in the instant the last reward ends. It follows a little later,
    // somewhere within the next half second.
    EXPECT_EQ(bar->GetContext(), TopBarContext::Campaign);
    StepSeconds(0.5f);
    EXPECT_EQ(bar->GetContext(), TopBarContext::Guild);
}

TEST_F(TopBarTest, HeroXpAppliesOnlyWhatTheInboxStillDelays) {
    // Level 1 takes 100 experience, level 2 another 200.
    progression.Content().playerLevelXpTable->levelXp = {0, 0, 100, 300};
    progression.Player().hero.level = 1;
    // The inbox holds 60 experience that the player has earned but not yet been given. The reward
    // of 100 below may apply no more than that, which leaves the hero at 60 and the inbox at 0,
    // all within the call.
    progression.Player().inbox.AddDelayedXp(60);

    bar->TriggerReward(xpLook, 100, Vector3(0));
    EXPECT_EQ(progression.Player().inbox.PeekDelayedXp(), 0);
    EXPECT_EQ(progression.Player().hero.xpOnLevel, 60);
    EXPECT_FALSE(bar->HasPendingLevelUp());

    // 60 + 50 = 110 passes the 100 that level 1 takes, so this reward leaves a level-up pending.
    progression.Player().inbox.AddDelayedXp(50);
    bar->TriggerReward(xpLook, 50, Vector3(0));
    EXPECT_TRUE(bar->HasPendingLevelUp());
}

TEST_F(TopBarTest, TheEnergyBarHoldsBackEnergyAboutToArrive) {
    progression.Content().energy->initialMaxAmount = 30;
    progression.Content().energy->maxPredictedEnergyUseageAllowed = 30;
    progression.Player().energy.SetEnergy(10, 30, TimeManager::CurrentClientTimeUtc());
    // The energy was set straight on the record and is read below without a step. Going through
    // Store, which hides the energy, and back makes the bar take the new value.
    bar->SetContext(TopBarContext::Store, Rarity::Common);
    bar->SetContext(TopBarContext::Campaign, Rarity::Common);
    const engine::Label& energy = *bar->energyBar->energyText;
    EXPECT_EQ(energy.Text(), "10/30");

    // The record stays at 10 here, so holding back 4 shows 6. It is read after more than a second,
    // not after one frame as with the coin counters.
    bar->WillTriggerReward(LookOf(Items().energyCampaign), 4);
    StepSeconds(1.1f);
    EXPECT_EQ(energy.Text(), "6/30");

    // Drops the hold without any fly-in, and the full 10 shows again.
    bar->FlushHiddenRewards();
    StepSeconds(1.1f);
    EXPECT_EQ(energy.Text(), "10/30");
}

// As a claimed milestone's energy flies in: held back as the claim is answered, then counted in with its fly-in,
// after which the bar shows the whole record, where it kept the amount held back until the next battle.
TEST_F(TopBarTest, EnergyHeldBackArrivesWithItsFlyInAndStaysShown) {
    progression.Content().energy->initialMaxAmount = 30;
    progression.Content().energy->maxPredictedEnergyUseageAllowed = 30;
    EnergyProgressionData& record = progression.Player().energy;
    record.SetEnergy(26, 30, TimeManager::CurrentClientTimeUtc());
    bar->SetContext(TopBarContext::Store, Rarity::Common);
    bar->SetContext(TopBarContext::Campaign, Rarity::Common);
    const engine::Label& energy = *bar->energyBar->energyText;

    bar->WillTriggerReward(LookOf(Items().energyCampaign), 20);
    // The record now has 46, and with 20 held back the bar must go on showing 26. The amount may
    // exceed the maximum of 30, so the final text is 46/30.
    record.AddEnergy(20, TimeManager::CurrentClientTimeUtc());
    StepSeconds(1.1f);
    EXPECT_EQ(energy.Text(), "26/30");

    bar->TriggerReward(LookOf(Items().energyCampaign), 20, Vector3(0));
    StepSeconds(CountUpTime(*bar->energyReward) + 3);
    EXPECT_EQ(energy.Text(), "46/30");
    StepSeconds(2);
    EXPECT_EQ(energy.Text(), "46/30") << "and goes on following the record";
}

TEST_F(TopBarTest, TheEnergyBarFollowsTheRecordAgainOnceAManualCountUpHasArrived) {
    progression.Content().energy->initialMaxAmount = 30;
    progression.Content().energy->energyDelayInMinutes = 5;
    progression.Content().energy->maxPredictedEnergyUseageAllowed = 30;
    EnergyProgressionData& record = progression.Player().energy;
    record.SetEnergy(20, 30, TimeManager::CurrentClientTimeUtc());
    bar->SetContext(TopBarContext::Store, Rarity::Common);
    bar->SetContext(TopBarContext::Campaign, Rarity::Common);
    const engine::Label& energy = *bar->energyBar->energyText;

    // A level's energy, counted in as the level-up screen shows it.
    record.AddEnergy(11, TimeManager::CurrentClientTimeUtc());
    // The record already has 20 + 11 = 31, and the count-up only plays the last 11 into view. One
    // frame in, the text must not have reached 31 yet.
    bar->GetEnergyBar().ManualEnergyCountup(11);
    Step();
    EXPECT_NE(energy.Text(), "31/30");
    StepSeconds(3);
    EXPECT_EQ(energy.Text(), "31/30");

    // The next battle's start, with the bar still up.
    ASSERT_TRUE(record.SpendEnergy(2, TimeManager::CurrentClientTimeUtc()));
    StepSeconds(1.1f);
    // 31 - 2 = 29. A count-up that kept hold of the text after arriving would leave it at 31/30.
    EXPECT_EQ(energy.Text(), "29/30");
}

TEST_F(TopBarTest, TheAttunementCircleTakesTheHerosPlaceWhileItsFlyInShows) {
    // The reward is already on the disk, as the game adds it before it flies, and leaves the disk on its level: a
    // level-up would open its own screen over the bar.
    progression.Content().playerAttunementXpTable->levelXp = {0, 0, 100, 300};
    progression.Player().heroSpells.attunementLevel = 1;
    // These 10 are the same 10 that the reward shows. They are well under the 100 that level 1
    // takes, so no level-up follows.
    progression.Player().heroSpells.attunementXp = 10;
    EXPECT_TRUE(bar->heroXpCircle->GetNode().IsActive());
    EXPECT_FALSE(bar->diskXpCircle->GetNode().IsActive());

    bar->TriggerReward(attunementLook, 10, Vector3(0));
    Step();
    EXPECT_FALSE(bar->heroXpCircle->GetNode().IsActive());
    EXPECT_TRUE(bar->diskXpCircle->GetNode().IsActive());
    // Its level stands by the attunement's orb, not by the hero's head, so that it reads as no level of the hero.
    ASSERT_NE(bar->diskHead.Get(), nullptr);
    EXPECT_TRUE(bar->diskHead->IsActive());
    EXPECT_FALSE(bar->zozazModelContainer->IsActive());

    // The five extra seconds leave time for the circle to finish and hand its place back to the
    // hero.
    StepSeconds(CountUpTime(*bar->diskXpReward) + 5);
    EXPECT_TRUE(bar->heroXpCircle->GetNode().IsActive());
    EXPECT_FALSE(bar->diskXpCircle->GetNode().IsActive());
    EXPECT_FALSE(bar->diskHead->IsActive());
    EXPECT_TRUE(bar->zozazModelContainer->IsActive());
}

TEST_F(TopBarTest, SlidesOutAfterItsDelayAndInAgain) {
    // The fixture has already shown the bar, so sliding in an open bar starts nothing.
    bar->SlideIn();
    EXPECT_FALSE(bar->IsTransitioning());

    // The bar counts as in transition from this call on, the delay included. After 0.6 seconds the
    // slide has run for only 0.1 and the bar is still open, and at 1.1 it is closed.
    bar->SlideOut(0.5f);
    EXPECT_TRUE(bar->IsTransitioning());
    StepSeconds(0.6f);
    EXPECT_TRUE(bar->IsOpen());
    StepSeconds(0.5f);
    EXPECT_FALSE(bar->IsOpen());
    EXPECT_FALSE(bar->IsTransitioning());
    bar->SlideOut(0);
    EXPECT_FALSE(bar->IsTransitioning()) << "a closed bar has nothing to slide";

    bar->SlideIn();
    EXPECT_TRUE(bar->IsTransitioning());
    // Input stays off until the slide has ended, half a second later.
    EXPECT_FALSE(bar->IsInteractable());
    StepSeconds(0.5f);
    EXPECT_FALSE(bar->IsTransitioning());
    EXPECT_TRUE(bar->IsInteractable());
    // The locator must end exactly at its home position, or repeated slides would leave the bar
    // displaced.
    EXPECT_EQ(bar->menuLocator->LocalPosition(), Vector3(0));
}

// A gang of bounty mobs served without attempt rules limits nothing but the campaign's energy that its battles cost:
// the bar shows that energy with its plus, which buys more, where it read 0/0 beside an info marker that opened
// nothing.
TEST_F(TopBarTest, AGangOfMobsShowsItsAttemptsOrElseTheCampaignsEnergy) {
    const DateTime now(2030, 5, 1, 12, 0, 0);
    // The clock is fixed so that the events below, active from one hour before this moment until
    // 48 hours after it, are running.
    engine::DeviceClock::Set(now);
    bar->SetContext(TopBarContext::Campaign, Rarity::Common);
    Step();
    // Kept as a copy because the label changes in the loop. The cases hold a pointer into this
    // string, so it must stay unmodified until the loop ends.
    const std::string campaignEnergy = Shown(bar->GetEnergyBar().energyText);
    LocationConfig& place = progression.Content().Add(progression.Content().locations, "gang_place");
    place.type = LocationType::Bounty;

    // A wait between battles that counts no attempts limits none either: it read 0/0 too.
    const struct {
        int attempts;
        bool waits;
        bool infoShown;
        const char* energyShown;
    } cases[] = {
        {0, false, false, campaignEnergy.c_str()}, {0, true, false, campaignEnergy.c_str()}, {3, false, true, "3/3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.attempts) + (c.waits ? " with a wait" : ""));
        auto gang = std::make_shared<LiveEventProgressionData>();
        // Yields gang0, gang0w and gang3, so no two cases share an event id.
        gang->liveEventId = "gang" + std::to_string(c.attempts) + (c.waits ? "w" : "");
        gang->liveEventConfigId = gang->liveEventId;
        gang->type = LiveEventType::Bounty;
        gang->locationId = place.id;
        gang->activeTimeSlot = TimeSlot{now.AddHours(-1), now.AddHours(48)};
        gang->startEncounterCooldown = std::make_shared<GeneralCooldownData>();
        // Zero activations stand for a gang that counts no attempts, with or without a wait. Only
        // the case with 3 has a limit of its own to show, as 3/3 beside the info letter.
        gang->startEncounterCooldown->config = CooldownConfig{.maxActivations = c.attempts};
        if (c.waits) {
            gang->startEncounterCooldown->config->duration = TimeSpan::FromMinutes(30);
        }
        // The event is put together by hand rather than loaded, so the test makes this call itself
        // before adding it.
        gang->OnLoad(progression.Player());
        auto& events = progression.Player().liveEvents;
        // Removes the gang of the case before, so that the bar can find only this one.
        events.liveEvents.clear();
        ASSERT_TRUE(events.Add(gang, nullptr));

        // From the second case on the bar is already in BountyMobs. Leaving it first makes the
        // next call a real change of context, which reads the new gang.
        bar->SetContext(TopBarContext::Campaign, Rarity::Common);
        bar->SetContext(TopBarContext::BountyMobs, Rarity::Common);
        Step();

        EXPECT_EQ(bar->energyInfoLetter->IsActive(), c.infoShown);
        // The two letters exclude each other: the plus stands by energy that can be bought, the
        // info letter by counted attempts.
        EXPECT_EQ(bar->energyPlusLetter->IsActive(), !c.infoShown);
        EXPECT_EQ(Shown(bar->GetEnergyBar().energyText), c.energyShown);
    }

    // So with the bounties, which here ask for no energy of their own.
    bar->SetContext(TopBarContext::Bounties, Rarity::Common);
    Step();
    // The gang with three attempts is still in the record, and its limit must not show outside its
    // own context.
    EXPECT_TRUE(bar->energyPlusLetter->IsActive());
    EXPECT_EQ(Shown(bar->GetEnergyBar().energyText), campaignEnergy);
}

}  // namespace
}  // namespace grix
