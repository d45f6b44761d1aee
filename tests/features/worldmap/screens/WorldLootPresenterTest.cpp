/*
 * Covers how loot is presented over the world map: whether it gets the full opening sequence, when
 * a purchase counts as a multi-buy, and what the map shows for delayed loot, obsolete items and
 * surplus creature stones. The first fixture feeds hand-made results to functions that only
 * decide. The later ones build a player's progression first and real menus on top of it, call the
 * presenter, and then check both the screens that opened and the player's item amounts.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/units/UnitTypeConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/units/screens/ConversionPopups.h"
#include "features/worldmap/screens/WorldLootPresenter.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/NotificationView.h"
#include "ui/input/ForceNavigation.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

ItemConfig MakeItem(const std::string& id, ItemType type) {
    ItemConfig item;
    item.id = id;
    item.itemType = type;
    return item;
}

class WorldLootPresenterTest : public testing::Test {
protected:
    // Puts one stack of a single item in the result for each pointer given, so the length of the
    // list is the number of stacks. The stacks refer to the fixture's items, which must outlive
    // the result.
    RewardResult Result(const std::vector<const ItemConfig*>& items) const {
        RewardResult result;
        for (const ItemConfig* item : items) {
            result.everything.items.emplace_back(item, 1);
        }
        return result;
    }

    // The presenter finds the multi-chest mark as a text property, so a result without it is a
    // plain one even if it has the same event id.
    static std::shared_ptr<RewardResult> Bought(const std::string& eventId, bool multiChest) {
        auto result = std::make_shared<RewardResult>();
        result->eventId = eventId;
        if (multiChest) {
            result->properties["multiChestOpening"] = "true";
        }
        return result;
    }

    ItemConfig gold = MakeItem("gold", ItemType::Currency);
    ItemConfig energy = MakeItem("energy", ItemType::Energy);
    ItemConfig pass = MakeItem("pass", ItemType::PlayPass);
    ItemConfig gems = MakeItem("gems", ItemType::Currency);
    ItemConfig stone = MakeItem("stone", ItemType::CreatureStone);
};

// Short loot of simple types is shown without the sequence: up to four stacks of currency, energy
// or play pass here. Ignoring types lifts only the rule on types.
TEST_F(WorldLootPresenterTest, OnlyAFewCurrenciesSkipTheOpeningSequence) {
    using WorldLootPresenter::ShouldShowLootOpeningSequence;
    EXPECT_FALSE(ShouldShowLootOpeningSequence(Result({&gold, &energy, &pass, &gems}), false));
    // Gold comes twice, so it is stacks that count and not different items.
    EXPECT_TRUE(ShouldShowLootOpeningSequence(Result({&gold, &energy, &pass, &gems, &gold}), false)) << "a fifth stack";
    EXPECT_TRUE(ShouldShowLootOpeningSequence(Result({&gold, &stone}), false)) << "another type";
    EXPECT_FALSE(ShouldShowLootOpeningSequence(Result({&gold, &stone}), true)) << "unless types are ignored";

    RewardResult chest = Result({&gold});
    chest.chestResult = std::make_shared<ChestResult>();
    // A chest calls for the sequence by itself, even with one stack of currency and the types
    // ignored.
    EXPECT_TRUE(ShouldShowLootOpeningSequence(chest, true));

    Reward online;
    online.requiresOnline = true;
    EXPECT_TRUE(ShouldShowLootOpeningSequence(&online, Result({&gold})));
    // The cast gives the null a type, which selects the overload that takes a single reward;
    // without a reward, the result alone decides.
    EXPECT_FALSE(ShouldShowLootOpeningSequence(static_cast<const Reward*>(nullptr), Result({&gold})));
    auto onlineReward = std::make_shared<Reward>(online);
    // The overload for lists: one reward that needs to be online is enough without any results,
    // and one simple result without rewards is not.
    EXPECT_TRUE(ShouldShowLootOpeningSequence({onlineReward}, {}, false));
    EXPECT_FALSE(ShouldShowLootOpeningSequence({}, {std::make_shared<RewardResult>(Result({&gold}))}, false));
}

// A multi-buy is an unbroken run of ten multi-chest results with the same event id. The two
// results in front, one with an empty id and one unmarked, must neither join the run nor hide it.
TEST_F(WorldLootPresenterTest, OnlyTenMultiChestResultsOfOnePurchaseMakeAMultiBuy) {
    WorldLootPresenter::RewardResults results{Bought("", true), Bought("other", false)};
    for (int index = 0; index < 9; ++index) {
        results.push_back(Bought("buy", true));
    }
    EXPECT_TRUE(WorldLootPresenter::GetMultiBuyResults(results).empty()) << "nine are shown as a normal list";

    results.push_back(Bought("buy", true));
    const WorldLootPresenter::RewardResults multiBuy = WorldLootPresenter::GetMultiBuyResults(results);
    ASSERT_EQ(multiBuy.size(), 10u);
    // Twelve results by now: the run takes indices 2 to 11 and keeps their order.
    EXPECT_EQ(multiBuy.front(), results[2]);
    EXPECT_EQ(multiBuy.back(), results.back());

    // Starts from the ten that did count and puts an unmarked result with the same id after the
    // fifth. That leaves runs of five and five, so the ten marked results no longer make a
    // multi-buy.
    WorldLootPresenter::RewardResults broken(results.begin() + 2, results.end());
    broken.insert(broken.begin() + 5, Bought("buy", false));
    EXPECT_TRUE(WorldLootPresenter::GetMultiBuyResults(broken).empty())
        << "a result that is no multi-chest opening starts a group of its own";
}

/// A running client's menus over the sample game, with the battle HUD that a presentation may find open.
class WorldLootPresentationTest : public testing::Test {
protected:
    WorldLootPresentationTest() {
        // The content has to be loaded before Make builds the progression that the menus run on.
        SampleContent::Load(progression.Content());
        menus = std::make_unique<TestMenus>(progression.Make());
    }

    // Fills both the full list and the loot list with the same ten gold, as the inbox test further
    // down does with its sword.
    std::shared_ptr<RewardResult> Gold() {
        auto result = std::make_shared<RewardResult>();
        result->everything.items.emplace_back(progression.Content().standardItems.goldItem, 10);
        result->lootResult.items = result->everything.items;
        return result;
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
};

TEST_F(WorldLootPresentationTest, AListShownOnTheMapGivesTheWorldsUiBackWhenItIsHidden) {
    MenuSystems& registry = menus->Menus();
    // Up as on a device, so that the loot screen can hold the notifications back.
    registry.NotificationView()->GetNode().SetActive(true);
    TopBar& topBar = *registry.TopBar();
    topBar.Show();
    engine::FrameLoop::Step();
    ASSERT_FALSE(WorldLootPresenter::IsInGame(registry));

    // Two results, so this takes the presenter's path for a list.
    WorldLootPresenter::Show(registry, WorldLootPresenter::RewardResults{Gold(), Gold()}, {}, {}, false);
    engine::FrameLoop::Step();
    EXPECT_FALSE(WorldLootPresenter::OpenedFromInGame()) << "each presentation says where it was opened";
    EXPECT_FALSE(topBar.IsOpen()) << "the top bar steps aside for the loot";
    EXPECT_TRUE(registry.GetLootOpeningMenu()->IsOpen());

    // Hiding the loot must bring back the top bar that showing it closed; the step lets the change
    // take effect before it is read.
    WorldLootPresenter::Hide(registry);
    engine::FrameLoop::Step();
    EXPECT_TRUE(topBar.IsOpen());
}

TEST_F(WorldLootPresentationTest, WithNothingWaitingTheMapOffersToConvertObsoleteItemsUntilTheyAreConverted) {
    MenuSystems& registry = menus->Menus();
    const GameConfig& content = progression.Content();
    const ItemConfig* key = content.GetItem("currency_mythical_key");
    ASSERT_NE(key, nullptr);
    progression.Player().items.AddItem(key, 2);
    const ItemConfig* made = content.GetItem("currency_gem_transmutation");
    ASSERT_NE(made, nullptr);
    // Measured rather than taken as zero, since the sample player may already hold some.
    const int before = progression.Player().items.GetAmountOf(made);

    ASSERT_TRUE(WorldLootPresenter::TryShowDelayedLootAndXp(registry, *progression.progression,
                                                            progression.services.universe, content));
    AutoConversionPopup& popup = *registry.GetAutoConversionPopup(false);
    ASSERT_TRUE(popup.IsOpen());
    popup.OnOk();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(progression.Player().items.GetAmountOf(key), 0);
    // Two keys at five each: the amount grows by 10 whatever it was before.
    EXPECT_EQ(progression.Player().items.GetAmountOf(made), before + 2 * 5) << "each key by the first recipe";

    // The keys are used up, so the same call now finds nothing and leaves the popup closed. A true
    // here would mean that the map offers the conversion again and again.
    EXPECT_FALSE(WorldLootPresenter::TryShowDelayedLootAndXp(registry, *progression.progression,
                                                             progression.services.universe, content))
        << "nothing left to convert";
    EXPECT_FALSE(popup.IsOpen());
}

/// A player whose inbox holds a sword, the hero's first piece of equipment, which the navigation prompt leads to.
class DelayedLootPromptTest : public testing::Test {
protected:
    DelayedLootPromptTest() {
        sword = &progression.Test().AddItem("sword", ItemType::Equipment);
        sword->equipment.emplace().slot = EquipmentSlot::Weapon;
        // The look is held by a unique_ptr because the item and the universe keep its plain
        // address; growing the vector moves the pointers and not the looks.
        Item& look = *looks.emplace_back(std::make_unique<Item>());
        look.id = sword->id;
        sword->asset = &look;
        progression.services.universe.items.push_back(&look);
        // Bound only after the sword, its slot and its look are all in place.
        progression.Test().Bind();
        menus = std::make_unique<TestMenus>(progression.Make(), MenuRootServices{}, &progression.Test().settings);
        ForceNavigation::Clear();
    }
    // The forced navigation is static state that outlives a test, so it is cleared at both ends:
    // nothing leaks in from an earlier test or out to a later one.
    ~DelayedLootPromptTest() override { ForceNavigation::Clear(); }

    TestProgression progression;
    std::vector<std::unique_ptr<Item>> looks;
    ItemConfig* sword = nullptr;
    std::unique_ptr<TestMenus> menus;
};

// Follows one inbox reward from the store of delayed results through the opening screen to the
// prompt that comes after it.
TEST_F(DelayedLootPromptTest, TheInboxLootShownOnTheMapEndsWithTheOfferToGoWhereItIsUsed) {
    auto result = std::make_shared<RewardResult>();
    result->inboxItemId = "inbox_sword";
    result->everything.items.emplace_back(sword, 1);
    result->lootResult.items = result->everything.items;
    progression.Player().inbox.AddRewardResult(result, "Test");
    MenuSystems& registry = menus->Menus();

    ASSERT_TRUE(WorldLootPresenter::TryShowDelayedLoot(registry, *progression.progression,
                                                       progression.services.universe, false));
    LootOpeningMenu& loot = *registry.GetLootOpeningMenu();
    // Presses on every frame to move through the steps of the opening. The limit of 2000 frames
    // ends the loop if the screen never reports that it is done, and the checks below then fail
    // instead of the test hanging.
    for (int frame = 0; frame < 2000 && !loot.IsDone(); ++frame) {
        loot.ScreenPressed();
        engine::FrameLoop::Step();
    }
    // The prompt comes up after the loot screen is done, so it gets a second to appear.
    engine::FrameLoop::StepSeconds(1);

    const NavigationPrompt* prompt = registry.GetNavigationPrompt(false);
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->IsOpen());
    EXPECT_TRUE(prompt->GoesToPlayerMenu()) << "the sword is worn in the hero's profile";
}

/// A player who still holds stones of a creature that has since reached its last rank, which the content turns into a
/// key for every 10.
class DelayedTransmutationTest : public testing::Test {
protected:
    DelayedTransmutationTest() {
        fox = &progression.Test().AddUnit("unit_fox", UnitElement::RED, Rarity::Rare);
        // With a single rank in its table, the fox is at its last rank as soon as the player owns
        // it.
        fox->upgradeTable = UnitUpgradeTableConfig{.ranks = {UnitUpgradesConfig{}}};
        stone = &Look(const_cast<ItemConfig&>(*fox->gem));
        stone->gem.emplace().unlocks = fox;
        auto transmutation = std::make_unique<GemTransmutationConfig>();
        // All seven entries are alike, so the rate is one key for 10 stones whichever of them is
        // looked up.
        transmutation->gemAmounts = std::vector<int>(7, 10);
        transmutation->keyAmounts = std::vector<int>(7, 1);
        progression.Content().gemTransmutationConfig = std::move(transmutation);
        key = &Look(const_cast<ItemConfig&>(*progression.Content().standardItems.gemTransmutationItem));
        progression.Test().Bind();
        menus = std::make_unique<TestMenus>(progression.Make());
        // Held before the fox was maxed out, so they are still stones.
        progression.Player().items.AddItem(stone, 25);
        // Must follow the stones: owning the fox is what makes it maxed out, and this test needs
        // stones that were already held by then.
        progression.Player().units.AddUnit(fox, true, false);
    }

    // Gives an item a catalogue entry with its own id and returns the same item, so that a caller
    // can look it up and keep it in one expression. The fixture owns the entry, as the item holds
    // only a pointer to it.
    ItemConfig& Look(ItemConfig& item) {
        Item& look = *looks.emplace_back(std::make_unique<Item>());
        look.id = item.id;
        item.asset = &look;
        return item;
    }

    bool TryShow() {
        return WorldLootPresenter::TryShowDelayedLootAndXp(menus->Menus(), *progression.progression,
                                                           progression.services.universe, progression.Content());
    }

    TestProgression progression;
    std::vector<std::unique_ptr<Item>> looks;
    UnitTypeConfig* fox = nullptr;
    ItemConfig* stone = nullptr;
    const ItemConfig* key = nullptr;
    std::unique_ptr<TestMenus> menus;
};

TEST_F(DelayedTransmutationTest, WithNothingWaitingTheMapTransmutesAMaxedOutCreaturesStonesAndReportsThemOnce) {
    // Checks the setup first: if the fox were not maxed out, the amounts below would fail for a
    // reason that has nothing to do with the presenter.
    ASSERT_TRUE(progression.Player().units.IsCreatureMaxedOut(fox));

    // Unlike the offer to convert obsolete items, which returns true, this popup opens while the
    // call returns false, so a false result does not mean that nothing was shown.
    EXPECT_FALSE(TryShow()) << "the report leaves the map free";
    AutoTransmutePopup& popup = Required(menus->Menus().GetAutoTransmutePopup(false));
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_EQ(popup.RowCount(), 1);
    // Of 25 stones two full tens are exchanged, which gives 2 keys and leaves 5 stones.
    EXPECT_EQ(progression.Player().items.GetAmountOf(stone), 5);
    EXPECT_EQ(progression.Player().items.GetAmountOf(key), 2);
    popup.OnCloseButton();
    engine::FrameLoop::Step();

    // The 5 stones left are fewer than the 10 that a key takes, so a second call changes nothing
    // and opens no popup.
    EXPECT_FALSE(TryShow());
    EXPECT_FALSE(popup.IsOpen()) << "nothing more to transmute, nothing to report";
    // Counted over both calls: the second, with nothing to exchange, must not send the message
    // again.
    EXPECT_EQ(std::ranges::count(progression.SentTypes(), "TRANSMUTE_MAXED_OUT_CREATURES_GEMS"), 1);
}

}  // namespace
}  // namespace grix
