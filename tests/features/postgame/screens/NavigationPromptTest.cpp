/*
 * Checks which next step the prompt after loot offers a player, and how the prompt opens, closes
 * and leads there. The fixture builds a small content and inventory, and the tests change stones,
 * gold or settings before asking. Some tests put the question directly to the static
 * GetLootItemTutorialType; the others go through TryShow and then act on the open prompt by its
 * action, its guide or the back key. Following the prompt leaves a deep link in ForceNavigation,
 * which is shared by the whole process and therefore cleared around each test.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/tutorials/MetaTutorial.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/ModalManager.h"
#include "ui/input/ForceNavigation.h"
#include "ui/widgets/popups/SimplePopups.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// A player who owns a fox of the rank-up tutorial and a wolf outside it, each with two rune slots of 5 stones at
/// rank 0, and gold for a rank-up; a sword is the hero's first piece of equipment.
class NavigationPromptTest : public testing::Test {
protected:
    NavigationPromptTest() {
        // At rank 0 a slot costs 5 stones, so a creature with two slots needs 10 stones for both,
        // and then 100 gold for the rank-up.
        prices.costRewardAtRank = {{.slotInShardCost = 5, .rankUpGoldCost = 100}, {.slotInShardCost = 10}};
        fox = &Creature("unit_fox");
        wolf = &Creature("unit_wolf");
        sword = &Look(progression.Test().AddItem("sword", ItemType::Equipment));
        sword->equipment.emplace().slot = EquipmentSlot::Weapon;
        // Only the fox is listed, which is the one difference that keeps the wolf, with equal
        // slots and prices, from opening a step.
        progression.services.universe.rankUpTutorialUnits = {fox->GetUnitAsset()};
        progression.Test().Bind();
        progression.Player().units.AddUnit(fox, false, false);
        progression.Player().units.AddUnit(wolf, false, false);
        progression.Player().items.AddItem(progression.Content().standardItems.goldItem, 1000);
        // Created here and not as a plain member, because it needs the progression made from
        // content that is already filled and bound.
        menus = std::make_unique<TestMenus>(progression.Make(), MenuRootServices{}, &progression.Test().settings);
        prompt = menus->Menus().GetNavigationPrompt();
        // Cleared before and after each test, so that a deep link left by one cannot satisfy or
        // spoil the checks of another.
        ForceNavigation::Clear();
    }

    ~NavigationPromptTest() override { ForceNavigation::Clear(); }

    // Adds a creature whose first rank has two slots and whose second has none. Both creatures
    // point to the same prices, so a test that rewrites them changes the costs of both.
    UnitTypeConfig& Creature(const std::string& id) {
        UnitTypeConfig& unit = progression.Test().AddUnit(id, UnitElement::RED);
        unit.upgradeTable = UnitUpgradeTableConfig{.ranks = {UnitUpgradesConfig{.slots = {{}, {}}}, {}}};
        unit.unitRankCostReward = &prices;
        // The unit holds its gem as const, but Look has to write the gem's asset.
        Look(const_cast<ItemConfig&>(*unit.gem));
        return unit;
    }

    // Gives the item an asset with the same id and lists it in the universe. An item that skips
    // this step counts as unknown to the prompt, as "nameless" does below.
    ItemConfig& Look(ItemConfig& item) {
        // Each asset is allocated on its own, so its address holds when the vector grows; the item
        // and the universe both keep that raw pointer.
        Item& look = *looks.emplace_back(std::make_unique<Item>());
        look.id = item.id;
        item.asset = &look;
        progression.services.universe.items.push_back(&look);
        return item;
    }

    TestProgression progression;
    UnitRankCostReward prices;
    std::vector<std::unique_ptr<Item>> looks;
    UnitTypeConfig* fox = nullptr;
    UnitTypeConfig* wolf = nullptr;
    ItemConfig* sword = nullptr;
    // Declared after the progression and the assets, so it is destroyed before the data it was
    // built on.
    std::unique_ptr<TestMenus> menus;
    NavigationPrompt* prompt = nullptr;
};

TEST_F(NavigationPromptTest, AnItemOpensTheStepThatThePlayerCanTakeNow) {
    using Type = NavigationPrompt::TutorialType;
    // Taken once: items added later through Player() show up in it, so each call of typeOf weighs
    // the current inventory.
    UserProgression& player = progression.Make();
    const auto typeOf = [&](const ItemConfig& item) {
        return NavigationPrompt::GetLootItemTutorialType(item, progression.services.universe, player);
    };
    EXPECT_EQ(typeOf(*fox->gem), Type::None) << "no stone to spend yet";
    // Five stones pay for one slot of the two; the next five bring the total to 10, which fills
    // both, and the 1000 gold from the fixture covers the rank-up.
    progression.Player().items.AddItem(fox->gem, 5);
    EXPECT_EQ(typeOf(*fox->gem), Type::SlotGemUnit) << "one slot's worth";
    progression.Player().items.AddItem(fox->gem, 5);
    EXPECT_EQ(typeOf(*fox->gem), Type::RankupUnit) << "both slots' worth";
    // The wolf gets the same 10 stones that made the fox ready for its rank-up, so stones alone do
    // not decide.
    progression.Player().items.AddItem(wolf->gem, 10);
    EXPECT_EQ(typeOf(*wolf->gem), Type::None) << "the wolf is not of the rank-up tutorial";
    EXPECT_EQ(typeOf(*sword), Type::EquipItem);
    EXPECT_TRUE(NavigationPrompt::WillLootItemTriggerTutorial(*sword, progression.services.universe, player));

    // Added without Look, so the universe has no asset for it. The expected error is announced
    // before the call that logs it.
    ItemConfig& unknown = progression.Test().AddItem("nameless");
    TestLog::ExpectError("We got some loot here that doesnt exist in the item database: nameless");
    EXPECT_EQ(typeOf(unknown), Type::None);
}

// The rank-up lesson fills the empty slots first: a newcomer whose gold would pay the rank-up only before the slots'
// gold is spent, and who holds no gems to buy the rest, meets the slot lesson, not a rank-up that ends in the gold
// offer.
TEST_F(NavigationPromptTest, TheRankUpLessonComesOnlyWhenItsGoldIsThereOnceTheSlotsArePaid) {
    using Type = NavigationPrompt::TutorialType;
    UserProgression& player = progression.Make();
    const ItemConfig* gold = progression.Content().standardItems.goldItem;
    progression.Test().AddGoldForGems(100, 10);
    fox->upgradeTable = UnitUpgradeTableConfig{.ranks = {UnitUpgradesConfig{.slots = {{}, {}, {}}}, {}}};
    // Three slots now take 6 stones and 300 gold, and the rank-up takes another 500, so the whole
    // lesson costs 800 gold.
    prices.costRewardAtRank = {{.slotInShardCost = 2, .slotInGoldCost = 100, .rankUpGoldCost = 500}, {}};
    progression.Player().items.AddItem(fox->gem, 6);
    // Empties the gold first, so that goldHeld is the exact amount and is not added to the
    // fixture's 1000 or to the previous case.
    const auto typeWith = [&](int goldHeld) {
        progression.Player().items.ConsumeAll(gold);
        progression.Player().items.AddItem(gold, goldHeld);
        return NavigationPrompt::GetLootItemTutorialType(*fox->gem, progression.services.universe, player);
    };
    // After the slots, 554 leaves 254, too little for the rank-up, while 800 leaves exactly 500
    // and is enough. With 499 no step opens at all, although that would pay for the slots.
    EXPECT_EQ(typeWith(554), Type::SlotGemUnit) << "500 for the rank-up, but 300 go to the three slots first";
    EXPECT_EQ(typeWith(800), Type::RankupUnit);
    EXPECT_EQ(typeWith(499), Type::None) << "not even the rank-up's own gold";
}

TEST_F(NavigationPromptTest, TheFirstItemThatOpensAStepLeadsThereAndBackDoesNotClose) {
    progression.Player().items.AddItem(fox->gem, 10);
    int navigated = 0;
    // The list is searched in order. The wolf's stones open nothing and are passed over, the fox's
    // stones lead to its rank-up, and the sword behind them no longer counts though it would open
    // a step too.
    ASSERT_TRUE(prompt->TryShow(
        nullptr, {ItemAmountConfig(wolf->gem, 10), ItemAmountConfig(fox->gem, 10), ItemAmountConfig(sword, 1)},
        [&] { ++navigated; }));
    EXPECT_TRUE(prompt->IsOpen());
    EXPECT_EQ(prompt->GoesToUnitProfile(), fox) << "the stone comes before the sword";
    EXPECT_FALSE(prompt->GoesToPlayerMenu());
    const std::string& text = Required(prompt->GetNode().FindDescendant("Text")->GetComponent<engine::Label>()).Text();
    EXPECT_NE(text.find("stronger"), std::string::npos) << text;

    TestInput::PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(prompt->IsOpen()) << "outside cheat mode the back key does nothing";

    // Taking the action closes the prompt, runs the callback once and stores the fox as the target
    // of the deep link.
    prompt->OnAction();
    EXPECT_FALSE(prompt->IsOpen());
    EXPECT_EQ(navigated, 1);
    ASSERT_TRUE(ForceNavigation::deepLink.has_value());
    EXPECT_EQ(ForceNavigation::deepLink->unit, fox);
}

TEST_F(NavigationPromptTest, NothingShowsForLootWithoutAStepOrWhileTutorialsAreSuppressed) {
    EXPECT_FALSE(prompt->TryShow(nullptr, {ItemAmountConfig(wolf->gem, 10)}, {}));
    EXPECT_FALSE(prompt->IsOpen());

    // The sword opens a step with tutorials enabled, so the refusal below comes from this setting
    // and not from the loot.
    progression.Test().settings.SetDisableTutorials(true);
    EXPECT_FALSE(prompt->TryShow(nullptr, {ItemAmountConfig(sword, 1)}, {}));
    EXPECT_FALSE(prompt->IsOpen());
}

TEST_F(NavigationPromptTest, ItsGuideSpeaksItsTextAndClosingTheGuideTakesTheAction) {
    // The smallest guide the test needs: one dialog with a single text and a close button to
    // click.
    MetaTutorial guide;
    guide.modals.emplace_back().dialog.closeButton = true;
    guide.modals.back().dialog.parts.push_back(DialogPart{.text = "tutorial/map/free_chest", .iconBlueprints = {}});
    int navigated = 0;
    ASSERT_TRUE(prompt->TryShow(&guide, {ItemAmountConfig(sword, 1)}, [&] { ++navigated; }));
    EXPECT_TRUE(menus->Menus().modalManager.HasOpenMenus<BasicPopup>()) << "the guide is on the stack";
    const Node& ownView = Required(prompt->GetNode().FindDescendant("OwnView"));
    EXPECT_FALSE(ownView.IsActiveInHierarchy()) << "the guide stands in for the prompt's own panel, which would cover "
                                                   "what the caller shows";
    StepSeconds(1);

    // Its close button is the prompt's action.
    for (BasicPopup* popup : engine::Scene::FindComponents<BasicPopup>()) {
        if (popup->GetNode().IsActiveInHierarchy()) {
            if (TutorialPopup* tutorial = popup->GetNode().GetComponentInChildren<TutorialPopup>()) {
                tutorial->Popups().back()->closeButton->Click();
            }
        }
    }
    Step();
    EXPECT_EQ(navigated, 1);
    EXPECT_FALSE(prompt->IsOpen());
    EXPECT_FALSE(menus->Menus().modalManager.HasOpenMenus<BasicPopup>()) << "the guide goes with the prompt";

    // A caller without a guide gets the prompt's own panel back.
    ASSERT_TRUE(prompt->TryShow(nullptr, {ItemAmountConfig(sword, 1)}, {}));
    EXPECT_TRUE(ownView.IsActiveInHierarchy());
}

TEST_F(NavigationPromptTest, ItsOwnPanelStandsAtTheTopClearOfTheTabBarAndTheBackKeyWaits) {
    // The map's and the store's prompt after loot has no guide of its own: the prompt's own panel speaks, above the
    // tab bar at the foot of the screen.
    progression.Player().items.AddItem(fox->gem, 10);
    ASSERT_TRUE(prompt->TryShow(nullptr, {ItemAmountConfig(fox->gem, 10)}, {}));
    StepSeconds(1);
    const Rect panel = engine::WorldRectOf(Required(prompt->GetNode().FindDescendant("Prompt")).GetRect());
    // The own view's rectangle stands for the whole screen.
    const Rect screen = engine::WorldRectOf(Required(prompt->GetNode().FindDescendant("OwnView")).GetRect());
    // It hangs from the top edge under the top bar, so the foot stays clear whatever the screen's height.
    EXPECT_LT(panel.Max().y, screen.Max().y) << "under the top edge";
    // Together the two checks keep the panel's upper edge within 300 units below the top: on a
    // screen that ends at 1080 it must lie between 780 and 1080.
    EXPECT_GT(panel.Max().y, screen.Max().y - 300) << "hanging from the top edge, not standing on the foot";

    TestInput::PressKey(engine::KeyCode::Escape);
    // A frame passes after the key, so a close that came one step late would be noticed as well.
    Step();
    EXPECT_TRUE(prompt->IsOpen()) << "outside cheat mode the back key waits for the player's answer";
    prompt->Close();
}

TEST_F(NavigationPromptTest, InCheatModeTheBackKeyLeavesItWithoutFollowingIt) {
    progression.Test().settings.SetCheatMode(true);
    int navigated = 0;
    ASSERT_TRUE(prompt->TryShow(nullptr, {ItemAmountConfig(sword, 1)}, [&] { ++navigated; }));

    // Unlike the action, the back key closes the prompt without running the callback or leaving a
    // deep link.
    TestInput::PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(prompt->IsOpen());
    EXPECT_EQ(navigated, 0);
    EXPECT_FALSE(ForceNavigation::deepLink.has_value());
}

}  // namespace
}  // namespace grix
