/*
 * Feeds a LootChestView rewards and chests and reads the result back from the node tree. The first
 * test loads the view's own XML and calls UpdateLootDistribution several times on one view, so a
 * case also has to undo what the previous one switched on. The second builds a small view in
 * place, gives it both a plain container and a locator, and calls InitChestModel twice to see
 * where the model is put and what is kept between chests.
 */
#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/Universe.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/postgame/screens/LootChestView.h"
#include "features/store/screens/ChestContainer.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestPlayer.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

TEST(LootChestView, ShowsTheBestCreatureShardsThatTheChestIsSureToHold) {
    TestPlayer test;
    UiStage stage;
    LootChestView& view = Required(stage.Show("ui/postgame/loot_chest_view.xml").GetComponent<LootChestView>());
    const MenuSetup menuSetup;

    // A null `shown` stands for a chest with no certain stones, where the whole Guaranteed node
    // has to be off.
    const struct {
        const char* name;
        float legendary;
        float epic;
        const char* shown;
    } cases[] = {{"two epic", 0, 1, "Epic"},
                 {"a legendary over the epic", 0.5f, 0.5f, "Legendary"},
                 {"none certain", 0, 0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reward reward;
        LootItemType& stones = reward.chestReward.emplace().loot.emplace().types[ItemType::CreatureStone];
        stones.probability = 1;
        // With two stones at the least, the shares come out as whole stones: 2 x 1 is two epic,
        // and 2 x 0.5 is one legendary and one epic, of which the legendary is shown.
        stones.min = 2;
        stones.legendary = c.legendary;
        stones.epic = c.epic;
        view.UpdateLootDistribution(test.content, &reward, test.player, menuSetup, nullptr, false);

        const Node& root = view.GetNode();
        const Node* guaranteed = root.FindDescendant("Guaranteed");
        ASSERT_NE(guaranteed, nullptr);
        EXPECT_EQ(guaranteed->IsActive(), c.shown != nullptr);
        // The rarities that must stay dark are checked too. For the null case `shown` is false
        // three times over, so no rarity may be left on from the case before.
        for (const char* rarity : {"Legendary", "Epic", "Rare"}) {
            const bool shown = c.shown != nullptr && std::string_view(rarity) == c.shown;
            EXPECT_EQ(root.FindDescendant(rarity)->IsActive(), shown) << rarity;
        }
    }
}

TEST(LootChestView, WithALocatorTheChestStandsInOneChestContainerThatEachNewChestReuses) {
    // Registration comes ahead of the loads below, which ask for a Universe and build components
    // from their names in XML.
    RegisterClientTypes();
    TestProgression progression;
    SampleContent::Load(progression.Content());
    TestMenus menus(progression.Make());
    const Universe& universe = Required(engine::Assets::Load<Universe>("content/catalogue/universe.json"));
    UiStage stage;
    // The three rarities share one root and one label because this test never reads them. Plain
    // and Locator are both set, so the test can tell which of the two receives the chest.
    stage.ShowXml(R"(
      <LootChestView name="View" with="Rect" size="300 300" chestContainer="#Plain" chestLocator="#Locator">
        <rarities root="#R" legendaryRoot="#R" legendaryAmount="#A" epicRoot="#R" epicAmount="#A" rareRoot="#R"
                  rareAmount="#A"/>
        <Node name="R" with="Rect"><Label name="A"/></Node>
        <Node name="Plain" with="Rect" size="10 10"/>
        <Node name="Locator" with="Rect" size="200 200"/>
      </LootChestView>)");
    auto& view = stage.Get<LootChestView>("View");
    MenuSetup menuSetup;
    menuSetup.chestContainerBlueprint = engine::Assets::Load<Node>("ui/store/chest_container.xml");
    const Chest* wood = universe.chests->chests.front();
    const Chest* oak = universe.chests->chests.at(1);

    ASSERT_NE(wood, nullptr);
    view.InitChestModel(wood, false, menuSetup, "LootChestViewTest");
    const Node& locator = stage.Find("Locator");
    ASSERT_EQ(locator.ChildCount(), 1);
    const ChestContainer* container = locator.GetChild(0).GetComponent<ChestContainer>();
    ASSERT_NE(container, nullptr);
    EXPECT_NE(view.GetChestModel(), nullptr);
    EXPECT_EQ(view.GetChestModel(), container->GetChest());
    EXPECT_EQ(stage.Find("Plain").ChildCount(), 0) << "nothing stands beside the container";

    view.InitChestModel(oak, false, menuSetup, "LootChestViewTest");
    EXPECT_EQ(locator.ChildCount(), 1);
    // `container` was fetched before the second chest, so this also shows that the same container
    // now holds the new model.
    EXPECT_EQ(view.GetChestModel(), container->GetChest());
}

}  // namespace
}  // namespace grix
