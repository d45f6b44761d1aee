/*
 * Runs the idols menu against a small inventory and checks its lists, filters, popups and cheat
 * section through the scene nodes. The fixture wires two idols, a mold and two cores into the
 * content and then builds the tab; the tests put items into the progression, call ShowTab and read
 * the result by node name through Find, Shows and Listed. Items added while the tab is showing
 * reach it without a further call, and comparing entry nodes before and after tells a rebuild from
 * an update in place.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/UnitFiltersConfig.h"
#include "content/store/Recipe.h"
#include "engine/assets/Assets.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "features/idols/screens/IdolElement.h"
#include "features/idols/screens/IdolPopup.h"
#include "features/idols/screens/IdolSelection.h"
#include "features/idols/screens/IdolsMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/inputs/SelectableToggle.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/stats/StatBuffIcon.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// Two cores of two rarities, a tank idol of rank 3 for the sun side with its mold, and an idol of rank 9 for the moon
/// side that anyone may wear; the tab on the test canvas.
class IdolsMenuTest : public testing::Test {
protected:
    // Content is filled in before Bind and Make, and the tab comes last because its Init takes the
    // progression, the settings and the menus. The rare core is added before the common one, so a
    // list that starts with the common core has been sorted and does not just repeat the order of
    // creation.
    IdolsMenuTest() {
        TestPlayer& test = progression.Test();
        rareCore = &test.AddItem("core_rare", ItemType::IdolCoreMaterial, Rarity::Rare);
        commonCore = &test.AddItem("core_common", ItemType::IdolCoreMaterial, Rarity::Common);
        low = &AddIdol("idol_low", 3, IdolSlot::Left, Rarity::Common);
        low->idol->unitModifier->unitFilters->filters.front().roles = {UnitRole::Tank};
        high = &AddIdol("idol_high", 9, IdolSlot::Right, Rarity::Legendary);
        mold = &test.AddItem("mold_low", ItemType::IdolMold);
        mold->mold.emplace().idol = low;
        low->idol->mold = mold;
        payback.id = "recipe_dismantle_low";
        payback.result = {ItemAmountConfig(commonCore, 2), ItemAmountConfig(rareCore, 1)};
        // The idol keeps only a pointer, so the recipe is a member of the fixture and outlives the
        // constructor.
        low->idol->dismantleRecipe = &payback;
        progression.Content().allIdols = {low, high};
        test.Bind();
        progression.Make();
        menus = std::make_unique<TestMenus>(*progression.progression);
        // The collection's idols group: the whole canvas.
        Node& host = Node::Create("IdolsGroup", menus->SafeCanvas().Parent());
        RectTransform& area = host.AddComponent<RectTransform>();
        area.SetAnchors({0, 0}, {1, 1});
        area.SetOffsets({0, 0}, {0, 0});
        Node& node = engine::Instantiate(Required(engine::Assets::Load<Node>("ui/idols/idols_menu.xml")), &host);
        tab = &Required(node.GetComponent<IdolsMenu>());
        tab->Init(*progression.progression, &test.settings, progression.Content(), menus->Menus(),
                  menus->Menus().menuSetup, "CollectionMenu");
    }

    ItemConfig& AddIdol(const std::string& id, int minRank, IdolSlot slot, Rarity rarity) {
        ItemConfig& idol = progression.Test().AddItem(id, ItemType::Idol, rarity);
        IdolConfig& config = idol.idol.emplace();
        config.slot = slot;
        config.unitModifier.emplace().unitFilters.emplace().filters.push_back(UnitFilterConfig{.minRank = minRank});
        return idol;
    }

    ItemProgressionData& Items() { return progression.Player().items; }
    Node& Find(const std::string& name) const { return Required(tab->GetNode().FindDescendant(name)); }
    // Also false when the node itself is active but a parent is hidden. A name that is not in the
    // tab fails in Find instead of counting as hidden.
    bool Shows(const std::string& name) const { return Find(name).IsActiveInHierarchy(); }
    /// The item ids of a list's entries that show, top to bottom.
    std::vector<std::string> Listed(const std::string& list) const {
        std::vector<std::string> ids;
        for (Node* child : Find(list).Children()) {
            // Looks at the entry's own flag, so filtered entries are skipped while the entries of
            // a hidden list still count.
            if (child->IsActive()) {
                // Takes what follows the first dash, so x-idol_low gives idol_low. Without a dash,
                // find returns npos, npos + 1 wraps to 0 and the whole name is kept.
                ids.push_back(child->Name().substr(child->Name().find('-') + 1));
            }
        }
        return ids;
    }
    void ShowTab() {
        tab->Show();
        Step();
        Step();
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    Recipe payback;
    ItemConfig* rareCore = nullptr;
    ItemConfig* commonCore = nullptr;
    ItemConfig* low = nullptr;
    ItemConfig* high = nullptr;
    ItemConfig* mold = nullptr;
    IdolsMenu* tab = nullptr;
};

TEST_F(IdolsMenuTest, APlayerWithoutIdolsSeesTheNotesAndEveryMaterialWithItsAmount) {
    Items().AddItem(rareCore, 4);
    ShowTab();

    EXPECT_TRUE(Shows("NoIdols"));
    EXPECT_FALSE(Shows("CraftedItems"));
    EXPECT_TRUE(Shows("NoCraftable"));
    EXPECT_TRUE(Shows("NoMolds"));
    // Low rarity first, each with its amount, 0 written out.
    Node& cores = Find("Cores");
    ASSERT_EQ(cores.ChildCount(), 2);
    const ItemIcon& first = Required(cores.GetChild(0).GetComponent<ItemIcon>());
    // The player owns four rare cores and no common one, yet the common one comes first: the order
    // goes by rarity, not by amount, and a material with none owned is still listed.
    EXPECT_EQ(first.GetItem().config, commonCore);
    EXPECT_FALSE(Shows("SlotGroup")) << "the content has no slot stones";
}

TEST_F(IdolsMenuTest, TheListsGoByRankFollowTheOrderToggleAndListAMoldsIdolAlsoWhenItIsOwned) {
    Items().AddItem(low, 1);
    Items().AddItem(high, 1);
    Items().AddItem(mold, 1);
    ShowTab();

    EXPECT_EQ(Listed("CraftedItems"), (std::vector<std::string>{"idol_high", "idol_low"}));
    // The mold is what puts idol_low here, and already owning that idol does not take it out;
    // idol_high has no mold and stays away.
    EXPECT_EQ(Listed("CraftableItems"), std::vector<std::string>{"idol_low"});
    EXPECT_EQ(Listed("MoldItems"), std::vector<std::string>{"mold_low"});
    EXPECT_FALSE(Shows("NoIdols"));
    EXPECT_FALSE(Shows("NoCraftable"));

    tab->idolMoldFilter->ascendingToggle->SetOn(false);
    EXPECT_EQ(Listed("CraftedItems"), (std::vector<std::string>{"idol_low", "idol_high"})) << "reversed in place";
}

TEST_F(IdolsMenuTest, TheFilterHidesEntriesWithoutRebuildingAndSaysWhenAListIsLeftEmpty) {
    Items().AddItem(low, 1);
    Items().AddItem(high, 1);
    Items().AddItem(mold, 1);
    ShowTab();
    // Kept to compare addresses: the moon idol is the first child, and hiding it must leave that
    // same node in place.
    Node* highEntry = Find("CraftedItems").Children().front();

    // The sun chip alone: the moon idol goes.
    tab->idolMoldFilter->sunToggle->OnClicked();
    EXPECT_EQ(Listed("CraftedItems"), std::vector<std::string>{"idol_low"});
    EXPECT_EQ(Find("CraftedItems").Children().front(), highEntry) << "hidden, not rebuilt";
    // A second click on the lone chip brings both sides back; otherwise the moon idol could not
    // show under Legendary below.
    tab->idolMoldFilter->sunToggle->OnClicked();

    // Legendary only: the common mold goes, and its list says so.
    tab->idolMoldFilter->raritySelection->SetValue(4);
    EXPECT_EQ(tab->idolMoldFilter->SelectedRarity(), Rarity::Legendary);
    EXPECT_EQ(Listed("CraftedItems"), std::vector<std::string>{"idol_high"});
    EXPECT_TRUE(Listed("MoldItems").empty());
    EXPECT_TRUE(Shows("NoMolds"));

    // The tank chip alone keeps the tank idol and the mold of one, and the moon idol, which has no role.
    tab->ResetSelectionFilters();
    // The rarity had to be reset first, since Legendary would hide the tank idol and its mold
    // whatever their role.
    tab->idolMoldFilter->tankToggle->OnClicked();
    EXPECT_EQ(Listed("MoldItems"), std::vector<std::string>{"mold_low"});
    EXPECT_EQ(Listed("CraftedItems"), (std::vector<std::string>{"idol_high", "idol_low"}));
    // Clicking another chip moves the selection instead of widening it: with tank and attacker
    // both on, idol_low would still be listed.
    tab->idolMoldFilter->attackerToggle->OnClicked();
    EXPECT_EQ(Listed("CraftedItems"), std::vector<std::string>{"idol_high"});
}

TEST_F(IdolsMenuTest, OnlyIdolsAndMoldsRebuildTheListsAndAPressOpensTheIdolPopup) {
    Items().AddItem(high, 1);
    ShowTab();
    EXPECT_TRUE(Shows("CraftedItems")) << "an owned idol shows without any mold to craft one";
    EXPECT_TRUE(Shows("NoCraftable"));
    Node* entry = Find("CraftedItems").Children().front();

    Items().AddItem(commonCore, 3);
    // A core leaves the entry nodes alone. The mold below makes the lists rebuild, after which the
    // old pointer serves for comparison only and the entry has to be looked up again.
    EXPECT_EQ(Find("CraftedItems").Children().front(), entry);
    Items().AddItem(mold, 1);
    EXPECT_NE(Find("CraftedItems").Children().front(), entry);
    EXPECT_EQ(Listed("MoldItems"), std::vector<std::string>{"mold_low"});

    Step();
    Step();
    IdolElementContainer& container =
        Required(Find("CraftedItems").Children().front()->GetComponent<IdolElementContainer>());
    IdolElement& element = Required(container.GetElement());
    element.OnButtonPressed();
    Step();
    IdolPopup& popup = Required(menus->Menus().GetIdolPopup(false));
    EXPECT_TRUE(popup.IsOpen());
}

TEST_F(IdolsMenuTest, AQuickTapAnywhereOnAnEntryOpensTheIdolPopupEvenOnItsStats) {
    UnitModiferStats& added = high->idol->unitModifier->addStats.emplace();
    // Set before the idol is added and the tab shown, so that the entry is built with a stat icon
    // to tap.
    added.stats.emplace().strength = 5;
    Items().AddItem(high, 1);
    ShowTab();
    Node& entry = *Find("CraftedItems").Children().front();
    const StatBuffIcon& stat = Required(entry.GetComponentInChildren<StatBuffIcon>());
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    // Scrolls and lets a frame pass before measuring, as the screen points below are taken once
    // and reused for all three taps.
    Required(Find("Tab").GetComponent<engine::ScrollView>()).SetVerticalPosition(0);
    Step();
    const Vector2 onStat = ScreenRectOf(stat.GetNode(), camera).Center();
    const Vector2 onName = ScreenRectOf(Required(entry.FindDescendant("Name")), camera).Center();
    ASSERT_GT(onStat.y, 0) << "the entry is in view";

    // A press and a release a few pixels apart, each as the platform sends it: at once, and with a motion between.
    const struct {
        const char* where;
        Vector2 point;
        bool motion;
    } taps[] = {{"on the name", onName, false}, {"on a stat", onStat, false}, {"on a stat, moving", onStat, true}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.where);
        engine::Input::Inject(engine::MouseMoveEvent{tap.point});
        engine::Input::Inject(engine::MouseButtonEvent{.down = true});
        if (tap.motion) {
            // Moves by 3 and 2 pixels while the button is down, which must still count as a tap
            // and not as a drag of the scroll view.
            engine::Input::Inject(engine::MouseMoveEvent{tap.point + Vector2(3, 2)});
        }
        engine::Input::Inject(engine::MouseButtonEvent{.down = false});
        engine::FrameLoop::StepSeconds(0.3f);
        IdolPopup* popup = menus->Menus().GetIdolPopup(false);
        ASSERT_TRUE(popup != nullptr && popup->IsOpen());
        popup->Close();
        // Gives the popup time to close before the next tap is sent to the same screen.
        engine::FrameLoop::StepSeconds(0.5f);
    }
}

TEST_F(IdolsMenuTest, TheUncollectedMoldsFollowCheatModeAndItsShortcutsAddWhatTheyName) {
    ShowTab();
    EXPECT_FALSE(Shows("Uncollected"));

    progression.Test().settings.SetCheatMode(true);
    Step();
    EXPECT_TRUE(Shows("Uncollected"));
    EXPECT_EQ(Listed("UncollectedItems"), std::vector<std::string>{"mold_low"});
    // The second argument marks a call that comes from a key press. Passing false lifts the Ctrl
    // condition but not the one on cheat mode, as the last check of this test shows.
    EXPECT_FALSE(tab->Cheat_AddIdolOrMold(mold, true)) << "a key press needs Ctrl";
    EXPECT_TRUE(tab->Cheat_AddIdolOrMold(mold, false));
    EXPECT_EQ(Items().GetAmountOf(mold), 1);
    EXPECT_EQ(Listed("MoldItems"), std::vector<std::string>{"mold_low"});

    progression.Test().settings.SetCheatMode(false);
    Step();
    EXPECT_FALSE(Shows("Uncollected"));
    EXPECT_EQ(Find("UncollectedItems").ChildCount(), 0);
    EXPECT_FALSE(tab->Cheat_AddIdolOrMold(mold, false));
}

TEST_F(IdolsMenuTest, ADismantlePopsTheMaterialsItGaveBackOverTheirIcons) {
    Items().AddItem(commonCore, 1);
    ShowTab();
    // A popup is a child of the icon's amount text, so popups are counted as children. The icon is
    // looked up again on each call.
    const auto popups = [this](int index) {
        const Node& icon = Find("Cores").GetChild(index);
        return Required(icon.GetComponent<ItemIcon>()).GetAmountText()->GetNode().ChildCount();
    };
    const int before = popups(0);

    // The idol's recipe gives back two common cores and one rare one, but popups go by material
    // and not by piece: each of the two icons gains one child.
    tab->AnimateDismantlePayback(low);
    engine::FrameLoop::StepSeconds(0.5f);

    EXPECT_EQ(popups(0), before + 1) << "+2 over the common core";
    // The count taken from the common icon is the base for the rare one too, which relies on both
    // amount texts starting with the same number of children.
    EXPECT_EQ(popups(1), before + 1) << "+1 over the rare one";
    engine::FrameLoop::StepSeconds(2);
    EXPECT_EQ(popups(0), before) << "gone once risen";
    tab->ReleaseData();
    EXPECT_EQ(Find("Cores").ChildCount(), 0);
}

}  // namespace
}  // namespace grix
