/*
 * Drives the idol filter bar and the restriction lines as loaded UI prefabs on a test canvas and
 * checks what they let through or show. The fixture builds a progression, the menus on top of it
 * and a host node; each test then instantiates its own screen under that host and, where it needs
 * content, feeds it items made on the spot. The filter checks go through the static visibility
 * rule of IdolsMenu, which reads the state of the filter's controls, so no idols menu is created
 * here.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/UnitFiltersConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "features/idols/screens/IdolRestrictions.h"
#include "features/idols/screens/IdolSelection.h"
#include "features/idols/screens/IdolsMenu.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/inputs/SelectableToggle.h"

namespace grix {
namespace {

class IdolSelectionTest : public testing::Test {
protected:
    IdolSelectionTest() {
        progression.Test().Bind();
        progression.Make();
        // Make has to run first: the menus are built on the object it leaves in
        // progression.progression.
        menus = std::make_unique<TestMenus>(*progression.progression);
        host = &Node::Create("Host", menus->SafeCanvas().Parent());
        RectTransform& area = host->AddComponent<RectTransform>();
        // Anchors at both corners with zero offsets stretch the host over its whole parent, so the
        // screens below it get a real area to lay out in.
        area.SetAnchors({0, 0}, {1, 1});
        area.SetOffsets({0, 0}, {0, 0});
    }

    template <class T>
    T& Make(const std::string& path) {
        Node& node = engine::Instantiate(Required(engine::Assets::Load<Node>(path)), host);
        return Required(node.GetComponent<T>());
    }

    ItemConfig& AddIdol(const std::string& id, IdolSlot slot, Rarity rarity, std::vector<UnitRole> roles) {
        ItemConfig& idol = progression.Test().AddItem(id, ItemType::Idol, rarity);
        UnitFilterConfig filter;
        // An idol gets one filter in either case. With an empty role list that filter keeps its
        // default roles, which the visibility rule takes as no condition on the role.
        if (!roles.empty()) {
            filter.roles = std::move(roles);
        }
        idol.idol.emplace().slot = slot;
        idol.idol->unitModifier.emplace().unitFilters.emplace().filters.push_back(filter);
        return idol;
    }

    /// The texts of a line's labels.
    static std::vector<std::string> Labels(const engine::Row& line) {
        std::vector<std::string> texts;
        for (const Node* label : line.GetNode().Children()) {
            texts.push_back(Required(label->GetComponentInChildren<engine::Label>(true)).Text());
        }
        return texts;
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    Node* host = nullptr;
};

TEST_F(IdolSelectionTest, TheFilterRuleGoesByRarityRolesAndSideAndAMoldByItsIdol) {
    IdolSelection& filter = Make<IdolSelection>("ui/idols/idol_selection.xml");
    filter.Init(menus->Menus().menuSetup);
    filter.Reset();
    ItemConfig& tank = AddIdol("idol_tank", IdolSlot::Left, Rarity::Rare, {UnitRole::Tank});
    ItemConfig& plain = AddIdol("idol_plain", IdolSlot::Right, Rarity::Common, {});
    ItemConfig& mold = progression.Test().AddItem("mold_tank", ItemType::IdolMold, Rarity::Common);
    mold.mold.emplace().idol = &tank;
    const auto shown = [&](const ItemConfig& item) { return IdolsMenu::IsIdolVisibleWithFilters(&item, filter); };

    ASSERT_EQ(filter.raritySelection->Options().size(), 6U) << "all, then five rarities";
    EXPECT_TRUE(shown(tank) && shown(plain) && shown(mold)) << "everything passes after a reset";

    // The common mold points at the rare tank idol, so this choice tells the mold's own rarity
    // from its idol's: Rare keeps the tank and drops the mold.
    filter.raritySelection->SetValue(2);
    EXPECT_EQ(filter.SelectedRarity(), Rarity::Rare);
    EXPECT_TRUE(shown(tank));
    EXPECT_FALSE(shown(plain));
    EXPECT_FALSE(shown(mold)) << "a mold has its own rarity";
    // Back to all rarities, so that the next checks see the side toggle alone.
    filter.raritySelection->SetValue(0);

    filter.moonToggle->SetIsOn(false);
    EXPECT_FALSE(shown(plain));
    EXPECT_TRUE(shown(tank));
    filter.moonToggle->SetIsOn(true);

    filter.tankToggle->SetIsOn(false);
    EXPECT_FALSE(shown(tank));
    EXPECT_FALSE(shown(mold)) << "a mold goes by its idol's roles";
    EXPECT_TRUE(shown(plain)) << "no roles, no role filter";
}

TEST_F(IdolSelectionTest, EveryChangeOfTheOrderFlipsItsArrowOnce) {
    IdolSelection& filter = Make<IdolSelection>("ui/idols/idol_selection.xml");
    const float start = filter.ascendingToggleImage->LocalEulerAngles().z;
    filter.Init(menus->Menus().menuSetup);
    const float afterInit = filter.ascendingToggleImage->LocalEulerAngles().z;
    // fmod keeps the sign of its dividend, so a full turn is added to bring negative angles into
    // range: -90 becomes 270, and 270 stays 270. Without this, equal directions could compare as
    // different numbers.
    const auto turn = [](float degrees) { return std::fmod(std::fmod(degrees, 360.f) + 360.f, 360.f); };
    EXPECT_NEAR(turn(afterInit), turn(-start), 0.01f) << "mirrored";
    // Init has already flipped the arrow once, so one change must bring the starting angle back; a
    // change handled twice would leave it mirrored.
    filter.ascendingToggle->SetOn(!filter.ascendingToggle->IsOn());
    EXPECT_NEAR(filter.ascendingToggleImage->LocalEulerAngles().z, start, 0.01f);
}

TEST_F(IdolSelectionTest, ARestrictionGoesOnTheFirstLineThatHoldsItOrNowhere) {
    IdolRestrictions& restrictions = Make<IdolRestrictions>("ui/idols/idol_restrictions.xml");
    ItemConfig& idol = AddIdol("idol_roles", IdolSlot::Left, Rarity::Common, {UnitRole::Tank, UnitRole::Support});
    engine::FrameLoop::Step();
    const GameConfig& content = progression.Content();
    const MenuSetup& setup = menus->Menus().menuSetup;

    EXPECT_TRUE(restrictions.SetupRestrictions(&idol, setup, content, 1000));
    // Both roles sit in one filter and come out as one label, not one each.
    ASSERT_EQ(Labels(*restrictions.restrictionLine1).size(), 1U);
    EXPECT_FALSE(restrictions.restrictionLine2->GetNode().IsActive());

    // A line holds the one label it has room for; the next goes to the second line, and one more nowhere.
    restrictions.SetupRestrictions(nullptr, setup, content, 100);
    EXPECT_FALSE(restrictions.restrictionLine1->GetNode().IsActive());
    // The null idol has left the line hidden, and the labels are now added directly, so the test
    // shows the line itself first.
    restrictions.restrictionLine1->GetNode().SetActive(true);
    restrictions.AddRestriciton("ONE", 110);
    restrictions.AddRestriciton("TWO", 110);
    restrictions.AddRestriciton("A LABEL FAR TOO WIDE FOR EITHER LINE", 110);
    // Comparing the whole list also proves that the label of the earlier idol is gone.
    EXPECT_EQ(Labels(*restrictions.restrictionLine1), std::vector<std::string>{"ONE"});
    EXPECT_EQ(Labels(*restrictions.restrictionLine2), std::vector<std::string>{"TWO"});
}

}  // namespace
}  // namespace grix
