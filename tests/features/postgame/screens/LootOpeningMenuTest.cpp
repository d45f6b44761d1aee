/*
 * Runs the loot opening screen in a running set of menus, from the reward in the inbox to the
 * claim and the close. A test builds a RewardResult, puts it in the player's inbox, shows it and
 * then steps frames, taps or picks cards, and at the end reads the player's items and the kinds of
 * messages sent. Some tests call the screen's handlers directly, while others send real clicks at
 * a node's place on the screen to prove that nothing on top swallows them. Waits are bounded by a
 * number of frames, so a sequence that hangs ends in a failed check and not in an endless test.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/items/ChestConfig.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/assets/Assets.h"
#include "engine/device/Browser.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/RewardItemHolder.h"
#include "features/postgame/screens/SpawnItemSequence.h"
#include "features/postgame/screens/SpawnItemsSequence.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/UnitProgressionData.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/picking/PickableItem.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// A running client's loot opening screen over a player with some gold, and an inbox reward that waits to be shown.
class LootOpeningMenuTest : public testing::Test {
protected:
    LootOpeningMenuTest() {
        // The content's catalogue and the scene list that the profile reads are data assets of the client.
        RegisterClientTypes();
        // The items get their looks and are bound before the menus are made. The 100 gold added
        // here is the base of the later sums, such as 140 after a gain of 40.
        gold = &Look(const_cast<ItemConfig&>(*progression.Content().standardItems.goldItem));
        gems = &Look(progression.Test().AddItem("gems_test", ItemType::Currency));
        dust = &Look(progression.Test().AddItem("dust_test", ItemType::Currency));
        progression.Test().Bind();
        progression.Player().items.AddItem(gold, 100);
        menus = std::make_unique<TestMenus>(progression.Make());
        menu = menus->Menus().GetLootOpeningMenu();
    }

    // The looks are held by unique_ptr, so the pointer stored in `asset` survives later growth of
    // the vector.
    ItemConfig& Look(ItemConfig& item) {
        Item& look = *itemLooks.emplace_back(std::make_unique<Item>());
        look.id = item.id;
        item.asset = &look;
        return item;
    }

    /// A chest in the inbox whose draft offers the given items.
    std::shared_ptr<RewardResult> DraftReward(std::vector<ItemAmountConfig> offered) {
        auto reward = std::make_shared<RewardResult>();
        reward->inboxItemId = "inbox_draft_chest";
        reward->chestResult = std::make_shared<ChestResult>();
        // The loot is present but empty, so the draft alone decides what the chest gives unless a
        // test adds items.
        reward->chestResult->containedLoot.emplace();
        ChestDraft draft;
        draft.items = std::move(offered);
        reward->chestResult->drafts.push_back(std::move(draft));
        progression.Player().inbox.AddRewardResult(reward, "Test");
        return reward;
    }

    /// Steps until the draft's cards are on offer.
    const std::vector<Ref<PickableItem>>& Cards() {
        for (int frame = 0; frame < 600 && Draft().DraftCards().empty(); ++frame) {
            Step();
        }
        return Draft().DraftCards();
    }

    SpawnItemSequence& Draft() const { return menu->GetSpawnItemsSequence().GetSpawnItemSequence(); }

    /// A reward of one item, come from the inbox as a won battle's is, shown until the tap that goes on, which sets
    /// `closed`.
    void ShowOneItem(const ItemConfig* item, int amount) {
        auto reward = std::make_shared<RewardResult>(true);
        reward->everything.items.emplace_back(item, amount);
        // The item is listed both in the reward's total and in its loot result, and the callers
        // check that it still arrives once.
        reward->lootResult.items = reward->everything.items;
        progression.Player().inbox.AddRewardResult(reward, "Test");
        menu->Show(reward, [this] { closed = true; }, true, true, ModalGroup::SlideUps, true, false);
    }

    /// Taps on the middle of the node, three times at the most, until the screen has closed.
    void TapOnUntilClosed(const Node& node) {
        const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
        for (int tap = 0; tap < 3 && !closed; ++tap) {
            TestInput::Click(ScreenRectOf(node, camera).Center());
            StepSeconds(1);
        }
    }

    /// Taps on until the reward is done, as a player who reads nothing would.
    void TapUntilDone() {
        for (int frame = 0; frame < 2000 && !menu->IsDone(); ++frame) {
            menu->ScreenPressed();
            Step();
        }
    }

    TestProgression progression;
    std::vector<std::unique_ptr<Item>> itemLooks;
    const ItemConfig* gold = nullptr;
    const ItemConfig* gems = nullptr;
    const ItemConfig* dust = nullptr;
    // Declared after the progression and the looks, so the menus go first when the fixture is
    // destroyed. `menu` is a plain pointer to a screen that belongs to them.
    std::unique_ptr<TestMenus> menus;
    LootOpeningMenu* menu = nullptr;
    // Set by the callback passed to Show, and read by TapOnUntilClosed to stop tapping.
    bool closed = false;
};

TEST_F(LootOpeningMenuTest, AnEmptyListClosesAtOnceAndRunsTheDoneCallback) {
    int done = 0;
    menu->Show(LootOpeningMenu::RewardList{}, [&done] { ++done; });
    // Checked without a single step: with nothing to show, the callback runs inside Show.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(LootOpeningMenuTest, ThePickedCardOfADraftIsClaimedOnceWithItsIndex) {
    // The gold stands in the middle, between two cards of gems, so a wrong index would show up as
    // a gain of gems.
    const std::shared_ptr<RewardResult> reward = DraftReward({{gems, 5}, {gold, 40}, {gems, 9}});
    int done = 0;
    menu->Show(reward, [&done] { ++done; }, true, false, ModalGroup::SlideUps, true, false);

    const std::vector<Ref<PickableItem>>& cards = Cards();
    ASSERT_EQ(cards.size(), 3u);
    // The cards are in the list before they can be used, so they get half a second to be laid out.
    StepSeconds(0.5f);
    ASSERT_TRUE(cards[1]->pickButton->GetNode().IsActiveInHierarchy()) << "the cards are laid out for picking";
    cards[1]->OnPickButton();
    TapUntilDone();
    StepSeconds(1);

    // The draft records the position of the card, 1, and not its item or amount.
    EXPECT_EQ(reward->chestResult->drafts.front().choices, std::vector<int>{1});
    // 100 at the start and 40 from the card make 140; a second grant would make 180.
    EXPECT_EQ(progression.Player().items.GetAmountOf(gold->id), 140) << "the picked gold arrived once";
    EXPECT_EQ(progression.Player().items.GetAmountOf(gems->id), 0) << "the cards not picked give nothing";
    EXPECT_EQ(std::ranges::count(progression.SentTypes(), "CLAIM_INBOX_ITEMS"), 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(LootOpeningMenuTest, DraftsOfAMaxedOutCreaturesStonesEachTakeTheirPickAndTurnIntoKeys) {
    // An owned fox at its last rank: its stones turn into a key for every 10.
    UnitTypeConfig& fox = progression.Test().AddUnit("unit_fox", UnitElement::RED, Rarity::Rare);
    // The table has a single rank, so the fox has nowhere further to rise.
    fox.upgradeTable = UnitUpgradeTableConfig{.ranks = {UnitUpgradesConfig{}}};
    ItemConfig& stone = Look(const_cast<ItemConfig&>(*fox.gem));
    // Links the stone back to the creature it unlocks, which is how a stone can be traced to a
    // maxed-out fox.
    stone.gem.emplace().unlocks = &fox;
    auto transmutation = std::make_unique<GemTransmutationConfig>();
    // The seven entries are alike, so whichever of them is read gives the same rate of 10 stones
    // for 1 key.
    transmutation->gemAmounts = std::vector<int>(7, 10);
    transmutation->keyAmounts = std::vector<int>(7, 1);
    progression.Content().gemTransmutationConfig = std::move(transmutation);
    // The key is an item that will be shown too, so it needs a look like the stones.
    Look(const_cast<ItemConfig&>(*progression.Content().standardItems.gemTransmutationItem));
    progression.Player().units.AddUnit(&fox, true, false);
    // The rest of the test rests on this state, so it stops here if the set-up above no longer
    // leads to it.
    ASSERT_TRUE(progression.Player().units.IsCreatureMaxedOut(&fox));

    const std::shared_ptr<RewardResult> reward = DraftReward({{&stone, 12}, {&stone, 25}});
    ChestDraft second;
    second.items = {ItemAmountConfig(&stone, 3), ItemAmountConfig(&stone, 31)};
    reward->chestResult->drafts.push_back(std::move(second));
    int done = 0;
    menu->Show(reward, [&done] { ++done; }, true, false, ModalGroup::SlideUps, true, false);

    // The picks are 25 stones from the first draft and 3 from the second, so one is above the 10
    // needed for a key and the other below it.
    for (const int pick : {1, 0}) {
        SCOPED_TRACE(pick);
        const std::vector<Ref<PickableItem>>& cards = Cards();
        ASSERT_EQ(cards.size(), 2u);
        StepSeconds(0.5f);
        cards[static_cast<size_t>(pick)]->OnPickButton();
        // The conversion plays out before the next draft is laid out.
        for (int frame = 0; frame < 900 && !Draft().DraftCards().empty(); ++frame) {
            Step();
        }
        ASSERT_TRUE(Draft().DraftCards().empty()) << "the picked card's reveal ended";
    }
    TapUntilDone();
    StepSeconds(1);
    // Each draft keeps its own choice, in the order of the picks: 1 for the first and 0 for the
    // second.
    EXPECT_EQ(reward->chestResult->drafts[0].choices, std::vector<int>{1});
    EXPECT_EQ(reward->chestResult->drafts[1].choices, std::vector<int>{0});
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(LootOpeningMenuTest, AnUpgradingDraftChestLeftBeforeItsClaimIsClaimedOnceWhenShownAgain) {
    const std::shared_ptr<RewardResult> reward = DraftReward({});
    auto upgraded = std::make_shared<ChestResult>();
    upgraded->containedLoot.emplace();
    // The draft moves to the upgraded chest, and the outer chest's list is cleared below, so the
    // cards can come from the upgrade alone.
    upgraded->drafts = std::move(reward->chestResult->drafts);
    upgraded->drafts.front().items = {{gems, 5}, {gold, 40}, {gems, 9}};
    reward->chestResult->drafts.clear();
    reward->chestResult->upgradedChest = upgraded;

    // The game stops while the cards are on offer: nothing is claimed, and the reward waits in the inbox.
    menu->Show(reward, {}, true, false, ModalGroup::SlideUps, true, false);
    ASSERT_EQ(Cards().size(), 3u);
    // Closes with the cards on offer and none picked, which must leave the reward unclaimed for
    // the second Show.
    menu->Close();
    StepSeconds(1);
    EXPECT_EQ(std::ranges::count(progression.SentTypes(), "CLAIM_INBOX_ITEMS"), 0);
    EXPECT_TRUE(Draft().DraftCards().empty()) << "closing took the cards away";

    // The same reward object is shown again. The choices checked at the end hold exactly one
    // entry, so the first showing must not have left one behind.
    menu->Show(reward, {}, true, false, ModalGroup::SlideUps, true, false);
    const std::vector<Ref<PickableItem>>& cards = Cards();
    ASSERT_EQ(cards.size(), 3u);
    StepSeconds(0.5f);
    cards[1]->OnPickButton();
    TapUntilDone();
    StepSeconds(1);

    EXPECT_EQ(upgraded->drafts.front().choices, std::vector<int>{1});
    // 100 and one gain of 40, although the reward was shown twice.
    EXPECT_EQ(progression.Player().items.GetAmountOf(gold->id), 140);
    EXPECT_EQ(std::ranges::count(progression.SentTypes(), "CLAIM_INBOX_ITEMS"), 1);
}

TEST_F(LootOpeningMenuTest, ADraftThatTheBoardCannotLayOutIsNotOffered) {
    const struct {
        const char* name;
        size_t items;
    } cases[] = {{"no items", 0}, {"seven items", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the given number of equal cards of one gem: none in the first case and seven in
        // the second.
        const std::shared_ptr<RewardResult> reward =
            DraftReward(std::vector<ItemAmountConfig>(c.items, ItemAmountConfig(gems, 1)));
        // Gives the chest something besides its draft, so the reveal has an item to show once the
        // draft is passed over.
        reward->chestResult->containedLoot->items = {{gold, 10}};
        // Both errors are announced before Show, since an expected error has to be known before it
        // is logged.
        TestLog::ExpectError("cannot be offered");
        // The draft was never picked, so its claim carries no choice.
        TestLog::ExpectError("Expected 1 choices for draft chest but got 0");
        menu->Show(reward, {}, true, false, ModalGroup::SlideUps, true, false);
        TapUntilDone();
        EXPECT_TRUE(Draft().DraftCards().empty());
        EXPECT_TRUE(menu->IsDone()) << "the chest's other items are shown and the reward ends";
        StepSeconds(1);
    }
}

TEST_F(LootOpeningMenuTest, StonesEnoughForANewCreatureShowItInItsProfileWhereThePlayerSummonsIt) {
    UnitTypeConfig& fox = progression.Test().AddUnit("unit_fox", UnitElement::RED);
    // The stones needed are set to 10 and the reward brings exactly 10, so the test stands on the
    // edge where the amount is just enough.
    Look(const_cast<ItemConfig&>(*fox.gem)).gem->numGemsToUnlockUnit = 10;
    // Built by hand because this chest has no draft. The stones are listed both as the chest's
    // loot and in the reward's total.
    auto reward = std::make_shared<RewardResult>();
    reward->inboxItemId = "inbox_stone_chest";
    reward->chestResult = std::make_shared<ChestResult>();
    reward->chestResult->containedLoot.emplace().items = {ItemAmountConfig(fox.gem, 10)};
    reward->everything.items = {ItemAmountConfig(fox.gem, 10)};
    progression.Player().inbox.AddRewardResult(reward, "Test");
    menu->Show(reward, {}, true, false, ModalGroup::SlideUps, true, false);

    UnitProfileMenu* profile = nullptr;
    // Taps on in every frame but stops at the first one in which the profile is open, so no
    // further tap reaches the screen underneath.
    for (int frame = 0; frame < 2000 && profile == nullptr; ++frame) {
        menu->ScreenPressed();
        Step();
        UnitProfileMenu* made = menus->Menus().GetUnitProfileMenu(false);
        // The profile may not have been made yet, or may exist but be closed; both count as not
        // shown.
        profile = made != nullptr && made->IsOpen() ? made : nullptr;
    }
    ASSERT_NE(profile, nullptr) << "the creature is shown in its profile";
    EXPECT_EQ(profile->GetUnit(), &fox);
    EXPECT_EQ(profile->GetMenuState(), UnitProfileMenu::MenuState::ShowUnitOnly);
    // The summon button is not expected at once, so the profile gets four seconds to play its
    // entrance.
    StepSeconds(4);
    const Node& summon = Required(profile->GetNode().FindDescendant("Summon"));
    ASSERT_TRUE(summon.IsActiveInHierarchy()) << "its stones are enough to summon it";
    EXPECT_FALSE(menu->IsDone()) << "the reveal waits for the summon";

    profile->OnSummonButton();
    StepSeconds(3);
    ASSERT_TRUE(profile->IsOpen()) << "the player gets the summoned creature's profile";
    // Leaving the profile is what hands control back to the loot screen, which can then be tapped
    // to its end.
    profile->Back();
    TapUntilDone();
    EXPECT_TRUE(menu->IsDone());
    // The fixture never adds the fox to this player, so owning it now has to come from the summon
    // and its claim.
    EXPECT_TRUE(progression.Player().units.HasCollectedUnit(&fox)) << "claimed with the reward";
    EXPECT_EQ(std::ranges::count(progression.SentTypes(), "CLAIM_INBOX_ITEMS"), 1);
}

TEST_F(LootOpeningMenuTest, TheChestsNameStandsInTheMiddleOfTheScreen) {
    menu->Show(DraftReward({{gold, 40}}), {}, true, false, ModalGroup::SlideUps, true, false);
    StepSeconds(1);
    const Node& name = Required(menu->GetNode().FindDescendant("Quality"));
    ASSERT_TRUE(name.IsActiveInHierarchy());
    // Both rectangles are taken in world space, so they can be compared although the nodes have
    // different parents. The centres may differ by 1 unit at the most.
    const Rect title = engine::WorldRectOf(name.GetRect());
    const Rect screen = engine::WorldRectOf(Required(menu->GetNode().FindDescendant("Contents")).GetRect());
    EXPECT_NEAR(title.Center().x, screen.Center().x, 1) << "as wide a margin on the left as on the right";
    TapUntilDone();
}

TEST_F(LootOpeningMenuTest, TheFirstTapOnTheChestOpensItWhetherItHasLandedOrIsStillFalling) {
    const Universe& universe = Required(engine::Assets::Load<Universe>("content/catalogue/universe.json"));
    // The chest needs a catalogue entry as its asset to have a picture that can be tapped; the
    // first one in the universe will do.
    const ChestConfig wooden{
        .id = "chest_test", .displayName = "Wooden Chest", .asset = universe.chests->chests.front()};
    // Once it has fallen in, and at once while it falls.
    for (const float landing : {1.5f, 0.0f}) {
        SCOPED_TRACE(landing);
        const std::shared_ptr<RewardResult> reward = DraftReward({{gold, 40}});
        reward->chestResult->chest = &wooden;
        menu->Show(reward, {}, true, false, ModalGroup::SlideUps, true, false);
        // The hint is found while it is still hidden. Its turning active is the sign that the
        // screen now takes the tap.
        const Node& waiting = Required(menu->GetNode().FindDescendant("TapToOpen"));
        for (int frame = 0; frame < 600 && !waiting.IsActiveInHierarchy(); ++frame) {
            Step();
        }
        ASSERT_TRUE(waiting.IsActiveInHierarchy()) << "the chest waits for its tap";
        StepSeconds(landing);
        const Node& chest = Required(menu->GetNode().FindDescendant("Chest"));
        const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());

        // The chest's rectangle is read after the wait, so the click lands on the picture where it
        // is at that moment, even in the middle of its fall.
        TestInput::Click(ScreenRectOf(chest, camera).Center());

        EXPECT_FALSE(waiting.IsActiveInHierarchy()) << "the tap on the chest's picture reached the screen";
        TapUntilDone();
    }
}

TEST_F(LootOpeningMenuTest, SkipStopsTheRevealAndClaimsTheRewardOnce) {
    const std::shared_ptr<RewardResult> reward = DraftReward({{gems, 5}, {gold, 40}});
    menu->Show(reward, {}, true, false, ModalGroup::SlideUps, true, false);
    ASSERT_EQ(Cards().size(), 2u);
    // Skipping leaves the draft without a choice, and the claim that follows reports that. The
    // error is expected before the skip because the claim comes out of it.
    TestLog::ExpectError("Expected 1 choices for draft chest but got 0");
    // Skips with both cards still on offer, the point where the screen would otherwise wait for a
    // pick.
    menu->OnSkip();
    StepSeconds(2);
    EXPECT_TRUE(Draft().DraftCards().empty()) << "the skip took the cards away";
    EXPECT_EQ(std::ranges::count(progression.SentTypes(), "CLAIM_INBOX_ITEMS"), 1);
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(LootOpeningMenuTest, AnInboxMessageOpensOnlyAWebAddressOfItsLinkAndGoesOnEitherWay) {
    std::vector<std::string> opened;
    // Puts a recorder in place of the browser. Returning true tells the caller that the page was
    // opened, so no notice about a missing browser is due.
    engine::Browser::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The http and https links are opened, one of them with a space in it. A file address and a
    // shell command are not, yet the reward has to go on after those as well.
    const struct {
        const char* link;
        bool opens;
    } cases[] = {{"https://news.example.com/patch", true},
                 {"file:///etc/passwd", false},
                 {"sh -c 'rm -rf ~'", false},
                 {"http://news.example.com/a b", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // Emptied for each link, so the count below belongs to this case alone.
        opened.clear();
        std::shared_ptr<RewardResult> reward = DraftReward({ItemAmountConfig(gold, 5)});
        reward->message = "A gift from the team";
        reward->link = c.link;
        // Stays empty until the callback runs, which keeps "never answered" apart from an answer
        // of false.
        std::optional<bool> answered;
        ASSERT_TRUE(LootOpeningMenu::ShowRewardPopup(progression.Player(), *reward, menus->Menus(),
                                                     [&](bool shown) { answered = shown; }));
        MessagePopup& popup = Required(menus->Menus().GetMessagePopup(false));
        ASSERT_TRUE(popup.IsOpen());
        // Accepting the message is the step that may open the link and then answers the caller.
        popup.OnOk();
        Step();

        EXPECT_EQ(answered, std::optional<bool>(true)) << "the reward is revealed after the message";
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    }
    // The opener refers to the local `opened`, so it has to be taken out before this function
    // ends.
    engine::Browser::SetOpener({});
}

TEST_F(LootOpeningMenuTest, AnInboxMessagesLinkThatNoBrowserOpensSaysWhereThePageIs) {
    // Returning false stands for a device on which no browser could be opened.
    engine::Browser::SetOpener([](const std::string&) { return false; });
    std::shared_ptr<RewardResult> reward = DraftReward({ItemAmountConfig(gold, 5)});
    reward->message = "A gift from the team";
    reward->link = "https://news.example.com/patch";
    std::optional<bool> answered;
    ASSERT_TRUE(LootOpeningMenu::ShowRewardPopup(progression.Player(), *reward, menus->Menus(),
                                                 [&](bool shown) { answered = shown; }));
    MessagePopup& popup = Required(menus->Menus().GetMessagePopup(false));
    popup.OnOk();
    Step();

    // The failed link does not hold up the reward: the answer is the same as when the page opens.
    EXPECT_EQ(answered, std::optional<bool>(true));
    // The popup was accepted above, so finding it open again means that it now carries the notice.
    ASSERT_TRUE(popup.IsOpen()) << "the player is told";
    const Node& said = Required(popup.GetNode().FindDescendant("Description"));
    // The expected text is put together from the localized term with the address filled in, so the
    // test holds in whatever language is loaded.
    EXPECT_EQ(Required(said.GetComponent<engine::Label>()).Text(), LocalizationUtil::GetString2("ui/browser_not_opened")
                                                                       .Replace("url", "https://news.example.com/patch")
                                                                       .ToString());
    // The opener is set for the whole program, so it is reset to keep later tests from inheriting
    // the failing one.
    engine::Browser::SetOpener({});
}

TEST_F(LootOpeningMenuTest, ATapOnTheCounterOfTheGoldThatAWonBattleAddsGoesOn) {
    // The battle's gold alone, come with the back end's late answer: one item, no summary, and its counter in the
    // middle of the screen, where a player taps to go on.
    ShowOneItem(gold, 47);
    const Node& counter = Required(menu->GetNode().FindDescendant("CurrencyCounter"));
    // No taps during the wait, since a tap could hurry the screen past the counter.
    for (int frame = 0; frame < 600 && !counter.IsActiveInHierarchy(); ++frame) {
        Step();
    }
    ASSERT_TRUE(counter.IsActiveInHierarchy()) << "the gold is counted in";
    // Lets the counting run for three seconds before the first click.
    StepSeconds(3);

    TapOnUntilClosed(counter);

    EXPECT_TRUE(closed) << "the tap on the counter reached the screen beneath";
    EXPECT_EQ(progression.Player().items.GetAmountOf(gold->id), 147) << "the gold is given once";
}

TEST_F(LootOpeningMenuTest, TheCounterOfLooseGoldStandsClearOfTheItemsName) {
    // Gold bought in the store comes without a chest: the item stands where the chest would, and the counter of the
    // player's gold, a long figure, still stands apart from the item's name.
    progression.Player().items.AddItem(gold, 99900);
    auto reward = std::make_shared<RewardResult>(true);
    reward->everything.items.emplace_back(gold, 41);
    reward->lootResult.items = reward->everything.items;
    progression.Player().inbox.AddRewardResult(reward, "Test");
    menu->Show(reward, [this] { closed = true; }, false, false, ModalGroup::SlideUps, true, false);
    const Node& counter = Required(menu->GetNode().FindDescendant("CurrencyCounter"));
    // The name is looked up inside this container further down, so a node called Name elsewhere in
    // the menu cannot be taken for the item's.
    const Node& container = Required(menu->GetNode().FindDescendant("LootContainer"));
    for (int frame = 0; frame < 600 && !counter.IsActiveInHierarchy(); ++frame) {
        Step();
    }
    ASSERT_TRUE(counter.IsActiveInHierarchy()) << "the gold is counted in";
    StepSeconds(0.5f);

    const Node& name = Required(container.FindDescendant("Name"));
    ASSERT_TRUE(name.IsActiveInHierarchy()) << "the item is shown with its name";
    // Compared in world space, as the counter and the name sit in different branches of the menu.
    EXPECT_FALSE(engine::WorldRectOf(counter.GetRect()).Overlaps(engine::WorldRectOf(name.GetRect())));
    TapUntilDone();
}

TEST_F(LootOpeningMenuTest, ATapOnTheOneItemOfARewardGoesOn) {
    // One item, so no summary list: the item stays in the middle of the screen under the hint to tap on, and a
    // player taps on the item itself.
    ShowOneItem(gems, 5);
    const Node& container = Required(menu->GetNode().FindDescendant("LootContainer"));
    const Node& waiting = Required(menu->GetNode().FindDescendant("TapToContinue"));
    // Steps without tapping, so the item has to reach the hint by itself and is still in its place
    // when the click comes.
    for (int frame = 0; frame < 2000 && !waiting.IsActiveInHierarchy(); ++frame) {
        Step();
    }
    ASSERT_TRUE(waiting.IsActiveInHierarchy()) << "the reward waits for the tap to continue";
    const ItemIcon* icon = container.GetComponentInChildren<ItemIcon>();
    // The icon's node is the target of the clicks, so the test stops here if the container holds
    // none.
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->GetNode().IsActiveInHierarchy()) << "the item is still shown";

    TapOnUntilClosed(icon->GetNode());

    EXPECT_TRUE(closed) << "the tap on the item reached the screen beneath";
}

// The summary of what a reward gave only shows its items: a tap on one of them goes on, as a tap beside them does.
// Three items stand in one row with the middle one in the middle of the screen, where a player taps to go on.
TEST_F(LootOpeningMenuTest, ATapOnAnItemOfTheSummaryGoesOn) {
    auto reward = std::make_shared<RewardResult>(true);
    reward->everything.items = {ItemAmountConfig(gold, 40), ItemAmountConfig(gems, 5), ItemAmountConfig(dust, 3)};
    reward->lootResult.items = reward->everything.items;
    progression.Player().inbox.AddRewardResult(reward, "Test");
    menu->Show(reward, [this] { closed = true; }, true, true, ModalGroup::SlideUps, true, false);
    const Node& summary = Required(menu->GetNode().FindDescendant("Summary"));
    const Node& waiting = Required(menu->GetNode().FindDescendant("TapToContinue"));
    // Taps hurry the items on until the summary lists them.
    for (int frame = 0; frame < 2000 && summary.GetComponentsInChildren<RewardItemHolder>().empty(); ++frame) {
        menu->ScreenPressed();
        Step();
    }
    // The summary has items before it is ready, so the wait for the hint goes on without taps.
    for (int frame = 0; frame < 600 && !waiting.IsActiveInHierarchy(); ++frame) {
        Step();
    }
    ASSERT_TRUE(waiting.IsActiveInHierarchy()) << "the summary waits for the tap to continue";
    // Read after the hint is up, so the list is complete and its second entry is the middle one of
    // the three.
    const std::vector<RewardItemHolder*> items = summary.GetComponentsInChildren<RewardItemHolder>();
    ASSERT_EQ(items.size(), 3u);

    TapOnUntilClosed(items[1]->GetNode());

    EXPECT_TRUE(closed) << "the tap on the summary's item reached the screen beneath";
    // The fixture's 100 and the reward's 40, which was listed both in the total and in the loot
    // result.
    EXPECT_EQ(progression.Player().items.GetAmountOf(gold->id), 140) << "the gold is given once";
}

}  // namespace
}  // namespace grix
