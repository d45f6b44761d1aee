/*
 * Plays the opening of ten chests bought together, from loading the scene to the summary that ends
 * it. Buy puts ten results into the player's inbox, and Open loads the scene and steps frames
 * until the loot screen is up. The tests then skip, tap or turn the camera. They compare the
 * chests left in the inbox, the player's items and the messages sent, so a chest claimed twice or
 * not at all shows up. Buy must come before Open, which hands over the list that Buy fills.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/CoreTypes.h"
#include "core/engine/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "features/postgame/screens/ChestView.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/store/screens/ChestMultiPurchase.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// Ten chests of one multi-buy waiting in the inbox of a running client, opened in the multi-buy scene; each chest
/// holds gold, and the chests named by a test also enough stones for a creature the player does not own.
class ChestMultiPurchaseTest : public testing::Test {
protected:
    ChestMultiPurchaseTest() {
        RegisterCoreTypes();
        // The content hands its items out as const; the cast lets Look attach a picture to each.
        gold = &Look(const_cast<ItemConfig&>(*progression.Content().standardItems.goldItem));
        UnitTypeConfig& fox = progression.Test().AddUnit("unit_fox", UnitElement::RED);
        // Ten stones unlock the creature, the same amount Buy adds to an unlocking chest, so a
        // single chest is enough.
        Look(const_cast<ItemConfig&>(*fox.gem)).gem->numGemsToUnlockUnit = 10;
        foxStone = fox.gem;
        UnitTypeConfig& owl = progression.Test().AddUnit("unit_owl", UnitElement::GREEN);
        Look(const_cast<ItemConfig&>(*owl.gem)).gem->numGemsToUnlockUnit = 10;
        owlStone = owl.gem;
        // Units and looks are complete before Bind, and the player is made after it.
        progression.Test().Bind();
        menus = std::make_unique<TestMenus>(progression.Make());
    }
    // The scene and the sequence are reset here because a destructor's body runs before the
    // members go, while the menus and the player they use still exist.
    ~ChestMultiPurchaseTest() override {
        ChestMultiPurchase::Reset();
        SceneLoader::Reset();
    }

    // Gives the item a look with the same id. Each look has its own allocation, so the pointer
    // kept in the item stays valid when the vector grows.
    ItemConfig& Look(ItemConfig& item) {
        Item& look = *itemLooks.emplace_back(std::make_unique<Item>());
        look.id = item.id;
        item.asset = &look;
        return item;
    }

    /// Ten chests of 25 gold each; the chests at `unlocking` also hold the stones of a new creature each.
    void Buy(const std::vector<int>& unlocking) {
        const std::vector<const ItemConfig*> stones{foxStone, owlStone};
        // Unlocking chests take the stones in turn: the first gets the fox, the second the owl,
        // and a third would get the fox again.
        size_t nextStone = 0;
        for (int index = 0; index < 10; ++index) {
            auto result = std::make_shared<RewardResult>();
            result->inboxItemId = "inbox_multi_" + std::to_string(index);
            result->eventId = "multi_buy_event";
            result->properties["multiChestOpening"] = "true";
            result->chestResult = std::make_shared<ChestResult>();
            std::vector<ItemAmountConfig> loot{ItemAmountConfig(gold, 25)};
            if (std::ranges::count(unlocking, index) > 0) {
                loot.emplace_back(stones[nextStone++ % stones.size()], 10);
            }
            // The same loot is entered as the chest's contents and as the whole of the result, so
            // both views of the reward agree.
            result->chestResult->containedLoot.emplace().items = loot;
            result->everything.items = loot;
            // The inbox and the fixture share the result, and its id is how InboxLeft finds it
            // again.
            progression.Player().inbox.AddRewardResult(result, "Test");
            results.push_back(result);
        }
    }

    /// Loads the scene and plays the sequence until the first chest is on the loot screen.
    ChestMultiPurchase& Open() {
        // Both actions capture the fixture and count their calls, so a test can tell one call from
        // two.
        ChestMultiPurchase::LoadAndShow(menus->Menus(), results, [this] { ++closed; }, [this] { ++shown; });
        // The limit of 1200 frames ends the wait if the loot screen never opens, in which case the
        // sequence is returned as it stands. The loot screen is not asked for until the sequence
        // has been found.
        for (int frame = 0; frame < 1200 && (main == nullptr || !Loot().IsOpen()); ++frame) {
            Step();
            if (main == nullptr) {
                main = FindMain();
            }
        }
        return Required(main);
    }

    // The sequence lives in a scene of its own, so the roots of each loaded scene are searched.
    // The result is null until that scene is there.
    static ChestMultiPurchase* FindMain() {
        for (engine::Scene* scene : engine::Scene::Loaded()) {
            for (Node* root : scene->Roots()) {
                if (auto* found = root->GetComponentInChildren<ChestMultiPurchase>(true)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    LootOpeningMenu& Loot() { return Required(menus->Menus().GetLootOpeningMenu()); }
    // Counts the bought chests still in the inbox by looking up their ids, so other inbox entries
    // do not matter. The cast is there because this method is const and needs the player from a
    // progression that is not.
    int InboxLeft() const {
        return static_cast<int>(std::ranges::count_if(results, [this](const std::shared_ptr<RewardResult>& result) {
            return const_cast<TestProgression&>(progression).Player().inbox.GetInboxItem(result->inboxItemId) !=
                   nullptr;
        }));
    }
    /// Steps until the camera has stopped turning.
    void WaitForTurn() {
        // Needs Open to have run, since it reads the sequence found there. After 600 frames it
        // gives up, and the check that follows has to notice.
        for (int frame = 0; frame < 600 && main->IsRotating(); ++frame) {
            Step();
        }
    }

    TestProgression progression;
    std::vector<std::unique_ptr<Item>> itemLooks;
    const ItemConfig* gold = nullptr;
    const ItemConfig* foxStone = nullptr;
    const ItemConfig* owlStone = nullptr;
    std::unique_ptr<TestMenus> menus;
    std::vector<std::shared_ptr<RewardResult>> results;
    // Not owned: the object belongs to the loaded scene, and this stays null until Open finds it.
    ChestMultiPurchase* main = nullptr;
    int shown = 0;
    int closed = 0;
};

TEST_F(ChestMultiPurchaseTest, ASkipWithoutNewCreaturesClaimsEveryChestAndShowsOneSummaryOfAll) {
    Buy({});
    ChestMultiPurchase& sequence = Open();
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(sequence.GetChestViews().size(), 10u);

    Loot().OnSkip();
    StepSeconds(1);

    EXPECT_EQ(InboxLeft(), 0) << "all ten chests were claimed at once";
    // Ten chests of 25 gold make 250.
    EXPECT_EQ(progression.Player().items.GetAmountOf(gold->id), 250);
    EXPECT_EQ(std::ranges::count(progression.SentTypes(), "CLAIM_INBOX_ITEMS"), 10)
        << "the back end hears of each of the ten claims once";
    EXPECT_FALSE(sequence.IsRotating()) << "straight to the summary";
    ASSERT_TRUE(Loot().IsOpen()) << "the summary shows";

    // Taps through the summary until the closing action runs, for at most 600 frames. The gold and
    // the messages are checked again afterwards, as closing must not claim anything a second time.
    for (int frame = 0; frame < 600 && closed == 0; ++frame) {
        Loot().ScreenPressed();
        Step();
    }
    EXPECT_EQ(closed, 1) << "closing the summary unloads the scene and hands back";
    EXPECT_EQ(progression.Player().items.GetAmountOf(gold->id), 250) << "nothing was received twice";
    EXPECT_EQ(std::ranges::count(progression.SentTypes(), "CLAIM_INBOX_ITEMS"), 10) << "nor claimed twice";
}

TEST_F(ChestMultiPurchaseTest, ASkipFromChestTwoStopsAtTheChestOfANewCreatureAndClaimsOnlyThoseBefore) {
    Buy({5});
    ChestMultiPurchase& sequence = Open();

    // Chests count from zero. The skip claims 2, 3 and 4 and stops at 5, so 10 - 3 = 7 remain,
    // among them 0 and 1, which lie before the start.
    EXPECT_EQ(sequence.SkipFrom(2), 5);
    EXPECT_EQ(InboxLeft(), 7) << "chests 2 to 4 were claimed";
    // One list serves both calls. Chest 5 holds gold and stones, chest 4 gold alone, so a size of
    // 1 at the end shows that the second call replaced the contents instead of adding to them.
    std::vector<RewardItem> items;
    EXPECT_TRUE(sequence.ChestContainsUnlock(5, items));
    EXPECT_FALSE(sequence.ChestContainsUnlock(4, items));
    EXPECT_EQ(items.size(), 1u) << "the items of the chest asked about";
}

TEST_F(ChestMultiPurchaseTest, ASkipWithoutAPlayerIsRefusedAndClaimsNothing) {
    Buy({});
    ChestMultiPurchase& sequence = Open();
    MenuSystems& registry = menus->Menus();
    UserProgression* player = registry.menuReference.userProgression;
    // Takes the player out of the menus while the sequence is already running. The pointer is
    // saved first and put back right after the skip, before the later checks and the teardown.
    registry.menuReference.userProgression = nullptr;
    const int goldBefore = progression.Player().items.GetAmountOf(gold->id);

    // The expected error is announced before the call that logs it.
    TestLog::ExpectError("cannot skip from chest 2");
    EXPECT_EQ(sequence.SkipFrom(2), 2) << "the skip stops where it started";
    registry.menuReference.userProgression = player;

    EXPECT_EQ(InboxLeft(), 10) << "no chest was claimed";
    EXPECT_EQ(progression.Player().items.GetAmountOf(gold->id), goldBefore);
    // A refused skip must not leave half its work behind: the inbox, the gold and the items
    // gathered for the summary all stay as they were.
    EXPECT_TRUE(std::ranges::all_of(sequence.GetChestViews(), [](const std::shared_ptr<ChestView>& view) {
        return view->lootSummaryItems.empty();
    })) << "nor counted in the summary";
}

TEST_F(ChestMultiPurchaseTest, ASkipThatStopsAtTheLastChestOpensItInsteadOfTheSummary) {
    // Index 9 is the last of the ten chests, so the skip has nine to claim and still a chest to
    // open.
    Buy({9});
    ChestMultiPurchase& sequence = Open();

    Loot().OnSkip();
    // A single frame, so that the camera is still on its way when the next checks look at it.
    Step();
    EXPECT_EQ(InboxLeft(), 1) << "the nine chests before it were claimed";
    EXPECT_TRUE(sequence.IsRotating());
    // The target is measured from chest 0, so the turn goes straight to the ninth position without
    // stopping at those between.
    EXPECT_FLOAT_EQ(sequence.GetTargetRotation().y, 9 * ChestMultiPurchase::kDegreesPerChest);
    WaitForTurn();
    StepSeconds(0.2f);
    EXPECT_FALSE(sequence.IsSkipping());
    EXPECT_TRUE(Loot().IsOpen()) << "the last chest is opened";
    EXPECT_FALSE(Required(Loot().GetNode().FindDescendant("Skip")).IsActive())
        << "no skip over a chest with a new creature";

    // The player summons the new creature from its profile and taps on to the end.
    bool summoned = false;
    // Each round taps once and steps one frame, until the closing action runs or 3000 frames have
    // passed. The profile menu may not exist yet, hence the null check, and the flag keeps the
    // summoning to one time.
    for (int frame = 0; frame < 3000 && closed == 0; ++frame) {
        UnitProfileMenu* profile = menus->Menus().GetUnitProfileMenu(false);
        if (!summoned && profile != nullptr && profile->IsOpen()) {
            StepSeconds(4);
            profile->OnSummonButton();
            StepSeconds(3);
            profile->Back();
            summoned = true;
        }
        Loot().ScreenPressed();
        Step();
    }
    EXPECT_TRUE(summoned);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(InboxLeft(), 0) << "the last chest was claimed too";
    // Checked through the stone's own link to its unit, so it is the fox from this chest that must
    // have been collected.
    EXPECT_TRUE(progression.Player().units.HasCollectedUnit(foxStone->gem->unlocks)) << "its creature arrived";
}

TEST_F(ChestMultiPurchaseTest, APressDuringATurnMakesTheRestOfItThreeTimesAsFast) {
    Buy({});
    ChestMultiPurchase& sequence = Open();
    // Starts the turn directly, without going through a skip, and with an empty action for its
    // end.
    sequence.StartRoutine(sequence.RotateToChest(5, {}));
    // The turn runs for a frame at normal speed before the press, which has to arrive while the
    // camera is moving.
    Step();
    EXPECT_FALSE(sequence.IsFastForwarding());
    // The press is held over one frame so that the running turn can see it.
    TestInput::Press({270, 480});
    Step();
    TestInput::Release();
    EXPECT_TRUE(sequence.IsFastForwarding());
    WaitForTurn();
    EXPECT_FALSE(sequence.IsFastForwarding()) << "the next turn starts at normal speed";
    // Five of the ten chests are half a circle. The absolute value accepts both 180 and -180,
    // which are the same direction.
    EXPECT_NEAR(std::abs(sequence.cameraRotateParent->LocalEulerAngles().y), 180, 0.01);
}

}  // namespace
}  // namespace grix
